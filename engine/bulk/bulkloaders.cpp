/*
 * Loads a table's finished bulk file into the target server with that server's own statements and
 * logs the result. PostgreSQL, MySQL and SQL Server run one load statement over a delimited file;
 * Firebird and Oracle declare the file as a temporary external table, insert from it and drop it.
 * The emptying statement and the load share one transaction in BulkLoadExecute. A failed delimited
 * load is logged and the function returns, while the external-table loaders end in Abort. The
 * mapped folder is this program's path to the files, the physical folder the server's path to
 * them.
 */
#include "bulk/bulkloaders.h"

#include "common/error.h"
#include "db/transactionguard.h"
#include "dialect/identifiers.h"
#include "ddl/columndefinitions.h"
#include "metadata/fielddescribe.h"
#include "metadata/tablemetadata.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace tolvaren {

namespace {

// Follows the folder's own style: "C:\carga" gets a backslash, while "/srv/carga", a folder that
// mixes both separators and one that has neither get "/".
QString withSeparator(const QString &folder)
{
    if (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder;
    return folder + (folder.contains(u'\\') && !folder.contains(u'/') ? u'\\' : u'/');
}

// Turns a failed statement into Error with the driver's text, which ends up in the log. It starts
// no transaction; callers that need one hold a TransactionGuard around it.
void execute(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw Error(q.lastError().text().trimmed());
}

// Cuts at the first dot: "dbo.Clientes" gives "Clientes", and a name without a dot comes back
// whole. It is used for log lines, not for SQL.
QString shortName(const QString &table)
{
    const qsizetype dot = table.indexOf(u'.');
    return dot < 0 ? table : table.mid(dot + 1);
}

// What a failing load statement of the delimited engines reports ("Postgres", "MySQL",
// "SQLServer" in the hints).
void reportLoadFailure(TBulkTable &t, const TBulkSettings &s, const QString &message,
                       const QString &serverFile, const QString &menu, const QString &server,
                       bool typesHint, const QStringList &serverReport = {})
{
    // Marks the table as failed and writes the report, but raises nothing, so control goes back to
    // the loader, which still has its files to clean up. serverReport stands before the causes
    // because hint 6 refers to the records above it.
    t.failed();
    t.line(QString());
    t.line(QStringLiteral("Ocorreu o Seguinte Erro ao Inserir Registros Tabela ") + t.name +
           QStringLiteral("...") + t.runSuffix());
    t.line(QStringLiteral("Erro: ") + message);
    t.line(QString());
    for (const QString &line : serverReport)
        t.line(line);
    t.line(QStringLiteral("Possíveis Causas."));
    t.line(QStringLiteral("1 - Verifique no menu Ferramentas/Opções/") + menu +
           QStringLiteral(" os Caminhos de geração dos arquivos CSV para exportação."));
    t.line(QStringLiteral("2 - Verifique se você tem permissão de leitura e gravação no seguinte "
                          "caminho: ") +
           serverFile + u'.');
    t.line(QStringLiteral("3 - Verifique se o delimitador utilizado em Ferramenta/Opções/") + menu +
           QStringLiteral(" se o mesmo coincide com algum dado em sua tabela de origem."));
    t.line(QStringLiteral("4 - Verifique se à registros com valores nulos e se sua tabela de "
                          "destino o campo não seja obrigatório."));
    t.line(QStringLiteral("5 - Verifique no menu Ferramentas/Opções/") + menu +
           QStringLiteral(" se o formato de data/hora está compativel com seu ") + server + u'.');
    if (typesHint)
        t.line(QStringLiteral("6 - Verifique se os tipos de campos se são compativeis com as "
                              "posições dos registros acima."));
    t.line(QStringLiteral("Duvidas entre em contato com (") + s.contact + u')');
    t.line(QString());
    t.line(QStringLiteral("Tabela (") + t.name + QStringLiteral(") Abortada."));
}

void fileMissing(TBulkTable &t, const QString &file)
{
    // Like the load report, this marks the failure without raising, so the caller must return by
    // itself.
    t.failed();
    t.line(QStringLiteral("Arquivo ") + file + QStringLiteral(" não encontrado !") + t.runSuffix());
}

// A file that cannot be opened reads as empty text. The SQL Server loader counts on this, because
// the server leaves error files only when it rejected something.
QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(f.readAll());
}

// Clean-up for failure paths. An Error raised here is logged and goes no further, so it cannot
// take the place of the failure being handled.
void dropTemporary(QSqlDatabase target, TBulkTable &t, const TBulkSettings &s)
{
    try {
        // The connection may be closed here, since reopen can fail after its close. The catalogue
        // is then not queried, and the temporary table stays until dropLeftover finds it in a
        // later run.
        if (target.isOpen() &&
            TableExists(target, u'T' + unquoteIdentifier(t.name), s.targetEngine, s.targetVersion)) {
            TransactionGuard transaction(target);
            execute(target, QStringLiteral("DROP TABLE ") + BulkTemporaryTable(s.targetEngine, t.name));
            transaction.commit();
        }
    } catch (const Error &error) {
        t.line(error.message());
    }
}

// The external-table engines end a failure the same way: report, drop the temporary table in
// a transaction of its own, stop the run.
[[noreturn]] void externalTableFailure(QSqlDatabase target, TBulkTable &t, const TBulkSettings &s,
                                       const QString &message, const QStringList &memoLines)
{
    // The texts know two engines: whatever is not Firebird is reported as Oracle.
    const bool firebird = s.targetEngine == QLatin1String("Firebird");
    t.failed();
    t.line(QStringLiteral("Erro ao Processar a Tabela Temporária T") + t.name + QStringLiteral(":") +
           QStringLiteral("\r\n") + message + t.runSuffix());
    // A Firebird message that mentions EXTERNAL, in any case, gets the server configuration hint
    // in place of the general causes. In that branch the memoLines are not written.
    if (firebird && message.toUpper().contains(QLatin1String("EXTERNAL"))) {
        t.line(QString());
        for (const QString &line : FirebirdExternalAccessHint(s.physicalFolder, s.contact))
            t.line(line);
    } else {
        t.memoOnly(QString());
        for (const QString &line : memoLines)
            t.memoOnly(line);
        t.line(QStringLiteral("Possíveis Causas..."));
        t.line(QStringLiteral("1 - Verifique no menu Ferramentas/Opções os Caminhos de geração dos "
                              "arquivos."));
        t.line(firebird ? QStringLiteral("     OBS: Para o Firebird é Necessário informar o Caminho "
                                         "Físico. Pois o Firebird não reconhece mapeamentos ou "
                                         "mesmo subst.")
                        : QStringLiteral("     OBS: Para o Oracle é Necessário informar o Caminho "
                                         "Físico. Pois o Oracle não reconhece mapeamentos ou mesmo "
                                         "subst."));
        t.line(QStringLiteral("2 - Verifique nos Campos de seu SQL de Origem ou Tabela se a mesma "
                              "possui caracteres especiais. Caso haja é necessário remove-los."));
        t.line(QStringLiteral("3 - Caso Retorne erro de Duplicidade verifique na quarta etapa se a "
                              "tabela esta marcada com a opção \"1 - Limpar dados Tabela "
                              "Destino\"."));
        if (!firebird)
            t.line(QStringLiteral("4 - Para mais detalhes do erro poderá consultar os logs gerados "
                                  "em ") +
                   s.mappedFolder + u'.');
        t.line(QStringLiteral("Duvidas entre em contato com (") + s.contact + u')');
    }
    // Runs after the report, so that a failing drop adds its line below the cause. The Abort that
    // follows is raised from inside the callers' catch blocks; the other handlers of the same try
    // do not see it, and it leaves the loader.
    dropTemporary(target, t, s);
    throw Abort();
}

// The one-statement loaders of PostgreSQL and MySQL.
void loadDelimited(QSqlDatabase target, TBulkTable &t, const TBulkSettings &s,
                   const QString &serverFile, const QString &statement, const QString &server,
                   bool typesHint)
{
    // The same file under this program's path. Existence and removal go through this path, while
    // the messages name serverFile, the path the user has to check on the server.
    const QString localFile = withSeparator(s.mappedFolder) + t.name + QStringLiteral(".csv");
    if (!QFile::exists(localFile)) {
        fileMissing(t, serverFile);
        return;
    }
    t.line(QStringLiteral("Inserindo Registros Tabela ") + t.name + QStringLiteral("...") +
           t.runSuffix());
    QString error;
    // When endRun is set, the emptying failed and BulkReportEmptying has already logged it; a
    // second report would blame the load for it.
    if (!BulkLoadInTransaction(target, t, s, statement, error) && !t.endRun)
        reportLoadFailure(t, s, error, serverFile, server, server, typesHint);
    // Reached after a failed load as well, so the setting alone decides whether the file is kept.
    if (s.removeAfterLoad())
        QFile::remove(localFile);
}

// Declared ahead because requireTarget, its caller, stands before the definition.
void dropLeftover(QSqlDatabase target, TBulkTable &t, const TBulkSettings &s);

// The external-table loaders need the target table, and no temporary table left over from
// an earlier run.
void requireTarget(QSqlDatabase target, TBulkTable &t, const TBulkSettings &s)
{
    if (!TableExists(target, unquoteIdentifier(t.name), s.targetEngine, s.targetVersion)) {
        t.line(QStringLiteral("Tabela ") + shortName(t.name) + QStringLiteral(" Não Encontrada!") +
               t.runSuffix());
        t.memoOnly(QString());
        // The Error is caught by the loader that called, which passes it to externalTableFailure,
        // so a missing target table ends the run.
        throw Error(QStringLiteral("Tabela ") + t.name + QStringLiteral(" Não Encontrada!"));
    }
    // A table of the same name left in place would make the later CREATE fail.
    dropLeftover(target, t, s);
}

// Differs from dropTemporary in that errors reach the caller: here the table is in the way of the
// load about to start, so going on would be pointless.
void dropLeftover(QSqlDatabase target, TBulkTable &t, const TBulkSettings &s)
{
    if (!TableExists(target, u'T' + unquoteIdentifier(t.name), s.targetEngine, s.targetVersion))
        return;
    t.line(QStringLiteral("Excluindo a tabela temporária T") + shortName(t.name) +
           QStringLiteral("...") + t.runSuffix());
    t.line(QString());
    TransactionGuard transaction(target);
    execute(target, QStringLiteral("DROP TABLE ") + BulkTemporaryTable(s.targetEngine, t.name));
    transaction.commit();
}

// QSqlDatabase copies share one connection, so closing and opening this copy also renews the
// caller's handle. No transaction or active query may be pending on it at this point.
void reopen(QSqlDatabase target)
{
    target.close();
    if (!target.open())
        throw Error(target.lastError().text().trimmed());
}

// The insert-select of the external-table loaders, with the table's emptying; the server
// keeps the external file open while the attachment lives, so the connection is reopened.
void insertFromTemporary(QSqlDatabase target, TBulkTable &t, const TBulkSettings &s,
                         const QString &insert)
{
    t.line(QStringLiteral("Inserindo Registros Tabela ") + t.name + QStringLiteral("...") +
           t.runSuffix());
    t.line(QString());
    QString failure;
    // Two ways out of a failure: Abort when the emptying failed and is already logged, Error when
    // the load failed and the caller still has to report it.
    if (!BulkLoadInTransaction(target, t, s, insert, failure)) {
        if (t.endRun)
            throw Abort();
        throw Error(failure);
    }
    // Comes after the transaction has ended and before the caller drops the temporary table,
    // because the old attachment would still hold the external file.
    reopen(target);
    t.line(QStringLiteral("Excluindo a Tabela Temporária T") + t.name + QStringLiteral("...") +
           t.runSuffix());
}

// The columns of a Firebird table that read a value padded with blanks at its end as the
// value itself (numbers, dates, times), by the names the catalogue stores. Empty when the
// catalogue cannot be read: every value is then trimmed, as texts are.
QSet<QString> paddingTolerantColumns(QSqlDatabase target, const QString &table)
{
    // Columns that are not in the result have their values trimmed by the insert. Leaving one out
    // therefore costs time, while adding a text column would let the padding into the data.
    QSet<QString> columns;
    QSqlQuery q(target);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT RF.RDB$FIELD_NAME, F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS "
                             "RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                             "WHERE RF.RDB$RELATION_NAME = ? AND F.RDB$COMPUTED_BLR IS NULL"));
    // The name is bound in the form the catalogue stores, not as it is written in SQL. Computed
    // columns are filtered out in the query, since they cannot be inserted into.
    q.addBindValue(catalogTableName(QStringLiteral("Firebird"), table).table);
    if (!q.exec())
        return columns;
    // SMALLINT, INTEGER, FLOAT, DATE, TIME, BIGINT (and NUMERIC), DOUBLE, TIMESTAMP.
    static const QSet<int> tolerant{7, 8, 10, 12, 13, 16, 27, 35};
    // For a column stored as "VALOR" plus padding with type 8, the set receives "VALOR"; one with
    // type 37 is a VARCHAR and stays out.
    while (q.next()) {
        QString name = q.value(0).toString();
        // The catalogue pads names with blanks; a name that really ends in blanks is not
        // told apart from that and keeps the trimming.
        while (name.endsWith(u' '))
            name.chop(1);
        if (tolerant.contains(q.value(1).toInt()))
            columns.insert(name);
    }
    return columns;
}

} // namespace

