/*
 * Runs one DDL command over a list of tables, either executing the statements on the target or
 * only writing them out as a script. A run first checks that the engines and connections suit the
 * command, then opens the connections it needs and walks the tables. Table creation, the other
 * scripts read from the source, and the commands that act on the target each have their own step,
 * and their SQL passes through one method that executes or prints it and counts the outcome.
 * Foreign keys in the way of tables to be made again are dropped before the walk and added back
 * after it. Connections, counters and the dropped keys are held in a Run object shared by these
 * steps.
 */
#include "ddl/targetddljob.h"

#include "common/error.h"
#include "db/connectionfactory.h"
#include "ddl/comments.h"
#include "ddl/indexes.h"
#include "ddl/sequences.h"
#include "ddl/switching.h"
#include "dialect/identifiers.h"
#include "metadata/foreignkeys.h"
#include "metadata/primarykeys.h"
#include "metadata/tablereferences.h"
#include "repository/repositoryrows.h"
#include "settings/configtable.h"
#include "tablemap/relatetablesjob.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>

namespace tolvaren {
namespace {

using Command = TargetDdlCommand;

// This split decides which connections are opened, which step handles a table and whether the copy
// form applies. A new command that reads the source has to be listed here, or it is sent to
// actOnTarget, which never opens one.
bool actsOnSource(Command c)
{
    return c == Command::CreateTables || c == Command::ForeignKeys || c == Command::Indexes ||
           c == Command::AutoIncrements || c == Command::Comments;
}

// The comparison is exact, letter case included, so the engine names must be spelled as the rest
// of the program spells them.
bool oneOf(const QString &engine, std::initializer_list<const char *> engines)
{
    for (const char *e : engines)
        if (engine == QLatin1String(e))
            return true;
    return false;
}

// The first word after `keyword` in a statement (a quoted name whole), for the captions.
QString nameAfter(const QString &statement, const QString &keyword)
{
    // The space after the keyword is part of the search, so a keyword followed by a line break or
    // a bracket is not found and the name comes back empty.
    const int at = statement.indexOf(keyword + QLatin1Char(' '), 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    const QString rest = statement.mid(at + keyword.size() + 1).trimmed();
    if (rest.startsWith(QLatin1Char('"')) || rest.startsWith(QLatin1Char('[')) ||
        rest.startsWith(QLatin1Char('`'))) {
        // A square bracket closes with its counterpart, the other quotes with themselves. [my
        // index] is returned whole, brackets included, where a search for the first blank would
        // stop at "[my".
        const QChar close = rest.front() == QLatin1Char('[') ? QLatin1Char(']') : rest.front();
        const int end = rest.indexOf(close, 1);
        return end < 0 ? rest : rest.left(end + 1);
    }
    // An unquoted name ends at a blank, an opening bracket or a semicolon: "CREATE INDEX ix_a ON
    // t(c)" gives ix_a for the keyword INDEX.
    const int end = rest.indexOf(QRegularExpression(QStringLiteral("[\\s(;]")));
    return end < 0 ? rest : rest.left(end);
}

// Cuts at every semicolon, with no regard to quotes or blocks, so it suits plain ALTER statements
// and not trigger bodies. "a; b" gives "a;" and "b;", and blank pieces are dropped.
QStringList splitScript(const QString &script)
{
    QStringList statements;
    for (const QString &part : script.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty())
            statements.append(part.trimmed() + QLatin1Char(';'));
    return statements;
}

} // namespace

// Fills in the sides, the project and the settings only. The command, the table list and the copy
// option are not set here and remain for the caller to choose.
TargetDdlRequest currentTargetDdlRequest()
{
    // The sides and the project as relating takes them.
    const RelateTablesRequest sides = currentRelateTablesRequest();
    TargetDdlRequest request;
    request.projectId = sides.projectId;
    request.sourceEngine = sides.sourceEngine;
    request.sourceVersion = sides.sourceVersion;
    request.targetEngine = sides.targetEngine;
    request.targetVersion = sides.targetVersion;
    request.odbcSourceSchema = sides.odbcSourceSchema;
    request.metadata = sides.metadata;
    request.repository = sides.repository;
    request.source = sides.source;
    request.target = sides.target;
    QSqlDatabase repository = repositoryConnection();
    // The settings reader knows nothing of the repository: it asks for each key through this
    // function, which looks it up over the open repository connection.
    request.settings =
        CreateTableSettings::read([&](const QString &key, const QString &defaultValue) {
            return GetConfigValue(key, defaultValue, repository, true);
        });
    request.caseMode = GetConfigValue(QStringLiteral("CONVERT_TABLE_LOWER_UPPER"),
                                      QStringLiteral("Normal"), repository, true);
    return request;
}

// The working state of one run. Connections are declared first so that they go last.
struct TTargetDdlJob::Run
{
    std::unique_ptr<TConnection> repository;
    std::unique_ptr<TConnection> source;
    // Null in the copy form. statement() goes by this pointer, not by the request, when it chooses
    // between executing and printing.
    std::unique_ptr<TConnection> target;
    std::unique_ptr<TConnection> catalogue; // the target read in the copy form
    TargetDdlResult result;
    // Counts the tables that went through to the end of createTable since the working set was last
    // trimmed.
    int createdSinceTrim = 0;
    // Keys of the target that point at (or leave from) tables dropped to be made again.
    QList<TableReference> recreate;
};

TTargetDdlJob::TTargetDdlJob(TargetDdlRequest request, LineWriter writeLine)
    : m_request(std::move(request)), m_writeLine(std::move(writeLine))
{
}

// The writer may be left empty; the run then works the same and only its lines are lost.
void TTargetDdlJob::write(const QString &line) const
{
    if (m_writeLine)
        m_writeLine(line);
}

// Builders mark a message with a leading word such as MSG. The section from index 1 drops that
// word, so "MSG no keys found" is written as "-- no keys found".
void TTargetDdlJob::message(const QString &builderMessage) const
{
    write(QString());
    write(QStringLiteral("-- ") + builderMessage.section(QLatin1Char(' '), 1));
}

// A statement that fails is counted and the walk goes on, but an Error raised while a table's
// scripts are being built leaves the loop, and the tables after it are not handled. The closing
// line is written in either case, also after a refusal.
TargetDdlResult TTargetDdlJob::run()
{
    Run run;
    try {
        // The check has to come first: openConnections dereferences the optional source and target
        // that it has found to be present.
        if (available(run)) {
            openConnections(run);
            // All keys go before the first table is touched, since a key held by a table late in
            // the list, or by one outside it, can block the drop of an earlier one.
            if (m_request.command == Command::CreateTables)
                dropReferences(run);
            for (const QString &table : std::as_const(m_request.tables)) {
                // A stop is noticed between tables only, so the table in hand is always finished
                // first.
                if (m_stop) {
                    run.result.stopped = true;
                    write(QStringLiteral("-- Processo interrompido pelo usuário."));
                    break;
                }
                if (m_request.command == Command::CreateTables)
                    createTable(run, table);
                else if (actsOnSource(m_request.command))
                    buildScripts(run, table);
                else
                    actOnTarget(run, table);
            }
            if (!run.result.stopped)
                restoreReferences(run);
        }
    } catch (const Error &error) {
        write(QStringLiteral("Erro (") + error.message() + QLatin1Char(')'));
        run.result.failures.append(error.message());
        ++run.result.failed;
    }
    write(QString());
    write(QStringLiteral("PROCESSO FINALIZADO..."));
    return run.result;
}

// Refuses with a line in the log and no failure count, so a refused run returns an empty result.
// The tests on engine names come before those on connections, so an unsupported engine is reported
// as such even when no connection is set.
bool TTargetDdlJob::available(Run &) const
{
    const QString &s = m_request.sourceEngine;
    const QString &t = m_request.targetEngine;
    const auto refuse = [&](const QString &line) {
        write(line);
        return false;
    };
    const QString targetLine =
        QStringLiteral("Rotina Indisponivel para Base de Dados de Destino (") + t + u')';
    const QString sourceLine =
        QStringLiteral("Rotina Indisponivel para Base de Dados de Origem (") + s +
        QStringLiteral(") para (") + t + u')';
    switch (m_request.command) {
    case Command::CreateTables:
        if (oneOf(t, {"CSV", "Excel", "CouchDB", "XML"}))
            return refuse(targetLine);
        break;
    case Command::ForeignKeys:
    case Command::Indexes:
        // SQLite is refused as a target for foreign keys, which it can't add to an existing table,
        // but let through for indexes, which it can create at any time.
        if (oneOf(t, {"Access", "SQLite", "CSV", "Excel", "CouchDB", "XML"}) &&
            !(m_request.command == Command::Indexes && t == QLatin1String("SQLite")))
            return refuse(targetLine);
        // SQLite and desktop database files have their keys read too.
        if (oneOf(s, {"Excel", "ODBC", "CSV", "XML", "CouchDB", "Paradox"}) ||
            s.startsWith(QLatin1String("SyBase")))
            return refuse(sourceLine);
        break;
    case Command::AutoIncrements:
        // Both sides are limited here: the target list names the engines that scripts are made
        // for, the source list those whose counters are read.
        if (!oneOf(t, {"PostgreSQL", "MySQL", "Firebird", "Interbase"}))
            return refuse(targetLine);
        if (!oneOf(s, {"SQLServer", "MySQL", "Firebird"}))
            return refuse(sourceLine);
        break;
    case Command::Comments:
        if (!oneOf(t, {"PostgreSQL", "Firebird", "Interbase", "Oracle"}))
            return refuse(targetLine);
        if (!oneOf(s, {"PostgreSQL", "MySQL", "Firebird", "Interbase", "SQLServer", "Oracle"}))
            return refuse(sourceLine);
        break;
    case Command::DropForeignKeys:
        if (t == QLatin1String("Access"))
            return refuse(QStringLiteral("Rotina Indisponivel para Base de dados de Destino (") +
                          t + u')');
        break;
    case Command::TruncateData:
        if (!oneOf(t, {"SQLServer", "PostgreSQL", "MySQL", "Oracle"}))
            return refuse(targetLine);
        break;
    default:
        break;
    }
    // The copy form frees only the source-side commands from needing a target. Commands that act
    // on the target read or change it directly, so they need the connection whatever the copy
    // option says.
    if (!m_request.copyOnly || !actsOnSource(m_request.command)) {
        // Statements for the target need a connection that runs SQL there: a SQL driver
        // (ODBC data sources included), never the file layer or a folder.
        if (!m_request.target || m_request.target->target != ConnectionTarget::SqlDriver)
            return refuse(QStringLiteral("Atenção: o destino (") + t +
                          QStringLiteral(") não tem conexão que execute comandos SQL; nada foi "
                                         "executado. Use a cópia dos comandos (DDL) ou informe "
                                         "uma fonte de dados ODBC."));
    }
    // Every source-side command opens the source, in the copy form too, because its scripts are
    // built from what is read there.
    if (actsOnSource(m_request.command) && !m_request.source)
        return refuse(sourceLine);
    return true;
}

void TTargetDdlJob::openConnections(Run &run) const
{
    // Only these two commands use the repository in their table step. Another command that reads
    // it must be added here, or it will meet a null pointer.
    if (m_request.command == Command::CreateTables || m_request.command == Command::AutoIncrements)
        run.repository =
            TConnection::open(m_request.repository, QStringLiteral("DdlRepository"), true);
    if (actsOnSource(m_request.command))
        run.source = TConnection::open(*m_request.source, QStringLiteral("DdlSource"), true);
    // Same condition as the target check in available(), and the two must change together: where
    // it is false the target stays null and statements are only printed.
    if (!m_request.copyOnly || !actsOnSource(m_request.command))
        run.target = TConnection::open(*m_request.target, QStringLiteral("DdlTarget"), true);
}

// Every statement of a run passes through here, executed or not. It returns nothing: a caller goes
// on after a failure, and the outcome shows only in the counters and the log.
void TTargetDdlJob::statement(Run &run, const QString &caption, const QString &sqlText) const
{
    QString sql = sqlText.trimmed();
    // Semicolons end a statement in Oracle's client tools and are not accepted by the server in
    // plain SQL. A statement with a line that starts with END is taken for a block, where they
    // belong to the PL/SQL and have to stay.
    if (m_request.targetEngine == QLatin1String("Oracle") && !sql.contains(QLatin1String("\nEND")))
        sql.remove(QLatin1Char(';'));
    // Builders return empty text where an engine has nothing to do; it is dropped here before it
    // is counted.
    if (sql.isEmpty())
        return;
    // Recorded before execution, so the script and the count also hold the statements that fail.
    run.result.script.append(sql);
    ++run.result.statements;
    if (!run.target) {
        write(sql);
        write(QString());
        return;
    }
    write(caption);
    QSqlDatabase db = run.target->database();
    const bool transactions = !run.target->noTransactions();
    // Each statement gets a transaction of its own, so a failure rolls back that statement and
    // leaves the earlier ones committed.
    if (transactions)
        db.transaction();
    QSqlQuery q(db);
    // Trigger bodies hold colons: never prepared.
    if (q.exec(sql) && (!transactions || db.commit())) {
        write(QString());
        return;
    }
    // When the statement itself ran and the commit failed, the query carries no error and the text
    // has to come from the connection. It is read before the rollback, which could replace it.
    const QString error = q.lastError().isValid() ? q.lastError().text() : db.lastError().text();
    if (transactions)
        db.rollback();
    ++run.result.failed;
    run.result.failures.append(caption);
    const QString dashes(60, QLatin1Char('-'));
    write(dashes);
    write(error);
    write(sql);
    write(QStringLiteral("-- Operação Cancelada. ") + caption);
    write(dashes);
}

// Order matters: the source definition is read and the new script built first, then the old table
// is dropped, the new one created and its primary key added last.
void TTargetDdlJob::createTable(Run &run, const QString &table) const
{
    const QString &t = m_request.targetEngine;
    QSqlDatabase source = run.source->database();
    QSqlDatabase repository = run.repository->database();
    if (m_request.onlyWithData) {
        int rows = 0;
        try {
            rows = GetRecordCount(table, m_request.sourceEngine, source, {}, false, true,
                                  m_request.sourceVersion);
        } catch (const Error &) {
            // A table whose rows can't be counted is treated as empty, so it is passed over like
            // one with 0 records instead of ending the run.
            rows = 0;
        }
        if (rows == 0) {
            // The copy form prints a script to be used as it is, so progress lines are left out of
            // it here and further down.
            if (!m_request.copyOnly) {
                write(QStringLiteral("-- ") + table +
                      QStringLiteral(" table not created 0 records."));
                write(QString());
            }
            return;
        }
    }
    if (!m_request.copyOnly)
        write(QStringLiteral("-- Aguarde Consultando Informações.... Table: ") + table);

    CreateTableRequest create;
    create.sourceEngine = m_request.sourceEngine;
    create.targetEngine = t;
    // The same name serves as the source to read and as the base of the target name, which the
    // builder derives with the case option and the naming settings.
    create.targetTable = create.sourceText = table;
    create.kind = 1;
    create.sourceVersion = m_request.sourceVersion;
    create.caseOption = m_request.caseMode;
    create.sourceOdbcSchema = m_request.odbcSourceSchema;
    create.projectId = m_request.projectId;
    QStringList log;
    const CreateTableResult created =
        BuildCreateTableScript(create, source, &repository, m_request.settings, &log);
    for (const QString &line : std::as_const(log))
        write(line);
    // Leaving here, before the drop, keeps an existing target table in place when its replacement
    // can't be scripted.
    if (!created.ok()) {
        write(QStringLiteral("-- ") + created.error);
        write(QString());
        run.result.failures.append(table);
        ++run.result.failed;
        return;
    }

    const TargetNameSettings &names = m_request.settings.names;
    // The test is the one dropReferences used to collect its tables, so a table dropped here has
    // already had its keys removed.
    if (!droppedName(repository, table).isEmpty())
        statement(run, QStringLiteral("Tabela: ") + created.tableName,
                  BuildDropTableScript(m_request.sourceEngine, t, table, m_request.caseMode, names,
                                       m_request.odbcSourceSchema));
    for (const QString &note : created.notes)
        write(note);
    statement(run, QStringLiteral("Tabela: ") + table, created.script);

    // SQLite can't add a primary key to a table that exists, so it gets no separate statement. For
    // the other engines the project's flag 2 must be "S" for this table.
    if (t != QLatin1String("SQLite") &&
        GetTableCreationFlag(repository, m_request.projectId, 2, table) == QLatin1String("S")) {
        QStringList notes;
        const PrimaryKeyInfo key = GetPrimaryKeyFields(source, m_request.sourceEngine, table, {},
                                                       m_request.sourceVersion, m_request.metadata);
        const QString script = BuildPrimaryKeyScript(key, m_request.sourceEngine, t, table,
                                                     m_request.caseMode, names, &notes);
        for (const QString &note : std::as_const(notes))
            write(note);
        // The builder reports a failure as text starting with "Erro:" in place of SQL. It is
        // written to the log and must not reach statement(), which would execute it.
        if (script.startsWith(QLatin1String("Erro:"))) {
            write(script);
            write(QString());
        } else if (!script.trimmed().isEmpty()) {
            statement(run, QStringLiteral("Chave Primária Tabela: ") + table, script);
        }
    }
    if (!m_request.copyOnly) {
        write(QStringLiteral("-- Término Tabela: ") + table);
        write(QString());
    }
    // Long lists of tables leave much freed memory behind in the process.
    if (run.createdSinceTrim > 500) {
        // The trim callback is optional; the counter is reset with or without it. Counting from 0,
        // the first trim comes on the 502nd table that gets this far, when the counter stands at
        // 501.
        if (m_request.trimWorkingSet)
            m_request.trimWorkingSet();
        write(QStringLiteral("-- Clear Cache"));
        run.createdSinceTrim = 0;
    }
    ++run.createdSinceTrim;
}

// Returns the table's bare target name if it is to be dropped before creation, or an empty string.
// Two things must hold: the project's flag 1 is "S" for the table, and the target list holds the
// derived name.
QString TTargetDdlJob::droppedName(QSqlDatabase repository, const QString &table) const
{
    if (GetTableCreationFlag(repository, m_request.projectId, 1, table) != QLatin1String("S"))
        return {};
    // Only a table the target list holds is dropped, whatever its letter case there.
    const QString &t = m_request.targetEngine;
    // The target list holds target names, so the source name is first taken through the same
    // derivation as the new table, with the same case option and naming settings.
    const CreatedTable made = DeriveCreatedTable(m_request.sourceEngine, t, table, m_request.caseMode,
                                                 m_request.settings.names, m_request.odbcSourceSchema);
    // Only the table part is compared, without schema and in the catalogue's form, so a list entry
    // such as "dbo.Orders" matches a derived name ORDERS.
    const QString bare = catalogIdentifier(t, sqlIdentifier(t, made.name));
    for (const QString &item : std::as_const(m_request.targetTables))
        if (catalogTableName(t, item).table.compare(bare, Qt::CaseInsensitive) == 0)
            return bare;
    return {};
}

// Also runs in the copy form, where the drops are printed and not executed, so that the copied
// script holds them in the right place.
void TTargetDdlJob::dropReferences(Run &run) const
{
    QSet<QString> dropped;
    QSqlDatabase repository = run.repository->database();
    for (const QString &table : std::as_const(m_request.tables)) {
        const QString bare = droppedName(repository, table);
        // Upper case on both sides of the later lookups makes the match independent of letter
        // case.
        if (!bare.isEmpty())
            dropped.insert(bare.toUpper());
    }
    if (dropped.isEmpty())
        return;
    const QString &t = m_request.targetEngine;
    QList<TableReference> references;
    try {
        // In the copy form no target is open, yet the existing keys can only be read there. A
        // separate connection is used and kept out of run.target, because a non-null target would
        // make statement() execute the script.
        if (!run.target && !run.catalogue && m_request.target &&
            m_request.target->target == ConnectionTarget::SqlDriver)
            run.catalogue = TConnection::open(*m_request.target, QStringLiteral("DdlCatalogue"), true);
        TConnection *target = run.target ? run.target.get() : run.catalogue.get();
        // With no SQL connection to the target there is no way to list its keys, and the tables go
        // on without this step.
        if (!target)
            return;
        references = GetTableReferences(target->database(), t);
    } catch (const Error &error) {
        // Without the keys the tables are dropped as before: a key in the way fails its drop.
        write(QStringLiteral("-- ") + error.message());
        return;
    }
    // A table that is dropped takes its keys, and a key that points at it would refuse the
    // drop: both go first and are made again once every table is back.
    for (const TableReference &reference : std::as_const(references)) {
        // Either end is enough. If only CUSTOMERS is dropped, a key from ORDERS to CUSTOMERS is
        // caught by its referenced table, although ORDERS itself stays.
        if (!dropped.contains(reference.table.toUpper()) &&
            !dropped.contains(reference.referencedTable.toUpper()))
            continue;
        const QString drop = DropTableReferenceSql(t, reference);
        // No drop text means the key is left alone, and it must not be noted for re-creation
        // either, as it would then be added twice.
        if (drop.isEmpty())
            continue;
        statement(run, QStringLiteral("Chave Estrangeira: ") + reference.name +
                           QStringLiteral(" - Tabela: ") + reference.table,
                  drop);
        run.recreate.append(reference);
    }
    if (!run.recreate.isEmpty())
        write(QString());
}

// Called after the whole walk, because a key can be added only when the tables at both its ends
// exist again.
void TTargetDdlJob::restoreReferences(Run &run) const
{
    for (const TableReference &reference : std::as_const(run.recreate))
        statement(run, QStringLiteral("Chave Estrangeira: ") + reference.name +
                           QStringLiteral(" - Tabela: ") + reference.table,
                  AddTableReferenceSql(m_request.targetEngine, reference));
}

// Brings the builders' different results into one DdlStatements, which the end of the method
// treats alike: notes are written first, then a message ends the table, otherwise each statement
// is run.
void TTargetDdlJob::buildScripts(Run &run, const QString &table) const
{
    const QString &s = m_request.sourceEngine;
    const QString &t = m_request.targetEngine;
    const TargetNameSettings &names = m_request.settings.names;
    QSqlDatabase source = run.source->database();
    DdlStatements script;
    QString caption;
    switch (m_request.command) {
    case Command::ForeignKeys: {
        auto keys =
            GetForeignKeys(source, table, s, m_request.sourceVersion, source.databaseName(), names);
        const QString text =
            BuildForeignKeyScript(*keys, t, table, s, m_request.caseMode, names, &script.notes);
        // Text starting with MSG is a message for the log and not SQL, so it is kept from being
        // split and executed.
        if (text.startsWith(QLatin1String("MSG")))
            script.message = text;
        else
            script.statements = splitScript(text);
        // The %1 stays open here and is filled with the object's name once for each statement
        // below.
        caption = QStringLiteral("Chave Estrangeira: %1 - Tabela: ") + table;
        break;
    }
    case Command::Indexes: {
        // Indexes the reader leaves out are reported through this list and join the notes, so they
        // show in the log.
        QStringList skipped;
        script = BuildCreateIndexScript(
            GetTableIndexes(source, s, table, names, m_request.metadata.OwnerTableOracle, &skipped),
            s, t, table, m_request.caseMode, names);
        script.notes += skipped;
        caption = QStringLiteral("Index: %1 - Origem Tabela: ") + table;
        break;
    }
    case Command::AutoIncrements: {
        QSqlDatabase repository = run.repository->database();
        const SequenceScript sequences =
            BuildSequenceScript(source, &repository, s, t, table, m_request.sourceVersion,
                                m_request.caseMode, m_request.projectId, m_request.settings);
        // An error goes to the notes and not to the message, since a message would hold back the
        // statements that came with it.
        if (!sequences.error.isEmpty())
            script.notes.append(sequences.error);
        script.statements = sequences.statements;
        caption = QStringLiteral("Auto Incremento: %1 - Tabela: ") + table;
        break;
    }
    case Command::Comments:
        script = BuildCommentScript(GetTableComments(source, s, table, names), s, t, table,
                                    m_request.caseMode, names);
        caption = QStringLiteral("Comment: %1 - Campo/Tabela: ") + table;
        break;
    default:
        return;
    }
    for (const QString &note : std::as_const(script.notes))
        write(note);
    if (!script.message.isEmpty()) {
        message(script.message);
        return;
    }
    for (const QString &sql : std::as_const(script.statements)) {
        // The keywords are tried in turn and the first that yields a name wins. "CREATE UNIQUE
        // INDEX ix_a ON t(c)" has no CONSTRAINT, so INDEX gives ix_a. A statement with none of
        // them gets a caption with an empty name.
        QString name = nameAfter(sql, QStringLiteral("CONSTRAINT"));
        if (name.isEmpty())
            name = nameAfter(sql, QStringLiteral("INDEX"));
        if (name.isEmpty())
            name = nameAfter(sql, QStringLiteral("SEQUENCE"));
        if (name.isEmpty())
            name = nameAfter(sql, QStringLiteral("TRIGGER"));
        if (name.isEmpty())
            name = nameAfter(sql, QStringLiteral("COLUMN"));
        statement(run, caption.arg(name), sql);
    }
}

// Relies on run.target being open, which openConnections ensures for every command sent here, with
// the copy option or without it.
void TTargetDdlJob::actOnTarget(Run &run, const QString &table) const
{
    const QString &t = m_request.targetEngine;
    QSqlDatabase target = run.target->database();
    const QString tableSql = sqlTableName(t, table);
    const QString caption = QStringLiteral("Tabela: ") + table;
    const TargetNameSettings &names = m_request.settings.names;
    switch (m_request.command) {
    case Command::DropIndexes: {
        // Indexes are read from the target itself, not the source, so the ones dropped are those
        // that exist there now.
        const DdlStatements script = BuildDropIndexScript(
            GetTableIndexes(target, t, table, names, m_request.metadata.OwnerTableOracle), t,
            table);
        if (!script.message.isEmpty())
            message(script.message);
        for (const QString &sql : script.statements)
            statement(run,
                      QStringLiteral("Index: %1 - Tabela: ").arg(nameAfter(sql, "INDEX")) + table,
                      sql);
        break;
    }
    case Command::DropForeignKeys: {
        const QString text = BuildDropForeignKeyScript(target, t, table, m_request.targetVersion,
                                                       target.databaseName(), names);
        if (text.startsWith(QLatin1String("MSG"))) {
            message(text);
            break;
        }
        for (const QString &sql : splitScript(text))
            statement(
                run,
                QStringLiteral("Chave Estrangeira: %1 - Tabela: ")
                        .arg(nameAfter(sql, t == QLatin1String("MySQL") ? "KEY" : "CONSTRAINT")) +
                    table,
                sql);
        break;
    }
    case Command::DropTables:
        statement(run, caption, QStringLiteral("DROP TABLE ") + tableSql + u';');
        break;
    case Command::DeleteData:
        statement(run, caption, QStringLiteral("DELETE FROM ") + tableSql + u';');
        break;
    case Command::TruncateData:
        statement(run, caption,
                  (t == QLatin1String("PostgreSQL") ? QStringLiteral("TRUNCATE ")
                                                    : QStringLiteral("TRUNCATE TABLE ")) +
                      tableSql + u';');
        break;
    case Command::EnableTriggers:
    case Command::DisableTriggers: {
        const QStringList script = BuildEnableDisableScript(
            target, table, t, m_request.command == Command::EnableTriggers, names);
        // The list is also empty for engines other than SQL Server, so this line can appear for
        // them too.
        if (script.isEmpty() && m_request.reportNoTriggers)
            write(QStringLiteral("Não encontrado triggers tabela: ") + table);
        for (const QString &sql : script)
            statement(run, caption, sql);
        break;
    }
    case Command::EnableChecks:
    case Command::DisableChecks:
        // For engines other than SQL Server the builder returns an empty string, which statement()
        // ignores, so the table passes without a line or a count.
        statement(
            run, caption,
            BuildConstraintsCheckScript(tableSql, m_request.command == Command::DisableChecks, t));
        break;
    default:
        break;
    }
}

} // namespace tolvaren
