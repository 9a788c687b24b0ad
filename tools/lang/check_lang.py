#!/usr/bin/env python3
"""Checks the game's language files in assets/lang.

Each file is read with the same rules as the game's string table, so what this
script sees is what the game shows:

  * the text is split at every LF; each line then still ends with its CR;
  * a line of 4 characters or fewer (CR counted) is ignored;
  * a line starting with "/" or a space is ignored;
  * any other line is KEY=VALUE: the key is everything before the first "=",
    the value everything after it except the line's last character (the CR);
  * every backslash in a value is a line break;
  * a key given twice keeps the later value.

Problems reported (exit status 1 if there is any):
  missing or unexpected files, no byte-order mark, bad UTF-8, lines not ended
  by CR LF, lines the game would skip although they look like entries, keys
  missing or extra against the English file (and the English file against the
  declared key list), keys out of order, duplicate keys, empty values, values
  with stray whitespace, control characters, misplaced line breaks or text not
  in Unicode NFC, translated words not in the language's script (or mixing
  look-alike letters of two scripts), a shown text left in English in a
  language of another script, a changed game name, and a missing closing
  comment line.

Usage:
  check_lang.py [DIR]              check DIR (default: assets/lang of this repo)
  check_lang.py --table lumaro     check the publisher service's files (LocLUMARO_*)
  check_lang.py [DIR] --show KEY   also print KEY's text in every language

Only the standard library is used. Lengths are counted in code points; the
game counts characters of its own string type, which can differ only for
characters outside the Basic Multilingual Plane, and only matters for lines of
4 characters or fewer, which are reported anyway.
"""

from __future__ import annotations

import argparse
import sys
import unicodedata
from dataclasses import dataclass, field
from pathlib import Path

BOM = b"\xef\xbb\xbf"
FILE_PREFIX = "LocalizationGAMETITLE_"
FILE_EXT = ".txt"
END_LINE = "// end of document DO NOT REMOVE THAT LINE"
REFERENCE_SUFFIX = "EN"
GAME_NAME_KEY = "IDS_TR_GAMENAME"

# File suffixes in the order in which the string table adds the languages.
SUFFIXES = (
    "EN", "UK", "RU", "FR", "AR", "MX", "BR", "PT", "NL", "ZH", "DE", "ES", "IT", "JA",
    "PL", "SV", "TR", "KO", "ARA", "MS", "TH", "DA", "FI", "HU", "NB", "HI", "CS",
)