// Runs the emptying, the load and the optional commit callback in one transaction and answers with
// flags instead of raising Error. Either statement may be empty and is then skipped. ok is set
// after the commit has succeeded, so a failure during the commit itself also counts as a failed
// load.
TBulkLoadOutcome BulkLoadExecute(QSqlDatabase target, const QString &emptyStatement,
                                 const QString &statement, const std::function<bool()> &commit)
{
    TBulkLoadOutcome outcome;
    try {
        TransactionGuard transaction(target);
        if (!emptyStatement.isEmpty()) {
            // Caught apart from the load so that emptyFailed can be set: callers end the whole run
            // for a failed emptying, but not necessarily for a failed load.
            try {
                execute(target, emptyStatement);
            } catch (const Error &e) {
                outcome.emptyFailed = true;
                outcome.error = e.message();
                transaction.rollback();
                return outcome;
            }
        }
        if (!statement.isEmpty())
            execute(target, statement);
        // The callback has the last word before the commit. If it returns false, the result has
        // rolledBack set, ok false and an empty error, so a caller that passes one must look at
        // rolledBack as well as error.
        if (commit && !commit()) {
            transaction.rollback();
            outcome.rolledBack = true;
            return outcome;
        }
        transaction.commit();
        outcome.ok = true;
    } catch (const Error &e) {
        outcome.error = e.message();
    }
    return outcome;
}

