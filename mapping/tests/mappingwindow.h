#pragma once

#include "catalog/enginecatalog.h"
#include "datamodule/dmtolvaren.h"
#include "datamodule/projecttablerules.h"
#include "db/connectionfactory.h"
#include "frames/frameexecconversao.h"
#include "frames/frameseltabelasconverte.h"
#include "frames/framedatabaseorigemdestino.h"
#include "frames/framesourcedatabase.h"
#include "frames/framegetsetseltablesconv.h"
#include "frmloteexecucao.h"
#include "frmprincipaltolvar.h"
#include "mappingmodule.h"
#include "memtable/memtable.h"
#include "repository/repositorycreation.h"
#include "repository/repositoryupgrade.h"
#include "settings/secrets.h"
#include "testsupport/modaldialogs.h"
#include "testsupport/sqlhelpers.h"
#include "testsupport/testsupport.h"
#include "wizard/desktopseams.h"
#include "wizard/wizardstate.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QUuid>

namespace tolvaren::test {

// The wizard driven as a user drives it: kinds chosen, fields typed, buttons clicked.
struct WizardSteps
{
    TfrmPrincipalTolvar *window;

    TfrmFrameDataBaseOrigemDestino *connections() const { return window->frmDabaseOrigemDestino; }

    void chooseKind(QComboBox *box, const QString &kind)
    {
        box->setCurrentIndex(box->findText(kind));
        emit box->activated(box->currentIndex());
    }
    void type(const QString &field, const QString &text)
    {
        auto *edit = connections()->field<QLineEdit>(field);
        ASSERT_NE(edit, nullptr) << field.toStdString();
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // From step 1 to step 4 over step 2, with an SQLite file as the source and a PostgreSQL
    // server as the target.
    void connectSqliteToPostgres(const QString &sqlitePath, const ServerInfo &pg)
    {
        window->btnNext->click();
        ASSERT_EQ(window->FEtapaAtual, 2);
        chooseKind(connections()->cbbTipoBase, QStringLiteral("SQLite"));
        type(QStringLiteral("edtSQLiteFileOrg"), sqlitePath);
        chooseKind(connections()->cbbFonteBasesDest, QStringLiteral("PostgreSQL"));
        type(QStringLiteral("edtServerPostgreDest"), pg.host);
        connections()->field<QSpinBox>(QStringLiteral("RxPortPostgreDest"))->setValue(pg.port);
        type(QStringLiteral("edtBasePostgreDest"), pg.database);
        type(QStringLiteral("edtUserPostgreDest"), pg.user);
        type(QStringLiteral("edtSenhaPostgreDest"), pg.password);
        connections()->btnConectar->click();
        connections()->btnConectDest->click();
        ASSERT_TRUE(connections()->isSourceConnected());
        ASSERT_TRUE(connections()->isTargetConnected());
        window->btnNext->click();
        window->btnNext->click();
        ASSERT_EQ(window->FEtapaAtual, 4);
    }

    // From step 4 over steps 5 and 6: the finished tables chosen and run with "Executar" of
    // the priority window; `chosen` gets how many lines step 5 listed.
    void runFinishedTables(qsizetype *chosen = nullptr)
    {
        window->btnNext->click();
        ASSERT_EQ(window->FEtapaAtual, 5);
        if (chosen)
            *chosen = window->frmFrameSelTabelasConvertePrinc->converteLines().size();
        window->btnNext->click();
        ASSERT_EQ(window->FEtapaAtual, 6);
        TfrmFrameExecConversao *execution = window->frmFrameExecConversaoP;
        whenModalShows([](QWidget *modal) {
            auto *priority = qobject_cast<TfrmPrioridade *>(modal);
            ASSERT_NE(priority, nullptr);
            priority->btnExecutar->click();
        });
        execution->mmExecutarScript->trigger();
        ASSERT_TRUE(waitUntil([&] { return !execution->runsWorking(); }, 120000));
        QTest::qWait(50);
    }
};

// The program in a home folder of its own, with the mapping module connected: the data
// module, a repository made and upgraded by the core, one project selected, and the main
// window. Step 2 is driven through its panels.
class MappingWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("TOLVAREN_HOME", home.path().toUtf8());
        qputenv("TOLVAREN_KEY_FILE", home.filePath(QStringLiteral("Tolvaren.key")).toUtf8());
        resetSecretKeyCache();
        wizardState() = WizardState{};
        currentConnections() = CurrentConnections{};
        desktopSeams() = DesktopSeams{};
        installMappingModule();
        settings = SettingsFile(home.filePath(QStringLiteral("Tolvaren.cfg")));
        dm = std::make_unique<TDMTolvaren>(TDMTolvaren::Options{settings, {}});
        repository = openNewRepository(home.path());
        ASSERT_TRUE(repository.isOpen());
        {
            // A statement with RETURNING gives one row: read it once.
            QSqlQuery q(repository);
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO, ZARN_BLOQUEADO) "
                                              "VALUES ('Projeto Mapa', 'N') RETURNING ZARN_CONVERSAO_ID")));
            ASSERT_TRUE(q.next());
            projectId = q.value(0).toInt();
        }
        window = std::make_unique<TfrmPrincipalTolvar>(QStringList{QStringLiteral("Tolvaren")}, settings);
        window->frmSelBaseConversor->repositoryConnected = [] { return true; };
        currentConnections().CurrentProjectId = projectId;
        wizardState().SelectedProjectCaption = QStringLiteral("Conversão Selecionada: %1 - Projeto Mapa").arg(projectId);
        frame = static_cast<TfrmFrameGetSetSelTablesConv *>(window->frmFrameGetSetSelTables);
        frame->showHelp = [this](const QString &file) { helpShown << file; };
        frame->showTableData = [this](TTypeConnection side, const QString &table) {
            dataShown << QStringLiteral("%1:%2").arg(side == tcOrigem ? QStringLiteral("origem") : QStringLiteral("destino"), table);
        };
        frame->openDocument = [this](const QString &path) { documentsOpened << path; };
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override
    {
        window.reset();
        for (const QString &name : {TDMTolvaren::SQLConectionBaseOrigem, TDMTolvaren::SQLConectionBaseDestino,
                                    TDMTolvaren::ZConnectionOrigem, TDMTolvaren::ZConnectionDestino,
                                    TDMTolvaren::ADOConectionOrigem, TDMTolvaren::ADOConectionDestino}) {
            if (QSqlDatabase::contains(name))
                QSqlDatabase::database(name, false).close();
        }
        repository.close();
        dm.reset();
        desktopSeams() = DesktopSeams{};
        qunsetenv("TOLVAREN_HOME");
        qunsetenv("TOLVAREN_KEY_FILE");
        resetSecretKeyCache();
    }

    // Step 2 with an SQLite file as the source and the PostgreSQL test server as the target,
    // then on to step 4; the lists are loaded when it returns.
    void connectSqliteToPostgres(const QString &sqlitePath, const ServerInfo &pg)
    {
        WizardSteps steps{window.get()};
        ASSERT_NO_FATAL_FAILURE(steps.connectSqliteToPostgres(sqlitePath, pg));
        ASSERT_TRUE(waitUntil([this] { return !frame->isLoadingLists(); })) << "the lists never arrived";
    }

    std::string lastMessage() const
    {
        return sink.sink.entries().isEmpty() ? std::string() : sink.sink.entries().last().text.toStdString();
    }
    QStringList messages() const
    {
        QStringList out;
        for (const auto &entry : sink.sink.entries())
            out << entry.text;
        return out;
    }

    TMemTable &tables() const { return dm->ProjectTables().cdsConvTabelas(); }
    QStringList listTexts(QListWidget *list) const
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    QListWidgetItem *itemNamed(QListWidget *list, const QString &text) const
    {
        const auto found = list->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }

    TempDir home;
    TempDir data;
    ScopedRecordingSink sink;
    SettingsFile settings;
    std::unique_ptr<TDMTolvaren> dm;
    QSqlDatabase repository;
    int projectId = 0;
    std::unique_ptr<TfrmPrincipalTolvar> window;
    TfrmFrameGetSetSelTablesConv *frame = nullptr;
    QStringList helpShown;
    QStringList dataShown;
    QStringList documentsOpened;
};

