#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tolvaren {

// One field row of a conversion table as the link check reads it (trimmed by the check).
struct FieldLinkRow
{
    QString target;     // ZARN_CONVERSAO_CAMPO_DESTINO
    QString targetType; // ZARN_CONVERSAO_CAMPO_DEST_TPCP, generic type text
    QString source;     // ZARN_CONVERSAO_CAMPO_ORIGEM
    QString convert;    // ZARN_CONVERSAO_CONVERTE
    QString required;   // ZARN_CONVERSAO_CAMPO_DEST_OBRI
};

// The type text a side is compared as: BCD and CURRENCY read as FLOAT, DATETIME as TIMESTAMP
// and TINYINT as INTEGER, on both sides alike.
QString foldSourceLinkType(const QString &type);
QString foldTargetLinkType(const QString &type);

// The findings of the field map against the source's fields (`sourceNames` and
// `sourceTypes` run parallel): type mismatches after folding, a target text shorter than its
// source (unless truncation is allowed), required target fields left without a source, and
// source fields the source no longer has. A Boolean in a TINYINT and an exact decimal in a
// text that holds all its digits are no mismatch. Every row is examined; nothing is changed.
QStringList ValidateFieldLinkRows(const QList<FieldLinkRow> &rows, const QStringList &sourceNames,
                                  const QStringList &sourceTypes, bool truncateAllowed);

} // namespace tolvaren
