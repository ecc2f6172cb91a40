#!/usr/bin/env bash
# Installs everything Tolvaren needs to build, run and test on Debian 12.
# This is the one list of Debian packages: later work only adds to it.
set -euo pipefail

PACKAGES=(
    # build
    build-essential cmake ninja-build ccache pkg-config git lld
    # Qt 6 and its SQL drivers
    qt6-base-dev qt6-base-dev-tools libqt6sql6-ibase libqt6sql6-psql libqt6sql6-mysql
    libqt6sql6-sqlite libqt6sql6-odbc libgl-dev
    # interface languages: lupdate/lrelease, their CMake package, Qt's own translations
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    # Firebird 3: embedded engine, client, headers, message file
    firebird3.0-server-core firebird3.0-common firebird3.0-utils firebird-dev libfbclient2
    # servers the tests start on loopback, and the tests' throwaway writes without syncs
    postgresql-15 mariadb-server mariadb-client firebird3.0-server eatmydata
    # client libraries and ODBC
    libpq-dev libmariadb-dev sqlite3 libsqlite3-dev unixodbc unixodbc-dev
    odbc-postgresql odbc-mariadb libsqliteodbc tdsodbc odbc-mdbtools mdbtools mdbtools-dev
    # file formats and helpers
    libsodium-dev libquazip1-qt6-dev libfreexl-dev pxlib-dev libxlsxwriter-dev
    libqscintilla2-qt6-dev libxml2-dev libdtl-dev
    # tests
    libgtest-dev libgmock-dev xvfb xauth curl clang
    # fuzz targets: libFuzzer and the sanitizers (only recommended by clang)
    libclang-rt-14-dev
    # benchmarks only: the open-source loader bench_convert compares against
    pgloader
)
# Node.js may come from elsewhere with its own npm; Debian's npm conflicts with that.
command -v npm >/dev/null 2>&1 || PACKAGES+=(nodejs npm)

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The CouchDB-compatible test server lives in a folder of the project, never globally. It
# runs in memory, so its native storage modules are not built (no compiler or headers needed).
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ ! -x "$root/.tools/node_modules/.bin/pouchdb-server" ]]; then
    mkdir -p "$root/.tools"
    (cd "$root/.tools" && npm install --no-audit --no-fund --loglevel=error --ignore-scripts pouchdb-server@4.2.0 >/dev/null)
fi
