/*
 * Compiles user code behind a prelude built from the stored functions, keeps each outcome by its
 * source text and calls fMain with one value at a time. The constructor loads the prelude and
 * counts its lines, and that count later turns positions in the combined text back into the user's
 * own lines. A value needs Run() before GetValueMain(), and GetValueVarSkip() after it. A host can
 * be reached by connection id through a shared registry, or through a per-thread pointer set while
 * its fMain runs. A stop request sets a flag that every call checks first, then interrupts the
 * loaded executor under a lock.
 */
#include "code/codeimplement.h"

#include "code/codefunctions.h"
#include "common/error.h"
#include "db/sqlerrortext.h"
#include "format/variant.h"
#include "settings/configtable.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tolvaren {

namespace {

// Guards s_registry, whose entries are plain pointers: the registry does not own the hosts.
QMutex s_registryMutex;
QHash<QString, TCodeImplement *> s_registry;
thread_local TCodeImplement *t_current = nullptr;

QString hostName(int id)
{
    return QStringLiteral("CodeImplement") + QString::number(id);
}

// Counts "\r\n" once, at its "\n", and a lone "\r" as a break of its own, because the prelude is
// joined with "\r". For example, "a\r\nb\rc" gives 2.
int lineBreaks(const QString &text)
{
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\n' || (c == u'\r' && (i + 1 >= text.size() || text.at(i + 1) != u'\n')))
            ++count;
    }
    return count;
}

// Restores the previous host rather than nullptr, so that a run nested in another host's run hands
// the thread back to the outer one, also when an exception leaves the scope.
struct CurrentHost
{
    explicit CurrentHost(TCodeImplement *host) : saved(t_current) { t_current = host; }
    ~CurrentHost() { t_current = saved; }
    TCodeImplement *saved;
};

} // namespace

// Builds the displayed text with the position in it, such as "X (linha 3, coluna 5)", and keeps
// the parts separately, so that a caller who knows the field can build the error anew from
// scriptMessage().
TUserCodeError::TUserCodeError(const QString &message, int line, int column, const QString &field)
    : Error(field.isEmpty()
                ? QStringLiteral("%1 (linha %2, coluna %3)").arg(message).arg(line).arg(column)
                : QStringLiteral("%1 (campo %2, linha %3, coluna %4)")
                      .arg(message, field)
                      .arg(line)
                      .arg(column)),
      m_scriptMessage(message), m_line(line), m_column(column), m_field(field)
{
}

TCodeImplement::TCodeImplement(Memo memo, int convId, int functionId, QSqlDatabase repository,
                               int idConnection, bool multThread, bool registered)
    : FMemo(std::move(memo)), FIdConnection(idConnection), m_multThread(multThread),
      m_registered(registered), m_name(hostName(idConnection)), FListFunc(codeFunctionNames())
{
    FilesFolder = defaultUserFilesFolder();
    if (convId != 0) {
        FCodeFunctionsIndexes =
            LoadStoredFunctions(convId, 1, functionId, idConnection, repository);
        m_storedNames = LoadStoredFunctions(convId, 2, functionId, idConnection, repository);
        m_preludeLines = lineBreaks(FCodeFunctionsIndexes) + 1;
        try {
            FilesFolder = GetConfigValue(UserFilesFolderKey, defaultUserFilesFolder(), repository);
        } catch (const Error &) {
            // A repository without the settings table keeps the default folder.
        }
    }
    // Registration comes last, so that find() cannot hand out a host whose prelude and folder are
    // still being loaded. A later host with the same id takes over the entry.
    if (m_registered) {
        QMutexLocker lock(&s_registryMutex);
        s_registry.insert(m_name, this);
    }
}

TCodeImplement::~TCodeImplement()
{
    if (m_registered) {
        QMutexLocker lock(&s_registryMutex);
        // The entry may by now belong to a newer host of the same id; only this host's own entry
        // is removed.
        const auto it = s_registry.find(m_name);
        if (it != s_registry.end() && it.value() == this)
            s_registry.erase(it);
    }
}

