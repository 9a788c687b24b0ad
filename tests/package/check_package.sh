#!/usr/bin/env bash
# Checks the Debian package: lintian finds no error, the menu entry and the metainfo are valid,
# and the game unpacked into a temporary root (dpkg -x) finds its assets and configuration by
# itself, keeps its stores in the XDG data folder, talks to no development server, loads its
# installed HTTP and window modules and draws the same title as the game in the build folder.
#   tests/package/check_package.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
deb="$(ls "$build"/sugarfrost_*.deb)"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT

if ! lintian --fail-on error "$deb" >"$root/lintian.txt" 2>&1; then
  cat "$root/lintian.txt"
  echo "package: lintian reports errors"
  exit 1
fi
grep -v 'running with root privileges' "$root/lintian.txt" || true
dpkg -x "$deb" "$root/pkg"
desktop-file-validate "$root"/pkg/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/pkg/usr/share/metainfo/*.metainfo.xml >/dev/null

# As a player's account would start it: no options, nothing in the environment.
env -u SUGARFROST_CONFIG -u SUGARFROST_DATA_DIR HOME="$root/home" XDG_DATA_HOME="$root/xdg" \
  "$root/pkg/usr/games/sugarfrost" --headless --seconds 6.6 --log "$root/installed.log" \
  --screenshot "$root/installed.png" >/dev/null 2>&1
[ -f "$root/xdg/sugarfrost/stores/localization.json" ] ||
  { echo "package: the installed game kept no store in the XDG data folder"; exit 1; }
if grep -q '8765' "$root/installed.log"; then
  echo "package: the installed game talks to the development server:"
  grep '8765' "$root/installed.log" | head -3
  exit 1
fi
if grep -q 'no HTTP: ' "$root/installed.log"; then
  echo "package: the installed game does not find its HTTP module:"
  grep 'no HTTP: ' "$root/installed.log" | head -1
  exit 1
fi
if grep -q '\[config\]' "$root/installed.log"; then
  echo "package: the installed configuration is not clean:"
  grep '\[config\]' "$root/installed.log"
  exit 1
fi

# Its window, from the installed window module (SDL's dummy driver: no display needed).
env -u SUGARFROST_CONFIG -u SUGARFROST_DATA_DIR HOME="$root/home" XDG_DATA_HOME="$root/xdg" \
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$root/pkg/usr/games/sugarfrost" \
  --exit-after-first-frame >"$root/window.txt" 2>&1 ||
  { cat "$root/window.txt"; echo "package: the installed game cannot open its window"; exit 1; }

"$build/sugarfrost" --headless --seconds 6.6 --data-dir "$root/build-data" \
  --screenshot "$root/built.png" >/dev/null 2>&1
cmp -s "$root/installed.png" "$root/built.png" ||
  { echo "package: the installed game's title differs from the build's"; exit 1; }
echo "package: $(basename "$deb") installs and runs; lintian, desktop-file-validate and appstreamcli pass"
