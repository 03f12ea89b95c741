#!/usr/bin/env python3
"""Writes the helicopter game's pictures into ../assets from the house palette.

Run again after changing a shape: python3 games/helicopter/tools/make_art.py
"""
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "assets")
INK = "#3b2e4a"
P = dict(sky="#8fd3f4", skyLight="#dff3ff", grass="#7cc96f", grassDark="#4fae5b",
         sun="#ffcf33", sunDark="#f5a623", red="#f06543", orange="#ff9f43", yellow="#ffc83d",
         green="#5cc060", blue="#4aa3f0", purple="#9b6bde", pink="#ff8fb1", white="#ffffff",
         cream="#fff8ec", pimMain="#4aa3f0", pimDark="#2f7fc8", pimBelly="#d8ecff",
         gold="#ffc93c", goldDark="#d99a00", shadow="#2b1d3a", beak="#ff9f1c", cheek="#ff8fa3")
ST = f'stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"'
FINE = f'stroke="{INK}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"'


def svg(name, w, h, body):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                f'viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def cloud_path(cx, cy, s):
    # A puffy cloud of overlapping circles, flat at the bottom.
    parts = [(-0.9, 0.15, 0.45), (-0.4, -0.2, 0.6), (0.25, -0.3, 0.7), (0.85, 0.05, 0.5)]
    out = ""
    for dx, dy, r in parts:
        out += f'<circle cx="{cx + dx * s:.1f}" cy="{cy + dy * s:.1f}" r="{r * s:.1f}"/>'
    out += f'<rect x="{cx - 1.3 * s:.1f}" y="{cy:.1f}" width="{2.6 * s:.1f}" height="{0.5 * s:.1f}" rx="{0.25 * s:.1f}"/>'
    return out


def sun():
    rays = ""
    for k in range(10):
        a = 2 * math.pi * k / 10
        x1, y1 = 100 + 62 * math.cos(a), 100 + 62 * math.sin(a)
        x2, y2 = 100 + 88 * math.cos(a), 100 + 88 * math.sin(a)
        rays += f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{P["sun"]}" stroke-width="12" stroke-linecap="round"/>'
    svg("sun", 200, 200, f'''{rays}<circle cx="100" cy="100" r="50" fill="{P["sun"]}" {ST}/>
<circle cx="84" cy="94" r="6" fill="{INK}"/><circle cx="116" cy="94" r="6" fill="{INK}"/>
<path d="M82 114 Q100 130 118 114" fill="none" {FINE}/>
<circle cx="74" cy="112" r="7" fill="{P["cheek"]}" opacity="0.7"/><circle cx="126" cy="112" r="7" fill="{P["cheek"]}" opacity="0.7"/>''')


def clouds_layer():
    # Only the band where the clouds float: the rest of the sky is the camera's own colour.
    body = f'<g fill="{P["white"]}" opacity="0.9">'
    for cx, cy, s in [(200, 150, 70), (760, 80, 55), (1250, 190, 80), (1750, 100, 60), (2200, 220, 65)]:
        body += cloud_path(cx, cy, s)
    body += "</g>"
    svg("clouds", 2400, 300, body)


def ridge(name, w, h, color, dark, bumps, seed):
    pts = []
    n = len(bumps)
    for i, (x, top) in enumerate(bumps):
        pts.append((x, top))
    d = f"M0 {h} L0 {pts[0][1]} "
    for i in range(1, n):
        x0, y0 = pts[i - 1]
        x1, y1 = pts[i]
        mx = (x0 + x1) / 2
        d += f"C {mx:.0f} {y0} {mx:.0f} {y1} {x1} {y1} "
    top = d[d.index("L0 ") + 1:]
    d += f"L{w} {h} Z"
    # The outline runs along the top only: the tile's sides must not show where tiles meet.
    svg(name, w, h, f'<path d="{d}" fill="{color}"/><path d="M{top}" fill="none" stroke="{dark}" stroke-width="5" stroke-linejoin="round"/>')


