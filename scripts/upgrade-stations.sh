#!/usr/bin/env bash
# Four stations upgrade a repository of the base schema at the same moment, round after
# round, and the script prints per round whether anything went wrong, then the number of
# damaged rounds; never part of CI (it takes long).
# Usage: scripts/upgrade-stations.sh [rounds, default 50]
# Needs a build (scripts/build.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export TOLVAREN_STATION_ROUNDS=${1:-50}
cmake --build "$root/build" --target core_test_repositoryhealth >/dev/null
"$root/build/tests/core_test_repositoryhealth" --gtest_also_run_disabled_tests \
    --gtest_filter=RepositoryUpgradeStations.DISABLED_FourStationsLoop
