/*
 * Holds the engine-dependent rules of the mapping step as plain functions that take engine names
 * and return data, without touching a widget. Engine names are trimmed and then compared
 * case-sensitively, so an unknown spelling falls through to the default branch. The visibility
 * rules build an ordered list of switches, while the others choose execution modes, name the
 * target of a dragged item together with its source text, and format the times of a run. Nothing
 * is kept between calls except constant name lists.
 */
#include "mappingcommands.h"

#include "format/datetime.h"
#include "format/formatdatetime.h"

#include <QCoreApplication>

namespace tolvaren {
namespace {

using Visibility = QList<QPair<QString, bool>>;

// Appends one entry per name and never looks for an earlier one, so the same name can occur
// several times in the list. Whoever applies the list has to go through it from front to back.
void set(Visibility &out, const QStringList &names, bool visible)
{
    for (const QString &name : names)
        out.append({name, visible});
}

// The lists in this namespace are initialised in the order they stand. kStructureItems copies
// kKeyItems while it is being built, so kKeyItems has to stay above it.
const QStringList kDictionaryItems{QStringLiteral("DicionriodeDadosTabDest"),
                                   QStringLiteral("ExportarDicionriodeDadosparaHTMLTabelasSelecinadas1"),
                                   QStringLiteral("DicionriodeDadosGridPrinc")};
// Creating and copying indexes, foreign keys and auto-increments on the target.
const QStringList kKeyItems{QStringLiteral("CriarIndicesUniquesTabelasSelecionadasDestino1"),
                            QStringLiteral("CopiarDDLCreateIndexUniqueTabelasSelecionadas1"),
                            QStringLiteral("CriarForeignKeyTabelasSelecionadas1"),
                            QStringLiteral("CopiarDDLCreateForeignKeyTabelasSelecionas1"),
                            QStringLiteral("CriarAutoIncrementoTabelasSelecionadasDestino1"),
                            QStringLiteral("CopiarDDLCreateAutoIncrementoTabelasSelecionas1")};
// Kept out of kStructureItems because an XML source leaves these commands shown, while an HFSQL or
// document target hides them.
const QStringList kCommentItems{QStringLiteral("ConverterComentriosTabelascamposTabelasSelecionadas1"),
                                QStringLiteral("CopiarDDLCommentsTabelasSelecionadas1")};
// What a source without table structure (XML) cannot create on the target.
const QStringList kStructureItems = QStringList{QStringLiteral("SubstituirTiposdeCamposTabelasSelecionadas1"),
                                                QStringLiteral("btnCriar"), QStringLiteral("btnDataPump"),
                                                QStringLiteral("LimparConfiguraesTabela1"),
                                                QStringLiteral("chkExecGatPorRegistro"),
                                                QStringLiteral("CopiarDDL1"),
                                                QStringLiteral("CriarTabelaSelecionada1")} +
                                    kKeyItems + QStringList{QStringLiteral("Depara1")};

} // namespace

// An engine added here also needs its own branch in executionModeChoices and
// documentRowFromSource; otherwise it is offered the modes 1, 2 and 4 and its target names get no
// suffix.
bool isDocumentTarget(const QString &targetEngine)
{
    const QString target = targetEngine.trimmed();
    return target == QLatin1String("CSV") || target == QLatin1String("Excel") ||
           target == QLatin1String("CouchDB");
}

bool mappingTargetColumnEditable(const QString &targetEngine)
{
    // Tied to the document test, so an engine added there becomes editable here as well.
    return isDocumentTarget(targetEngine);
}

// Works from the general to the particular: first everything common is shown, then come the
// switches that depend on one engine, then the blocks that hide whole groups and bring single
// names back. Moving a block changes the result, because the last entry for a name decides.
Visibility mappingFrameAdjustments(const QString &sourceEngine, const QString &targetEngine)
{
    Visibility out;
    const QString source = sourceEngine.trimmed();
    const QString target = targetEngine.trimmed();
    const bool sqlServer = target == QLatin1String("SQLServer");

    // What every pair of engines starts with.
    set(out, {QStringLiteral("TbSheetMapCampos"), QStringLiteral("TbSheetGatilhos"),
              QStringLiteral("tbSheetCondicaoLimpar"), QStringLiteral("btnCriar"),
              QStringLiteral("btnDataPump"), QStringLiteral("btnExecutarScript"),
              QStringLiteral("btnSQLEditor"), QStringLiteral("chkExecGatPorRegistro")},
        true);
    set(out, kStructureItems + kCommentItems + kDictionaryItems, true);
    set(out, {QStringLiteral("ExcluirDadosTabelasSelecionadas1"), QStringLiteral("MenuCriarTabelaSQL"),
              QStringLiteral("RemoverTabela1"),
              QStringLiteral("RemoverForeignKeyTabelasSelecionadasDropConstraint1"),
              QStringLiteral("RemoverIndicesUniquesTabelasSelecionadasDropIndexUnique1"),
              QStringLiteral("LimparDadosTabelasSelecionadas1"),
              QStringLiteral("MostrarCamposTabelaDestino1"), QStringLiteral("CriarValidaesGeral1"),
              QStringLiteral("VisualizarDadosTabelaGridPrinc")},
        true);

    set(out, {QStringLiteral("AcoesGridDest"), QStringLiteral("AtivarTriggerDest"),
              QStringLiteral("DesativarTriggerDest")},
        sqlServer);
    set(out, {QStringLiteral("AtivarForeignKeyTabelasSelecionadasEnable1"),
              QStringLiteral("AtivarForeignKeyTabelasSelecionadasDisabel1")},
        false);
    set(out, {QStringLiteral("ConfigurarArquivoCSV1")}, source == QLatin1String("CSV"));
    set(out, {QStringLiteral("ExcluirDadosTabelassSelecionadasTruncateTable1")},
        sqlServer || target == QLatin1String("PostgreSQL"));

    // Has to come before the target blocks, which may overrule it: from XML to HFSQL,
    // chkExecGatPorRegistro is hidden here and shown again by the next block.
    if (source == QLatin1String("XML"))
        set(out, kStructureItems, false);
    // The closing group of shown names must follow the hidden ones, since chkExecGatPorRegistro is
    // also part of kStructureItems. The other two names in that group are already shown by the
    // common part and are merely confirmed.
    if (target == QLatin1String("HFSQL")) {
        set(out, kStructureItems, false);
        set(out, kCommentItems, false);
        set(out, {QStringLiteral("RemoverIndicesUniquesTabelasSelecionadasDropIndexUnique1"),
                  QStringLiteral("RemoverTabela1"),
                  QStringLiteral("RemoverForeignKeyTabelasSelecionadasDropConstraint1"),
                  QStringLiteral("MenuCriarTabelaSQL")},
            false);
        set(out, {QStringLiteral("btnExecutarScript"), QStringLiteral("chkExecGatPorRegistro"),
                  QStringLiteral("VisualizarDadosTabelaGridPrinc")},
            true);
    }
    // Hides what the three document targets have in common; the inner blocks then refine it for
    // CouchDB and Excel. CSV has no block of its own and so keeps the dictionary commands,
    // btnSQLEditor and VisualizarDadosTabelaGridPrinc.
    if (isDocumentTarget(target)) {
        set(out, {QStringLiteral("TbSheetMapCampos"), QStringLiteral("tbSheetCondicaoLimpar"),
                  QStringLiteral("btnCriar"), QStringLiteral("btnDataPump"),
                  QStringLiteral("btnExecutarScript"), QStringLiteral("chkExecGatPorRegistro"),
                  QStringLiteral("Depara1"), QStringLiteral("CriarTabelaSelecionada1"),
                  QStringLiteral("LimparConfiguraesTabela1"),
                  QStringLiteral("SubstituirTiposdeCamposTabelasSelecionadas1"),
                  QStringLiteral("ExcluirDadosTabelasSelecionadas1"), QStringLiteral("MenuCriarTabelaSQL"),
                  QStringLiteral("RemoverTabela1"),
                  QStringLiteral("RemoverForeignKeyTabelasSelecionadasDropConstraint1"),
                  QStringLiteral("RemoverIndicesUniquesTabelasSelecionadasDropIndexUnique1"),
                  QStringLiteral("LimparDadosTabelasSelecionadas1"),
                  QStringLiteral("MostrarCamposTabelaDestino1"), QStringLiteral("CopiarDDL1")},
            false);
        set(out, kCommentItems + kKeyItems, false);
        // Brings back two controls hidden just above, so it cannot move ahead of the common group.
        if (target == QLatin1String("CouchDB")) {
            set(out, {QStringLiteral("btnExecutarScript"), QStringLiteral("chkExecGatPorRegistro")}, true);
            set(out, kDictionaryItems, false);
            set(out, {QStringLiteral("VisualizarDadosTabelaGridPrinc")}, false);
        }
        if (target == QLatin1String("Excel")) {
            set(out, {QStringLiteral("btnSQLEditor"), QStringLiteral("CriarValidaesGeral1")}, false);
            set(out, kDictionaryItems, false);
        }
    }
    // The trigger editor panel opens only when a trigger is chosen.
    set(out, {QStringLiteral("pnSelectGatilho")}, false);
    return out;
}

// The number in a label is not always the value stored: the CSV and Excel texts begin with 0 but
// store 1. Callers should go by the value. The translated texts are looked up at each call, so
// they follow a change of the installed translator.
QList<ExecutionModeChoice> executionModeChoices(const QString &targetEngine)
{
    const QString target = targetEngine.trimmed();
    const ExecutionModeChoice empty{QCoreApplication::translate("tolvaren::TfrmFrameGetSetSelTablesConv", "1 - Limpar Dados Tabela Destino"), 1};
    const ExecutionModeChoice keep{QCoreApplication::translate("tolvaren::TfrmFrameGetSetSelTablesConv", "2 - Manter Dados Tabela Destino"), 2};
    const ExecutionModeChoice upsert{QCoreApplication::translate("tolvaren::TfrmFrameGetSetSelTablesConv", 
                                                                     "3 - Atualizar ou Inserir Dados Tabela Destino"), 3};
    const ExecutionModeChoice update{QCoreApplication::translate("tolvaren::TfrmFrameGetSetSelTablesConv", "4 - Atualizar Dados Tabela Destino"), 4};
    static const QStringList withUpsert{QStringLiteral("Firebird"), QStringLiteral("MySQL"),
                                        QStringLiteral("Oracle"),   QStringLiteral("PostgreSQL"),
                                        QStringLiteral("SQLite"),   QStringLiteral("SQLServer")};
    // These engines get the full set with mode 3; a database target not listed here, such as
    // HFSQL, ends at the last return without it.
    if (withUpsert.contains(target))
        return {empty, keep, upsert, update};
    if (target == QLatin1String("CSV"))
        return {{QCoreApplication::translate("tolvaren::TfrmFrameGetSetSelTablesConv", "0 - Exportação Arquivo CSV"), 1}};
    if (target == QLatin1String("Excel"))
        return {{QCoreApplication::translate("tolvaren::TfrmFrameGetSetSelTablesConv", "0 - Exportação Arquivo Excel"), 1}};
    // The values are reused with another meaning: 3 is Put here but update-or-insert for the
    // databases above, so a stored value can only be read together with its target engine.
    if (target == QLatin1String("CouchDB"))
        return {{QStringLiteral("Delete and Post"), 1}, {QStringLiteral("Post"), 2}, {QStringLiteral("Put"), 3}};
    return {empty, keep, update};
}

QString xmlLoadTemplate(const QString &fileName)
{
    // Each arg call returns a new string and leaves the pattern as it was, so one pattern serves
    // all three lines.
    const QString example = QStringLiteral("    %1 \n");
    return QStringLiteral("LOAD \n") +
           example.arg(QStringLiteral("/* Exemple: [nfeProc/NFe/infNFe/ide/cNF] as cNF default 1234, */")) +
           example.arg(QStringLiteral("/* Exemple: [prod/xProd] as xProd, */")) +
           example.arg(QStringLiteral("/* Exemple: [] as cArquivo default @NOMEARQUIVO, */")) +
           QStringLiteral("FROM @FULLPATHFILESOURCE || '\\") + fileName +
           QStringLiteral("' ([XmlSimple], [table] is [/* Exemple: nfeProc/NFe/infNFe/det<*> */])\n"
                          "/* Exemple: WHERE cNF = '1234' */\n"
                          "/* Exemple: ORDER BY NCM, xProd */ ");
}

// Unlike the XML template this one has live columns: _id and _rev, which CouchDB keeps in every
// stored document. The document name goes in as given, without quotes.
QString jsonLoadTemplate(const QString &documentName)
{
    return QStringLiteral("LOAD [_id] type STRING(150) as _id, \n"
                          "     [_rev] type STRING(150) as _rev \n"
                          "FROM ") +
           documentName +
           QStringLiteral(" ([JsonSimple], [table] is ROOT(MAIN)) \n"
                          "/* Exemple: WHERE cNF = '1234' */\n"
                          "/* Exemple: ORDER BY NCM, xProd */ ");
}

DocumentRowFromSource documentRowFromSource(const QString &sourceEngine, const QString &targetEngine,
                                            const QString &targetVersion, const QString &shownName,
                                            const QString &sqlName)
{
    const QString &item = shownName;
    const QString source = sourceEngine.trimmed();
    const QString target = targetEngine.trimmed();
    QString suffix;
    if (target == QLatin1String("CSV"))
        suffix = QStringLiteral(".csv");
    else if (target == QLatin1String("Excel"))
        suffix = QLatin1Char('.') + targetVersion.trimmed();
    DocumentRowFromSource row;
    if (source == QLatin1String("XML")) {
        QString name = item;
        // Drops the source extension before the target one is added: nota.xml with an Excel target
        // of version xlsx becomes nota.xlsx. The LOAD text below still takes the full item, since
        // it has to name the real file.
        if (name.endsWith(QLatin1String(".XML"), Qt::CaseInsensitive))
            name.chop(4);
        row.targetName = name.trimmed() + suffix;
        row.sourceText = xmlLoadTemplate(item);
    } else if (source == QLatin1String("CouchDB")) {
        row.targetName = item.trimmed() + suffix;
        row.sourceText = jsonLoadTemplate(item);
    } else {
        row.targetName = item.trimmed() + suffix;
        row.sourceText = sqlName;
    }
    return row;
}

QString elapsedTimeText(const QDateTime &start, const QDateTime &end)
{
    // In this Delphi-style pattern mm is the month and nn the minutes.
    const QString format = QStringLiteral("dd/mm/yyyy hh:nn:ss");
    auto stamp = [&](const QDateTime &value) {
        // A missing stamp becomes an empty text, so its label still appears with nothing after it.
        return value.isValid() ? FormatDateTime(format, toTDateTime(value)) : QString();
    };
    // Stays empty when a stamp is missing, marked by -1, or when the end lies before the start,
    // which also gives a negative count. TDateTime counts in days, hence the factor 86400;
    // rounding absorbs the fraction error of the double.
    QString elapsed;
    // Wall-clock stamps as read: their difference, never shifted by the machine's zone.
    const qint64 seconds = start.isValid() && end.isValid()
                               ? qRound64((toTDateTime(end) - toTDateTime(start)) * 86400.0)
                               : -1;
    if (seconds >= 0) {
        // Splits off whole days so that the hours stay below 24: 90061 seconds give 1 day and a
        // rest of 3661, shown untranslated as "1 dia 01:01:01".
        const qint64 days = seconds / 86400;
        const qint64 rest = seconds % 86400;
        elapsed = QStringLiteral("%1:%2:%3")
                      .arg(rest / 3600, 2, 10, QLatin1Char('0'))
                      .arg(rest % 3600 / 60, 2, 10, QLatin1Char('0'))
                      .arg(rest % 60, 2, 10, QLatin1Char('0'));
        if (days > 0)
            elapsed = QString::number(days) +
                      (days == 1 ? QCoreApplication::translate("tolvaren::TfrmFrameGetSetSelTablesConv", " dia ")
                                 : QCoreApplication::translate("tolvaren::TfrmFrameGetSetSelTablesConv", " dias ")) +
                      elapsed;
    }
    return QCoreApplication::translate("tolvaren::TfrmFrameGetSetSelTablesConv", 
                                       "Data/Hora Inicio......: %1\nData/Hora Término.: %2\n"
                                       "Tempo Decorrido....: %3")
        .arg(stamp(start), stamp(end), elapsed);
}

} // namespace tolvaren
