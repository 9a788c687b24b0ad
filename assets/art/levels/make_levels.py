#!/usr/bin/env python3
"""Writes the level art: one module per family of levels writes its scenes, then common.art
(the pieces they share, made as the families use them). Run it from anywhere after changing a
drawing (pictures.py), a shared piece (common.py, bowls.py) or a layout (the family modules);
the .art files are its output and are not edited by hand.

    python3 make_levels.py [--out FOLDER]

A new family adds its module to FAMILIES, one line.
"""
import argparse
import importlib
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

FAMILIES = [
    "mixing_levels",
    "single_pour_levels",
    "pour_mix_levels",
    "two_batch_levels",
    "oven_levels",
    "decorating_levels",
    "serving_levels",
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=HERE, help="the folder to write into (default: this one)")
    out = parser.parse_args().out
    os.makedirs(out, exist_ok=True)
    for name in FAMILIES:
        importlib.import_module(name).make(out)
    from common import common
    common.write(os.path.join(out, "common.art"))


if __name__ == "__main__":
    main()
