#!/usr/bin/env python3
"""zelora-sim's GIS outputs end to end, read by GDAL's own ogrinfo: the CRS, the feature
count, the names, the fields; latitude and longitude against PROJ's cs2cs; the SIMA file,
report and transcript the same as without a zone; the refusals (one line, status 1,
nothing written).

Usage: gis_outputs_test.py ZELORA_SIM CS2CS OGRINFO FIXTURES WORK"""
import os
import re
import shutil
import subprocess
import sys

program, cs2cs, ogrinfo, fixtures, work = [os.path.abspath(a) if os.sep in a else a
                                          for a in sys.argv[1:6]]
examples = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "examples")
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def run(args, cwd):
    os.makedirs(cwd, exist_ok=True)
    return subprocess.run([program] + args, cwd=cwd, capture_output=True, text=True)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def layer(path):
    """(EPSG of the layer's CRS, feature count, features as dicts with 'geometry')."""
    out = subprocess.run([ogrinfo, "-ro", "-al", path], capture_output=True, text=True,
                         check=True).stdout
    count = int(re.search(r"^Feature Count: (\d+)$", out, re.M).group(1))
    wkt = out[out.index("Layer SRS WKT:"):out.index("Data axis to CRS axis mapping")]
    epsg = int(re.findall(r'ID\["EPSG",(\d+)\]\]\s*$', wkt)[-1])
    features = []
    for block in out.split("OGRFeature(")[1:]:
        f = dict(re.findall(r"^  (\w+) \(\w+\) = (.*)$", block, re.M))
        x, y = re.search(r"^  POINT \(([-\d.e]+) ([-\d.e]+)\)", block, re.M).groups()
        f["geometry"] = (float(x), float(y))
        features.append(f)
    return epsg, count, features


def sima_names(path):
    lines = read(path).decode("cp932").split("\r\n")
    return [line.split(",")[2].rstrip(" ") for line in lines if line.startswith("A01,")]


def cs2cs_latlon(src, dst, points):
    text = "".join("%.17g %.17g\n" % p for p in points)
    out = subprocess.run([cs2cs, "-f", "%.12f", "EPSG:%d" % src, "EPSG:%d" % dst], input=text,
                         capture_output=True, text=True, check=True).stdout
    return [tuple(float(v) for v in line.split()[:2]) for line in out.splitlines()]


shutil.rmtree(work, ignore_errors=True)

# The demonstration with and without a zone: the command's files and the transcript are
# the same; the zone adds the two GIS files.
plain = run(["demo", "--quiet", "--out", "out", "--transcript", "events.log"],
            os.path.join(work, "plain"))
zoned = run(["demo", "--quiet", "--zone", "9", "--out", "out", "--transcript", "events.log"],
            os.path.join(work, "zone9"))
check(plain.returncode == 0 and zoned.returncode == 0, "demo runs: " + plain.stderr + zoned.stderr)
p_out, z_out = os.path.join(work, "plain", "out"), os.path.join(work, "zone9", "out")
for name in ["site.sim", "site-report.txt", "site.dxf", "site.svg"]:
    check(read(os.path.join(p_out, name)) == read(os.path.join(z_out, name)),
          name + " is the same with a zone")
check(read(os.path.join(work, "plain", "events.log")) ==
      read(os.path.join(work, "zone9", "events.log")), "the transcript is the same with a zone")
check(sorted(os.listdir(z_out)) == sorted(os.listdir(p_out) + ["site.gpkg", "site.geojson"]),
      "the zone adds site.gpkg and site.geojson: %s" % sorted(os.listdir(z_out)))

names = sima_names(os.path.join(z_out, "site.sim"))
check("建物東角" in names, "the demonstration renames a point in Japanese: %s" % names)
g_epsg, g_count, g_features = layer(os.path.join(z_out, "site.gpkg"))
j_epsg, j_count, j_features = layer(os.path.join(z_out, "site.geojson"))
check((g_epsg, g_count) == (6677, 5), "GeoPackage: EPSG:6677, 5 points: %s" % ((g_epsg, g_count),))
check((j_epsg, j_count) == (6668, 5), "GeoJSON: EPSG:6668, 5 points: %s" % ((j_epsg, j_count),))
for features, kind in [(g_features, "GeoPackage"), (j_features, "GeoJSON")]:
    check([f.get("name") for f in features] == names, kind + " names round-trip: %s" %
          [f.get("name") for f in features])
    check([int(f["number"]) for f in features] == list(range(1, 6)), kind + " numbers")
    check([(float(f["drawing_x_mm"]), float(f["drawing_y_mm"])) for f in features] ==
          [(6000, 5000), (20000, 5000), (20000, 11000), (14000, 16000), (26000, 16000)],
          kind + " drawing coordinates")
