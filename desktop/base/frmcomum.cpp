/*
 * Fills popup menus with shared editing and grid commands and carries those commands out. The two
 * SetConfig methods store their targets in members and add the missing items; a click then finds
 * its command by the item's object name and acts on whatever the members hold at that moment. Grid
 * commands lead to export, field listing or column fitting, and an Error from them ends in a
 * message. File choice, opening and list display go through replaceable functions that the
 * constructor fills with real dialogs.
 */
#include "frmcomum.h"

#include "base/gridexport.h"
#include "common/childprocess.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "metadata/tablemetadata.h"
#include "querygrid.h"
#include "waitwindowguard.h"
#include "windowhelpers.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace tolvaren {
namespace {

// Mnemonic marks and letter case are ignored, so "&Copiar" and "copiar" count as the same item.
bool hasCaption(const QMenu *popup, const QString &caption)
{
    const QString wanted = QString(caption).remove(QLatin1Char('&'));
    for (const QAction *action : popup->actions()) {
        if (QString(action->text()).remove(QLatin1Char('&')).compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Returns null when the popup already has the caption, which tells addItems not to connect
// anything. Separators skip that test, since several may stand in one menu.
QAction *addItem(QMenu *popup, const QString &caption, const QString &name,
                 const QKeySequence &shortcut = {})
{
    if (caption == QLatin1String("-")) {
        QAction *separator = popup->addSeparator();
        separator->setObjectName(name);
        return separator;
    }
    if (hasCaption(popup, caption))
        return nullptr;
    QAction *action = popup->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    return action;
}

// The caption is the untranslated source text, which addItems translates; the name is the ending
// of the object name that the click handlers look for.
struct PopupItem
{
    const char *caption;
    const char *name;
    QKeySequence key;
};

// Adds the items that the popup lacks (a separator only after something new) and binds
// each new one to `handler`.
void addItems(QMenu *popup, std::initializer_list<PopupItem> items, const QString &prefix,
              QObject *context, const std::function<void(QAction *)> &handler)
{
    // Building the same popup twice adds no item the second time, so this stays false and no stray
    // separator is appended.
    bool anyAdded = false;
    for (const PopupItem &item : items) {
        const QString caption = QCoreApplication::translate("tolvaren::TfrmComum", item.caption);
        if (caption == QLatin1String("-")) {
            if (anyAdded)
                addItem(popup, caption, prefix + QLatin1String(item.name));
            continue;
        }
        if (QAction *action = addItem(popup, caption, prefix + QLatin1String(item.name), item.key)) {
            anyAdded = true;
            // The handler is copied into the connection because the reference ends with this call.
            // The context object breaks the connection when it is destroyed.
            QObject::connect(action, &QAction::triggered, context, [handler, action] { handler(action); });
        }
    }
}

// The dialog lives on the stack and owns the memo and the layout, so they are gone when this
// returns.
void showLinesDialog(QWidget *parent, const QString &caption, const QStringList &lines)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(caption);
    auto *memo = new QPlainTextEdit(lines.join(QLatin1Char('\n')), &dialog);
    memo->setReadOnly(true);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(memo);
    dialog.resize(420, 360);
    execModal(dialog);
}

} // namespace

// Two of these default functions hold this object's pointer, so they must not be called after it
// is destroyed.
TfrmComum::TfrmComum(QWidget *window) : m_window(window)
{
    chooseExportFile = [this](const QString &kind) {
        const QString ext = gridExportExtension(kind);
        TWaitWindowGuard guard;
        return QFileDialog::getSaveFileName(m_window, QString(), QString(), ext + QLatin1Char('|') + ext);
    };
    openFile = [](const QString &path) { openUrlExternally(QUrl::fromLocalFile(path)); };
    showOccurrences = [this](const QString &caption, const QStringList &lines) {
        showLinesDialog(m_window, caption, lines);
    };
}

// The editors are stored before the items are added, so calling this again with the same popup
// adds nothing but points the existing items at the new editors. Item names start with the popup's
// own name: a popup called pmTexto gets pmTextoCopiar1.
void TfrmComum::SetConfigBasicasPopMenu(QMenu *popup, QTextEdit *advMemo, QPlainTextEdit *memo)
{
    m_advMemo = advMemo;
    m_memo = memo;
    addItems(popup,
             {{QT_TRANSLATE_NOOP("tolvaren::TfrmComum", "Recortar"), "Recortar1",
               QKeySequence(Qt::CTRL | Qt::Key_X)},
              {QT_TRANSLATE_NOOP("tolvaren::TfrmComum", "Copiar"), "Copiar1",
               QKeySequence(Qt::CTRL | Qt::Key_C)},
              {QT_TRANSLATE_NOOP("tolvaren::TfrmComum", "Colar"), "Colar1",
               QKeySequence(Qt::CTRL | Qt::Key_V)},
              {"-", "N1", {}},
              {QT_TRANSLATE_NOOP("tolvaren::TfrmComum", "Selecionar Tudo"), "SelecionarTudo1",
               QKeySequence(Qt::CTRL | Qt::Key_A)}},
             popup->objectName().trimmed(), m_window,
             [this](QAction *item) { buttonAction(item); });
}

// The names carry the popup's name in front, so they are searched for the command's ending and not
// compared whole.
void TfrmComum::buttonAction(QAction *item)
{
    const QString name = item->objectName();
    // A generic lambda, because QTextEdit and QPlainTextEdit offer the same commands but share no
    // base class that declares them.
    auto apply = [&](auto *editor) {
        // The members are QPointers, so an editor that was never given or has since been deleted
        // arrives here as null.
        if (!editor)
            return;
        if (name.contains(QLatin1String("Recortar1")))
            editor->cut();
        else if (name.contains(QLatin1String("Copiar1")))
            editor->copy();
        else if (name.contains(QLatin1String("Colar1")))
            editor->paste();
        else if (name.contains(QLatin1String("SelecionarTudo1")))
            editor->selectAll();
    };
    apply(m_advMemo.data());
    apply(m_memo.data());
}

// The targets are replaced even when the popup already has its items. No prefix is given, so the
// item names stay exactly as listed, which gridPopupItemClick needs for its whole-name comparison.
void TfrmComum::SetConfigPopMenuGrid(QMenu *popup, QTableView *grid, TTypeConnection side,
                                     QAbstractItemModel *dataSource, QTableView *gridView,
                                     const QString &tableOrSql)
{
    m_grid = grid;
    m_side = side;
    m_dataSource = dataSource;
    m_gridView = gridView;
    m_tableOrSql = tableOrSql;
    addItems(
        popup,
        {{QT_TRANSLATE_NOOP("tolvaren::TfrmComum", "Exportar para &XML"), "ExportarparaXML1", {}},
         {QT_TRANSLATE_NOOP("tolvaren::TfrmComum", "Exportar para &HTML"), "ExportarparaHTML1", {}},
         {QT_TRANSLATE_NOOP("tolvaren::TfrmComum", "Exportar para &TXT"), "ExportarparaTXT1", {}},
         {QT_TRANSLATE_NOOP("tolvaren::TfrmComum", "Exportar para &XLS"), "ExportarparaXLS1", {}},
         {"-", "N1", {}},
         {QT_TRANSLATE_NOOP("tolvaren::TfrmComum", "Mostar Tipo &Campos"), "MostarTipoCampos1", {}},
         {QT_TRANSLATE_NOOP("tolvaren::TfrmComum", "Ajustar Campos"), "AjustarCampos1",
          QKeySequence(Qt::CTRL | Qt::Key_A)}},
        QString(), m_window, [this](QAction *item) { gridPopupItemClick(item); });
}

void TfrmComum::gridPopupItemClick(QAction *item)
{
    const QString name = item->objectName();
    // Errors are caught here because Qt does not support exceptions that leave a slot. With no
    // current cell the columns are fitted to row 0.
    try {
        if (name == QLatin1String("ExportarparaXML1"))
            ExportaDadosGrid(QStringLiteral("XML"), m_grid);
        else if (name == QLatin1String("ExportarparaHTML1"))
            ExportaDadosGrid(QStringLiteral("HTML"), m_grid);
        else if (name == QLatin1String("ExportarparaTXT1"))
            ExportaDadosGrid(QStringLiteral("TXT"), m_grid);
        else if (name == QLatin1String("ExportarparaXLS1"))
            ExportaDadosGrid(QStringLiteral("XLS"), m_grid);
        else if (name == QLatin1String("MostarTipoCampos1"))
            ShowTableFieldTypes(m_tableOrSql, m_side);
        else if (name == QLatin1String("AjustarCampos1") && m_gridView)
            FitGridColumns(m_gridView, m_dataSource,
                           m_gridView->currentIndex().isValid() ? m_gridView->currentIndex().row() : 0);
    } catch (const Error &error) {
        showError(QCoreApplication::translate("tolvaren::TfrmComum", "Ocorreu o Seguinte Erro: ") +
                  error.message());
    }
}

void TfrmComum::ExportaDadosGrid(const QString &kind, QTableView *grid)
{
    if (!grid)
        return;
    QString path = chooseExportFile(kind.trimmed().toUpper());
    // An empty path means the choice was cancelled, and nothing is written or opened.
    if (path.isEmpty())
        return;
    const QString ext = gridExportExtension(kind);
    // The comparison ignores case, so a name typed with its extension in capitals does not get a
    // second one.
    if (!path.endsWith(ext, Qt::CaseInsensitive))
        path += ext;
    writeGridExport(kind, gridExportTable(grid), path);
    // Reached once the write has returned; if it raises Error, no file is opened.
    openFile(path);
}

void TfrmComum::ShowTableFieldTypes(const QString &tableOrSql, TTypeConnection side)
{
    if (tableOrSql.trimmed().isEmpty()) {
        showWarning(
            QCoreApplication::translate("tolvaren::TfrmComum", "Não hà SQL para ser Executado."));
        return;
    }
    // A local object, so the closing call is made on every way out below: the early returns, the
    // normal end and an Error from the metadata read.
    struct Wait
    {
        Wait()
        {
            ShowWaitMessage(
                QCoreApplication::translate("tolvaren::TfrmComum", "Aguarde consultando Campos..."),
                QStringLiteral("A"));
        }
        ~Wait() { ShowWaitMessage(QString(), QStringLiteral("F")); }
    } wait;
    const CurrentConnections &current = currentConnections();
    if (side != tcOrigem && side != tcDestino)
        return;
    const bool source = side == tcOrigem;
    const QString engine = source ? current.SourceEngineName : current.TargetEngineName;
    const QString version = source ? current.SourceEngineVersion : current.TargetEngineVersion;
    const ConnectionClass family = GetConnectionClass(engine, version);
    if (family == ConnectionClass::XmlConnection || family == ConnectionClass::CouchConnection)
        return; // document fields are listed by the mapping step's own readers
    QSqlDatabase db = sideConnection(source ? 0 : 1, engine, version);
    const TFieldInfos fields = GetFieldInfos(tableOrSql, engine, db, version, MetadataSettings{});
    // Lets pending events, such as repainting, be handled before the list is built. Other slots
    // can run here too, so the code after it relies on local values.
    QCoreApplication::processEvents();
    const QStringList names = fieldListOf(fields, 1, engine);
    const QStringList types = fieldListOf(fields, 2, engine);
    QStringList lines;
    // The name and type go in through one arg call, so a percent sign inside a field name is not
    // taken for a place marker. The first field reads like "0 - ID (INTEGER)"; a missing type
    // leaves the brackets empty.
    for (int i = 0; i < names.size(); ++i)
        lines << QStringLiteral("%1 - %2 (%3)").arg(i).arg(names.at(i).trimmed(), types.value(i).trimmed());
    if (lines.isEmpty())
        return;
    // Each prepend goes to the top, so the blank line is put in first and ends up below the
    // heading.
    lines.prepend(QString());
    lines.prepend(source ? QCoreApplication::translate("tolvaren::TfrmComum", "Campos Tabela Origem...")
                         : QCoreApplication::translate("tolvaren::TfrmComum", "Campos Tabela Destino..."));
    showOccurrences(QStringLiteral("Campos"), lines);
}

void TfrmComum::FitGridColumns(QTableView *view, QAbstractItemModel *dataSource, int currentRow)
{
    // The widths are set on the view by the model's column number, so a separate data source must
    // have its columns in the view's order.
    QAbstractItemModel *model = dataSource ? dataSource : view->model();
    if (!model)
        return;
    // Without this the header's own minimum would keep short columns wider than computed.
    view->horizontalHeader()->setMinimumSectionSize(0);
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString name = model->headerData(c, Qt::Horizontal).toString();
        const QVariant value = model->data(model->index(currentRow, c), Qt::EditRole);
        // Counted in characters and turned into pixels at 10 each. NOME with "Maria Silva" gives
        // 11 and so 110 pixels; with a null value it gives 4 and so 40. A row outside the model
        // yields a null value, so an empty table is fitted to its names.
        int width = value.isNull() ? int(name.size()) : int(value.toString().size());
        if (width < name.size())
            width = int(name.size());
        view->setColumnWidth(c, width * 10);
    }
}

} // namespace tolvaren
