/*
 * Drives one conversion run from its first log line to its last. execute() writes the opening
 * lines, then does the table work under runGuarded, so that runEnd() follows whether the work
 * finished, was refused or threw. The steps of runTables() depend on their order: the settings,
 * the table list, the reservation and the ignore list all go through the repository connection,
 * and the old logs are cleared only once the tables are reserved, so a refused run leaves them as
 * they were.
 */
#include "run/runconversion.h"

#include "catalog/enginecatalog.h"
#include "code/codefunctions.h"
#include "code/codeimplement.h"
#include "common/error.h"
#include "db/connectionfactory.h"
#include "fromto/fromto.h"
#include "repository/repositoryrows.h"
#include "run/conversionrun.h"
#include "run/runlogs.h"
#include "settings/configtable.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

#include <chrono>
#include <malloc.h>

namespace tolvaren {

// One pair for the whole process, not one per run: with two runs at work, a reader sees whichever
// stored last.
std::atomic<qint64> RunRowsProcessed{0};
std::atomic<qint64> RunTableStartTick{0};

// The steady clock counts from an arbitrary point, so a single reading means nothing; subtract
// two. Readings of 5000 and 7500 mean 2.5 seconds passed.
qint64 RunMonotonicMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The 0 asks glibc to keep no spare room at the top of the heap. closeRun() calls this last, after
// the connections are released, so that their memory can go back too.
void TrimWorkingSet()
{
    malloc_trim(0);
}

namespace conversion {

// Local time on a 24-hour clock, since the format has no AM/PM mark. MM is the month and mm the
// minutes; swapping them still yields plausible text.
QString runStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// Same as runStamp() except that a colon joins date and time, which leaves no space inside the
// stamp.
QString colonStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy:hh:mm:ss"));
}

// The match is exact and case-sensitive: "firebird" gives false.
bool isFirebirdFamily(const QString &engine)
{
    return engine == QLatin1String("Firebird") || engine == QLatin1String("Interbase");
}

TConversionRun::TConversionRun(const TRunConversionParams &p)
    : TRunFrame(p, QStringLiteral("Run"))
{
    // Script mode takes both a preview and a file name. A preview whose name is only blanks stays
    // an ordinary preview.
    m_scriptMode = p.Previa && !p.ExportaArqText.trimmed().isEmpty();
    m_preview = p.Previa;
    m_purgeRunLogs = !p.Previa;
    // readTableList() spells this limit out as "2.500" in its refusal, so the two change together.
    m_maxTables = 2500;
}

// The base destructor clears the handler as well, but by then the members of this class are
// already destroyed; clearing it here closes that gap.
TConversionRun::~TConversionRun()
{
    // The stop handler reaches the host: it goes first, whatever ended the run.
    if (m_p.control)
        m_p.control->setStopHandler({});
}

// Adds to the base context what only a conversion has. With recordScripts, the scripts read
// through m_sourceScripts when that connection exists, else through the run's own source. The log
// callback holds `this` and scriptFile is a borrowed pointer, so the context must not outlive the
// run.
TTriggerContext TConversionRun::triggerContext(bool recordScripts)
{
    TTriggerContext c = TRunFrame::triggerContext();
    if (recordScripts && m_sourceScripts)
        c.source = m_sourceScripts->database();
    c.log = [this](const QString &line) { memoAndTable(line); };
    c.scriptFile = m_scriptMode ? m_scriptFile.get() : nullptr;
    return c;
}

void TConversionRun::execute()
{
    startLines();
    runGuarded([this] { runTables(); }, [this] { runEnd(); });
}

void TConversionRun::runTables()
{
    openConnections();
    if (m_p.observer)
        m_p.observer->gaugeVisible(m_p.ProgressBar);
    // Comes before the reservation, so a run refused over its script file has no table rows to
    // give back.
    if (!createScriptFile())
        return;
    readSettings();
    // The order counts: the busy check needs only the ids as given, while reserveTables() works on
    // the m_tables that readTableList() fills. In a preview the first and the last let everything
    // pass, so just the list can refuse.
    if (refuseBusyTables() || !readTableList() || !reserveTables())
        return;
    readIgnoreList();
    // Stored only after every refusal has been passed, so the flag stays untouched for a run that
    // never got to its tables.
    if (m_p.startConversion)
        m_p.startConversion->store(true);
    // A preview leaves the logs of the last real run alone.
    if (!m_p.Previa) {
        clearRunLogs();
        try {
            m_clearPlan = PlanClearOrder(m_tables, m_repository->database(),
                                          m_target->database(), m_p.TpBaseDest);
        } catch (const Error &) {
            // Without the plan every table empties itself as it comes.
        }
    }
    for (const TableLine &table : std::as_const(m_tables)) {
        // A false answer ends the whole run, not just this table. Reserved tables not reached yet
        // are closed later by closeRun().
        if (!processTable(table))
            break;
    }
}

void TConversionRun::startLines()
{
    if (m_p.observer) {
        // Only a preview without a script file gets the preview heading; one that writes a file is
        // announced like a real run.
        if (m_p.Previa && !m_scriptMode) {
            memo(QStringLiteral("Log Prévia Script(Insert)...") + runSuffix());
            memo(QStringLiteral("Iniciando Prévia...") + runSuffix());
        } else {
            memo(QStringLiteral("Log´s das Execuções") + runSuffix());
            memo(QStringLiteral("Iniciando Processo de Conversão Data/Hora(") + runStamp() +
                 QStringLiteral(")...") + runSuffix());
        }
        memo(QString());
        m_p.observer->labelsVisible(m_p.ProgressBar);
    }
    if (m_scheduled) {
        m_scheduleLog.append(QStringLiteral("Log´s das Execuções Agendamento(") +
                             QString::number(m_p.AgendamentoId) + u')' + runSuffix());
        m_scheduleLog.append(QStringLiteral("Iniciando Processo de Conversão...") + runSuffix());
    }
}

// The repository comes first because openSource() passes its database on. A source that fails to
// connect is reported and leaves m_source null, without an exception.
void TConversionRun::openConnections()
{
    openRepository();
    openTarget();
    openSource(false);
}

// True also when no file was asked for. An existing file is refused rather than overwritten, and
// the name is trimmed only for the blank test, not for the path used.
bool TConversionRun::createScriptFile()
{
    if (m_p.ExportaArqText.trimmed().isEmpty())
        return true;
    if (QFile::exists(m_p.ExportaArqText)) {
        memo(QString());
        memo(QStringLiteral("Atenção Arquivo já Existe Verifique!") + runSuffix());
        return false;
    }
    m_scriptFile = std::make_unique<TRunScriptFile>(m_p.ExportaArqText);
    m_scriptFile->create();
    return true;
}

void TConversionRun::readSettings()
{
    QSqlDatabase repo = m_repository->database();
    const QString caseMode = GetConfigValue(QStringLiteral("CONVERT_STRING_LOWER_UPPER"),
                                            QStringLiteral("Normal"), repo);
    // Any stored value other than these two exact words counts as Normal.
    m_values.caseMode = caseMode == QLatin1String("UpperCase")   ? TValueSettings::Case::Upper
                        : caseMode == QLatin1String("LowerCase") ? TValueSettings::Case::Lower
                                                                 : TValueSettings::Case::Normal;
    // The switches are on only for an exact "S"; "s" reads as off. Without a stored value,
    // trimming is on while the other two are off.
    m_values.blobAsText = GetConfigValue(QStringLiteral("EXPORT_VALUES_BLOB_STRING"),
                                         QStringLiteral("N"), repo) == QLatin1String("S");
    m_values.truncateText = GetConfigValue(QStringLiteral("TRUNCATE_FIELD_STRING"),
                                           QStringLiteral("N"), repo) == QLatin1String("S");
    m_values.trimText = GetConfigValue(QStringLiteral("TRIM_FIELD_STRING"), QStringLiteral("S"),
                                       repo) == QLatin1String("S");
    m_values.filesFolder = GetConfigValue(UserFilesFolderKey, defaultUserFilesFolder(), repo);
    // Values reach MySQL bound, so its escape characters never need doubling; the setting is
    // still read (and created) as every run reads it.
    if (m_p.TpBaseDest == QLatin1String("MySQL"))
        GetConfigValue(QStringLiteral("CHARACTER_ESCAPE_MYSQL"), QString(), repo);
    m_values.targetEngine = m_p.TpBaseDest;
    m_values.postgresTarget = m_p.TpBaseDest == QLatin1String("PostgreSQL");
    GetEngineDateFormats(m_p.TpBaseDest, repo, m_targetFormats);
    GetEngineDateFormats(m_p.TpBaseOrg, repo, m_sourceFormats);
    // Oracle on either side clears the terminator of both sides. This must stay below the two
    // format reads, which would otherwise fill it in again.
    if (m_p.TpBaseOrg == QLatin1String("Oracle") || m_p.TpBaseDest == QLatin1String("Oracle")) {
        m_targetFormats.terminator.clear();
        m_sourceFormats.terminator.clear();
    }
    if (m_p.TpBaseDest == QLatin1String("PostgreSQL"))
        m_postgresLevel = GetPostgreSQLLevel(m_p.TpBaseDest, m_p.DriverVersaoDest);
}

// Entries are trimmed and upper-cased, so text compared with them must be upper-cased too. "
// duplicate key", a blank line and "fk_item" become DUPLICATE KEY and FK_ITEM. The list is emptied
// first, so it stays empty when the option is off.
void TConversionRun::readIgnoreList()
{
    m_ignoreList.clear();
    if (!m_p.IgnoreExceptions)
        return;
    const QString text = GetIgnoredExceptions(m_p.ConversaoId, m_repository->database());
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("[\r\n]+"))))
        if (!line.trimmed().isEmpty())
            m_ignoreList.append(line.trimmed().toUpper());
}

// Also reached after an early refusal or a failed connection, so each step must cope with members
// that were never set.
void TConversionRun::runEnd()
{
    if (m_scriptFile)
        m_scriptFile->close();
    if (m_p.observer) {
        m_p.observer->gaugeVisible(false);
        m_p.observer->labelsVisible(false);
        m_p.observer->timerEnabled(false);
    }
    // Nothing half-done is committed here: an open batch was rolled back where it stopped.
    m_writer.reset();
    if (m_p.control)
        m_p.control->setStopHandler({});
    // These go before closeRun(), which drops the host and the connections they may still be
    // working on.
    m_tableCode.reset();
    m_fromTo.reset();
    m_sourceScripts.reset();
    closeRun(QStringLiteral("TÉRMINO PROCESSO DATA/HORA(") + runStamp() +
             QStringLiteral(") THREAD(") + m_suffix + u')');
}

} // namespace conversion

// The run keeps a reference to params, not a copy; they must stay alive and unchanged in place
// until this returns, which is after the end steps.
void RunConversion(const TRunConversionParams &params)
{
    conversion::TConversionRun run(params);
    run.execute();
}

} // namespace tolvaren
