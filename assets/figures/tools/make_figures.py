#!/usr/bin/env python3
"""Writes the figures under assets/figures/: one JSON rig per figure and its SVG parts beside it.

The five characters share one rig and one set of animations; each brings its own colours and
shapes (assets/style.json). Change the art or the timing here and run it again:
    python3 assets/figures/tools/make_figures.py
The JSON and SVG files are its output, kept in the tree so the game needs no Python.
"""
import copy
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
FIG = os.path.dirname(HERE)
STYLE = json.load(open(os.path.join(FIG, "..", "style.json")))
P = STYLE["palette"]
INK = P["ink"]
LINE = STYLE["lineWeight"]


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def stroke(width=LINE):
    return f'stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


class Part:
    """An SVG picture with the point (in its own pixels, y-down) that sits on the bone."""

    def __init__(self, w, h, body, px, py):
        self.w, self.h, self.body, self.px, self.py = w, h, body, px, py

    def attachment(self, path, x=0, y=0, rotation=0):
        a = {"svg": path, "width": self.w, "height": self.h,
             "pivot": [round(self.px / self.w, 4), round(1 - self.py / self.h, 4)]}
        if x or y:
            a["x"], a["y"] = x, y
        if rotation:
            a["rotation"] = rotation
        return a


# ---------------------------------------------------------------------------------------------
# Faces: eyes, brows, mouths, cheeks. Same drawing for everyone, spaced for each head.

def eyes_open(gap, look=(0, 0)):
    w, h = 2 * gap + 56, 60
    out = []
    for cx in (w / 2 - gap, w / 2 + gap):
        cy = h / 2
        out.append(f'<ellipse cx="{cx}" cy="{cy}" rx="17" ry="21" fill="#ffffff" {stroke(4)}/>')
        out.append(f'<ellipse cx="{cx + look[0]}" cy="{cy + 3 + look[1]}" rx="12" ry="14" fill="{P["pupil"]}"/>')
        out.append(f'<circle cx="{cx + look[0] - 4}" cy="{cy - 3 + look[1]}" r="4.5" fill="#ffffff"/>')
        out.append(f'<circle cx="{cx + look[0] + 4}" cy="{cy + 7 + look[1]}" r="2" fill="#ffffff"/>')
    return Part(w, h, "\n".join(out), w / 2, h / 2)


def eyes_lines(gap, kind):
    w, h = 2 * gap + 56, 60
    out = []
    for i, cx in enumerate((w / 2 - gap, w / 2 + gap)):
        cy = h / 2
        if kind == "closed":  # a relaxed blink
            d = f"M{cx - 14} {cy} Q{cx} {cy + 10} {cx + 14} {cy}"
        elif kind == "happy":  # ^ ^
            d = f"M{cx - 14} {cy + 6} Q{cx} {cy - 14} {cx + 14} {cy + 6}"
        else:  # hurt: > <
            s = 1 if i == 0 else -1
            d = (f"M{cx - 12 * s} {cy - 10} L{cx + 10 * s} {cy} L{cx - 12 * s} {cy + 10}")
        out.append(f'<path d="{d}" fill="none" {stroke(6)}/>')
    return Part(w, h, "\n".join(out), w / 2, h / 2)


def eyes_sad(gap, lid):
    # Open eyes looking down, the upper lid (the head's colour) dropped over them.
    p = eyes_open(gap, look=(0, 4))
    w, h = p.w, p.h
    out = [p.body]
    for i, cx in enumerate((w / 2 - gap, w / 2 + gap)):
        cy = h / 2
        s = 1 if i == 0 else -1  # the outer corner droops
        out.append(f'<path d="M{cx - 19} {cy - 24} L{cx + 19} {cy - 24} L{cx + 19} {cy - 4 - 8 * s} '
                   f'L{cx - 19} {cy - 4 + 8 * s} Z" fill="{lid}"/>')
        out.append(f'<path d="M{cx - 17} {cy - 4 + 7 * s} L{cx + 17} {cy - 4 - 7 * s}" fill="none" {stroke(4)}/>')
    return Part(w, h, "\n".join(out), w / 2, h / 2)


def brows(gap, kind):
    w, h = 2 * gap + 60, 30
    out = []
    for i, cx in enumerate((w / 2 - gap, w / 2 + gap)):
        s = -1 if i == 0 else 1  # outer end of the brow
        if kind == "sad":  # inner ends raised
            y_in, y_out = 8, 20
        else:  # worried: a little raised and bent
            y_in, y_out = 6, 16
        d = f"M{cx - 14 * s} {y_in} Q{cx} {y_in - 2} {cx + 14 * s} {y_out}"
        out.append(f'<path d="{d}" fill="none" {stroke(6)}/>')
    return Part(w, h, "\n".join(out), w / 2, h / 2)


def mouths(width=1.0):
    k = width
    m = {}
    m["mouth_smile"] = Part(90, 44, f'<path d="M{45 - 22 * k} 14 Q45 {38} {45 + 22 * k} 14" fill="none" {stroke(6)}/>', 45, 22)
    m["mouth_open"] = Part(90, 56, (
        f'<path d="M{45 - 26 * k} 12 Q45 16 {45 + 26 * k} 12 Q{45 + 22 * k} 50 45 50 Q{45 - 22 * k} 50 {45 - 26 * k} 12 Z" '
        f'fill="{P["mouth"]}" {stroke(5)}/>'
        f'<path d="M{45 - 13 * k} 42 Q45 32 {45 + 13 * k} 42 Q45 49 {45 - 13 * k} 42 Z" fill="{P["tongue"]}"/>'), 45, 26)
    m["mouth_o"] = Part(90, 50, f'<ellipse cx="45" cy="25" rx="12" ry="14" fill="{P["mouth"]}" {stroke(5)}/>'
                        f'<ellipse cx="45" cy="31" rx="7" ry="5" fill="{P["tongue"]}"/>', 45, 25)
    m["mouth_sad"] = Part(90, 44, f'<path d="M{45 - 18 * k} 30 Q45 12 {45 + 18 * k} 30" fill="none" {stroke(6)}/>', 45, 22)
    m["mouth_wavy"] = Part(90, 44, f'<path d="M{45 - 22 * k} 24 q{7 * k} -8 {11 * k} 0 t{11 * k} 0 t{11 * k} 0 t{11 * k} 0" '
                           f'fill="none" {stroke(6)}/>', 45, 22)
    return m


