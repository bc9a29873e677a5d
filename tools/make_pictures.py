#!/usr/bin/python3
"""Draws the pictures of the toolkit and of the installer's payload.

    make_pictures.py [REPOSITORY]

Writes, under the repository (default: the parent of this file's folder):
  toolkit/pictures/*.png and toolkit/pictures/BuiltinPictures.cpp (the PNG bytes as constants;
  the caption glyph strip without its 8-byte signature), and
  payload/pictures/*.jpg (the window background and the two banners).

Shapes are signed-distance fields rendered with one pixel of anti-aliasing, so the output depends
only on this script, numpy, Pillow and the font file: running it again gives the same bytes.
Needs Debian's python3-numpy, python3-pil and fonts-wqy-microhei.
"""
import io
import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


# --- Canvas -------------------------------------------------------------------------------------

class Canvas:
    """Straight-alpha RGBA floats in [0, 1], composited with "over"."""

    def __init__(self, width, height, colour=(0, 0, 0), alpha=0.0):
        self.w, self.h = width, height
        self.rgb = np.zeros((height, width, 3)) + np.array(colour, dtype=float) / 255.0
        self.a = np.full((height, width), float(alpha))
        ys, xs = np.mgrid[0:height, 0:width]
        self.x = xs + 0.5  # pixel centres
        self.y = ys + 0.5

    def over(self, coverage, colour, alpha=1.0):
        """Paints colour (RGB 0-255, or an (h, w, 3) array) at alpha x coverage over the canvas."""
        ca = np.clip(coverage, 0.0, 1.0) * alpha
        colour = np.asarray(colour, dtype=float) / 255.0
        out_a = ca + self.a * (1.0 - ca)
        safe = np.where(out_a > 0, out_a, 1.0)
        self.rgb = (colour * ca[..., None] + self.rgb * (self.a * (1.0 - ca))[..., None]) / safe[..., None]
        self.a = out_a

    def image(self):
        rgba = np.dstack([self.rgb, self.a[..., None]])
        return Image.fromarray(np.round(np.clip(rgba, 0, 1) * 255).astype(np.uint8), "RGBA")

    def rgb_image(self):
        return Image.fromarray(np.round(np.clip(self.rgb, 0, 1) * 255).astype(np.uint8), "RGB")


def cover(sdf):
    """Coverage of a shape from its signed distance in pixels (negative inside)."""
    return np.clip(0.5 - sdf, 0.0, 1.0)


def vertical(c, y0, y1, top, bottom):
    """Per-pixel colour or value running from top (at y0) to bottom (at y1)."""
    t = np.clip((c.y - y0) / max(y1 - y0, 1e-9), 0.0, 1.0)
    if np.ndim(top) > 0:
        t = t[..., None]
    return np.asarray(top, dtype=float) * (1 - t) + np.asarray(bottom, dtype=float) * t


# --- Signed distances ---------------------------------------------------------------------------

def sd_circle(c, cx, cy, r):
    return np.hypot(c.x - cx, c.y - cy) - r


def sd_segment(c, x0, y0, x1, y1, width):
    px, py = c.x - x0, c.y - y0
    dx, dy = x1 - x0, y1 - y0
    t = np.clip((px * dx + py * dy) / (dx * dx + dy * dy), 0.0, 1.0)
    return np.hypot(px - t * dx, py - t * dy) - width / 2.0


def sd_polyline(c, points, width):
    return np.minimum.reduce([sd_segment(c, *points[i], *points[i + 1], width) for i in range(len(points) - 1)])


def sd_box(c, x0, y0, x1, y1, radius=0.0):
    """Rounded box with edges at x0..x1, y0..y1 (pixel edges)."""
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - radius, (y1 - y0) / 2.0 - radius
    qx, qy = np.abs(c.x - cx) - hx, np.abs(c.y - cy) - hy
    outside = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0))
    inside = np.minimum(np.maximum(qx, qy), 0)
    return outside + inside - radius