// The lock covers the lookup alone. The pointer stays valid only while the host's owner keeps it
// alive.
TCodeImplement *TCodeImplement::find(int idConnection)
{
    QMutexLocker lock(&s_registryMutex);
    return s_registry.value(hostName(idConnection), nullptr);
}

TCodeImplement *TCodeImplement::current()
{
    return t_current;
}

void TCodeImplement::runAsCurrent(const std::function<void()> &work)
{
    CurrentHost scope(this);
    work();
}

void TCodeImplement::memo(const QString &line) const
{
    if (FMemo)
        FMemo(line);
}

// Joins the project's functions (group 0) and the global ones, whose conversion id is NULL (group
// 1). The select list puts GRUPO in column 0, so readers take the id, code, name and header from
// columns 1 to 4.
QString TCodeImplement::BuildStoredFunctionsQuery(int functionId, int kind, int pass)
{
    const QString list = QStringLiteral(
        " F.ZARN_FUNCOES_ID, F.ZARN_FUNCOES_CODE, F.ZARN_FUNCOES_NAME, F.ZARN_FUNCOES_HEADER");
    // The edited function's stored row is left out for the prelude, since the user's code supplies
    // its body. Kind 2 keeps the row here and drops it while building the list.
    const QString exclude = functionId != 0 && kind == 1
                                ? QStringLiteral(" AND F.ZARN_FUNCOES_ID <> ") +
                                      QString::number(functionId)
                                : QString();
    QStringList lines{QStringLiteral("SELECT 0 AS GRUPO,") + list,
                      QStringLiteral("FROM ZARN_FUNCOES F"),
                      QStringLiteral("WHERE F.ZARN_CONVERSAO_ID = :ZARN_CONVERSAO_ID") + exclude,
                      QStringLiteral("UNION ALL"),
                      QStringLiteral("SELECT 1 AS GRUPO,") + list,
                      QStringLiteral("FROM ZARN_FUNCOES F"),
                      QStringLiteral("WHERE F.ZARN_CONVERSAO_ID IS NULL") + exclude};
    // Pass 1 collects headers, so the edited function comes back as group 2: its forward
    // declaration lets the other stored bodies call the version being edited.
    if (pass == 1 && functionId != 0)
        lines << QStringLiteral("UNION ALL") << QStringLiteral("SELECT 2 AS GRUPO,") + list
              << QStringLiteral("FROM ZARN_FUNCOES F")
              << QStringLiteral("WHERE F.ZARN_FUNCOES_ID = ") + QString::number(functionId);
    lines << QStringLiteral("ORDER BY 1");
    return lines.join(u'\n');
}

// Kind 1 reads the table twice: first the headers, written as forward declarations so that bodies
// may call each other in any order, then the bodies. GetIdCurrentConnection is generated at the
// end with the host's id as a constant. Kind 2 wraps each name in <F> tags for exportCheck().
// Another kind gives an empty text, and a failed query throws Error.
QString TCodeImplement::LoadStoredFunctions(int convId, int kind, int functionId,
                                            int idConnection, QSqlDatabase repository)
{
    struct Row
    {
        int id;
        QString code;
        QString name;
        QString header;
    };
    auto open = [&](int pass) {
        QSqlQuery query(repository);
        query.setForwardOnly(true);
        if (!query.prepare(BuildStoredFunctionsQuery(functionId, kind, pass)))
            throw Error(sqlErrorText(query.lastError()));
        query.bindValue(QStringLiteral(":ZARN_CONVERSAO_ID"), convId);
        if (!query.exec())
            throw Error(sqlErrorText(query.lastError()));
        QList<Row> rows;
        while (query.next())
            rows.append({query.value(1).toInt(), query.value(2).toString(),
                         query.value(3).toString(), query.value(4).toString()});
        return rows;
    };
    const QString cr = QStringLiteral("\r");
    if (kind == 1) {
        QStringList forward;
        for (const Row &r : open(1))
            forward.append(QStringLiteral("function ") + r.header.trimmed() +
                           QStringLiteral(" Forward;"));
        QString first = forward.join(cr) + cr +
                        QStringLiteral("function GetIdCurrentConnection: Integer; Forward;");
        QStringList bodies;
        for (const Row &r : open(2))
            bodies.append(r.code);
        const QString second = bodies.join(cr) +
                               QStringLiteral("function GetIdCurrentConnection: Integer;") + cr +
                               QStringLiteral("begin") + cr + QStringLiteral("  Result := ") +
                               QString::number(idConnection) + u';' + cr + QStringLiteral("end;");
        return first + cr + second;
    }
    if (kind == 2) {
        QStringList names;
        for (const Row &r : open(2)) {
            if (r.id != functionId)
                names.append(QStringLiteral("<F>") + r.name + QStringLiteral("</F>"));
        }
        return names.join(cr);
    }
    return {};
}

