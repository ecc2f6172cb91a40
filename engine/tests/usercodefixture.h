/*
 * Builds what a test of stored functions and value mapping needs: a fresh Firebird database with
 * three tables, rows in two of them, picture bytes, and mapping files on disk. A test opens the
 * repository first, then passes the returned connection to the insert helpers, which all write
 * through execSql and so commit row by row. Mapping files are separate from the database:
 * ScopedFromToHome supplies the folder, its filePath gives a name inside it, and writeMappingFile
 * fills that file. Failed SQL is reported as a non-fatal test failure, so the test carries on
 * after it.
 */
#pragma once

// A small Firebird repository with the tables the user-code host and the value mapping read
// (stored functions, value-mapping settings, settings), shaped as the repository creates them.

#include "fromto/fromtofile.h"
#include "memtable/memtable.h"
#include "testsupport/testsupport.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <gtest/gtest.h>

#ifndef TOLVAREN_TEST_QSTRING_PRINTTO
#define TOLVAREN_TEST_QSTRING_PRINTTO
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the global
// namespace beside QString. The macro guard lets another header define the same printer without a
// redefinition error.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
#endif

namespace tolvaren::test {

inline void execSql(QSqlDatabase &db, const QString &sql, const QVariantList &params = {})
{
    // Each statement gets its own transaction, because Firebird only lets later statements use a
    // new table once the DDL that created it is committed.
    db.transaction();
    QSqlQuery q(db);
    bool ok = false;
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else {
        // Values are bound by position, in list order. If prepare fails, exec is skipped, so the
        // error reported below is the one from prepare.
        ok = q.prepare(sql);
        for (const QVariant &p : params)
            q.addBindValue(p);
        ok = ok && q.exec();
    }
    EXPECT_TRUE(ok) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    // Releases the statement before the commit, so no active query still holds the transaction.
    q.finish();
    db.commit();
}

inline QSqlDatabase openUserCodeRepository(const QString &folder)
{
    QSqlDatabase db = openFirebird(createFirebirdDatabase(folder));
    EXPECT_TRUE(db.isOpen()) << db.lastError().text().toStdString();
    // Order matters: the trigger comes last because it refers to both the generator and the
    // settings table. Each entry is sent whole as one statement, so the semicolons inside the
    // trigger body need no splitting.
    const char *const ddl[] = {
        "CREATE TABLE ZARN_FUNCOES (ZARN_FUNCOES_ID INTEGER NOT NULL PRIMARY KEY, "
        "ZARN_FUNCOES_TYPE INTEGER NOT NULL, ZARN_FUNCOES_HEADER VARCHAR(500) NOT NULL, "
        "ZARN_FUNCOES_NAME VARCHAR(200) NOT NULL, "
        "ZARN_FUNCOES_CODE BLOB SUB_TYPE 1 SEGMENT SIZE 8192 NOT NULL, ZARN_CONVERSAO_ID INTEGER)",
        "CREATE TABLE ZARN_FROMTO_SETTINGS (ZARN_FROMTO_SETTINGS_ID INTEGER NOT NULL PRIMARY KEY, "
        "ZARN_CONVERSAO_ID INTEGER NOT NULL, ZARN_FROMTO_SETTINGS_ALIAS VARCHAR(500) DEFAULT 'x' NOT NULL, "
        "ZARN_CONVERSAO_TABELAS_ID INTEGER NOT NULL, "
        "ZARN_FROMTO_SETTINGS_TABLE_T VARCHAR(300) DEFAULT 'T' NOT NULL, "
        "ZARN_FROMTO_SETTINGS_FIELD_T_GT VARCHAR(500) NOT NULL, "
        "ZARN_FROMTO_SETTINGS_PATHFILE VARCHAR(1000), "
        "ZARN_FROMTO_SETTINGS_ACTIVE CHAR(1) DEFAULT 'S' NOT NULL, "
        "ZARN_FROMTO_SETTINGS_CL_PATH CHAR(1) DEFAULT 'N' NOT NULL)",
        "CREATE GENERATOR GEN_ZARN_CONFIGURACAO_ID",
        "CREATE TABLE ZARN_CONFIGURACAO (ZARN_CONFIGURACAO_ID INTEGER NOT NULL, "
        "ZARN_CONFIGURACAO_NOME VARCHAR(50) NOT NULL, ZARN_CONFIGURACAO_VALOR VARCHAR(250) NOT NULL, "
        "CONSTRAINT PK_ZARN_CONFIGURACAO PRIMARY KEY (ZARN_CONFIGURACAO_ID), "
        "CONSTRAINT UNQ_ZARN_CONFIGURACAO_NOME UNIQUE (ZARN_CONFIGURACAO_NOME))",
        "CREATE TRIGGER ZARN_CONFIGURACAO_BI FOR ZARN_CONFIGURACAO ACTIVE BEFORE INSERT POSITION 0 AS "
        "BEGIN IF (NEW.ZARN_CONFIGURACAO_ID IS NULL) THEN "
        "NEW.ZARN_CONFIGURACAO_ID = GEN_ID(GEN_ZARN_CONFIGURACAO_ID, 1); END",
    };
    for (const char *sql : ddl)
        execSql(db, QString::fromLatin1(sql));
    return db;
}

// A stored function: project 0 stores a global one.
inline void addStoredFunction(QSqlDatabase &db, int id, int projectId, const QString &name,
                              const QString &header, const QString &code)
{
    // The header is bound before the name, the reverse of the parameter order. Project 0 becomes a
    // typed integer NULL, while project 7 is stored as 7.
    execSql(db,
            QStringLiteral("INSERT INTO ZARN_FUNCOES (ZARN_FUNCOES_ID, ZARN_FUNCOES_TYPE, "
                           "ZARN_FUNCOES_HEADER, ZARN_FUNCOES_NAME, ZARN_FUNCOES_CODE, "
                           "ZARN_CONVERSAO_ID) VALUES (?, 1, ?, ?, ?, ?)"),
            {id, header, name, code,
             projectId == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(projectId)});
}

inline void addFromToSetting(QSqlDatabase &db, int id, int projectId, int tableId,
                             const QString &fields, const QString &path,
                             const QString &active = QStringLiteral("S"),
                             const QString &clear = QStringLiteral("N"))
{
    // The alias and table columns are left out, so they take their defaults, 'x' and 'T'.
    execSql(db,
            QStringLiteral("INSERT INTO ZARN_FROMTO_SETTINGS (ZARN_FROMTO_SETTINGS_ID, "
                           "ZARN_CONVERSAO_ID, ZARN_CONVERSAO_TABELAS_ID, "
                           "ZARN_FROMTO_SETTINGS_FIELD_T_GT, ZARN_FROMTO_SETTINGS_PATHFILE, "
                           "ZARN_FROMTO_SETTINGS_ACTIVE, ZARN_FROMTO_SETTINGS_CL_PATH) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {id, projectId, tableId, fields, path, active, clear});
}

// A small picture encoded in `format` ("JPEG", "PNG").
inline QByteArray pictureBytes(int width, int height, const char *format = "JPEG")
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage of this size has uninitialised pixels; the fill makes the content the same on
    // every run.
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// TOLVAREN_HOME of this process while it lives, with its value-mapping folder: the files that
// settings link must lie inside that folder.
class ScopedFromToHome
{
public:
    ScopedFromToHome()
        : m_had(qEnvironmentVariableIsSet("TOLVAREN_HOME")), m_previous(qgetenv("TOLVAREN_HOME"))
    {
        qputenv("TOLVAREN_HOME", m_dir.path().toUtf8());
        QDir(m_dir.path()).mkpath(QStringLiteral("Depara"));
    }
    ~ScopedFromToHome()
    {
        // An unset variable and one set to empty are different states, so the flag decides between
        // restoring and removing. This runs before m_dir is destroyed, so the variable stops
        // pointing at the folder first.
        if (m_had)
            qputenv("TOLVAREN_HOME", m_previous);
        else
            qunsetenv("TOLVAREN_HOME");
    }
    QString path() const { return m_dir.path(); }
    // A file of the value-mapping folder.
    QString filePath(const QString &name) const
    {
        return m_dir.filePath(QStringLiteral("Depara/") + name);
    }

private:
    TempDir m_dir;
    // Declared before the constructor body changes the variable, so both saved members hold the
    // state from before this object. Nested instances must end in reverse order to restore
    // correctly.
    bool m_had;
    QByteArray m_previous;
};

// A value-mapping file as the mapping window keeps it: an id, the source value and one column
// per target return field; a null text is NULL.
inline void writeMappingFile(const QString &path, const QList<QStringList> &rows,
                             const QStringList &targets = {QStringLiteral("STATUS")})
{
    // Fields are defined before CreateDataSet, and their order fixes the order of values in each
    // record: id, source, then the targets.
    TMemTable t;
    t.AddFieldDef(QStringLiteral("FCV_ID"), ftInteger);
    t.AddFieldDef(QStringLiteral("FCV_SOURCE"), ftWideString, 200);
    for (const QString &f : targets)
        t.AddFieldDef(f, ftWideString, 200);
    t.CreateDataSet();
    int id = 0;
    for (const QStringList &r : rows) {
        // Ids count from 1 in row order and are not part of the input. With the default target,
        // rows {"A","X"} and {"B",null} become (1,"A","X") and (2,"B",NULL); an empty but non-null
        // text stays text.
        QVariantList values{++id};
        for (const QString &v : r)
            values.append(v.isNull() ? QVariant() : QVariant(v));
        t.AppendRecord(values);
    }
    SaveFromToTable(t, path);
}

} // namespace tolvaren::test