def sd_polygon(c, points):
    pts = [np.array(p, dtype=float) for p in points]
    d = None
    inside = np.zeros(c.x.shape, dtype=bool)
    for i in range(len(pts)):
        a, b = pts[i], pts[i - 1]
        ex, ey = b - a
        wx, wy = c.x - a[0], c.y - a[1]
        t = np.clip((wx * ex + wy * ey) / (ex * ex + ey * ey), 0, 1)
        dist = np.hypot(wx - ex * t, wy - ey * t)
        d = dist if d is None else np.minimum(d, dist)
        crosses = ((a[1] <= c.y) != (b[1] <= c.y)) & (c.x < (b[0] - a[0]) * (c.y - a[1]) / (b[1] - a[1] + 1e-12) + a[0])
        inside ^= crosses
    return np.where(inside, -d, d)


def sd_outline(sdf, width):
    return np.abs(sdf + width / 2.0) - width / 2.0


def union(*fields):
    return np.minimum.reduce(fields)


def subtract(a, b):
    return np.maximum(a, -b)


def sd_arc(c, cx, cy, r, start_deg, end_deg, width, steps=24):
    """An arc drawn clockwise on screen from start to end (degrees, 0 = right, 90 = down)."""
    pts = []
    for i in range(steps + 1):
        ang = math.radians(start_deg + (end_deg - start_deg) * i / steps)
        pts.append((cx + r * math.cos(ang), cy + r * math.sin(ang)))
    return sd_polyline(c, pts, width)


# --- Caption-button glyph strip -------------------------------------------------------------------

CLOSE_HOT, CLOSE_PRESSED = (244, 55, 11), (179, 37, 0)
BLUE_HOT, BLUE_PRESSED = (10, 178, 240), (0, 137, 189)


def glyph_close(c, cx, cy):
    return union(sd_segment(c, cx - 4.5, cy - 4.5, cx + 4.5, cy + 4.5, 1.7),
                 sd_segment(c, cx + 4.5, cy - 4.5, cx - 4.5, cy + 4.5, 1.7))


def window_frame(c, x0, y0, x1, y1):
    # A window outline: one-pixel sides, a two-pixel title bar.
    return subtract(sd_box(c, x0, y0, x1, y1), sd_box(c, x0 + 1, y0 + 2, x1 - 1, y1 - 1))


def glyph_maximise(c, cx, cy):
    return window_frame(c, cx - 5, cy - 4, cx + 5, cy + 4)


def glyph_restore(c, cx, cy):
    back = subtract(window_frame(c, cx - 3, cy - 5, cx + 5, cy + 1), sd_box(c, cx - 6, cy - 3, cx + 3, cy + 5))
    return union(back, window_frame(c, cx - 5, cy - 2, cx + 3, cy + 4))


def glyph_minimise(c, cx, cy):
    return sd_box(c, cx - 5, cy + 2, cx + 5, cy + 4)


def glyph_dropdown(c, cx, cy):
    box = sd_outline(sd_box(c, cx - 6, cy - 5, cx + 6, cy + 5, 1.5), 1.0)
    triangle = sd_polygon(c, [(cx - 3.5, cy - 1.5), (cx + 3.5, cy - 1.5), (cx, cy + 2.5)])
    return union(box, triangle)


def glyph_shirt(c, cx, cy):
    return sd_polygon(c, [(cx - 2.3, cy - 5.5), (cx, cy - 3.8), (cx + 2.3, cy - 5.5), (cx + 6.8, cy - 3.0),
                          (cx + 5.3, cy + 0.2), (cx + 3.8, cy - 0.8), (cx + 3.8, cy + 5.5), (cx - 3.8, cy + 5.5),
                          (cx - 3.8, cy - 0.8), (cx - 5.3, cy + 0.2), (cx - 6.8, cy - 3.0)])


def glyph_bubble(c, cx, cy):
    body = sd_box(c, cx - 6.5, cy - 5.5, cx + 6.5, cy + 2.5, 2.5)
    tail = sd_polygon(c, [(cx - 3.5, cy + 1.5), (cx + 0.5, cy + 1.5), (cx - 4.0, cy + 5.8)])
    dots = union(*[sd_circle(c, cx + dx, cy - 1.5, 1.0) for dx in (-3.2, 0.0, 3.2)])
    return subtract(union(body, tail), dots)


def sd_rotated_box(c, cx, cy, half_length, half_width, angle):
    """A box centred on (cx, cy), its long axis turned by angle (radians)."""
    ex, ey = math.cos(angle), math.sin(angle)
    u = (c.x - cx) * ex + (c.y - cy) * ey
    v = -(c.x - cx) * ey + (c.y - cy) * ex
    qx, qy = np.abs(u) - half_length, np.abs(v) - half_width
    return np.hypot(np.maximum(qx, 0), np.maximum(qy, 0)) + np.minimum(np.maximum(qx, qy), 0)


