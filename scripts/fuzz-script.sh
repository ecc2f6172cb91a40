#!/usr/bin/env bash
# Fuzzes the user-code language (compiling, then running what compiles) with libFuzzer (clang).
# Usage: scripts/fuzz-script.sh [seconds, default 300] [extra libFuzzer options...]
# Builds into build-fuzz/ (never part of the normal build); findings land in build-fuzz/findings.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-300}
shift || true
build="$root/build-fuzz"

source "$root/scripts/fuzz-common.sh"

fuzz_configure "$build"
cmake --build "$build" -j2 --target fuzz_script

corpus="$build/corpus"
mkdir -p "$build/findings"
fuzz_seeds script "$corpus"

cd "$build"
ASAN_OPTIONS=detect_leaks=1 ./fuzz_script "$corpus" -max_total_time="$seconds" -max_len=4096 \
    -timeout=10 -rss_limit_mb=2048 -dict="$root/fuzz/script.dict" -artifact_prefix="$build/findings/" \
    -print_final_stats=1 "$@"
