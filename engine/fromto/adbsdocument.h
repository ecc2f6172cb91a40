#pragma once

#include "memtable/fielddef.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QIODevice;

namespace tolvaren {

class TMemTable;

// The document in which value-mapping files are kept, shared with the files that existing
// installations of this kind of tool write:
//
//   <?xml version="1.0" encoding="utf-8"?>
//   <ADBS Version="9">
//     <Manager>
//       <TableList>
//         <Table Name="AdFromTo" TabID="0">
//           <ColumnList>
//             <Column Name="FCV_SOURCE" DataType="AnsiString" Size="4000" .../>
//           </ColumnList>
//           <ConstraintList/>
//           <ViewList/>
//           <TableRowList>
//             <Row RowID="0">
//               <Original FCV_SOURCE="SP" UF_0x0020_DESTINO="35"/>
//             </Row>
//           </TableRowList>
//         </Table>
//       </TableList>
//       <RelationList/>
//     </Manager>
//   </ADBS>
//
// Column names become attribute names: a character that an XML name may not hold (anything
// but ASCII letters, "_" and, after the first place, digits, "-" and ".") is written as
// "_0x" + four lowercase hex digits of its UTF-16 unit + "_", and so is a "_" that would
// otherwise read as the start of such an escape. A NULL writes no attribute. Date-times are
// yyyymmddThhnnss (version 8 and older omit the T), Booleans True/False, numbers with ".";
// memo and binary values are a child element named like the column, hex digits in CDATA.
// Attributes equal to their default are not written. A row's values are those of `Current`
// when present, else of `Original`; rows in the "Deleted" state are no rows of the table.

QString EncodeAdbsName(const QString &name);
QString DecodeAdbsName(const QString &name);

// Writes the visible rows of `table` in its current order, one at a time. A value that XML
// cannot carry raises Error part way through: write to a file that replaces the old one only
// once it is whole (SaveFromToTable does).
void WriteAdbsDocument(const TMemTable &table, QIODevice &device,
                       const QString &tableName = QStringLiteral("AdFromTo"));

// Streams the first table of a document: `columns` once, before the first row, then `row`
// for each row with one value per column (an invalid QVariant is NULL). A malformed document
// or a value that does not read as its column's type raises Error with the line.
void ReadAdbsDocument(QIODevice &device, const std::function<void(const QList<TFieldDef> &)> &columns,
                      const std::function<void(QVariantList &)> &row);

} // namespace tolvaren
