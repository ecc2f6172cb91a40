// Value mapping at run time: the file written by the in-memory table reads back exactly, the
// active settings load with their clear-link flag and ids, and the lookup rule turns mapped
// texts into target literals and bound values.
#include "code/coderecord.h"
#include "common/error.h"
#include "format/variant.h"
#include "fromto/fromto.h"
#include "fromto/fromtofile.h"
#include "memtable/datapacket.h"
#include "memtable/memtable.h"
#include "usercodefixture.h"

#include <QBuffer>
#include <QFile>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// The second table starts without field definitions, so names, types, sizes and rows must come
// from the file alone. Structure is compared before cells, and the raw XML is checked last,
// because a writer and reader that share the same mistake would still agree with each other.
TEST(FromToFile, aTableWrittenInTheDataPacketLayoutReadsBackExactly)
{
    TMemTable t;
    t.AddFieldDef(QStringLiteral("FCV_SOURCE"), ftWideString, 50);
    // The space matters: an XML attribute name cannot contain one, so the row data has to use
    // another name for this column while the field definition still gives back "Nome Alvo".
    t.AddFieldDef(QStringLiteral("Nome Alvo"), ftString, 30);
    t.AddFieldDef(QStringLiteral("QTD"), ftLargeint);
    t.AddFieldDef(QStringLiteral("PRECO"), ftFloat);
    t.AddFieldDef(QStringLiteral("ATIVO"), ftBoolean);
    t.AddFieldDef(QStringLiteral("NASC"), ftDate);
    t.AddFieldDef(QStringLiteral("HORA"), ftTime);
    t.AddFieldDef(QStringLiteral("QUANDO"), ftDateTime);
    t.AddFieldDef(QStringLiteral("OBS"), ftWideMemo);
    t.AddFieldDef(QStringLiteral("FOTO"), ftBlob);
    // Field definitions come first, then CreateDataSet, then the rows; the other tables in these
    // tests follow the same order.
    t.CreateDataSet();
    // Values chosen because a careless round trip changes them. 9007199254740993 is 2^53 + 1,
    // which a double cannot hold, and 0.1 + 0.2 needs 17 significant digits. Quotes, & and < need
    // escaping, and raw line breaks or tabs in an XML attribute would be read back as spaces. The
    // bytes include a zero, hence the explicit length 3. The second row is nearly all NULL; the
    // third has outer spaces, the earliest date, midnight and empty but non-NULL values.
    const QList<QVariantList> rows{
        {QStringLiteral("São \"Paulo\" & <x>"), QStringLiteral("d'Ávila\\n"), qint64(9007199254740993LL),
         0.1 + 0.2, true, QDate(1850, 3, 1), QTime(23, 59, 58, 7),
         QDateTime(QDate(2019, 11, 3), QTime(0, 30), Qt::UTC), QStringLiteral("linha 1\nlinha 2\r\nfim\t"),
         QByteArray("\x00\xFF\x10", 3)},
        {QVariant(), QStringLiteral(" "), QVariant(), QVariant(), false, QVariant(), QVariant(), QVariant(),
         QVariant(), QVariant()},
        {QStringLiteral("  01  "), QVariant(), qint64(-1), -0.0, QVariant(), QDate(1, 1, 1), QTime(0, 0),
         QVariant(), QString(), QByteArray()},
    };
    for (const QVariantList &r : rows)
        t.AppendRecord(r);

    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("depara.xml"));
    SaveToDataPacketFile(t, path); // the layout of our earlier files, still read
    TMemTable back;
    LoadFromToTable(path, back);
    // ASSERT rather than EXPECT, because the loop below indexes both tables by this count.
    ASSERT_EQ(back.FieldCount(), t.FieldCount());
    for (int f = 0; f < t.FieldCount(); ++f) {
        EXPECT_EQ(back.Field(f).name, t.Field(f).name);
        EXPECT_EQ(back.Field(f).dataType, t.Field(f).dataType) << f;
        // FCV_SOURCE is defined with size 50 and stored as WIDTH 100, so the reader has to undo
        // the doubling to get 50 again.
        EXPECT_EQ(back.Field(f).size, t.Field(f).size) << f;
    }
    ASSERT_EQ(back.RecordCount(), t.RecordCount());
    for (int r = 0; r < t.RecordCount(); ++r) {
        for (int f = 0; f < t.FieldCount(); ++f) {
            const QVariant a = t.valueAt(r, f);
            const QVariant b = back.valueAt(r, f);
            // NULL state is compared on its own first, so a NULL that came back as empty text
            // fails here even though the value comparison below is skipped for NULL cells.
            EXPECT_EQ(a.isValid() && !a.isNull(), b.isValid() && !b.isNull()) << r << "," << f;
            if (a.isValid() && !a.isNull()) {
                // QDateTime equality compares instants, so the same date and time read back under
                // another time spec would count as different. Formatting both sides compares the
                // digits, down to milliseconds.
                if (a.typeId() == QMetaType::QDateTime) // wall clock: date and time as written
                    EXPECT_EQ(a.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                              b.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
                else
                    EXPECT_EQ(a, b) << r << "," << f << " " << b.toString().toStdString();
            }
        }
    }
    // A NULL and an empty text stay apart.
    EXPECT_TRUE(back.valueAt(1, 0).isNull());
    // Row 2 stored QString() in OBS, while row 1 stored an invalid QVariant there; the first must
    // return as a text value, not as NULL.
    EXPECT_EQ(back.valueAt(2, 8), QVariant(QString()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    EXPECT_TRUE(xml.contains("<DATAPACKET Version=\"2.0\">"));
    // string.uni counts two bytes per character: size 50 gives WIDTH 100.
    EXPECT_TRUE(xml.contains("<FIELD attrname=\"FCV_SOURCE\" fieldtype=\"string.uni\" WIDTH=\"100\"/>"));
}

// Covers reading input that our writer did not produce, then input that must be rejected without
// touching the target table, and last a value the writer must reject.
TEST(FromToFile, filesUsersKeepAndDamagedOnes)
{
    // A file as older tools write it: a row without an attribute is NULL.
    QByteArray xml(R"(<?xml version="1.0" standalone="yes"?>
<DATAPACKET Version="2.0"><METADATA><FIELDS>
<FIELD attrname="FCV_SOURCE" fieldtype="string" WIDTH="10"/>
<FIELD attrname="VALOR" fieldtype="fixed" DECIMALS="2" WIDTH="10"/>
<FIELD attrname="DT" fieldtype="dateTime"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
<ROW FCV_SOURCE="A" VALOR="12.5" DT="20240131T10:20:30"/>
<ROW VALOR="1"/>
</ROWDATA></DATAPACKET>)");
    // QBuffer keeps a pointer to the byte array instead of copying it, so xml must outlive the
    // buffer.
    QBuffer buffer(&xml);
    buffer.open(QIODevice::ReadOnly);
    TMemTable t;
    LoadFromDataPacket(t, buffer);
    ASSERT_EQ(t.RecordCount(), 2);
    // A fixed field arrives as a double, so "12.5" compares equal to 12.5 although DECIMALS is 2.
    EXPECT_EQ(t.valueAt(0, 1), QVariant(12.5));
    // The date part is written without separators, 20240131, while the time keeps its colons; the
    // reader has to accept that mix.
    EXPECT_EQ(t.valueAt(0, 2).toDateTime().time(), QTime(10, 20, 30));
    EXPECT_TRUE(t.valueAt(1, 0).isNull());

    // Three ways to fail: a different root element, XML cut off inside a row, and well-formed XML
    // whose i4 field holds "x". The last fails only once the rows are read, when the fields are
    // already known.
    for (const QByteArray &bad : {QByteArray("<memtable/>"), QByteArray("<DATAPACKET><ROWDATA><ROW"),
                                  QByteArray("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"N\" "
                                             "fieldtype=\"i4\"/></FIELDS></METADATA><ROWDATA><ROW N=\"x\"/>"
                                             "</ROWDATA></DATAPACKET>")}) {
        // The list elements are const and QBuffer needs a pointer to a modifiable array, so it
        // works on a local copy.
        QByteArray copy = bad;
        QBuffer b(&copy);
        b.open(QIODevice::ReadOnly);
        // This table already has one field and one row. A loader that cleared its target before
        // parsing would lose that row, and the count check after the throw would show it.
        TMemTable keep;
        keep.AddFieldDef(QStringLiteral("K"), ftInteger);
        keep.CreateDataSet();
        keep.AppendRecord({1});
        EXPECT_THROW(LoadFromDataPacket(keep, b), Error) << bad.constData();
        EXPECT_EQ(keep.RecordCount(), 1);
    }
    // A text that XML cannot carry is refused, never written changed.
    TMemTable ctl;
    ctl.AddFieldDef(QStringLiteral("FCV_SOURCE"), ftWideString);
    ctl.CreateDataSet();
    // The escape ends before z because z is not a hex digit, so the text is a, U+0001, z. XML 1.0
    // does not allow U+0001 even as a character reference, so escaping cannot help.
    ctl.AppendRecord({QStringLiteral("a\x01z")});
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    EXPECT_THROW(SaveToDataPacket(ctl, out), Error);
}

// Gives each test its own repository database and its own folder for mapping files. Settings are
// rows in the repository that point to files in that folder.
class FromToSettings : public ::testing::Test
{
protected:
    void SetUp() override { repo = openUserCodeRepository(dir.path()); }
    // Runs before the members are destroyed, so the connection is dropped while the directory
    // passed to openUserCodeRepository still exists.
    void TearDown() override { removeConnection(repo); }
    QString file(const QString &name) { return home.filePath(name); }
    TempDir dir;
    // The folder the loader accepts mapping files from: a bare file name is resolved against it,
    // and a path outside it is refused.
    ScopedFromToHome home;
    QSqlDatabase repo;
};

// Five settings differ by table, file and the two flags. Those for table 10 that are active are 7,
// 8 and 9; 11 is switched off and 12 belongs to table 20.
TEST_F(FromToSettings, activeSettingsLoadWithTheirClearLinkFlagAndIds)
{
    writeMappingFile(file(QStringLiteral("a.xml")), {{QStringLiteral("1"), QStringLiteral("ATIVO")}});
    // In a mapping row the first text is the key and the rest are the values for the return
    // fields, in order: key 1 gives X for STATUS and Y for OUTRO.
    writeMappingFile(file(QStringLiteral("b.xml")), {{QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("Y")}},
                 {QStringLiteral("STATUS"), QStringLiteral("OUTRO")});
    addFromToSetting(repo, 7, 1, 10, QStringLiteral("STATUS"), file(QStringLiteral("a.xml")), QStringLiteral("S"), QStringLiteral("S"));
    // "||" separates several return fields in one setting. The flags are left at their defaults,
    // which make it active but do not ask for its link to be cleared.
    addFromToSetting(repo, 8, 1, 10, QStringLiteral("STATUS||OUTRO"), file(QStringLiteral("b.xml")));
    addFromToSetting(repo, 9, 1, 10, QStringLiteral("STATUS"), QString(), QStringLiteral("S"), QStringLiteral("S"));
    // The first flag decides whether a setting is active and the second whether its link is
    // cleared, so N then S keeps 11 out of both the lists and the ids.
    addFromToSetting(repo, 11, 1, 10, QStringLiteral("STATUS"), file(QStringLiteral("a.xml")), QStringLiteral("N"), QStringLiteral("S"));
    addFromToSetting(repo, 12, 1, 20, QStringLiteral("STATUS"), file(QStringLiteral("a.xml")));

    QStringList lines;
    QString flag, ids;
    // flag and ids are output parameters. The callback receives the log lines, and 33 is the
    // thread number that appears in them.
    const TListFromToList lists = LoadFromToSettings(10, 1, repo, 33, [&](const QString &l) { lines << l; }, flag, ids);
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(flag, QStringLiteral("S"));
    // Setting 8 is loaded but missing here, because the ids cover the settings that ask for
    // clearing. One such setting is enough to make the flag S.
    EXPECT_EQ(ids, QStringLiteral("7, 9"));
    EXPECT_EQ(lists[1]->FFieldName, (QStringList{QStringLiteral("STATUS"), QStringLiteral("OUTRO")}));
    ASSERT_EQ(lists[1]->FDataFromTo.size(), 1);
    EXPECT_EQ(lists[1]->FDataFromTo[0].Key, QStringLiteral("1"));
    EXPECT_EQ(lists[1]->FDataFromTo[0].Values.size(), 2);
    EXPECT_EQ(lists[1]->FDataFromTo[0].Values[1].Campo, QStringLiteral("OUTRO"));
    EXPECT_EQ(lists[1]->FDataFromTo[0].Values[1].Value, QStringLiteral("Y"));
    EXPECT_TRUE(lists[2]->FDataFromTo.isEmpty()); // no file linked: maps nothing, logs nothing
    // Settings 7 and 8 log one line each; 9 has no file to announce.
    EXPECT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.first(), QStringLiteral("Carregando Arquivo Depara: ") + file(QStringLiteral("a.xml")) +
                                 QStringLiteral(" Thread (33)"));

    // Without active settings: nothing, "N" and "0".
    const TListFromToList none = LoadFromToSettings(99, 1, repo, 33, {}, flag, ids);
    EXPECT_TRUE(none.empty());
    // The same variables still held "S" and "7, 9" from the first load, so this also shows that
    // both outputs are overwritten when nothing is found.
    EXPECT_EQ(flag, QStringLiteral("N"));
    EXPECT_EQ(ids, QStringLiteral("0"));

    // After the table, the links of the settings that ask for it are removed; files stay.
    TTableFromTo table(10, 1, repo, 33);
    EXPECT_EQ(table.settingsToUnlink(), (QList<int>{7, 9}));
    // Creating the table object only collects the ids; the links are cleared in this call, once
    // the table's work is done.
    table.finish();
    // The lambda is called at once, so the query object is gone before TearDown removes the
    // connection it uses.
    const auto paths = [&] {
        QSqlQuery q(repo);
        q.exec(QStringLiteral("SELECT ZARN_FROMTO_SETTINGS_ID FROM ZARN_FROMTO_SETTINGS "
                              "WHERE ZARN_FROMTO_SETTINGS_PATHFILE IS NULL ORDER BY 1"));
        QList<int> out;
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }();
    EXPECT_EQ(paths, (QList<int>{7, 9}));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("a.xml"))));
}

