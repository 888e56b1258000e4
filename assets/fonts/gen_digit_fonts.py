#!/usr/bin/env python3
"""Generates the board's three seven-segment digit fonts.

    gen_digit_fonts.py OUTDIR

writes OUTDIR/M_DegitA.ttf (slanted, classic), OUTDIR/M_DegitB.ttf (upright)
and OUTDIR/M_DegitC.ttf (thin, square-ended bars). The family names in the
name table are the file names without extension, so that the program finds
each font under that family once it is registered.

All three share the vertical layout and the advance: the body of a digit
stands just above the baseline and is 675 units high in a 1000-unit em with
ascent 790, so that at the cell's font sizes (24, 32, 36 and 19 px), drawn
with the text's top one pixel above the cell's top edge, each digit keeps at
least one pixel of background above and below it in the 20, 26, 29 and 15 px
high cells.
Digits, space, minus, full stop and colon share one advance. The "8" lights
every segment that any other digit uses.
"""

import math
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

UNITS_PER_EM = 1000
ASCENT = 790
DESCENT = 210
ADVANCE = 540
BODY_HEIGHT = 675
BODY_BOTTOM = 5
# A fixed time stamp keeps the build reproducible (2024-01-01, seconds since 1904).
TIMESTAMP = 3786825600

# Segments lit by each character, named in the usual way:
#   a top, b top right, c bottom right, d bottom, e bottom left, f top left, g middle.
SEGMENTS = {
    "0": "abcdef",
    "1": "bc",
    "2": "abdeg",
    "3": "abcdg",
    "4": "bcfg",
    "5": "acdfg",
    "6": "acdefg",
    "7": "abc",
    "8": "abcdefg",
    "9": "abcdfg",
    "-": "g",
}

GLYPH_NAMES = {
    "0": "zero", "1": "one", "2": "two", "3": "three", "4": "four",
    "5": "five", "6": "six", "7": "seven", "8": "eight", "9": "nine",
    "-": "hyphen", " ": "space", ".": "period", ":": "colon",
}


class Style:
    """The look of one font: body width, bar thickness, gap, slant, bar ends."""

    def __init__(self, family, body_width, thickness, gap, slant_degrees, pointed):
        self.family = family
        self.body_width = body_width
        self.thickness = thickness
        self.gap = gap
        self.slant = math.tan(math.radians(slant_degrees))
        self.pointed = pointed


STYLES = [
    Style("M_DegitA", body_width=335, thickness=88, gap=30, slant_degrees=7.0, pointed=True),
    Style("M_DegitB", body_width=415, thickness=92, gap=30, slant_degrees=0.0, pointed=True),
    Style("M_DegitC", body_width=405, thickness=62, gap=36, slant_degrees=0.0, pointed=False),
]


def polygons_for_segment(style, seg):
    """One bar as a closed polygon (clockwise, y up) in body coordinates."""
    w, h, t, g = style.body_width, BODY_HEIGHT, style.thickness, style.gap
    half = t / 2.0
    if style.pointed:
        # Hexagonal bars whose tips meet on the centre lines of their neighbours.
        if seg in "adg":
            yc = {"a": h - half, "g": h / 2.0, "d": half}[seg]
            x0, x1 = half + g, w - half - g
            return [(x0, yc), (x0 + half, yc + half), (x1 - half, yc + half),
                    (x1, yc), (x1 - half, yc - half), (x0 + half, yc - half)]
        xc = half if seg in "ef" else w - half
        if seg in "bf":
            y0, y1 = h / 2.0 + g, h - half - g
        else:
            y0, y1 = half + g, h / 2.0 - g
        return [(xc, y0), (xc - half, y0 + half), (xc - half, y1 - half),
                (xc, y1), (xc + half, y1 - half), (xc + half, y0 + half)]
    # Square-ended bars that leave the corners open.
    if seg in "adg":
        yc = {"a": h - half, "g": h / 2.0, "d": half}[seg]
        x0, x1 = t + g, w - t - g
        return [(x0, yc - half), (x0, yc + half), (x1, yc + half), (x1, yc - half)]
    x0 = 0 if seg in "ef" else w - t
    if seg in "bf":
        y0, y1 = h / 2.0 + g, h - g
    else:
        y0, y1 = g, h / 2.0 - g
    return [(x0, y0), (x0, y1), (x0 + t, y1), (x0 + t, y0)]


