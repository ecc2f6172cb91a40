#pragma once

#include "code/coderecord.h"
#include "format/fieldformat.h"
#include "fromto/fromto.h"
#include "run/recordvalues.h"
#include "run/runcontrol.h"

#include <QSqlDatabase>
#include <functional>

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

namespace tolvaren {

class TCodeImplement;

// The run's source row as user code, the value mapping and the prior-value lists read it.
class TSourceRowRecord : public TCodeRecord
{
public:
    explicit TSourceRowRecord(const TSourceRow &row) : m_row(row) {}
    int fieldIndex(const QString &name) const override { return m_row.fieldIndex(name); }
    QVariant value(int index) const override { return m_row.value(index); }
    TFieldType fieldType(int index) const override { return m_row.fieldType(index); }

private:
    const TSourceRow &m_row;
};

// The user-code host of a run, told the run's engines; with `control`, a stop request ends
// a script that is running at once (the caller clears the stop handler before the host
// goes).
std::unique_ptr<TCodeImplement> MakeRunCodeHost(const std::function<void(const QString &)> &memo,
                                                int projectId, QSqlDatabase repository,
                                                qint64 threadId, const QString &sourceEngine,
                                                const QString &sourceVersion,
                                                const QString &targetEngine,
                                                const QString &targetVersion,
                                                TRunControl *control);

// Whether some field's code, or a stored function ahead of it, may run statements on the
// run's connections: the source then needs a connection of its own while it streams, and the
// target must hold every earlier row when the code runs.
bool CodeQueriesConnections(const TFieldMap &map, const TCodeImplement *host);

// The value mapping and the user code of one target table as its record loop calls them.
// Made before the table's first record (after the source row knows its columns); then, for
// each record: beginRow(), mapped() for the mapping-reference fields and code() for the
// fields with active code, in field order, recordPrior() for every field, endRow() after
// the record. Failures raise tolvaren::Error (a script's own as TUserCodeError, naming the
// field, line and column); a stop request ends a running script with script::ScriptStopped.
class TRunTableCode
{
public:
    // `host` may be null when no field has active code; `fromTo` when none is a mapping
    // reference.
    TRunTableCode(const TFieldMap &map, const TSourceRow &row, TCodeImplement *host,
                  const TTableFromTo *fromTo, const TValueSettings &settings,
                  const TEngineDateFormats &targetFormats);

    void beginRow();
    // The value of a mapping-reference field: the mapped value, the source field's own value
    // when no row matches, else NULL (never the text of the reference).
    QVariant mapped(int field);
    // Runs the field's code on what fMain receives (`value` is what the run computed for the
    // field) and answers the value to bind. The code may reset the counter of an
    // auto-increment field, which goes on from there with the next record.
    QVariant code(int field, TFieldEntry &entry, const TFieldDefault &fieldDefault,
                  const QVariant &value, bool &skip);
    void recordPrior(int field);
    void endRow();
    // The mapping-reference fields in field order, each with the number of records whose
    // value the value mapping replaced.
    QList<QPair<QString, qint64>> mappedCounts() const;

private:
    struct Field
    {
        TFromToField fromTo;
        QVector<int> keyColumns; // the source columns of a mapping reference's key
        QStringList keyNames;
        TFieldCode code;
        bool mapped = false; // this record's lookup matched a row
        QString mappedText;
        qint64 mappedCount = 0; // records whose value the mapping replaced
    };

    QString key(const Field &field) const;

    const TSourceRow &m_row;
    TSourceRowRecord m_record;
    TCodeImplement *m_host;
    const TTableFromTo *m_fromTo;
    QString m_targetEngine;
    TLiteralFormats m_formats;
    TFormatSettings m_workstation;
    bool m_keepPrior = false; // some code reads the previous record
    std::unique_ptr<TTableFieldCode> m_code;
    QVector<Field> m_fields;
    QStringList m_sequences; // per field: an auto-increment field's counter
};

} // namespace tolvaren
