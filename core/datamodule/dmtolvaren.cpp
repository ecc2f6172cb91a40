/*
 * Builds and tears down the process-wide data module and gives shared routines access to it.
 * Creation applies the style, makes the thread lists and then the bookkeeping over them, the
 * document connections, the date settings and the timer list. Destruction stops the timers between
 * closing two groups of SQL connections. The free functions at the end go through one instance
 * pointer or a static fallback, so date settings and timers can be asked for without a module.
 */
#include "datamodule/dmtolvaren.h"

#include "datamodule/projecttablerules.h"
#include "db/connectionfactory.h"
#include "documents/couchconnection.h"
#include "documents/xmlconnection.h"

#include <QSqlDatabase>

namespace tolvaren {
namespace {

TDMTolvaren *s_instance = nullptr;

// Takes its argument by value, so the caller's settings stay as they were and only the copy gets
// the two changes.
TFormatSettings dateSettingsFrom(TFormatSettings settings)
{
    settings.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    settings.DateSeparator = QLatin1Char('/');
    return settings;
}

// Filled on first use, so date texts can be read before a module exists; creation later assigns
// fresh values to the same object.
TFormatSettings &dateFormatSettingsStorage()
{
    static TFormatSettings settings = dateSettingsFrom(workstationFormatSettings());
    return settings;
}

// A static object, because ScheduleTimers() hands out a non-const reference that must outlive the
// call.
ScheduleTimerList &emptyTimerList()
{
    static ScheduleTimerList empty;
    return empty;
}

// The contains() test keeps Qt from warning about an unknown name, and the false argument keeps
// database() from opening a connection just to close it.
void closeIfOpen(const QString &connectionName)
{
    if (QSqlDatabase::contains(connectionName))
        closeConnection(QSqlDatabase::database(connectionName, false));
}

} // namespace

void createThreadListTables(TMemTable &threads, TMemTable &items)
{
    // Closing and clearing the definitions first lets the same tables be set up again without
    // doubled columns.
    threads.Close();
    threads.ClearFieldDefs();
    threads.AddFieldDef(QStringLiteral("THREAD"), ftInteger);
    threads.AddFieldDef(QStringLiteral("DESCRICAO"), ftString, 50);
    threads.AddFieldDef(QStringLiteral("STATUS"), ftString, 20);
    threads.AddFieldDef(QStringLiteral("CLASS_THREAD"), ftString, 50);
    threads.AddFieldDef(QStringLiteral("THREAD_DATA"), ftLargeint);
    threads.AddFieldDef(QStringLiteral("DATEINITHREAD"), ftDateTime);
    threads.AddFieldDef(QStringLiteral("DATEFINTHREAD"), ftDateTime);
    threads.AddFieldDef(QStringLiteral("PRIORIDADE"), ftString, 50);
    threads.AddFieldDef(QStringLiteral("FLAG"), ftString, 1);
    threads.CreateDataSet();

    items.Close();
    items.ClearFieldDefs();
    items.AddFieldDef(QStringLiteral("THREAD"), ftInteger);
    items.AddFieldDef(QStringLiteral("TABELA"), ftString, 250);
    items.AddFieldDef(QStringLiteral("DATAHORAIN_TABELA"), ftDateTime);
    items.AddFieldDef(QStringLiteral("DATAHORAFIN_TABELA"), ftDateTime);
    items.AddFieldDef(QStringLiteral("STATUS"), ftString, 40);
    items.AddFieldDef(QStringLiteral("CHAVE"), ftString, 100);
    items.AddFieldDef(QStringLiteral("ORDEM"), ftInteger);
    items.AddFieldDef(QStringLiteral("LOG"), ftMemo);
    items.AddFieldDef(QStringLiteral("LOGINDEX"), ftInteger);
    items.CreateDataSet();
}

TDMTolvaren::TDMTolvaren(Options options) : m_options(std::move(options))
{
    // Set before the creation steps, so code they call, such as applyStyle, already finds the
    // module through DMTolvaren().
    s_instance = this;
    DataModuleCreate();
}

TDMTolvaren::~TDMTolvaren()
{
    DataModuleDestroy();
    // A newer module may have taken over the pointer; its registration is then left alone.
    if (s_instance == this)
        s_instance = nullptr;
}

void TDMTolvaren::DataModuleCreate()
{
    // 1. The visual style of the settings file; "Windows" and "Dark" keep the default look.
    if (m_options.applyStyle) {
        const QString style = ReadStyleSetting().trimmed();
        // The comparison is case-sensitive after trimming: " Dark " keeps the default look, while
        // "dark" goes to applyStyle.
        if (!style.isEmpty() && style != QLatin1String("Windows") && style != QLatin1String("Dark")) {
            m_options.applyStyle(style);
            m_appliedStyle = style;
        }
    }
    // 2. The two thread lists, afresh and empty.
    m_threads = std::make_unique<TMemTable>();
    m_threadItems = std::make_unique<TMemTable>();
    createThreadListTables(*m_threads, *m_threadItems);
    // Built over the two tables, so they must exist first; as the later member it is also
    // destroyed before them.
    m_bookkeeping = std::make_unique<TThreadBookkeeping>(*m_threads, *m_threadItems);
    // The project's table and field rows; they open when a window asks for a project.
    m_projectTables = std::make_unique<TProjectTableRules>();
    // 3. The program's own document connections.
    m_xmlConnectionOrigem = std::make_unique<TXmlConnection>();
    m_couchConnectionOrigem = std::make_unique<TCouchConnection>();
    m_couchConnectionDestino = std::make_unique<TCouchConnection>();
    // 4. The date format settings of shared routines.
    dateFormatSettingsStorage() = dateSettingsFrom(workstationFormatSettings());
    // 5. The schedule timer list, empty.
    m_scheduleTimerList = std::make_unique<ScheduleTimerList>();
}

void TDMTolvaren::DataModuleDestroy()
{
    // Released before the connections close, because its posts and deletes write to the
    // repository.
    m_projectTables.reset();
    for (const QString &name : {SQLConectionBaseTolvar, SQLConectionBaseOrigem, SQLConectionBaseDestino})
        closeIfOpen(name);
    m_xmlConnectionOrigem.reset();
    m_couchConnectionOrigem.reset();
    m_couchConnectionDestino.reset();
    if (m_scheduleTimerList) {
        // Timers are stopped before they are freed, and the list itself goes last because both
        // calls work on it.
        StopScheduleTimers(*m_scheduleTimerList);
        FreeScheduleTimers(*m_scheduleTimerList);
        m_scheduleTimerList.reset();
    }
    for (const QString &name : {ZConnectionOrigem, ZConnectionDestino, ADOConectionOrigem, ADOConectionDestino})
        closeIfOpen(name);
}

bool TDMTolvaren::ConectarBase(const ConnectionArguments &arguments,
                               const ConnectionComponents &components, bool test, bool publish)
{
    // The namespace qualifier selects the factory's free function; without it the member would
    // call itself without end.
    return tolvaren::ConectarBase(arguments, components, test, publish);
}

void TDMTolvaren::SetIni(const QString &section, const IniConnection &values) const
{
    m_options.settings.SetIni(section, values);
}

QString TDMTolvaren::GetIni(const QString &section) const
{
    return m_options.settings.GetIni(section);
}

void TDMTolvaren::RemoveIni(const QString &section) const
{
    m_options.settings.RemoveIni(section);
}

QString TDMTolvaren::ReadStyleSetting() const
{
    return m_options.settings.ReadStyleSetting();
}

TDMTolvaren *DMTolvaren()
{
    return s_instance;
}

const TFormatSettings &DateFormatSettings()
{
    return dateFormatSettingsStorage();
}

// The list differs with and without a module, so a reference should not be kept across its
// creation or destruction.
ScheduleTimerList &ScheduleTimers()
{
    return s_instance ? s_instance->scheduleTimerList() : emptyTimerList();
}

} // namespace tolvaren