def glyph_gear(c, cx, cy):
    teeth = [sd_rotated_box(c, cx + 4.6 * math.cos(k * math.pi / 4), cy + 4.6 * math.sin(k * math.pi / 4),
                            1.3, 1.25, k * math.pi / 4) for k in range(8)]
    body = union(sd_circle(c, cx, cy, 4.4), *teeth)
    return subtract(body, sd_circle(c, cx, cy, 1.9))


def caption_cell(c, x0, w, state, hot, pressed, glyph):
    x1 = x0 + w
    inside_cell = (c.x > x0) & (c.x < x1)
    # Faint shadow around the body: rows 1, 18 and 19.
    for row, alpha in ((1, 0.05), (18, 0.13), (19, 0.05)):
        c.over((inside_cell & (np.floor(c.y) == row)).astype(float) * cover(sd_box(c, x0 + 0.5, 0, x1 - 0.5, 20, 0)),
               (0, 0, 0), alpha)
    body = cover(sd_box(c, x0, 2, x1, 18, 1.5))
    if state == 0:
        colour, (a0, a1) = (255, 255, 255), (27 / 255, 6 / 255)
        top_line, edge = 0.30, 0.22
    else:
        colour = hot if state == 1 else pressed
        a0, a1 = (197 / 255, 53 / 255) if state == 1 else (215 / 255, 120 / 255)
        top_line, edge = (0.45 if state == 1 else 0.18), 0.38
    c.over(body, colour, vertical(c, 2, 18, a0, a1))
    # Brighter top line inside the edge, then the thin dark edge itself.
    c.over(body * (np.floor(c.y) == 3) * inside_cell, (255, 255, 255), top_line)
    c.over(cover(sd_outline(sd_box(c, x0, 2, x1, 18, 1.5), 1.0)), (0, 0, 0), edge)
    # The white glyph over a soft dark shadow one pixel below, so it reads on light backgrounds too.
    cx, cy = x0 + w / 2.0, 10.0
    shadow = Canvas(c.w, c.h)
    shadow.y = c.y - 1.0
    shadow.x = c.x
    c.over(cover(glyph(shadow, cx, cy)) * inside_cell, (0, 0, 0), 0.28)
    c.over(cover(glyph(c, cx, cy)) * inside_cell, (255, 255, 255), 0.98)


def caption_glyph_strip():
    c = Canvas(729, 20)
    x = 0
    for state in range(3):
        caption_cell(c, x, 39, state, CLOSE_HOT, CLOSE_PRESSED, glyph_close)
        x += 40
    for glyph in (glyph_maximise, glyph_restore, glyph_minimise, glyph_dropdown, glyph_shirt, glyph_bubble, glyph_gear):
        for state in range(3):
            caption_cell(c, x, 28, state, BLUE_HOT, BLUE_PRESSED, glyph)
            x += 29
    assert x == 729
    return c.image()


# --- Glow button sprite ---------------------------------------------------------------------------

def glow_button_sprite():
    c = Canvas(55, 28)
    looks = [  # fill top, fill bottom, border, fill alpha, border alpha
        ((255, 255, 255), (226, 233, 241), (150, 162, 176), 0.93, 0.88),   # normal
        ((250, 253, 255), (202, 230, 250), (52, 148, 214), 0.96, 0.92),    # hot
        ((190, 216, 238), (226, 240, 251), (36, 112, 180), 0.97, 0.94),    # pressed
        ((242, 242, 242), (230, 230, 230), (188, 188, 188), 0.70, 0.70),   # disabled
    ]
    for i, (top, bottom, border, fill_alpha, border_alpha) in enumerate(looks):
        x0 = i * 14
        inside_cell = (c.x > x0) & (c.x < x0 + 13)
        # Shadow below the body (rows 25-27), part of the bottom margin of the nine-grid.
        shade = cover(sd_box(c, x0 + 0.5, 1, x0 + 12.5, 27.5, 4.5))
        c.over(shade * inside_cell * (c.y > 20), (0, 0, 0), vertical(c, 24, 28, 0.22, 0.0))
        body = sd_box(c, x0, 0, x0 + 13, 25, 4)
        c.over(cover(body), vertical(c, 0, 25, top, bottom), fill_alpha)
        c.over(cover(body) * (np.floor(c.y) == 1) * inside_cell, (255, 255, 255), 0.75 if i != 2 else 0.0)
        if i == 2:  # pressed: a soft inner shadow along the top
            c.over(cover(body) * inside_cell, (20, 60, 100), vertical(c, 0, 5, 0.18, 0.0))
        c.over(cover(sd_outline(body, 1.0)), border, border_alpha)
    return c.image()