// Returns an empty text to accept a routine, or the message that refuses it. The rules for fMain's
// form and for the reserved letter F hold for every host; the counting below them is for editor
// hosts only.
QString TCodeImplement::exportCheck(const script::RoutineInfo &routine)
{
    const QString &name = routine.name;
    if (name.toUpper() == QLatin1String("FMAIN")) {
        const bool ok = routine.isFunction && routine.params.size() == 1 &&
                        routine.params.first().mode == script::ParamMode::Value &&
                        routine.params.first().typeName.compare(QLatin1String("Variant"),
                                                                Qt::CaseInsensitive) == 0 &&
                        routine.resultType.compare(QLatin1String("Variant"),
                                                   Qt::CaseInsensitive) == 0;
        if (!ok)
            return QStringLiteral("Invalid number of parameters");
    }
    if (name == QLatin1String("!MAIN"))
        return {};
    if (name.startsWith(u'F', Qt::CaseInsensitive) && name.toUpper() != QLatin1String("FMAIN"))
        return QStringLiteral("Function Initiated with letter \"F\" reserved. Function Error: ") +
               name;
    if (m_multThread)
        return {};
    const bool withinGetId = QStringLiteral("GetIdCurrentConnection")
                                 .contains(name.trimmed(), Qt::CaseInsensitive);
    if (withinGetId)
        return {};
    m_lastName = name;
    // The tags around the name make the search match whole names: "Calc" is not found in
    // "<F>CalcTax</F>". Only functions that are not stored raise the count.
    if (!m_storedNames.contains(QStringLiteral("<F>") + m_lastName.trimmed() +
                                    QStringLiteral("</F>"),
                                Qt::CaseInsensitive))
        ++m_count;
    if (routine.isFunction) {
        script::RoutineInfo info = routine;
        info.name = m_lastName;
        m_lastHeader = info.header();
    } else {
        QStringList params;
        for (const script::ParamInfo &p : routine.params)
            params.append(p.name + QStringLiteral(": ") + p.typeName);
        m_lastHeader = m_lastName + u'(' + params.join(u';') + QStringLiteral(");");
    }
    return {};
}

bool TCodeImplement::Compile(const QString &code, bool getMsgSuccess)
{
    // Each compilation counts its own functions.
    m_count = 0;
    m_lastName.clear();
    m_lastHeader.clear();
    // Kept even when the compilation fails, so that the editors can show the text the messages
    // refer to.
    m_compiledText =
        FCodeFunctionsIndexes.isEmpty() ? code : FCodeFunctionsIndexes + u'\r' + code;
    m_diagnostics.clear();
    script::CompileOptions options;
    options.exportCheck = [this](const script::RoutineInfo &r) { return exportCheck(r); };
    auto program = script::Program::compile(m_compiledText, codeLibrary(), &m_diagnostics, options);
    if (!program) {
        for (script::Diagnostic d : std::as_const(m_diagnostics)) {
            if (d.line > m_preludeLines)
                d.line -= m_preludeLines;
            memo(d.toString());
        }
        return false;
    }
    // Published only on success, so a failed compilation leaves the values of the last good one.
    FCountFunction = m_count;
    FLastFunctionName = m_lastName;
    FLastFunctionParams = m_lastHeader;
    if (getMsgSuccess)
        memo(QStringLiteral("Compiled Successfully."));
    auto compiled = std::make_shared<Compiled>();
    compiled->program = std::move(program);
    compiled->executor = std::make_unique<script::Executor>(compiled->program);
    compiled->fMain = compiled->program->routineIndex(QStringLiteral("fMain"));
    compiled->namesSkip = m_compiledText.contains(QLatin1String("Skip"), Qt::CaseInsensitive);
    // Only cached here; the program becomes current when Run() loads it. A repeated compilation
    // replaces the entry.
    m_cache.insert(code, compiled);
    return true;
}

