#pragma once

#include "load/loadlanguage.h"

#include <QString>
#include <QStringList>

namespace tolvaren {

class TMemTable;

// The XML form of a LOAD statement:
//
//   LOAD [a/b] AS x, [c] || [d] AS y, UNTIL(-> g)[item/name] AS n
//   FROM /folder/*.XML; /other/file.xml (XMLSIMPLE, TABLE IS [root/rows/row<*>])
//   [WHERE ...] [ORDER BY ...] REPEAT [items/item<*>] -> g
//
// Paths are steps separated by "/", each an element name (matched against the qualified
// name as written, prefix included) with an optional predicate in angle brackets: <n> the
// n-th of that name, <condition> any XPath condition, <*> the step whose elements become
// rows. Field paths are read relative to each row's element unless their first step is one
// of the table path's steps (then they start at the document root).
//
// Files are parsed without network access and without expanding entities; a DTD is never
// fetched.

// The XPath 1.0 expression of a node path: each step "/*[name()=\"step\"]" followed by its
// predicate in square brackets ("[*]" for a predicate holding "*"). Raises Error for a
// step whose "<" has no ">".
QString TranslateXmlPath(const QString &path);

// Reads every file of the statement into `dataset`: one row per table node, file by file,
// then the rows of the REPEAT groups; then the WHERE filter and the ORDER BY index. Raises
// tolvaren::Error; rows read before a failure stay in the table.
void OpenXmlLoadQuery(const QString &statement, TMemTable &dataset, const TLoadContext &context);

// The files a statement's FROM part names, in order (folders expanded to their .xml files).
QStringList XmlLoadFiles(const QString &preparedStatement);

} // namespace tolvaren
