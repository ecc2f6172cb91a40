/*
 * Applies the value mapping and the user code to the fields of one target table, record by record,
 * and prepares the code host they run on. The constructor works out per field what stays the same
 * between records, such as key columns and code texts. For each record, mapped() leaves its match
 * in the field's entry and code() reads it there, so a mapping reference must be mapped before its
 * code runs. Auto-increment counters travel to the scripts and back as texts in m_sequences. The
 * source row is held by reference and must outlive the object.
 */
#include "run/runusercode.h"

#include "code/codeimplement.h"

namespace tolvaren {

namespace {

// The host functions through which code runs statements on the run's connections.
bool queriesConnections(const QString &code)
{
    // A plain text search: a name inside a comment or a string of the script also counts, so the
    // answer can be yes for code that runs no statement.
    return code.contains(QLatin1String("fGetValueSql"), Qt::CaseInsensitive) ||
           code.contains(QLatin1String("fGetCompareValue"), Qt::CaseInsensitive);
}

// The previous record's values are only ever read through this function.
bool readsPriorRecord(const QString &code)
{
    return code.contains(QLatin1String("fGetValueFieldPrior"), Qt::CaseInsensitive);
}

} // namespace

bool CodeQueriesConnections(const TFieldMap &map, const TCodeImplement *host)
{
    bool anyCode = false;
    for (const TFieldEntry &e : map.entries) {
        if (!e.hasCode())
            continue;
        if (queriesConnections(e.code))
            return true;
        anyCode = true;
    }
    // The stored functions matter only when some field has code to call them; without a host they
    // are not looked at.
    return anyCode && host && queriesConnections(host->CodeFunctionsIndexes());
}

std::unique_ptr<TCodeImplement> MakeRunCodeHost(const std::function<void(const QString &)> &memo,
                                                int projectId, QSqlDatabase repository,
                                                qint64 threadId, const QString &sourceEngine,
                                                const QString &sourceVersion,
                                                const QString &targetEngine,
                                                const QString &targetVersion,
                                                TRunControl *control)
{
    auto host = std::make_unique<TCodeImplement>(memo, projectId, 0, repository, int(threadId),
                                                 true);
    host->ClearConnections();
    TCodeConnection &connections = host->codeConnection();
    connections.FTypeConnectionOr = sourceEngine;
    connections.FTypeConnectionDs = targetEngine;
    connections.FDriverVersionOr = sourceVersion;
    connections.FDriverVersionDs = targetVersion;
    if (control) {
        // A stop request ends a script that is running, not only at the next record.
        TCodeImplement *raw = host.get();
        // The handler holds a bare pointer, while the caller owns the host.
        control->setStopHandler([raw] { raw->requestStop(); });
        // Checked after the handler is set: a stop requested before that moment had no handler to
        // call and would otherwise be missed.
        if (control->stopRequested())
            raw->requestStop();
    }
    return host;
}

TRunTableCode::TRunTableCode(const TFieldMap &map, const TSourceRow &row, TCodeImplement *host,
                             const TTableFromTo *fromTo, const TValueSettings &settings,
                             const TEngineDateFormats &targetFormats)
    : m_row(row), m_record(row), m_host(host), m_fromTo(fromTo),
      m_targetEngine(settings.targetEngine), m_workstation(settings.workstation)
{
    m_formats.date = targetFormats.date;
    m_formats.time = targetFormats.time;
    m_formats.dateTime = targetFormats.dateTime;
    m_formats.timestamp = targetFormats.timestamp;
    m_formats.oracleDate = targetFormats.oracleDate;
    m_formats.oracleTimestamp = targetFormats.oracleTimestamp;
    const int count = int(map.entries.size());
    m_fields.resize(count);
    // One text per field, sized before the code object receives the list's address below. That
    // address is why this object must stay where it was made.
    m_sequences = QStringList(count, QString());
    bool anyCode = false;
    for (int i = 0; i < count; ++i) {
        const TFieldEntry &e = map.entries.at(i);
        Field &f = m_fields[i];
        if (e.isMappingReference()) {
            f.fromTo = {e.targetField, e.defaultText, e.typeCode, e.sourceField, e.autoIncrement};
            // The key's columns, found once: a name the row lacks fails at the first record.
            QString names = e.defaultText;
            // "{<A>}||{<B>}" becomes "A||B", which splits into the names A and B. Both lists grow
            // together, so one index serves a name and its column.
            names.remove(QLatin1String("{<"));
            names.remove(QLatin1String(">}"));
            for (const QString &name : names.split(QLatin1String("||"))) {
                f.keyNames.append(name.trimmed());
                f.keyColumns.append(row.fieldIndex(name.trimmed()));
            }
        }
        // A field without a default gets an invalid QVariant, which differs from a default that is
        // an empty text. code() sets the default value again for each record.
        f.code = {e.codeActive ? QStringLiteral("S") : QStringLiteral("N"),
                  e.code,
                  e.targetField,
                  e.sourceField,
                  e.typeCode,
                  e.hasDefault() ? QVariant(e.defaultText) : QVariant(),
                  i};
        if (e.hasCode()) {
            anyCode = true;
            m_keepPrior = m_keepPrior || readsPriorRecord(e.code);
        }
    }
    // Without active code or without a host m_code stays null: the row calls then do nothing and
    // code() raises an error.
    if (anyCode && m_host) {
        // A stored function may read the previous record even when no field's own code does.
        m_keepPrior = m_keepPrior || readsPriorRecord(m_host->CodeFunctionsIndexes());
        m_code = std::make_unique<TTableFieldCode>(*m_host, settings.targetEngine, &m_sequences,
                                                   settings.blobAsText, m_formats);
    }
}

void TRunTableCode::beginRow()
{
    if (m_code)
        m_code->beginRow(m_record);
}

QString TRunTableCode::key(const Field &field) const
{
    QString key;
    for (int i = 0; i < field.keyColumns.size(); ++i) {
        const int column = field.keyColumns.at(i);
        // The values are joined with nothing between them, as "||" does in SQL: 12 and 3 give
        // "123". A column not found earlier is asked for by name here, which raises the error.
        key += m_record.text(column >= 0 ? column : m_record.requireField(field.keyNames.at(i)),
                             m_workstation);
    }
    return key;
}

QVariant TRunTableCode::mapped(int index)
{
    Field &f = m_fields[index];
    // Cleared before anything else, so that a match of the previous record cannot reach this
    // record's code().
    f.mapped = false;
    f.mappedText.clear();
    if (!m_fromTo)
        return {};
    const TFromToLookup found =
        m_fromTo->lookup(f.fromTo, key(f), m_record, m_targetEngine, m_formats);
    f.mapped = found.mapped;
    // Only a match counts as a replacement; a lookup can also bring a value without one, and that
    // is returned uncounted.
    if (found.mapped) {
        f.mappedText = found.mappedText;
        ++f.mappedCount;
    }
    return found.hasValue ? found.value : QVariant();
}

QVariant TRunTableCode::code(int index, TFieldEntry &entry, const TFieldDefault &fieldDefault,
                             const QVariant &value, bool &skip)
{
    Field &f = m_fields[index];
    if (!m_code)
        throw Error(QStringLiteral("Código do usuário não disponível nesta execução."));
    // What fMain receives: a plain default as it is, an auto-increment field's counter, the
    // mapped text of a matched reference, else the field's value; without a default, the
    // source field's value as it was read.
    QVariant input;
    // The order of the tests matters: an auto-increment field gets its counter even when its
    // default is plain text. A computed default that matched in the mapping passes the mapped text
    // instead of `value`.
    if (fieldDefault.has && entry.autoIncrement)
        input = value;
    else if (fieldDefault.has && !fieldDefault.computed)
        input = fieldDefault.text;
    else if (fieldDefault.has)
        input = f.mapped ? QVariant(f.mappedText) : value;
    else
        input = entry.sourceIndex >= 0 ? m_row.value(entry.sourceIndex) : QVariant();
    // The script sees the default's own text here, whichever input was chosen above.
    f.code.defaultValue = fieldDefault.has ? QVariant(fieldDefault.text) : QVariant();

    QString counter;
    if (entry.autoIncrement) {
        counter = QString::number(entry.counter);
        // Written before the script runs, so that it finds the current counter and a change can be
        // told afterwards.
        m_sequences[index] = counter;
    }
    const QVariant result = m_code->value(f.code, input, skip);
    // With counter 7 the script finds "7"; if it leaves "100", the entry's counter becomes 100. A
    // text that is no whole number leaves the counter as it was.
    if (entry.autoIncrement && m_sequences.at(index) != counter) {
        bool ok = false;
        const qint64 reset = m_sequences.at(index).toLongLong(&ok);
        if (ok) {
            entry.counter = reset;
            entry.counterStarted = true;
        }
    }
    return result;
}

void TRunTableCode::recordPrior(int index)
{
    // Prior values are stored only when some code reads them, which spares the other tables the
    // work for every field and record.
    if (m_code && m_keepPrior)
        m_code->recordPrior(m_fields.at(index).code);
}

void TRunTableCode::endRow()
{
    if (m_code)
        m_code->endRow();
}

QList<QPair<QString, qint64>> TRunTableCode::mappedCounts() const
{
    QList<QPair<QString, qint64>> counts;
    for (const Field &f : m_fields) {
        // Key names exist just for mapping references, and splitting even an empty text gives one
        // name, so each reference is listed, including those with a count of 0.
        if (!f.keyNames.isEmpty())
            counts.append({f.fromTo.targetField, f.mappedCount});
    }
    return counts;
}

} // namespace tolvaren
