#!/usr/bin/env bash
# Installs what is missing, builds everything, starts the test servers on loopback, runs
# every test and stops the servers again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
export TOLVAREN_TEST_STATE=${TOLVAREN_TEST_STATE:-$(mktemp -d /tmp/tolvaren-servers.XXXXXX)}
trap 'bash "$root/scripts/test-servers.sh" stop' EXIT
bash "$root/scripts/test-servers.sh" start
source "$TOLVAREN_TEST_STATE/env.sh"
# The tests' databases are thrown away: syncing each page of them to disk only costs time.
sync_free=()
command -v eatmydata >/dev/null && sync_free=(eatmydata)
"${sync_free[@]}" ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)" "$@"
