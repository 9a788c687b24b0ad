#!/usr/bin/env python3
"""The level art in assets/art/levels is exactly what its generator writes: a hand edit of an
.art file, or a generator change whose output was not written back, fails here."""
import filecmp
import os
import subprocess
import sys
import tempfile

LEVELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art", "levels")


def main():
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([sys.executable, os.path.join(LEVELS, "make_levels.py"), "--out", out], check=True)
        written = sorted(f for f in os.listdir(out) if f.endswith(".art"))
        kept = sorted(f for f in os.listdir(LEVELS) if f.endswith(".art"))
        bad = [f for f in written if not filecmp.cmp(os.path.join(out, f), os.path.join(LEVELS, f), shallow=False)
               if f in kept]
        missing = sorted(set(written) - set(kept))
        stray = sorted(set(kept) - set(written))
        for f in bad:
            print(f"{f}: differs from what make_levels.py writes")
        for f in missing:
            print(f"{f}: written by make_levels.py but not in the repository")
        for f in stray:
            print(f"{f}: in the repository but no family writes it")
        if bad or missing or stray:
            return 1
    print(f"{len(written)} level art files match their generator")
    return 0


if __name__ == "__main__":
    sys.exit(main())