// Has to be called after BulkLoadExecute, as it tells from the outcome what happened. It returns
// true when there was nothing to empty or the emptying worked, and false when it failed.
bool BulkReportEmptying(TBulkTable &t, const TBulkLoadOutcome &outcome)
{
    if (t.emptyStatement.isEmpty())
        return true;
    t.memoOnly(QString());
    t.line(QStringLiteral("Removendo Registros Tabela ") + t.name + QStringLiteral(" (Base Destino)") +
           t.suffix() + QStringLiteral("..."));
    if (outcome.emptyFailed) {
        t.failed();
        // This flag is how the loaders learn that the failure is already in the log: they skip
        // their own report or raise Abort.
        t.endRun = true;
        t.line(QString());
        t.line(QStringLiteral("Erro Ao Executar Script: ") + t.emptyStatement + t.suffix());
        t.line(QStringLiteral("Erro(") + outcome.error + QStringLiteral(")  Thread (") +
               QString::number(t.threadId) + u')');
        t.line(QStringLiteral("PROCESSO ABORTADO"));
        return false;
    }
    t.line(QString());
    t.line(QStringLiteral("Removido Registros Tabela ") + t.name + QStringLiteral(" (Base Destino)") +
           t.suffix() + u'.');
    return true;
}

bool BulkLoadInTransaction(QSqlDatabase target, TBulkTable &t, const TBulkSettings &s,
                           const QString &statement, QString &error)
{
    Q_UNUSED(s);
    // No commit callback is passed, so a false result means that a statement or the transaction
    // failed, and error holds the text. On success error is overwritten with an empty text.
    const TBulkLoadOutcome outcome = BulkLoadExecute(target, t.emptyStatement, statement);
    error = outcome.error;
    // The removal lines stand where the emptying succeeded or failed, before the load's own.
    BulkReportEmptying(t, outcome);
    return outcome.ok;
}

