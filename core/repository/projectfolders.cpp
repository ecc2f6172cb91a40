/*
 * Reads and changes the tree of folders and projects held in ZARN_CONVERSAO_PASTA and
 * ZARN_CONVERSAO. Single numbers are fetched through scalarInt, where 0 stands for "nothing
 * there", and updates and deletes pass through write, which gives each its own transaction. A new
 * or moved row first gets its position from one of the Next...Order functions, then is stored with
 * it. Root folders and root projects share one numbering, while inside a folder the subfolders and
 * the projects are numbered apart. No state is kept between calls; everything lives in the
 * database handed in.
 */
#include "repository/projectfolders.h"

#include "common/error.h"
#include "db/transactionguard.h"
#include "repository/repositoryrows.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

namespace tolvaren {

namespace {

// Refusals shown by the project browser.
struct ProjectFolders
{
    // Gives the free functions below a tr() with the context "ProjectFolders". Translations are
    // looked up under that name, so changing it loses them.
    Q_DECLARE_TR_FUNCTIONS(ProjectFolders)
};

// NULL reads as 0, which the tree rows use for "no folder"; a caller cannot tell it from a stored
// 0.
int intValue(const QVariant &value)
{
    return value.isNull() ? 0 : value.toInt();
}

// Takes the first column of the first row. No row and NULL both give 0, which atLeastOne and newId
// rely on.
int scalarInt(QSqlDatabase db, const QString &sql, const QVariantList &params = {})
{
    QSqlQuery query = runRepositoryQuery(db, sql, params);
    return query.next() ? intValue(query.value(0)) : 0;
}

// MAX over no rows is NULL, and NULL + 1 is still NULL, so scalarInt hands over 0 for an empty
// numbering and this turns it into 1. A highest position of 4 arrives as 5 and passes unchanged.
int atLeastOne(int order)
{
    return order <= 0 ? 1 : order;
}

// When the query raises, commit is never reached and the guard goes out of scope uncommitted. The
// query's result is dropped, so callers do not learn how many rows were hit.
void write(QSqlDatabase db, const QString &sql, const QVariantList &params)
{
    TransactionGuard guard(db);
    runRepositoryQuery(db, sql, params);
    guard.commit();
}

// The root queries test for IS NULL, so "no folder" must be stored as NULL: a project stored with
// folder 0 would be missing from the root level. The null carries the int type to suit the id
// columns it is bound to.
QVariant idOrNull(int id)
{
    return id > 0 ? QVariant(id) : QVariant(QMetaType(QMetaType::Int));
}

// A generator name cannot be a bound parameter, so it is put into the text; callers must pass
// fixed names only. Generators stand outside transactions: a value drawn for an insert that then
// fails is not given back and leaves a gap in the ids.
int newId(const QString &generator, QSqlDatabase db)
{
    const int id = scalarInt(db, QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(generator));
    // 0 means "none" for ids throughout, so it must never become a key.
    if (id <= 0)
        throw Error(
            ProjectFolders::tr("Não foi possível obter um novo código de %1.").arg(generator));
    return id;
}

} // namespace

// Both halves of the union fill the same four columns, and the third tells them apart: a folder
// gives its own id there, a root project its folder id, which is NULL. The sort goes by column
// number (position, folder id, id), so inserting or moving a column means renumbering the ORDER BY
// and the value() calls. folderId stays 0 in these rows.
QList<ProjectTreeRow> LoadRootRows(QSqlDatabase db)
{
    QSqlQuery query = runRepositoryQuery(
        db, QStringLiteral("SELECT CP.ZARN_CONVERSAO_PASTA_ID CODIGO, CP.ZARN_CONVERSAO_NOME_PASTA PASTA, "
                           "CP.ZARN_CONVERSAO_PASTA_ID ID, CP.ZARN_CONVERSAO_PASTA_ORDEM\n"
                           "FROM ZARN_CONVERSAO_PASTA CP\n"
                           "WHERE CP.ZARN_CONVERSAO_PASTA_ID_PAI IS NULL\n"
                           "UNION ALL\n"
                           "SELECT FC.ZARN_CONVERSAO_ID, FC.ZARN_CONVERSAO, FC.ZARN_CONVERSAO_PASTA_ID, "
                           "FC.ZARN_CONVERSAO_ORDEM\n"
                           "FROM ZARN_CONVERSAO FC\n"
                           "WHERE FC.ZARN_CONVERSAO_PASTA_ID IS NULL\n"
                           "ORDER BY 4, 3, 1"));
    QList<ProjectTreeRow> rows;
    while (query.next()) {
        ProjectTreeRow row;
        // Must follow the third column: folder ids and project ids come from different generators,
        // so the same number can occur in both.
        row.isFolder = !query.value(2).isNull();
        row.id = intValue(row.isFolder ? query.value(2) : query.value(0));
        row.name = query.value(1).toString().trimmed();
        rows << row;
    }
    return rows;
}

// Picks every folder that has a parent, without checking how deep that parent stands.
QList<ProjectTreeRow> LoadSubfolderRows(QSqlDatabase db)
{
    QSqlQuery query = runRepositoryQuery(
        db, QStringLiteral("SELECT SP.ZARN_CONVERSAO_PASTA_ID, SP.ZARN_CONVERSAO_NOME_PASTA, "
                           "SP.ZARN_CONVERSAO_PASTA_ID_PAI\n"
                           "FROM ZARN_CONVERSAO_PASTA SP\n"
                           "WHERE SP.ZARN_CONVERSAO_PASTA_ID_PAI IS NOT NULL\n"
                           "ORDER BY SP.ZARN_CONVERSAO_PASTA_ID_PAI, SP.ZARN_CONVERSAO_PASTA_ORDEM, "
                           "SP.ZARN_CONVERSAO_PASTA_ID"));
    QList<ProjectTreeRow> rows;
    // The values are given by position, so they depend on the order of the fields in
    // ProjectTreeRow. The last one stays false because it describes projects only.
    while (query.next())
        rows << ProjectTreeRow{intValue(query.value(0)), query.value(1).toString().trimmed(), true,
                               intValue(query.value(2)), false};
    return rows;
}

// The join fetches the folder's own parent: a folder with a parent is a subfolder and yields 'S',
// otherwise 'N'. As a left join it also keeps a project whose folder row is not found; that one
// counts as 'N'.
QList<ProjectTreeRow> LoadFolderProjectRows(QSqlDatabase db)
{
    QSqlQuery query = runRepositoryQuery(
        db, QStringLiteral("SELECT FC.ZARN_CONVERSAO_ID ZARN_CONVERSAO_ID, FC.ZARN_CONVERSAO, "
                           "FC.ZARN_CONVERSAO_PASTA_ID ID,\n"
                           "       CASE\n"
                           "         WHEN CP.ZARN_CONVERSAO_PASTA_ID_PAI IS NULL THEN 'N' ELSE 'S'\n"
                           "       END ESUBPASTA\n"
                           "FROM ZARN_CONVERSAO FC\n"
                           "LEFT JOIN ZARN_CONVERSAO_PASTA CP ON CP.ZARN_CONVERSAO_PASTA_ID = "
                           "FC.ZARN_CONVERSAO_PASTA_ID\n"
                           "ORDER BY FC.ZARN_CONVERSAO_PASTA_ID, FC.ZARN_CONVERSAO_ORDEM, FC.ZARN_CONVERSAO_ID"));
    QList<ProjectTreeRow> rows;
    while (query.next()) {
        if (query.value(2).isNull())
            continue; // root projects come with the root level
        rows << ProjectTreeRow{intValue(query.value(0)), query.value(1).toString().trimmed(), false,
                               intValue(query.value(2)),
                               query.value(3).toString().trimmed() == QLatin1String("S")};
    }
    return rows;
}

// Folders and projects are counted together because LoadRootRows sorts them as one list. With
// folders at 1 and 2 and a project at 3, the next position is 4.
int NextRootOrder(QSqlDatabase db)
{
    return atLeastOne(scalarInt(db, QStringLiteral("SELECT MAX(COALESCE(ORDEM, 0)) + 1 AS ORDEM_PASTA\n"
                                                   "FROM (\n"
                                                   "  SELECT CP.ZARN_CONVERSAO_PASTA_ORDEM ORDEM\n"
                                                   "  FROM ZARN_CONVERSAO_PASTA CP\n"
                                                   "  WHERE CP.ZARN_CONVERSAO_PASTA_ID_PAI IS NULL\n"
                                                   "  UNION ALL\n"
                                                   "  SELECT FC.ZARN_CONVERSAO_ORDEM\n"
                                                   "  FROM ZARN_CONVERSAO FC\n"
                                                   "  WHERE FC.ZARN_CONVERSAO_PASTA_ID IS NULL\n"
                                                   ")")));
}

// Looks at subfolders only; a project in the same folder may hold the same position, as the two
// are loaded by separate queries.
int NextSubfolderOrder(int parentFolderId, QSqlDatabase db)
{
    return atLeastOne(scalarInt(
        db,
        QStringLiteral("SELECT MAX(COALESCE(CP.ZARN_CONVERSAO_PASTA_ORDEM, 0)) + 1 ORDEM_SUBPASTA\n"
                       "FROM ZARN_CONVERSAO_PASTA CP\n"
                       "WHERE CP.ZARN_CONVERSAO_PASTA_ID_PAI = :ZARN_CONVERSAO_PASTA_ID_PAI"),
        {parentFolderId}));
}

// A folder id of 0 or less means the root, where the folders count too. Inside a folder only its
// projects count.
int NextProjectOrder(int folderId, QSqlDatabase db)
{
    if (folderId <= 0)
        return NextRootOrder(db);
    return atLeastOne(scalarInt(db,
                                QStringLiteral("SELECT MAX(COALESCE(FC.ZARN_CONVERSAO_ORDEM, 0)) + 1 AS ORDEM_CONV\n"
                                               "FROM ZARN_CONVERSAO FC\n"
                                               "WHERE FC.ZARN_CONVERSAO_PASTA_ID = :ZARN_CONVERSAO_PASTA_ID"),
                                {folderId}));
}

// Gives 0 both for an unknown project and for one without a position.
int ProjectOrder(int projectId, QSqlDatabase db)
{
    return scalarInt(db,
                     QStringLiteral("SELECT FC.ZARN_CONVERSAO_ORDEM AS ORDEM_CONV\n"
                                    "FROM ZARN_CONVERSAO FC\n"
                                    "WHERE FC.ZARN_CONVERSAO_ID = ?"),
                     {projectId});
}

// As with ProjectOrder, 0 covers an unknown folder and a missing position.
int FolderOrder(int folderId, QSqlDatabase db)
{
    return scalarInt(db,
                     QStringLiteral("SELECT CP.ZARN_CONVERSAO_PASTA_ORDEM AS ORDEM_PASTA\n"
                                    "FROM ZARN_CONVERSAO_PASTA CP\n"
                                    "WHERE CP.ZARN_CONVERSAO_PASTA_ID = ?"),
                     {folderId});
}

int CreateFolderRow(const QString &name, int parentFolderId, QSqlDatabase db)
{
    // The same test, greater than 0, decides here and in idOrNull, so the numbering used always
    // matches the parent stored.
    const int order = parentFolderId > 0 ? NextSubfolderOrder(parentFolderId, db) : NextRootOrder(db);
    TransactionGuard guard(db);
    const int id = newId(QStringLiteral("GEN_ZARN_CONVERSAO_PASTA_ID"), db);
    runRepositoryQuery(db,
                       QStringLiteral("INSERT INTO ZARN_CONVERSAO_PASTA (ZARN_CONVERSAO_PASTA_ID, "
                                      "ZARN_CONVERSAO_NOME_PASTA, ZARN_CONVERSAO_PASTA_ID_PAI, "
                                      "ZARN_CONVERSAO_PASTA_ORDEM) VALUES (?, ?, ?, ?)"),
                       {id, name, idOrNull(parentFolderId), order});
    guard.commit();
    return id;
}

// The folder id goes through NextProjectOrder and idOrNull, which both take 0 or less as the root.
// The project starts with ZARN_BLOQUEADO 'N'; columns not named in the insert are left to the
// database.
int CreateProjectRow(const QString &name, int folderId, QSqlDatabase db)
{
    const int order = NextProjectOrder(folderId, db);
    TransactionGuard guard(db);
    const int id = newId(QStringLiteral("GEN_ZARN_CONVERSAO_ID"), db);
    runRepositoryQuery(db,
                       QStringLiteral("INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO_ID, ZARN_CONVERSAO, "
                                      "ZARN_BLOQUEADO, ZARN_CONVERSAO_PASTA_ID, ZARN_CONVERSAO_ORDEM) "
                                      "VALUES (?, ?, 'N', ?, ?)"),
                       {id, name.trimmed(), idOrNull(folderId), order});
    guard.commit();
    return id;
}

void RenameFolderRow(int folderId, const QString &name, QSqlDatabase db)
{
    write(db,
          QStringLiteral("UPDATE ZARN_CONVERSAO_PASTA SET ZARN_CONVERSAO_NOME_PASTA = ? "
                         "WHERE ZARN_CONVERSAO_PASTA_ID = ?"),
          {name.trimmed(), folderId});
}

void RenameProjectRow(int projectId, const QString &name, QSqlDatabase db)
{
    write(db, QStringLiteral("UPDATE ZARN_CONVERSAO SET ZARN_CONVERSAO = ? WHERE ZARN_CONVERSAO_ID = ?"),
          {name.trimmed(), projectId});
}

// Both counts come before the delete, and a folder holding projects as well as subfolders is
// refused with the message about projects.
void RemoveFolderRow(int folderId, QSqlDatabase db)
{
    // Projects left behind would carry the id of a folder that no level of the tree lists any
    // more.
    if (scalarInt(db,
                  QStringLiteral("SELECT COUNT(1) QTD\nFROM ZARN_CONVERSAO FC\nWHERE FC.ZARN_CONVERSAO_PASTA_ID = ?"),
                  {folderId}) > 0)
        throw Error(
            ProjectFolders::tr("Atenção não será possivel Remover a pasta pois existem Projetos "
                               "Vinculadas a mesma."));
    if (scalarInt(db,
                  QStringLiteral("SELECT COUNT(1) AS QTD\nFROM ZARN_CONVERSAO_PASTA CP\n"
                                 "WHERE CP.ZARN_CONVERSAO_PASTA_ID_PAI = ?"),
                  {folderId}) > 0)
        throw Error(
            ProjectFolders::tr("Atenção não será possivel Remover a pasta pois existem SubPastas "
                               "Vinculadas verifique."));
    write(db, QStringLiteral("DELETE FROM ZARN_CONVERSAO_PASTA P WHERE P.ZARN_CONVERSAO_PASTA_ID = ?"),
          {folderId});
}

// Documents are checked before schedules, so a project with both gets the message about documents.
// Only these two tables are looked at here; other rows that refer to the project are left to the
// constraints of the database.
void DeleteProjectRow(int projectId, QSqlDatabase db)
{
    if (scalarInt(db, QStringLiteral("SELECT COUNT(1) FROM ZARN_DOCUMENTACAO WHERE ZARN_CONVERSAO_ID = ?"),
                  {projectId}) > 0)
        throw Error(
            ProjectFolders::tr("Atenção não é possivel excluir a Conversão selecionada, pois há "
                               "documentação lançada.\nVerifique."));
    if (scalarInt(db, QStringLiteral("SELECT COUNT(1) FROM ZARN_AGENDAMENTO WHERE ZARN_CONVERSAO_ID = ?"),
                  {projectId}) > 0)
        throw Error(
            ProjectFolders::tr("Atenção não é possivel excluir a Conversão selecionada, pois há "
                               "Agendamento lançado.\nVerifique."));
    write(db, QStringLiteral("DELETE FROM ZARN_CONVERSAO P WHERE P.ZARN_CONVERSAO_ID = ?"), {projectId});
}

void MoveProjectToFolder(int projectId, int folderId, QSqlDatabase db)
{
    // The project's own position counts when it already stands in the target folder: with
    // positions 1, 2 and 3, moving the second one there again gives it 4. Positions left free are
    // not closed up.
    const int order = NextProjectOrder(folderId, db);
    write(db,
          QStringLiteral("UPDATE ZARN_CONVERSAO SET ZARN_CONVERSAO_PASTA_ID = ?, ZARN_CONVERSAO_ORDEM = ? "
                         "WHERE ZARN_CONVERSAO_ID = ?"),
          {idOrNull(folderId), order, projectId});
}

// Other rows are not shifted. Exchanging two positions takes two calls with a transaction each,
// and in between both rows share a position and are sorted by id.
void SetProjectOrder(int projectId, int order, QSqlDatabase db)
{
    write(db, QStringLiteral("UPDATE ZARN_CONVERSAO SET ZARN_CONVERSAO_ORDEM = ? WHERE ZARN_CONVERSAO_ID = ?"),
          {order, projectId});
}

// For a root folder the number is compared with those of root projects too, for a subfolder only
// with those of its siblings.
void SetFolderOrder(int folderId, int order, QSqlDatabase db)
{
    write(db,
          QStringLiteral("UPDATE ZARN_CONVERSAO_PASTA SET ZARN_CONVERSAO_PASTA_ORDEM = ? "
                         "WHERE ZARN_CONVERSAO_PASTA_ID = ?"),
          {order, folderId});
}

// Firebird keeps unquoted names in upper case, so the literal must be upper case to match. A
// failing query raises instead of answering false.
bool IsRepositoryDatabase(QSqlDatabase db)
{
    return scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = "
                                        "'ZARN_EMPRESA'")) > 0;
}