survey = [(float(f["survey_x"]), float(f["survey_y"])) for f in g_features]
check([(float(f["survey_x"]), float(f["survey_y"])) for f in j_features] == survey,
      "the same survey coordinates in both files")
check(all(abs(f["geometry"][0] - y) < 1e-9 and abs(f["geometry"][1] - x) < 1e-9
          for f, (x, y) in zip(g_features, survey)),
      "GeoPackage points are (easting, northing) = (survey Y, survey X)")
expected = cs2cs_latlon(6677, 6668, survey)
for f, (lat, lon) in zip(j_features, expected):
    lon_got, lat_got = f["geometry"]
    check(abs(lat_got - lat) <= 1e-9 and abs(lon_got - lon) <= 1e-9,
          "GeoJSON point %s (lon, lat) %s against cs2cs %s" % (f["name"], f["geometry"],
                                                               (lon, lat)))

# JGD2000: the zone's and the datum's own CRSs.
old = run(["demo", "--quiet", "--zone", "1", "--datum", "jgd2000", "--out", "out"],
          os.path.join(work, "jgd2000"))
check(old.returncode == 0, "demo in JGD2000 zone 1: " + old.stderr)
o_out = os.path.join(work, "jgd2000", "out")
o_epsg, _, o_features = layer(os.path.join(o_out, "site.gpkg"))
oj_epsg, _, oj_features = layer(os.path.join(o_out, "site.geojson"))
check((o_epsg, oj_epsg) == (2443, 4612), "JGD2000 zone 1: %s" % ((o_epsg, oj_epsg),))
o_survey = [(float(f["survey_x"]), float(f["survey_y"])) for f in o_features]
for f, (lat, lon) in zip(oj_features, cs2cs_latlon(2443, 4612, o_survey)):
    check(abs(f["geometry"][1] - lat) <= 1e-9 and abs(f["geometry"][0] - lon) <= 1e-9,
          "JGD2000 point %s against cs2cs" % f["name"])


# Refusals: one line naming what was wrong, status 1, nothing written.
def refused(args, cwd, needle, what):
    r = run(args, cwd)
    lines = r.stderr.splitlines()
    check(r.returncode == 1 and len(lines) == 1 and needle in r.stderr,
          "%s: status %d, stderr %r" % (what, r.returncode, r.stderr))
    check(not os.path.exists(os.path.join(cwd, "out")), what + ": nothing written")


bad = os.path.join(work, "bad")
refused(["demo", "--zone", "20", "--out", "out"], bad, "zone 20", "zone 20")
refused(["demo", "--zone", "0", "--out", "out"], bad, "zone 0", "zone 0")
refused(["demo", "--zone", "3", "--datum", "tokyo", "--out", "out"], bad, "tokyo", "datum")
if " gui " in run(["--help"], bad).stdout:
    refused(["gui", "--zone", "20"], bad, "zone 20", "the window's zone 20")
refused(["run", os.path.join(fixtures, "far.zsim"), "--drawing",
         os.path.join(examples, "site.dxf"), "--zone", "9", "--quiet", "--out", "out"], bad,
        'point 1 "F1"', "a point that does not transform")

# An existing GeoPackage is not replaced without --force.
keep = os.path.join(work, "keep", "out")
os.makedirs(keep)
with open(os.path.join(keep, "site.gpkg"), "wb") as f:
    f.write(b"mine")
r = run(["demo", "--quiet", "--zone", "9", "--out", "out"], os.path.join(work, "keep"))
check(r.returncode == 1 and "site.gpkg" in r.stderr, "an existing site.gpkg: " + r.stderr)
check(os.listdir(keep) == ["site.gpkg"] and read(os.path.join(keep, "site.gpkg")) == b"mine",
      "an existing site.gpkg stays as it was")

if failures:
    print("%d check(s) failed" % len(failures))
    sys.exit(1)
shutil.rmtree(work, ignore_errors=True)
print("all checks passed")
