#!/usr/bin/env bash
# Renders the sample images of the development server from sample_images.art with artview.
#   tools/devserver/sample/make_images.sh [build dir (build/release)]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../../build/release}"
out="$here/images"
mkdir -p "$out"
for symbol in berry_pops cocoa_castle lemon_lane minty_mountain pancake_party jelly_jump \
              cookie_clouds peach_picnic honey_hive caramel_carousel plum_pudding sprinkle_star \
              banner_bg_h banner_bg_v; do
  "$build/artview" "$symbol" --art "$here" --background none --out "$out/$symbol.png"
done