def beaks():
    b, d = P["beak"], P["beakDark"]
    m = {}
    top = f'<path d="M25 18 Q45 4 65 18 Q45 30 25 18 Z" fill="{b}" {stroke(5)}/>'
    m["mouth_smile"] = Part(90, 56, top + f'<path d="M30 22 Q45 34 60 22" fill="{d}" {stroke(4)}/>', 45, 22)
    m["mouth_open"] = Part(90, 56, f'<path d="M27 26 Q45 54 63 26 Z" fill="{P["mouth"]}" {stroke(5)}/>'
                           f'<path d="M22 18 Q45 0 68 18 Q45 28 22 18 Z" fill="{b}" {stroke(5)}/>', 45, 22)
    m["mouth_o"] = Part(90, 56, f'<path d="M31 24 Q45 44 59 24 Z" fill="{P["mouth"]}" {stroke(5)}/>' + top, 45, 22)
    m["mouth_sad"] = Part(90, 56, f'<path d="M25 22 Q45 10 65 22 Q45 34 25 22 Z" fill="{b}" {stroke(5)}/>', 45, 22)
    m["mouth_wavy"] = m["mouth_sad"]
    return m


def cheeks(gap):
    w, h = 2 * gap + 50, 30
    c = P["cheek"]
    body = (f'<ellipse cx="{w / 2 - gap}" cy="15" rx="15" ry="10" fill="{c}" fill-opacity="0.75"/>'
            f'<ellipse cx="{w / 2 + gap}" cy="15" rx="15" ry="10" fill="{c}" fill-opacity="0.75"/>')
    return Part(w, h, body, w / 2, h / 2)


# ---------------------------------------------------------------------------------------------
# Bodies, limbs and each character's own shapes.

def shadow():
    return Part(200, 40, f'<ellipse cx="100" cy="20" rx="90" ry="15" fill="{P["shadow"]}" fill-opacity="{STYLE["shadow"]["opacity"]}"/>', 100, 20)


def body_part(c, w, h):
    # An egg, wider at the bottom, with a lighter belly.
    W, H = w + 12, h + 12
    cx = W / 2
    d = (f"M{cx} 6 C{cx + w * 0.42} 6 {cx + w / 2} {H * 0.55} {cx + w / 2} {H * 0.7} "
         f"C{cx + w / 2} {H - 6} {cx + w * 0.25} {H - 6} {cx} {H - 6} "
         f"C{cx - w * 0.25} {H - 6} {cx - w / 2} {H - 6} {cx - w / 2} {H * 0.7} "
         f"C{cx - w / 2} {H * 0.55} {cx - w * 0.42} 6 {cx} 6 Z")
    belly = (f'<ellipse cx="{cx}" cy="{H * 0.64}" rx="{w * 0.3}" ry="{h * 0.3}" fill="{c["belly"]}"/>')
    return Part(W, H, f'<path d="{d}" fill="{c["main"]}" {stroke()}/>' + belly, cx, H - 20)


def arm_part(c, length=74, width=30):
    W, H = width + 14, length + 14
    r = width / 2
    body = (f'<rect x="7" y="7" width="{width}" height="{length}" rx="{r}" fill="{c["main"]}" {stroke()}/>'
            f'<circle cx="{W / 2}" cy="{H - 7 - r}" r="{r - 5}" fill="{c["belly"]}"/>')
    return Part(W, H, body, W / 2, 7 + r)


def wing_part(c):
    W, H = 56, 88
    d = "M28 8 C52 14 52 60 30 82 C14 66 6 30 28 8 Z"
    body = (f'<path d="{d}" fill="{c["main"]}" {stroke()}/>'
            f'<path d="M26 50 Q34 62 30 74" fill="none" stroke="{c["dark"]}" stroke-width="4" stroke-linecap="round"/>')
    return Part(W, H, body, 28, 14)


def leg_part(c, foot=None):
    W, H = 64, 58
    f = foot or c["belly"]
    body = (f'<rect x="18" y="6" width="28" height="34" rx="12" fill="{c["main"]}" {stroke()}/>'
            f'<ellipse cx="32" cy="42" rx="26" ry="13" fill="{f}" {stroke()}/>')
    return Part(W, H, body, 32, 14)


def bird_leg():
    W, H = 64, 58
    o = P["beak"]
    body = (f'<path d="M32 4 L32 36" {stroke(14)}/><path d="M32 4 L32 36" stroke="{o}" stroke-width="7" stroke-linecap="round"/>'
            f'<path d="M32 38 L14 50 M32 38 L32 52 M32 38 L50 50" {stroke(14)}/>'
            f'<path d="M32 38 L14 50 M32 38 L32 52 M32 38 L50 50" stroke="{o}" stroke-width="7" stroke-linecap="round"/>')
    return Part(W, H, body, 32, 8)


def frog_leg(c):
    W, H = 90, 60
    body = (f'<path d="M45 8 C70 8 74 34 60 40 L30 40 C16 34 20 8 45 8 Z" fill="{c["main"]}" {stroke()}/>'
            f'<path d="M14 50 Q22 36 45 38 Q68 36 76 50 Q60 56 45 52 Q30 56 14 50 Z" fill="{c["belly"]}" {stroke()}/>')
    return Part(W, H, body, 45, 16)


def ball_tail(c, r=18):
    W = H = 2 * r + 14
    return Part(W, H, f'<circle cx="{W / 2}" cy="{H / 2}" r="{r}" fill="{c["belly"]}" {stroke()}/>', W / 2, H / 2)


def make_brann(c):
    r = 80
    W = 2 * r + 14
    cx = cy = W / 2
    head = Part(W, W, (
        f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{c["main"]}" {stroke()}/>'
        f'<ellipse cx="{cx}" cy="{cy + 34}" rx="40" ry="30" fill="{c["belly"]}"/>'
        f'<path d="M{cx - 12} {cy + 16} Q{cx} {cy + 10} {cx + 12} {cy + 16} Q{cx} {cy + 30} {cx - 12} {cy + 16} Z" fill="{INK}"/>'),
        cx, W - 15)
    ear = Part(70, 70, (f'<circle cx="35" cy="35" r="28" fill="{c["main"]}" {stroke()}/>'
                        f'<circle cx="35" cy="37" r="15" fill="{c["belly"]}"/>'), 35, 45)
    return dict(head=head, head_r=r, earL=ear, earR=ear, ear_pos=(58, 128), ear_rot=(20, -20),
                eye_gap=30, eyes_y=94, mouth_y=32, cheeks_y=60, cheek_gap=56,
                body=body_part(c, 150, 128), arm=arm_part(c), leg=leg_part(c), tail=ball_tail(c, 16),
                tail_pos=(60, 34), mouths=mouths())