// The file has no column for FALTA, so the whole load fails instead of leaving that field
// unmapped.
TEST_F(FromToSettings, aFileWithoutAReturnFieldFailsTheLoad)
{
    writeMappingFile(file(QStringLiteral("a.xml")), {{QStringLiteral("1"), QStringLiteral("x")}});
    addFromToSetting(repo, 7, 1, 10, QStringLiteral("STATUS||FALTA"), file(QStringLiteral("a.xml")), QStringLiteral("S"), QStringLiteral("S"));
    QString flag, ids;
    EXPECT_THROW(LoadFromToSettings(10, 1, repo, 1, {}, flag, ids), Error);
    // After the throw the flag is already S but ids is still "0", so a failed load names no
    // setting whose link could be cleared.
    EXPECT_EQ(flag, QStringLiteral("S"));
    EXPECT_EQ(ids, QStringLiteral("0"));
}

TEST_F(FromToSettings, aLinkedFileThatIsMissingOrOutsideTheFolderFailsTheLoadNamingIt)
{
    addFromToSetting(repo, 7, 1, 10, QStringLiteral("STATUS"), QStringLiteral("apagado.xml"));
    QString flag, ids;
    try {
        LoadFromToSettings(10, 1, repo, 1, {}, flag, ids);
        // ADD_FAILURE records the failure and carries on, so the outside-folder case below is
        // still run.
        ADD_FAILURE();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Arquivo de De/Para não encontrado: ") + file(QStringLiteral("apagado.xml")));
    }
    // The file exists and is readable, so its location is the reason for the refusal. Setting 8
    // uses table 20 because loading table 10 would stop at the missing file of setting 7.
    TempDir elsewhere;
    writeMappingFile(elsewhere.filePath(QStringLiteral("a.xml")), {{QStringLiteral("1"), QStringLiteral("x")}});
    addFromToSetting(repo, 8, 1, 20, QStringLiteral("STATUS"), elsewhere.filePath(QStringLiteral("a.xml")));
    try {
        LoadFromToSettings(20, 1, repo, 1, {}, flag, ids);
        ADD_FAILURE();
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(elsewhere.filePath(QStringLiteral("a.xml")))) << e.message().toStdString();
    }
}

