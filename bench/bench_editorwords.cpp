// The SQL editor's words for a source of 10,000 tables: what the rebuild costs when tab 2 of
// the mapping step opens (the word lists filled for the target table and the source engine,
// handed to the editors, which re-highlight), and what one typed key costs afterwards (the
// completion list of a prefix, the fields of the tables the text names, and the key itself
// with the completion popup it opens). Prints milliseconds, the median of several rounds.
//
//   bench_editorwords [tables]      (default 10000)

#include "catalog/enginecatalog.h"
#include "sql/editorkeywords.h"
#include "toolkit/codeeditor.h"

#include <Qsci/qsciabstractapis.h>
#include <Qsci/qscilexer.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace tolvaren;

namespace {

double medianMs(int rounds, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer clock;
        clock.start();
        work();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    currentConnections().SourceEngineName = QStringLiteral("PostgreSQL");
    currentConnections().TargetEngineName = QStringLiteral("PostgreSQL");

    QStringList tables;
    for (int i = 0; i < count; ++i)
        tables << QStringLiteral("TABELA_%1").arg(i, 5, 10, QLatin1Char('0'));
    const QString tableList = tables.join(QLatin1Char('\r'));
    QStringList fields;
    for (int i = 0; i < 40; ++i)
        fields << QStringLiteral("CAMPO_%1").arg(i);
    auto reader = [&fields](int, const QString &) { return fields; };

    // Two SQL editors open, one holding a query of some length, as on the mapping step.
    TCodeEditor editor(TCompletionSource::Language::Sql);
    TCodeEditor other(TCompletionSource::Language::Sql);
    editor.resize(900, 600);
    editor.show();
    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines << QStringLiteral("SELECT A.CAMPO_1, B.CAMPO_2 FROM TABELA_%1 A JOIN TABELA_%2 B ON B.CAMPO_3 = A.CAMPO_4")
                     .arg(i, 5, 10, QLatin1Char('0'))
                     .arg(i + 1, 5, 10, QLatin1Char('0'));
    editor.setPlainText(lines.join(QLatin1Char('\n')));
    app.processEvents();

    TSqlStyler &styler = sqlStyler();
    const double rebuild = medianMs(7, [&] {
        styler.completion.clear();
        styler.keywords.clear();
        SetHighlighterKeywords(styler, 1, QStringLiteral("DESTINO"), tableList, 0, false, false, false, {}, reader);
        SetHighlighterKeywords(styler, 0, {}, {}, 0, false, true, true, {});
        // A list that changed, as when another project's tables come in.
        styler.tables.append(QStringLiteral("T%1").arg(styler.tables.size()));
        TCompletionSource::sql().setLists(styler.completion, styler.keywords, styler.tables);
        app.processEvents();
    });
    std::printf("words after the rebuild: %lld completion entries, %lld table names\n",
                static_cast<long long>(TCompletionSource::sql().words().size()),
                static_cast<long long>(TCompletionSource::sql().tableNames().size()));
    std::printf("rebuild of completion and highlighting (two editors): %.2f ms\n", rebuild);

    QsciAbstractAPIs *apis = editor.lexer()->apis();
    for (const QString &prefix : {QStringLiteral("TAB"), QStringLiteral("TABELA_09"), QStringLiteral("TABELA_09999")}) {
        QStringList offered;
        const double ms = medianMs(21, [&] {
            offered.clear();
            apis->updateAutoCompletionList({prefix}, offered);
        });
        std::printf("completion list for \"%s\" (%lld entries): %.3f ms\n", qPrintable(prefix),
                    static_cast<long long>(offered.size()), ms);
    }

    const double extract = medianMs(21, [&] {
        ExtractSqlTables(styler, editor.plainText(), 0, QStringLiteral("PostgreSQL"), false, {}, reader);
    });
    std::printf("fields of the tables named in the text (%d lines, fields already read): %.2f ms\n",
                int(lines.size()), extract);

    // One key typed at the end of "TAB": the editor's own work, the popup included.
    editor.append(QStringLiteral("\nSELECT * FROM TAB"));
    editor.setCursorPosition(editor.lines() - 1, 17);
    auto typeKey = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_E, Qt::NoModifier, QStringLiteral("E"));
        QApplication::sendEvent(&editor, &press);
        app.processEvents();
        editor.cancelList();
        editor.SendScintilla(QsciScintilla::SCI_DELETEBACK);
    };
    const double key = medianMs(11, typeKey);
    std::printf("one typed key with the completion popup: %.2f ms\n", key);
    // As the mapping step does before each list: the words of the tables the text names.
    QObject::connect(&editor, &TCodeEditor::completionRequested, &editor, [&] {
        if (ExtractSqlTables(styler, editor.plainText(), 0, QStringLiteral("PostgreSQL"), false, {}, reader))
            TCompletionSource::sql().setWords(styler.completion);
    });
    const double fullKey = medianMs(11, typeKey);
    std::printf("one typed key with the popup and the words of the text's tables: %.2f ms\n", fullKey);
    editor.setAutoCompletionThreshold(-1);
    const double plainKey = medianMs(11, typeKey);
    std::printf("one typed key without completion: %.2f ms\n", plainKey);
    return 0;
}
