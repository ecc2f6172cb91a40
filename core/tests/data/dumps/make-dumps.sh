#!/usr/bin/env bash
# Makes the dump fixtures of this folder again: small sample databases with unusual content
# (quotes, backslashes, semicolons inside texts and routines, line breaks, accents, NULLs,
# binary and unsigned columns, reserved words as names), dumped by each engine's own tool.
# Needs the test servers: TOLVAREN_TEST_STATE=... bash scripts/test-servers.sh start, then
# source $TOLVAREN_TEST_STATE/env.sh; Firebird and SQLite run embedded.
set -euo pipefail
out=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- PostgreSQL: pg_dump with COPY data, and with --inserts ---------------------------------
export PGPASSWORD=$TOLVAREN_TEST_PG_PASSWORD
pg=(-X -q -v ON_ERROR_STOP=1 -h "$TOLVAREN_TEST_PG_HOST" -p "$TOLVAREN_TEST_PG_PORT" -U "$TOLVAREN_TEST_PG_USER")
psql "${pg[@]}" -d "$TOLVAREN_TEST_PG_DB" -c "DROP DATABASE IF EXISTS amostra_dump" -c "CREATE DATABASE amostra_dump"
psql "${pg[@]}" -d amostra_dump <<'SQL'
CREATE TABLE "Clientes Ação" (id integer PRIMARY KEY, nome text NOT NULL, obs text,
  valor numeric(20,8), nascimento date, foto bytea);
