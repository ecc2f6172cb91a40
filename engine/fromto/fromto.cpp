#include "fromto/fromto.h"

#include "code/coderecord.h"
#include "common/error.h"
#include "db/sqlerrortext.h"
#include "db/transactionguard.h"
#include "dml/sqlliteral.h"
#include "format/formatdatetime.h"
#include "format/parsing.h"
#include "format/variant.h"
#include "fromto/fromtofile.h"
#include "repository/repositoryrows.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace tolvaren {

const TDataFromTo *TListFromTo::findKey(const QString &key) const
{
    if (!m_indexed) {
        m_index.clear();
        m_index.reserve(FDataFromTo.size());
        for (int i = FDataFromTo.size() - 1; i >= 0; --i)
            m_index.insert(FDataFromTo.at(i).Key, i); // the first row of a key wins
        m_indexed = true;
    }
    const auto it = m_index.constFind(key);
    return it == m_index.constEnd() ? nullptr : &FDataFromTo.at(*it);
}

namespace {

QStringList returnFields(const QString &joined)
{
    QString text = joined;
    text.replace(QLatin1String("||"), QLatin1String("\n"));
    return text.split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

QList<TDataFromTo> LoadFromToFile(int settingId, QSqlDatabase repository, const TMemoOutput &memo,
                                  qint64 threadId)
{
    const QString stored = GetFromToSettingPathFile(settingId, repository).trimmed();
    const QStringList fields = returnFields(GetFromToSettingValue(settingId, 4, repository));
    QList<TDataFromTo> rows;
    if (stored.isEmpty())
        return rows; // no file linked: the setting maps nothing
    // A linked file that is gone would silently leave every row unmapped.
    const QString path = FromToFilePath(stored);
    if (!QFileInfo(path).isFile())
        throw Error(QStringLiteral("Arquivo de De/Para não encontrado: %1").arg(path));
    if (memo)
        memo(QStringLiteral("Carregando Arquivo Depara: ") + path + QStringLiteral(" Thread (") +
             QString::number(threadId) + u')');

    int source = -1;
    int changed = -1;
    QList<int> columns;
    QList<TFieldType> types;
    ReadFromToFile(
        path,
        [&](const QList<TFieldDef> &defs) {
            auto find = [&](const QString &name) {
                for (int c = 0; c < defs.size(); ++c) {
                    if (defs.at(c).name.compare(name, Qt::CaseInsensitive) == 0)
                        return c;
                }
                throw fieldNotFound(name);
            };
            source = find(QStringLiteral("FCV_SOURCE"));
            for (int c = 0; c < defs.size(); ++c) {
                if (defs.at(c).name.compare(QLatin1String("FCV_DATA_CHANGED"),
                                            Qt::CaseInsensitive) == 0)
                    changed = c;
            }
            for (const QString &f : fields)
                columns.append(find(f.trimmed()));
            for (const TFieldDef &def : defs)
                types.append(def.dataType);
        },
        [&](QVariantList &values) {
            const auto isNull = [](const QVariant &v) { return !v.isValid() || v.isNull(); };
            const bool dated = changed >= 0 && !isNull(values.at(changed));
            TDataFromTo data;
            data.Key = FromToValueText(values.at(source), types.at(source));
            data.Values.reserve(fields.size());
            bool anyLinked = false;
            for (int i = 0; i < fields.size(); ++i) {
                const QVariant &cell = values.at(columns.at(i));
                TValueFromTo value{fields.at(i).trimmed(),
                                   FromToValueText(cell, types.at(columns.at(i)))};
                value.Linked = !value.Value.trimmed().isEmpty() || (dated && !isNull(cell));
                anyLinked = anyLinked || value.Linked;
                data.Values.append(std::move(value));
            }
            if (anyLinked) // the values the user never linked stay out of the lookup
                rows.append(std::move(data));
        });
    return rows;
}

TListFromToList LoadFromToSettings(int tableId, int projectId, QSqlDatabase repository,
                                   qint64 threadId, const TMemoOutput &memo, QString &clearFlag,
                                   QString &clearIds)
{
    clearFlag.clear();
    clearIds.clear();
    TListFromToList result;
    struct Finish
    {
        QString &flag;
        QString &ids;
        ~Finish()
        {
            if (flag.trimmed().isEmpty())
                flag = QStringLiteral("N");
            if (ids.trimmed().isEmpty())
                ids = QStringLiteral("0");
        }
    } finish{clearFlag, clearIds};

    struct Setting
    {
        int id;
        int tableId;
        QString fields;
        QString clear;
    };
    QList<Setting> settings;
    {
        QSqlQuery query(repository);
        query.setForwardOnly(true);
        if (!query.prepare(QStringLiteral(
                "SELECT ZARN_FROMTO_SETTINGS_ID, ZARN_CONVERSAO_TABELAS_ID, "
                "ZARN_FROMTO_SETTINGS_FIELD_T_GT, ZARN_FROMTO_SETTINGS_CL_PATH "
                "FROM ZARN_FROMTO_SETTINGS WHERE ZARN_CONVERSAO_ID = :ZARN_CONVERSAO_ID AND "
                "ZARN_CONVERSAO_TABELAS_ID = :ZARN_CONVERSAO_TABELAS_ID AND "
                "ZARN_FROMTO_SETTINGS_ACTIVE = 'S'")))
            throw Error(sqlErrorText(query.lastError()));
        query.bindValue(QStringLiteral(":ZARN_CONVERSAO_ID"), projectId);
        query.bindValue(QStringLiteral(":ZARN_CONVERSAO_TABELAS_ID"), tableId);
        if (!query.exec())
            throw Error(sqlErrorText(query.lastError()));
        while (query.next())
            settings.append({query.value(0).toInt(), query.value(1).toInt(),
                             query.value(2).toString(), query.value(3).toString().trimmed()});
    }
    for (const Setting &s : std::as_const(settings)) {
        auto list = std::make_unique<TListFromTo>();
        if (clearFlag.isEmpty() || clearFlag == QLatin1String("N"))
            clearFlag = s.clear;
        list->FTableId = s.tableId;
        list->FFieldName = returnFields(s.fields);
        list->FDataFromTo = LoadFromToFile(s.id, repository, memo, threadId);
        result.push_back(std::move(list));
        if (s.clear == QLatin1String("S")) {
            if (!clearIds.isEmpty())
                clearIds += QStringLiteral(", ");
            clearIds += QString::number(s.id);
        }
    }
    return result;
}

void ClearFromToLinks(const QString &ids, QSqlDatabase repository)
{
    QVariantList list;
    for (const QString &part : ids.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (ok && id != 0)
            list.append(id);
    }
    if (list.isEmpty())
        return;
    TransactionGuard transaction(repository, false);
    if (!transaction.begin())
        throw Error(sqlErrorText(repository.lastError()));
    QSqlQuery query(repository);
    bool ok = query.prepare(QStringLiteral("UPDATE ZARN_FROMTO_SETTINGS SET "
                                           "ZARN_FROMTO_SETTINGS_PATHFILE = NULL WHERE "
                                           "ZARN_FROMTO_SETTINGS_ID = ?"));
    for (int i = 0; ok && i < list.size(); ++i) {
        query.bindValue(0, list.at(i));
        ok = query.exec();
    }
    if (!ok) {
        const QString text = sqlErrorText(query.lastError());
        query.finish();
        transaction.rollback();
        throw Error(text);
    }
    query.finish();
    transaction.commit();
}

bool IsFromToReference(const QString &defaultText, bool autoIncrement)
{
    return !defaultText.isNull() && defaultText.contains(u'{') && !defaultText.contains(u'[') &&
           !autoIncrement;
}

QString FromToKey(const QString &reference, const TCodeRecord &row)
{
    QString names = reference;
    names.remove(QLatin1String("{<"));
    names.remove(QLatin1String(">}"));
    QString key;
    for (const QString &name : names.split(QLatin1String("||")))
        key += row.text(row.requireField(name.trimmed()));
    return key;
}

namespace {

[[noreturn]] void mappedValueError(const TFromToField &field, const QString &value,
                                   const QString &what)
{
    throw Error(QStringLiteral("Valor do De/Para '%1' do campo %2 não é %3.")
                    .arg(value, field.targetField, what));
}

bool isIntegerText(const QString &text)
{
    const QStringView t = QStringView(text).trimmed();
    qsizetype i = !t.isEmpty() && (t.front() == u'+' || t.front() == u'-') ? 1 : 0;
    if (i >= t.size())
        return false;
    for (; i < t.size(); ++i) {
        if (t.at(i) < u'0' || t.at(i) > u'9')
            return false;
    }
    return true;
}

bool isDecimalText(const QString &text)
{
    static const QRegularExpression decimal(
        QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    return decimal.match(text).hasMatch();
}

// The mapped text as the field's literal and bound value, by type code.
void mappedValue(const TFromToField &field, const QString &text, const QString &engine,
                 const TLiteralFormats &formats, TFromToLookup &out)
{
    TDateTime when = 0;
    switch (field.typeCode) {
    case 0:
    case 8:
        out.literal = SqlLiteral(engine, text);
        out.value = text.isNull() ? QStringLiteral("") : text; // drivers bind a null text as NULL
        out.hasValue = true;
        return;
    case 1:
        if (text.trimmed().isEmpty())
            break;
        if (!isIntegerText(text))
            mappedValueError(field, text, QStringLiteral("um número inteiro"));
        out.literal = text.trimmed();
        out.value = text.trimmed().toLongLong();
        out.hasValue = true;
        return;
    case 2: {
        if (text.trimmed().isEmpty())
            break;
        QString number = text.trimmed();
        number.replace(u',', u'.');
        if (!isDecimalText(number))
            mappedValueError(field, text, QStringLiteral("um número"));
        out.literal = number;
        out.value = number; // exact decimals travel as text
        out.hasValue = true;
        return;
    }
    case 4:
    case 5:
    case 6:
    case 7: {
        if (text.trimmed().isEmpty())
            break;
        const TFormatSettings settings = workstationFormatSettings();
        const bool ok = field.typeCode == 4   ? TryStrToDate(text, when, settings)
                        : field.typeCode == 7 ? TryStrToTime(text, when, settings)
                                              : TryStrToDateTime(text, when, settings);
        if (!ok)
            mappedValueError(field, text,
                             field.typeCode == 4   ? QStringLiteral("uma data")
                             : field.typeCode == 7 ? QStringLiteral("uma hora")
                                                   : QStringLiteral("uma data e hora"));
        const QString &pattern = field.typeCode == 4   ? formats.date
                                 : field.typeCode == 5 ? formats.dateTime
                                 : field.typeCode == 6 ? formats.timestamp
                                                       : formats.time;
        out.literal = SqlLiteral(engine, FormatDateTime(pattern, when, settings));
        const DateTimeParts parts = decodeDateTime(when);
        if (field.typeCode == 4)
            out.value = parts.date;
        else if (field.typeCode == 7)
            out.value = parts.time();
        else
            out.value = QDateTime(parts.date, parts.time(), Qt::UTC);
        out.hasValue = true;
        return;
    }
    case 3:
        // A Boolean goes as its text: the target column's conversion takes it or refuses the
        // row.
        if (text.trimmed().isEmpty())
            break;
        out.literal = SqlLiteral(engine, text.trimmed());
        out.value = text.trimmed();
        out.hasValue = true;
        return;
    default:
        return;
    }
    out.literal = QStringLiteral("NULL");
    out.value = QVariant();
    out.hasValue = true;
}

// Without a match: the source field's own value, by type code.
void sourceValue(const TFromToField &field, const TCodeRecord &row, int column,
                 const QString &engine, const TLiteralFormats &formats, TFromToLookup &out)
{
    const QVariant v = row.value(column);
    const bool null = !v.isValid() || v.isNull();
    out.value = v;
    out.hasValue = true;
    auto dateText = [&](const QString &pattern) {
        const TFormatSettings settings = workstationFormatSettings();
        return FormatDateTime(pattern, VarToDateTime(v, settings), settings);
    };
    switch (field.typeCode) {
    case 0:
        out.literal = null ? QStringLiteral("NULL") : SqlLiteral(engine, row.text(column).trimmed());
        if (!null)
            out.value = row.text(column).trimmed();
        return;
    case 1:
        out.literal = null ? QStringLiteral("NULL") : row.text(column);
        return;
    case 2:
        out.literal = null ? QStringLiteral("NULL") : row.text(column).replace(u',', u'.');
        return;
    case 4:
        out.literal = null ? QStringLiteral("NULL") : SqlLiteral(engine, dateText(formats.date));
        return;
    case 6:
        if (null) {
            out.literal = QStringLiteral("NULL");
        } else if (engine == QLatin1String("Oracle")) {
            out.literal = row.text(column).size() > 10
                              ? QStringLiteral("TO_TIMESTAMP(") +
                                    SqlLiteral(engine, dateText(formats.dateTime)) +
                                    QStringLiteral(", ") +
                                    SqlLiteral(engine, formats.oracleTimestamp) + u')'
                              : QStringLiteral("TO_DATE(") +
                                    SqlLiteral(engine, dateText(formats.date)) +
                                    QStringLiteral(", ") + SqlLiteral(engine, formats.oracleDate) +
                                    u')';
        } else {
            out.literal = SqlLiteral(engine, dateText(formats.timestamp));
        }
        return;
    case 7:
        if (null)
            out.literal = QStringLiteral("NULL");
        else if (row.text(column).size() < 9)
            out.literal = SqlLiteral(engine, dateText(formats.time));
        else
            out.literal = SqlLiteral(engine, TimeToStr(toTDateTime(toQTime(VarToDateTime(
                                                 v, workstationFormatSettings())))));
        return;
    case 5:
        out.literal =
            null ? QStringLiteral("NULL") : SqlLiteral(engine, dateText(formats.dateTime));
        return;
    default:
        // Booleans and binary values go on as the source holds them.
        out.literal = null ? QStringLiteral("NULL") : SqlLiteral(engine, row.text(column));
        return;
    }
}

} // namespace

TFromToLookup LookupFromTo(const TListFromToList &lists, int tableId, const TFromToField &field,
                           const TCodeRecord &row, const QString &targetEngine,
                           const TLiteralFormats &formats)
{
    if (!IsFromToReference(field.defaultText, field.autoIncrement))
        return {};
    return LookupFromToKey(lists, tableId, field, FromToKey(field.defaultText, row), row,
                           targetEngine, formats);
}

TFromToLookup LookupFromToKey(const TListFromToList &lists, int tableId, const TFromToField &field,
                              const QString &key, const TCodeRecord &row,
                              const QString &targetEngine, const TLiteralFormats &formats)
{
    TFromToLookup out;
    if (!IsFromToReference(field.defaultText, field.autoIncrement))
        return out;
    bool entry = false; // the matching row has a value for the field
    if (!key.trimmed().isEmpty()) {
        out.looked = true;
        const QStringView target = QStringView(field.targetField).trimmed();
        for (const auto &list : lists) {
            if (list->FTableId != tableId ||
                std::none_of(list->FFieldName.begin(), list->FFieldName.end(),
                             [&](const QString &name) {
                                 return target.compare(name, Qt::CaseInsensitive) == 0;
                             }))
                continue;
            const TDataFromTo *data = list->findKey(key);
            if (!data)
                continue;
            const auto value = std::find_if(
                data->Values.begin(), data->Values.end(), [&](const TValueFromTo &v) {
                    return QStringView(v.Campo).trimmed().compare(target, Qt::CaseInsensitive) ==
                           0;
                });
            if (value != data->Values.end() && !value->Linked)
                continue; // the row links other fields of the setting, not this one
            out.mapped = true;
            entry = value != data->Values.end();
            out.mappedText = entry ? value->Value : QString();
        }
    }
    if (out.mapped) {
        if (entry)
            mappedValue(field, out.mappedText, targetEngine, formats, out);
        if (out.literal.trimmed().isEmpty()) {
            out.literal = QStringLiteral("NULL");
            out.value = QVariant();
            out.hasValue = true;
        }
        return out;
    }
    const int column = field.sourceField.trimmed().isEmpty() ? -1
                                                             : row.fieldIndex(field.sourceField);
    if (column >= 0)
        sourceValue(field, row, column, targetEngine, formats, out);
    return out;
}

TTableFromTo::TTableFromTo(int tableId, int projectId, QSqlDatabase repository, qint64 threadId,
                           const TMemoOutput &memo)
    : m_tableId(tableId), m_repository(repository)
{
    m_lists = LoadFromToSettings(tableId, projectId, repository, threadId, memo, m_clearFlag,
                                 m_clearIds);
}

TFromToLookup TTableFromTo::lookup(const TFromToField &field, const TCodeRecord &row,
                                   const QString &targetEngine,
                                   const TLiteralFormats &formats) const
{
    return LookupFromTo(m_lists, m_tableId, field, row, targetEngine, formats);
}

TFromToLookup TTableFromTo::lookup(const TFromToField &field, const QString &key,
                                   const TCodeRecord &row, const QString &targetEngine,
                                   const TLiteralFormats &formats) const
{
    return LookupFromToKey(m_lists, m_tableId, field, key, row, targetEngine, formats);
}

QList<int> TTableFromTo::settingsToUnlink() const
{
    QList<int> ids;
    if (m_clearFlag != QLatin1String("S"))
        return ids;
    for (const QString &part : m_clearIds.split(u',', Qt::SkipEmptyParts)) {
        const int id = part.trimmed().toInt();
        if (id != 0)
            ids.append(id);
    }
    return ids;
}

void TTableFromTo::finish()
{
    if (m_clearFlag == QLatin1String("S"))
        ClearFromToLinks(m_clearIds, m_repository);
}

} // namespace tolvaren