void BulkReportDelimitedFailure(TBulkTable &t, const TBulkSettings &s, const QString &error)
{
    // Any engine other than MySQL is reported as Postgres. The file path is built the same way as
    // in the two loaders, so the log names the file the statement used.
    const bool mysql = s.targetEngine == QLatin1String("MySQL");
    const QString server = mysql ? QStringLiteral("MySQL") : QStringLiteral("Postgres");
    const QString serverFile =
        mysql ? QString(withSeparator(s.physicalFolder) + t.name).replace(u'\\', u'/') +
                    QStringLiteral(".csv")
              : withSeparator(s.physicalFolder) + t.name + QStringLiteral(".csv");
    reportLoadFailure(t, s, error, serverFile, server, server, mysql);
}

// Firebird refuses external tables in folders that its ExternalFileAccess setting does not allow.
// The physical folder is shown because the server compares its own paths, not this program's
// mapped ones.
QStringList FirebirdExternalAccessHint(const QString &physicalFolder, const QString &contact)
{
    return {QStringLiteral("Para corrigir o erro apresentado acima, deverá abrir o Arquivo "
                           "Firebird.conf Localizado na Pasta de Instalação do Firebird"),
            QStringLiteral("e Deverá Habilitar a seguinte parametro [ExternalFileAccess = Restrict ") +
                QDir::toNativeSeparators(physicalFolder) +
                QStringLiteral("] Remova o #. Após Reinicie o Serviço do Firebird."),
            QStringLiteral("Duvidas entre em contato com (") + contact + u')'};
}

