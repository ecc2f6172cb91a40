/*
 * Builds a small embedded Firebird database and puts variable rows into it for tests.
 * openSqlRepository creates the file in the given folder, runs the DDL list in array order and
 * hands the open connection to the caller; addVariable then inserts through that connection. Both
 * report failures as non-fatal expectations, so the test goes on after one.
 */
#pragma once

// A small Firebird repository with only the tables that the settings and variable routines
// read, shaped as the repository creates them.

#include "testsupport/testsupport.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace tolvaren::test {

// Order matters: a trigger comes after the generator and the table that it names. The triggers
// draw an id when the insert gives none. ZARN_VARIAVEIS_FORM has no trigger, so its rows must
// bring their own id.
inline const char *const repositoryDdl[] = {
    "CREATE GENERATOR GEN_ZARN_CONFIGURACAO_ID",
    "CREATE TABLE ZARN_CONFIGURACAO (ZARN_CONFIGURACAO_ID INTEGER NOT NULL, "
    "ZARN_CONFIGURACAO_NOME VARCHAR(50) NOT NULL, ZARN_CONFIGURACAO_VALOR VARCHAR(250) NOT NULL, "
    "CONSTRAINT PK_ZARN_CONFIGURACAO PRIMARY KEY (ZARN_CONFIGURACAO_ID), "
    "CONSTRAINT UNQ_ZARN_CONFIGURACAO_NOME UNIQUE (ZARN_CONFIGURACAO_NOME))",
    "CREATE TRIGGER ZARN_CONFIGURACAO_BI FOR ZARN_CONFIGURACAO ACTIVE BEFORE INSERT POSITION 0 AS "
    "BEGIN IF (NEW.ZARN_CONFIGURACAO_ID IS NULL) THEN "
    "NEW.ZARN_CONFIGURACAO_ID = GEN_ID(GEN_ZARN_CONFIGURACAO_ID, 1); END",
    "CREATE GENERATOR GEN_ZARN_VARIAVEIS_ID",
    "CREATE TABLE ZARN_VARIAVEIS (ZARN_VARIAVEIS_ID INTEGER NOT NULL, "
    "ZARN_VARIAVEIS_TIPO INTEGER NOT NULL, ZARN_VARIAVEIS_VAR VARCHAR(100) NOT NULL, "
    "ZARN_VARIAVEIS_DESC VARCHAR(500), ZARN_VARIAVEIS_TYPE CHAR(1) NOT NULL, "
    "ZARN_VARIAVEIS_VALOR VARCHAR(10000) NOT NULL, ZARN_CONVERSAO_ID INTEGER, "
    "CONSTRAINT PK_ZARN_VARIAVEIS PRIMARY KEY (ZARN_VARIAVEIS_ID))",
    "CREATE TRIGGER ZARN_VARIAVEIS_BI FOR ZARN_VARIAVEIS ACTIVE BEFORE INSERT POSITION 0 AS "
    "BEGIN IF (NEW.ZARN_VARIAVEIS_ID IS NULL) THEN "
    "NEW.ZARN_VARIAVEIS_ID = GEN_ID(GEN_ZARN_VARIAVEIS_ID, 1); END",
    "CREATE TABLE ZARN_VARIAVEIS_FORM (ZARN_VARIAVEIS_FORM_ID INTEGER NOT NULL, "
    "ZARN_VARIAVEIS_ID INTEGER NOT NULL, ZARN_VARIAVEIS_FORM_LABEL VARCHAR(50) NOT NULL, "
    "ZARN_VARIAVEIS_FORM_ORDEM INTEGER NOT NULL, "
    "CONSTRAINT PK_ZARN_VARIAVEIS_FORM PRIMARY KEY (ZARN_VARIAVEIS_FORM_ID))",
};

// An open embedded repository in `folder`, or a failed test.
inline QSqlDatabase openSqlRepository(const QString &folder)
{
    QSqlDatabase db = openFirebird(createFirebirdDatabase(folder));
    EXPECT_TRUE(db.isOpen()) << db.lastError().text().toStdString();
    for (const char *ddl : repositoryDdl) {
        // Each statement is committed by itself, so a later one finds the objects it names already
        // in place.
        db.transaction();
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(QString::fromUtf8(ddl))) << query.lastError().text().toStdString();
        db.commit();
    }
    return db;
}

// A null projectId, the default, stores ZARN_VARIAVEIS_TIPO 1 with a NULL ZARN_CONVERSAO_ID;
// projectId 7 stores 2 and 7. The type must fit CHAR(1).
inline void addVariable(QSqlDatabase &db, const QString &name, const QString &type,
                        const QString &value, QVariant projectId = {})
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "INSERT INTO ZARN_VARIAVEIS (ZARN_VARIAVEIS_TIPO, ZARN_VARIAVEIS_VAR, ZARN_VARIAVEIS_TYPE, "
        "ZARN_VARIAVEIS_VALOR, ZARN_CONVERSAO_ID) VALUES (?, ?, ?, ?, ?)"));
    query.addBindValue(projectId.isNull() ? 1 : 2);
    query.addBindValue(name);
    query.addBindValue(type);
    query.addBindValue(value);
    // The null carries the int type, so the driver still learns the column's type.
    query.addBindValue(projectId.isNull() ? QVariant(QMetaType::fromType<int>()) : projectId);
    EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
}

} // namespace tolvaren::test
