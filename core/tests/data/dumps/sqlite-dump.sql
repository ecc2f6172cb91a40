PRAGMA foreign_keys=OFF;
BEGIN TRANSACTION;
CREATE TABLE IF NOT EXISTS "Clientes Ação" (id INTEGER PRIMARY KEY, nome TEXT NOT NULL, obs TEXT, valor NUMERIC,
  nascimento DATE, foto BLOB, grande INTEGER);
INSERT INTO "Clientes Ação" VALUES(1,'O''Brien','caminho C:\dados\ e barra \',12345678901.123456954,'1899-12-31',X'00ff5c27',9223372036854775807);
INSERT INTO "Clientes Ação" VALUES(2,'ponto; e vírgula',replace(replace('linha 1\nlinha 2\r\nlinha 3	tab','\r',char(13)),'\n',char(10)),-1.0000000000000000209e-08,'2018-11-04',NULL,0);
INSERT INTO "Clientes Ação" VALUES(3,'José "Zé" Müller','BEGIN; END; COMMIT;',NULL,NULL,X'',NULL);
INSERT INTO "Clientes Ação" VALUES(4,'emoji 😀','-- não é comentário; /* nem isto */',0,'1500-02-28',X'3b',-1);
CREATE TABLE log_cliente (id INTEGER PRIMARY KEY AUTOINCREMENT, cliente INTEGER, nota TEXT);
INSERT INTO log_cliente VALUES(1,99,'anterior');
CREATE TABLE IF NOT EXISTS "select" ("from" INTEGER, [Order] VARCHAR(30));
INSERT INTO "select" VALUES(1,'a;b');
INSERT INTO "select" VALUES(NULL,NULL);
DELETE FROM sqlite_sequence;
INSERT INTO sqlite_sequence VALUES('log_cliente',1);
CREATE TRIGGER tr_cliente AFTER INSERT ON "Clientes Ação" BEGIN
  -- um ";" dentro do gatilho
  INSERT INTO log_cliente (cliente, nota) VALUES (NEW.id, 'novo; ' || NEW.nome);
END
;
CREATE VIEW v_clientes AS SELECT id, nome FROM "Clientes Ação" WHERE nome <> ';';
CREATE INDEX ix_nome ON "Clientes Ação" (nome);
COMMIT;
