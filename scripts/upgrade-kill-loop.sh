#!/usr/bin/env bash
# Kills the creation and first connection of a new repository at random moments, round
# after round, and prints per round what the kills left and how the last start ended; never
# part of CI (it takes minutes). Usage: scripts/upgrade-kill-loop.sh [rounds, default 20] [seed]
# Needs a build (scripts/build.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export TOLVAREN_KILL_ROUNDS=${1:-20}
[[ -n "${2:-}" ]] && export TOLVAREN_KILL_SEED=$2
cmake --build "$root/build" --target core_test_upgradekills fbhold >/dev/null
"$root/build/tests/core_test_upgradekills" --gtest_also_run_disabled_tests \
    --gtest_filter=UpgradeKills.DISABLED_KillLoop
