#!/usr/bin/env python3
"""Writes the jigsaw's pictures (games/puzzle/assets/pictures/*.svg), 1200 x 800 each.

The characters are put together from their own figure parts (assets/figures/<name>/) in the
rig's setup pose, with a few bones turned (arms up, a hop), so they look the same as everywhere
else in the program. Run it again after changing a picture:

    python3 games/puzzle/assets/tools/make_pictures.py
"""
import json
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "..", ".."))
OUT = os.path.normpath(os.path.join(HERE, "..", "pictures"))
STYLE = json.load(open(os.path.join(ROOT, "assets", "style.json")))
P = STYLE["palette"]
INK = P["ink"]
W, H = 1200, 800


def mul(a, b):
    # 2x3 affine matrices (a, b, c, d, e, f) as in SVG: x' = a x + c y + e, y' = b x + d y + f.
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
            a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
            a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


def rot(deg):
    r = math.radians(deg)
    return (math.cos(r), math.sin(r), -math.sin(r), math.cos(r), 0, 0)


def tr(x, y):
    return (1, 0, 0, 1, x, y)


def inner(svg_path):
    text = open(svg_path).read()
    text = re.sub(r"^.*?<svg[^>]*>", "", text, flags=re.S)
    return text.replace("</svg>", "")


def figure(name, x, y, scale, flip=False, turns=None, faces=None):
    """The character `name` with its feet at (x, y) of the picture."""
    rig = json.load(open(os.path.join(ROOT, "assets", "figures", name + ".json")))
    turns = turns or {}
    faces = faces or {}
    bones = {}
    for b in rig["bones"]:
        local = mul(tr(b.get("x", 0), b.get("y", 0)), rot(b.get("rotation", 0) + turns.get(b["name"], 0)))
        if b["name"] == "hop" and "hop" in faces:
            local = mul(tr(0, faces["hop"]), local)
        parent = bones.get(b.get("parent"))
        bones[b["name"]] = mul(parent, local) if parent else local
    # Figure space (y-up) to the picture (y-down).
    place = (scale * (-1 if flip else 1), 0, 0, -scale, x, y)
    out = []
    for s in rig["slots"]:
        att_name = faces.get(s["name"], s.get("attachment"))
        if not att_name or att_name not in s["attachments"]:
            continue
        a = s["attachments"][att_name]
        w, h = a["width"], a["height"]
        px, py = a.get("pivot", [0.5, 0.5])
        # The part's own pixels (y-down) to the bone's space (y-up), pivot at the origin.
        part = (1, 0, 0, -1, -px * w + a.get("x", 0), h * (1 - py) + a.get("y", 0))
        m = mul(place, mul(bones[s["bone"]], part))
        body = inner(os.path.join(ROOT, "assets", "figures", a["svg"]))
        out.append('<g transform="matrix(%s)">%s</g>' % (" ".join("%.4f" % v for v in m), body))
    return "\n".join(out)


HAPPY = {"eyes": "eyes_happy", "mouth": "mouth_open"}
UP = {"armL": 120, "armR": -120}


def stroke(w=5):
    return f'stroke="{INK}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"'


def cloud(x, y, s=1.0, fill="#ffffff"):
    return (f'<g transform="translate({x} {y}) scale({s})"><path d="M-90 30 C-120 30 -120 -10 -85 -12 '
            f'C-80 -50 -30 -55 -15 -30 C0 -60 60 -55 62 -15 C100 -15 105 30 70 30 Z" fill="{fill}" {stroke()}/></g>')


def sun(x, y, r=60):
    rays = "".join(
        f'<line x1="{x + (r + 14) * math.cos(math.radians(a)):.1f}" y1="{y + (r + 14) * math.sin(math.radians(a)):.1f}" '
        f'x2="{x + (r + 40) * math.cos(math.radians(a)):.1f}" y2="{y + (r + 40) * math.sin(math.radians(a)):.1f}" '
        f'stroke="{P["sunDark"]}" stroke-width="10" stroke-linecap="round"/>' for a in range(0, 360, 45))
    return rays + f'<circle cx="{x}" cy="{y}" r="{r}" fill="{P["sun"]}" {stroke()}/>'


