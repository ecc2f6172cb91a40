#!/usr/bin/env bash
# Fuzzes one file-source reader with libFuzzer (clang, ASan and UBSan) for a while: the
# .xlsx, CSV and Paradox readers, and the LOAD statements of document sources (load: the
# statement parser and filter; json: the JSON reader; xmlpath: XML paths over documents).
# Usage: scripts/fuzz-files.sh xlsx|csv|paradox|load|json|xmlpath [seconds, default 300]
#        [extra libFuzzer options...]
# Builds into build-fuzz-files/ (never part of the normal build). The corpus grows in
# build-fuzz-files/corpus-<reader>, seeded from fuzz/seeds/<reader> (with the inputs of past
# findings) and the shared fixtures; findings land in build-fuzz-files/findings-<reader>/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
reader=${1:?"usage: $0 xlsx|csv|paradox|load|json|xmlpath [seconds] [libFuzzer options...]"}
seconds=${2:-300}
shift $(($# < 2 ? $# : 2))
case "$reader" in
    xlsx) max_len=16384 ;;
    csv) max_len=4096 ;;
    paradox) max_len=16384 ;;
    load | json | xmlpath) max_len=4096 ;;
    *) echo "unknown reader: $reader (xlsx, csv, paradox, load, json or xmlpath)" >&2; exit 2 ;;
esac
build="$root/build-fuzz-files"
source "$root/scripts/fuzz-common.sh"

fuzz_configure "$build"
cmake --build "$build" -j2 --target "fuzz_$reader"

corpus="$build/corpus-$reader"
findings="$build/findings-$reader"
mkdir -p "$findings"
fuzz_seeds "$reader" "$corpus"

cd "$build"
ASAN_OPTIONS=detect_leaks=1 "./fuzz_$reader" "$corpus" -max_total_time="$seconds" \
    -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$findings/" \
    -print_final_stats=1 "$@"
