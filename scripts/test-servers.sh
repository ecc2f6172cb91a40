#!/usr/bin/env bash
# Starts or stops the test servers on loopback, each in a temporary folder, never touching
# the machine's own clusters: PostgreSQL 15, MariaDB, a CouchDB-compatible server, and a
# private ODBC configuration with DSNs for PostgreSQL, MariaDB and SQLite.
#
#   bash scripts/test-servers.sh start   # starts them and writes $STATE/env.sh
#   source "$STATE/env.sh"               # exports how to reach them to the tests
#   bash scripts/test-servers.sh stop
#
# Sourcing this script with "start" also exports the variables into the calling shell.
# STATE defaults to /tmp/tolvaren-test-servers (TOLVAREN_TEST_STATE overrides it).

_tts_main() {
    local action=${1:-start}
    local root state
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    state=${TOLVAREN_TEST_STATE:-/tmp/tolvaren-test-servers}
    case "$action" in
        start) _tts_start "$root" "$state" ;;
        stop) _tts_stop "$state" ;;
        *) echo "usage: $0 start|stop" >&2; return 2 ;;
    esac
}

_tts_port_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

_tts_pick_port() {
    local p=$1
    while ! _tts_port_free "$p"; do p=$((p + 1)); done
    echo "$p"
}

_tts_as_db_user() {
    # PostgreSQL refuses to run as root; by hand as a normal user it runs as that user.
    if [[ $(id -u) -eq 0 ]]; then runuser -u postgres -- "$@"; else "$@"; fi
}

_tts_wait() { # seconds, command...
    local n=$1; shift
    for ((i = 0; i < n * 5; i++)); do "$@" >/dev/null 2>&1 && return 0; sleep 0.2; done
    return 1
}

