// A table converted row by row the way the run calls these modules: real rows from a SQLite
// source through the row reader, value mappings and user code per field, binary defaults
// bound as bytes, into a PostgreSQL or MariaDB target; the target rows tell what arrived.
#include "code/codefunctions.h"
#include "code/codeimplement.h"
#include "code/coderecord.h"
#include "common/error.h"
#include "db/rowreader.h"
#include "format/fieldformat.h"
#include "format/variant.h"
#include "fromto/fromto.h"
#include "fromto/fromtofile.h"
#include "memtable/memtable.h"
#include "usercodefixture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

struct TargetField
{
    QString name;
    int typeCode;
    QString source;
    QVariant defaultValue; // null: none
    QString code;          // empty: no user code
};

class UserCodeRun : public ::testing::TestWithParam<const char *>
{
protected:
    QSqlDatabase openTarget()
    {
        const QString engine = QString::fromLatin1(GetParam());
        if (engine == QLatin1String("PostgreSQL")) {
            const auto pg = postgresServer();
            return pg ? openPostgres(*pg) : QSqlDatabase();
        }
        const auto my = mariadbServer();
        return my ? openMariaDb(*my) : QSqlDatabase();
    }
};

TEST_P(UserCodeRun, aTableWithCodeAndMappingsArrivesAsComputed)
{
    const QString engine = QString::fromLatin1(GetParam());
    QSqlDatabase target = openTarget();
    TOLVAREN_REQUIRE_SERVER(target.isValid() && target.isOpen(), GetParam());
    const QString table = QStringLiteral("uc_run_%1").arg(QCoreApplication::applicationPid());
    const bool pg = engine == QLatin1String("PostgreSQL");
    execSql(target, QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
    execSql(target, QStringLiteral("CREATE TABLE %1 (ID INTEGER, NOME VARCHAR(80), STATUS VARCHAR(20), "
                                   "VALOR NUMERIC(18,4), SEQ VARCHAR(10), FOTO %2, ARQ %2, ANTERIOR VARCHAR(80), "
                                   "TOTAL INTEGER, MESMO VARCHAR(5), ZERO INTEGER)")
                        .arg(table, pg ? QStringLiteral("BYTEA") : QStringLiteral("LONGBLOB")));

    TempDir dir;
    // Source rows, awkward texts included.
    QSqlDatabase source = openSqlite(dir.filePath(QStringLiteral("origem.db")));
    execSql(source, QStringLiteral("CREATE TABLE CLIENTES (ID INTEGER, NOME TEXT, COD TEXT, VALOR TEXT, "
                                   "FOTO BLOB, ARQ TEXT)"));
    const QByteArray jpeg = pictureBytes(4, 3);
    const QList<QVariantList> rows{
        {1, QStringLiteral("  joão d'ávila  "), QStringLiteral("1"), QStringLiteral("12345678901234,5678"), jpeg,
         QStringLiteral("doc.bin")},
        {2, QStringLiteral("ZÉ \\ \"aspas\"\nlinha"), QStringLiteral("2"), QStringLiteral("0"), QVariant(),
         QStringLiteral("sub/falta.bin")},
        {3, QStringLiteral("pular"), QStringLiteral("9"), QStringLiteral("1"), QVariant(), QVariant()},
        {4, QStringLiteral("erro"), QStringLiteral("1"), QStringLiteral("2"), QVariant(), QVariant()},
        {5, QStringLiteral("Ana"), QStringLiteral(" 1"), QStringLiteral("3,5"), QVariant(), QStringLiteral("../fora.bin")},
    };
    for (const QVariantList &r : rows)
        execSql(source, QStringLiteral("INSERT INTO CLIENTES VALUES (?, ?, ?, ?, ?, ?)"), r);

    // Files under the allowed folder.
    const QString files = dir.filePath(QStringLiteral("arquivos"));
    QDir().mkpath(files);
    {
        QFile f(files + QStringLiteral("/doc.bin"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\x00\x01\x02\xFF", 4));
    }

    // Repository: a stored function shared by two fields and two value mappings.
    QSqlDatabase repo = openUserCodeRepository(dir.path());
    addStoredFunction(repo, 1, 3, QStringLiteral("Limpa"), QStringLiteral("Limpa(S: String): String;"),
                      QStringLiteral("function Limpa(S: String): String;\nbegin\n  Result := AnsiUpperCase(Trim(S));\nend;"));
    auto mapping = [&](const QString &name, const QList<QStringList> &pairs) {
        const QString path = dir.filePath(name);
        writeMappingFile(path, pairs);
        return path;
    };
    addFromToSetting(repo, 7, 3, 30, QStringLiteral("STATUS"),
                     mapping(QStringLiteral("status.xml"), {{QStringLiteral("1"), QStringLiteral("ATIVO")},
                                                            {QStringLiteral("2"), QStringLiteral("INATIVO")}}),
                     QStringLiteral("S"), QStringLiteral("S"));
    addFromToSetting(repo, 8, 3, 30, QStringLiteral("STATUS"),
                     mapping(QStringLiteral("extra.xml"), {{QStringLiteral("2"), QStringLiteral("BLOQUEADO")}}));
    execSql(repo, QStringLiteral("INSERT INTO ZARN_CONFIGURACAO (ZARN_CONFIGURACAO_NOME, ZARN_CONFIGURACAO_VALOR) "
                                 "VALUES (?, ?)"),
            {UserFilesFolderKey, files});

    const QString limpa = QStringLiteral(
        "function fMain(_AValue: Variant): Variant;\nbegin\n"
        "  if _AValue = 'erro' then fRaiseException('Nome recusado: ' + _AValue);\n"
        "  if fGetValueString('NOME', GetIdCurrentConnection) = 'pular' then Skip := True;\n"
        "  Result := Limpa(_AValue);\nend;");
    const QList<TargetField> fields{
        {QStringLiteral("ID"), 1, QStringLiteral("ID"), {}, {}},
        {QStringLiteral("NOME"), 0, QStringLiteral("NOME"), {}, limpa},
        {QStringLiteral("STATUS"), 0, QStringLiteral("COD"), QStringLiteral("{<COD>}"),
         QStringLiteral("function fMain(_AValue: Variant): Variant;\nbegin\n  Result := Limpa(fiif(_AValue = '', 'sem', _AValue));\nend;")},
        {QStringLiteral("VALOR"), 2, QStringLiteral("VALOR"), {}, {}},
        {QStringLiteral("SEQ"), 0, QString(), QStringLiteral("seq"),
         QStringLiteral("function fMain(_AValue: Variant): Variant;\nbegin\n"
                        "  if fGetValueField('ID', GetIdCurrentConnection) = 2 then fResetSequence(100, GetIdCurrentConnection);\n"
                        "  Result := fStrZeroStr(fGetValueString('ID', GetIdCurrentConnection), 3);\nend;")},
        {QStringLiteral("FOTO"), 8, QStringLiteral("FOTO"), QStringLiteral("FJPEGTOPNG"), {}},
        {QStringLiteral("ARQ"), 8, QStringLiteral("ARQ"), {},
         QStringLiteral("function fMain(_AValue: Variant): Variant;\nbegin\n"
                        "  if VarIsNull(_AValue) then Result := Null else Result := fLoadFileBinary(_AValue);\nend;")},
        {QStringLiteral("ANTERIOR"), 0, QStringLiteral("NOME"), {},
         QStringLiteral("function fMain(_AValue: Variant): Variant;\nbegin\n"
                        "  Result := fGetValueFieldPrior('NOME', GetIdCurrentConnection);\nend;")},
        {QStringLiteral("TOTAL"), 1, QStringLiteral("ID"), {},
         QStringLiteral("function fMain(_AValue: Variant): Variant;\nvar r: TfStringArray;\nbegin\n"
                        "  r := fGetValueSql('SELECT COUNT(*) AS N FROM %1', tcDestino, GetIdCurrentConnection);\n"
                        "  Result := StrToInt(r[0]);\nend;").arg(table)},
        {QStringLiteral("MESMO"), 0, QStringLiteral("ID"), {},
         QStringLiteral("function fMain(_AValue: Variant): Variant;\nbegin\n"
                        "  Result := fiif(fGetCompareValue('SELECT NOME FROM CLIENTES WHERE ID = ' + VarToStr(_AValue), "
                        "'NOME', 'Ana', tcOrigem, GetIdCurrentConnection), 'sim', 'nao');\nend;")},
        {QStringLiteral("ZERO"), 1, QStringLiteral("ID"), {},
         QStringLiteral("function fMain(_AValue: Variant): Variant;\nbegin\n  Result := 0;\nend;")},
    };

    // What the run sets up for the table.
    TCodeImplement host({}, 3, 0, repo, 4242, true);
    EXPECT_EQ(host.FilesFolder, files);
    host.ClearConnections();
    host.codeConnection().FTypeConnectionOr = QStringLiteral("SQLite");
    host.codeConnection().FTypeConnectionDs = engine == QLatin1String("PostgreSQL") ? engine : QStringLiteral("MySQL");
    host.codeConnection().ConnectionOr = source;
    host.codeConnection().ConnectionDs = target;
    QStringList sequences{QStringLiteral("0")};
    QStringList memo;
    TTableFromTo fromTo(30, 3, repo, 4242, [&](const QString &l) { memo << l; });
    EXPECT_EQ(fromTo.clearFlag(), QStringLiteral("S"));
    TTableFieldCode code(host, host.codeConnection().FTypeConnectionDs, &sequences);

    QStringList placeholders;
    for (const TargetField &f : fields)
        placeholders << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, placeholders.join(u','));
    QStringList failures;
    {
        TRowReader reader(source, QStringLiteral("SELECT * FROM CLIENTES ORDER BY ID"));
        TVariantRecord row(reader);
        while (reader.next()) {
            row.load(reader);
            code.beginRow(row);
            bool skip = false;
            QVariantList values;
            try {
                for (const TargetField &f : fields) {
                    const int column = f.source.isEmpty() ? -1 : row.fieldIndex(f.source);
                    QVariant value = VarIsNull(f.defaultValue) || f.defaultValue.isNull()
                                         ? (column >= 0 ? row.value(column) : QVariant())
                                         : f.defaultValue;
                    if (IsFromToReference(f.defaultValue.toString(), false)) {
                        const TFromToLookup m = fromTo.lookup(
                            {f.name, f.defaultValue.toString(), f.typeCode, f.source, false}, row,
                            engine, {});
                        if (m.hasValue)
                            value = m.value;
                    }
                    if (IsCnvDefault(f.defaultValue.toString())) {
                        auto png = JpegFieldToPngStream(row.value(column));
                        value = png ? QVariant(png->readAll()) : QVariant(QMetaType::fromType<QByteArray>());
                    }
                    TFieldCode fc{f.code.isEmpty() ? QStringLiteral("N") : QStringLiteral("S"), f.code,
                                  f.name, f.source, f.typeCode, f.defaultValue, 0};
                    if (fc.active())
                        value = code.value(fc, value, skip);
                    code.recordPrior(fc);
                    values << value;
                }
            } catch (const Error &e) {
                failures << e.message();
                code.endRow();
                continue;
            }
            code.endRow();
            if (skip)
                continue;
            QSqlQuery q(target);
            ASSERT_TRUE(q.prepare(insert));
            for (int i = 0; i < values.size(); ++i) {
                QVariant v = values.at(i);
                if (VarIsNull(v) && (fields.at(i).typeCode == 8))
                    v = QVariant(QMetaType::fromType<QByteArray>());
                else if (VarIsNull(v))
                    v = QVariant(QMetaType::fromType<QString>());
                else if (fields.at(i).typeCode == 2)
                    v = v.toString().replace(u',', u'.');
                q.addBindValue(v);
            }
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
    }
    fromTo.finish();

    EXPECT_EQ(failures.size(), 2);
    EXPECT_TRUE(failures.value(0).startsWith(QStringLiteral("Nome recusado: erro (campo NOME, linha 3, coluna")))
        << failures.value(0).toStdString();
    EXPECT_TRUE(failures.value(1).contains(QStringLiteral("fora da pasta de arquivos permitida")));
    EXPECT_EQ(memo.size(), 2);
    EXPECT_EQ(sequences, QStringList{QStringLiteral("100")});

    QSqlQuery q(target);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ID, NOME, STATUS, VALOR, SEQ, FOTO, ARQ, ANTERIOR, TOTAL, MESMO, ZERO "
                                      "FROM %1 ORDER BY ID").arg(table)));
    QList<QVariantList> got;
    while (q.next()) {
        QVariantList r;
        for (int i = 0; i < 11; ++i)
            r << q.value(i);
        got << r;
    }
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0][1].toString(), QStringLiteral("JOÃO D'ÁVILA"));
    EXPECT_EQ(got[0][2].toString(), QStringLiteral("ATIVO"));
    EXPECT_EQ(got[0][3].toString().left(19), QStringLiteral("12345678901234.5678"));
    EXPECT_EQ(got[0][4].toString(), QStringLiteral("001"));
    EXPECT_EQ(QImage::fromData(got[0][5].toByteArray(), "PNG").size(), QSize(4, 3));
    EXPECT_EQ(got[0][6].toByteArray(), QByteArray("\x00\x01\x02\xFF", 4));
    EXPECT_TRUE(got[0][7].toString().isEmpty());
    EXPECT_EQ(got[0][8].toInt(), 0);
    EXPECT_EQ(got[0][9].toString(), QStringLiteral("nao"));
    EXPECT_EQ(got[0][10], QVariant(0)); // 0 is written, not NULL
    EXPECT_FALSE(got[0][10].isNull());

    EXPECT_EQ(got[1][1].toString(), QStringLiteral("ZÉ \\ \"ASPAS\"\nLINHA"));
    EXPECT_EQ(got[1][2].toString(), QStringLiteral("BLOQUEADO")); // the last setting decides
    EXPECT_EQ(got[1][4].toString(), QStringLiteral("002"));
    EXPECT_TRUE(got[1][5].isNull());
    EXPECT_TRUE(got[1][6].isNull()); // a missing file leaves the value unset
    EXPECT_EQ(got[1][7].toString(), QStringLiteral("  joão d'ávila  "));
    EXPECT_EQ(got[1][8].toInt(), 1);

    // The settings that asked for it lost their file link after the table.
    QSqlQuery links(repo);
    ASSERT_TRUE(links.exec(QStringLiteral("SELECT ZARN_FROMTO_SETTINGS_ID FROM ZARN_FROMTO_SETTINGS "
                                          "WHERE ZARN_FROMTO_SETTINGS_PATHFILE IS NULL")));
    ASSERT_TRUE(links.next());
    EXPECT_EQ(links.value(0).toInt(), 7);
    EXPECT_FALSE(links.next());
    links.finish();

    q.finish();
    execSql(target, QStringLiteral("DROP TABLE %1").arg(table));
    host.ClearConnections();
    removeConnection(target);
    removeConnection(source);
    removeConnection(repo);
}

INSTANTIATE_TEST_SUITE_P(Targets, UserCodeRun, ::testing::Values("PostgreSQL", "MariaDB"),
                         [](const auto &info) { return std::string(info.param); });

} // namespace