// The program of MappingWindowTest with the two sides of a migration: an SQLite source file
// and a PostgreSQL schema of the test's own, dropped at the end.
class MappingSidesTest : public MappingWindowTest
{
protected:
    void SetUp() override
    {
        MappingWindowTest::SetUp();
        pg = postgresServer();
    }
    void TearDown() override
    {
        // The program's connections go first: an open transaction of theirs would hold the
        // tables.
        MappingWindowTest::TearDown();
        if (pg && !schema.isEmpty()) {
            QSqlDatabase t = openPostgres(*pg);
            execSql(t, QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
            removeConnection(t);
        }
    }

    // Creates the source file and the schema (named after `prefix`); "%1" in the target
    // statements stands for the schema.
    void makeSides(const QString &sqliteName, const QStringList &sourceSql, const QString &prefix,
                   const QStringList &targetSql)
    {
        sqlitePath = data.filePath(sqliteName);
        QSqlDatabase s = openSqlite(sqlitePath);
        for (const QString &sql : sourceSql)
            execSql(s, sql);
        removeConnection(s);
        schema = prefix + uniqueSuffix().toLower();
        QSqlDatabase t = openPostgres(*pg);
        execSql(t, QStringLiteral("CREATE SCHEMA %1").arg(schema));
        for (const QString &sql : targetSql)
            execSql(t, sql.arg(schema));
        removeConnection(t);
    }

    std::optional<ServerInfo> pg;
    QString sqlitePath;
    QString schema;
};

} // namespace tolvaren::test
