#!/usr/bin/env bash
# Installs what is missing, builds and starts the desktop program. Its home folder (the
# embedded Firebird root, Tolvaren.cfg, Dados/) is build/bin unless TOLVAREN_HOME is set.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" --target Tolvaren
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    exec xvfb-run -a "$root/build/bin/Tolvaren" "$@"
fi
exec "$root/build/bin/Tolvaren" "$@"