def dot(style, cx, cy):
    """A square dot of a little more than the bar thickness, centred at (cx, cy)."""
    r = style.thickness * 0.6
    return [(cx - r, cy - r), (cx - r, cy + r), (cx + r, cy + r), (cx + r, cy - r)]


def outline_for(style, char):
    if char in SEGMENTS:
        return [polygons_for_segment(style, s) for s in SEGMENTS[char]]
    cx = style.body_width / 2.0
    if char == ".":
        return [dot(style, cx, style.thickness * 0.6)]
    if char == ":":
        return [dot(style, cx, BODY_HEIGHT * 0.28), dot(style, cx, BODY_HEIGHT * 0.72)]
    return []


def draw_glyph(style, polygons):
    pen = TTGlyphPen(None)
    # Centre the slanted body in the advance.
    extent = style.body_width + BODY_HEIGHT * style.slant
    left = (ADVANCE - extent) / 2.0
    for poly in polygons:
        points = [(round(left + x + y * style.slant), round(BODY_BOTTOM + y)) for x, y in poly]
        pen.moveTo(points[0])
        for p in points[1:]:
            pen.lineTo(p)
        pen.closePath()
    return pen.glyph()


def notdef_glyph():
    pen = TTGlyphPen(None)
    top, bottom = BODY_BOTTOM + BODY_HEIGHT, BODY_BOTTOM
    outer = [(60, bottom), (60, top), (ADVANCE - 60, top), (ADVANCE - 60, bottom)]
    inner = [(110, bottom + 50), (ADVANCE - 110, bottom + 50), (ADVANCE - 110, top - 50), (110, top - 50)]
    for contour in (outer, inner):
        pen.moveTo(contour[0])
        for p in contour[1:]:
            pen.lineTo(p)
        pen.closePath()
    return pen.glyph()


def build_font(style, path):
    chars = list(GLYPH_NAMES)
    order = [".notdef"] + [GLYPH_NAMES[c] for c in chars]
    glyphs = {".notdef": notdef_glyph()}
    for c in chars:
        glyphs[GLYPH_NAMES[c]] = draw_glyph(style, outline_for(style, c))

    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({ord(c): GLYPH_NAMES[c] for c in chars})
    fb.setupGlyf(glyphs)
    glyf = fb.font["glyf"]
    metrics = {}
    for name in order:
        glyph = glyf[name]
        glyph.recalcBounds(glyf)
        metrics[name] = (ADVANCE, getattr(glyph, "xMin", 0))
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT, lineGap=0)
    fb.setupNameTable({
        "familyName": style.family,
        "styleName": "Bold",
        "uniqueFontIdentifier": style.family + " Bold 1.0",
        "fullName": style.family + " Bold",
        "psName": style.family + "-Bold",
        "version": "Version 1.000",
    })
    # The cell asks for the bold face; a face that is bold itself spares the
    # renderer from thickening the bars artificially.
    fb.setupOS2(
        version=4,
        usWeightClass=700,
        fsSelection=(1 << 5) | (1 << 7),  # bold, use typographic metrics
        sTypoAscender=ASCENT,
        sTypoDescender=-DESCENT,
        sTypoLineGap=0,
        usWinAscent=ASCENT,
        usWinDescent=DESCENT,
        sxHeight=BODY_HEIGHT // 2,
        sCapHeight=BODY_BOTTOM + BODY_HEIGHT,
        xAvgCharWidth=ADVANCE,
        achVendID="NONE",
    )
    fb.setupPost(isFixedPitch=1)
    fb.updateHead(created=TIMESTAMP, modified=TIMESTAMP, macStyle=1)
    fb.font.recalcTimestamp = False
    fb.save(path)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: gen_digit_fonts.py OUTDIR\n")
        return 2
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    for style in STYLES:
        build_font(style, os.path.join(out, style.family + ".ttf"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