def mountains():
    w, h = 2400, 320
    peaks = [(0, 120), (300, 40), (600, 150), (900, 60), (1200, 130), (1500, 30), (1800, 140), (2100, 70), (2400, 120)]
    ridge_line = "M" + " L".join(f"{x} {y}" for x, y in peaks)
    d = f"M0 {h} "
    for x, y in peaks:
        d += f"L{x} {y} "
    d += f"L{w} {h} Z"
    snow = ""
    for x, y in peaks:
        if y < 80:
            snow += f'<path d="M{x - 38} {y + 38} L{x} {y} L{x + 38} {y + 38} Q{x + 18} {y + 50} {x} {y + 40} Q{x - 18} {y + 50} {x - 38} {y + 38} Z" fill="{P["white"]}"/>'
    svg("mountains", w, h, f'<path d="{d}" fill="#b7c8f0"/><path d="{ridge_line}" fill="none" stroke="#8fa3d6" stroke-width="5" stroke-linejoin="round"/>{snow}')


def far_hills():
    ridge("hills_far", 2400, 240, "#a9dd8f", P["grass"],
          [(0, 110), (400, 40), (800, 120), (1200, 50), (1600, 100), (2000, 30), (2400, 110)], 1)


def ground():
    # One area's strip of grass; its top edge is the line not to touch.
    w, h = 1840, 110
    tufts = ""
    for x in range(30, w, 90):
        tufts += f'<path d="M{x} 20 l8 -16 l8 16" fill="none" stroke="{P["grassDark"]}" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>'
    flowers = ""
    for i, x in enumerate(range(120, w, 260)):
        c = [P["pink"], P["yellow"], P["white"], P["orange"]][i % 4]
        flowers += f'<circle cx="{x}" cy="52" r="11" fill="{c}" {FINE}/><circle cx="{x}" cy="52" r="4" fill="{P["sunDark"]}"/>'
    svg("ground", w, h, f'''<rect x="-10" y="16" width="{w + 20}" height="{h}" rx="20" fill="{P["grass"]}" {ST}/>
<rect x="-10" y="62" width="{w + 20}" height="{h}" fill="{P["grassDark"]}"/>{tufts}{flowers}''')


def hill():
    svg("hill", 420, 320, f'''<path d="M10 320 C 40 120 120 20 210 20 C 300 20 380 120 410 320 Z" fill="{P["green"]}" {ST}/>
<path d="M130 110 C 160 70 200 60 230 64" fill="none" stroke="#a6dea0" stroke-width="12" stroke-linecap="round"/>
<circle cx="150" cy="200" r="10" fill="{P["pink"]}" {FINE}/><circle cx="270" cy="160" r="10" fill="{P["yellow"]}" {FINE}/>
<circle cx="220" cy="250" r="10" fill="{P["white"]}" {FINE}/>''')


def tree():
    svg("tree", 240, 420, f'''<path d="M100 420 L104 250 L136 250 L140 420 Z" fill="#b07a4f" {ST}/>
<circle cx="120" cy="150" r="110" fill="{P["green"]}" {ST}/>
<circle cx="80" cy="120" r="18" fill="#8bd48e"/><circle cx="160" cy="180" r="14" fill="#8bd48e"/>
<circle cx="90" cy="190" r="12" fill="{P["red"]}" {FINE}/><circle cx="150" cy="110" r="12" fill="{P["red"]}" {FINE}/>
<circle cx="170" cy="210" r="12" fill="{P["red"]}" {FINE}/>''')


def pine():
    svg("pine", 200, 460, f'''<rect x="86" y="380" width="28" height="80" rx="6" fill="#b07a4f" {ST}/>
<path d="M100 10 L160 130 L130 130 L180 250 L140 250 L192 390 L8 390 L60 250 L20 250 L70 130 L40 130 Z" fill="{P["grassDark"]}" {ST}/>''')


def bush():
    svg("bush", 260, 140, f'''<path d="M10 140 C 0 90 40 60 70 70 C 80 20 150 10 170 55 C 210 40 260 80 250 140 Z" fill="{P["grassDark"]}" {ST}/>
<circle cx="90" cy="90" r="9" fill="{P["pink"]}" {FINE}/><circle cx="170" cy="100" r="9" fill="{P["yellow"]}" {FINE}/>''')


