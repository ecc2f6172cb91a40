#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace tolvaren {

class TMemTable;

// The data-packet XML layout of in-memory tables, the form in which users already keep
// saved tables (value-mapping files among them):
//
//   <?xml version="1.0" standalone="yes"?>
//   <DATAPACKET Version="2.0">
//     <METADATA>
//       <FIELDS>
//         <FIELD attrname="FCV_SOURCE" fieldtype="string.uni" WIDTH="200"/>
//         <FIELD attrname="QTD" fieldtype="i4" required="true"/>
//       </FIELDS>
//       <PARAMS/>
//     </METADATA>
//     <ROWDATA>
//       <ROW FCV_SOURCE="01" QTD="3"/>      one element per row; a NULL value has no attribute
//     </ROWDATA>
//   </DATAPACKET>
//
// Field types: "string" (WIDTH in characters; SUBTYPE="FixedChar" for fixed texts),
// "string.uni" (WIDTH in bytes, two per character), "i1" "i2" "i4" "i8" "ui1" "ui2" "ui4"
// (SUBTYPE="Autoinc" for auto-increment), "r8" (SUBTYPE="Money" for currency), "fixed" and
// "fixedFMT" (exact decimals, written as text with a point), "boolean" ("TRUE"/"FALSE"),
// "date" (yyyymmdd), "time" (hh:mm:sszzz), "dateTime" and "SQLdateTime"
// (yyyymmddThh:mm:sszzz), "bin.hex" (base64; SUBTYPE "Text" and "WideText" are memos of
// UTF-8 text, "Binary" and "Graphics" bytes). Unknown types are read as texts. Texts are
// attribute values as they are; a text that XML cannot carry (control characters other
// than tab and line feed) cannot be saved in this layout and raises Error.
void SaveToDataPacket(const TMemTable &table, QIODevice &device);
void SaveToDataPacketFile(const TMemTable &table, const QString &path);
// Replaces the fields and rows of `table`, which ends open. A malformed file raises Error
// and leaves the table as it was.
void LoadFromDataPacket(TMemTable &table, QIODevice &device);
void LoadFromDataPacketFile(TMemTable &table, const QString &path);

// Shared with the other XML files of tables: raises Error naming `field` when `text` holds a
// character XML cannot carry (control characters other than tab, line feed and return).
void CheckXmlText(const QString &text, const QString &field);
// A memo's bytes as text: UTF-8, or the 8-bit code page when they are not UTF-8.
QString DecodeMemoBytes(const QByteArray &bytes);

} // namespace tolvaren