def sky(top="#8fd3f4", bottom="#dff3ff"):
    return (f'<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>'
            f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#sky)"/>')


def hill(y, color, dark, amp=40):
    return (f'<path d="M-10 {y} C200 {y - amp} 400 {y - amp} 600 {y} C800 {y + amp} 1000 {y + amp} 1210 {y - 10} '
            f'L1210 810 L-10 810 Z" fill="{color}" {stroke()}/>'
            f'<path d="M120 {y + 80} q12 -18 24 0 M880 {y + 120} q12 -18 24 0 M520 {y + 150} q12 -18 24 0" '
            f'fill="none" stroke="{dark}" stroke-width="6" stroke-linecap="round"/>')


def flower(x, y, petal):
    petals = "".join(f'<circle cx="{x + 16 * math.cos(math.radians(a)):.1f}" cy="{y + 16 * math.sin(math.radians(a)):.1f}" r="13" fill="{petal}" {stroke(3)}/>'
                     for a in range(0, 360, 72))
    return (f'<line x1="{x}" y1="{y}" x2="{x}" y2="{y + 60}" stroke="{P["grassDark"]}" stroke-width="8" stroke-linecap="round"/>'
            + petals + f'<circle cx="{x}" cy="{y}" r="11" fill="{P["sun"]}" {stroke(3)}/>')


def tree(x, y):
    return (f'<rect x="{x - 22}" y="{y - 150}" width="44" height="160" rx="14" fill="#a8713f" {stroke()}/>'
            f'<circle cx="{x}" cy="{y - 210}" r="110" fill="{P["grass"]}" {stroke()}/>'
            f'<circle cx="{x - 40}" cy="{y - 230}" r="16" fill="{P["red"]}" {stroke(3)}/>'
            f'<circle cx="{x + 45}" cy="{y - 190}" r="16" fill="{P["red"]}" {stroke(3)}/>'
            f'<circle cx="{x + 10}" cy="{y - 270}" r="16" fill="{P["red"]}" {stroke(3)}/>')


def ball(x, y, r, a, b):
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="{a}" {stroke()}/>'
            f'<path d="M{x - r} {y} Q{x} {y - r * 0.6} {x + r} {y} Q{x} {y + r * 0.6} {x - r} {y} Z" fill="{b}" {stroke(3)}/>')


def picture(name, body):
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
           + body + "\n</svg>\n")
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(svg)


def marro_kite():
    kx, ky = 860, 170
    kite = (f'<path d="M{kx} {ky - 90} L{kx + 70} {ky} L{kx} {ky + 110} L{kx - 70} {ky} Z" fill="{P["red"]}" {stroke()}/>'
            f'<path d="M{kx} {ky - 90} L{kx} {ky + 110} M{kx - 70} {ky} L{kx + 70} {ky}" stroke="{INK}" stroke-width="4"/>'
            f'<path d="M{kx} {ky + 110} q-20 30 0 50 q20 20 0 50" fill="none" stroke="{INK}" stroke-width="4"/>'
            f'<path d="M{kx - 20} {ky + 160} l-25 -8 l8 25 Z M{kx + 5} {ky + 205} l-25 -8 l8 25 Z" fill="{P["yellow"]}" {stroke(3)}/>'
            f'<path d="M505 420 Q700 380 {kx} {ky + 110}" fill="none" stroke="{INK}" stroke-width="3"/>')
    picture("marro_kite", sky() + sun(140, 130) + cloud(450, 120, 0.9) + hill(560, P["grass"], P["grassDark"])
            + flower(180, 640, P["pink"]) + flower(1040, 660, P["purple"]) + kite
            + figure("marro", 430, 690, 1.35, turns={"armR": -110}, faces=HAPPY))


def brann_ball():
    picture("brann_ball", sky() + cloud(980, 110) + cloud(300, 90, 0.7) + hill(540, P["grass"], P["grassDark"], 25)
            + tree(1030, 620) + ball(700, 330, 70, P["red"], P["yellow"])
            + f'<path d="M640 430 q-10 20 0 30 M760 430 q10 20 0 30" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
            + figure("brann", 420, 700, 1.4, turns=UP, faces=HAPPY))


def sola_garden():
    can = (f'<path d="M820 470 L940 470 L930 580 L830 580 Z" fill="{P["blue"]}" {stroke()}/>'
           f'<path d="M940 490 L1020 430" stroke="{INK}" stroke-width="18" stroke-linecap="round"/>'
           f'<path d="M940 490 L1020 430" stroke="{P["blue"]}" stroke-width="10" stroke-linecap="round"/>'
           f'<path d="M840 470 Q880 420 920 470" fill="none" stroke="{INK}" stroke-width="8"/>'
           + "".join(f'<path d="M{1030 + i * 18} {450 + i * 6} q-6 16 0 24 q6 -8 0 -24 Z" fill="{P["sky"]}" {stroke(2)}/>' for i in range(4)))
    flowers = "".join(flower(x, 600, c) for x, c in [(980, P["red"]), (1060, P["pink"]), (1130, P["purple"]), (120, P["orange"]), (60, P["pink"])])
    picture("sola_garden", sky() + sun(1080, 120, 55) + cloud(300, 140) + hill(600, P["grass"], P["grassDark"], 20)
            + f'<rect x="0" y="560" width="1200" height="18" fill="#e8c28e" {stroke(3)}/>'
            + "".join(f'<rect x="{x}" y="500" width="40" height="110" rx="10" fill="#f3d9ae" {stroke(4)}/>' for x in range(20, 1200, 150))
            + flowers + can + figure("sola", 600, 720, 1.45, turns={"armR": -70}, faces=HAPPY))