// Shared data for the lookup tests. Two lists belong to table 10 and one to table 11, with key 9
// in all three: PRIMEIRO, ULTIMO and NAO. A lookup for table 10 must give ULTIMO.
TListFromToList mappingLists()
{
    auto a = std::make_unique<TListFromTo>();
    a->FTableId = 10;
    a->FFieldName = {QStringLiteral("ALVO"), QStringLiteral("Outro")};
    // The column name is stored as " alvo " while the setting says ALVO, so a match depends on
    // ignoring outer spaces and letter case.
    auto row = [](const QString &key, const QString &value) {
        return TDataFromTo{key, {{QStringLiteral(" alvo "), value}, {QStringLiteral("OUTRO"), QStringLiteral("o")}}};
    };
    // Key 1 appears twice. Within one list the first row wins, so it maps to ATIVO and not
    // SEGUNDA, the reverse of the rule between lists.
    a->FDataFromTo = {row(QStringLiteral("1"), QStringLiteral("ATIVO")), row(QStringLiteral("01A"), QStringLiteral("duas")),
                      row(QStringLiteral("2"), QString()), row(QStringLiteral("3,5"), QStringLiteral("3,14")),
                      row(QStringLiteral("4"), QStringLiteral("15/10/1989")), row(QStringLiteral("5"), QStringLiteral("12a")),
                      row(QStringLiteral("6"), QStringLiteral("d'Ávila")),
                      row(QStringLiteral("7"), QStringLiteral("15/10/1989 00:30:00")),
                      row(QStringLiteral("1"), QStringLiteral("SEGUNDA"))};
    auto b = std::make_unique<TListFromTo>(); // a later setting of the same field wins
    b->FTableId = 10;
    b->FFieldName = {QStringLiteral("ALVO")};
    b->FDataFromTo = {TDataFromTo{QStringLiteral("9"), {{QStringLiteral("ALVO"), QStringLiteral("ULTIMO")}}},
                      TDataFromTo{QStringLiteral("8"), {}}};
    auto other = std::make_unique<TListFromTo>(); // another table's
    other->FTableId = 11;
    other->FFieldName = {QStringLiteral("ALVO")};
    other->FDataFromTo = {TDataFromTo{QStringLiteral("9"), {{QStringLiteral("ALVO"), QStringLiteral("NAO")}}}};
    TListFromToList lists;
    lists.push_back(std::move(a));
    lists.push_back(std::move(b));
    lists.push_back(std::move(other));
    // Added through lists[0] because a was moved from and is now null.
    lists[0]->FDataFromTo.append(TDataFromTo{QStringLiteral("9"), {{QStringLiteral("ALVO"), QStringLiteral("PRIMEIRO")}}});
    return lists;
}

