#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (outside the g++ build) and runs each briefly.
#   fuzz/run-brief.sh [seconds for the length-prefixed reader (15)] [seconds for PNG (5)]
# Build output and the growing corpora live in build/fuzz/ (SF_FUZZ_DIR to change).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${SF_FUZZ_DIR:-$root/build/fuzz}"
lp_seconds="${1:-15}"
png_seconds="${2:-5}"
cxx="${SF_FUZZ_CXX:-clang++-14}"
mkdir -p "$out"

flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$root")
dev="$root/runtime/device"

"$cxx" "${flags[@]}" -o "$out/length_prefixed_fuzz" \
  "$root/fuzz/length_prefixed_fuzz.cpp" \
  "$dev/length_prefixed.cpp" "$root/runtime/core/utf8.cpp" "$dev/files.cpp" "$dev/atomic_file.cpp" \
  "$dev/places.cpp" "$dev/secrets.cpp" "$root/runtime/core/log.cpp"

"$cxx" "${flags[@]}" -o "$out/png_decode_fuzz" \
  "$root/fuzz/png_decode_fuzz.cpp" "$dev/png.cpp" "$root/runtime/core/log.cpp" -lpng

run() {  # corpus seconds max_len binary
  local corpus="$out/corpus/$1"
  mkdir -p "$corpus"
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
    "$out/$4" -max_total_time="$2" -max_len="$3" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$out/$1-" -print_final_stats=1 "$corpus" "$root/fuzz/seeds/$1"
}
run length_prefixed "$lp_seconds" 70000 length_prefixed_fuzz
run png "$png_seconds" 20000 png_decode_fuzz
echo "fuzz: no crashes"