void BulkLoadFirebird(QSqlDatabase target, TBulkTable &t, const TBulkSettings &s,
                      const TFixedExtraction &extraction)
{
    const QString folder = withSeparator(s.mappedFolder);
    const QString dataFile = folder + t.name + QStringLiteral(".txt");
    const QString statementFile = folder + t.name + QStringLiteral(".sql");
    // Unlike the delimited files, these two are removed on each way out that the function handles,
    // whatever the removal setting says.
    const auto removeFiles = [&] {
        QFile::remove(dataFile);
        QFile::remove(statementFile);
    };
    // Both files are needed: one holds the records, the other the declaration that describes them.
    // If either is missing, the other is removed too and the table is marked as failed without
    // ending the run.
    if (!QFile::exists(dataFile)) {
        fileMissing(t, dataFile);
        removeFiles();
        return;
    }
    if (!QFile::exists(statementFile)) {
        fileMissing(t, statementFile);
        removeFiles();
        return;
    }
    try {
        requireTarget(target, t, s);
        // Built before anything is created, so an error in the column lists or the catalogue
        // leaves no temporary table behind.
        const QString insert = FirebirdInsertSelect(
            t.name, extraction.targetFields, extraction.sourceFields, extraction.names,
            extraction.columns, paddingTolerantColumns(target, t.name));
        t.line(QStringLiteral("Criando a Tabela Temporária T") + t.name + QStringLiteral("...") +
               t.runSuffix());
        t.line(QString());
        QFile file(statementFile);
        if (!file.open(QIODevice::ReadOnly))
            throw Error(file.errorString());
        const QString declaration = QString::fromUtf8(file.readAll());
        file.close();
        {
            // The declaration is committed in a block of its own, because Firebird does not let a
            // transaction read or fill a table it has just created. The guard must be gone before
            // the insert starts its own transaction.
            TransactionGuard transaction(target);
            execute(target, declaration);
            transaction.commit();
        }
        QElapsedTimer serverTime;
        // The time covers the emptying, the insert with its commit and the reconnection; the final
        // DROP is outside it.
        serverTime.start();
        insertFromTemporary(target, t, s, insert);
        const qint64 milliseconds = serverTime.elapsed();
        // The loaded rows are already committed here, and the connection is a new one, so the drop
        // does not compete with the attachment that read the file.
        TransactionGuard transaction(target);
        execute(target, QStringLiteral("DROP TABLE ") + BulkTemporaryTable(s.targetEngine, t.name));
        transaction.commit();
        // Where a load slower than a conversion spends its time, measured on this machine.
        t.line(QStringLiteral("O Firebird gravou os registros da tabela externa em %1 s: converte "
                              "cada valor do arquivo texto para o tipo da coluna e só começa "
                              "depois de o arquivo inteiro gravado; a conversão envia os valores "
                              "já no tipo da coluna enquanto lê a origem.")
                   .arg(QString::number(milliseconds / 1000.0, 'f', 1)));
    } catch (const Abort &) {
        // The emptying failed and has said so.
        removeFiles();
        dropTemporary(target, t, s);
        throw;
    } catch (const Error &error) {
        // The files go first, because externalTableFailure does not return.
        removeFiles();
        externalTableFailure(target, t, s, error.message(), {});
    }
    removeFiles();
}

