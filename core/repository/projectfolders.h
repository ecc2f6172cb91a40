#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace tolvaren {

// The repository side of the project browser: folders (two levels deep) and projects with
// their positions. Names reach SQL as bound parameters; failures raise tolvaren::Error with
// the database's text, and every write runs in a transaction of its own.

// One row of a tree level. `folderId` is the folder a project stands in (0 at the root), or
// a subfolder's parent.
struct ProjectTreeRow
{
    int id = 0;
    QString name; // trimmed
    bool isFolder = false;
    int folderId = 0;
    bool inSubfolder = false; // projects: their folder is a subfolder
};

// Root folders and root projects, interleaved by position, then folder id, then id.
QList<ProjectTreeRow> LoadRootRows(QSqlDatabase db);
// Every subfolder, by parent, position and id (`folderId` is the parent).
QList<ProjectTreeRow> LoadSubfolderRows(QSqlDatabase db);
// Every project that stands in a folder, by folder, position and id.
QList<ProjectTreeRow> LoadFolderProjectRows(QSqlDatabase db);

// Positions: one more than the highest of the numbering, 1 for an empty one.
int NextRootOrder(QSqlDatabase db);
int NextSubfolderOrder(int parentFolderId, QSqlDatabase db);
int NextProjectOrder(int folderId, QSqlDatabase db); // 0: the root numbering
int ProjectOrder(int projectId, QSqlDatabase db);
int FolderOrder(int folderId, QSqlDatabase db);

// New rows; each returns the new id. `parentFolderId` / `folderId` 0 means none.
int CreateFolderRow(const QString &name, int parentFolderId, QSqlDatabase db);
int CreateProjectRow(const QString &name, int folderId, QSqlDatabase db);
void RenameFolderRow(int folderId, const QString &name, QSqlDatabase db);
void RenameProjectRow(int projectId, const QString &name, QSqlDatabase db);
// Refused (Error with the user's message) while projects or subfolders hang on the folder.
void RemoveFolderRow(int folderId, QSqlDatabase db);
// Refused (Error with the user's message) while documents or schedules refer to the project.
void DeleteProjectRow(int projectId, QSqlDatabase db);
// Puts the project into the folder (0: the root) as the last of that numbering.
void MoveProjectToFolder(int projectId, int folderId, QSqlDatabase db);
void SetProjectOrder(int projectId, int order, QSqlDatabase db);
void SetFolderOrder(int folderId, int order, QSqlDatabase db);

// A database is a repository of ours when it holds ZARN_EMPRESA.
bool IsRepositoryDatabase(QSqlDatabase db);
// Gives a repository that lacks it the table ZARN_EMPRESA with the company row 1 that
// projects refer to; nothing happens when the table exists.
void EnsureCompanyTable(QSqlDatabase db);

// The project's reminder note (RTF text; empty when none).
QString ReadProjectNote(int projectId, QSqlDatabase db);
void WriteProjectNote(int projectId, const QString &rtf, QSqlDatabase db);

// 1-based position of `wanted` in `text`, or 0. Bit 1 of `options` ignores case; bit 2
// searches a plain substring, otherwise whole blank-separated tokens are compared.
int FindTextPosition(const QString &wanted, const QString &text, int options);

} // namespace tolvaren