// Looks the text up by its exact content and has three outcomes: not seen yet, known to fail, or
// ready. On false m_current is left untouched, so callers must check the result before they rely
// on GetValueMain().
bool TCodeImplement::Run(const QString &code, bool getMsgSuccess)
{
    auto it = m_cache.constFind(code);
    if (it == m_cache.constEnd()) {
        if (!Compile(code, getMsgSuccess)) {
            // Fails again without compiling, with its own messages.
            auto failed = std::make_shared<Compiled>();
            failed->diagnostics = m_diagnostics;
            m_cache.insert(code, failed);
            return false;
        }
        // The lookup is repeated because the insertion in Compile() can invalidate the earlier
        // iterator.
        it = m_cache.constFind(code);
    } else if (!(*it)->program) {
        m_diagnostics = (*it)->diagnostics;
        // A run tries the text for every row: its messages went to the memo once.
        if (!m_multThread) {
            for (script::Diagnostic d : std::as_const(m_diagnostics)) {
                if (d.line > m_preludeLines)
                    d.line -= m_preludeLines;
                memo(d.toString());
            }
        }
        return false;
    } else if (getMsgSuccess) {
        memo(QStringLiteral("Compiled Successfully."));
    }
    {
        // requestStop() may be reading m_current on another thread, so the swap needs the lock.
        QMutexLocker lock(&m_stopMutex);
        m_current = *it;
    }
    m_current->executor->resetGlobals();
    return true;
}

QVariant TCodeImplement::GetValueMain(const QVariant &value, bool outputResult)
{
    // A stop asked for between calls ends this one before any user code runs. Marking it as ended
    // lets the next Clear() lift the stop.
    if (m_stop.load()) {
        m_stopEnded.store(true);
        throw script::ScriptStopped();
    }
    QVariant answer;
    if (m_current && m_current->fMain >= 0) {
        CurrentHost scope(this);
        QVariant result;
        try {
            result = m_current->executor->call(m_current->fMain, {value});
        } catch (const script::ScriptStopped &) {
            if (m_stop.load())
                m_stopEnded.store(true);
            throw;
        } catch (const script::ScriptError &e) {
            // The executor reports lines of the whole text. The field is left empty because the
            // host does not know which field it serves.
            const int line = e.line() > m_preludeLines ? e.line() - m_preludeLines : e.line();
            throw TUserCodeError(e.message(), line, e.column(), QString());
        }
        // Folds Unassigned into Null, so an Unassigned answer can only mean that no fMain ran.
        answer = VarIsNull(result) || VarIsEmpty(result) ? VarNull() : result;
    }
    if (outputResult) {
        memo(QStringLiteral("Value: ") + VarToStr(value));
        memo(QStringLiteral("Result: ") + VarToStr(answer));
    }
    return answer;
}

bool TCodeImplement::GetValueVarSkip() const
{
    // A text that never names Skip leaves it False; reading it costs a lookup by name.
    if (!m_current || !m_current->executor || !m_current->namesSkip)
        return false;
    const QVariant skip = m_current->executor->global(QStringLiteral("SKIP"));
    // Only a real Boolean True counts; a Skip holding another type reads as False.
    return skip.typeId() == QMetaType::Bool && skip.toBool();
}

void TCodeImplement::Clear()
{
    FDataSet = nullptr;
    // A stop that has ended a call is spent; one still on its way ends the next call.
    if (m_stopEnded.exchange(false))
        m_stop.store(false);
}

void TCodeImplement::ClearConnections()
{
    FCodeConnection.ClearConnections();
}

void TCodeImplement::requestStop()
{
    // The flag is set before the lock is taken, so a call that starts meanwhile sees it even when
    // no program is loaded yet.
    m_stop.store(true);
    QMutexLocker lock(&m_stopMutex);
    if (m_current && m_current->executor)
        m_current->executor->requestStop();
}

} // namespace tolvaren