void BulkLoadSqlServer(QSqlDatabase target, TBulkTable &t, const TBulkSettings &s)
{
    const QString physical = withSeparator(s.physicalFolder);
    const QString mapped = withSeparator(s.mappedFolder);
    TSqlServerBulkInsert b;
    b.table = t.name;
    // The data file and the error file are named by the server's path, since the server opens
    // both. The local names below point at the same files through the mapped folder.
    b.serverFile = physical + t.name + QStringLiteral(".csv");
    b.errorFile = physical + t.name + QStringLiteral(".log");
    b.codePage = s.codePage;
    b.delimiter = s.delimiter;
    b.maxErrors = s.maxErrors;
    const QString localFile = mapped + t.name + QStringLiteral(".csv");
    const QString localError = mapped + t.name + QStringLiteral(".log");
    // SQL Server adds .Error.Txt to the name of the error file for the descriptions of the
    // rejected rows.
    const QString localDescription = mapped + t.name + QStringLiteral(".log.Error.Txt");
    // BULK INSERT fails when its error file already exists, and an old one would also be reported
    // as this load's. They are therefore removed before each load, whatever the removal setting
    // says.
    QFile::remove(localError);
    QFile::remove(localDescription);
    const auto cleanUp = [&] {
        if (s.removeAfterLoad()) {
            QFile::remove(localFile);
            QFile::remove(localError);
            QFile::remove(localDescription);
        }
    };
    if (!QFile::exists(localFile)) {
        fileMissing(t, b.serverFile);
        cleanUp();
        return;
    }
    t.line(QStringLiteral("Inserindo Registros Tabela ") + t.name + QStringLiteral("...") +
           t.runSuffix());
    QString error;
    // The emptying's own failure is already logged, and no error files belong to it, so the report
    // is built for a failed load alone.
    if (!BulkLoadInTransaction(target, t, s, BulkInsertSqlServerStatement(b), error) &&
        !t.endRun) {
        QStringList report;
        // Both error files must be read before cleanUp runs, as it may delete them. The
        // descriptions come first in the report, then the rejected records.
        const QString description = readText(localDescription);
        if (!description.trimmed().isEmpty())
            report << QStringLiteral("Erro Retornado SQL Server:")
                   << QStringLiteral("(Dados incompatíveis ou caractere inválido para a página de "
                                     "código especificada abaixo)")
                   << QString() << description;
        const QString rejected = readText(localError);
        if (!rejected.trimmed().isEmpty())
            report << QStringLiteral("Erro encontrado nos seguintes Registros:") << QString()
                   << rejected << QString();
        reportLoadFailure(t, s, error, b.serverFile, QStringLiteral("SQLServer"),
                          QStringLiteral("SQL Server"), true, report);
    }
    cleanUp();
}

// COPY reads the file on the server's machine, so the statement carries the physical path. columns
// must be in the file's field order, as ExtractTableToCsv returns them, because the values are
// matched by position.
void BulkLoadPostgreSQL(QSqlDatabase target, TBulkTable &t, const TBulkSettings &s,
                        const QStringList &columns)
{
    const QString serverFile = withSeparator(s.physicalFolder) + t.name + QStringLiteral(".csv");
    loadDelimited(target, t, s, serverFile,
                  CopyPostgreSQLStatement(t.name, columns, serverFile, s.delimiter),
                  QStringLiteral("Postgres"), false);
}

void BulkLoadMySQL(QSqlDatabase target, TBulkTable &t, const TBulkSettings &s,
                   const QStringList &columns)
{
    const QString serverFile =
        QString(withSeparator(s.physicalFolder) + t.name).replace(u'\\', u'/') +
        QStringLiteral(".csv");
    loadDelimited(target, t, s, serverFile,
                  LoadDataMySQLStatement(t.name, columns, serverFile, s.delimiter),
                  QStringLiteral("MySQL"), true);
}

