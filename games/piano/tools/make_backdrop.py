#!/usr/bin/env python3
"""Draws the piano's still pictures from the scene's layout: the backdrop (the room, the lanes
with their rings (not on the free keyboard's), the wooden case and the keys' shadows in one opaque picture) and one tile
per key (the key on its piece of the case, opaque too). The software renderer copies opaque
pictures and blends the others, which costs it about ten times more: what never moves is
drawn once into the backdrop, and each key is one opaque tile instead of five layers.

Run: python3 games/piano/tools/make_backdrop.py (after changing the layout in piano_scene.cpp)
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(os.path.dirname(HERE), "assets")

# The scene's layout (piano_scene.cpp), in world units.
KEYS, PITCH, KEY_W, KEY_H, KEY_Y, ZONE_Y, START_Y = 8, 1.4, 1.3, 2.0, -2.62, -1.0, 2.55
BACK_W, BACK_H, BACK_Y = 22.0, 10.0, 0.4  # the backdrop's size and centre
PX = 100  # pixels per world unit
COLORS = ["#f06543", "#ff9f43", "#ffc83d", "#5cc060", "#4aa3f0", "#9b6bde", "#ff8fb1", "#f06543"]
DARKS = ["#c9472b", "#e07b00", "#e8a317", "#3f9a45", "#2f7fc8", "#7646b8", "#e0668c", "#c9472b"]
INK, CASE, CASE_LIGHT, SHADOW = "#3b2e4a", "#e8a317", "#ffc83d", "#2b1d3a"


def mix(a, b, t):
    a = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def luminance(c):
    def lin(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (int(c[i:i + 2], 16) for i in (1, 3, 5))
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b)


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


ROOM = "#fff4cf"  # the room's wall behind the lanes (background.svg)
# A lane is its key's colour paled toward white, but never so pale that it melts into the wall:
# the yellow one, paled like the others, is the wall's own cream.
LANE_CONTRAST = 1.15


def lane_fill(color):
    t = 0.72
    while t > 0.3 and contrast(mix(color, "#ffffff", t), ROOM) < LANE_CONTRAST:
        t -= 0.01
    return mix(color, "#ffffff", t)


def sx(x):
    return (x + BACK_W / 2) * PX


def sy(y):
    return (BACK_H / 2 - (y - BACK_Y)) * PX


def key_x(i):
    return (i - (KEYS - 1) / 2) * PITCH


def backdrop(lanes, name):
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
           % (BACK_W * PX, BACK_H * PX, BACK_W * PX, BACK_H * PX)]
    with open(os.path.join(ASSETS, "background.svg")) as f:
        room = f.read()
    out.append(room[room.index(">") + 1:room.rindex("</svg>")].strip())
    top, bottom = START_Y + 0.7, ZONE_Y
    for i in range(KEYS if lanes else 0):
        pale = lane_fill(COLORS[i])
        rim = mix(COLORS[i], "#ffffff", 0.3)
        x = sx(key_x(i) - 0.5)
        out.append('<rect x="%.1f" y="%.1f" width="98" height="%.1f" rx="49" fill="%s" '
                   'stroke="%s" stroke-width="4"/>'
                   % (x + 1, sy(top) + 1, (top - bottom) * PX + 48, pale, rim))
    for i in range(KEYS if lanes else 0):
        cx, cy = sx(key_x(i)), sy(ZONE_Y)
        ring = mix(COLORS[i], "#ffffff", 0.45)
        out.append('<circle cx="%.1f" cy="%.1f" r="52" fill="%s" stroke="%s" stroke-width="8"/>'
                   % (cx, cy, ring, COLORS[i]))
        out.append('<circle cx="%.1f" cy="%.1f" r="36" fill="none" stroke="#ffffff" '
                   'stroke-opacity="0.7" stroke-width="5"/>' % (cx, cy))
    cw, ch = 11.9 * PX, 2.48 * PX
    cx, cy = sx(0) - cw / 2, sy(KEY_Y + 0.05) - ch / 2
    out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="32" fill="%s" stroke="%s" '
               'stroke-width="5"/>' % (cx, cy, cw, ch, CASE, INK))
    out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="18" rx="9" fill="%s"/>'
               % (cx + 20, cy + 12, cw - 40, CASE_LIGHT))
    for i in range(KEYS):
        out.append('<ellipse cx="%.1f" cy="%.1f" rx="62" ry="15" fill="%s" fill-opacity="0.25"/>'
                   % (sx(key_x(i)), sy(KEY_Y - 1.0), SHADOW))
    out.append("</svg>")
    with open(os.path.join(ASSETS, name + ".svg"), "w") as f:
        f.write("\n".join(out) + "\n")


def tiles():
    w, h = PITCH * PX, KEY_H * PX
    for i in range(KEYS):
        main, dark = COLORS[i], DARKS[i]
        svg = f'''<svg xmlns="http://www.w3.org/2000/svg" width="{w:.0f}" height="{h:.0f}" viewBox="0 0 {w:.0f} {h:.0f}">
  <rect width="{w:.0f}" height="{h:.0f}" fill="{CASE}"/>
  <rect x="8" y="3" width="124" height="194" rx="22" fill="#ffffff" stroke="{INK}" stroke-width="5"/>
  <rect x="15" y="10" width="110" height="180" rx="16" fill="{main}"/>
  <path d="M15 150 H125 V174 A16 16 0 0 1 109 190 H31 A16 16 0 0 1 15 174 Z" fill="{dark}"/>
  <rect x="25" y="20" width="90" height="22" rx="11" fill="#ffffff" fill-opacity="0.55"/>
  <circle cx="39" cy="64" r="9" fill="#ffffff" fill-opacity="0.55"/>
</svg>
'''
        with open(os.path.join(ASSETS, "key_%d.svg" % (i + 1)), "w") as f:
            f.write(svg)


if __name__ == "__main__":
    backdrop(True, "backdrop")
    backdrop(False, "backdrop_free")
    tiles()
