#pragma once

#include "datamodule/scheduletimers.h"
#include "datamodule/threadbookkeeping.h"
#include "format/formatsettings.h"
#include "memtable/memtable.h"
#include "settings/settingsfile.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>

namespace tolvaren {

class TXmlConnection;
class TProjectTableRules;
class TCouchConnection;
struct ConnectionArguments;
struct ConnectionComponents;

// The one data module of each program: the repository, source and target connections,
// the in-memory thread lists, the settings file and the process-wide objects that shared
// routines use. Created and destroyed on the main thread; reached through DMTolvaren().
class TDMTolvaren
{
public:
    // Connection names of the module's connections (one QSqlDatabase each, opened by the
    // connection factory).
    static inline const QString SQLConectionBaseTolvar = QStringLiteral("SQLConectionBaseTolvar");
    static inline const QString SQLConectionBaseOrigem = QStringLiteral("SQLConectionBaseOrigem");
    static inline const QString SQLConectionBaseDestino = QStringLiteral("SQLConectionBaseDestino");
    static inline const QString ZConnectionOrigem = QStringLiteral("ZConnectionOrigem");
    static inline const QString ZConnectionDestino = QStringLiteral("ZConnectionDestino");
    static inline const QString ADOConectionOrigem = QStringLiteral("ADOConectionOrigem");
    static inline const QString ADOConectionDestino = QStringLiteral("ADOConectionDestino");

    struct Options
    {
        SettingsFile settings;
        // Applies a visual style by name; the daemon passes none (it has no styles).
        std::function<void(const QString &)> applyStyle;
    };

    // Runs the creation steps and sets the global instance.
    explicit TDMTolvaren(Options options);
    // Runs the destruction steps and clears the global instance.
    ~TDMTolvaren();
    TDMTolvaren(const TDMTolvaren &) = delete;
    TDMTolvaren &operator=(const TDMTolvaren &) = delete;

    // Settings file routines of the module.
    const SettingsFile &settings() const { return m_options.settings; }
    void SetIni(const QString &section, const IniConnection &values) const;
    QString GetIni(const QString &section) const;
    void RemoveIni(const QString &section) const;
    QString ReadStyleSetting() const;

    // The open project's table rows (cdsConvTabelas) and the field rows of its current table
    // (cdsCampos), with their post rules; main thread only.
    TProjectTableRules &ProjectTables() { return *m_projectTables; }

    TMemTable &RxMemGerencThreads() { return *m_threads; }
    TMemTable &RxMemGerencThreadsItem() { return *m_threadItems; }

    // Thread bookkeeping over the two lists (callable from any thread).
    TThreadBookkeeping &threadBookkeeping() { return *m_bookkeeping; }
    void SetThreads(int _AThread, qint64 _AThreadData, const QString &_ADescThread,
                    const QString &_AStatus, const QString &_AClassThread,
                    QSqlDatabase _ASQLConnection, const QString &_APrioridade)
    {
        m_bookkeeping->SetThreads(_AThread, _AThreadData, _ADescThread, _AStatus, _AClassThread,
                                  _ASQLConnection, _APrioridade);
    }
    void SetTabelasThreads(int _AThread, int _AOrdem, const QString &_ATabelaThread,
                           const QString &_AStatus, QSqlDatabase _ASQLConnection,
                           const QString &_ALogTabela, int _ALogIndex)
    {
        m_bookkeeping->SetTabelasThreads(_AThread, _AOrdem, _ATabelaThread, _AStatus,
                                         _ASQLConnection, _ALogTabela, _ALogIndex);
    }
    void SetFinTabelasThreads(int _AThread, const QString &_AStatus, QSqlDatabase _ASQLConnection)
    {
        m_bookkeeping->SetFinTabelasThreads(_AThread, _AStatus, _ASQLConnection);
    }
    QString GetValidaCnvTabela(const QString &_ATabelasSel, int _AOwnThread = 0)
    {
        return m_bookkeeping->GetValidaCnvTabela(_ATabelasSel, _AOwnThread);
    }
    QString ReserveTabelasThreads(int _AThread, const QString &_ATabelasSel,
                                  QSqlDatabase _ASQLConnection)
    {
        return m_bookkeeping->ReserveTabelasThreads(_AThread, _ATabelasSel, _ASQLConnection);
    }
    void LimparThreadsFinalizadas() { m_bookkeeping->LimparThreadsFinalizadas(); }
    TXmlConnection *XMLConnectionOrigem() const { return m_xmlConnectionOrigem.get(); }
    TCouchConnection *CouchConnectionOrigem() const { return m_couchConnectionOrigem.get(); }
    TCouchConnection *CouchConnectionDestino() const { return m_couchConnectionDestino.get(); }

    // The connection factory (db/connectionfactory.h) on the module's components.
    bool ConectarBase(const ConnectionArguments &arguments, const ConnectionComponents &components,
                      bool test, bool publish);
    ScheduleTimerList &scheduleTimerList() { return *m_scheduleTimerList; }

    // The style that creation applied; empty when the default look was kept.
    const QString &appliedStyle() const { return m_appliedStyle; }

private:
    void DataModuleCreate();
    void DataModuleDestroy();

    Options m_options;
    std::unique_ptr<TMemTable> m_threads;
    std::unique_ptr<TMemTable> m_threadItems;
    std::unique_ptr<TThreadBookkeeping> m_bookkeeping;
    std::unique_ptr<TProjectTableRules> m_projectTables;
    std::unique_ptr<TXmlConnection> m_xmlConnectionOrigem;
    std::unique_ptr<TCouchConnection> m_couchConnectionOrigem;
    std::unique_ptr<TCouchConnection> m_couchConnectionDestino;
    std::unique_ptr<ScheduleTimerList> m_scheduleTimerList;
    QString m_appliedStyle;
};

// The global instance; nullptr before creation and after destruction.
TDMTolvaren *DMTolvaren();

// The date format settings with which shared routines read date texts: the workstation's
// settings with the short date format "dd/mm/yyyy" and the separator "/". Set by the
// module's creation; the workstation's settings with those two changes before it.
const TFormatSettings &DateFormatSettings();

// The schedule timers of the process, owned by the data module (empty without it).
ScheduleTimerList &ScheduleTimers();

// Creates the two thread lists with their columns, empty and open.
void createThreadListTables(TMemTable &threads, TMemTable &items);

} // namespace tolvaren