CREATE TABLE log_cliente (id serial PRIMARY KEY, cliente integer, nota text);
CREATE TABLE "select" ("from" integer, "Order" varchar(30));
INSERT INTO "Clientes Ação" VALUES
 (1, 'O''Brien', 'caminho C:\dados\ e barra \', 12345678901.12345678, '1899-12-31', '\x00ff5c27'),
 (2, 'ponto; e vírgula', E'linha 1\nlinha 2\r\nlinha 3\ttab', -0.00000001, '2018-11-04', NULL),
 (3, 'José "Zé" Müller', E'\\.', NULL, NULL, ''),
 (4, '$$dolar$$', '-- não é comentário; /* nem isto */', 0, '1500-02-28', '\x3b');
INSERT INTO "select" VALUES (1, 'a;b'), (NULL, NULL);
CREATE FUNCTION registra() RETURNS trigger LANGUAGE plpgsql AS $body$
BEGIN
  -- um ";" dentro da rotina; e um texto com ponto e vírgula
  INSERT INTO log_cliente (cliente, nota) VALUES (NEW.id, 'novo; ' || NEW.nome);
  RETURN NEW;
END;
$body$;
CREATE TRIGGER tr_cliente AFTER INSERT ON "Clientes Ação" FOR EACH ROW EXECUTE FUNCTION registra();
CREATE VIEW v_clientes AS SELECT id, nome FROM "Clientes Ação" WHERE nome <> ';';
CREATE RULE r_select AS ON INSERT TO "select" DO ALSO (
  INSERT INTO log_cliente (cliente, nota) VALUES (NEW."from", 'regra 1');
  INSERT INTO log_cliente (cliente, nota) VALUES (NEW."from", 'regra 2'));
INSERT INTO log_cliente (cliente, nota) VALUES (99, 'anterior');
SQL
dump=(-h "$TOLVAREN_TEST_PG_HOST" -p "$TOLVAREN_TEST_PG_PORT" -U "$TOLVAREN_TEST_PG_USER" --no-owner --no-privileges amostra_dump)
pg_dump "${dump[@]}" >"$out/postgresql-copy.sql"
pg_dump --inserts "${dump[@]}" >"$out/postgresql-inserts.sql"
psql "${pg[@]}" -d "$TOLVAREN_TEST_PG_DB" -c "DROP DATABASE amostra_dump"

# --- MariaDB: mariadb-dump with routines and triggers ---------------------------------------
my=(--no-defaults --default-character-set=utf8mb4 -h "$TOLVAREN_TEST_MARIADB_HOST" -P "$TOLVAREN_TEST_MARIADB_PORT"
    -u "$TOLVAREN_TEST_MARIADB_USER" "-p$TOLVAREN_TEST_MARIADB_PASSWORD")
mariadb "${my[@]}" -e "DROP DATABASE IF EXISTS amostra_dump; CREATE DATABASE amostra_dump CHARACTER SET utf8mb4"
mariadb "${my[@]}" amostra_dump <<'SQL'
CREATE TABLE `Clientes Ação` (id INT UNSIGNED PRIMARY KEY, nome VARCHAR(100) NOT NULL, obs TEXT,
  valor DECIMAL(20,8), nascimento DATE, foto VARBINARY(20), grande BIGINT UNSIGNED) ENGINE=InnoDB;
CREATE TABLE log_cliente (id INT AUTO_INCREMENT PRIMARY KEY, cliente INT, nota TEXT) ENGINE=InnoDB;
CREATE TABLE `select` (`from` INT, `Order` VARCHAR(30)) ENGINE=InnoDB;
INSERT INTO `Clientes Ação` VALUES
 (1, 'O''Brien', 'caminho C:\\dados\\ e barra \\', 12345678901.12345678, '1899-12-31', X'00FF5C27', 18446744073709551615),
 (2, 'ponto; e vírgula', 'linha 1\nlinha 2\r\nlinha 3\ttab', -0.00000001, '2018-11-04', NULL, 0),
 (3, 'José "Zé" Müller', '\\\'; DELETE FROM log_cliente; --', NULL, NULL, X'', NULL),
 (4, 'emoji 😀', '/* não é comentário; */ # nem isto', 0, '1000-01-01', X'3B', 1);
INSERT INTO `select` VALUES (1, 'a;b'), (NULL, NULL);
INSERT INTO log_cliente (cliente, nota) VALUES (99, 'anterior');
DELIMITER //
CREATE PROCEDURE registra(IN p_id INT, IN p_nota TEXT)
BEGIN
  DECLARE v INT DEFAULT 0;
  -- um ";" dentro da rotina
  IF p_id > 0 THEN
    SET v = p_id;
  END IF;
  INSERT INTO log_cliente (cliente, nota) VALUES (v, CONCAT('proc; ', p_nota));
END //
CREATE FUNCTION dobra(x INT) RETURNS INT DETERMINISTIC
BEGIN
  RETURN x * 2;
END //
CREATE TRIGGER tr_cliente AFTER INSERT ON `Clientes Ação` FOR EACH ROW
BEGIN
  INSERT INTO log_cliente (cliente, nota) VALUES (NEW.id, CONCAT('novo; ', NEW.nome));
END //
DELIMITER ;
CREATE VIEW v_clientes AS SELECT id, nome FROM `Clientes Ação` WHERE nome <> ';';
SQL
# --hex-blob: a dump is read as UTF-8 text, and raw binary bytes are no text.
mariadb-dump --no-defaults -h "$TOLVAREN_TEST_MARIADB_HOST" -P "$TOLVAREN_TEST_MARIADB_PORT" \
    -u "$TOLVAREN_TEST_MARIADB_USER" "-p$TOLVAREN_TEST_MARIADB_PASSWORD" \
    --routines --triggers --hex-blob --skip-dump-date amostra_dump >"$out/mariadb-routines.sql"
mariadb "${my[@]}" -e "DROP DATABASE amostra_dump"

# --- Firebird: isql-fb -x extract, then rows and an EXECUTE BLOCK (isql extracts no data) ----
export FIREBIRD=${FIREBIRD:-/tmp/tolvaren-test-firebird}
isql-fb -q -ch UTF8 -user SYSDBA <<SQL
CREATE DATABASE '$work/amostra.fdb' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8;
CREATE DOMAIN D_VALOR AS NUMERIC(18,6);
CREATE EXCEPTION E_NEGATIVO 'Valor negativo; não permitido';
CREATE GENERATOR G_LOG;
CREATE TABLE "Clientes Ação" (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(100) NOT NULL,
  OBS BLOB SUB_TYPE TEXT, VALOR D_VALOR, NASCIMENTO DATE, FOTO BLOB SUB_TYPE BINARY, GRANDE BIGINT);
CREATE TABLE LOG_CLIENTE (ID INTEGER NOT NULL PRIMARY KEY, CLIENTE INTEGER, NOTA VARCHAR(200));
CREATE TABLE "select" ("from" INTEGER, "Order" VARCHAR(30));
CREATE VIEW V_CLIENTES AS SELECT ID, NOME FROM "Clientes Ação" WHERE NOME <> ';';
SET TERM ^ ;
CREATE TRIGGER LOG_CLIENTE_BI FOR LOG_CLIENTE ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(G_LOG, 1);
END^
CREATE TRIGGER TR_CLIENTE FOR "Clientes Ação" ACTIVE AFTER INSERT POSITION 0 AS
BEGIN
  -- um ";" dentro da rotina
  INSERT INTO LOG_CLIENTE (CLIENTE, NOTA) VALUES (NEW.ID, 'novo; ' || NEW.NOME);
END^
CREATE PROCEDURE REGISTRA (P_ID INTEGER, P_NOTA VARCHAR(100))
AS
DECLARE VARIABLE V INTEGER = 0;
BEGIN
  IF (P_ID < 0) THEN EXCEPTION E_NEGATIVO;
  V = P_ID;
  INSERT INTO LOG_CLIENTE (CLIENTE, NOTA) VALUES (:V, 'proc; ' || :P_NOTA);
END^
SET TERM ; ^
COMMIT;
SQL
isql-fb -x -ch UTF8 -user SYSDBA "$work/amostra.fdb" | sed "s|$work/||" >"$out/firebird-extract.sql"
cat >>"$out/firebird-extract.sql" <<'SQL'

/* Rows and a block written after the extract: isql -x extracts no data. */
INSERT INTO "Clientes Ação" (ID, NOME, OBS, VALOR, NASCIMENTO, FOTO, GRANDE)
  VALUES (1, 'O''Brien', 'caminho C:\dados\ e barra \', 123456789012.123456, '1899-12-31',
  x'00FF5C27', 9223372036854775807);
INSERT INTO "Clientes Ação" (ID, NOME, OBS, VALOR, NASCIMENTO, FOTO, GRANDE)
  VALUES (2, 'ponto; e vírgula', 'linha 1
linha 2;
-- linha 3', -0.000001, '2018-11-04', NULL, 0);
INSERT INTO "Clientes Ação" (ID, NOME, OBS, VALOR, NASCIMENTO, FOTO, GRANDE)
  VALUES (3, 'José "Zé" Müller', 'SET TERM ^ ; COMMIT WORK;', NULL, NULL, x'', NULL);
INSERT INTO "select" VALUES (1, 'a;b');
INSERT INTO "select" VALUES (NULL, NULL);
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE I INTEGER = 0;
BEGIN
  WHILE (I < 3) DO
  BEGIN
    I = I + 1;
    EXECUTE PROCEDURE REGISTRA(:I, 'bloco; ' || :I);
  END
END^
SET TERM ; ^
COMMIT WORK;
SQL

# --- SQLite: sqlite3 .dump ------------------------------------------------------------------
sqlite3 "$work/amostra.sqlite" <<'SQL'
CREATE TABLE "Clientes Ação" (id INTEGER PRIMARY KEY, nome TEXT NOT NULL, obs TEXT, valor NUMERIC,
  nascimento DATE, foto BLOB, grande INTEGER);
CREATE TABLE log_cliente (id INTEGER PRIMARY KEY AUTOINCREMENT, cliente INTEGER, nota TEXT);
CREATE TABLE "select" ("from" INTEGER, [Order] VARCHAR(30));
INSERT INTO "Clientes Ação" VALUES
 (1, 'O''Brien', 'caminho C:\dados\ e barra \', '12345678901.12345678', '1899-12-31', X'00FF5C27', 9223372036854775807),
 (2, 'ponto; e vírgula', 'linha 1' || char(10) || 'linha 2' || char(13,10) || 'linha 3' || char(9) || 'tab', -0.00000001, '2018-11-04', NULL, 0),
 (3, 'José "Zé" Müller', 'BEGIN; END; COMMIT;', NULL, NULL, X'', NULL),
 (4, 'emoji 😀', '-- não é comentário; /* nem isto */', 0, '1500-02-28', X'3B', -1);
INSERT INTO "select" VALUES (1, 'a;b'), (NULL, NULL);
INSERT INTO log_cliente (cliente, nota) VALUES (99, 'anterior');
CREATE TRIGGER tr_cliente AFTER INSERT ON "Clientes Ação" BEGIN
  -- um ";" dentro do gatilho
  INSERT INTO log_cliente (cliente, nota) VALUES (NEW.id, 'novo; ' || NEW.nome);
END;
CREATE VIEW v_clientes AS SELECT id, nome FROM "Clientes Ação" WHERE nome <> ';';
CREATE INDEX ix_nome ON "Clientes Ação" (nome);
SQL
sqlite3 "$work/amostra.sqlite" .dump >"$out/sqlite-dump.sql"
echo "dumps written to $out"
