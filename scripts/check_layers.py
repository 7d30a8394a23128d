#!/usr/bin/env python3
"""Checks every #include of the sources against the layer table of docs/ARCHITECTURE.md.

The table lists folders from the top layer down; a folder may use the folders its row
names, and everything those may use, and its tests (a `tests` folder anywhere inside it)
also those of the last column. The uses of a row name only rows below it, and no two
top-level folders may use each other, even through others. An include is resolved beside the file
that has it, then from the top of the tree, then as the one file of the tree whose path
ends so (preferring the including file's own top-level folder); what resolves to no file
of the tree (the system's headers, generated ones) is not checked.

Prints each broken rule with the file, the line and the rule, and exits 1 when there is
one; exits 0 and prints a summary otherwise. The tree is the one this script is in, or the
folder given as the only argument.
"""

import os
import re
import subprocess
import sys
from collections import defaultdict

TABLE = "docs/ARCHITECTURE.md"
SOURCE = re.compile(r"\.(c|cc|cpp|h|hpp|inc|idl|rc)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
NAME = re.compile(r"`([^`]+)`")


def read_table(top):
    """The rows of the layer table, top layer first: (folder, uses, test_uses)."""
    rows = []
    with open(os.path.join(top, TABLE), encoding="utf-8") as f:
        in_table = False
        for line in f:
            if line.startswith("<!-- layers -->"):
                in_table = True
                continue
            if line.startswith("<!-- /layers -->"):
                break
            if not in_table or not line.startswith("|"):
                continue
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if len(cells) < 5:
                continue
            folder = NAME.findall(cells[1])
            if len(folder) != 1:
                continue  # the heading and its rule
            rows.append((folder[0].rstrip("/"), [n.rstrip("/") for n in NAME.findall(cells[3])],
                         [n.rstrip("/") for n in NAME.findall(cells[4])]))
    return rows


def top_of(folder):
    return folder.split("/")[0]


def check_table(rows):
    """The table's own rules: known names, arrows only downwards, no cycle of top folders."""
    errors = []
    index = {folder: i for i, (folder, _, _) in enumerate(rows)}
    for i, (folder, uses, test_uses) in enumerate(rows):
        for used in uses + test_uses:
            if used not in index:
                errors.append(f"{TABLE}: {folder} uses {used}, which has no row")
            elif index[used] <= i and used in uses:
                errors.append(f"{TABLE}: {folder} uses {used}, which is not below it")
    tops = defaultdict(set)
    for folder, uses, test_uses in rows:
        for used in uses + test_uses:
            if top_of(used) != top_of(folder):
                tops[top_of(folder)].add(top_of(used))

    def reaches(start, goal, seen):
        for nxt in tops[start]:
            if nxt == goal:
                return True
            if nxt not in seen:
                seen.add(nxt)
                if reaches(nxt, goal, seen):
                    return True
        return False

    for t in sorted(tops):
        if reaches(t, t, set()):
            errors.append(f"{TABLE}: the top-level folder {t} uses itself through others")
    return errors


def closure(rows):
    """For each folder, every folder its sources may include, and its tests' wider set."""
    direct = {folder: set(uses) for folder, uses, _ in rows}
    tests = {folder: set(test_uses) for folder, _, test_uses in rows}

    def expand(start):
        out, todo = set(), list(start)
        while todo:
            f = todo.pop()
            if f not in out:
                out.add(f)
                todo.extend(direct.get(f, ()))
        return out

    allowed = {}
    for folder in direct:
        own = expand(direct[folder]) | {folder}
        allowed[folder] = (own, own | expand(tests[folder]))
    return allowed


def owner(path, folders):
    """The row a file belongs to: the longest folder of the table that holds it."""
    best = None
    for folder in folders:
        if (path == folder or path.startswith(folder + "/")) and (
                best is None or len(folder) > len(best)):
            best = folder
    return best


def resolve(name, including, files, by_suffix):
    here = os.path.normpath(os.path.join(os.path.dirname(including), name))
    if here in files:
        return here
    if name in files:
        return name
    found = by_suffix.get(os.path.basename(name), [])
    found = [f for f in found if f.endswith("/" + name)]
    if len(found) > 1:
        found = [f for f in found if top_of(f) == top_of(including)]
    return found[0] if len(found) == 1 else None


def tree_files(top):
    """The files of the tree: git's list in a checkout, else every file but build trees."""
    listed = subprocess.run(["git", "ls-files", "-z"], capture_output=True, text=True, cwd=top)
    if listed.returncode == 0:
        return {f for f in listed.stdout.split("\0") if f and os.path.isfile(os.path.join(top, f))}
    files = set()
    for here, dirs, names in os.walk(top):
        dirs[:] = [d for d in dirs if not d.startswith(".") and not d.startswith("build")]
        files.update(os.path.relpath(os.path.join(here, n), top) for n in names)
    return files


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    top = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(here, ".."))
    files = tree_files(top)
    by_suffix = defaultdict(list)
    for f in files:
        by_suffix[os.path.basename(f)].append(f)

    rows = read_table(top)
    if not rows:
        print(f"check_layers: no layer table in {TABLE}", file=sys.stderr)
        return 1
    errors = check_table(rows)
    allowed = closure(rows)
    folders = list(allowed)
    checked = 0
    for path in sorted(f for f in files if SOURCE.search(f)):
        mine = owner(path, folders)
        if mine is None:
            errors.append(f"{path}: in no folder of the layer table ({TABLE}): add it to a row")
            continue
        in_tests = "tests" in path[len(mine):].split("/")
        may = allowed[mine][1 if in_tests else 0]
        with open(os.path.join(top, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = resolve(m.group(1) or m.group(2), path, files, by_suffix)
                if target is None:
                    continue
                checked += 1
                theirs = owner(target, folders)
                if theirs is None or theirs in may:
                    continue
                rule = ", ".join(sorted(may - {mine})) or "nothing"
                kind = "its tests" if in_tests else "it"
                errors.append(f"{path}:{number}: includes {target} of {theirs}, but {mine} "
                              f"may use only {rule} ({kind}; {TABLE})")
    for e in errors:
        print(e)
    if errors:
        print(f"check_layers: {len(errors)} broken rule(s)", file=sys.stderr)
        return 1
    print(f"check_layers: {checked} includes of {len(rows)} folders follow the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