# The string table's keys in declaration order. The English file must hold
# exactly these, in this order; every other file must match the English file.
KEYS = (
    "IDS_TR_GAMENAME", "IDS_TR_BONUS", "IDS_TR_PLAY", "IDS_TR_MORE_GAMES", "IDS_TR_NEXT",
    "IDS_TR_SKIP", "IDS_TR_PLAY_MORE", "IDS_TR_SHOW", "IDS_TR_RESET", "IDS_TR_REPLAY",
    "IDS_TR_PRINT", "IDS_TR_SAVE", "IDS_TR_MORE_GIRL_GAMES", "IDS_TR_HELP", "IDS_TR_MENU",
    "IDS_TR_START", "IDS_TR_TIME", "IDS_TR_SCORE", "IDS_TR_HINT", "IDS_TR_HINTS",
    "IDS_TR_COOKING_GAMES", "IDS_TR_DRESS_UP_GAMES", "IDS_TR_TIMES_UP", "IDS_TR_WELL_DONE",
    "IDS_TR_BACK", "IDS_TR_TRY_AGAIN", "IDS_TR_ON", "IDS_TR_OFF", "IDS_TR_DONE",
    "IDS_TR_PLAY_AGAIN", "IDS_TR_HAPPINESS_BAR", "IDS_TR_RANDOM", "IDS_TR_RATE_US",
    "IDS_TR_RATE_AND_COMMENT", "IDS_TR_RATE_NOW", "IDS_TR_NOT_NOW", "IDS_TR_DO_NOT_ASK_AGAIN",
    "IDS_TR_WALLPAPER_SUCCESS", "IDS_TR_WALLPAPER_SAVED", "IDS_TR_LOADING",
    "IDS_TR_PLEASE_WAIT", "IDS_TR_EXIT_THE_GAME", "IDS_TR_YES", "IDS_TR_NO",
    "IDS_TR_RESUME_THE_GAME", "IDS_TR_LEAVE_THE_GAME", "IDS_TR_TAP_HERE_TO_RESUME",
    "IDS_TR_TAP", "IDS_TR_LEVEL", "IDS_TR_RATE_DO_YOU_LIKE_THIS_GAME", "IDS_TR_RATE_SORRY_TEXT",
    "IDS_TR_RATE_LEAVE_YOUR_MESSAGE", "IDS_TR_CANCEL", "IDS_TR_SEND", "IDS_TR_THANK_YOU",
    "IDS_TR_RATE_US_IF_YOU_LIKE_THIS_GAME", "IDS_TR_RATE_SEND_COMMENT",
    "IDS_TR_RATE_TYPE_YOUR_MESSAGE", "IDS_TR_HISTORY", "IDS_TR_LOAD", "IDS_TR_WALLPAPER",
    "IDS_TR_PHOTO_ALBUM", "IDS_TR_OK", "IDS_TR_CLOSE", "IDS_TR_EASY", "IDS_TR_HARD",
    "IDS_TR_MEDIUM", "IDS_TR_CHOOSE_A_SLOT", "IDS_TR_CONTINUE", "IDS_TR_STORE",
    "IDS_TR_MARKET", "IDS_TR_CHOOSE_AN_IMAGE", "IDS_TR_BACKGROUND", "IDS_TR_FANTASTIC",
    "IDS_TR_FABULOUS", "IDS_TR_GREAT_JOB", "IDS_TR_VERY_GOOD", "IDS_TR_NICE",
    "IDS_TR_AMAZING", "IDS_TR_AWESOME", "IDS_TR_EXCELLENT", "IDS_TR_GREAT_WORK",
    "IDS_TR_VERY_NICE", "IDS_TR_OVERWRITE", "IDS_TR_BEST_SCORE", "IDS_TR_WORLD_RANKING",
    "IDS_TR_RANK", "IDS_TR_NEWBIE", "IDS_TR_ROCKY", "IDS_TR_VETERAN", "IDS_TR_MASTER",
    "IDS_TR_GOD", "IDS_TR_SUPER_GOD", "IDS_TR_AVAILABLE_MINIGAMES", "IDS_TR_CONGRATULATIONS",
    "IDS_TR_GAME_OVER", "IDS_TR_TRASH", "IDS_TR_PAUSE", "IDS_TR_GOAL", "IDS_TR_TARGET",
    "IDS_TR_CHOOSE_MODE", "IDS_TR_CHOOSE_LEVEL", "IDS_TR_CHOOSE_RECIPE", "IDS_TR_TAP_TO_EAT",
    "IDS_TR_ARCADE_MODE", "IDS_TR_STEP", "IDS_TR_BUY", "IDS_TR_TOTAL_EARNINGS",
    "IDS_TR_COINS", "IDS_TR_SECONDS", "IDS_TR_EARNINGS", "IDS_TR_BUY_TIME", "IDS_TR_DAY",
    "IDS_TR_NEW_ITEM", "IDS_TR_ARE_YOU_SURE", "IDS_TR_GOAL_OF_THE_DAY",
    "IDS_TR_INSTRUCTIONS", "IDS_TR_WRONG", "IDS_TR_COMPLETED", "IDS_TR_COOKING",
    "IDS_TR_FACTORY", "IDS_TR_DECORATING", "IDS_TR_SHOP", "IDS_TR_FREE", "IDS_TR_ARCADE",
    "IDS_TR_STATS", "IDS_TR_INSTALL", "IDS_TR_PLAY_MODE", "IDS_TR_PARTY_MODE",
    "IDS_TR_LEADERBOARD", "IDS_TR_FAILED", "IDS_TR_BEST_TIME", "IDS_TR_CURRENT_TIME",
    "IDS_TR_NEXT_LEVEL", "IDS_TR_SAVED_SUCCESSFULLY", "IDS_TR_WALLPAPER_SUCESSFULLY_SET",
    "IDS_TR_NOT_ENOUGH_FREE_SPACE_ON_DISK", "IDS_TR_COMING_SOON", "IDS_TR_NEW_RECORD",
    "IDS_TR_GIVE_UP", "IDS_TR_MOVES", "IDS_TR_BEST", "IDS_TR_NEW",
)