_tts_start() {
    local root=$1 state=$2
    _tts_stop "$state" >/dev/null 2>&1 || true
    mkdir -p "$state"
    chmod 755 "$state"
    local env="$state/env.sh"
    : >"$env"

    # The bulk insert folder: the servers run here, so it is the physical and the mapped
    # folder at once. PostgreSQL reads it as its own user; MariaDB reads files from it only.
    mkdir -p "$state/bulk"
    chmod 1777 "$state/bulk"
    echo "export TOLVAREN_TEST_BULK_DIR=$state/bulk" >>"$env"

    # PostgreSQL 15 from its own data folder.
    local pgbin=/usr/lib/postgresql/15/bin pgport
    pgport=$(_tts_pick_port 55432)
    mkdir -p "$state/pg"
    [[ $(id -u) -eq 0 ]] && chown postgres: "$state/pg"
    _tts_as_db_user "$pgbin/initdb" -D "$state/pg/data" -U postgres --auth-local=trust \
        --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 >"$state/pg-init.log" 2>&1 \
        || { cat "$state/pg-init.log" >&2; return 1; }
    _tts_as_db_user "$pgbin/pg_ctl" -D "$state/pg/data" -l "$state/pg/server.log" -w \
        -o "-p $pgport -k $state/pg -c listen_addresses=127.0.0.1 -c fsync=off" start \
        >/dev/null || { cat "$state/pg/server.log" >&2; return 1; }
    _tts_as_db_user psql -q -h "$state/pg" -p "$pgport" -U postgres -d postgres \
        -c "CREATE ROLE tolvaren LOGIN SUPERUSER PASSWORD 'tolvaren'" \
        -c "GRANT pg_read_server_files TO tolvaren" \
        -c "CREATE DATABASE tolvaren OWNER tolvaren" >/dev/null
    cat >>"$env" <<VARS
export TOLVAREN_TEST_PG_HOST=127.0.0.1 TOLVAREN_TEST_PG_PORT=$pgport
export TOLVAREN_TEST_PG_USER=tolvaren TOLVAREN_TEST_PG_PASSWORD=tolvaren TOLVAREN_TEST_PG_DB=tolvaren
VARS

    # MariaDB from a fresh data folder.
    local myport mysock="$state/maria/mysqld.sock"
    myport=$(_tts_pick_port 53306)
    mkdir -p "$state/maria"
    mariadb-install-db --no-defaults --datadir="$state/maria/data" --user="$(id -un)" \
        --auth-root-authentication-method=normal --skip-test-db >"$state/maria-init.log" 2>&1 \
        || { cat "$state/maria-init.log" >&2; return 1; }
    nohup mariadbd --no-defaults --datadir="$state/maria/data" --socket="$mysock" \
        --port="$myport" --bind-address=127.0.0.1 --pid-file="$state/maria/mysqld.pid" \
        --user="$(id -un)" --skip-log-bin --innodb-flush-log-at-trx-commit=0 \
        --secure-file-priv="$state/bulk" \
        --log-error="$state/maria/server.log" >/dev/null 2>&1 &
    _tts_wait 60 mariadb --no-defaults -S "$mysock" -u root -e "SELECT 1" \
        || { cat "$state/maria/server.log" >&2; return 1; }
    mariadb --no-defaults -S "$mysock" -u root -e "
        CREATE DATABASE tolvaren CHARACTER SET utf8mb4;
        CREATE USER 'tolvaren'@'127.0.0.1' IDENTIFIED BY 'tolvaren';
        CREATE USER 'tolvaren'@'localhost' IDENTIFIED BY 'tolvaren';
        GRANT ALL PRIVILEGES ON *.* TO 'tolvaren'@'127.0.0.1';
        GRANT ALL PRIVILEGES ON *.* TO 'tolvaren'@'localhost';"
    cat >>"$env" <<VARS
export TOLVAREN_TEST_MARIADB_HOST=127.0.0.1 TOLVAREN_TEST_MARIADB_PORT=$myport
export TOLVAREN_TEST_MARIADB_USER=tolvaren TOLVAREN_TEST_MARIADB_PASSWORD=tolvaren TOLVAREN_TEST_MARIADB_DB=tolvaren
VARS

    # CouchDB-compatible server, in memory, from the project's own npm folder.
    local couchport couchbin="$root/.tools/node_modules/.bin/pouchdb-server"
    couchport=$(_tts_pick_port 55984)
    [[ -x $couchbin ]] || { echo "pouchdb-server missing: run scripts/setup.sh" >&2; return 1; }
    mkdir -p "$state/couch"
    # Grouped so that the recorded pid is the server's own and no shell keeps our output open.
    (
        cd "$state/couch" || exit 1
        nohup "$couchbin" --in-memory --host 127.0.0.1 --port "$couchport" --dir "$state/couch" \
            >"$state/couch/server.log" 2>&1 </dev/null &
        echo $! >"$state/couch/pid"
    )
    _tts_wait 60 curl -sf "http://127.0.0.1:$couchport/" \
        || { cat "$state/couch/server.log" >&2; return 1; }
    echo "export TOLVAREN_TEST_COUCHDB_URL=http://127.0.0.1:$couchport" >>"$env"

    # Firebird 3 server from its own root (configuration, security database, lock and
    # temporary folders), never the system's service.
    local fbport fbroot="$state/firebird" fbsys=/usr/lib/x86_64-linux-gnu/firebird/3.0
    fbport=$(_tts_pick_port 53050)
    [[ -x /usr/sbin/firebird ]] || { echo "firebird3.0-server missing: run scripts/setup.sh" >&2; return 1; }
    mkdir -p "$fbroot/lock" "$fbroot/tmp" "$fbroot/data"
    chmod 777 "$fbroot/data"
    for f in plugins firebird.msg plugins.conf; do ln -s "$fbsys/$f" "$fbroot/$f"; done
    # The engine refuses character-set modules reached through a link: copies.
    cp -rL "$fbsys/intl" "$fbroot/intl"
    cat >"$fbroot/firebird.conf" <<CONF
RemoteServicePort = $fbport
RemoteBindAddress = 127.0.0.1
ServerMode = Super
SecurityDatabase = $fbroot/security3.fdb
AuthServer = Srp
UserManager = Srp
DatabaseAccess = Full
IpcName = tolvaren_test_$fbport
CONF
    echo "security.db = $fbroot/security3.fdb" >"$fbroot/databases.conf"
    # A fresh security database; the Srp plugin makes its user table on first use.
    printf "create database '%s';\ncreate or alter user SYSDBA password 'tolvaren' using plugin Srp;\ncommit;\n" \
        "$fbroot/security3.fdb" | FIREBIRD=$fbroot FIREBIRD_LOCK=$fbroot/lock FIREBIRD_TMP=$fbroot/tmp \
            isql-fb -q -user SYSDBA >"$state/firebird-init.log" 2>&1 \
        || { cat "$state/firebird-init.log" >&2; return 1; }
    (cd "$fbroot" && { FIREBIRD=$fbroot FIREBIRD_LOCK=$fbroot/lock FIREBIRD_TMP=$fbroot/tmp \
        nohup /usr/sbin/firebird >"$fbroot/server.log" 2>&1 & echo $! >"$fbroot/pid"; })
    _tts_wait 30 bash -c "exec 3<>/dev/tcp/127.0.0.1/$fbport" \
        || { cat "$fbroot/server.log" >&2; return 1; }
    cat >>"$env" <<VARS
export TOLVAREN_TEST_FIREBIRD_HOST=127.0.0.1 TOLVAREN_TEST_FIREBIRD_PORT=$fbport
export TOLVAREN_TEST_FIREBIRD_USER=SYSDBA TOLVAREN_TEST_FIREBIRD_PASSWORD=tolvaren TOLVAREN_TEST_FIREBIRD_DB=$fbroot/data
VARS

    # A private ODBC configuration.
    local odbcdir
    odbcdir=$(dirname "$(ls /usr/lib/*/odbc/psqlodbcw.so | head -n 1)")
    mkdir -p "$state/odbc"
    cat >"$state/odbc/odbcinst.ini" <<INI
[PostgreSQL Unicode]
Driver=$odbcdir/psqlodbcw.so

[MariaDB]
Driver=$odbcdir/libmaodbc.so

[SQLite3]
Driver=$odbcdir/libsqlite3odbc.so

[FreeTDS]
Driver=$odbcdir/libtdsodbc.so

[MDBTools]
Driver=$odbcdir/libmdbodbc.so
INI
    cat >"$state/odbc/odbc.ini" <<INI
[TolvarenPG]
Driver=PostgreSQL Unicode
Servername=127.0.0.1
Port=$pgport
Database=tolvaren

[TolvarenMariaDB]
Driver=MariaDB
Server=127.0.0.1
Port=$myport
Database=tolvaren

[TolvarenSQLite]
Driver=SQLite3
Database=$state/odbc/test.sqlite
INI
    cat >>"$env" <<VARS
export ODBCSYSINI=$state/odbc ODBCINI=$state/odbc/odbc.ini
export TOLVAREN_TEST_ODBC_PG=TolvarenPG TOLVAREN_TEST_ODBC_MARIADB=TolvarenMariaDB TOLVAREN_TEST_ODBC_SQLITE=TolvarenSQLite
VARS
    echo "test servers running; environment in $env"
}

