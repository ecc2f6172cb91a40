#!/usr/bin/env bash
# Fuzzes the LOAD statements of document sources with libFuzzer (clang, ASan and UBSan):
# the statement parser and filter (load), the JSON reader (json) or XML paths over documents
# (xmlpath).
# Usage: scripts/fuzz-load.sh load|json|xmlpath [seconds, default 300] [extra libFuzzer options...]
# Builds into build-fuzz-load/ (never part of the normal build). The corpus grows in
# build-fuzz-load/corpus-<target>, seeded from fuzz/seeds/<target>; findings land in
# build-fuzz-load/findings-<target>/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?"usage: $0 load|json|xmlpath [seconds] [libFuzzer options...]"}
seconds=${2:-300}
shift $(($# < 2 ? $# : 2))
case "$target" in
    load | json | xmlpath) ;;
    *) echo "unknown target: $target (load, json or xmlpath)" >&2; exit 2 ;;
esac
build="$root/build-fuzz-load"

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j2 --target "fuzz_$target"

corpus="$build/corpus-$target"
findings="$build/findings-$target"
mkdir -p "$corpus" "$findings"
cp -n "$root/fuzz/seeds/$target"/* "$corpus"/ 2>/dev/null || true

cd "$build"
ASAN_OPTIONS=detect_leaks=1 "./fuzz_$target" "$corpus" -max_total_time="$seconds" -max_len=4096 \
    -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$findings/" -print_final_stats=1 "$@"
