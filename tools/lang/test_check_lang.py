#!/usr/bin/env python3
"""Tests for check_lang.py: the parser rules, the shipped files, and that each kind
of fault in a language file is caught.

Run: python3 tools/lang/test_check_lang.py   (or python3 -m unittest from tools/lang)
"""

import contextlib
import io
import shutil
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_lang  # noqa: E402

LANG_DIR = Path(__file__).resolve().parents[2] / "assets" / "lang"


class ParseRules(unittest.TestCase):
    CASES = [
        # (what, text, expected table)
        ("one-letter key, two-letter value is read", "A=bc\r\n", {"A": "bc"}),
        ("four characters with CR are skipped", "A=b\r\n", {}),
        ("backslash is a line break", "KEY=one\\two\r\n", {"KEY": "one\ntwo"}),
        ("later entry wins", "KEY=first\r\nKEY=second\r\n", {"KEY": "second"}),
        ("line starting with a space is ignored", " KEY=x y\r\n", {}),
        ("line starting with / is ignored", "/KEY=x y\r\n", {}),
        ("bare LF loses the last character", "KEY=value\n", {"KEY": "valu"}),
        ("unterminated last entry loses its last character", "KEY=value", {"KEY": "valu"}),
        ("key ends at the first =", "KEY=a=b\r\n", {"KEY": "a=b"}),
        ("empty value is kept empty", "KEY=\r\n", {"KEY": ""}),
        ("keys are taken as they stand", "MY KEY =x y\r\n", {"MY KEY ": "x y"}),
    ]

    def test_cases(self):
        for what, text, expected in self.CASES:
            with self.subTest(what):
                self.assertEqual(check_lang.parse(text).table(), expected)

    def test_line_without_equals_is_reported_by_number(self):
        parsed = check_lang.parse("// head\r\nNOEQUALS\r\nA=bc\r\n")
        self.assertEqual(parsed.no_equals, [2])
        self.assertEqual(parsed.table(), {"A": "bc"})


class ShippedFiles(unittest.TestCase):
    def test_no_problems(self):
        problems = [p for r in check_lang.check_dir(LANG_DIR) for p in r.problems]
        self.assertEqual(problems, [])

    def test_every_shown_key_has_text_everywhere(self):
        for report in check_lang.check_dir(LANG_DIR)[1:]:
            table = report.parsed.table()
            for key in check_lang.SHOWN_KEYS:
                with self.subTest(file=report.name, key=key):
                    self.assertTrue(table.get(key))
            self.assertEqual(table["IDS_TR_GAMENAME"], "Sugarfrost")

    def test_english_holds_the_declared_keys_in_order(self):
        english = check_lang.check_file(LANG_DIR / check_lang.file_name("EN"))
        self.assertEqual([e.key for e in english.parsed.entries], list(check_lang.KEYS))


def _replace(old, new, count=1):
    def edit(data: bytes) -> bytes:
        assert old.encode() in data, old
        return data.replace(old.encode(), new.encode(), count)
    return edit


def _drop_line(prefix):
    def edit(data: bytes) -> bytes:
        lines = data.split(b"\r\n")
        kept = [l for l in lines if not l.startswith(prefix.encode())]
        assert len(kept) == len(lines) - 1, prefix
        return b"\r\n".join(kept)
    return edit


def _swap_lines(a, b):
    def edit(data: bytes) -> bytes:
        lines = data.split(b"\r\n")
        i = next(n for n, l in enumerate(lines) if l.startswith(a.encode()))
        j = next(n for n, l in enumerate(lines) if l.startswith(b.encode()))
        lines[i], lines[j] = lines[j], lines[i]
        return b"\r\n".join(lines)
    return edit


