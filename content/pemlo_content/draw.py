"""Anti-aliased vector drawing over Pillow.

A Canvas is drawn at SS times its size and scaled down when finished, which gives smooth edges
everywhere. Coordinates and widths are in output pixels, through a stack of placements (origin,
scale, mirror) so that a figure can be drawn in its own units and put anywhere at any size.
Every shape is painted through a mask, so fills, thick outlines, inner shading and soft shadows
all follow the exact silhouette.
"""

import contextlib
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from pemlo_content import palette

SS = 2


class Shape:
    """A silhouette: a function that draws it white into an L mask, and its bounding box."""

    def __init__(self, draw_into, box):
        self.draw_into = draw_into
        self.box = box  # (x0, y0, x1, y1) in supersampled pixels

    def mask(self, size):
        image = Image.new("L", size, 0)
        self.draw_into(ImageDraw.Draw(image))
        return image


def _union_box(boxes):
    return (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes))


def union(*shapes):
    def draw_into(drawing):
        for shape in shapes:
            shape.draw_into(drawing)

    return Shape(draw_into, _union_box([s.box for s in shapes]))


def catmull_rom(points, closed=True, steps=10):
    """A smooth curve through every point."""
    count = len(points)
    if count < 3:
        return list(points)
    result = []
    segments = count if closed else count - 1
    for i in range(segments):
        p0 = points[(i - 1) % count] if closed or i > 0 else points[0]
        p1 = points[i % count]
        p2 = points[(i + 1) % count]
        p3 = points[(i + 2) % count] if closed or i + 2 < count else points[-1]
        for step in range(steps):
            t = step / steps
            t2, t3 = t * t, t * t * t
            result.append(
                tuple(
                    0.5
                    * (
                        2 * p1[k]
                        + (-p0[k] + p2[k]) * t
                        + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2
                        + (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3
                    )
                    for k in (0, 1)
                )
            )
    if not closed:
        result.append(points[-1])
    return result


def bezier(p0, p1, p2, p3=None, steps=24):
    """Points along a quadratic (three points) or cubic (four points) Bezier curve."""
    points = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        if p3 is None:
            points.append(tuple(u * u * p0[k] + 2 * u * t * p1[k] + t * t * p2[k] for k in (0, 1)))
        else:
            points.append(
                tuple(u**3 * p0[k] + 3 * u * u * t * p1[k] + 3 * u * t * t * p2[k] + t**3 * p3[k] for k in (0, 1))
            )
    return points


def _ramp(low, high):
    table = []
    for v in range(256):
        table.append(0 if v <= low else 255 if v >= high else round((v - low) * 255 / (high - low)))
    return table


_DILATE_RAMP = _ramp(6, 12)


def dilate(mask, radius):
    """The mask grown by radius pixels, with rounded corners."""
    if radius <= 0.5:
        return mask
    return mask.filter(ImageFilter.GaussianBlur(radius / 2.0)).point(_DILATE_RAMP)


def _shifted(mask, dx, dy):
    moved = Image.new("L", mask.size, 0)
    moved.paste(mask, (int(dx), int(dy)))
    return moved


class Canvas:
    def __init__(self, width, height, background=None, ss=SS):
        self.width, self.height, self.ss = int(width), int(height), ss
        colour = (0, 0, 0, 0) if background is None else tuple(background[:3]) + (255,)
        self.image = Image.new("RGBA", (self.width * ss, self.height * ss), colour)
        self._placements = [(0.0, 0.0, 1.0, False)]
        # Line-art mode turns every drawing into a colouring-book outline: white fills, dark lines.
        self.lineart = False

    # ----- placement -----

    @contextlib.contextmanager
    def at(self, x, y, scale=1.0, mirror=False):
        """Draws what follows with its origin at (x, y), its units scaled, optionally mirrored left-right."""
        ox, oy, s, m = self._placements[-1]
        px = ox + (-x if m else x) * s
        self._placements.append((px, oy + y * s, s * scale, m != mirror))
        try:
            yield self
        finally:
            self._placements.pop()

    def px(self, x, y):
        ox, oy, s, m = self._placements[-1]
        return ((ox + (-x if m else x) * s) * self.ss, (oy + y * s) * self.ss)

    def length(self, value):
        return value * self._placements[-1][2] * self.ss

    @property
    def size(self):
        return self.image.size

    def new_layer(self):
        layer = Canvas(self.width, self.height, ss=self.ss)
        layer._placements = list(self._placements)
        layer.lineart = self.lineart
        return layer

    # ----- shapes -----

    def _box(self, points, pad=0.0):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        return (min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad)

    def ellipse(self, cx, cy, rx, ry=None, rotation=0.0):
        ry = rx if ry is None else ry
        if rotation:
            points = []
            c, s = math.cos(math.radians(rotation)), math.sin(math.radians(rotation))
            for i in range(72):
                a = 2 * math.pi * i / 72
                x, y = rx * math.cos(a), ry * math.sin(a)
                points.append((cx + x * c - y * s, cy + x * s + y * c))
            return self.polygon(points)
        x0, y0 = self.px(cx - rx, cy - ry)
        x1, y1 = self.px(cx + rx, cy + ry)
        box = (min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1))
        return Shape(lambda d: d.ellipse(box, fill=255), box)

    def circle(self, cx, cy, r):
        return self.ellipse(cx, cy, r, r)

    def rect(self, x0, y0, x1, y1, radius=0.0):
        a, b = self.px(x0, y0), self.px(x1, y1)
        box = (min(a[0], b[0]), min(a[1], b[1]), max(a[0], b[0]), max(a[1], b[1]))
        r = max(0, min(self.length(radius), (box[2] - box[0]) / 2, (box[3] - box[1]) / 2))
        if r > 0:
            return Shape(lambda d: d.rounded_rectangle(box, radius=r, fill=255), box)
        return Shape(lambda d: d.rectangle(box, fill=255), box)

    def polygon(self, points):
        pts = [self.px(x, y) for x, y in points]
        return Shape(lambda d: d.polygon(pts, fill=255), self._box(pts))

    def blob(self, points, closed=True):
        """A smooth closed shape through the points."""
        return self.polygon(catmull_rom(points, closed=closed))

    def stroke(self, points, width, smooth=False):
        """A thick line with round ends and joints."""
        if smooth and len(points) > 2:
            points = catmull_rom(points, closed=False)
        pts = [self.px(x, y) for x, y in points]
        w = max(1.0, self.length(width))
        r = w / 2

        def draw_into(d):
            if len(pts) > 1:
                d.line(pts, fill=255, width=int(round(w)), joint="curve")
            # A disc at every point as well: Pillow's wide lines leave hairline gaps between
            # segments that meet at a slight angle, which show as seams inside a curve.
            for x, y in pts:
                d.ellipse((x - r, y - r, x + r, y + r), fill=255)

        return Shape(draw_into, self._box(pts, r + 1))

    def arc_stroke(self, cx, cy, rx, ry, start, end, width):
        """A thick arc; angles in degrees, 0 along +x, growing clockwise on screen."""
        steps = max(8, int(abs(end - start) / 6))
        points = []
        for i in range(steps + 1):
            a = math.radians(start + (end - start) * i / steps)
            points.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
        return self.stroke(points, width)

    def star(self, cx, cy, r_outer, r_inner=None, points=5, rotation=-90.0, round_tips=True):
        r_inner = r_outer * 0.5 if r_inner is None else r_inner
        pts = []
        for i in range(points * 2):
            a = math.radians(rotation + 180.0 * i / points)
            r = r_outer if i % 2 == 0 else r_inner
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        return self.blob(pts) if round_tips else self.polygon(pts)

    def heart(self, cx, cy, size):
        pts = []
        for i in range(64):
            t = 2 * math.pi * i / 64
            x = 16 * math.sin(t) ** 3
            y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
            pts.append((cx + x * size / 32, cy - y * size / 32))
        return self.polygon(pts)

    # ----- painting -----

    def _region(self, box, pad):
        x0 = max(0, int(math.floor(box[0] - pad)))
        y0 = max(0, int(math.floor(box[1] - pad)))
        x1 = min(self.image.width, int(math.ceil(box[2] + pad)) + 1)
        y1 = min(self.image.height, int(math.ceil(box[3] + pad)) + 1)
        if x1 <= x0 or y1 <= y0:
            return None
        return (x0, y0, x1, y1)

    def _local_mask(self, shape, region):
        x0, y0 = region[0], region[1]
        image = Image.new("L", (region[2] - x0, region[3] - y0), 0)
        # Shapes know their geometry in canvas pixels; draw them shifted into the region.
        shape.draw_into(_ShiftedDraw(ImageDraw.Draw(image), -x0, -y0))
        return image

    def _over(self, mask, colour, region, alpha=255):
        if alpha < 255:
            mask = mask.point(lambda v: v * alpha // 255)
        overlay = Image.new("RGBA", mask.size, tuple(colour[:3]) + (0,))
        overlay.putalpha(mask)
        self.image.alpha_composite(overlay, dest=(region[0], region[1]))

    def paint(self, shape, colour, outline=palette.OUTLINE, line=3.0, shade=0.22, alpha=255, gloss=0.0, clip=None):
        """Fills a shape, with an outline of `line` units around it and soft inner shading.

        shade darkens the edge away from the light (top left) and lightens the edge facing it;
        gloss adds a soft highlight spot; clip keeps the paint inside another shape (markings).
        """
        if self.lineart:
            if alpha < 200 or (outline is None and not line):
                return
            dark = sum(colour[:3]) < 200
            if outline is None:
                line = 1.2
            outline = palette.OUTLINE
            colour = palette.OUTLINE if dark else palette.WHITE
            shade = gloss = 0
            alpha = 255
        line_px = self.length(line) if outline is not None and line else 0
        region = self._region(shape.box, line_px + 4)
        if region is None:
            return
        mask = self._local_mask(shape, region)
        if clip is not None:
            mask = ImageChops.multiply(mask, self._local_mask(clip, region))
        if line_px:
            self._over(dilate(mask, line_px), outline, region, alpha)
        self._over(mask, colour, region, alpha)
        if shade:
            self._shade(mask, region, colour, shade, alpha)
        if gloss:
            self._gloss(mask, region, gloss, alpha)

    def fill(self, shape, colour, alpha=255, clip=None):
        if self.lineart and sum(colour[:3]) >= 200:
            if alpha >= 200:
                self.paint(shape, palette.WHITE, outline=palette.OUTLINE, line=1.2, shade=0, clip=clip)
            return
        self.paint(shape, colour, outline=None, shade=0, alpha=alpha, clip=clip)

    def _shade(self, mask, region, colour, amount, alpha):
        w, h = mask.size
        bbox = mask.getbbox()
        if not bbox:
            return
        extent = min(bbox[2] - bbox[0], bbox[3] - bbox[1])
        d = max(2, int(extent * 0.16))
        rim = ImageChops.subtract(mask, _shifted(mask, -d, -d)).filter(ImageFilter.GaussianBlur(d * 0.7))
        rim = ImageChops.multiply(rim, mask)
        self._over(rim, palette.darken(colour, 0.45), region, int(alpha * min(1.0, amount * 2.2)))
        lit = ImageChops.subtract(mask, _shifted(mask, d * 0.6, d * 0.6)).filter(ImageFilter.GaussianBlur(d * 0.6))
        lit = ImageChops.multiply(lit, mask)
        self._over(lit, palette.lighten(colour, 0.6), region, int(alpha * min(1.0, amount * 1.4)))

    def _gloss(self, mask, region, amount, alpha):
        bbox = mask.getbbox()
        if not bbox:
            return
        bw, bh = bbox[2] - bbox[0], bbox[3] - bbox[1]
        spot = Image.new("L", mask.size, 0)
        cx, cy = bbox[0] + bw * 0.3, bbox[1] + bh * 0.26
        ImageDraw.Draw(spot).ellipse((cx - bw * 0.16, cy - bh * 0.1, cx + bw * 0.16, cy + bh * 0.1), fill=255)
        spot = ImageChops.multiply(spot.filter(ImageFilter.GaussianBlur(max(1, min(bw, bh) * 0.05))), mask)
        self._over(spot, palette.WHITE, region, int(alpha * amount))

    def gradient(self, shape, top, bottom, horizontal=False, alpha=255):
        """Fills a shape (or the whole canvas for None) with a smooth two-colour gradient."""
        if shape is None:
            shape = Shape(lambda d: d.rectangle((0, 0) + self.image.size, fill=255), (0, 0) + self.image.size)
        if self.lineart:
            top = bottom = palette.WHITE
        region = self._region(shape.box, 2)
        if region is None:
            return
        mask = self._local_mask(shape, region)
        if alpha < 255:
            mask = mask.point(lambda v: v * alpha // 255)
        bbox = shape.box
        span = Image.linear_gradient("L")
        if horizontal:
            span = span.rotate(90, expand=True)
        full_w = max(1, int(bbox[2] - bbox[0]) + 1)
        full_h = max(1, int(bbox[3] - bbox[1]) + 1)
        span = span.resize((full_w, full_h), Image.Resampling.BILINEAR)
        ramp = Image.new("L", mask.size, 0)
        ramp.paste(span, (int(bbox[0]) - region[0], int(bbox[1]) - region[1]))
        a = Image.new("RGBA", mask.size, tuple(top[:3]) + (255,))
        b = Image.new("RGBA", mask.size, tuple(bottom[:3]) + (255,))
        blend = Image.composite(b, a, ramp)
        blend.putalpha(mask)
        self.image.alpha_composite(blend, dest=(region[0], region[1]))

    def shadow(self, shape, blur=6.0, alpha=70, colour=palette.OUTLINE):
        """A soft shadow of the shape (draw it before the thing that casts it)."""
        if self.lineart:
            return
        blur_px = self.length(blur)
        region = self._region(shape.box, blur_px * 2.5 + 2)
        if region is None:
            return
        mask = self._local_mask(shape, region).filter(ImageFilter.GaussianBlur(blur_px))
        self._over(mask, colour, region, alpha)

    def sticker_outline(self, width, colour=palette.OUTLINE, white=0.0):
        """Outlines everything drawn so far as one silhouette; white adds a sticker's white border first."""
        alpha = self.image.getchannel("A")
        bbox = alpha.getbbox()
        if not bbox:
            return
        grow = self.length(width) + self.length(white)
        region = self._region(bbox, grow + 4)
        local = alpha.crop(region)
        base = Image.new("RGBA", local.size, (0, 0, 0, 0))
        outer = Image.new("RGBA", local.size, tuple(colour[:3]) + (0,))
        outer.putalpha(dilate(local, grow))
        base.alpha_composite(outer)
        if white:
            inner = Image.new("RGBA", local.size, (255, 255, 255, 0))
            inner.putalpha(dilate(local, self.length(white)))
            base.alpha_composite(inner)
        base.alpha_composite(self.image.crop(region))
        self.image.paste(base, (region[0], region[1]))

    def composite(self, layer, alpha=255, offset=(0, 0)):
        """Draws another canvas of the same size over this one."""
        image = layer.image
        if alpha < 255:
            image = image.copy()
            image.putalpha(image.getchannel("A").point(lambda v: v * alpha // 255))
        self.image.alpha_composite(image, dest=(int(offset[0] * self.ss), int(offset[1] * self.ss)))

    def clip_to(self, shape):
        """Keeps only what lies inside the shape."""
        mask = shape.mask(self.image.size)
        self.image.putalpha(ImageChops.multiply(self.image.getchannel("A"), mask))

    def place(self, image, x, y, anchor=(0.5, 0.5), alpha=255):
        """Pastes a finished picture (output-size pixels) at (x, y), scaled into the canvas."""
        scaled = image.resize((image.width * self.ss, image.height * self.ss), Image.Resampling.BICUBIC)
        if alpha < 255:
            scaled.putalpha(scaled.getchannel("A").point(lambda v: v * alpha // 255))
        px, py = self.px(x, y)
        dest = (int(px - scaled.width * anchor[0]), int(py - scaled.height * anchor[1]))
        self.image.alpha_composite(scaled, dest=(max(0, dest[0]), max(0, dest[1])),
                                   source=(max(0, -dest[0]), max(0, -dest[1])))

    def finish(self):
        """The picture at its output size."""
        if self.ss == 1:
            return self.image.copy()
        return self.image.resize((self.width, self.height), Image.Resampling.LANCZOS)


class _ShiftedDraw:
    """An ImageDraw stand-in that moves every coordinate, so shapes draw into a cropped mask."""

    def __init__(self, drawing, dx, dy):
        self._d, self._dx, self._dy = drawing, dx, dy

    def _p(self, xy):
        if len(xy) == 4 and not isinstance(xy[0], (tuple, list)):
            return (xy[0] + self._dx, xy[1] + self._dy, xy[2] + self._dx, xy[3] + self._dy)
        return [(x + self._dx, y + self._dy) for x, y in xy]

    def ellipse(self, xy, **kw):
        self._d.ellipse(self._p(xy), **kw)

    def rectangle(self, xy, **kw):
        self._d.rectangle(self._p(xy), **kw)

    def rounded_rectangle(self, xy, **kw):
        self._d.rounded_rectangle(self._p(xy), **kw)

    def polygon(self, xy, **kw):
        self._d.polygon(self._p(xy), **kw)

    def line(self, xy, **kw):
        self._d.line(self._p(xy), **kw)

    def text(self, xy, text, **kw):
        self._d.text((xy[0] + self._dx, xy[1] + self._dy), text, **kw)
