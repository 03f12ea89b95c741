#!/usr/bin/env python3
"""Writes the guessing game's pictures into ../assets from the house palette.

Each picture is a square, full to its edges (a coloured ground and one big thing a child can
name), so its blocks stay the picture's own colours right up to the frame.
Run again after changing a shape: python3 games/pixelate/tools/make_art.py
"""
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "assets")
INK = "#3b2e4a"
ST = f'stroke="{INK}" stroke-width="8" stroke-linejoin="round" stroke-linecap="round"'
FN = f'stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"'


def eye(x, y, r=14):
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" {FN}/>'
            f'<circle cx="{x + 2}" cy="{y + 1}" r="{r * 0.55:.1f}" fill="#2d2340"/>'
            f'<circle cx="{x + 5}" cy="{y - 4}" r="{r * 0.2:.1f}" fill="#ffffff"/>')


def pic(name, bg, body):
    with open(os.path.join(OUT, "pictures", name + ".svg"), "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400" viewBox="0 0 400 400">\n'
                f'<rect width="400" height="400" fill="{bg}"/>\n{body}\n</svg>\n')


P = {}
P["cat"] = ("#ffe3a8", f'''<path d="M110 170 L120 70 L180 130 Z" fill="#ff9f43" {ST}/><path d="M290 170 L280 70 L220 130 Z" fill="#ff9f43" {ST}/>
<ellipse cx="200" cy="330" rx="110" ry="80" fill="#ff9f43" {ST}/><circle cx="200" cy="190" r="100" fill="#ff9f43" {ST}/>
{eye(165, 180)}{eye(235, 180)}<path d="M190 215 L210 215 L200 228 Z" fill="#ff8fb1" {FN}/>
<path d="M120 220 L60 210 M120 235 L60 245 M280 220 L340 210 M280 235 L340 245" {FN}/>''')
P["dog"] = ("#c9ecff", f'''<ellipse cx="200" cy="330" rx="110" ry="80" fill="#c98a5a" {ST}/><circle cx="200" cy="190" r="100" fill="#e0b07f" {ST}/>
<ellipse cx="105" cy="190" rx="35" ry="75" fill="#8a5a3a" {ST}/><ellipse cx="295" cy="190" rx="35" ry="75" fill="#8a5a3a" {ST}/>
{eye(165, 170)}{eye(235, 170)}<ellipse cx="200" cy="225" rx="26" ry="18" fill="#3b2e4a"/><path d="M200 243 Q200 270 230 262" fill="none" {FN}/>''')
P["fish"] = ("#5ec8f0", f'''<path d="M290 200 L370 130 L370 270 Z" fill="#ff9f43" {ST}/><ellipse cx="190" cy="200" rx="140" ry="95" fill="#ffc83d" {ST}/>
<path d="M170 110 Q200 60 250 115" fill="#ff9f43" {ST}/>{eye(110, 180, 18)}<path d="M150 150 Q175 200 150 250" fill="none" {FN}/>
<circle cx="320" cy="70" r="16" fill="#dff3ff" {FN}/><circle cx="350" cy="30" r="10" fill="#dff3ff" {FN}/>''')
P["chick"] = ("#b8e6a0", f'''<ellipse cx="200" cy="260" rx="120" ry="110" fill="#ffd84d" {ST}/><circle cx="200" cy="140" r="80" fill="#ffd84d" {ST}/>
{eye(170, 130)}{eye(230, 130)}<path d="M180 165 L220 165 L200 195 Z" fill="#ff9f1c" {FN}/>
<path d="M90 250 Q60 220 80 190 Q110 230 120 250 Z" fill="#f5b800" {FN}/><path d="M310 250 Q340 220 320 190 Q290 230 280 250 Z" fill="#f5b800" {FN}/>
<path d="M170 368 L165 395 M230 368 L235 395" stroke="#ff9f1c" stroke-width="12" stroke-linecap="round"/>''')
P["frog"] = ("#ffe9f0", f'''<ellipse cx="200" cy="260" rx="150" ry="110" fill="#5cc060" {ST}/><circle cx="130" cy="150" r="55" fill="#5cc060" {ST}/><circle cx="270" cy="150" r="55" fill="#5cc060" {ST}/>
{eye(130, 145, 30)}{eye(270, 145, 30)}<path d="M120 270 Q200 330 280 270" fill="none" {ST}/><ellipse cx="200" cy="320" rx="80" ry="30" fill="#e0f7d4"/>''')
P["pig"] = ("#c0e8ff", f'''<path d="M110 130 L95 60 L165 100 Z" fill="#ff9eb5" {ST}/><path d="M290 130 L305 60 L235 100 Z" fill="#ff9eb5" {ST}/>
<circle cx="200" cy="215" r="140" fill="#ffb3c6" {ST}/>{eye(150, 170)}{eye(250, 170)}
<ellipse cx="200" cy="250" rx="60" ry="42" fill="#ff8fb1" {ST}/><ellipse cx="180" cy="250" rx="9" ry="14" fill="#8a2f45"/><ellipse cx="220" cy="250" rx="9" ry="14" fill="#8a2f45"/>''')
P["elephant"] = ("#fff1b8", f'''<ellipse cx="105" cy="180" rx="80" ry="100" fill="#9aa5c4" {ST}/><ellipse cx="295" cy="180" rx="80" ry="100" fill="#9aa5c4" {ST}/>
<circle cx="200" cy="180" r="100" fill="#b4bfdc" {ST}/><path d="M170 230 C 160 320 200 380 250 360 L 245 330 C 215 340 205 300 230 230 Z" fill="#b4bfdc" {ST}/>
{eye(160, 165)}{eye(240, 165)}<path d="M150 250 L120 300 M250 250 L280 300" stroke="#ffffff" stroke-width="16" stroke-linecap="round"/>''')
P["ladybug"] = ("#a6dea0", f'''<circle cx="200" cy="110" r="60" fill="#3b2e4a" {ST}/><path d="M170 60 Q150 20 130 30 M230 60 Q250 20 270 30" fill="none" {ST}/>
<circle cx="200" cy="240" r="130" fill="#f06543" {ST}/><path d="M200 110 L200 370" {ST}/>
<circle cx="140" cy="200" r="24" fill="#3b2e4a"/><circle cx="260" cy="200" r="24" fill="#3b2e4a"/><circle cx="130" cy="290" r="20" fill="#3b2e4a"/><circle cx="270" cy="290" r="20" fill="#3b2e4a"/>
{eye(180, 100, 12)}{eye(220, 100, 12)}''')
P["apple"] = ("#dff3ff", f'''<path d="M200 110 C 120 60 50 120 60 220 C 70 320 140 370 200 340 C 260 370 330 320 340 220 C 350 120 280 60 200 110 Z" fill="#f06543" {ST}/>
<path d="M200 110 Q195 60 215 30" fill="none" stroke="#8a5a3a" stroke-width="14" stroke-linecap="round"/><path d="M210 70 Q260 30 300 60 Q260 100 210 70 Z" fill="#5cc060" {FN}/>
<ellipse cx="120" cy="180" rx="18" ry="36" fill="#ffb3a1"/>''')
P["banana"] = ("#9b6bde", f'''<path d="M70 120 C 90 300 250 360 340 250 C 330 240 320 238 310 240 C 230 310 130 260 110 110 Z" fill="#ffd84d" {ST}/>
<path d="M62 110 L80 80 L112 102 Z" fill="#8a5a3a" {FN}/><path d="M130 200 Q180 280 280 260" fill="none" stroke="#f5b800" stroke-width="10" stroke-linecap="round"/>''')
P["strawberry"] = ("#fff8ec", f'''<path d="M200 370 C 100 330 60 220 80 160 C 100 110 300 110 320 160 C 340 220 300 330 200 370 Z" fill="#f0304a" {ST}/>
<path d="M110 130 L150 70 L185 115 L215 60 L245 115 L280 70 L300 140 Q200 160 110 130 Z" fill="#5cc060" {ST}/>
''' + "".join(f'<ellipse cx="{x}" cy="{y}" rx="6" ry="9" fill="#ffd84d"/>' for x, y in [(140, 190), (200, 200), (260, 190), (170, 250), (230, 250), (200, 310), (150, 300), (250, 300)]))
P["watermelon"] = ("#ffd9c9", f'''<path d="M40 140 L360 140 A 160 160 0 0 1 40 140 Z" fill="#4fae5b" {ST}/><path d="M70 140 L330 140 A 130 130 0 0 1 70 140 Z" fill="#ff5a6e"/>
''' + "".join(f'<ellipse cx="{x}" cy="{y}" rx="8" ry="13" fill="#3b2e4a"/>' for x, y in [(130, 180), (200, 200), (270, 180), (165, 235), (235, 235)]))
P["pear"] = ("#ffc1d6", f'''<path d="M200 90 C 160 90 150 150 140 190 C 80 230 80 360 200 360 C 320 360 320 230 260 190 C 250 150 240 90 200 90 Z" fill="#b5d957" {ST}/>
<path d="M200 92 Q205 55 225 40" fill="none" stroke="#8a5a3a" stroke-width="14" stroke-linecap="round"/><ellipse cx="150" cy="270" rx="16" ry="36" fill="#e2f2a8"/>''')
P["cherries"] = ("#fff3c4", f'''<path d="M140 270 Q170 120 230 60 Q250 160 270 270" fill="none" stroke="#4fae5b" stroke-width="12" stroke-linecap="round"/>
<path d="M230 60 Q280 30 320 70 Q270 100 230 60 Z" fill="#5cc060" {FN}/><circle cx="135" cy="300" r="70" fill="#c9163f" {ST}/><circle cx="275" cy="300" r="70" fill="#c9163f" {ST}/>
<circle cx="110" cy="280" r="14" fill="#ff8fa3"/><circle cx="250" cy="280" r="14" fill="#ff8fa3"/>''')
P["car"] = ("#c9f0d0", f'''<path d="M40 270 L40 210 Q45 190 80 185 L120 120 Q130 105 160 105 L250 105 Q275 105 290 125 L330 185 Q360 190 365 215 L365 270 Z" fill="#f06543" {ST}/>
<path d="M140 130 L175 130 L175 180 L110 180 Z M200 130 L255 130 L295 180 L200 180 Z" fill="#dff3ff" {FN}/>
<circle cx="115" cy="280" r="45" fill="#3b2e4a" {ST}/><circle cx="115" cy="280" r="18" fill="#c0c8dc"/><circle cx="290" cy="280" r="45" fill="#3b2e4a" {ST}/><circle cx="290" cy="280" r="18" fill="#c0c8dc"/>''')
P["bus"] = ("#e7dcff", f'''<rect x="30" y="90" width="340" height="200" rx="30" fill="#ffc83d" {ST}/>
''' + "".join(f'<rect x="{x}" y="115" width="60" height="60" rx="10" fill="#dff3ff" {FN}/>' for x in (55, 135, 215)) + f'''<rect x="295" y="115" width="50" height="120" rx="10" fill="#dff3ff" {FN}/>
<rect x="30" y="200" width="340" height="20" fill="#f5a623"/><circle cx="100" cy="300" r="40" fill="#3b2e4a" {ST}/><circle cx="300" cy="300" r="40" fill="#3b2e4a" {ST}/>''')
P["boat"] = ("#8fd3f4", f'''<path d="M200 40 L200 240 L90 240 Z" fill="#ffffff" {ST}/><path d="M215 70 L215 240 L310 240 Z" fill="#ff9f43" {ST}/>
<path d="M50 260 L350 260 L300 330 L100 330 Z" fill="#9b6bde" {ST}/><path d="M0 350 Q50 330 100 350 T200 350 T300 350 T400 350 L400 400 L0 400 Z" fill="#4aa3f0" {FN}/>''')
P["plane"] = ("#ffe3d6", f'''<path d="M60 200 Q60 160 120 160 L320 160 Q370 170 370 200 Q370 230 320 240 L120 240 Q60 240 60 200 Z" fill="#4aa3f0" {ST}/>
<path d="M170 170 L120 60 L170 60 L240 170 Z" fill="#2f7fc8" {ST}/><path d="M170 230 L120 340 L170 340 L240 230 Z" fill="#2f7fc8" {ST}/>
<path d="M80 180 L40 110 L80 110 L110 170 Z" fill="#2f7fc8" {ST}/>''' + "".join(f'<circle cx="{x}" cy="195" r="12" fill="#dff3ff" {FN}/>' for x in (250, 285, 320)))
P["rocket"] = ("#2d2a5a", f'''<circle cx="70" cy="70" r="6" fill="#ffffff"/><circle cx="330" cy="110" r="5" fill="#ffffff"/><circle cx="320" cy="330" r="6" fill="#ffffff"/><circle cx="60" cy="300" r="5" fill="#ffffff"/>
<path d="M160 300 Q200 390 240 300 Z" fill="#ff9f43" {FN}/><path d="M140 250 L100 310 L150 300 Z M260 250 L300 310 L250 300 Z" fill="#f06543" {ST}/>
<path d="M200 40 C 280 100 270 230 250 300 L150 300 C 130 230 120 100 200 40 Z" fill="#f2f2f7" {ST}/><circle cx="200" cy="160" r="32" fill="#8fd3f4" {ST}/>''')
P["ball"] = ("#ffe08a", f'''<circle cx="200" cy="200" r="160" fill="#ffffff" {ST}/><path d="M200 40 A 160 160 0 0 1 360 200 L200 200 Z" fill="#f06543"/>
<path d="M40 200 A 160 160 0 0 0 200 360 L200 200 Z" fill="#4aa3f0"/><circle cx="200" cy="200" r="160" fill="none" {ST}/><circle cx="200" cy="200" r="30" fill="#ffc83d" {ST}/>''')
P["teddy"] = ("#c9f0e6", f'''<circle cx="120" cy="90" r="45" fill="#b07a4f" {ST}/><circle cx="280" cy="90" r="45" fill="#b07a4f" {ST}/>
<ellipse cx="200" cy="320" rx="115" ry="85" fill="#b07a4f" {ST}/><circle cx="200" cy="170" r="105" fill="#c98a5a" {ST}/>
{eye(160, 150)}{eye(240, 150)}<ellipse cx="200" cy="210" rx="45" ry="32" fill="#f3d2b0" {FN}/><ellipse cx="200" cy="198" rx="14" ry="10" fill="#3b2e4a"/>
<ellipse cx="200" cy="320" rx="60" ry="45" fill="#f3d2b0"/>''')
P["kite"] = ("#8fd3f4", f'''<path d="M200 30 L320 170 L200 300 L80 170 Z" fill="#f06543" {ST}/><path d="M200 30 L200 300 M80 170 L320 170" {FN}/>
<path d="M200 30 L320 170 L200 170 Z M200 170 L200 300 L80 170 Z" fill="#ffc83d"/><path d="M200 30 L320 170 L200 300 L80 170 Z" fill="none" {ST}/>
<path d="M200 300 Q170 340 210 360 Q250 380 220 400" fill="none" {FN}/>''')
P["duck"] = ("#8fd3f4", f'''<path d="M60 250 C 60 340 340 350 340 250 C 340 200 300 190 260 210 L140 210 C 90 200 60 210 60 250 Z" fill="#ffd84d" {ST}/>
<circle cx="250" cy="150" r="75" fill="#ffd84d" {ST}/><path d="M310 150 Q370 160 360 180 Q330 195 300 180 Z" fill="#ff9f1c" {ST}/>{eye(260, 130, 14)}
<path d="M120 240 Q170 290 220 240" fill="none" stroke="#f5b800" stroke-width="10" stroke-linecap="round"/>''')