class DetectsFaults(unittest.TestCase):
    FAULTS = [
        # (what, file suffix, edit of the file's bytes, expected fragment of a problem)
        ("no byte-order mark", "DE", lambda d: d[3:], "byte-order mark"),
        ("LF line endings", "DE", lambda d: d.replace(b"\r\n", b"\n"), "LF instead of CR LF"),
        ("bad UTF-8", "FR", lambda d: d.replace(b"Jouer", b"Jou\xc3r"), "not valid UTF-8"),
        ("missing key", "IT", _drop_line("IDS_TR_TAP="), "missing keys"),
        ("missing key in English", "EN", _drop_line("IDS_TR_NEW="), "missing keys"),
        ("wrong order", "NL", _swap_lines("IDS_TR_YES=", "IDS_TR_NO="), "wrong order"),
        ("empty value", "PL", _replace("IDS_TR_PLAY=Graj", "IDS_TR_PLAY="), "empty value"),
        ("duplicate key", "SV", _replace("IDS_TR_NO=Nej", "IDS_TR_NO=Nej\r\nIDS_TR_NO=Nej"),
         "duplicate key"),
        ("closing line removed", "DA",
         _replace("\r\n// end of document DO NOT REMOVE THAT LINE", ""), "last line must be"),
        ("unknown key", "FI", _replace("IDS_TR_OK=", "IDS_TR_OKAY="), "key not in"),
        ("look-alike Latin letter in Cyrillic", "RU", _replace("Нажми", "Нaжми"), "mixes scripts"),
        ("English left in Thai", "TH", _replace("IDS_TR_PLAY=เล่น", "IDS_TR_PLAY=Play"),
         "not in THAI script"),
        ("entry hidden by a leading space", "CS", _replace("IDS_TR_YES=", " IDS_TR_YES="),
         "starts with a space"),
        ("line break at the end", "HU", _replace("IDS_TR_NO=Nem", "IDS_TR_NO=Nem\\"),
         "line break at the start"),
        ("trailing space", "NB", _replace("IDS_TR_YES=Ja", "IDS_TR_YES=Ja "), "space at the start"),
        ("game name changed", "MS", _replace("=Sugarfrost", "=Sugar frost"), "IDS_TR_GAMENAME is"),
        ("too short to be read", "KO", _replace("IDS_TR_YES=예", "A=b\r\nIDS_TR_YES=예"),
         "too short"),
    ]

    def setUp(self):
        self._tmp = tempfile.TemporaryDirectory()
        self.dir = Path(self._tmp.name) / "lang"
        shutil.copytree(LANG_DIR, self.dir)

    def tearDown(self):
        self._tmp.cleanup()

    def problems(self):
        return [p for r in check_lang.check_dir(self.dir) for p in r.problems]

    def test_each_fault_is_reported_for_its_file(self):
        for what, suffix, edit, fragment in self.FAULTS:
            with self.subTest(what):
                path = self.dir / check_lang.file_name(suffix)
                original = path.read_bytes()
                path.write_bytes(edit(original))
                try:
                    hits = [p for p in self.problems() if fragment in p]
                    self.assertTrue(hits, f"{what}: nothing mentions {fragment!r}")
                    self.assertTrue(all(path.name in p for p in hits), hits)
                finally:
                    path.write_bytes(original)
        self.assertEqual(self.problems(), [])

    def test_missing_and_unexpected_files(self):
        (self.dir / check_lang.file_name("JA")).rename(self.dir / check_lang.file_name("JP"))
        problems = self.problems()
        self.assertTrue(any("missing language file LocalizationGAMETITLE_JA.txt" in p for p in problems))
        self.assertTrue(any("unexpected language file LocalizationGAMETITLE_JP.txt" in p for p in problems))

    def test_exit_status(self):
        with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(io.StringIO()):
            self.assertEqual(check_lang.main([str(self.dir)]), 0)
            path = self.dir / check_lang.file_name("ES")
            path.write_bytes(path.read_bytes()[3:])
            self.assertEqual(check_lang.main([str(self.dir)]), 1)
            self.assertEqual(check_lang.main([str(self.dir / "absent")]), 2)


if __name__ == "__main__":
    unittest.main()
