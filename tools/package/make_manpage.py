#!/usr/bin/env python3
"""Writes the sugarfrost(6) manual page from the program's own --help text.

    make_manpage.py SUGARFROST OUT.6
"""
import re
import subprocess
import sys


def roff(text: str) -> str:
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text.startswith((".", "'")) else text


def main() -> int:
    exe, out = sys.argv[1], sys.argv[2]
    help_text = subprocess.run([exe, "--help"], check=True, capture_output=True, text=True).stdout
    usage, _, options = help_text.partition("\n\n")
    synopsis = [re.sub(r"^(usage:)?\s*", "", line) for line in usage.splitlines()]
    page = [
        '.TH SUGARFROST 6 "" "Sugarfrost" "Games"',
        ".SH NAME",
        "sugarfrost \\- a cooking game for young children",
        ".SH SYNOPSIS",
    ]
    for line in synopsis:
        if line.startswith("sugarfrost"):
            page += [".br" if page[-1] != ".SH SYNOPSIS" else "", ".B sugarfrost"]
            page.append(roff(line[len("sugarfrost"):].strip()))
        else:
            page.append(roff(line.strip()))
    page = [p for p in page if p]
    page += [
        ".SH DESCRIPTION",
        "Children bake and decorate cakes with touch or the mouse. Tilting is done with the",
        "Right or D and Left or A keys, shaking with S, or with the pointer alternatives the game",
        "shows; Escape goes back and F11 toggles full screen.",
        ".SH OPTIONS",
    ]
    for line in options.splitlines():
        m = re.match(r"^  (--\S+(?: \S+)?)\s{2,}(.*)$", line) or re.match(r"^  (--\S+ \S+)\s+(.*)$", line)
        if m:
            page += [".TP", ".B " + roff(m.group(1)), roff(m.group(2))]
        elif line.strip():
            page.append(roff(line.strip()))
    page += [
        ".SH FILES",
        ".TP",
        ".I $XDG_DATA_HOME/sugarfrost",
        "(by default",
        ".IR ~/.local/share/sugarfrost )",
        "the game's stores and files: the chosen language and what the child has done.",
        ".TP",
        ".I /usr/share/games/sugarfrost",
        "pictures, sounds, language files and the configuration.",
        ".TP",
        ".I /usr/lib/games/sugarfrost",
        "the window and HTTP modules, loaded when the game opens its window and when it first",
        "goes online.",
        ".SH ENVIRONMENT",
        ".TP",
        ".B SUGARFROST_DATA_DIR",
        "another folder for the game's stores and files.",
        ".TP",
        ".B SUGARFROST_CONFIG",
        "another configuration file.",
    ]
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(page) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
