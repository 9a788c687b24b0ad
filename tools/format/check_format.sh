#!/usr/bin/env bash
# Every C++ file in the repository is as the repository's .clang-format writes it. Lists the
# files that are not; `clang-format -i FILE` mends one.
set -uo pipefail
cd "$(dirname "$0")/../.."
format="${CLANG_FORMAT:-clang-format}"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list() { git ls-files -z '*.cpp' '*.hpp' '*.h' '*.cc'; }
else
  list() { find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' -o -name '*.cc' \) -print0; }
fi
count=$(list | tr -cd '\0' | wc -c)
bad=$(list | xargs -0 -P "$(nproc)" -n 16 "$format" --dry-run --Werror 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/\1/p' | sort -u)
if [ -n "$bad" ]; then
  echo "not formatted (clang-format -i mends them):"
  echo "$bad"
  exit 1
fi
echo "$count C++ files formatted"
