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

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j2 --target "fuzz_$reader"

# The fixtures sit beside the project, or beside the folder of its work trees.
fixtures="$root/../shared/fixtures"
[[ -d "$fixtures" ]] || fixtures="$root/../../shared/fixtures"

corpus="$build/corpus-$reader"
findings="$build/findings-$reader"
mkdir -p "$corpus" "$findings"
cp -n "$root/fuzz/seeds/$reader"/* "$corpus"/ 2>/dev/null || true
if [[ -d "$fixtures" ]]; then
    case "$reader" in
        xlsx) cp -n "$fixtures"/excel/*.xlsx "$corpus"/ 2>/dev/null || true ;;
        paradox)
            cp -n "$fixtures/paradox/country.db" "$corpus/country.db" 2>/dev/null || true
            # A table and its memo file, joined as the target reads them.
            { cat "$fixtures/paradox/TypSammlung.DB"; printf '#MBFILE#'
              cat "$fixtures/paradox/TypSammlung.MB"; } > "$corpus/typsammlung.db+mb" ;;
    esac
fi

cd "$build"
ASAN_OPTIONS=detect_leaks=1 "./fuzz_$reader" "$corpus" -max_total_time="$seconds" \
    -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$findings/" \
    -print_final_stats=1 "$@"
