#!/usr/bin/env bash
# Fetches the source of the system's libpng (Debian's package, with Debian's patches) into DIR,
# so the PNG target can build the decoder itself with coverage. Uses apt with a private state
# folder and the system's own package sources, turned into source entries; changes nothing of
# the system's apt set-up. Does nothing when DIR already holds the source.
#   fuzz/fetch-libpng.sh DIR
set -euo pipefail
out="$1"
[ -f "$out/png.c" ] && exit 0
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/parts" "$work/lists/partial" "$work/cache/archives/partial" "$work/src"

# The system's package sources, as source entries.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed -E 's/^Types:.*$/Types: deb-src/' "$f" > "$work/parts/$(basename "$f")"
done
: > "$work/sources.list"
[ -f /etc/apt/sources.list ] && sed -nE 's/^deb (.*)$/deb-src \1/p' /etc/apt/sources.list > "$work/sources.list"

apt_opts=(-q -o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts="$work/parts"
          -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/cache" -o Debug::NoLocking=1
          -o APT::Sandbox::User=root)
apt-get "${apt_opts[@]}" update >/dev/null
# The installed version first, then every other one the sources list (a mirror may lack some).
installed="$(dpkg-query -W -f='${source:Version}' libpng16-16 2>/dev/null || true)"
versions="$( { echo "$installed"
  apt-cache "${apt_opts[@]}" showsrc libpng1.6 2>/dev/null | sed -n 's/^Version: //p'; } |
  awk 'NF && !seen[$0]++')"
for v in $versions; do
  (cd "$work/src" && apt-get "${apt_opts[@]}" source "libpng1.6=$v" >/dev/null 2>&1) && break
  rm -rf "${work:?}/src/"*
done
tree="$(find "$work/src" -maxdepth 1 -mindepth 1 -type d -name 'libpng*' | head -1)"
[ -f "$tree/png.c" ] || { echo "fetch-libpng: no source tree" >&2; exit 1; }
mkdir -p "$out"
cp "$tree"/*.c "$tree"/*.h "$out"/
cp "$tree/scripts/pnglibconf.h.prebuilt" "$out/pnglibconf.h"
echo "libpng1.6 $v" > "$out/SOURCE"
