#pragma once

#include "code/codeconnection.h"
#include "fromto/fromto.h"
#include "script/evaluator.h"
#include "script/program.h"

#include <QHash>
#include <QMutex>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <functional>
#include <memory>

namespace tolvaren {

class TCodeRecord;

// A runtime error of a field's user code: the script's own message (what fRaiseException
// was given, or the run-time error), with where it happened in the field's code.
class TUserCodeError : public Error
{
public:
    TUserCodeError(const QString &message, int line, int column, const QString &field);
    const QString &scriptMessage() const { return m_scriptMessage; }
    int line() const { return m_line; }     // in the field's own code, from 1
    int column() const { return m_column; }
    const QString &field() const { return m_field; }

private:
    QString m_scriptMessage;
    int m_line;
    int m_column;
    QString m_field;
};

// The user-script host: compiles a field's code behind the stored functions of the
// project, runs its fMain once per value and reads the script's Skip.
//
// One host serves one run (or one editor). A compiled text is kept, so a field's code is
// compiled once per run however many rows it converts; each Run() still starts the script's
// globals afresh, so Skip is False for every value. Calls come from one thread; only
// requestStop() may be called from another.
//
// Hosts made for runs and previews are entered in the host registry under
// "CodeImplement" + id, where the host functions that receive GetIdCurrentConnection find
// them; hosts of the editors are not.
class TCodeImplement
{
public:
    using Memo = TMemoOutput;

    // `convId` 0: no project, so no stored functions and no GetIdCurrentConnection.
    // `functionId`: the stored function being edited (its own stored body is left out).
    // `multThread`: a run's host (no export bookkeeping); editors pass false.
    TCodeImplement(Memo memo, int convId, int functionId, QSqlDatabase repository,
                   int idConnection, bool multThread, bool registered = true);
    ~TCodeImplement();
    TCodeImplement(const TCodeImplement &) = delete;
    TCodeImplement &operator=(const TCodeImplement &) = delete;

    QString name() const { return m_name; }
    int idConnection() const { return FIdConnection; }

    // Compiles the code behind the prelude; false with the messages in the memo.
    bool Compile(const QString &code, bool getMsgSuccess = false);
    // Compiles (or takes the kept compilation of) the code and loads it into the executor.
    bool Run(const QString &code, bool getMsgSuccess = false);
    // Runs fMain with the value: Null when it answers Null or Unassigned, Unassigned when the
    // program has no fMain. Script failures raise TUserCodeError (ScriptStopped when stopped).
    QVariant GetValueMain(const QVariant &value, bool outputResult = false);
    bool GetValueVarSkip() const;
    // Forgets the current record (Run resets the script's globals).
    void Clear();
    void ClearConnections();

    // Ends a running fMain from any thread, or the next one when none runs; later calls end
    // at once until a Clear() after the stop has ended a call, which makes the host usable
    // again.
    void requestStop();

    // The whole text of the last compilation (prelude and code), for the editors' clipboard
    // and debugger.
    QString compiledText() const { return m_compiledText; }
    // Lines of the prelude ahead of the user's code.
    int preludeLines() const { return m_preludeLines; }
    QList<script::Diagnostic> diagnostics() const { return m_diagnostics; }
    std::shared_ptr<const script::Program> program() const { return m_current ? m_current->program : nullptr; }
    script::Executor *executor() const { return m_current ? m_current->executor.get() : nullptr; }

    // Stored functions: kind 1 the prelude, kind 2 the stored-names list.
    static QString LoadStoredFunctions(int convId, int kind, int functionId, int idConnection,
                                       QSqlDatabase repository);
    static QString BuildStoredFunctionsQuery(int functionId, int kind, int pass);

    // Runs `work` with this host as the one the library functions serve (the debugger runs
    // its own program this way).
    void runAsCurrent(const std::function<void()> &work);

    // Finds a registered host; nullptr when none has that id.
    static TCodeImplement *find(int idConnection);
    // The host whose fMain runs on this thread, or nullptr.
    static TCodeImplement *current();

    // Set by the caller before each value (not owned).
    const TCodeRecord *FDataSet = nullptr;
    const TValueFromToList *FDataSetPriorList = nullptr;
    QStringList *FListSequence = nullptr;
    int FPositionSequence = -1;
    // Folder under which the file functions resolve the names they are given.
    QString FilesFolder;

    TCodeConnection &codeConnection() { return FCodeConnection; }
    const QStringList &ListFunc() const { return FListFunc; }
    int CountFunction() const { return FCountFunction; }
    QString LastFunctionName() const { return FLastFunctionName; }
    QString LastFunctionParams() const { return FLastFunctionParams; }
    QString CodeFunctionsIndexes() const { return FCodeFunctionsIndexes; }

private:
    struct Compiled
    {
        std::shared_ptr<const script::Program> program;
        std::unique_ptr<script::Executor> executor;
        int fMain = -1;
        bool namesSkip = false; // the text can set Skip at all
        QList<script::Diagnostic> diagnostics; // of a text that did not compile
    };

    QString exportCheck(const script::RoutineInfo &routine);
    void memo(const QString &line) const;

    Memo FMemo;
    int FIdConnection;
    bool m_multThread;
    bool m_registered;
    QString m_name;
    QStringList FListFunc;
    QString FCodeFunctionsIndexes;
    QString m_storedNames;
    int m_preludeLines = 0;
    TCodeConnection FCodeConnection;

    // Export-check state of the last compilation.
    int m_count = 0;
    QString m_lastName;
    QString m_lastHeader;
    int FCountFunction = 0;
    QString FLastFunctionName;
    QString FLastFunctionParams;

    QString m_compiledText;
    QList<script::Diagnostic> m_diagnostics;
    QHash<QString, std::shared_ptr<Compiled>> m_cache; // by the user's code
    std::shared_ptr<Compiled> m_current;
    mutable QMutex m_stopMutex; // guards m_current against requestStop from another thread
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_stopEnded{false}; // a call has ended because of m_stop
};

} // namespace tolvaren
