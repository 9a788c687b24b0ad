#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (outside the g++ build) and runs each briefly.
#   fuzz/run-brief.sh [seconds per target (4)] [target ...]
# With no targets named, every target runs. Build output, the growing corpora and any crash
# inputs live in build/fuzz/ (SF_FUZZ_DIR to change). fuzz/README.md says how to run longer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${SF_FUZZ_DIR:-$root/build/fuzz}"
seconds="${1:-4}"
shift || true
cxx="${SF_FUZZ_CXX:-clang++-14}"
cc="${SF_FUZZ_CC:-clang-14}"
mkdir -p "$out"

san=(-g -O1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined)
flags=(-std=c++20 "${san[@]}" -fsanitize=fuzzer -I"$root")
dev="$root/runtime/device"
log="$root/runtime/core/log.cpp"

# The PNG decoder is built from libpng's own source with coverage, so the fuzzer sees inside
# it; without the source (no package sources reachable) the system's library is used.
png_flags=()
png_libs=(-lpng)
if "$root/fuzz/fetch-libpng.sh" "$out/libpng" 2>"$out/libpng-fetch.log"; then
  mkdir -p "$out/libpng-obj"
  objs=()
  for c in "$out"/libpng/png*.c; do
    case "$(basename "$c")" in pngtest.c) continue ;; esac
    o="$out/libpng-obj/$(basename "$c" .c).o"
    [ "$o" -nt "$c" ] || "$cc" "${san[@]}" -fsanitize=fuzzer-no-link -DPNG_ARM_NEON_OPT=0 \
      -I"$out/libpng" -c "$c" -o "$o" &
    objs+=($!)
  done
  for p in "${objs[@]}"; do wait "$p" || { echo "fuzz: libpng did not build"; exit 1; }; done
  png_flags=(-I"$out/libpng")
  png_libs=("$out"/libpng-obj/*.o -lz)
else
  echo "fuzz: libpng source not fetched (see $out/libpng-fetch.log); PNG target uses the system library"
fi

# name: sources after the target's own file
declare -A sources=(
  [length_prefixed]="$dev/length_prefixed.cpp $root/runtime/core/utf8.cpp $dev/files.cpp $dev/atomic_file.cpp $dev/places.cpp $dev/secrets.cpp $log"
  [png_decode]="$dev/png.cpp $log"
  [json]="$dev/json.cpp"
  [config]="$dev/config.cpp $dev/json.cpp $dev/atomic_file.cpp $dev/secrets.cpp $dev/url_opener.cpp $log"
  [store]="$dev/store.cpp $dev/json.cpp $dev/atomic_file.cpp $log"
  [language]="$root/localization/localization_dictionary.cpp $root/runtime/core/utf8.cpp $dev/atomic_file.cpp $log"
  [art_file]="$root/runtime/core/utf8.cpp $root/runtime/art/doc.cpp $root/runtime/art/reader.cpp $root/runtime/art/content_reader.cpp $root/runtime/art/fields.cpp $root/runtime/art/path_syntax.cpp $root/runtime/art/error.cpp $log"
  [art_path]="$root/runtime/art/path_syntax.cpp $root/runtime/art/error.cpp"
  [html]="$root/runtime/text/html.cpp $root/runtime/text/rich_text.cpp $root/runtime/text/style_sheet.cpp $root/runtime/core/utf8.cpp"
  [lumaro_answers]="$root/lumaro/utils/service_answers.cpp $dev/json.cpp $log"
  [notice_cleaning]="$root/privacy/notice_cleaning.cpp"
  [privacy_answer]="$root/privacy/zone_answer.cpp $root/runtime/core/utf8.cpp $dev/json.cpp"
  [more_games_cache]="$root/lumaro/more_games/game_info.cpp $root/lumaro/utils/service_answers.cpp $dev/json.cpp $log"
  [installed_games]="$root/lumaro/utils/storage_installed_games.cpp $dev/files.cpp $dev/length_prefixed.cpp $root/runtime/core/utf8.cpp $dev/atomic_file.cpp $dev/places.cpp $dev/secrets.cpp $dev/store.cpp $dev/json.cpp $log"
)
# name: longest input
declare -A max_len=(
  [length_prefixed]=70000 [png_decode]=20000 [json]=20000 [config]=20000 [store]=20000
  [language]=70000 [art_file]=20000 [art_path]=4000 [html]=4000 [lumaro_answers]=20000
  [installed_games]=8000 [more_games_cache]=8000 [notice_cleaning]=20000 [privacy_answer]=8000
)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(length_prefixed png_decode json config store language
                                    art_file art_path html lumaro_answers installed_games
                                    more_games_cache notice_cleaning privacy_answer)

pids=()
for t in "${targets[@]}"; do
  extra=()
  libs=()
  if [ "$t" = png_decode ]; then extra=("${png_flags[@]}"); libs=("${png_libs[@]}"); fi
  # shellcheck disable=SC2086
  "$cxx" "${flags[@]}" "${extra[@]}" -o "$out/${t}_fuzz" "$root/fuzz/${t}_fuzz.cpp" \
    ${sources[$t]} "${libs[@]}" &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p" || { echo "fuzz: a target did not build"; exit 1; }; done

for t in "${targets[@]}"; do
  corpus="$out/corpus/$t"
  mkdir -p "$corpus"
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
    "$out/${t}_fuzz" -max_total_time="$seconds" -max_len="${max_len[$t]}" -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix="$out/$t-" -print_final_stats=1 \
      "$corpus" "$root/fuzz/seeds/$t" 2>"$out/$t.log" ||
    { tail -40 "$out/$t.log"; echo "fuzz: $t failed"; exit 1; }
  echo "fuzz: $t $(grep -o 'stat::number_of_executed_units: [0-9]*' "$out/$t.log" |
    grep -o '[0-9]*') runs in ${seconds}s"
done
echo "fuzz: no crashes"