void BulkLoadOracle(QSqlDatabase target, TBulkTable &t, const TBulkSettings &s,
                    const QStringList &columns)
{
    const QString localFile = withSeparator(s.mappedFolder) + t.name + QStringLiteral(".csv");
    // These three live outside the try so that the handler can log the statement that failed: the
    // insert once the temporary table was created, the declaration before that.
    QString declaration;
    QString insert;
    bool created = false;
    try {
        requireTarget(target, t, s);
        insert = OracleInsertSelect(t.name, columns);
        TOracleExternalTable e;
        e.table = t.name;
        {
            QSqlQuery q(target);
            QStringList names;
            // The order of columns is kept throughout, from this query to the definitions, since
            // the external table takes the file's fields by position.
            for (const QString &c : columns)
                names.append(sqlIdentifier(s.targetEngine, c.trimmed()));
            // The condition is false for every row, so the server answers with the column types
            // and no data.
            if (!q.exec(QStringLiteral("SELECT ") + names.join(QLatin1String(", ")) +
                        QStringLiteral(" FROM ") + sqlTableName(s.targetEngine, t.name) +
                        QStringLiteral(" WHERE 0 = 1")))
                throw Error(q.lastError().text().trimmed());
            // The target's own column types, none of them required.
            QString definitions =
                GetFieldsTipoCampoSQL(describeQueryFields(target, q), 1, s.targetEngine, QString());
            // A required column would make the external table reject a row with an empty field.
            // "NOME VARCHAR2(40) NOT NULL" is left as "NOME VARCHAR2(40)".
            static const QRegularExpression notNull(QStringLiteral("\\s*NOT\\s+NULL"),
                                                    QRegularExpression::CaseInsensitiveOption);
            definitions.remove(notNull);
            // The split needs a carriage return after the comma, so the comma in NUMBER(10,2) does
            // not divide a definition. "A NUMBER(10,2),\r\nB DATE" gives "A NUMBER(10,2)" and "B
            // DATE"; the trimming takes away the line feed.
            for (const QString &d : definitions.split(QRegularExpression(QStringLiteral("\\s*,\\r"))))
                e.columnDefinitions.append(d.trimmed());
            // The result is not checked: if the query fails, next() is false, characterSet keeps
            // its default and the load goes on.
            q.exec(QStringLiteral("SELECT VALUE FROM V$NLS_PARAMETERS WHERE PARAMETER IN "
                                  "('NLS_CHARACTERSET')"));
            if (q.next())
                e.characterSet = q.value(0).toString();
        }
        e.delimiter = s.delimiter;
        e.dateMask = s.dateFormat;
        e.timestampMask = s.timestampFormat;
        // With abortOnErrors set, the user's maxErrors is the limit of rejected rows; otherwise it
        // is 999.
        e.rejectLimit = s.abortOnErrors ? s.maxErrors : 999;
        t.line(QStringLiteral("Criando a Tabela Temporária T") + t.name + QStringLiteral("...") +
               t.runSuffix());
        t.line(QString());
        declaration = OracleExternalTableStatement(e);
        {
            TransactionGuard transaction(target);
            execute(target, declaration);
            transaction.commit();
        }
        // Set after the commit, so an Error from the declaration or its commit is logged with the
        // declaration, and a later one with the insert.
        created = true;
        insertFromTemporary(target, t, s, insert);
        t.line(QStringLiteral("Para mais detalhes da importação poderá consultar os logs gerados "
                              "em ") +
               s.mappedFolder + u'.');
        TransactionGuard transaction(target);
        execute(target, QStringLiteral("DROP TABLE ") + BulkTemporaryTable(s.targetEngine, t.name));
        transaction.commit();
    } catch (const Abort &) {
        if (s.removeAfterLoad())
            QFile::remove(localFile);
        // insertFromTemporary raises Abort while the temporary table still exists, so it is
        // dropped here before the exception goes on. The failed emptying is already in the log.
        dropTemporary(target, t, s);
        throw;
    } catch (const Error &error) {
        if (s.removeAfterLoad())
            QFile::remove(localFile);
        externalTableFailure(target, t, s, error.message(),
                             created ? QStringList{QStringLiteral("Erro ao tentar Copiar dados "
                                                                  "tabela Temporária:"),
                                                   insert, QString()}
                                     : QStringList{QStringLiteral("Erro ao tentar criar tabela "
                                                                  "Temporária:"),
                                                   declaration, QString()});
    }
    if (s.removeAfterLoad())
        QFile::remove(localFile);
}

} // namespace tolvaren