def pim_balloons():
    strings, balloons = "", ""
    for i, (bx, by, c) in enumerate([(560, 170, P["red"]), (660, 120, P["yellow"]), (760, 190, P["green"]), (680, 240, P["purple"])]):
        strings += f'<path d="M{bx} {by + 62} Q{bx - 10} {by + 150} 690 395" fill="none" stroke="{INK}" stroke-width="3"/>'
        balloons += (f'<ellipse cx="{bx}" cy="{by}" rx="52" ry="62" fill="{c}" {stroke()}/>'
                     f'<ellipse cx="{bx - 18}" cy="{by - 22}" rx="10" ry="16" fill="#ffffff" opacity="0.7"/>'
                     f'<path d="M{bx - 8} {by + 70} L{bx + 8} {by + 70} L{bx} {by + 60} Z" fill="{c}" {stroke(3)}/>')
    picture("pim_balloons", sky("#9fd9f7") + cloud(200, 140) + cloud(1020, 200, 0.8)
            + hill(610, P["grass"], P["grassDark"], 30) + strings + balloons
            + figure("pim", 600, 740, 1.35, turns={"armR": -140, "armL": 30}, faces=dict(HAPPY, hop=20)))


def tobo_pond():
    pads = "".join(f'<path d="M{x - 90} {y} A90 34 0 1 0 {x + 90} {y} A90 34 0 0 0 {x + 10} {y - 30} L{x} {y} Z" fill="{P["green"]}" {stroke()}/>'
                   for x, y in [(250, 650), (950, 600)])
    reeds = "".join(f'<path d="M{x} 560 L{x} {380 + (x % 7) * 10}" stroke="{P["grassDark"]}" stroke-width="10" stroke-linecap="round"/>'
                    f'<rect x="{x - 12}" y="{370 + (x % 7) * 10}" width="24" height="70" rx="12" fill="#a8713f" {stroke(4)}/>' for x in (60, 110, 1110, 1150))
    lily = "".join(f'<circle cx="{950 + 16 * math.cos(math.radians(a)):.1f}" cy="{570 + 10 * math.sin(math.radians(a)):.1f}" r="14" fill="{P["pink"]}" {stroke(3)}/>' for a in range(0, 360, 60))
    picture("tobo_pond", sky() + sun(1050, 120, 50) + cloud(360, 120)
            + f'<path d="M-10 470 Q600 420 1210 470 L1210 810 L-10 810 Z" fill="{P["grass"]}" {stroke()}/>'
            + f'<ellipse cx="600" cy="640" rx="640" ry="170" fill="{P["blue"]}" {stroke()}/>'
            + f'<path d="M150 700 q30 -14 60 0 M820 720 q30 -14 60 0 M480 760 q30 -14 60 0" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>'
            + reeds + pads + lily
            + f'<ellipse cx="600" cy="650" rx="170" ry="50" fill="{P["green"]}" {stroke()}/>'
            + figure("tobo", 600, 660, 1.3, turns=UP, faces=dict(HAPPY, hop=30)))


def friends_picnic():
    cloth = (f'<path d="M230 560 L970 560 L1090 760 L110 760 Z" fill="{P["red"]}" {stroke()}/>'
             + "".join(f'<path d="M{230 + i * 92.5} 560 L{110 + i * 122.5} 760" stroke="#ffffff" stroke-width="14" opacity="0.6"/>' for i in range(1, 8))
             + f'<path d="M180 640 L1030 640" stroke="#ffffff" stroke-width="14" opacity="0.6"/>')
    basket = (f'<path d="M560 600 L660 600 L650 680 L570 680 Z" fill="#d9a35b" {stroke()}/>'
              f'<path d="M570 600 Q610 540 650 600" fill="none" stroke="{INK}" stroke-width="8"/>')
    picture("friends_picnic", sky() + sun(1090, 110, 50) + cloud(260, 110, 0.9) + cloud(760, 80, 0.7)
            + hill(520, P["grass"], P["grassDark"], 20) + tree(120, 540) + cloth + basket
            + figure("brann", 250, 690, 0.95, faces=HAPPY)
            + figure("sola", 420, 620, 0.9, turns={"armL": 60}, faces=HAPPY)
            + figure("marro", 790, 620, 0.9, turns={"armR": -60}, faces=HAPPY)
            + figure("pim", 960, 700, 0.92, faces=HAPPY)
            + figure("tobo", 610, 770, 0.85, turns=UP, faces=HAPPY))


