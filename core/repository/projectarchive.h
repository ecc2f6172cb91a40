#pragma once

#include <QSqlDatabase>
#include <QString>

namespace tolvaren {

// A project written to one ".zarn" file (a zip archive with one XML file per repository
// table, parents first) and read back into the same or another repository, where every row
// gets a new key and the references between the imported rows follow.

// The repository's on-disk structure must be 2.1 or later; otherwise the user is warned
// and the answer is false.
bool CheckExportImportAvailable(QSqlDatabase db);

// The name typed for an archive, with ".ZARN" appended when it has no ".zarn" in any case.
QString ArchiveFileName(const QString &typed);

// Writes the project into `archivePath`, replacing that file only once the new archive is
// complete. False when the project has no rows (no archive). Raises tolvaren::Error with
// the user's message when a table cannot be read or the archive cannot be written; the
// files it wrote are removed in every outcome.
bool ExportProjectArchive(int projectId, const QString &archivePath, QSqlDatabase db);

// The most that one table file of an archive may hold uncompressed: far above what a
// project writes, and it keeps an archive made to exhaust memory from doing so.
inline constexpr qint64 ArchiveEntryLimit = 64 * 1024 * 1024;

// Reads the archive into the repository in one transaction, the project row into the folder
// `targetFolderId` (0: the root). Public variables whose name exists take their new key
// after the name. Returns the new project's id. Raises tolvaren::Error with the user's
// message (and nothing is written) when the archive holds entries outside its folder, a
// table file larger than ArchiveEntryLimit uncompressed, no project row, a column that the
// repository's table lacks, or a row that cannot be written.
int ImportProjectArchive(const QString &archivePath, int targetFolderId, QSqlDatabase db);

} // namespace tolvaren
