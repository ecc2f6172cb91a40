#pragma once

#include "datamodule/scheduletimers.h"
#include "format/formatsettings.h"
#include "memtable/memtable.h"
#include "settings/settingsfile.h"

#include <QString>
#include <functional>
#include <memory>

namespace tolvaren {

class TXmlConnection;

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

    TMemTable &RxMemGerencThreads() { return *m_threads; }
    TMemTable &RxMemGerencThreadsItem() { return *m_threadItems; }
    TXmlConnection *XMLConnectionOrigem() const { return m_xmlConnectionOrigem.get(); }
    ScheduleTimerList &scheduleTimerList() { return *m_scheduleTimerList; }

    // The style that creation applied; empty when the default look was kept.
    const QString &appliedStyle() const { return m_appliedStyle; }

private:
    void DataModuleCreate();
    void DataModuleDestroy();

    Options m_options;
    std::unique_ptr<TMemTable> m_threads;
    std::unique_ptr<TMemTable> m_threadItems;
    std::unique_ptr<TXmlConnection> m_xmlConnectionOrigem;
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