# --- Menu tick ------------------------------------------------------------------------------------

def menu_tick():
    c = Canvas(20, 20)
    c.over(cover(sd_polyline(c, [(5.2, 10.4), (8.6, 13.8), (14.8, 6.4)], 2.2)), (110, 123, 135), 254 / 255)
    return c.image()


# --- Message box panel and icons ------------------------------------------------------------------

def message_box_panel():
    rows = []
    keys = [(0, 58), (1, 56), (8, 86), (16, 130), (24, 172), (32, 198), (40, 211), (48, 217), (56, 222),
            (64, 225), (72, 228), (80, 230), (88, 231), (95, 234), (96, 234)]
    for y in range(0, 97):
        for (ya, aa), (yb, ab) in zip(keys, keys[1:]):
            if ya <= y <= yb:
                alpha = aa + (ab - aa) * (y - ya) / max(yb - ya, 1)
                break
        rows.append((255, 255, 255, round(alpha)))
    for y in range(97, 129):
        t = (y - 97) / 31
        rows.append((round(252 + 2 * t), round(253 + 2 * t), round(254 + t), round(234 + 6 * t)))
    rows.append((252, 253, 254, 250))  # 129
    rows.append((255, 255, 255, 165))  # 130
    for y in range(131, 160):
        rows.append((252, 253, 254, 205 if y == 159 else 204))
    assert len(rows) == 160
    pixels = np.array([[row, row] for row in rows], dtype=np.uint8)
    return Image.fromarray(pixels, "RGBA")


def sign_cross(c, cx, cy):
    return union(sd_segment(c, cx - 6, cy - 6, cx + 6, cy + 6, 3.6), sd_segment(c, cx + 6, cy - 6, cx - 6, cy + 6, 3.6))


def sign_exclamation(c, cx, cy):
    return union(sd_segment(c, cx, cy - 9, cx, cy + 2.5, 3.8), sd_circle(c, cx, cy + 8, 2.2))


def sign_question(c, cx, cy):
    hook = sd_arc(c, cx, cy - 4.5, 5.2, 190, 410, 3.6)
    stem = sd_polyline(c, [(cx + 5.2 * math.cos(math.radians(50)), cy - 4.5 + 5.2 * math.sin(math.radians(50))),
                           (cx, cy + 1.0), (cx, cy + 2.8)], 3.6)
    return union(hook, stem, sd_circle(c, cx, cy + 8.3, 2.2))


def sign_information(c, cx, cy):
    return union(sd_circle(c, cx, cy - 8, 2.4), sd_segment(c, cx, cy - 2.5, cx, cy + 8.5, 3.8))


def sign_tick(c, cx, cy):
    return sd_polyline(c, [(cx - 8, cy + 0.5), (cx - 2.5, cy + 6), (cx + 8, cy - 6)], 3.8)


def message_box_icons():
    c = Canvas(200, 40)
    red, blue, green = ((238, 109, 56), (223, 71, 36)), ((189, 209, 234), (131, 168, 215)), ((185, 229, 0), (121, 204, 1))
    icons = [(red, sign_cross), (red, sign_exclamation), (blue, sign_question), (blue, sign_information),
             (green, sign_tick)]
    for i, ((top, bottom), sign) in enumerate(icons):
        cx, cy = 20 + 40 * i, 20.0
        inside_cell = (c.x > 40 * i) & (c.x < 40 * i + 40)
        c.over(cover(sd_circle(c, cx, cy + 1.2, 18.2) + 0.8) * inside_cell, (0, 0, 0), 0.16)  # soft shadow
        disc = sd_circle(c, cx, cy, 17.5)
        c.over(cover(disc), vertical(c, 2.5, 37.5, top, bottom))
        gloss = sd_box(c, cx - 13, 3.5, cx + 13, 20, 10)
        c.over(cover(np.maximum(gloss, disc + 1.5)), (255, 255, 255), vertical(c, 3, 20, 0.30, 0.04))
        rim = np.asarray(bottom) * 0.82
        c.over(cover(sd_outline(disc, 1.0)), rim, 0.55)
        c.over(cover(sign(c, cx, cy + 0.5)) * inside_cell, (255, 255, 255), 0.99)
    return c.image()


