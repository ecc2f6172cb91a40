// Synchronising a table's dictionary items is all or nothing.

#include "repositoryfixture.h"

#include "common/error.h"
#include "dictionary/datadictionary.h"
#include "testsupport/printqstring.h"

using namespace tolvaren;
using namespace tolvaren::test;

TEST(DataDictionary, AFailingSyncChangesNothing)
{
    TempDir dir;
    QSqlDatabase db = UpgradedRepository::instance().openCopy(dir.path());
    const int id = SaveDictionaryTableComment(db, QStringLiteral("CLIENTES"), QString());
    SyncDictionaryItems(db, id, {{QStringLiteral("ID"), QStringLiteral("INTEGER"), true, true},
                                 {QStringLiteral("NOME"), QStringLiteral("VARCHAR(60)"), false, false}});
    const auto items = [&] {
        QStringList out;
        for (const DictionaryItem &item : LoadDictionaryItems(db, id))
            out << QStringLiteral("%1|%2|%3|%4").arg(item.position).arg(item.name, item.type, item.excluded);
        return out;
    };
    const QStringList before{QStringLiteral("0|ID|INTEGER|N"), QStringLiteral("1|NOME|VARCHAR(60)|N")};
    ASSERT_EQ(items(), before);

    // The second field cannot be stored (its name is too long): the first one's new position
    // and type, and the exclusion of NOME, do not stay either.
    EXPECT_THROW(SyncDictionaryItems(db, id, {{QStringLiteral("ID"), QStringLiteral("BIGINT"), true, true},
                                              {QString(300, u'X'), QStringLiteral("TEXT"), false, false}}),
                 Error);
    EXPECT_EQ(items(), before);
    // Nor does an empty field list (a table that could not be read) mark anything excluded.
    EXPECT_THROW(SyncDictionaryItems(db, id, {}), Error);
    EXPECT_EQ(items(), before);
    removeConnection(db);
}
