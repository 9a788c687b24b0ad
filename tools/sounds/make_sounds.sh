#!/usr/bin/env bash
# Regenerates every sound of the game into assets/sounds/ as Ogg Vorbis.
# The samples are synthesised by render.py (Python standard library only) and
# encoded by sox; the same inputs always give the same files.
#
# Usage: tools/sounds/make_sounds.sh [OUT_DIR]   (default: assets/sounds)
# Needs: python3, sox with Ogg Vorbis support (Debian: sox libsox-fmt-all).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="${1:-$root/assets/sounds}"

for tool in python3 sox; do
  command -v "$tool" >/dev/null || { echo "make_sounds: $tool is missing" >&2; exit 1; }
done
sox_help="$(sox -h 2>/dev/null || true)"
if ! grep -q 'vorbis' <<<"$sox_help"; then
  echo "make_sounds: sox lacks Ogg Vorbis support (install libsox-fmt-all)" >&2
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 "$here/render.py" "$work"
mkdir -p "$out"

# Vorbis quality: effects are short, so a higher quality costs little; the
# music is long and stereo, so it is kept lower to stay small.
effect_quality=4
music_quality=2

while read -r name kind length; do
  src="$work/$name.wav"
  dst="$out/$name.ogg"
  case "$kind" in
    music)
      # Reverb on three copies, keeping the middle one: its start already
      # holds the tail of the copy before it, so the loop stays seamless.
      sox -R -V1 "$src" -t f32 -L "$work/$name.wet.f32" \
        repeat 2 reverb 35 60 55 80 12 trim "${length}s" "${length}s" gain -n -1.5
      python3 "$here/loop_start.py" "$work/$name.wet.f32" "$work/$name.f32" 2 10
      sox -R -V1 -t f32 -L -r 44100 -c 2 "$work/$name.f32" -C "$music_quality" "$dst"
      ;;
    loop | once)
      sox -R -V1 "$src" -C "$effect_quality" "$dst"
      ;;
    *)
      echo "make_sounds: unknown kind $kind for $name" >&2
      exit 1
      ;;
  esac
  printf 'make_sounds: %-11s %7d bytes\n' "$name.ogg" "$(stat -c %s "$dst")"
done <"$work/manifest.txt"

python3 "$here/check_sounds.py" "$out"
