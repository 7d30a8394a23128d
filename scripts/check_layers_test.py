#!/usr/bin/env python3
"""Tests of check_layers.py on small trees of its own: what it lets through, and that each
kind of broken rule fails naming the file, the line and the rule."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers.py")

# app on lib/sub on lib on base; kit is a test double kit over lib that only tests may use.
ROWS = [
    ("app", "`lib/sub`", "`kit`"),
    ("kit", "`lib`", ""),
    ("lib/sub", "`lib`", ""),
    ("lib", "`base`", ""),
    ("base", "", ""),
]


def table(rows):
    lines = ["# Layers", "", "<!-- layers -->", "| layer | folder | holds | uses | tests |",
             "|---|---|---|---|---|"]
    lines += [f"| x | `{f}` | it | {uses} | {tests} |" for f, uses, tests in rows]
    return "\n".join(lines + ["<!-- /layers -->", ""])


class CheckLayers(unittest.TestCase):
    def tree(self, files, rows=ROWS):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        top = scratch.name
        files = dict(files)
        files["docs/ARCHITECTURE.md"] = table(rows)
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(top, path)), exist_ok=True)
            with open(os.path.join(top, path), "w", encoding="utf-8") as f:
                f.write(text)
        run = subprocess.run([sys.executable, CHECKER, top], capture_output=True, text=True)
        return run.returncode, run.stdout

    GOOD = {
        "base/Base.h": "#pragma once\n#include <string>\n",
        "lib/Lib.h": '#include "base/Base.h"\n',
        "lib/Lib.cpp": '#include "Lib.h"\n#include "../base/Base.h"\n#include "Generated.h"\n',
        "lib/sub/Sub.cpp": '#include "lib/Lib.h"\n',
        "kit/Kit.h": '#include "lib/Lib.h"\n',
        "app/App.cpp": '#include "lib/sub/Sub.cpp"\n#include "base/Base.h"\n',
        "app/tests/App_test.cpp": '#include "kit/Kit.h"\n#include <Lib.h>\n',
    }

    def test_includes_that_follow_the_table_pass(self):
        code, out = self.tree(self.GOOD)
        self.assertEqual(code, 0, out)

    def test_each_broken_rule_names_the_file_the_line_and_the_rule(self):
        cases = [
            ("an include upwards", "base/Up.h", '#pragma once\n\n#include "lib/Lib.h"\n',
             "base/Up.h:3: includes lib/Lib.h of lib, but base may use only nothing"),
            ("an upward include found by the end of its path", "base/Far.h",
             "#include <sub/Sub.cpp>\n",
             "base/Far.h:1: includes lib/sub/Sub.cpp of lib/sub, but base may use only nothing"),
            ("a parent folder using its sub-folder's row", "lib/Down.cpp",
             '#include "lib/sub/Sub.cpp"\n',
             "lib/Down.cpp:1: includes lib/sub/Sub.cpp of lib/sub, but lib may use only base "
             "(it;"),
            ("a test double outside tests", "app/Main.cpp", '#include "kit/Kit.h"\n',
             "app/Main.cpp:1: includes kit/Kit.h of kit, but app may use only base, lib, "
             "lib/sub (it;"),
            ("a source in no row", "tools/Tool.cpp", '#include "base/Base.h"\n',
             "tools/Tool.cpp: in no folder of the layer table"),
        ]
        for name, path, text, message in cases:
            with self.subTest(name):
                code, out = self.tree({**self.GOOD, path: text})
                self.assertEqual(code, 1, out)
                self.assertIn(message, out)

    def test_a_table_that_points_upwards_or_round_fails(self):
        cases = [
            ("a row naming one above it", [("app", "`lib`", ""), ("lib", "`app`", "")],
             "lib uses app, which is not below it"),
            ("a row naming none", [("app", "`gui`", "")], "app uses gui, which has no row"),
            ("tests that close a cycle of top-level folders",
             [("lib/sub", "`lib`", ""), ("base", "", "`lib/sub`"), ("lib", "`base`", "")],
             "the top-level folder base uses itself through others"),
        ]
        for name, rows, message in cases:
            with self.subTest(name):
                code, out = self.tree({"lib/Lib.h": "\n"}, rows)
                self.assertEqual(code, 1, out)
                self.assertIn(message, out)


if __name__ == "__main__":
    unittest.main()