def farm():
    barn = (f'<path d="M620 330 L780 220 L940 330 L940 560 L620 560 Z" fill="{P["red"]}" {stroke()}/>'
            f'<path d="M600 340 L780 205 L960 340" fill="none" stroke="#ffffff" stroke-width="18" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<rect x="720" y="420" width="120" height="140" fill="#c9472b" {stroke()}/>'
            f'<path d="M720 420 L840 560 M840 420 L720 560" stroke="#ffffff" stroke-width="10"/>'
            f'<rect x="750" y="300" width="60" height="50" fill="{P["cream"]}" {stroke(4)}/>')
    silo = (f'<rect x="960" y="260" width="110" height="300" fill="#b8c4cc" {stroke()}/>'
            f'<path d="M960 260 Q1015 190 1070 260 Z" fill="{P["blue"]}" {stroke()}/>'
            + "".join(f'<line x1="960" y1="{y}" x2="1070" y2="{y}" stroke="{INK}" stroke-width="3"/>' for y in (330, 400, 470)))
    fence = "".join(f'<rect x="{x}" y="560" width="24" height="100" rx="6" fill="{P["cream"]}" {stroke(4)}/>' for x in range(30, 560, 70)) \
        + f'<rect x="20" y="585" width="540" height="20" rx="6" fill="{P["cream"]}" {stroke(4)}/>'
    hay = (f'<ellipse cx="1080" cy="640" rx="80" ry="55" fill="{P["yellow"]}" {stroke()}/>'
           f'<path d="M1030 625 q50 -20 100 0 M1030 655 q50 -20 100 0" fill="none" stroke="{P["sunDark"]}" stroke-width="5"/>')

    def hen(x, y, c):
        return (f'<ellipse cx="{x}" cy="{y}" rx="44" ry="36" fill="{c}" {stroke()}/>'
                f'<circle cx="{x + 34}" cy="{y - 34}" r="22" fill="{c}" {stroke()}/>'
                f'<path d="M{x + 52} {y - 38} l20 6 l-20 6 Z" fill="{P["beak"]}" {stroke(3)}/>'
                f'<path d="M{x + 26} {y - 56} q6 -16 12 0 q6 -16 12 0" fill="{P["red"]}" {stroke(3)}/>'
                f'<circle cx="{x + 40}" cy="{y - 38}" r="4" fill="{P["pupil"]}"/>'
                f'<path d="M{x - 5} {y + 34} l0 20 M{x + 15} {y + 34} l0 20" stroke="{P["beakDark"]}" stroke-width="6" stroke-linecap="round"/>')

    def sheep(x, y):
        wool = "".join(f'<circle cx="{x + dx}" cy="{y + dy}" r="30" fill="#ffffff" {stroke(4)}/>' for dx, dy in [(-40, 0), (0, -18), (40, 0), (0, 16), (-20, 10), (20, 10)])
        return (f'<path d="M{x - 30} {y + 30} l0 40 M{x + 30} {y + 30} l0 40" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
                + wool + f'<ellipse cx="{x - 70}" cy="{y - 10}" rx="26" ry="32" fill="#5b4a6b" {stroke()}/>'
                f'<circle cx="{x - 78}" cy="{y - 16}" r="5" fill="#ffffff"/>')
    picture("farm", sky() + sun(130, 120, 55) + cloud(420, 110) + hill(560, P["grass"], P["grassDark"], 15)
            + f'<path d="M-10 520 L1210 520" stroke="{P["grassDark"]}" stroke-width="0"/>'
            + barn + silo + fence + hay + hen(300, 700, "#ffffff") + hen(470, 730, P["orange"]) + sheep(200, 470))


