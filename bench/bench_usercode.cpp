// Cost per row of user code and value mapping as a run calls them: an fMain that trims and
// upper-cases a text, one that formats a number, both through the host (Clear, Run of the
// kept compilation, GetValueMain, Skip), and a lookup in a 1,000-pair value mapping. Prints
// calls per second of processor time.
#include "code/codeimplement.h"
#include "code/coderecord.h"
#include "format/fieldformat.h"
#include "fromto/fromto.h"

#include <QCoreApplication>

#include <cstdio>
#include <ctime>

using namespace tolvaren;

namespace {

// Processor time of the whole process, all threads together, so time spent asleep or waiting is
// not counted. The value means something only as the difference between two calls.
double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// The body gets the call's index, from 0, and picks its row data from it. Total time is turned
// into both figures: 200,000 calls in 0.5 s print as 400000 calls/s and 2.50 us/call.
template<typename F>
void measure(const char *what, int calls, F &&body)
{
    // A twentieth of the calls runs untimed first (10,000 of the default 200,000), so one-time
    // work such as compiling the script stays out of the figure. Below 20 calls there is no
    // warm-up.
    for (int i = 0; i < calls / 20; ++i) // warm up
        body(i);
    const double start = cpuSeconds();
    for (int i = 0; i < calls; ++i)
        body(i);
    const double seconds = cpuSeconds() - start;
    std::printf("%-44s %10.0f calls/s  (%.2f us/call)\n", what, calls / seconds,
                seconds * 1e6 / calls);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int calls = argc > 1 ? std::atoi(argv[1]) : 200000;

    TCodeImplement host({}, 0, 0, {}, 1, true, false);
    // Each setValues below gives its values by position, in this order: ID, NOME, VALOR, COD.
    TVariantRecord row({QStringLiteral("ID"), QStringLiteral("NOME"), QStringLiteral("VALOR"),
                        QStringLiteral("COD")},
                       {ftInteger, ftWideString, ftFloat, ftWideString});
    TTableFieldCode table(host, QStringLiteral("PostgreSQL"));
    const TFieldCode upper{QStringLiteral("S"),
                           QStringLiteral("function fMain(_AValue: Variant): Variant;\nbegin\n"
                                          "  Result := AnsiUpperCase(Trim(_AValue));\nend;"),
                           QStringLiteral("NOME"), QStringLiteral("NOME"), 0};
    const TFieldCode number{QStringLiteral("S"),
                            QStringLiteral("function fMain(_AValue: Variant): Variant;\nbegin\n"
                                           "  Result := FormatFloat('#,##0.00', _AValue);\nend;"),
                            QStringLiteral("VALOR"), QStringLiteral("VALOR"), 0};
    // Two of the three have outer blanks and accented letters, giving both trim and upper-case
    // something to do; the last also holds an apostrophe, the quote character of an SQL literal.
    const QStringList names{QStringLiteral("  joão da silva  "), QStringLiteral("Maria"),
                            QStringLiteral(" d'Ávila ")};
    bool skip = false;
    measure("fMain trim + upper-case (bound value)", calls, [&](int i) {
        const QString name = names.at(i % 3);
        row.setValues({i, name, i * 1.25, QString::number(i % 1000)});
        // The row is filled before beginRow, and the begin and end of the row are timed along with
        // the value.
        table.beginRow(row);
        table.value(upper, name, skip);
        table.endRow();
    });
    measure("fMain format a number (bound value)", calls, [&](int i) {
        row.setValues({i, QString(), i * 1.25, QString()});
        table.beginRow(row);
        table.value(number, i * 1.25, skip);
        table.endRow();
    });
    measure("fMain trim + upper-case (SQL literal)", calls, [&](int i) {
        const QString name = names.at(i % 3);
        row.setValues({i, name, i * 1.25, QString()});
        table.beginRow(row);
        // Made anew for each call, so parameters of earlier rows cannot pile up and slow later
        // ones.
        TParamDictionary params;
        bool has = false;
        table.literal(upper, 0, {}, false, QString(), skip, has, params);
        table.endRow();
    });

    TListFromToList lists;
    auto list = std::make_unique<TListFromTo>();
    // The same id is passed to LookupFromTo below.
    list->FTableId = 1;
    list->FFieldName = {QStringLiteral("STATUS")};
    for (int k = 0; k < 1000; ++k)
        list->FDataFromTo.append(
            {QString::number(k), {{QStringLiteral("STATUS"), QStringLiteral("VALOR %1").arg(k)}}});
    lists.push_back(std::move(list));
    const TFromToField field{QStringLiteral("STATUS"), QStringLiteral("{<COD>}"), 0,
                             QStringLiteral("COD"), false};
    const TLiteralFormats formats;
    measure("value mapping lookup, 1,000 pairs", calls, [&](int i) {
        // 7 and 1000 share no factor, so 1,000 calls in a row visit every key from 0 to 999 once,
        // in scattered order: 0, 7, ... 994, then 1. Each key has a pair in the list.
        row.setValues({i, QString(), 0.0, QString::number((i * 7) % 1000)});
        LookupFromTo(lists, 1, field, row, QStringLiteral("PostgreSQL"), formats);
    });
    return 0;
}
