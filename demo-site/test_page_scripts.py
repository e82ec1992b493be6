"""The pages' scripts run in the Windows client's engine: ECMAScript 5, without later APIs.

The check is es5-check/check.js (acorn, installed by tools/setup); these tests run it on every
page and show that it refuses what that engine would fail on.
"""
import pathlib
import shutil
import subprocess
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
CHECK = HERE / "es5-check" / "check.js"
TEMPLATES = HERE / "templates"


def run_check(*pages):
    node = shutil.which("node") or shutil.which("nodejs")
    if node is None:
        raise AssertionError("node is missing: tools/setup installs it")
    if not (HERE / "es5-check" / "node_modules" / "acorn").is_dir():
        raise AssertionError("acorn is missing: tools/setup installs it in demo-site/es5-check")
    result = subprocess.run([node, str(CHECK), *map(str, pages)], capture_output=True,
                            text=True, timeout=60)
    return result.returncode, result.stdout + result.stderr


class PageScriptsTest(unittest.TestCase):
    def test_every_page_passes(self):
        pages = sorted(TEMPLATES.glob("*.html"))
        self.assertTrue(pages)
        status, said = run_check(*pages)
        self.assertEqual(status, 0, said)


class CheckerTest(unittest.TestCase):
    """A page with one script; the checker must name what the engine lacks, on its line."""

    def check(self, script):
        with tempfile.TemporaryDirectory() as folder:
            page = pathlib.Path(folder) / "page.html"
            page.write_text("<!DOCTYPE html>\n<p>x</p>\n<script>\n" + script + "\n</script>\n",
                            encoding="utf-8")
            status, said = run_check(page)
            return status, said.replace(str(page), "page.html")

    def test_refuses_what_the_engine_lacks(self):
        cases = [
            # later syntax
            ("var f = (a) => a;", "not ES5"),
            ("let a = 1;", "not ES5"),
            ("const a = 1;", "not ES5"),
            ("var s = `x${1}`;", "not ES5"),
            ("class A {}", "not ES5"),
            ("var {a} = {a: 1};", "not ES5"),
            ("function f(a = 1) { return a; }", "not ES5"),
            ("var o = {a() { return 1; }};", "not ES5"),
            ("for (var x of [1]) {}", "not ES5"),
            # later APIs, used bare
            ("fetch('/report');", "fetch is missing"),
            ("var p = new URLSearchParams(location.search);", "URLSearchParams is missing"),
            ("Promise.resolve(1);", "Promise is missing"),
            ("var m = new Map();", "Map is missing"),
            ("crypto.getRandomValues(new Uint8Array(4));", "crypto is missing"),
            ("var h = Math.imul(3, 5);", "Math.imul is missing"),
            ("var a = Array.from('ab');", "Array.from is missing"),
            ("var o = Object.assign({}, {a: 1});", "Object.assign is missing"),
            ("var b = 'abc'.startsWith('a');", ".startsWith is missing"),
            ("var b = [1].includes(1);", ".includes is missing"),
            ("var y = window.scrollY;", ".scrollY is missing"),
        ]
        for script, expected in cases:
            with self.subTest(script=script):
                status, said = self.check(script)
                self.assertEqual(status, 1, said)
                self.assertIn("page.html:4: " + expected, said)

    def test_accepts_es5_and_tested_features(self):
        cases = [
            "var a = [1, 2].map(function (x) { return x * 2; }).filter(Boolean);",
            "var c = window.crypto || window.msCrypto; if (c) c.getRandomValues(new Uint8Array(4));",
            "if (window.fetch) { window.fetch('/x'); }",
            "var r = new XMLHttpRequest(); r.open('GET', '/report', true); r.send();",
            "var o = { fetch: 1, includes: 2 }; var y = window.pageYOffset + o.fetch;",
            "function f(Promise) { return Promise; }",
            "var s = 'abc'.indexOf('a') === 0 && Object.keys({}).length === 0;",
        ]
        for script in cases:
            with self.subTest(script=script):
                status, said = self.check(script)
                self.assertEqual(status, 0, said)


if __name__ == "__main__":
    unittest.main()
