#!/usr/bin/env python3
"""Writes the symbol search's pictures into ../assets from the house palette.

Run again after changing a shape: python3 games/crossword/tools/make_art.py
"""
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "assets")
INK = "#3b2e4a"
ST = f'stroke="{INK}" stroke-width="8" stroke-linejoin="round" stroke-linecap="round"'
FN = f'stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"'


def sym(name, body):
    with open(os.path.join(OUT, "symbols", name + ".svg"), "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">\n'
                f'{body}\n</svg>\n')


def star_path(cx, cy, r1, r2, n=5):
    pts = []
    for k in range(2 * n):
        r = r1 if k % 2 == 0 else r2
        a = -math.pi / 2 + math.pi * k / n
        pts.append(f"{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


S = {}
rays = "".join(
    f'<line x1="{100 + 58 * math.cos(a):.1f}" y1="{100 + 58 * math.sin(a):.1f}" x2="{100 + 84 * math.cos(a):.1f}" y2="{100 + 84 * math.sin(a):.1f}" stroke="#ffcf33" stroke-width="12" stroke-linecap="round"/>'
    for a in [2 * math.pi * k / 8 for k in range(8)])
S["sun"] = rays + f'<circle cx="100" cy="100" r="46" fill="#ffcf33" {ST}/>'
S["moon"] = f'<path d="M130 30 A 75 75 0 1 0 160 150 A 60 60 0 1 1 130 30 Z" fill="#ffe08a" {ST}/>'
S["star"] = f'<path d="{star_path(100, 106, 86, 38)}" fill="#ffc83d" {ST}/>'
S["heart"] = f'<path d="M100 172 C 40 128 18 98 18 68 C 18 40 40 24 62 24 C 80 24 94 34 100 50 C 106 34 120 24 138 24 C 160 24 182 40 182 68 C 182 98 160 128 100 172 Z" fill="#f06543" {ST}/>'
S["apple"] = f'''<path d="M100 56 C 60 30 20 60 26 112 C 32 160 70 186 100 172 C 130 186 168 160 174 112 C 180 60 140 30 100 56 Z" fill="#f06543" {ST}/>
<path d="M100 56 Q98 32 110 16" fill="none" stroke="#8a5a3a" stroke-width="10" stroke-linecap="round"/><path d="M106 36 Q136 14 158 32 Q134 54 106 36 Z" fill="#5cc060" {FN}/>'''
S["fish"] = f'''<path d="M140 100 L188 62 L188 138 Z" fill="#ff9f43" {ST}/><ellipse cx="90" cy="100" rx="70" ry="48" fill="#4aa3f0" {ST}/>
<circle cx="56" cy="90" r="10" fill="#ffffff" {FN}/><circle cx="58" cy="90" r="4" fill="{INK}"/>'''
S["flower"] = "".join(
    f'<circle cx="{100 + 44 * math.cos(a):.1f}" cy="{84 + 44 * math.sin(a):.1f}" r="30" fill="#ff8fb1" {ST}/>'
    for a in [2 * math.pi * k / 5 - math.pi / 2 for k in range(5)]) + f'<circle cx="100" cy="84" r="26" fill="#ffcf33" {ST}/><path d="M100 140 L100 196" stroke="#4fae5b" stroke-width="10" stroke-linecap="round"/>'
S["tree"] = f'''<rect x="86" y="120" width="28" height="72" rx="8" fill="#b07a4f" {ST}/><circle cx="100" cy="82" r="68" fill="#5cc060" {ST}/>
<circle cx="76" cy="70" r="10" fill="#8bd48e"/>'''
S["car"] = f'''<path d="M14 140 L14 108 Q18 96 36 94 L60 60 Q66 52 82 52 L128 52 Q142 52 150 62 L170 94 Q186 96 188 110 L188 140 Z" fill="#9b6bde" {ST}/>
<path d="M74 66 L96 66 L96 92 L56 92 Z M108 66 L136 66 L156 92 L108 92 Z" fill="#dff3ff" {FN}/>
<circle cx="56" cy="146" r="24" fill="{INK}"/><circle cx="56" cy="146" r="9" fill="#c0c8dc"/><circle cx="148" cy="146" r="24" fill="{INK}"/><circle cx="148" cy="146" r="9" fill="#c0c8dc"/>'''
S["ball"] = f'''<circle cx="100" cy="100" r="80" fill="#ffffff" {ST}/><path d="M100 20 A 80 80 0 0 1 180 100 L100 100 Z" fill="#f06543"/>
<path d="M20 100 A 80 80 0 0 0 100 180 L100 100 Z" fill="#4aa3f0"/><circle cx="100" cy="100" r="80" fill="none" {ST}/>'''
S["house"] = f'''<rect x="38" y="90" width="124" height="94" rx="8" fill="#ffd9c9" {ST}/><path d="M20 96 L100 24 L180 96 Z" fill="#f06543" {ST}/>
<rect x="86" y="128" width="30" height="56" rx="6" fill="#b07a4f" {FN}/><rect x="52" y="112" width="26" height="26" rx="4" fill="#8fd3f4" {FN}/><rect x="126" y="112" width="26" height="26" rx="4" fill="#8fd3f4" {FN}/>'''
S["cloud"] = f'''<path d="M44 150 C 14 150 10 106 42 102 C 40 66 84 56 98 82 C 110 50 164 58 160 100 C 192 102 192 150 160 150 Z" fill="#ffffff" {ST}/>
<path d="M70 160 L62 184 M100 160 L92 184 M130 160 L122 184" stroke="#4aa3f0" stroke-width="10" stroke-linecap="round"/>'''
S["umbrella"] = f'''<path d="M16 104 A 84 84 0 0 1 184 104 Q163 90 142 104 Q121 90 100 104 Q79 90 58 104 Q37 90 16 104 Z" fill="#ffc83d" {ST}/>
<path d="M100 104 L100 170 Q100 190 80 186" fill="none" {ST}/><path d="M100 20 L100 12" {ST}/>'''
S["boat"] = f'''<path d="M96 20 L96 120 L40 120 Z" fill="#ffffff" {ST}/><path d="M108 40 L108 120 L156 120 Z" fill="#ff9f43" {ST}/>
<path d="M20 132 L180 132 L154 172 L46 172 Z" fill="#f06543" {ST}/>'''

for name, body in S.items():
    sym(name, body)

with open(os.path.join(OUT, "cell.svg"), "w") as f:
    f.write('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">\n'
            '<rect x="6" y="14" width="188" height="180" rx="26" fill="#9fcdf7"/>\n'
            f'<rect x="6" y="6" width="188" height="180" rx="26" fill="#ffffff" stroke="{INK}" stroke-width="5"/>\n</svg>\n')
with open(os.path.join(OUT, "mark.svg"), "w") as f:
    f.write('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">\n'
            '<rect x="6" y="6" width="188" height="180" rx="26" fill="#ffe08a" stroke="#f5a623" stroke-width="10"/>\n</svg>\n')
with open(os.path.join(OUT, "board.svg"), "w") as f:
    f.write('<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600" viewBox="0 0 600 600">\n'
            f'<rect x="6" y="16" width="588" height="578" rx="40" fill="#2f7fc8"/>\n'
            f'<rect x="6" y="6" width="588" height="578" rx="40" fill="#4aa3f0" stroke="{INK}" stroke-width="6"/>\n</svg>\n')
with open(os.path.join(OUT, "strip.svg"), "w") as f:
    f.write('<svg xmlns="http://www.w3.org/2000/svg" width="360" height="140" viewBox="0 0 360 140">\n'
            f'<rect x="5" y="5" width="350" height="130" rx="32" fill="#fff8ec" stroke="{INK}" stroke-width="5"/>\n'
            '<path d="M120 30 L120 110 M240 30 L240 110" stroke="#9fcdf7" stroke-width="5" stroke-linecap="round" stroke-dasharray="10 10"/>\n</svg>\n')
print(len(S), "symbols written")

# Pim's room, wide enough for 21:9: a pale blue wall with dots and a soft floor.
dots = "".join(f'<circle cx="{x}" cy="{y}" r="{9 if (x // 100 + y // 100) % 3 == 0 else 6}"/>'
               for x in range(0, 2001, 100) for y in range(20, 700, 100))
with open(os.path.join(OUT, "room.svg"), "w") as f:
    f.write('<svg xmlns="http://www.w3.org/2000/svg" width="2000" height="800" viewBox="0 0 2000 800">\n'
            '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#dff3ff"/>'
            '<stop offset="1" stop-color="#dcefff"/></linearGradient></defs>\n'
            '<rect width="2000" height="800" fill="url(#g)"/>\n'
            f'<g fill="#9fcdf7" fill-opacity="0.5">{dots}</g>\n'
            '<path d="M0 690 Q500 650 1000 680 T2000 670 L2000 800 L0 800 Z" fill="#9fcdf7" fill-opacity="0.6"/>\n</svg>\n')