def bird(name, wing_up):
    wing = ("M70 70 C 60 20 100 10 118 40 Z" if wing_up else "M70 80 C 60 130 100 140 118 100 Z")
    svg(name, 180, 150, f'''<path d="M20 80 L40 66 L40 94 Z" fill="{P["orange"]}" {ST}/>
<ellipse cx="90" cy="80" rx="52" ry="40" fill="{P["red"]}" {ST}/>
<ellipse cx="98" cy="92" rx="30" ry="20" fill="#ffd9c9"/>
<path d="M138 72 L166 80 L138 90 Z" fill="{P["beak"]}" {ST}/>
<circle cx="120" cy="66" r="12" fill="{P["white"]}" {FINE}/><circle cx="123" cy="66" r="6" fill="{INK}"/>
<path d="{wing}" fill="#c9472b" {ST}/>''')


def storm_cloud():
    svg("storm_cloud", 320, 200, f'''<g fill="#9aa5c4" {ST}>{cloud_path(160, 110, 100)}</g>
<g fill="#9aa5c4">{cloud_path(160, 110, 96)}</g>
<circle cx="125" cy="110" r="9" fill="{INK}"/><circle cx="195" cy="110" r="9" fill="{INK}"/>
<path d="M112 92 L138 100" {ST}/><path d="M208 92 L182 100" {ST}/>
<path d="M140 145 Q160 132 180 145" fill="none" {FINE}/>
<path d="M120 170 L108 196" stroke="{P["sun"]}" stroke-width="8" stroke-linecap="round"/><path d="M200 170 L212 196" stroke="{P["sun"]}" stroke-width="8" stroke-linecap="round"/>''')


def balloon():
    stripes = ""
    for i, c in enumerate([P["red"], P["yellow"], P["blue"], P["yellow"], P["red"]]):
        stripes += f'<path d="M{50 + i * 40} 40 Q{110} 0 {170} 40" fill="none"/>'
    svg("balloon", 220, 320, f'''<path d="M110 10 C 40 10 10 70 10 120 C 10 180 70 210 90 236 L130 236 C 150 210 210 180 210 120 C 210 70 180 10 110 10 Z" fill="{P["red"]}" {ST}/>
<path d="M110 10 C 80 40 70 120 92 236 L128 236 C 150 120 140 40 110 10 Z" fill="{P["yellow"]}" {ST}/>
<path d="M92 236 L88 270 M128 236 L132 270" {FINE}/>
<rect x="78" y="266" width="64" height="46" rx="10" fill="#b07a4f" {ST}/>''')


def coin_glow():
    svg("sparkle", 64, 64, f'<path d="M32 2 L40 24 L62 32 L40 40 L32 62 L24 40 L2 32 L24 24 Z" fill="{P["white"]}"/>')


def puff():
    svg("puff", 80, 80, f'<circle cx="40" cy="40" r="34" fill="{P["white"]}" stroke="#c9e6f8" stroke-width="5"/>')


def heli():
    # The cabin seen from the side, open at the top of its window where Pim sits; the tail
    # boom goes to the left (Pim flies to the right).
    body = f'''<path d="M30 118 L150 130 L150 150 L30 140 Z" fill="{P["pimMain"]}" {ST}/>
<path d="M12 96 C 6 110 14 130 30 132 L40 110 Z" fill="{P["yellow"]}" {ST}/>
<circle cx="26" cy="116" r="22" fill="none" stroke="{INK}" stroke-width="4" stroke-dasharray="8 8"/>
<path d="M130 90 C 130 70 170 62 230 62 C 300 62 330 100 330 150 C 330 196 290 216 230 216 L170 216 C 140 216 130 196 130 170 Z" fill="{P["yellow"]}" {ST}/>
<path d="M210 76 C 250 72 300 90 312 130 L212 130 Z" fill="{P["pimBelly"]}" opacity="0.55" {FINE}/>
<rect x="200" y="36" width="20" height="30" rx="6" fill="{INK}"/>
<path d="M150 238 L320 238" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>
<path d="M180 214 L170 238 M290 214 L300 238" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'''
    svg("heli_back", 350, 250, body)
    front = f'''<path d="M140 130 L320 130 C 328 140 330 150 330 160 C 330 200 290 216 230 216 L170 216 C 140 216 130 196 130 170 Z" fill="{P["orange"]}" {ST}/>
<circle cx="282" cy="170" r="16" fill="{P["white"]}" {FINE}/><circle cx="282" cy="170" r="7" fill="{P["sun"]}"/>
<path d="M160 150 L250 150" stroke="{P["yellow"]}" stroke-width="10" stroke-linecap="round"/>'''
    svg("heli_front", 350, 250, front)
    # The blade seen from the side as it turns: full length, half, a stub; the frames take turns.
    for name, half in [("rotor", 175), ("rotor_mid", 110), ("rotor_short", 40)]:
        svg(name, 360, 30, f'<rect x="{180 - half}" y="5" width="{2 * half}" height="20" rx="10" fill="#8d7aa6" {ST}/><circle cx="180" cy="15" r="12" fill="{INK}"/>')