# Keys that the game puts on screen; every language must translate them.
SHOWN_KEYS = (
    "IDS_TR_LOADING", "IDS_TR_PLEASE_WAIT", "IDS_TR_PLAY", "IDS_TR_MORE_GAMES",
    "IDS_TR_CHOOSE_RECIPE", "IDS_TR_DONE", "IDS_TR_PLAY_AGAIN", "IDS_TR_TAP",
    "IDS_TR_EXIT_THE_GAME", "IDS_TR_YES", "IDS_TR_NO", "IDS_TR_RESUME_THE_GAME", "IDS_TR_OK",
    "IDS_TR_RATE_US", "IDS_TR_RATE_AND_COMMENT", "IDS_TR_RATE_NOW", "IDS_TR_NOT_NOW",
    "IDS_TR_DO_NOT_ASK_AGAIN",
)

# The publisher service's table: its own files beside the game's, three shown keys, no
# game name.
LUMARO_TABLE = {
    "FILE_PREFIX": "LocLUMARO_",
    "KEYS": ("IDS_TR_MORE_GAMES", "IDS_TR_NEW", "IDS_TR_INSTALL"),
    "SHOWN_KEYS": ("IDS_TR_MORE_GAMES", "IDS_TR_NEW", "IDS_TR_INSTALL"),
    "GAME_NAME_KEY": None,
}

# Script of each language's own words; Latin for every suffix not listed. A
# translated text must not mix scripts inside a word (look-alike letters), and
# its words must be in the language's script; "OK" is accepted everywhere.
SCRIPTS = {
    "RU": {"CYRILLIC"},
    "ZH": {"CJK"},
    "JA": {"CJK", "HIRAGANA", "KATAKANA"},
    "KO": {"HANGUL"},
    "ARA": {"ARABIC"},
    "TH": {"THAI"},
    "HI": {"DEVANAGARI"},
}
LATIN_WORDS_ANYWHERE = {"OK"}
_SCRIPT_PREFIXES = ("LATIN", "CYRILLIC", "ARABIC", "THAI", "DEVANAGARI", "HANGUL", "CJK",
                    "HIRAGANA", "KATAKANA")


def file_name(suffix: str) -> str:
    return FILE_PREFIX + suffix + FILE_EXT


@dataclass
class Entry:
    line: int  # counted from 1
    key: str
    value: str  # after the line-break escapes are applied


@dataclass
class Parsed:
    entries: list[Entry] = field(default_factory=list)
    # Lines that the game skips with a diagnostic: entry lines without "=".
    no_equals: list[int] = field(default_factory=list)

    def table(self) -> dict[str, str]:
        """Key to text as the game holds it: later entries win."""
        return {e.key: e.value for e in self.entries}


def parse(text: str) -> Parsed:
    """Reads a language file's text (byte-order mark already removed) like the game."""
    result = Parsed()
    for number, line in enumerate(text.split("\n"), start=1):
        if len(line) <= 4 or line[0] in "/ ":
            continue
        eq = line.find("=")
        if eq < 0:
            result.no_equals.append(number)
            continue
        value = line[eq + 1 : -1].replace("\\", "\n")
        result.entries.append(Entry(number, line[:eq], value))
    return result


@dataclass
class FileReport:
    name: str
    problems: list[str] = field(default_factory=list)
    parsed: Parsed | None = None

    def add(self, line: int | None, message: str) -> None:
        where = f"{self.name}:{line}" if line else self.name
        self.problems.append(f"{where}: {message}")