for name, (bg, body) in P.items():
    pic(name, bg, body)

# The room around the picture: Pim's blue wallpaper with a window cut where the picture shows
# (wide enough for 21:9), the frame round that window, and the choice card.
W, H = 2000, 800
hole = (800, 125, 400, 400)  # x, y, width, height in wallpaper pixels (centre = world origin)
dots = "".join(f'<circle cx="{x}" cy="{y}" r="{7 if (x // 100 + y // 100) % 2 else 5}"/>'
               for x in range(50, W, 100) for y in range(50, H, 100)
               if not (hole[0] - 20 < x < hole[0] + hole[2] + 20 and hole[1] - 20 < y < hole[1] + hole[3] + 20))
hx, hy, hw, hh = hole
with open(os.path.join(OUT, "room.svg"), "w") as f:
    f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
            f'<path fill-rule="evenodd" fill="#dcefff" d="M0 0 H{W} V{H} H0 Z M{hx} {hy} h{hw} v{hh} h-{hw} Z"/>\n'
            f'<g fill="#9fcdf7" fill-opacity="0.55">{dots}</g>\n'
            '</svg>\n')
with open(os.path.join(OUT, "frame.svg"), "w") as f:
    f.write('<svg xmlns="http://www.w3.org/2000/svg" width="460" height="460" viewBox="0 0 460 460">\n'
            '<rect x="14" y="14" width="432" height="432" rx="26" fill="none" stroke="#ffffff" stroke-width="26"/>\n'
            f'<rect x="3" y="3" width="454" height="454" rx="34" fill="none" stroke="{INK}" stroke-width="6"/>\n'
            f'<rect x="28" y="28" width="404" height="404" rx="10" fill="none" stroke="{INK}" stroke-width="5"/>\n</svg>\n')
with open(os.path.join(OUT, "card.svg"), "w") as f:
    f.write('<svg xmlns="http://www.w3.org/2000/svg" width="220" height="220" viewBox="0 0 220 220">\n'
            f'<rect x="5" y="12" width="210" height="203" rx="32" fill="#2f7fc8"/>\n'
            f'<rect x="5" y="5" width="210" height="200" rx="32" fill="#ffffff" stroke="{INK}" stroke-width="5"/>\n</svg>\n')
print(len(P), "pictures written")