def hearts():
    d = "M60 104 C 20 76 6 56 6 36 C 6 18 20 6 36 6 C 46 6 55 12 60 22 C 65 12 74 6 84 6 C 100 6 114 18 114 36 C 114 56 100 76 60 104 Z"
    svg("heart", 120, 110, f'<path d="{d}" fill="{P["red"]}" {ST}/><path d="M30 30 Q36 20 46 22" fill="none" stroke="#ffb3a1" stroke-width="8" stroke-linecap="round"/>')
    svg("heart_empty", 120, 110, f'<path d="{d}" fill="{P["white"]}" fill-opacity="0.55" stroke="{INK}" stroke-width="5" stroke-dasharray="10 8" stroke-linejoin="round"/>')


def finish():
    # A rainbow gate with two chequered flags: the landing place.
    bands = [P["red"], P["orange"], P["yellow"], P["green"], P["blue"], P["purple"]]
    arcs = ""
    for i, c in enumerate(bands):
        r = 300 - i * 30
        arcs += f'<path d="M{340 - r} 420 A {r} {r} 0 0 1 {340 + r} 420" fill="none" stroke="{c}" stroke-width="30"/>'
    arcs = f'<path d="M25 420 A 315 315 0 0 1 655 420 L 595 420 A 255 255 0 0 0 85 420 Z" fill="none" {ST}/>' + arcs
    cloudl = f'<g fill="{P["white"]}" {ST}>{cloud_path(70, 410, 55)}</g><g fill="{P["white"]}">{cloud_path(70, 410, 52)}</g>'
    cloudr = f'<g fill="{P["white"]}" {ST}>{cloud_path(610, 410, 55)}</g><g fill="{P["white"]}">{cloud_path(610, 410, 52)}</g>'
    svg("finish_gate", 680, 460, arcs + cloudl + cloudr)
    cells = ""
    for r in range(3):
        for c in range(4):
            if (r + c) % 2 == 0:
                cells += f'<rect x="{24 + c * 24}" y="{14 + r * 22}" width="24" height="22" fill="{INK}"/>'
    svg("flag", 140, 320, f'''<rect x="14" y="10" width="12" height="306" rx="6" fill="#b07a4f" {ST}/>
<rect x="24" y="14" width="96" height="66" fill="{P["white"]}"/>{cells}<rect x="24" y="14" width="96" height="66" fill="none" {ST}/>
<circle cx="20" cy="10" r="10" fill="{P["gold"]}" {FINE}/>''')
    svg("pad", 420, 90, f'''<rect x="5" y="20" width="410" height="60" rx="30" fill="{P["cream"]}" {ST}/>
<circle cx="210" cy="50" r="22" fill="none" stroke="{P["red"]}" stroke-width="8"/><path d="M200 40 L200 60 M220 40 L220 60 M200 50 L220 50" stroke="{P["red"]}" stroke-width="6" stroke-linecap="round"/>''')


for f in [sun, clouds_layer, mountains, far_hills, ground, hill, tree, pine, bush, storm_cloud,
          balloon, coin_glow, puff, heli, hearts, finish]:
    f()
bird("bird_up", True)
bird("bird_down", False)
print("art written to", os.path.normpath(OUT))