# --- Window background and banners ----------------------------------------------------------------

def glow(c, cx, cy, radius):
    return np.exp(-((c.x - cx) ** 2 + (c.y - cy) ** 2) / (2 * radius * radius))


def ribbon(c, y_mid, amplitude, period, phase, width):
    centre = y_mid + amplitude * np.sin(2 * math.pi * c.x / period + phase)
    return np.exp(-((c.y - centre) / width) ** 2)


def window_background():
    c = Canvas(665, 420)
    c.rgb = vertical(c, 0, 420, (22, 58, 104), (14, 98, 128)) / 255.0
    c.a[:] = 1.0
    c.over(glow(c, 120, 40, 260), (120, 190, 240), 0.22)
    c.over(glow(c, 600, 420, 300), (40, 170, 170), 0.25)
    for k, (y, amp, period, phase, width, alpha) in enumerate(
            [(300, 18, 900, 0.4, 26, 0.10), (330, 24, 700, 2.0, 18, 0.08), (360, 14, 1100, 4.1, 30, 0.07)]):
        c.over(ribbon(c, y, amp, period, phase, width), (200, 240, 255), alpha)
    # A quiet vignette keeps the edges calm under the window's own frame.
    radial = ((c.x - 332.5) / 420) ** 2 + ((c.y - 210) / 300) ** 2
    c.over(np.clip((radial - 0.35) / 0.9, 0, 1) ** 1.5, (6, 24, 48), 0.55)
    return c.rgb_image()


def gauge(c, cx, cy, radius, colour, filled_to):
    """A dial: a faint full ring, a brighter arc up to filled_to of 270 degrees, and tick marks."""
    d = np.hypot(c.x - cx, c.y - cy)
    ang = (np.degrees(np.arctan2(c.y - cy, c.x - cx)) - 135) % 360  # 0 at the lower left, clockwise
    ring = cover(np.abs(d - radius) - 5)
    c.over(ring * (ang <= 270), (255, 255, 255), 0.16)
    c.over(ring * (ang <= 270 * filled_to), colour, 0.85)
    c.over(cover(np.abs(d - radius * 0.78) - 1.2) * (ang <= 270), (255, 255, 255), 0.22)
    for k in range(28):
        a = math.radians(135 + 270 * k / 27)
        r0, r1 = radius * 0.84, radius * (0.93 if k % 3 == 0 else 0.89)
        c.over(cover(sd_segment(c, cx + r0 * math.cos(a), cy + r0 * math.sin(a), cx + r1 * math.cos(a),
                                cy + r1 * math.sin(a), 3 if k % 3 == 0 else 2)), (255, 255, 255), 0.5)
    needle = math.radians(135 + 270 * filled_to)
    c.over(cover(sd_segment(c, cx, cy, cx + radius * 0.7 * math.cos(needle), cy + radius * 0.7 * math.sin(needle), 6)),
           (255, 255, 255), 0.85)
    c.over(cover(sd_circle(c, cx, cy, 14)), (255, 255, 255), 0.9)
    c.over(cover(sd_circle(c, cx, cy, 7)), colour, 1.0)