def sea():
    boat = (f'<path d="M380 470 L700 470 L650 540 L430 540 Z" fill="{P["red"]}" {stroke()}/>'
            f'<rect x="532" y="230" width="14" height="240" fill="#a8713f" {stroke(3)}/>'
            f'<path d="M550 240 L680 440 L550 440 Z" fill="#ffffff" {stroke()}/>'
            f'<path d="M528 270 L420 440 L528 440 Z" fill="{P["yellow"]}" {stroke()}/>'
            f'<path d="M546 232 L600 246 L546 262 Z" fill="{P["blue"]}" {stroke(3)}/>')

    def fish(x, y, c, flip=1):
        return (f'<g transform="translate({x} {y}) scale({flip} 1)"><path d="M-50 0 C-30 -35 30 -35 45 0 C30 35 -30 35 -50 0 Z" fill="{c}" {stroke()}/>'
                f'<path d="M-48 0 L-85 -28 L-80 28 Z" fill="{c}" {stroke()}/><circle cx="22" cy="-6" r="8" fill="#ffffff" {stroke(3)}/>'
                f'<circle cx="24" cy="-6" r="4" fill="{P["pupil"]}"/></g>')
    waves = "".join(f'<path d="M{x} 520 q40 -30 80 0" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>' for x in range(-20, 1220, 160))
    bubbles = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" opacity="0.7" {stroke(2)}/>' for x, y, r in [(900, 640, 10), (920, 600, 7), (260, 700, 9), (240, 660, 6)])
    gull = f'<path d="M880 170 q30 -30 60 0 q30 -30 60 0" fill="none" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>'
    picture("sea", sky() + sun(1060, 110, 55) + cloud(250, 120) + gull
            + f'<path d="M-10 520 L1210 520 L1210 810 L-10 810 Z" fill="{P["blue"]}" {stroke()}/>'
            + f'<path d="M-10 740 Q300 690 600 740 T1210 730 L1210 810 L-10 810 Z" fill="#f3d9ae" {stroke()}/>'
            + boat + waves + fish(820, 650, P["orange"]) + fish(360, 640, P["yellow"], -1) + fish(600, 700, P["pink"]) + bubbles
            + f'<path d="M1000 760 l20 -40 l20 40 l-40 -26 l40 0 Z" fill="{P["red"]}" {stroke(3)}/>')


def space():
    # Scattered, not in rows: a small fixed generator of its own.
    seed, pts = 7, []
    for i in range(60):
        seed = (seed * 1103515245 + 12345) % 2147483648
        x = seed % 1200
        seed = (seed * 1103515245 + 12345) % 2147483648
        pts.append((x, seed % 800, 3 + i % 3))
    stars = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff"/>' for x, y, r in pts)
    planet = (f'<circle cx="930" cy="560" r="130" fill="{P["orange"]}" {stroke()}/>'
              f'<ellipse cx="930" cy="560" rx="220" ry="40" fill="none" stroke="{P["yellow"]}" stroke-width="18"/>'
              f'<circle cx="880" cy="520" r="22" fill="#e07b00" opacity="0.6"/><circle cx="980" cy="610" r="30" fill="#e07b00" opacity="0.6"/>')
    moon = (f'<circle cx="180" cy="170" r="90" fill="#f0eee6" {stroke()}/>'
            f'<circle cx="150" cy="150" r="18" fill="#d6d2c4"/><circle cx="210" cy="200" r="24" fill="#d6d2c4"/>')
    rocket = (f'<g transform="translate(520 380) rotate(30)">'
              f'<path d="M-40 120 Q-40 -40 0 -150 Q40 -40 40 120 Z" fill="#ffffff" {stroke()}/>'
              f'<path d="M-40 60 L-90 140 L-40 120 Z M40 60 L90 140 L40 120 Z" fill="{P["red"]}" {stroke()}/>'
              f'<circle cx="0" cy="-20" r="26" fill="{P["sky"]}" {stroke()}/>'
              f'<path d="M-28 122 Q0 230 28 122 Z" fill="{P["sun"]}" {stroke()}/>'
              f'<path d="M-14 124 Q0 180 14 124 Z" fill="{P["orange"]}"/></g>')
    small = f'<circle cx="330" cy="620" r="55" fill="{P["green"]}" {stroke()}/><path d="M290 600 q20 -14 40 0 M320 650 q20 -14 40 0" fill="none" stroke="{P["grassDark"]}" stroke-width="6"/>'
    picture("space", f'<rect x="0" y="0" width="{W}" height="{H}" fill="#2b2f6b"/>' + stars + moon + planet + small + rocket
            + f'<circle cx="1080" cy="150" r="40" fill="{P["purple"]}" {stroke()}/>')


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for make in (marro_kite, brann_ball, sola_garden, pim_balloons, tobo_pond, friends_picnic, farm, sea, space):
        make()
    print("pictures written to", OUT)