_tts_stop() {
    local state=$1
    [[ -d $state ]] || return 0
    if [[ -f $state/pg/data/postmaster.pid ]]; then
        _tts_as_db_user /usr/lib/postgresql/15/bin/pg_ctl -D "$state/pg/data" -m fast -w stop \
            >/dev/null 2>&1 || true
    fi
    if [[ -f $state/maria/mysqld.pid ]]; then
        local pid
        pid=$(cat "$state/maria/mysqld.pid")
        kill "$pid" 2>/dev/null || true
        for ((i = 0; i < 100; i++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    fi
    if [[ -f $state/couch/pid ]]; then
        kill "$(cat "$state/couch/pid")" 2>/dev/null || true
    fi
    if [[ -f $state/firebird/pid ]]; then
        local fbpid
        fbpid=$(cat "$state/firebird/pid")
        kill "$fbpid" 2>/dev/null || true
        for ((i = 0; i < 100; i++)); do kill -0 "$fbpid" 2>/dev/null || break; sleep 0.1; done
    fi
    rm -rf "$state"
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
    set -euo pipefail
    _tts_main "$@"
else
    _tts_main "$@" && [[ ${1:-start} == start ]] \
        && source "${TOLVAREN_TEST_STATE:-/tmp/tolvaren-test-servers}/env.sh"
fi