def banner(top, bottom, accent, light, filled_to, title, subtitle):
    c = Canvas(1440, 545)
    c.rgb = vertical(c, 0, 545, top, bottom) / 255.0
    c.a[:] = 1.0
    c.over(glow(c, 1150, 250, 420), light, 0.30)
    c.over(glow(c, 200, 600, 380), light, 0.18)
    for y, amp, period, phase, width, alpha in [(400, 40, 1500, 0.3, 34, 0.14), (430, 55, 1100, 1.9, 20, 0.12),
                                                (470, 30, 1800, 3.7, 44, 0.10), (360, 25, 900, 5.1, 14, 0.08)]:
        c.over(ribbon(c, y, amp, period, phase, width), (230, 248, 255), alpha)
    gauge(c, 1130, 250, 165, accent, filled_to)
    picture = c.rgb_image()
    # The texts, drawn with a soft shadow.
    layer = Image.new("RGBA", picture.size, (0, 0, 0, 0))
    draw = ImageDraw.Draw(layer)
    title_font = ImageFont.truetype(FONT, 104)
    sub_font = ImageFont.truetype(FONT, 46)
    draw.text((110, 150), title, font=title_font, fill=(0, 0, 0, 110))
    draw.text((112, 300), subtitle, font=sub_font, fill=(0, 0, 0, 90))
    layer = layer.filter(ImageFilter.GaussianBlur(6))
    draw = ImageDraw.Draw(layer)
    draw.text((104, 142), title, font=title_font, fill=(255, 255, 255, 250))
    draw.rectangle((108, 278, 300, 283), fill=accent + (255,))
    draw.text((108, 296), subtitle, font=sub_font, fill=(225, 242, 255, 235))
    picture = Image.alpha_composite(picture.convert("RGBA"), layer).convert("RGB")
    return picture


# --- Output ---------------------------------------------------------------------------------------

def png_bytes(image):
    buffer = io.BytesIO()
    image.save(buffer, "PNG", optimize=False, compress_level=9)
    return buffer.getvalue()


def jpeg_bytes(image):
    buffer = io.BytesIO()
    image.save(buffer, "JPEG", quality=90, optimize=False, progressive=False, subsampling=0)
    return buffer.getvalue()


def cpp_array(name, data):
    lines = []
    for i in range(0, len(data), 16):
        lines.append("    " + " ".join(f"0x{b:02X}," for b in data[i:i + 16]))
    return f"const std::uint8_t {name}[] = {{\n" + "\n".join(lines) + "\n};\n"


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    toolkit_dir = os.path.join(root, "toolkit", "pictures")
    payload_dir = os.path.join(root, "payload", "pictures")
    os.makedirs(toolkit_dir, exist_ok=True)
    os.makedirs(payload_dir, exist_ok=True)

    toolkit_pictures = [  # file, array, accessor, image, bytes dropped from the front
        ("CaptionGlyphs.png", "kCaptionGlyphStrip", "CaptionGlyphStrip", caption_glyph_strip(), 8),
        ("GlowButtonSprite.png", "kGlowButtonSprite", "GlowButtonSprite", glow_button_sprite(), 0),
        ("MenuTick.png", "kMenuTick", "MenuTickPicture", menu_tick(), 0),
        ("MessageBoxPanel.png", "kMessageBoxPanel", "MessageBoxPanelImage", message_box_panel(), 0),
        ("MessageBoxIcons.png", "kMessageBoxIcons", "MessageBoxIconStrip", message_box_icons(), 0),
    ]
    arrays, accessors = [], []
    for file_name, array, accessor, image, skip in toolkit_pictures:
        data = png_bytes(image)
        with open(os.path.join(toolkit_dir, file_name), "wb") as f:
            f.write(data)
        arrays.append(cpp_array(array, data[skip:]))
        accessors.append(f"PictureBytes {accessor}() {{ return {array}; }}\n")
    source = ("// Made by tools/make_pictures.py from the drawing code there; do not edit.\n"
              "#include \"toolkit/pictures/BuiltinPictures.h\"\n\n"
              "namespace toolkit {\nnamespace {\n\n" + "\n".join(arrays) + "\n}  // namespace\n\n"
              + "".join(accessors) + "\n}  // namespace toolkit\n")
    with open(os.path.join(toolkit_dir, "BuiltinPictures.cpp"), "w") as f:
        f.write(source)

    pictures = [
        ("WindowBackground.jpg", window_background()),
        ("Banner.jpg", banner((16, 44, 92), (28, 104, 170), (0, 180, 255), (90, 170, 255), 0.62,
                              "ZRL 检测软件", "燃气发电机组检测  ·  安装向导")),
        ("InstallingBanner.jpg", banner((10, 70, 64), (22, 138, 118), (255, 190, 40), (120, 230, 190), 0.85,
                                        "正在安装…", "请稍候，安装完成前请勿关闭窗口")),
    ]
    for file_name, image in pictures:
        with open(os.path.join(payload_dir, file_name), "wb") as f:
            f.write(jpeg_bytes(image))
    return 0


if __name__ == "__main__":
    sys.exit(main())
