# The reader against an independent one: drawings as CAD programs write them, made with
# python3-ezdxf in seven DXF releases (lines, points, circles, arcs, texts in several
# scripts, light-weight and classic polylines, nested block references with scale, rotation
# and arrays, a unit other than millimetres), read by ezdxf and by zelora-sim's reader
# (printed by zelsim_drawing_dump). Both must find the same entities in the same order, with
# the same layers, texts and coordinates. Exit 77 (skipped) only when ezdxf is not installed.
#   reader_differential.py DRAWING_DUMP WORK
import math
import os
import random
import re
import shutil
import subprocess
import sys

try:
    import ezdxf
except ImportError:
    print("python3-ezdxf is not installed")
    sys.exit(77)

dump, work = sys.argv[1:3]
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
failures = []

# Texts each release can hold: code pages before 2007 (ezdxf escapes what its code page
# lacks), UTF-8 from 2007 on.
TEXTS = ["Wände", "Gebäude Süd", "測点 A-1", "Ꮃ ŵ ĉ", "plain"]
RELEASES = ["R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"]


def make(release, path, units):
    rnd = random.Random(release)
    doc = ezdxf.new(release)
    doc.header["$INSUNITS"] = units
    doc.layers.add("WALL", color=3)
    doc.layers.add("Zäune", color=5)
    msp = doc.modelspace()
    mark = doc.blocks.new("MARK")
    mark.add_point((1, 2))
    mark.add_line((0, 0), (3, 4), dxfattribs={"layer": "WALL"})
    tree = doc.blocks.new("TREE", base_point=(5, 5))
    tree.add_circle((5, 5), 2.5)
    tree.add_arc((5, 5), 4, 30, 120)
    tree.add_blockref("MARK", (10, 0), dxfattribs={"rotation": 30})
    for i in range(60):
        x, y = rnd.uniform(-5e4, 5e4), rnd.uniform(-5e4, 5e4)
        layer = ("0", "WALL", "Zäune")[i % 3]
        attribs = {"layer": layer}
        kind = i % 8
        if kind == 0:
            msp.add_line((x, y), (x + rnd.uniform(-99, 99), y + 0.125), dxfattribs=attribs)
        elif kind == 1:
            msp.add_point((x, y), dxfattribs=attribs)
        elif kind == 2:
            msp.add_circle((x, y), rnd.uniform(0.5, 500), dxfattribs=attribs)
        elif kind == 3:
            msp.add_arc((x, y), 12.5, rnd.uniform(0, 360), rnd.uniform(0, 360), dxfattribs=attribs)
        elif kind == 4:
            msp.add_text(TEXTS[i % len(TEXTS)], dxfattribs={**attribs, "insert": (x, y), "height": 2.5})
        elif kind == 5:
            points = [(x + k * 10, y + (k % 2) * 5) for k in range(rnd.randint(3, 9))]
            if release == "R12":
                msp.add_polyline2d(points, close=i % 2 == 1, dxfattribs=attribs)
            else:
                msp.add_lwpolyline(points, close=i % 2 == 1, dxfattribs=attribs)
        elif kind == 6:
            msp.add_polyline2d([(x, y), (x + 7, y), (x + 7, y + 7)], dxfattribs=attribs)
        else:
            ref = msp.add_blockref("TREE", (x, y), dxfattribs={
                **attribs, "xscale": 2, "yscale": 2, "rotation": rnd.uniform(0, 360)})
            if i % 16 == 15:
                ref.dxf.row_count, ref.dxf.column_count = 2, 3
                ref.dxf.row_spacing, ref.dxf.column_spacing = 40, 30
    doc.saveas(path)


def expected(entity, scale, placedOn=None):
    """What the reader makes of one entity of ezdxf's: (kind, layer, points, extra). In a
    block, layer 0 is the layer of the reference that places it."""
    t = entity.dxftype()
    layer = entity.dxf.layer
    if placedOn is not None and layer == "0":
        layer = placedOn
    xy = lambda p: (p[0] * scale, p[1] * scale)
    if t == "LINE":
        return [("LINE", layer, [xy(entity.dxf.start), xy(entity.dxf.end)], None)]
    if t == "POINT":
        return [("POINT", layer, [xy(entity.dxf.location)], None)]
    if t == "CIRCLE":
        return [("CIRCLE", layer, [xy(entity.dxf.center)], entity.dxf.radius * scale)]
    if t == "ARC":
        return [("ARC", layer, [xy(entity.dxf.center)], entity.dxf.radius * scale)]
    if t == "TEXT":
        # ezdxf leaves the escapes of characters the code page lacks as they are.
        text = re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)),
                      entity.dxf.text)
        return [("TEXT", layer, [xy(entity.dxf.insert)], text)]
    if t == "LWPOLYLINE":
        return [("POLYLINE", layer, [xy(p) for p in entity.get_points("xy")], entity.closed)]
    if t == "POLYLINE":
        return [("POLYLINE", layer, [xy(v.dxf.location) for v in entity.vertices],
                 entity.is_closed)]
    if t == "INSERT":
        out = []
        for placed in entity.multi_insert():
            for e in placed.virtual_entities():
                out += expected(e, scale, layer)
        return out
    return []


def read(path):
    result = subprocess.run([dump, path], capture_output=True, text=True)
    if result.returncode != 0:
        failures.append(f"{path}: {result.stdout.strip()} {result.stderr.strip()}")
        return []
    out = []
    for line in result.stdout.splitlines():
        head, _, text = line.partition(" | ")
        f = head.split(" ")
        n = int(f[9])
        points = [(float(f[10 + 2 * k]), float(f[11 + 2 * k])) for k in range(n)]
        out.append((f[0], f[1], points, float(f[4]), f[3] == "1", text))
    return out


def near(a, b):
    return math.isclose(a, b, rel_tol=1e-9, abs_tol=1e-6)


for release in RELEASES:
    for units, scale in ((4, 1), (6, 1000)):
        path = os.path.join(work, f"{release}-{units}.dxf")
        make(release, path, units)
        doc = ezdxf.readfile(path)
        if doc.header.get("$INSUNITS", 0) != units:  # release 12 has no units
            scale = 1
        want = [x for e in doc.modelspace() for x in expected(e, scale)]
        got = read(path)
        where = os.path.basename(path)
        kinds = lambda items: sorted(k[0] for k in items)
        if kinds(want) != kinds(got):
            failures.append(f"{where}: ezdxf {len(want)} entities, the reader {len(got)}")
            continue
        for i, (w, g) in enumerate(zip(want, got)):
            kind, layer, points, extra = w
            ok = kind == g[0] and layer == g[1] and len(points) == len(g[2])
            ok = ok and all(near(p[0], q[0]) and near(p[1], q[1]) for p, q in zip(points, g[2]))
            if kind in ("CIRCLE", "ARC"):
                ok = ok and near(extra, g[3])
            if kind == "TEXT":
                ok = ok and extra == g[5]
            if kind == "POLYLINE":
                ok = ok and extra == g[4]
            if not ok:
                failures.append(f"{where}: entity {i + 1}: ezdxf {w}, the reader {g}")
                break

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