def _check_layout(report: FileReport, text: str) -> None:
    """Line endings, the closing line and lines the game would silently skip."""
    lines = text.split("\n")
    last = len(lines)
    if lines[-1] == "" and last > 1:
        last -= 1  # the file ends with a line break: the line before is the last one
    for number, line in enumerate(lines[:last], start=1):
        terminated = number < len(lines)
        body = line[:-1] if terminated and line.endswith("\r") else line
        if terminated and not line.endswith("\r"):
            report.add(number, "line ends with LF instead of CR LF")
        if "\r" in body:
            report.add(number, "stray CR inside the line")
        if number == last:
            if body != END_LINE:
                report.add(number, f'last line must be "{END_LINE}"')
            continue
        if len(line) <= 4:
            if body.strip():
                report.add(number, "line is too short to be read as an entry (ignored)")
        elif line[0] == " " and line.strip():
            report.add(number, "line starts with a space and is ignored")


def _check_value(report: FileReport, entry: Entry) -> None:
    value, key, line = entry.value, entry.key, entry.line
    if value == "":
        report.add(line, f"{key}: empty value")
        return
    for part in value.split("\n"):
        if part == "":
            report.add(line, f"{key}: line break at the start, at the end or twice in a row")
            break
    if any(p != p.strip() for p in value.split("\n")):
        report.add(line, f"{key}: space at the start or end of the text or of one of its lines")
    bad = sorted({f"U+{ord(c):04X}" for c in value if c != "\n" and unicodedata.category(c) == "Cc"})
    if bad:
        report.add(line, f"{key}: control characters {', '.join(bad)}")
    if "\ufeff" in value:
        report.add(line, f"{key}: byte-order mark inside the text")
    if not unicodedata.is_normalized("NFC", value):
        report.add(line, f"{key}: text is not in Unicode NFC form")


def _script(ch: str) -> str | None:
    """Script of a letter or mark by its Unicode name; None for shared characters."""
    name = unicodedata.name(ch, "")
    if name.startswith(("KATAKANA-HIRAGANA", "IDEOGRAPHIC")):
        return "CJK"  # the long-vowel and iteration marks of Japanese and Chinese
    for prefix in _SCRIPT_PREFIXES:
        if name.startswith(prefix):
            return prefix
    return None


def _words(text: str) -> list[str]:
    """Runs of letters and combining marks."""
    words, current = [], ""
    for ch in text:
        if unicodedata.category(ch)[0] in "LM":
            current += ch
        else:
            if current:
                words.append(current)
            current = ""
    if current:
        words.append(current)
    return words


def _check_script(report: FileReport, entry: Entry, allowed: set[str]) -> None:
    for word in _words(entry.value):
        if word in LATIN_WORDS_ANYWHERE:
            continue
        scripts = {_script(c) for c in word} - {None}
        if scripts <= allowed:
            continue
        if len(scripts) > 1:
            report.add(entry.line, f"{entry.key}: word {word!r} mixes scripts {', '.join(sorted(scripts))}")
        else:
            report.add(entry.line, f"{entry.key}: word {word!r} is not in {'/'.join(sorted(allowed))} script")


def check_file(path: Path) -> FileReport:
    report = FileReport(path.name)
    data = path.read_bytes()
    skip = len(BOM) if data.startswith(BOM) else 0
    if not skip:
        report.add(None, "does not begin with a UTF-8 byte-order mark")
    try:
        text = data[skip:].decode("utf-8", errors="strict")
    except UnicodeDecodeError as err:
        report.add(None, f"not valid UTF-8 at byte {skip + err.start}: {err.reason}")
        return report

    _check_layout(report, text)
    parsed = parse(text)
    report.parsed = parsed
    for number in parsed.no_equals:
        report.add(number, "no '=' in the line (the game skips it)")
    seen: dict[str, int] = {}
    for entry in parsed.entries:
        if entry.key != entry.key.strip() or entry.key == "":
            report.add(entry.line, f"key {entry.key!r} is empty or has spaces around it")
        if entry.key in seen:
            report.add(entry.line, f"{entry.key}: duplicate key (first at line {seen[entry.key]})")
        else:
            seen[entry.key] = entry.line
        _check_value(report, entry)
    return report