void EnsureCompanyTable(QSqlDatabase db)
{
    if (IsRepositoryDatabase(db))
        return;
    {
        // Creating the table needs a transaction of its own, ended with this block: the insert
        // below can use the table only once its creation is committed.
        TransactionGuard guard(db);
        QSqlQuery query(db);
        // DDL is sent as it stands: it has no values.
        if (!query.exec(QStringLiteral("CREATE TABLE ZARN_EMPRESA (\n"
                                       "    ZARN_EMPRESA_ID INTEGER NOT NULL,\n"
                                       "    ZARN_EMPRESA VARCHAR(100),\n"
                                       "    CONSTRAINT PK_ZARN_EMPRESA PRIMARY KEY (ZARN_EMPRESA_ID)\n"
                                       ")")))
            throw Error(query.lastError().text());
        guard.commit();
    }
    write(db, QStringLiteral("INSERT INTO ZARN_EMPRESA (ZARN_EMPRESA_ID, ZARN_EMPRESA) VALUES (1, ?)"),
          {QStringLiteral("Tolvaren")});
}

QString ReadProjectNote(int projectId, QSqlDatabase db)
{
    QSqlQuery query = runRepositoryQuery(db,
                                         QStringLiteral("SELECT FC.ZARN_CONVERSAO_LEMBRETE\n"
                                                        "FROM ZARN_CONVERSAO FC\n"
                                                        "WHERE FC.ZARN_CONVERSAO_ID = ?"),
                                         {projectId});
    // An unknown project and a NULL note both come back as an empty text.
    if (!query.next() || query.value(0).isNull())
        return {};
    const QVariant value = query.value(0);
    // The note may arrive as raw bytes or as text, depending on how the driver delivers the
    // column; bytes are read as UTF-8.
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

void WriteProjectNote(int projectId, const QString &rtf, QSqlDatabase db)
{
    write(db,
          QStringLiteral("UPDATE ZARN_CONVERSAO FC SET FC.ZARN_CONVERSAO_LEMBRETE = ? "
                         "WHERE FC.ZARN_CONVERSAO_ID = ?"),
          {rtf, projectId});
}

// Adding 1 to the zero-based index leaves 0 free for "not found". The two option bits are
// independent: 3 searches a substring without regard to case.
int FindTextPosition(const QString &wanted, const QString &text, int options)
{
    QString w = wanted;
    QString t = text;
    if (options & 1) {
        w = w.toUpper();
        t = t.toUpper();
    }
    // indexOf gives -1 when nothing is found, which becomes 0 here; "ab" in "xab" gives 2.
    if (options & 2)
        return t.indexOf(w) + 1;
    int start = 0;
    // The bound includes the size itself, so an empty text and the empty token after a trailing
    // blank are still compared. After the last token, start is one past the size and the loop
    // ends.
    while (start <= t.size()) {
        int end = t.indexOf(QLatin1Char(' '), start);
        if (end < 0)
            end = t.size();
        // In "DATE CODE ID" the tokens start at 0, 5 and 10, so "ID" gives 11 and "CO" gives 0.
        // Tokens hold no blanks, so a wanted text with a blank in it cannot match here.
        if (t.mid(start, end - start) == w)
            return start + 1;
        start = end + 1;
    }
    return 0;
}

} // namespace tolvaren
