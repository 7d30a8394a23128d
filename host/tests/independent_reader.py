# The drawings zelora-sim writes, read by an independent reader: python3-ezdxf must find
# nothing to report in them, and must see what was written. The SVG must be well-formed XML
# whose page is in millimetres of paper. Exit 77 (skipped) only when ezdxf is not installed.
#   independent_reader.py ZELORA_SIM FIXTURES EXAMPLES WORK
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

try:
    import ezdxf
except ImportError:
    print("python3-ezdxf is not installed")
    sys.exit(77)

program, fixtures, examples, work = sys.argv[1:5]
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def run(*args):
    result = subprocess.run([program, *args], capture_output=True, text=True)
    check(result.returncode == 0, f"zelora-sim {' '.join(args)}: {result.stderr.strip()}")


def audited(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    for entry in auditor.errors + auditor.fixes:
        failures.append(f"{path}: {entry.message}")
    check(doc.header.get("$PDMODE") == 34, f"{path}: $PDMODE {doc.header.get('$PDMODE')}")
    check(doc.header.get("$PDSIZE", 0) > 0, f"{path}: $PDSIZE")
    return doc


def page(path):
    root = ET.parse(path).getroot()
    for side in ("width", "height"):
        value = root.get(side, "")
        check(value.endswith("mm") and float(value[:-2]) > 0, f"{path}: {side} {value!r}")
    check(len(root.get("viewBox", "").split()) == 4, f"{path}: viewBox")
    # Styles said once on a group are inherited: every text must still come to a font and
    # a fill, and everything stroked to a stroke width.
    def styled(element, inherited):
        style = dict(inherited)
        style.update({k: v for k, v in element.attrib.items() if k in inherited})
        tag = element.tag.rsplit("}", 1)[-1]
        if tag == "text":
            for key in ("font-family", "font-size", "fill"):
                check(style[key] not in (None, "none"), f"{path}: a text without {key}")
        if tag in ("circle", "path", "line", "polyline", "polygon") and style["stroke"] != "none":
            check(float(style["stroke-width"] or 0) > 0, f"{path}: a {tag} without a stroke width")
        for child in element:
            styled(child, style)

    styled(root, {"font-family": None, "font-size": None, "fill": None, "stroke": "none",
                  "stroke-width": None})


# The demonstration: the example site with measured points and their labels.
run("demo", "--quiet", "--out", os.path.join(work, "demo"))
site = audited(os.path.join(work, "demo", "site.dxf"))
# The site's own points and the five measured.
points = len(site.modelspace().query("POINT"))
underlay = len(ezdxf.readfile(os.path.join(examples, "site.dxf")).modelspace().query("POINT"))
check(points == underlay + 5, f"site.dxf: {points} points, not {underlay} + 5")
page(os.path.join(work, "demo", "site.svg"))

# A drawing as CAD programs write it: blocks, curves, texts and hatches come back as lines,
# circles, polylines and texts, on their layers in their colours.
session = os.path.join(work, "cancel.zsim")
with open(session, "w") as f:
    f.write("click Cancel\n")
run("run", session, "--drawing", os.path.join(fixtures, "content.dxf"),
    "--out", os.path.join(work, "content"))
content = audited(os.path.join(work, "content", "content.dxf"))
check(content.layers.get("WALL").color == 3, "content.dxf: the colour of layer WALL")
check(len(content.modelspace()) == 14,
      f"content.dxf: {len(content.modelspace())} entities, not 14")
page(os.path.join(work, "content", "content.svg"))

# A text longer than a DXF line (an MTEXT of 250-byte parts in a release 2018 drawing) is
# written back in parts too, and ezdxf reads it whole.
long_text = "測点 Wände " * 120
doc = ezdxf.new("R2018")
doc.modelspace().add_mtext(long_text, dxfattribs={"insert": (10, 20), "char_height": 2.5})
doc.saveas(os.path.join(work, "long.dxf"))
run("run", session, "--drawing", os.path.join(work, "long.dxf"), "--out", os.path.join(work, "long"))
written = audited(os.path.join(work, "long", "long.dxf"))
# ezdxf leaves the escapes of characters code page 932 lacks as they are.
unescaped = lambda t: re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), t)
texts = [unescaped(e.plain_text()) for e in written.modelspace().query("MTEXT")]
check(texts == [long_text], f"long.dxf: the long text came back as {[t[:20] for t in texts]}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