def _check_keys(report: FileReport, expected: list[str], against: str) -> None:
    assert report.parsed is not None
    lines: dict[str, int] = {}
    order: list[str] = []
    for e in report.parsed.entries:
        if e.key not in lines:
            lines[e.key] = e.line
            order.append(e.key)
    wanted = set(expected)
    missing = [k for k in expected if k not in lines]
    extra = [k for k in order if k not in wanted]
    if missing:
        report.add(None, f"missing keys (against {against}): {', '.join(missing)}")
    for k in extra:
        report.add(lines[k], f"{k}: key not in {against}")
    common = [k for k in order if k in wanted]
    reference = [k for k in expected if k in lines]
    for have, want in zip(common, reference):
        if have != want:
            report.add(lines[have], f"wrong order: {have} where {want} is expected (order of {against})")
            break


def check_dir(directory: Path) -> list[FileReport]:
    reports: dict[str, FileReport] = {}
    missing_files = []
    for suffix in SUFFIXES:
        path = directory / file_name(suffix)
        if path.is_file():
            reports[suffix] = check_file(path)
        else:
            missing_files.append(path.name)

    listing = FileReport(str(directory))
    for name in missing_files:
        listing.add(None, f"missing language file {name}")
    known = {file_name(s) for s in SUFFIXES}
    for path in sorted(directory.glob(FILE_PREFIX + "*")):
        if path.name not in known:
            listing.add(None, f"unexpected language file {path.name}")

    english = reports.get(REFERENCE_SUFFIX)
    if english is not None and english.parsed is not None:
        _check_keys(english, list(KEYS), "the declared key list")
        reference_keys = list(dict.fromkeys(e.key for e in english.parsed.entries))
        reference_name = file_name(REFERENCE_SUFFIX)
        english_text = english.parsed.table()
    else:
        reference_keys, reference_name, english_text = list(KEYS), "the declared key list", {}
    game_name = english_text.get(GAME_NAME_KEY)

    for suffix, report in reports.items():
        if suffix == REFERENCE_SUFFIX or report.parsed is None:
            continue
        _check_keys(report, reference_keys, reference_name)
        allowed = SCRIPTS.get(suffix, {"LATIN"})
        for entry in report.parsed.entries:
            if entry.key in SHOWN_KEYS or entry.value != english_text.get(entry.key):
                _check_script(report, entry, allowed)
        name = report.parsed.table().get(GAME_NAME_KEY)
        if game_name and name is not None and name != game_name:
            report.add(None, f"{GAME_NAME_KEY} is {name!r}, the English file says {game_name!r}")
    return [listing] + list(reports.values())


def main(argv: list[str] | None = None) -> int:
    default_dir = Path(__file__).resolve().parents[2] / "assets" / "lang"
    parser = argparse.ArgumentParser(description="Check the game's language files.")
    parser.add_argument("directory", nargs="?", type=Path, default=default_dir)
    parser.add_argument("--show", metavar="KEY", action="append", default=[],
                        help="print this key's text in every language (repeatable)")
    parser.add_argument("--table", choices=("game", "lumaro"), default="game",
                        help="which string table's files to check (default: the game's)")
    args = parser.parse_args(argv)
    if args.table == "lumaro":
        globals().update(LUMARO_TABLE)

    if not args.directory.is_dir():
        print(f"check_lang: no such directory: {args.directory}", file=sys.stderr)
        return 2
    reports = check_dir(args.directory)
    problems = [p for r in reports for p in r.problems]
    for p in problems:
        print(p)

    for key in args.show:
        print(f"\n{key}:")
        for r in reports[1:]:
            text = r.parsed.table().get(key) if r.parsed else None
            shown = "(none)" if text is None else text.replace("\n", "\\")
            print(f"  {r.name.removeprefix(FILE_PREFIX).removesuffix(FILE_EXT):4} {shown}")

    files = len(reports) - 1
    if problems:
        print(f"check_lang: {len(problems)} problem(s) in {files} file(s)", file=sys.stderr)
        return 1
    print(f"check_lang: {files} files OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
