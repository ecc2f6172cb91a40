#!/usr/bin/env bash
# Builds every fuzz target (clang with libFuzzer, ASan and UBSan) and runs each once over its
# kept inputs, so that a target that stops building, or a finding that comes back, fails.
# Usage: scripts/fuzz-seeds.sh [build folder, default build-fuzz-seeds]. .ci/run calls it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/fuzz-common.sh"
build=${1:-$root/build-fuzz-seeds}

fuzz_configure "$build"
cmake --build "$build"

failed=()
for binary in "$build"/fuzz_*; do
    [[ -x "$binary" && -f "$binary" ]] || continue
    target=${binary##*/fuzz_}
    seeds="$build/seeds-$target"
    rm -rf "$seeds"
    fuzz_seeds "$target" "$seeds"
    inputs=("$seeds"/*)
    if [[ ! -e "${inputs[0]}" ]]; then
        echo "fuzz_$target: no kept inputs" >&2
        failed+=("$target")
        continue
    fi
    # Given files, libFuzzer runs each once and stops at the first that fails.
    echo "fuzz_$target: ${#inputs[@]} inputs"
    if ! (cd "$build" && ASAN_OPTIONS=detect_leaks=1 "./fuzz_$target" -timeout=60 \
            -rss_limit_mb=2048 "${inputs[@]}" >"$build/run-$target.log" 2>&1); then
        echo "fuzz_$target failed on its kept inputs:" >&2
        tail -n 40 "$build/run-$target.log" >&2
        failed+=("$target")
    fi
done
if ((${#failed[@]})); then
    echo "fuzz targets that failed: ${failed[*]}" >&2
    exit 1
fi
echo "every fuzz target built and ran its kept inputs"
