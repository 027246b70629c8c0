"""The animal maze's pack (label "AnimalMaze"): eight hedge mazes of two to four screens (segments)
with their walls, exits, start, parent points and item points; five baby-and-parent animal pairs
with four items each; the trail dot, the pickup sparkle, the reunion flower, the white cover and
the scene."""

import math
import random

from pemlo_content import animals, packing, palette
from pemlo_content import documents as doc
from pemlo_content.draw import Canvas

from packs import _puzzles as kit

LABEL = "AnimalMaze"
FOLDER = "maze"
SCENE = f"{FOLDER}/scenes/Scene_AnimalMaze.json"
NS = "Pemlo::AnimalMaze::"
LAYOUTS = f"{FOLDER}/data/SO_MazeLayout.json"

# Layers by number: the baby, the segment exits, the trail dots.
PLAYER, EXIT, DOT = 20, 21, 22
LAYER_NAMES = {PLAYER: "MazePlayer", EXIT: "MazeExit", DOT: "MazeTrail"}
CAMERA_SIZE = 5.0
# A segment: COLS x ROWS cells of CELL units, one screen; its grid sits OFFSET right of and below
# the camera's centre, clear of the return button in the top left corner.
CELL, COLS, ROWS = 2.2, 6, 4
SEG_W, SEG_H = CELL * COLS, CELL * ROWS
OFFSET = (0.6, -0.3)
WALL = 0.34
PPU = 64
BABY_BOX = 1.1

# The baby-and-parent pairs and the items laid out in their mazes, with each item's sound.
PAIRS = {
    "dog": (("bone", "MAZE_BONE"), ("meat", "MAZE_MEAT"), ("yarn", "MAZE_YARN"), ("heart", "MAZE_HEART")),
    "cat": (("fish", "MAZE_FISH"), ("milk", "MAZE_MILK"), ("yarn", "MAZE_YARN"), ("heart", "MAZE_HEART")),
    "rabbit": (("grass", "MAZE_GRASS"), ("leaves", "MAZE_LEAVES"), ("flower", "MAZE_FLOWER"),
               ("heart", "MAZE_HEART")),
    "sparrow": (("worm", "MAZE_WORM"), ("music", "MAZE_MUSIC"), ("leaves", "MAZE_LEAVES"), ("heart", "MAZE_HEART")),
    "elephant": (("bottle", "MAZE_BOTTLE"), ("pacifier", "MAZE_PACIFIER"), ("leaves", "MAZE_LEAVES"),
                 ("music", "MAZE_MUSIC")),
}
# Each maze: the moves from one segment to the next (two to four screens), its seed and how many
# items it holds.
MAZES = (
    ("R", 11, 2), ("U", 12, 2), ("D", 13, 3),
    ("RR", 21, 3), ("RU", 22, 3), ("UR", 23, 4),
    ("RDR", 31, 4), ("URD", 32, 4),
)
STEP = {"R": (1, 0), "U": (0, 1), "D": (0, -1), "L": (-1, 0)}
DIRECTION = {"R": "RIGHT", "U": "UP", "D": "DOWN", "L": "LEFT"}


def sprite(name):
    return f"{FOLDER}/sprites/{name}.png"


def template(name):
    return f"{FOLDER}/templates/{name}.json"


def anim(name):
    return f"{FOLDER}/anim/{name}"


# The maze plan ---------------------------------------------------------------------------------

def cell_centre(cell):
    gx, gy = cell
    return (gx * CELL + CELL / 2 + OFFSET[0] - SEG_W / 2, gy * CELL + CELL / 2 + OFFSET[1] - SEG_H / 2)


def segment_camera(seg):
    return (seg[0] * SEG_W, seg[1] * SEG_H, -10.0)