// Each case runs one lookup with a COD value, a type code and a reference, then compares the SQL
// literal and whether a mapping was found.
TEST(FromToLookup, theRuleTurnsMappedTextsIntoLiteralsByTypeCode)
{
    const TListFromToList lists = mappingLists();
    TVariantRecord row({QStringLiteral("COD"), QStringLiteral("SUF"), QStringLiteral("DATA"), QStringLiteral("NUM")},
                       {ftWideString, ftWideString, ftDate, ftFloat});
    TLiteralFormats formats;
    struct Case
    {
        QString cod;
        QString suf;
        int type;
        QString reference;
        QString literal;
        bool mapped;
    };
    const QString one = QStringLiteral("{<COD>}");
    // The type code shapes the result: an empty mapped text is '' for type 0 but NULL for type 1,
    // and "3,14" becomes 3.14 for type 2. The reference {<COD||SUF>} joins the two fields, so "01"
    // and "A" look up key "01A". Keys are compared untrimmed: "1 " does not match "1" and falls
    // back to the source field.
    const Case cases[] = {
        {QStringLiteral("1"), {}, 0, one, QStringLiteral("'ATIVO'"), true},
        {QStringLiteral("01"), QStringLiteral("A"), 0, QStringLiteral("{<COD||SUF>}"), QStringLiteral("'duas'"), true},
        {QStringLiteral("2"), {}, 0, one, QStringLiteral("''"), true},
        {QStringLiteral("2"), {}, 1, one, QStringLiteral("NULL"), true},
        {QStringLiteral("3,5"), {}, 2, one, QStringLiteral("3.14"), true},
        {QStringLiteral("4"), {}, 4, one, QStringLiteral("'1989-10-15'"), true},
        {QStringLiteral("7"), {}, 6, one, QStringLiteral("'1989-10-15 00:30:00.000'"), true},
        {QStringLiteral("6"), {}, 8, one, QStringLiteral("'d''Ávila'"), true},
        {QStringLiteral("9"), {}, 0, one, QStringLiteral("'ULTIMO'"), true},
        {QStringLiteral("8"), {}, 0, one, QStringLiteral("NULL"), true},  // matched without a value
        // No match: the source field's own value, by type.
        {QStringLiteral("1 "), {}, 0, one, QStringLiteral("'1'"), false},
        {QStringLiteral("a"), {}, 2, one, QStringLiteral("2.5"), false},
        {QStringLiteral("a"), {}, 4, one, QStringLiteral("'2024-02-29'"), false},
        {QStringLiteral("   "), {}, 0, one, QStringLiteral("'1'"), false},
    };
    for (const Case &c : cases) {
        // Resets all four fields, so the SUF value set for one case does not reach the next.
        row.setValues({c.cod, c.suf, QDate(2024, 2, 29), 2.5});
        // The fourth member names the fallback field: NUM for type 2, DATA for type 4 and SUF
        // otherwise. This is how an unmatched "a" gives 2.5 or '2024-02-29'.
        TFromToField field{QStringLiteral("alvo"), c.reference, c.type,
                           c.type == 2 ? QStringLiteral("NUM") : c.type == 4 ? QStringLiteral("DATA")
                                                                             : QStringLiteral("SUF"),
                           false};
        // Gives the fallback a padded text; the expected literal '1' shows that its outer spaces
        // are removed, unlike those of a key.
        if (c.type == 0 && !c.mapped)
            row.setValue(1, QStringLiteral(" 1 "));
        const TFromToLookup r = LookupFromTo(lists, 10, field, row, QStringLiteral("PostgreSQL"), formats);
        EXPECT_EQ(r.mapped, c.mapped) << c.cod.toStdString() << " " << c.type;
        EXPECT_EQ(r.literal, c.literal) << c.cod.toStdString() << " " << c.type;
    }
    // Bound values carry the field's kind.
    row.setValues({QStringLiteral("4"), QString(), QDate(2024, 2, 29), 2.5});
    TFromToField date{QStringLiteral("ALVO"), one, 4, QString(), false};
    // The bound value must be a QDate, not the file's text "15/10/1989", because QVariants of
    // those two types do not compare equal.
    EXPECT_EQ(LookupFromTo(lists, 10, date, row, QStringLiteral("PostgreSQL"), formats).value,
              QVariant(QDate(1989, 10, 15)));
    // An auto-increment field and a "[...]" default take no part.
    TFromToField autoinc{QStringLiteral("ALVO"), one, 0, QString(), true};
    // looked is separate from mapped: it is false when the rule was not applied at all, while a
    // search without a match leaves mapped false.
    EXPECT_FALSE(LookupFromTo(lists, 10, autoinc, row, QStringLiteral("PostgreSQL"), formats).looked);
}

