#!/usr/bin/env python3
"""Writes the overlay screens' pictures (side menu, finish screen, language panel) from
assets/style.json. Run it again after changing a colour there: python3 make_overlays.py"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
STYLE = json.load(open(os.path.join(HERE, "..", "..", "style.json")))
P = STYLE["palette"]
CH = STYLE["characters"]
INK = P["ink"]
LW = STYLE["lineWeight"]


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def write(name, text):
    with open(os.path.join(HERE, name), "w") as f:
        f.write(text)


# A round button: a darker base under the face gives it depth, a soft highlight top-left.
def round_button(main, dark, icon):
    return svg(128, 136, f'''<circle cx="64" cy="72" r="58" fill="{dark}" stroke="{INK}" stroke-width="{LW}"/>
<circle cx="64" cy="64" r="58" fill="{main}" stroke="{INK}" stroke-width="{LW}"/>
<ellipse cx="40" cy="36" rx="17" ry="9" fill="#ffffff" opacity="0.35" transform="rotate(-35 40 36)"/>
{icon}''')


def outlined_stroke(d, width):
    """A white stroke with an ink outline (drawn twice)."""
    return (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{width + 2 * LW}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>\n'
            f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def white_shape(d):
    return (f'<path d="{d}" fill="#ffffff" stroke="{INK}" stroke-width="{LW}" '
            f'stroke-linejoin="round"/>')


BACK_ARROW = white_shape("M30 64 L60 36 L60 51 L90 51 Q99 51 99 60 L99 68 Q99 77 90 77 "
                         "L60 77 L60 92 Z")


def restart_icon():
    cx, cy, r = 64, 66, 25
    a0, a1 = math.radians(-50), math.radians(230)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    arc = f"M{x1:.1f} {y1:.1f} A{r} {r} 0 1 0 {x0:.1f} {y0:.1f}"
    # Arrowhead at the arc's open end, pointing along the turn.
    hx, hy = x1, y1
    head = white_shape(f"M{hx - 17:.1f} {hy - 4:.1f} L{hx + 13:.1f} {hy - 12:.1f} "
                       f"L{hx + 5:.1f} {hy + 17:.1f} Z")
    return outlined_stroke(arc, 12) + "\n" + head


def gear_icon(hole):
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4) - math.pi / 2
        rr = 36 if (i % 4) in (0, 1) else 27
        pts.append(f"{64 + rr * math.cos(a):.1f} {64 + rr * math.sin(a):.1f}")
    d = "M" + " L".join(pts) + " Z"
    return (white_shape(d) + f'\n<circle cx="64" cy="64" r="11" fill="{hole}" '
            f'stroke="{INK}" stroke-width="{LW}"/>')


SPEAKER = white_shape("M28 53 L42 53 L60 37 L60 91 L42 75 L28 75 Z")


def sound_icon(on):
    if on:
        waves = (outlined_stroke("M72 52 Q80 64 72 76", 6) + "\n" +
                 outlined_stroke("M82 42 Q98 64 82 86", 6))
    else:
        waves = (outlined_stroke("M74 50 L100 78", 8) + "\n" +
                 outlined_stroke("M100 50 L74 78", 8))
    return SPEAKER + "\n" + waves


BUBBLE = white_shape("M38 30 L90 30 Q106 30 106 46 L106 74 Q106 90 90 90 L56 90 L36 104 "
                     "L40 90 L38 90 Q22 90 22 74 L22 46 Q22 30 38 30 Z")

CLOSE_X = outlined_stroke("M44 44 L84 84", 12) + "\n" + outlined_stroke("M84 44 L44 84", 12)

CHECK = outlined_stroke("M40 66 L57 83 L88 48", 12)


def main():
    for c in CH:
        write(f"back_{c['name'].lower()}.svg", round_button(c["main"], c["dark"], BACK_ARROW))
    write("options.svg", round_button(P["orange"], P["beakDark"], gear_icon(P["orange"])))
    write("sound_on.svg", round_button(CH[3]["main"], CH[3]["dark"], sound_icon(True)))
    write("sound_off.svg", round_button(P["pink"], P["cheek"], sound_icon(False)))
    write("language.svg", round_button(CH[2]["main"], CH[2]["dark"], BUBBLE))
    write("restart.svg", round_button(CH[3]["main"], CH[3]["dark"], restart_icon()))
    write("close.svg", round_button(P["red"], P["curtainDark"], CLOSE_X))
    write("check.svg", round_button(CH[3]["main"], CH[3]["dark"], CHECK))

    # The side menu's hanging tab: it reaches far above the screen's top edge, so only its
    # rounded end shows under the buttons.
    write("menu_tab.svg", svg(150, 900, f'''<path d="M8 -10 L142 -10 L142 825 A67 67 0 0 1 8 825 Z" fill="{P["cream"]}" fill-opacity="0.88" stroke="{INK}" stroke-width="{LW}" stroke-linejoin="round"/>
<path d="M30 -10 L30 820" stroke="{P["sun"]}" stroke-width="6" stroke-linecap="round" opacity="0.5"/>'''))

    # Finish screen.
    rays = []
    for i in range(16):
        a0 = 2 * math.pi * i / 16
        a1 = a0 + 2 * math.pi / 32
        rays.append(f"M300 300 L{300 + 300 * math.cos(a0):.1f} {300 + 300 * math.sin(a0):.1f} "
                    f"L{300 + 300 * math.cos(a1):.1f} {300 + 300 * math.sin(a1):.1f} Z")
    write("rays.svg", svg(600, 600, f'''<defs><radialGradient id="fade" cx="50%" cy="50%" r="50%">
<stop offset="0%" stop-color="{P["gold"]}" stop-opacity="0.95"/><stop offset="100%" stop-color="{P["gold"]}" stop-opacity="0"/></radialGradient></defs>
<path d="{' '.join(rays)}" fill="url(#fade)"/>'''))
    write("stage_win.svg", svg(520, 520, f'''<circle cx="260" cy="260" r="250" fill="{P["gold"]}" stroke="{INK}" stroke-width="{LW}"/>
<circle cx="260" cy="260" r="226" fill="{P["cream"]}" stroke="{P["goldDark"]}" stroke-width="6"/>'''))
    write("stage_lose.svg", svg(520, 520, f'''<circle cx="260" cy="260" r="250" fill="{CH[2]["pattern"]}" stroke="{INK}" stroke-width="{LW}"/>
<circle cx="260" cy="260" r="226" fill="{P["skyLight"]}" stroke="{CH[2]["dark"]}" stroke-width="6"/>'''))

    def ribbon(main, dark):
        return svg(620, 140, f'''<path d="M20 40 L110 40 L110 120 L20 120 L50 80 Z" fill="{dark}" stroke="{INK}" stroke-width="{LW}" stroke-linejoin="round"/>
<path d="M600 40 L510 40 L510 120 L600 120 L570 80 Z" fill="{dark}" stroke="{INK}" stroke-width="{LW}" stroke-linejoin="round"/>
<path d="M80 18 L540 18 Q556 18 556 34 L556 96 Q556 112 540 112 L80 112 Q64 112 64 96 L64 34 Q64 18 80 18 Z" fill="{main}" stroke="{INK}" stroke-width="{LW}" stroke-linejoin="round"/>
<path d="M86 32 L534 32" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.35"/>''')
    write("ribbon_win.svg", ribbon(P["red"], P["curtainDark"]))
    write("ribbon_lose.svg", ribbon(CH[2]["main"], CH[2]["dark"]))

    drops = "".join(
        f'<path d="M{x} {y} Q{x + 11} {y + 18} {x} {y + 26} Q{x - 11} {y + 18} {x} {y} Z" '
        f'fill="{P["blue"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
        for x, y in ((70, 118), (125, 132), (180, 116)))
    write("cloud.svg", svg(250, 170, f'''<path d="M52 108 Q20 108 20 82 Q20 56 50 56 Q56 22 96 22 Q128 22 140 46 Q152 34 172 38 Q204 44 204 72 Q230 76 230 92 Q230 108 206 108 Z" fill="#ffffff" stroke="{INK}" stroke-width="{LW}" stroke-linejoin="round"/>
<path d="M60 90 Q100 100 150 92" fill="none" stroke="{CH[2]["pattern"]}" stroke-width="6" stroke-linecap="round"/>
{drops}'''))

    # Language panel.
    write("panel.svg", svg(1000, 600, f'''<rect x="6" y="14" width="988" height="580" rx="32" fill="{P["shadow"]}" opacity="{STYLE["shadow"]["opacity"]}"/>
<rect x="6" y="6" width="988" height="580" rx="32" fill="{P["cream"]}" stroke="{INK}" stroke-width="{LW}"/>
<path d="M38 6 L962 6 Q994 6 994 38 L994 120 L6 120 L6 38 Q6 6 38 6 Z" fill="{P["skyLight"]}" stroke="{INK}" stroke-width="{LW}" stroke-linejoin="round"/>'''))
    write("globe.svg", svg(120, 120, f'''<circle cx="60" cy="60" r="52" fill="{P["blue"]}" stroke="{INK}" stroke-width="{LW}"/>
<path d="M30 38 Q44 26 58 34 Q64 46 52 52 Q40 60 46 74 Q34 76 26 62 Q22 48 30 38 Z" fill="{P["grass"]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
<path d="M70 24 Q90 28 98 46 Q92 54 82 50 Q74 44 70 24 Z" fill="{P["grass"]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
<path d="M66 70 Q84 62 94 76 Q88 96 72 100 Q62 86 66 70 Z" fill="{P["grass"]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
<ellipse cx="40" cy="30" rx="12" ry="6" fill="#ffffff" opacity="0.4" transform="rotate(-35 40 30)"/>'''))
    tints = [CH[0], CH[1], CH[2], CH[3], CH[4], CH[0], CH[1], CH[2], CH[3]]
    for i, c in enumerate(tints):
        write(f"language_button_{i}.svg", svg(300, 112, f'''<rect x="4" y="12" width="292" height="96" rx="40" fill="{c["dark"]}" stroke="{INK}" stroke-width="{LW}"/>
<rect x="4" y="4" width="292" height="96" rx="40" fill="{c["background"]}" stroke="{INK}" stroke-width="{LW}"/>
<circle cx="52" cy="52" r="30" fill="{c["main"]}" stroke="{INK}" stroke-width="4"/>
<path d="M40 40 L64 40 Q70 40 70 46 L70 56 Q70 62 64 62 L50 62 L42 70 L43 62 L40 62 Q34 62 34 56 L34 46 Q34 40 40 40 Z" fill="#ffffff" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'''))


if __name__ == "__main__":
    main()