class Plan:
    """A maze over global cells (x right, y up); segment (sx, sy) holds the cells
    sx*COLS .. sx*COLS+COLS-1 by sy*ROWS .. sy*ROWS+ROWS-1. Open edges are pairs of cells."""

    def __init__(self, moves, seed, items):
        self.rng = random.Random(seed)
        self.segments = [(0, 0)]
        for m in moves:
            sx, sy = self.segments[-1]
            dx, dy = STEP[m]
            self.segments.append((sx + dx, sy + dy))
        self.moves = moves
        self.open = set()
        self.exits = []  # (cell in segment k, cell in segment k+1, move)
        start_side = {"R": "L", "U": "D", "D": "U"}[moves[0]]
        entry = self._side_cell(self.segments[0], start_side)
        self.start = entry
        path = []
        for k, seg in enumerate(self.segments):
            last = k == len(self.segments) - 1
            self._carve(seg, entry)
            if last:
                parents = self._dead_ends(seg, entry)
                self.parents = parents
                # The parent stands on any of its points: only the way all of them share counts.
                shared = set.intersection(*(set(self._path(entry, p)) for p in parents))
                path += [c for c in self._path(entry, parents[0]) if c in shared]
                break
            move = moves[k]
            exit_cell = self._far_cell_on_side(seg, entry, move)
            dx, dy = STEP[move]
            nxt = (exit_cell[0] + dx, exit_cell[1] + dy)
            self.open.add(frozenset((exit_cell, nxt)))
            self.exits.append((exit_cell, nxt, move))
            path += self._path(entry, exit_cell)
            entry = nxt
        self.path = path
        self.items = self._item_cells(items)

    def _cells(self, seg):
        return [(seg[0] * COLS + x, seg[1] * ROWS + y) for x in range(COLS) for y in range(ROWS)]

    def _side_cell(self, seg, side):
        cells = self._cells(seg)
        pick = {"L": min(c[0] for c in cells), "R": max(c[0] for c in cells),
                "D": min(c[1] for c in cells), "U": max(c[1] for c in cells)}[side]
        axis = 0 if side in "LR" else 1
        return self.rng.choice([c for c in cells if c[axis] == pick])

    def _neighbours(self, cell, seg_cells):
        x, y = cell
        return [n for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)) if n in seg_cells]

    def _carve(self, seg, entry):
        cells = set(self._cells(seg))
        seen, stack = {entry}, [entry]
        while stack:
            here = stack[-1]
            options = [n for n in self._neighbours(here, cells) if n not in seen]
            if not options:
                stack.pop()
                continue
            nxt = self.rng.choice(options)
            self.open.add(frozenset((here, nxt)))
            seen.add(nxt)
            stack.append(nxt)

    def linked(self, a, b):
        return frozenset((a, b)) in self.open

    def _distances(self, start):
        dist, todo = {start: 0}, [start]
        while todo:
            here = todo.pop(0)
            x, y = here
            for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if n not in dist and self.linked(here, n) and self._segment_of(n) == self._segment_of(start):
                    dist[n] = dist[here] + 1
                    todo.append(n)
        return dist

    def _segment_of(self, cell):
        return (cell[0] // COLS, cell[1] // ROWS)

    def _far_cell_on_side(self, seg, entry, move):
        side = {"R": "R", "U": "U", "D": "D", "L": "L"}[move]
        cells = self._cells(seg)
        axis = 0 if side in "LR" else 1
        edge = max(c[axis] for c in cells) if side in "RU" else min(c[axis] for c in cells)
        dist = self._distances(entry)
        return max((c for c in cells if c[axis] == edge), key=lambda c: (dist[c], c))

    def _dead_ends(self, seg, entry):
        dist = self._distances(entry)
        ends = [c for c in self._cells(seg) if c != entry and
                sum(self.linked(c, n) for n in self._neighbours(c, set(self._cells(seg)))) == 1]
        ends.sort(key=lambda c: (-dist[c], c))
        return ends[:3] or [max(dist, key=dist.get)]

    def _path(self, a, b):
        back, todo = {a: None}, [a]
        while todo:
            here = todo.pop(0)
            if here == b:
                break
            x, y = here
            for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if n not in back and self.linked(here, n) and self._segment_of(n) == self._segment_of(a):
                    back[n] = here
                    todo.append(n)
        out, here = [], b
        while here is not None:
            out.append(here)
            here = back[here]
        return out[::-1]

    def _item_cells(self, count):
        taken = {self.start, *self.parents} | {c for e in self.exits for c in e[:2]}
        on_path = [c for c in self.path if c not in taken]
        self.rng.shuffle(on_path)
        return on_path[:count]

    def walls(self):
        """Closed edges as line runs: ("h", y, x0, x1) along y between x0 and x1, ("v", x, y0, y1)."""
        cells = {c for seg in self.segments for c in self._cells(seg)}
        h, v = {}, {}
        for (x, y) in cells:
            for (nx, ny), kind in (((x, y + 1), "h"), ((x, y - 1), "h"), ((x + 1, y), "v"), ((x - 1, y), "v")):
                if (nx, ny) in cells and self.linked((x, y), (nx, ny)):
                    continue
                if kind == "h":
                    h.setdefault(max(y, ny), set()).add(x)
                else:
                    v.setdefault(max(x, nx), set()).add(y)
        runs = []
        for line, table, kind in ((h, h, "h"), (v, v, "v")):
            for at, spots in sorted(table.items()):
                spots = sorted(spots)
                first = prev = spots[0]
                for s in spots[1:] + [None]:
                    if s is not None and s == prev + 1:
                        prev = s
                        continue
                    runs.append((kind, at, first, prev + 1))
                    if s is not None:
                        first = prev = s
        return runs


def grid_x(gx):
    return gx * CELL + OFFSET[0] - SEG_W / 2


def grid_y(gy):
    return gy * CELL + OFFSET[1] - SEG_H / 2


# Pictures -------------------------------------------------------------------------------------

def segment_picture(plan, seg):
    """The floor and hedges of one segment, with a margin of half a wall around it."""
    m = WALL
    w, h = int((SEG_W + 2 * m) * PPU), int((SEG_H + 2 * m) * PPU)
    c = Canvas(w, h)
    x0, y1 = grid_x(seg[0] * COLS) - m, grid_y(seg[1] * ROWS + ROWS) + m

    def px(x, y):
        return ((x - x0) * PPU, (y1 - y) * PPU)

    a, b = px(grid_x(seg[0] * COLS), grid_y(seg[1] * ROWS + ROWS))
    a2, b2 = px(grid_x(seg[0] * COLS + COLS), grid_y(seg[1] * ROWS))
    c.fill(c.rect(a - 1, b - 1, a2 + 1, b2 + 1), palette.GRASS_LIGHT)
    rng = random.Random(seg[0] * 31 + seg[1] * 7)
    for _ in range(26):
        x, y = rng.uniform(a + 10, a2 - 10), rng.uniform(b + 10, b2 - 10)
        c.fill(c.circle(x, y, rng.uniform(3, 7)), palette.GRASS)
    for cell in plan._cells(seg):
        if cell in plan.path:
            cx, cy = cell_centre(cell)
            c.fill(c.circle(*px(cx, cy), 9), palette.lighten(palette.GRASS_LIGHT, 0.35), alpha=90)
    for kind, at, s0, s1 in plan.walls():
        if kind == "h":
            pa, pb = px(grid_x(s0), grid_y(at)), px(grid_x(s1), grid_y(at))
        else:
            pa, pb = px(grid_x(at), grid_y(s0)), px(grid_x(at), grid_y(s1))
        c.paint(c.stroke([pa, pb], WALL * PPU), palette.GRASS_DARK, line=3.2, shade=0.2)
    return c.finish()


def dot_picture():
    s = 40
    c = Canvas(s, s)
    c.paint(c.circle(s / 2, s / 2 + 3, 9), palette.BROWN, line=2.2, shade=0)
    for dx, dy in ((-8, -6), (0, -10), (8, -6)):
        c.paint(c.circle(s / 2 + dx, s / 2 + dy, 4), palette.BROWN, line=1.6, shade=0)
    return c.finish()


def sparkle_picture():
    s = 160
    c = Canvas(s, s)
    c.paint(c.star(s / 2, s / 2, 70, 30, points=8), palette.YELLOW, line=3, gloss=0.4)
    for dx, dy, r, col in ((-50, -45, 14, palette.PINK), (52, -40, 12, palette.SKY), (45, 50, 13, palette.LIME),
                           (-48, 48, 11, palette.ORANGE)):
        c.paint(c.star(s / 2 + dx, s / 2 + dy, r, r * 0.45), col, line=2)
    return c.finish()


def flower_picture():
    s = 220
    c = Canvas(s, s)
    c.paint(c.stroke([(s / 2, s - 8), (s / 2 - 6, s * 0.6), (s / 2, s * 0.42)], 12, smooth=True), palette.GRASS_DARK,
            line=3)
    c.paint(c.ellipse(s / 2 - 28, s * 0.74, 26, 11, rotation=-25), palette.LEAF, line=3, shade=0.2)
    c.paint(c.ellipse(s / 2 + 26, s * 0.66, 26, 11, rotation=25), palette.LEAF, line=3, shade=0.2)
    for i, col in enumerate((palette.PINK, palette.RED, palette.ORANGE, palette.PURPLE, palette.PINK, palette.CORAL)):
        a = i / 6 * math.tau
        c.paint(c.circle(s / 2 + math.cos(a) * 34, s * 0.3 + math.sin(a) * 34, 26), col, line=3, shade=0.15)
    c.paint(c.circle(s / 2, s * 0.3, 22), palette.YELLOW, line=3, gloss=0.3)
    return c.finish()


def bush_picture():
    s = 150
    c = Canvas(s, s)
    for x, y, r in ((50, 90, 40), (100, 88, 42), (75, 58, 44)):
        c.paint(c.circle(x, y, r), palette.LEAF, line=3.2, shade=0.25, gloss=0.1)
    for x, y, col in ((52, 70, palette.PINK), (98, 66, palette.YELLOW), (80, 100, palette.RED)):
        c.paint(c.circle(x, y, 8), col, line=2)
    return c.finish()


def item_picture(kind):
    s = 120
    c = Canvas(s, s)
    m = s / 2
    if kind == "bone":
        for x in (m - 34, m + 34):
            for y in (m - 10, m + 10):
                c.paint(c.circle(x, y, 14), palette.CREAM, line=3)
        c.paint(c.rect(m - 34, m - 11, m + 34, m + 11, radius=8), palette.CREAM, line=3, shade=0.15)
    elif kind == "meat":
        c.paint(c.stroke([(m + 18, m + 18), (m + 42, m + 42)], 12), palette.CREAM, line=3)
        c.paint(c.ellipse(m - 6, m - 6, 34, 28, rotation=-35), palette.CORAL, line=3, shade=0.2, gloss=0.3)
        c.paint(c.ellipse(m - 10, m - 10, 14, 10, rotation=-35), palette.PINK, line=2)
    elif kind == "yarn":
        c.paint(c.circle(m, m, 36), palette.PURPLE, line=3, shade=0.2)
        for k in (-18, 0, 18):
            c.paint(c.arc_stroke(m + k, m, 30, 30, 110, 250, 4), palette.PINK, line=None)
        c.paint(c.stroke([(m + 30, m + 20), (m + 48, m + 38), (m + 36, m + 50)], 5, smooth=True), palette.PURPLE,
                line=2)
    elif kind == "heart":
        c.paint(c.heart(m, m + 4, 78), palette.RED, line=3, gloss=0.4)
    elif kind == "fish":
        c.paint(c.polygon([(m + 24, m), (m + 50, m - 20), (m + 50, m + 20)]), palette.SKY, line=3)
        c.paint(c.ellipse(m - 8, m, 36, 22), palette.BLUE, line=3, shade=0.2, gloss=0.3)
        c.paint(c.circle(m - 28, m - 5, 5), palette.OUTLINE, line=None)
    elif kind == "milk":
        c.paint(c.rect(m - 26, m - 18, m + 26, m + 46, radius=8), palette.WHITE, line=3, shade=0.15)
        c.paint(c.polygon([(m - 26, m - 18), (m, m - 44), (m + 26, m - 18)]), palette.SKY, line=3)
        c.paint(c.rect(m - 18, m + 2, m + 18, m + 30, radius=6), palette.SKY, line=2)
    elif kind == "grass":
        for dx, h, col in ((-24, 60, palette.GRASS_DARK), (0, 78, palette.GREEN), (24, 62, palette.GRASS_DARK),
                           (-12, 50, palette.LIME), (12, 54, palette.LIME)):
            c.paint(c.polygon([(m + dx - 9, m + 46), (m + dx, m + 46 - h), (m + dx + 9, m + 46)]), col, line=2.6)
    elif kind == "leaves":
        c.paint(c.ellipse(m - 14, m + 4, 30, 16, rotation=-40), palette.LEAF, line=3, shade=0.2)
        c.paint(c.ellipse(m + 16, m - 6, 30, 16, rotation=35), palette.LIME, line=3, shade=0.2)
        c.paint(c.stroke([(m - 36, m + 30), (m + 38, m - 26)], 4), palette.GRASS_DARK, line=None)
    elif kind == "flower":
        for i in range(5):
            a = i / 5 * math.tau
            c.paint(c.circle(m + math.cos(a) * 22, m - 6 + math.sin(a) * 22, 16), palette.PINK, line=3)
        c.paint(c.circle(m, m - 6, 14), palette.YELLOW, line=3)
    elif kind == "worm":
        c.paint(c.stroke([(m - 44, m + 14), (m - 22, m - 10), (m, m + 14), (m + 22, m - 10), (m + 38, m + 4)], 16,
                         smooth=True), palette.PINK, line=3, shade=0.15)
        c.paint(c.circle(m + 38, m + 2, 4), palette.OUTLINE, line=None)
    elif kind == "music":
        c.paint(c.stroke([(m - 14, m + 30), (m - 14, m - 36), (m + 30, m - 44), (m + 30, m + 22)], 7),
                palette.PURPLE, line=2.6)
        c.paint(c.ellipse(m - 24, m + 32, 16, 12, rotation=-20), palette.PURPLE, line=3)
        c.paint(c.ellipse(m + 20, m + 24, 16, 12, rotation=-20), palette.PURPLE, line=3)
    elif kind == "bottle":
        c.paint(c.rect(m - 20, m - 18, m + 20, m + 46, radius=12), palette.WHITE, line=3, shade=0.15)
        c.paint(c.rect(m - 20, m + 8, m + 20, m + 46, radius=12), palette.CREAM, line=2)
        c.paint(c.rect(m - 24, m - 28, m + 24, m - 16, radius=4), palette.SKY, line=3)
        c.paint(c.ellipse(m, m - 38, 10, 14), palette.ORANGE, line=3)
    elif kind == "pacifier":
        c.paint(c.ellipse(m, m + 8, 40, 22), palette.SKY, line=3, shade=0.2)
        c.paint(c.circle(m, m + 8, 10), palette.WHITE, line=2)
        c.paint(c.arc_stroke(m, m - 16, 18, 18, 180, 360, 6), palette.PINK, line=2)
    else:
        raise ValueError(kind)
    return c.finish()


# Animations -----------------------------------------------------------------------------------

def animations(pack):
    still = anim("still.clip.json")
    pack.clip(still, doc.Clip(1.6, loop=True).curve("localPosition", [(0, (0, 0, 0)), (0.8, (0, 0.05, 0)),
                                                                       (1.6, (0, 0, 0))], path="Body",
                                                     interpolation="smooth").build())
    unite = anim("unite.clip.json")
    pack.clip(unite, doc.Clip(1.2, loop=True).curve("localPosition", [(0, (0, 0, 0)), (0.3, (0, 0.45, 0)),
                                                                       (0.6, (0, 0, 0)), (0.9, (0, 0.3, 0)),
                                                                       (1.2, (0, 0, 0))], path="Body",
                                                     interpolation="smooth").build())
    animal = doc.Controller("Still").parameter("Unite", kind="trigger")
    animal.state("Still", still).transition("Unite", [("Unite", "true")])
    animal.state("Unite", unite)
    pack.controller(anim("animal.controller.json"), animal.build())

    idle = anim("item_idle.clip.json")
    pack.clip(idle, doc.Clip(1.0, loop=True).curve("localScale", [(0, (1, 1, 1)), (0.5, (1.04, 1.04, 1)),
                                                                   (1.0, (1, 1, 1))], interpolation="smooth").build())
    jiggle = doc.Clip(0.6).curve("localEulerAngles", [(0, (0, 0, 0)), (0.1, (0, 0, 16)), (0.25, (0, 0, -16)),
                                                      (0.4, (0, 0, 12)), (0.5, (0, 0, -8)), (0.6, (0, 0, 0))])
    jiggle.event(0.58, "StartJiggleCooldown")
    pack.clip(anim("item_jiggle.clip.json"), jiggle.build())
    collect = doc.Clip(0.5).curve("localScale", [(0, (1, 1, 1)), (0.2, (1.5, 1.5, 1)), (0.45, (0.1, 0.1, 1)),
                                                 (0.5, (0.1, 0.1, 1))])
    collect.event(0.46, "PickupInteraction")
    pack.clip(anim("item_collect.clip.json"), collect.build())
    item = doc.Controller("Idle").parameter("Jiggle").parameter("Interact")
    item.any_transition("Collect", [("Interact", "true")], can_transition_to_self=False)
    item.state("Idle", idle).transition("Jiggle", [("Jiggle", "true")])
    item.state("Jiggle", anim("item_jiggle.clip.json")).transition("Idle", [("Jiggle", "false")])
    item.state("Collect", anim("item_collect.clip.json"))
    pack.controller(anim("item.controller.json"), item.build())

    sway = doc.Clip(1.0).curve("localEulerAngles", [(0, (0, 0, 0)), (0.2, (0, 0, 10)), (0.45, (0, 0, -10)),
                                                    (0.7, (0, 0, 6)), (1.0, (0, 0, 0))])
    pack.clip(anim("bush_sway.clip.json"), sway.build())
    bush = doc.Controller("Idle").parameter("Interact")
    bush.state("Idle", idle).transition("Sway", [("Interact", "true")])
    bush.state("Sway", anim("bush_sway.clip.json")).transition("Idle", [("Interact", "false")])
    pack.controller(anim("bush.controller.json"), bush.build())

    burst = doc.Clip(0.7).curve("localScale", [(0, (0.3, 0.3, 1)), (0.7, (1.7, 1.7, 1))])
    burst.curve("color.a", [(0, 1), (0.3, 1), (0.7, 0)], component="engine::SpriteRenderer")
    burst.curve("localEulerAngles", [(0, (0, 0, 0)), (0.7, (0, 0, 90))])
    pack.clip(anim("sparkle.clip.json"), burst.build())
    sparkle = doc.Controller("Burst")
    sparkle.state("Burst", anim("sparkle.clip.json"))
    pack.controller(anim("sparkle.controller.json"), sparkle.build())

    grow = doc.Clip(0.8).curve("localScale", [(0, (0, 0, 1)), (0.6, (1.15, 1.15, 1)), (0.8, (1, 1, 1))],
                               interpolation="smooth")
    pack.clip(anim("flower_grow.clip.json"), grow.build())
    flower = doc.Controller("Grow")
    flower.state("Grow", anim("flower_grow.clip.json"))
    pack.controller(anim("flower.controller.json"), flower.build())


# Templates ------------------------------------------------------------------------------------

def _sprite(pack, name, image, pivot=(0.5, 0.5), ppu=100):
    pack.png(sprite(name), image)
    return doc.sprite(sprite(name), rect=(0, 0, image.width, image.height), pivot=pivot, pixels_per_unit=ppu)


def animal_templates(pack):
    babies, parents = [], []
    dot = doc.GameObject("TrailDot", layer=LAYER_NAMES[DOT])
    dot.add("engine::SpriteRenderer", m_sprite=_sprite(pack, "trail_dot", dot_picture()), m_sortingOrder=4)
    dot.add("engine::CircleCollider2D", m_radius=0.1, m_isTrigger=True)
    pack.template(template("TrailDot"), doc.template(dot))
    for key in PAIRS:
        baby = doc.GameObject(f"Baby_{key}", layer=LAYER_NAMES[PLAYER])
        body = baby.child("Body", layer=LAYER_NAMES[PLAYER])
        # Pictures face left unflipped.
        body.add("engine::SpriteRenderer", m_sprite=_sprite(pack, f"baby_{key}", animals.animal_image(
            key, 150, mood="happy", mirror=True), ppu=110), m_sortingOrder=20)
        rb = baby.add("engine::Rigidbody2D", m_bodyType="Dynamic", m_gravityScale=0.0, m_freezeRotation=True,
                      m_linearDrag=12.0)
        box = baby.add("engine::BoxCollider2D", m_size=[BABY_BOX, BABY_BOX], m_friction=0.0)
        baby.add("engine::Animator", m_controller=doc.asset(anim("animal.controller.json")))
        baby.add(NS + "MazePlayerScript", m_parentTransform=doc.ref(baby), m_rigidbody=doc.ref(rb),
                 m_parentCollider=doc.ref(box), m_dotTrailPrefab=doc.asset(template("TrailDot")), m_dotTrailLayer=1 << DOT, m_triggerLayer=1 << EXIT)
        parent = doc.GameObject(f"Parent_{key}")
        body = parent.child("Body")
        body.add("engine::SpriteRenderer", m_sprite=_sprite(pack, f"parent_{key}", animals.animal_image(
            key, 240, mirror=True), ppu=115), m_sortingOrder=19)
        parent.add("engine::BoxCollider2D", m_size=[1.5, 1.5])
        parent.add("engine::Animator", m_controller=doc.asset(anim("animal.controller.json")))
        parent.add(NS + "AnimalParentScript", m_playerLayer=1 << PLAYER)
        for obj, kind, out in ((baby, "Baby", babies), (parent, "Parent", parents)):
            pack.template(template(f"{kind}_{key}"), doc.template(obj))
            out.append(doc.content(template(f"{kind}_{key}")))
    return babies, parents


def item_templates(pack):
    drawn = set()
    pairs = []
    for key, items in PAIRS.items():
        refs = []
        for kind, sound in items:
            if kind not in drawn:
                pack.png(sprite(f"item_{kind}"), item_picture(kind))
                drawn.add(kind)
            root = doc.GameObject(f"Item_{key}_{kind}")
            root.add("engine::CircleCollider2D", m_radius=1.8, m_isTrigger=True)
            body = root.child("Body")
            body.add("engine::SpriteRenderer", m_sprite=doc.sprite(sprite(f"item_{kind}"), rect=(0, 0, 120, 120),
                                                                   pixels_per_unit=82), m_sortingOrder=10)
            body.add("engine::CircleCollider2D", m_radius=0.5, m_isTrigger=True)
            animator = body.add("engine::Animator", m_controller=doc.asset(anim("item.controller.json")))
            zone = root.add(NS + "MazeInteractableTrigger", m_playerLayer=1 << PLAYER, m_animator=doc.ref(animator))
            body.add(NS + "MazeInteractableScript", m_playerLayer=1 << PLAYER, m_interactableTrigger=doc.ref(zone),
                     m_mazeInteractableSFX=sound)
            pack.template(template(f"Item_{key}_{kind}"), doc.template(root))
            refs.append(doc.content(template(f"Item_{key}_{kind}")))
        pairs.append(refs)
    return pairs


def effect_templates(pack):
    sparkle = doc.GameObject("PickupSparkle")
    sparkle.add("engine::SpriteRenderer", m_sprite=_sprite(pack, "sparkle", sparkle_picture()), m_sortingOrder=30)
    sparkle.add("engine::Animator", m_controller=doc.asset(anim("sparkle.controller.json")))
    pack.template(template("PickupSparkle"), doc.template(sparkle))
    flower = doc.GameObject("ReunionFlower")
    flower.add("engine::SpriteRenderer", m_sprite=_sprite(pack, "reunion_flower", flower_picture(), pivot=(0.5, 0.3)),
               m_sortingOrder=18)
    flower.add("engine::Animator", m_controller=doc.asset(anim("flower.controller.json")))
    pack.template(template("ReunionFlower"), doc.template(flower))


def maze_template(pack, index, plan):
    name = f"Maze_{index + 1:02d}"
    root = doc.GameObject(name)
    for seg in plan.segments:
        floor = root.child(f"Segment_{seg[0]}_{seg[1]}", position=(grid_x(seg[0] * COLS) + SEG_W / 2,
                                                                    grid_y(seg[1] * ROWS) + SEG_H / 2, 1))
        image = segment_picture(plan, seg)
        pack.png(sprite(f"{name}_{seg[0]}_{seg[1]}"), image)
        floor.add("engine::SpriteRenderer", m_sprite=doc.sprite(sprite(f"{name}_{seg[0]}_{seg[1]}"),
                                                                rect=(0, 0, image.width, image.height),
                                                                pixels_per_unit=PPU), m_sortingOrder=0)
    walls = root.child("Walls")
    for k, (kind, at, s0, s1) in enumerate(plan.walls()):
        if kind == "h":
            centre, size = ((grid_x(s0) + grid_x(s1)) / 2, grid_y(at)), (grid_x(s1) - grid_x(s0) + WALL, WALL)
        else:
            centre, size = (grid_x(at), (grid_y(s0) + grid_y(s1)) / 2), (WALL, grid_y(s1) - grid_y(s0) + WALL)
        wall = walls.child(f"Wall_{k}", position=(round(centre[0], 4), round(centre[1], 4), 0))
        wall.add("engine::BoxCollider2D", m_size=[round(size[0], 4), round(size[1], 4)], m_friction=0.0)
    exits = []
    for k, (a, b, move) in enumerate(plan.exits):
        ca, cb = cell_centre(a), cell_centre(b)
        at = ((ca[0] + cb[0]) / 2, (ca[1] + cb[1]) / 2)
        size = (0.3, CELL - WALL) if move in "LR" else (CELL - WALL, 0.3)
        gate = root.child(f"Exit_{k + 1}", layer=LAYER_NAMES[EXIT], position=(round(at[0], 4), round(at[1], 4), 0))
        gate.add("engine::BoxCollider2D", m_size=[round(size[0], 4), round(size[1], 4)], m_isTrigger=True)
        exits.append(gate.add(NS + "MazeMoveCamera", m_startCamPos=segment_camera(plan.segments[k]),
                              m_camDestinationPos=segment_camera(plan.segments[k + 1]),
                              m_eMoveDirection=DIRECTION[move]))
    # A bush in a side cell of the first segment sways when the baby brushes past.
    side = [c for c in plan._cells(plan.segments[0]) if c not in plan.path and c != plan.start]
    if side:
        bx, by = cell_centre(side[0])
        bush = root.child("Bush", position=(bx, by, 0))
        bush.add("engine::SpriteRenderer", m_sprite=doc.sprite(sprite("bush"), rect=(0, 0, 150, 150)), m_sortingOrder=8)
        bush.add("engine::CircleCollider2D", m_radius=0.6, m_isTrigger=True)
        bush.add("engine::Animator", m_controller=doc.asset(anim("bush.controller.json")))
        bush.add(NS + "MazeAnimationInteractable", m_playerLayer=1 << PLAYER, m_mazeInteractableSFX="MAZE_TREES")
    root.add(NS + "MazeLayoutTriggers", m_cameraTriggers=[doc.ref(e) for e in exits])
    address = template(name)
    pack.template(address, doc.template(root))
    layout = {
        "mazeAsset": doc.content(address),
        "cameraStartingPos": list(segment_camera(plan.segments[0])),
        "playerStartingPos": [round(v, 4) for v in cell_centre(plan.start)],
        "interactableSpawnPoints": [[round(v, 4) for v in cell_centre(c)] for c in plan.items],
        "parentAnimalSpawnPoints": [[round(v, 4) for v in cell_centre(c)] for c in plan.parents],
    }
    return doc.content(address), layout


def plans():
    return [Plan(moves, seed, items) for moves, seed, items in MAZES]


# The scene ------------------------------------------------------------------------------------

def build(pack):
    animations(pack)
    babies, parents = animal_templates(pack)
    items = item_templates(pack)
    effect_templates(pack)
    pack.png(sprite("bush"), bush_picture())
    mazes, layouts = [], []
    for i, plan in enumerate(plans()):
        address, layout = maze_template(pack, i, plan)
        mazes.append(address)
        layouts.append(layout)
    pack.data(LAYOUTS, doc.data_asset(NS + "SO_MazeLayout", "SO_MazeLayout", mazeLayouts=layouts))

    camera = doc.GameObject("Main Camera", tag="MainCamera", position=(0, 0, -10))
    camera.add("engine::Camera", m_orthographicSize=CAMERA_SIZE, m_backgroundColor="#5FAE5A")
    cover = kit.white_cover(pack, FOLDER, fade=True)
    # The cover rides on the camera, which moves from segment to segment.
    cover.position = (0, 0, 9)
    camera.adopt(cover)
    canvas = kit.canvas()
    back = kit.return_button(pack, FOLDER, canvas)
    trail = doc.GameObject("DotTrail")
    victory_at = doc.GameObject("VictoryAnimationSpawn")
    clicks = doc.GameObject("AnimalMazeClickManager")
    clicks.add(NS + "AnimalMazeClickManager", m_playerLayer=1 << PLAYER)
    manager = doc.GameObject("AnimalMazeManager")
    manager.add(NS + "AnimalMazeManager",
                m_animalPairsAssets=[{"babyAnimalAsset": b, "parentAnimalAsset": p, "interactableObjectAssets": i}
                                     for b, p, i in zip(babies, parents, items)],
                m_mazeLayouts=mazes, m_mazeLayoutSO=doc.asset(LAYOUTS),
                m_pickupVFXAsset=doc.content(template("PickupSparkle")),
                m_reunionFlowerAsset=doc.content(template("ReunionFlower")),
                m_victoryAnimationSpawnPosition=doc.ref(victory_at), dotTrailParent=doc.ref(trail),
                m_backButtonGO=doc.ref(back), m_whiteScreenReloadGO=doc.ref(cover),
                m_durationToFadeOut=5.0, m_orthographicZoomFactor=1.25, camMoveSpeed=5.0)
    pack.scene(SCENE, doc.scene(camera, kit.event_system(), canvas, trail, victory_at, clicks, manager),
               "Scene_AnimalMaze")


def packs():
    return [packing.PackSpec(LABEL, build)]