// A key that matches but yields an unusable value must throw, not fall back to the source field or
// become NULL.
TEST(FromToLookup, aMappedValueThatIsNotOfTheFieldsKindFailsTheRow)
{
    const TListFromToList lists = mappingLists();
    TVariantRecord row({QStringLiteral("COD")}, {ftWideString});
    struct Case
    {
        const char *cod;
        int type;
    };
    // COD 5 maps to "12a", which type 1 must refuse rather than read as 12. Key 1 gives ATIVO,
    // which fits none of types 1, 4 and 7, and key 6 gives d'Ávila, which is no number for type 2.
    for (const Case &c : {Case{"5", 1}, Case{"1", 1}, Case{"6", 2}, Case{"1", 4}, Case{"1", 7}}) {
        row.setValues({QString::fromLatin1(c.cod)});
        TFromToField field{QStringLiteral("ALVO"), QStringLiteral("{<COD>}"), c.type, QString(), false};
        EXPECT_THROW(LookupFromTo(lists, 10, field, row, QStringLiteral("MySQL"), {}), Error)
            << c.cod << " " << c.type;
    }
    // A reference to a field the row lacks names it.
    TFromToField missing{QStringLiteral("ALVO"), QStringLiteral("{<NADA>}"), 0, QString(), false};
    try {
        LookupFromTo(lists, 10, missing, row, QStringLiteral("MySQL"), {});
        FAIL();
    } catch (const Error &e) {
        // The message carries the bare field name, without the {< >} marks of the reference.
        EXPECT_EQ(e.message(), QStringLiteral("Campo 'NADA' não encontrado."));
    }
}

} // namespace