def make_sola(c):
    r = 78
    W = 2 * r + 14
    cx = cy = W / 2
    head = Part(W, W, f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{c["main"]}" {stroke()}/>', cx, W - 15)
    tuft = Part(80, 70, (
        f'<path d="M40 64 C30 40 14 30 8 34 C16 18 34 22 40 44 C38 20 44 6 56 2 C50 18 48 36 44 58 '
        f'C50 40 62 30 74 32 C66 40 52 50 48 64 Z" fill="{c["main"]}" {stroke()}/>'), 40, 60)
    return dict(head=head, head_r=r, earL=tuft, earR=None, ear_pos=(0, 148), ear_rot=(0, 0),
                eye_gap=30, eyes_y=90, mouth_y=44, cheeks_y=58, cheek_gap=56,
                body=body_part(c, 140, 122), arm=wing_part(c), leg=bird_leg(),
                tail=Part(60, 50, f'<path d="M8 40 L30 8 L36 26 L52 14 L46 44 Z" fill="{c["dark"]}" {stroke()}/>', 10, 40),
                tail_pos=(58, 40), mouths=beaks())


def make_pim(c):
    r = 74
    W = 2 * r + 14
    cx = cy = W / 2
    head = Part(W, W, (
        f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{c["main"]}" {stroke()}/>'
        f'<ellipse cx="{cx}" cy="{cy + 14}" rx="10" ry="7" fill="{P["nosePink"]}" {stroke(3)}/>'), cx, W - 15)
    ear = Part(60, 150, (f'<path d="M30 144 C6 120 6 30 30 8 C54 30 54 120 30 144 Z" fill="{c["main"]}" {stroke()}/>'
                         f'<path d="M30 124 C18 104 18 44 30 28 C42 44 42 104 30 124 Z" fill="{P["nosePink"]}"/>'), 30, 136)
    return dict(head=head, head_r=r, earL=ear, earR=ear, ear_pos=(30, 130), ear_rot=(12, -12),
                eye_gap=28, eyes_y=86, mouth_y=36, cheeks_y=54, cheek_gap=52,
                body=body_part(c, 130, 124), arm=arm_part(c, 68, 28), leg=leg_part(c),
                tail=ball_tail({"belly": "#ffffff"}, 20), tail_pos=(56, 36), mouths=mouths(0.9))


def make_tobo(c):
    W, H = 230, 190
    cx = W / 2
    head = Part(W, H, (
        f'<circle cx="{cx - 54}" cy="52" r="42" fill="{c["main"]}" {stroke()}/>'
        f'<circle cx="{cx + 54}" cy="52" r="42" fill="{c["main"]}" {stroke()}/>'
        f'<ellipse cx="{cx}" cy="116" rx="106" ry="66" fill="{c["main"]}" {stroke()}/>'
        f'<path d="M{cx - 88} 70 A42 42 0 0 1 {cx - 20} 60 L{cx + 20} 60 A42 42 0 0 1 {cx + 88} 70 L{cx} 100 Z" fill="{c["main"]}"/>'
        f'<circle cx="{cx - 54}" cy="52" r="30" fill="{c["belly"]}"/><circle cx="{cx + 54}" cy="52" r="30" fill="{c["belly"]}"/>'),
        cx, H - 20)
    return dict(head=head, head_r=80, earL=None, earR=None, ear_pos=(0, 0), ear_rot=(0, 0),
                eye_gap=54, eyes_y=118, mouth_y=34, cheeks_y=50, cheek_gap=72,
                body=body_part(c, 172, 112), arm=arm_part(c, 60, 30), leg=frog_leg(c),
                tail=None, tail_pos=(0, 0), mouths=mouths(1.5), leg_x=56)


def make_marro(c):
    r = 76
    W = 2 * r + 14
    cx = cy = W / 2
    d = c["dark"]
    head = Part(W, W, (
        f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{c["main"]}" {stroke()}/>'
        f'<path d="M{cx - 14} {cy - r + 4} L{cx - 8} {cy - r + 26} M{cx} {cy - r + 2} L{cx} {cy - r + 30} '
        f'M{cx + 14} {cy - r + 4} L{cx + 8} {cy - r + 26}" stroke="{d}" stroke-width="7" stroke-linecap="round"/>'
        f'<path d="M{cx - 8} {cy + 12} L{cx + 8} {cy + 12} L{cx} {cy + 22} Z" fill="{P["nosePink"]}" {stroke(3)}/>'
        f'<path d="M{cx - 30} {cy + 20} L{cx - 70} {cy + 12} M{cx - 30} {cy + 28} L{cx - 68} {cy + 32} '
        f'M{cx + 30} {cy + 20} L{cx + 70} {cy + 12} M{cx + 30} {cy + 28} L{cx + 68} {cy + 32}" {stroke(3)}/>'),
        cx, W - 15)
    ear = Part(74, 80, (f'<path d="M10 72 L22 8 L66 56 Z" fill="{c["main"]}" {stroke()}/>'
                        f'<path d="M22 60 L28 26 L50 52 Z" fill="{P["nosePink"]}"/>'), 36, 62)
    earR = Part(74, 80, (f'<path d="M64 72 L52 8 L8 56 Z" fill="{c["main"]}" {stroke()}/>'
                         f'<path d="M52 60 L46 26 L24 52 Z" fill="{P["nosePink"]}"/>'), 38, 62)
    tail = Part(110, 150, (f'<path d="M14 140 C60 140 90 110 70 70 C54 40 70 14 96 14" fill="none" {stroke(30)}/>'
                           f'<path d="M14 140 C60 140 90 110 70 70 C54 40 70 14 96 14" fill="none" stroke="{c["main"]}" '
                           f'stroke-width="20" stroke-linecap="round"/>'), 16, 140)
    return dict(head=head, head_r=r, earL=ear, earR=earR, ear_pos=(44, 124), ear_rot=(8, -8),
                eye_gap=30, eyes_y=82, mouth_y=36, cheeks_y=52, cheek_gap=56,
                body=body_part(c, 136, 130), arm=arm_part(c, 72, 28), leg=leg_part(c), tail=tail,
                tail_pos=(50, 30), mouths=mouths())


MAKERS = {"Brann": make_brann, "Sola": make_sola, "Pim": make_pim, "Tobo": make_tobo, "Marro": make_marro}


# ---------------------------------------------------------------------------------------------
# The rig: bones, parts in draw order, and the attachments each part can swap to.

def K(t, v, curve="smooth"):
    if isinstance(v, tuple):
        return {"time": t, "x": v[0], "y": v[1], "curve": curve}
    return {"time": t, "value": v, "curve": curve}


def A(t, name):
    return {"time": t, "name": name}


def build_character(c):
    name = c["name"]
    low = name.lower()
    m = MAKERS[name](c)
    files = {}

    def put(part_name, part):
        files[f"{low}/{part_name}.svg"] = svg(part.w, part.h, part.body)
        return part.attachment(f"{low}/{part_name}.svg")

    bw = m["body"].w - 12
    bh = m["body"].h - 12
    neck = bh - 30
    shoulder = (bw / 2 - 16, bh - 46)
    leg_x = m.get("leg_x", 30)
    bones = [
        {"name": "ground"},
        {"name": "shadow", "parent": "ground"},
        {"name": "hop", "parent": "ground"},
        {"name": "legL", "parent": "hop", "x": -leg_x, "y": 40},
        {"name": "legR", "parent": "hop", "x": leg_x, "y": 40},
        {"name": "body", "parent": "hop", "y": 30},
        {"name": "tail", "parent": "body", "x": m["tail_pos"][0], "y": m["tail_pos"][1]},
        {"name": "head", "parent": "body", "y": neck},
        {"name": "earL", "parent": "head", "x": -m["ear_pos"][0], "y": m["ear_pos"][1], "rotation": m["ear_rot"][0]},
        {"name": "earR", "parent": "head", "x": m["ear_pos"][0], "y": m["ear_pos"][1], "rotation": m["ear_rot"][1]},
        {"name": "eyes", "parent": "head", "y": m["eyes_y"]},
        {"name": "mouth", "parent": "head", "y": m["mouth_y"]},
        {"name": "armL", "parent": "body", "x": -shoulder[0], "y": shoulder[1], "rotation": -14},
        {"name": "armR", "parent": "body", "x": shoulder[0], "y": shoulder[1], "rotation": 14},
    ]
    gap = m["eye_gap"]
    slots = [{"name": "shadow", "bone": "shadow", "attachment": "shadow",
              "attachments": {"shadow": put("shadow", shadow())}}]
    if m["tail"]:
        slots.append({"name": "tail", "bone": "tail", "attachment": "tail",
                      "attachments": {"tail": put("tail", m["tail"])}})
    leg = put("leg", m["leg"])
    slots.append({"name": "legL", "bone": "legL", "attachment": "leg", "attachments": {"leg": leg}})
    slots.append({"name": "legR", "bone": "legR", "attachment": "leg", "attachments": {"leg": leg}})
    if m["earL"]:
        slots.append({"name": "earL", "bone": "earL", "attachment": "ear",
                      "attachments": {"ear": put("ear" if m["earR"] is not None else "tuft", m["earL"])}})
    if m["earR"]:
        slots.append({"name": "earR", "bone": "earR", "attachment": "ear",
                      "attachments": {"ear": put("ear_right" if m["earR"] is not m["earL"] else "ear", m["earR"])}})
    slots.append({"name": "body", "bone": "body", "attachment": "body", "attachments": {"body": put("body", m["body"])}})
    slots.append({"name": "head", "bone": "head", "attachment": "head", "attachments": {"head": put("head", m["head"])}})
    ch = put("cheeks", cheeks(m["cheek_gap"]))
    ch["y"] = m["cheeks_y"]
    slots.append({"name": "cheeks", "bone": "head", "attachment": "cheeks", "attachments": {"cheeks": ch}})
    lid = c["main"]
    eyes = {"eyes_open": put("eyes_open", eyes_open(gap)),
            "eyes_closed": put("eyes_closed", eyes_lines(gap, "closed")),
            "eyes_happy": put("eyes_happy", eyes_lines(gap, "happy")),
            "eyes_hurt": put("eyes_hurt", eyes_lines(gap, "hurt")),
            "eyes_sad": put("eyes_sad", eyes_sad(gap, lid))}
    slots.append({"name": "eyes", "bone": "eyes", "attachment": "eyes_open", "attachments": eyes})
    bs = put("brows_sad", brows(gap, "sad"))
    bwr = put("brows_worried", brows(gap, "worried"))
    bs["y"] = bwr["y"] = 34
    slots.append({"name": "brows", "bone": "eyes", "attachments": {"brows_sad": bs, "brows_worried": bwr}})
    slots.append({"name": "mouth", "bone": "mouth", "attachment": "mouth_smile",
                  "attachments": {k: put(k, v) for k, v in m["mouths"].items()}})
    arm = put("arm", m["arm"])
    slots.append({"name": "armL", "bone": "armL", "attachment": "arm", "attachments": {"arm": arm}})
    slots.append({"name": "armR", "bone": "armR", "attachment": "arm", "attachments": {"arm": arm}})
    present = {s["name"] for s in slots}
    top = neck + 30 + max(m["head"].h, 180) + 40
    rig = {"name": low, "scale": 0.01, "defaultMix": 0.12, "bounds": [-180, -20, 360, top + 20],
           "bones": bones, "slots": slots}
    anims = character_animations(name, m)
    rig["animations"] = {n: clean(a, present) for n, a in anims.items()}
    return rig, files


def clean(anim, present_slots):
    a = copy.deepcopy(anim)
    if "slots" in a:
        a["slots"] = {k: v for k, v in a["slots"].items() if k in present_slots}
    return a


# ---------------------------------------------------------------------------------------------
# Animations. Values are offsets from the setup pose: rotation and translation added, scale
# multiplied. Arms hang down; a rotation of -150 (left) / +150 (right) puts them up.

def idle():
    return {"duration": 3.0, "bones": {
        "body": {"scale": [K(0, (1, 1)), K(1.5, (1.025, 1.045)), K(3.0, (1, 1))]},
        "head": {"translate": [K(0, (0, 0)), K(1.5, (0, 4)), K(3.0, (0, 0))],
                 "rotate": [K(0, 0), K(0.75, 2.5), K(2.25, -2.5), K(3.0, 0)]},
        "armL": {"rotate": [K(0, 0), K(1.5, -6), K(3.0, 0)]},
        "armR": {"rotate": [K(0, 0), K(1.5, 6), K(3.0, 0)]},
        "earL": {"rotate": [K(0, 0), K(1.6, 5), K(3.0, 0)]},
        "earR": {"rotate": [K(0, 0), K(1.6, -5), K(3.0, 0)]},
        "tail": {"rotate": [K(0, 0), K(1.5, 12), K(3.0, 0)]}},
        "slots": {"eyes": {"attachment": [A(0, "eyes_open"), A(2.3, "eyes_closed"), A(2.44, "eyes_open")]}}}


def talk():
    mouth = [A(0, "mouth_open"), A(0.14, "mouth_smile"), A(0.26, "mouth_o"), A(0.4, "mouth_open"),
             A(0.56, "mouth_smile"), A(0.68, "mouth_o"), A(0.82, "mouth_open"), A(0.98, "mouth_smile"),
             A(1.1, "mouth_o"), A(1.2, "mouth_smile")]
    return {"duration": 1.4, "bones": {
        "head": {"rotate": [K(0, 0), K(0.35, 4), K(0.7, -3), K(1.05, 3), K(1.4, 0)],
                 "translate": [K(0, (0, 0)), K(0.35, (0, 3)), K(0.7, (0, 0)), K(1.05, (0, 3)), K(1.4, (0, 0))]},
        "armR": {"rotate": [K(0, 0), K(0.35, 40), K(0.7, 25), K(1.05, 45), K(1.4, 0)]},
        "body": {"scale": [K(0, (1, 1)), K(0.7, (1.02, 1.03)), K(1.4, (1, 1))]}},
        "slots": {"mouth": {"attachment": mouth}}}


def wave():
    return {"duration": 1.6, "bones": {
        "armR": {"rotate": [K(0, 0), K(0.25, 150), K(0.45, 120), K(0.65, 150), K(0.85, 120), K(1.05, 150), K(1.6, 0)]},
        "head": {"rotate": [K(0, 0), K(0.4, -6), K(1.2, -6), K(1.6, 0)]},
        "hop": {"rotate": [K(0, 0), K(0.4, -3), K(1.2, -3), K(1.6, 0)]}},
        "slots": {"eyes": {"attachment": [A(0, "eyes_open"), A(0.2, "eyes_happy"), A(1.4, "eyes_open")]},
                  "mouth": {"attachment": [A(0, "mouth_smile"), A(0.2, "mouth_open"), A(1.4, "mouth_smile")]}},
        "events": [{"time": 0.2, "name": "wave"}]}


def jump(height=100, spin=False, end_up=False, length=1.1):
    """A happy jump with both arms up. `end_up` finishes with the arms raised (for a cheer)."""
    t = length / 1.1
    up_l, up_r = -150, 150
    end_l, end_r = (up_l, up_r) if end_up else (0, 0)
    hop = {"translate": [K(0, (0, 0)), K(0.16 * t, (0, -6), "easeOut"), K(0.5 * t, (0, height), "easeIn"),
                         K(0.82 * t, (0, 0), "easeOut"), K(0.92 * t, (0, 6)), K(1.1 * t, (0, 0))]}
    if spin:
        hop["rotate"] = [K(0, 0), K(0.22 * t, 0, "smooth"), K(0.78 * t, 360, "linear"), K(1.1 * t, 360)]
    return {"duration": 1.1 * t, "bones": {
        "hop": hop,
        "shadow": {"scale": [K(0, (1, 1)), K(0.16 * t, (1, 1)), K(0.5 * t, (0.6, 0.6)), K(0.82 * t, (1, 1))]},
        "body": {"scale": [K(0, (1, 1)), K(0.16 * t, (1.14, 0.84)), K(0.3 * t, (0.92, 1.1)), K(0.55 * t, (1, 1)),
                           K(0.84 * t, (1.12, 0.86)), K(1.1 * t, (1, 1))]},
        "head": {"rotate": [K(0, 0), K(0.4 * t, 0), K(0.55 * t, 6), K(0.75 * t, -6), K(1.0 * t, 0)],
                 "translate": [K(0, (0, 0)), K(0.16 * t, (0, -10)), K(0.32 * t, (0, 8)), K(0.84 * t, (0, -8)), K(1.1 * t, (0, 0))]},
        "armL": {"rotate": [K(0, 0), K(0.16 * t, 18), K(0.32 * t, up_l, "easeOut"), K(0.6 * t, up_l + 14),
                            K(0.8 * t, up_l), K(1.1 * t, end_l)]},
        "armR": {"rotate": [K(0, 0), K(0.16 * t, -18), K(0.32 * t, up_r, "easeOut"), K(0.6 * t, up_r - 14),
                            K(0.8 * t, up_r), K(1.1 * t, end_r)]},
        "legL": {"rotate": [K(0, 0), K(0.32 * t, -20), K(0.7 * t, 0)]},
        "legR": {"rotate": [K(0, 0), K(0.32 * t, 20), K(0.7 * t, 0)]},
        "earL": {"rotate": [K(0, 0), K(0.3 * t, -16), K(0.56 * t, 12), K(0.86 * t, -10), K(1.1 * t, 0)]},
        "earR": {"rotate": [K(0, 0), K(0.3 * t, 16), K(0.56 * t, -12), K(0.86 * t, 10), K(1.1 * t, 0)]},
        "tail": {"rotate": [K(0, 0), K(0.3 * t, -20), K(0.6 * t, 20), K(1.1 * t, 0)]}},
        "slots": {"eyes": {"attachment": [A(0, "eyes_open"), A(0.14 * t, "eyes_happy")] +
                           ([] if end_up else [A(1.02 * t, "eyes_open")])},
                  "mouth": {"attachment": [A(0, "mouth_smile"), A(0.14 * t, "mouth_open")] +
                            ([] if end_up else [A(1.02 * t, "mouth_smile")])}},
        "events": [{"time": round(0.17 * t, 3), "name": "jump"}, {"time": round(0.82 * t, 3), "name": "land"}]}


def ok():
    a = jump(height=46, length=0.9)
    a["events"] = [{"time": 0.1, "name": "ok"}] + a["events"]
    # One arm punches the air, the other stays down.
    a["bones"]["armL"] = {"rotate": [K(0, 0), K(0.25, 20), K(0.7, 10), K(0.9, 0)]}
    return a


def wrong():
    return {"duration": 1.1, "bones": {
        "head": {"rotate": [K(0, 0), K(0.12, 11), K(0.3, -11), K(0.48, 9), K(0.66, -7), K(0.84, 3), K(1.1, 0)]},
        "armL": {"rotate": [K(0, 0), K(0.2, -38), K(0.75, -38), K(1.1, 0)]},
        "armR": {"rotate": [K(0, 0), K(0.2, 38), K(0.75, 38), K(1.1, 0)]},
        "body": {"scale": [K(0, (1, 1)), K(0.2, (1.04, 0.95)), K(0.8, (1.04, 0.95)), K(1.1, (1, 1))]},
        "earL": {"rotate": [K(0, 0), K(0.25, 14), K(0.9, 14), K(1.1, 0)]},
        "earR": {"rotate": [K(0, 0), K(0.25, -14), K(0.9, -14), K(1.1, 0)]}},
        "slots": {"eyes": {"attachment": [A(0, "eyes_sad"), A(1.0, "eyes_open")]},
                  "brows": {"attachment": [A(0, "brows_worried"), A(1.0, "")]},
                  "mouth": {"attachment": [A(0, "mouth_wavy"), A(1.0, "mouth_smile")]}},
        "events": [{"time": 0, "name": "wrong"}]}


def hit():
    flash = [{"time": 0, "color": "#ffffffff"}, {"time": 0.06, "color": "#ff9a9aff"}, {"time": 0.3, "color": "#ffffffff"}]
    return {"duration": 0.6, "bones": {
        "hop": {"rotate": [K(0, 0), K(0.08, -14, "easeOut"), K(0.3, 7), K(0.45, -3), K(0.6, 0)],
                "translate": [K(0, (0, 0)), K(0.08, (-12, 10), "easeOut"), K(0.3, (0, 0))]},
        "body": {"scale": [K(0, (1, 1)), K(0.08, (1.16, 0.84)), K(0.3, (0.95, 1.05)), K(0.6, (1, 1))]},
        "armL": {"rotate": [K(0, 0), K(0.08, -70), K(0.4, -20), K(0.6, 0)]},
        "armR": {"rotate": [K(0, 0), K(0.08, 70), K(0.4, 20), K(0.6, 0)]}},
        "slots": {"eyes": {"attachment": [A(0, "eyes_hurt"), A(0.5, "eyes_open")]},
                  "mouth": {"attachment": [A(0, "mouth_o"), A(0.5, "mouth_smile")]},
                  "body": {"color": flash}, "head": {"color": flash}},
        "events": [{"time": 0, "name": "hit"}]}


def throw():
    return {"duration": 0.7, "bones": {
        "armR": {"rotate": [K(0, 0), K(0.22, 165, "easeOut"), K(0.34, 30, "easeIn"), K(0.7, 0)]},
        "armL": {"rotate": [K(0, 0), K(0.22, -30), K(0.34, 10), K(0.7, 0)]},
        "hop": {"rotate": [K(0, 0), K(0.22, 7), K(0.34, -7), K(0.7, 0)]},
        "head": {"rotate": [K(0, 0), K(0.22, 5), K(0.34, -6), K(0.7, 0)]}},
        "slots": {"mouth": {"attachment": [A(0, "mouth_smile"), A(0.26, "mouth_o"), A(0.55, "mouth_smile")]}},
        "events": [{"time": 0.3, "name": "throw"}]}


def cheer_loop():
    # Arms up, bouncing, waving from side to side: the loop after the winning entrance.
    return {"duration": 1.2, "bones": {
        "hop": {"translate": [K(0, (0, 0)), K(0.3, (0, 30), "easeOut"), K(0.6, (0, 0), "easeIn"), K(1.2, (0, 0))],
                "rotate": [K(0, 0), K(0.6, 0), K(0.9, 4), K(1.2, 0)]},
        "shadow": {"scale": [K(0, (1, 1)), K(0.3, (0.8, 0.8)), K(0.6, (1, 1))]},
        "body": {"scale": [K(0, (1, 1)), K(0.3, (0.96, 1.05)), K(0.6, (1.08, 0.92)), K(0.75, (1, 1)), K(1.2, (1, 1))]},
        "armL": {"rotate": [K(0, -150), K(0.3, -165), K(0.6, -140), K(0.9, -160), K(1.2, -150)]},
        "armR": {"rotate": [K(0, 150), K(0.3, 165), K(0.6, 140), K(0.9, 160), K(1.2, 150)]},
        "head": {"rotate": [K(0, 0), K(0.3, 4), K(0.9, -4), K(1.2, 0)]},
        "earL": {"rotate": [K(0, 0), K(0.3, -10), K(0.6, 8), K(1.2, 0)]},
        "earR": {"rotate": [K(0, 0), K(0.3, 10), K(0.6, -8), K(1.2, 0)]},
        "tail": {"rotate": [K(0, 0), K(0.6, 18), K(1.2, 0)]}},
        "slots": {"eyes": {"attachment": [A(0, "eyes_happy")]},
                  "mouth": {"attachment": [A(0, "mouth_open")]}},
        "events": [{"time": 0.6, "name": "land"}]}


def win_in():
    a = jump(height=150, spin=True, end_up=True, length=1.3)
    a["events"].insert(0, {"time": 0, "name": "cheer"})
    return a


SLUMP = {"body": (1.06, 0.9), "head_y": -12, "head_rot": 9, "armL": 12, "armR": -12}


def sad_in():
    s = SLUMP
    return {"duration": 1.2, "bones": {
        "body": {"scale": [K(0, (1, 1)), K(0.25, (0.97, 1.04)), K(0.8, s["body"], "easeOut")]},
        "head": {"translate": [K(0, (0, 0)), K(0.25, (0, 6)), K(0.8, (0, s["head_y"]), "easeOut")],
                 "rotate": [K(0, 0), K(0.25, -3), K(0.9, s["head_rot"], "easeOut")]},
        "armL": {"rotate": [K(0, 0), K(0.25, -20), K(0.9, s["armL"], "easeOut")]},
        "armR": {"rotate": [K(0, 0), K(0.25, 20), K(0.9, s["armR"], "easeOut")]},
        "earL": {"rotate": [K(0, 0), K(0.9, 24, "easeOut")]},
        "earR": {"rotate": [K(0, 0), K(0.9, -24, "easeOut")]},
        "tail": {"rotate": [K(0, 0), K(0.9, -25)]}},
        "slots": {"eyes": {"attachment": [A(0, "eyes_open"), A(0.3, "eyes_sad")]},
                  "brows": {"attachment": [A(0, ""), A(0.3, "brows_sad")]},
                  "mouth": {"attachment": [A(0, "mouth_smile"), A(0.3, "mouth_sad")]}},
        "events": [{"time": 0.3, "name": "sad"}]}


def sad_loop():
    s = SLUMP
    b0, b1 = s["body"], (s["body"][0] - 0.02, s["body"][1] + 0.04)
    return {"duration": 3.2, "bones": {
        "body": {"scale": [K(0, b0), K(1.0, b1), K(1.8, b0), K(3.2, b0)]},
        "head": {"translate": [K(0, (0, s["head_y"])), K(1.0, (0, s["head_y"] + 5)), K(1.8, (0, s["head_y"])), K(3.2, (0, s["head_y"]))],
                 "rotate": [K(0, s["head_rot"]), K(1.6, s["head_rot"] - 6), K(3.2, s["head_rot"])]},
        "armL": {"rotate": [K(0, s["armL"]), K(1.6, s["armL"] + 4), K(3.2, s["armL"])]},
        "armR": {"rotate": [K(0, s["armR"]), K(1.6, s["armR"] - 4), K(3.2, s["armR"])]},
        "earL": {"rotate": [K(0, 24), K(1.6, 28), K(3.2, 24)]},
        "earR": {"rotate": [K(0, -24), K(1.6, -28), K(3.2, -24)]},
        "tail": {"rotate": [K(0, -25)]}},
        "slots": {"eyes": {"attachment": [A(0, "eyes_sad"), A(2.5, "eyes_closed"), A(2.7, "eyes_sad")]},
                  "brows": {"attachment": [A(0, "brows_sad")]},
                  "mouth": {"attachment": [A(0, "mouth_sad")]}},
        "events": [{"time": 1.0, "name": "sigh"}]}


def character_animations(name, m):
    return {"idle": idle(), "talk": talk(), "wave": wave(), "action": jump(), "ok": ok(),
            "wrong": wrong(), "hit": hit(), "throw": throw(),
            f"In_{name}": win_in(), f"Idle_{name}": cheer_loop(),
            f"Wrong_In_{name}": sad_in(), f"Wrong_Idle_{name}": sad_loop()}


# ---------------------------------------------------------------------------------------------
# The curtain over the whole screen (figure pixels are reference pixels: 1334 x 750).

def curtain_panel(side):
    W, H = 780, 880
    c, dk, lt = P["curtain"], P["curtainDark"], P["curtainLight"]
    folds = []
    n = 7
    fw = W / n
    for i in range(n):
        x = i * fw
        folds.append(f'<rect x="{x}" y="0" width="{fw}" height="{H - 60}" fill="url(#fold)"/>')
    inner = W if side == "left" else 0
    body = (f'<defs><linearGradient id="fold" x1="0%" y1="0%" x2="100%" y2="0%">'
            f'<stop offset="0%" stop-color="{dk}"/><stop offset="35%" stop-color="{c}"/>'
            f'<stop offset="60%" stop-color="{lt}"/><stop offset="100%" stop-color="{dk}"/></linearGradient></defs>'
            + "".join(folds) +
            f'<path d="M0 {H - 60} ' + " ".join(
                f"Q{(i + 0.5) * fw} {H - 20} {(i + 1) * fw} {H - 60}" for i in range(n)) +
            f' L{W} {H - 80} L0 {H - 80} Z" fill="{c}"/>'
            f'<path d="M0 {H - 60} ' + " ".join(
                f"Q{(i + 0.5) * fw} {H - 20} {(i + 1) * fw} {H - 60}" for i in range(n)) +
            f'" fill="none" stroke="{P["gold"]}" stroke-width="14" stroke-linecap="round"/>'
            f'<rect x="{inner - 9}" y="0" width="18" height="{H - 50}" fill="{P["gold"]}"/>')
    return Part(W, H, body, 0 if side == "left" else W, 0)


def valance():
    W, H = 1500, 170
    n = 10
    sw = W / n
    scal = " ".join(f"Q{(i + 0.5) * sw} {H - 10} {(i + 1) * sw} {H - 60}" for i in range(n))
    body = (f'<path d="M0 0 L{W} 0 L{W} {H - 60} {scal.replace("Q", "Q", 1)}" fill="none"/>'
            f'<path d="M0 0 L{W} 0 L{W} {H - 60} ' +
            " ".join(f"Q{W - (i + 0.5) * sw} {H - 10} {W - (i + 1) * sw} {H - 60}" for i in range(n)) +
            f' Z" fill="{P["curtainDark"]}"/>'
            f'<path d="M0 {H - 60} ' + scal + f'" fill="none" stroke="{P["gold"]}" stroke-width="12"/>'
            f'<rect x="0" y="24" width="{W}" height="12" fill="{P["gold"]}"/>'
            + "".join(f'<circle cx="{(i + 0.5) * sw}" cy="{H - 30}" r="9" fill="{P["gold"]}" stroke="{P["goldDark"]}" stroke-width="3"/>'
                      for i in range(n)))
    return Part(W, H, body, W / 2, 0)


def build_curtain():
    files = {}

    def put(n, part):
        files[f"transition/{n}.svg"] = svg(part.w, part.h, part.body)
        return part.attachment(f"transition/{n}.svg")

    travel = 800
    rig = {"name": "transition", "scale": 1, "defaultMix": 0, "bounds": [0, 0, 1334, 750],
           "bones": [{"name": "root"},
                     {"name": "left", "parent": "root", "x": -40 - travel, "y": 790},
                     {"name": "right", "parent": "root", "x": 1374 + travel, "y": 790},
                     {"name": "top", "parent": "root", "x": 667, "y": 750 + 180}],
           "slots": [{"name": "left", "bone": "left", "attachment": "panel", "attachments": {"panel": put("left", curtain_panel("left"))}},
                     {"name": "right", "bone": "right", "attachment": "panel", "attachments": {"panel": put("right", curtain_panel("right"))}},
                     {"name": "top", "bone": "top", "attachment": "valance", "attachments": {"valance": put("valance", valance())}}]}
    d = 0.333
    rig["animations"] = {
        "in": {"duration": d, "bones": {
            "left": {"translate": [K(0, (0, 0), "easeOut"), K(d * 0.85, (travel + 24, 0)), K(d, (travel, 0))]},
            "right": {"translate": [K(0, (0, 0), "easeOut"), K(d * 0.85, (-travel - 24, 0)), K(d, (-travel, 0))]},
            "top": {"translate": [K(0, (0, 0), "easeOut"), K(d * 0.6, (0, -180))]}},
            "events": [{"time": 0, "name": "swish"}, {"time": d, "name": "closed"}]},
        "out": {"duration": d, "bones": {
            "left": {"translate": [K(0, (travel, 0), "easeIn"), K(d, (0, 0))]},
            "right": {"translate": [K(0, (-travel, 0), "easeIn"), K(d, (0, 0))]},
            "top": {"translate": [K(0, (0, -180)), K(d * 0.4, (0, -180), "easeIn"), K(d, (0, 0))]}},
            "events": [{"time": 0, "name": "swish"}, {"time": d, "name": "opened"}]}}
    return rig, files


# ---------------------------------------------------------------------------------------------
# The finish screen's figure: all five characters in one rig; each animation shows only its own.

def build_finish(rigs):
    out = {"name": "finish", "scale": 0.01, "defaultMix": 0.12, "bounds": rigs[0]["bounds"],
           "bones": [], "slots": [], "animations": {}}
    for c, rig in zip(STYLE["characters"], rigs):
        low = c["name"].lower()
        pre = low + "_"
        for b in rig["bones"]:
            nb = dict(b)
            nb["name"] = pre + b["name"]
            if "parent" in b:
                nb["parent"] = pre + b["parent"]
            else:
                nb["visible"] = False
            out["bones"].append(nb)
        for s in rig["slots"]:
            ns = copy.deepcopy(s)
            ns["name"] = pre + s["name"]
            ns["bone"] = pre + s["bone"]
            out["slots"].append(ns)
        for an in (f"In_{c['name']}", f"Idle_{c['name']}", f"Wrong_In_{c['name']}", f"Wrong_Idle_{c['name']}"):
            a = copy.deepcopy(rig["animations"][an])
            a["bones"] = {pre + k: v for k, v in a.get("bones", {}).items()}
            a["bones"].setdefault(pre + "ground", {})["visible"] = [{"time": 0, "value": True}]
            a["slots"] = {pre + k: v for k, v in a.get("slots", {}).items()}
            out["animations"][an] = a
    return out


# ---------------------------------------------------------------------------------------------
# The lobby's title: the word drawn with thick rounded strokes (SVG text is not drawn), one part
# per letter so they can drop in one by one, and a little five-colour wheel for the dot of the i.

TITLE_LETTERS = [
    ("W", 120, [[(0, 0), (30, 140), (60, 54), (90, 140), (120, 0)]]),
    ("H", 96, [[(0, 0), (0, 140)], [(96, 0), (96, 140)], [(0, 72), (96, 72)]]),
    ("E", 78, [[(78, 0), (0, 0), (0, 140), (78, 140)], [(0, 70), (62, 70)]]),
    ("E", 78, [[(78, 0), (0, 0), (0, 140), (78, 140)], [(0, 70), (62, 70)]]),
    ("L", 74, [[(0, 0), (0, 140), (74, 140)]]),
    ("I", 0, [[(0, 52), (0, 140)]]),
    ("X", 104, [[(0, 0), (104, 140)], [(104, 0), (0, 140)]]),
]
TITLE_COLORS = ["red", "orange", "yellow", "green", "blue", "purple", "pink"]


def title_letter(width, strokes, color):
    pad = 26
    w, h = width + 2 * pad, 140 + 2 * pad
    paths = " ".join("M" + " L".join(f"{x + pad} {y + pad}" for x, y in line) for line in strokes)
    body = (f'<path d="{paths}" fill="none" stroke="{INK}" stroke-width="44" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{paths}" fill="none" stroke="{P[color]}" stroke-width="30" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{paths}" fill="none" stroke="{P["white"]}" stroke-opacity="0.35" stroke-width="8" '
            f'stroke-linecap="round" stroke-linejoin="round" transform="translate(-5 -5)"/>')
    return Part(w, h, body, w / 2, h - pad + 0)


def title_wheel():
    import math
    r = 34
    segs = []
    for i, c in enumerate(STYLE["characters"]):
        a0 = math.radians(-90 + i * 72)
        a1 = math.radians(-90 + (i + 1) * 72)
        x0, y0 = 40 + r * math.cos(a0), 40 + r * math.sin(a0)
        x1, y1 = 40 + r * math.cos(a1), 40 + r * math.sin(a1)
        segs.append(f'<path d="M40 40 L{x0:.2f} {y0:.2f} A{r} {r} 0 0 1 {x1:.2f} {y1:.2f} Z" fill="{c["main"]}"/>')
    body = ("".join(segs) +
            f'<circle cx="40" cy="40" r="{r}" fill="none" {stroke()}/>'
            f'<circle cx="40" cy="40" r="9" fill="{P["white"]}" {stroke(LINE - 1)}/>')
    return Part(80, 80, body, 40, 40)


def build_title():
    files = {}

    def put(n, part):
        files[f"title/{n}.svg"] = svg(part.w, part.h, part.body)
        return part.attachment(f"title/{n}.svg")

    gap = 34
    total = sum(w for _, w, _ in TITLE_LETTERS) + gap * (len(TITLE_LETTERS) - 1)
    x = -total / 2
    bones = [{"name": "root"}]
    slots = []
    names = []
    for i, (ch, w, strokes) in enumerate(TITLE_LETTERS):
        n = f"letter{i}"
        names.append(n)
        bones.append({"name": n, "parent": "root", "x": round(x + w / 2, 2), "y": 26})
        slots.append({"name": n, "bone": n, "attachment": "glyph",
                      "attachments": {"glyph": put(f"{ch.lower()}{i}", title_letter(w, strokes, TITLE_COLORS[i]))}})
        if ch == "I":
            bones.append({"name": "wheel", "parent": n, "x": 0, "y": 170})
        x += w + gap
    slots.append({"name": "wheel", "bone": "wheel", "attachment": "wheel",
                  "attachments": {"wheel": put("wheel", title_wheel())}})
    rig = {"name": "title", "scale": 0.01, "defaultMix": 0.1,
           "bounds": [round(-total / 2 - 40, 2), 0, round(total + 80, 2), 260],
           "bones": bones, "slots": slots}
    start = {"wheel": {"rotate": [K(0, -720, "easeOut"), K(1.7, 0)],
                       "scale": [K(0, (0, 0)), K(1.0, (0, 0)), K(1.3, (1.3, 1.3), "easeOut"), K(1.5, (1, 1))]}}
    idle_b = {"wheel": {"rotate": [K(0, 0, "linear"), K(2.4, -360)]}}
    for i, n in enumerate(names):
        t0 = 0.08 * i
        start[n] = {"translate": [K(0, (0, 420)), K(t0, (0, 420), "easeIn"), K(t0 + 0.34, (0, 0)),
                                  K(t0 + 0.46, (0, 22), "easeIn"), K(t0 + 0.58, (0, 0))],
                    "scale": [K(0, (1, 1)), K(t0 + 0.34, (1, 1)), K(t0 + 0.4, (1.18, 0.8)), K(t0 + 0.56, (0.96, 1.06)),
                              K(t0 + 0.7, (1, 1))]}
        ph = 0.22 * i
        idle_b[n] = {"translate": [K(0, (0, 0)), K(ph, (0, 0)), K(ph + 0.3, (0, 16)), K(ph + 0.6, (0, 0)), K(2.4, (0, 0))],
                     "rotate": [K(0, 0), K(ph, 0), K(ph + 0.3, 4 if i % 2 else -4), K(ph + 0.6, 0), K(2.4, 0)]}
    rig["animations"] = {"start": {"duration": 1.7, "bones": start,
                                   "events": [{"time": 0.34 + 0.08 * i, "name": "land"} for i in range(len(names))]},
                         "idle": {"duration": 2.4, "bones": idle_b}}
    return rig, files


def write(path, text):
    full = os.path.join(FIG, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text)


def main():
    rigs = []
    for c in STYLE["characters"]:
        rig, files = build_character(c)
        for p, t in files.items():
            write(p, t)
        write(rig["name"] + ".json", json.dumps(rig, indent=1) + "\n")
        rigs.append(rig)
    rig, files = build_curtain()
    for p, t in files.items():
        write(p, t)
    write("transition.json", json.dumps(rig, indent=1) + "\n")
    write("finish.json", json.dumps(build_finish(rigs), indent=1) + "\n")
    rig, files = build_title()
    for p, t in files.items():
        write(p, t)
    write("title.json", json.dumps(rig, indent=1) + "\n")


if __name__ == "__main__":
    main()
