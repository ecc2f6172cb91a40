/*
 * Lets the user split the finished tables between a list to convert and a list to leave out.
 * fillConverte loads the first list from verifiedTables; buttons, double clicks, Enter and drag
 * and drop then move the items themselves from one list to the other, so a line sits in one list
 * at a time. Row changes and painting call updateNext, which keeps the Next button in step with
 * the first list while the frame is visible. The data view and the script preview work on the
 * current line through functions that the constructor sets and others may replace.
 */
#include "frameseltabelasconverte.h"

#include "catalog/enginecatalog.h"
#include "common/childprocess.h"
#include "common/messagesink.h"
#include "frmauxconsultadados.h"
#include "frmpreviascripts.h"
#include "frmzarnwizardgif.h"
#include "repository/repositoryrows.h"
#include "waitwindowguard.h"
#include "wizard/wizardsteps.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QUrl>
#include <QVBoxLayout>

namespace tolvaren {

namespace {

// Paints a table line as its name: the "(id)" suffix stays hidden, and reads (in the window
// colour) only on the highlighted item.
class TableItemDelegate : public QStyledItemDelegate
{
public:
    // The painted callback runs after each line is drawn. The frame passes updateNext, which
    // ignores changes made while the step is hidden, so lines added at that time reach the Next
    // button once they are painted.
    TableItemDelegate(QObject *parent, std::function<void()> painted)
        : QStyledItemDelegate(parent), m_painted(std::move(painted))
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString text = o.text.trimmed();
        const int paren = text.indexOf(QLatin1Char('('));
        // For "CLIENTES(12)" the bracket is at index 8 and the name is "CLIENTES". A line without
        // a bracket is drawn whole and gets no suffix.
        const QString name = paren >= 0 ? text.left(paren) : text;
        // The style draws the item once, with the name as its whole text (the base paint
        // would take the text from the model again).
        o.text = name;
        const QWidget *widget = o.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, painter, widget);
        if (paren >= 0 && (o.state & QStyle::State_Selected)) {
            const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &o, widget);
            const int margin =
                style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
            // The suffix starts where the drawn name ends: the left edge of the style's text area,
            // plus the focus margin and one pixel, plus the width of the name in the item's own
            // font.
            const int x = textRect.left() + margin + QFontMetrics(o.font).horizontalAdvance(name);
            const QString id = text.mid(paren, text.indexOf(QLatin1Char(')')) + 1);
            QFont small = o.font;
            small.setPointSize(8);
            // The painter is shared with the other items of the view, so the small font and the
            // pen colour must be undone before the next line is drawn.
            painter->save();
            painter->setFont(small);
            painter->setPen(o.palette.color(QPalette::Window));
            painter->drawText(QRect(x, o.rect.top(), o.rect.right() - x, o.rect.height()),
                              Qt::AlignLeft | Qt::AlignBottom, id);
            painter->restore();
        }
        if (m_painted)
            m_painted();
    }

private:
    std::function<void()> m_painted;
};

} // namespace

TfrmFrameSelTabelasConverte::TfrmFrameSelTabelasConverte(QWidget *parent) : TfrmFramePrincipal(parent)
{
    setObjectName(QStringLiteral("frmFrameSelTabelasConvertePrinc"));
    // Both lists are built alike, and the object names matter beyond look-up: the drop handling in
    // eventFilter recognises the source list by its name, so a renamed list would no longer accept
    // lines from the other one.
    const auto makeList = [this](const char *name) {
        auto *list = new QListWidget(this);
        list->setObjectName(QLatin1String(name));
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setSortingEnabled(false);
        list->setDragEnabled(true);
        list->setAcceptDrops(true);
        list->setDragDropMode(QAbstractItemView::DragDrop);
        list->setDefaultDropAction(Qt::IgnoreAction);
        list->setItemDelegate(new TableItemDelegate(list, [this] { updateNext(); }));
        // The filter goes on the list and on its viewport because key presses reach the list
        // itself, while drag and drop events are delivered to the viewport.
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        return list;
    };
    lstBoxTablesConverte = makeList("lstBoxTablesConverte");
    lstBoxTablesNacConverte = makeList("lstBoxTablesNacConverte");
    edtLocTableConverte = new QLineEdit(this);
    edtLocTableConverte->setObjectName(QStringLiteral("edtLocTableConverte"));
    pnLocTableDest = new QWidget(this);
    pnLocTableDest->setObjectName(QStringLiteral("pnLocTableDest"));
    edtLocTableNaoConvert = new QLineEdit(pnLocTableDest);
    edtLocTableNaoConvert->setObjectName(QStringLiteral("edtLocTableNaoConvert"));
    (new QVBoxLayout(pnLocTableDest))->addWidget(edtLocTableNaoConvert);
    pnLocTableDest->layout()->setContentsMargins(0, 0, 0, 0);
    for (QLineEdit *edit : {edtLocTableConverte, edtLocTableNaoConvert})
        edit->installEventFilter(this);

    const auto makeButton = [this](const char *name, const char *caption, const char *hint) {
        auto *b = new QPushButton(tr(caption), this);
        b->setObjectName(QLatin1String(name));
        if (*hint)
            b->setToolTip(tr(hint));
        return b;
    };
    btnSeleciona = makeButton("btnSeleciona", "", "");
    btnSeleciona->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    btnRemoveConv = makeButton("btnRemoveConv", "", "");
    btnRemoveConv->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    btnSelecAll = makeButton("btnSelecAll", QT_TR_NOOP("&Selecione Todos"),
                             QT_TR_NOOP("Seleciona Todas Tabelas para ser realizado a conversão"));
    btnRemoveAll =
        makeButton("btnRemoveAll", QT_TR_NOOP("&Remove Todos"),
                   QT_TR_NOOP("Remove Todas as tabelas para não ser realizado a conversão"));
    btnAtualizar1 = makeButton("btnAtualizar1", QT_TR_NOOP("&Atualizar"),
                               QT_TR_NOOP("Atualiza lista de tabelas a serem convertidas"));

    auto *grpConv = new QGroupBox(tr("Converte"), this);
    auto *convLayout = new QVBoxLayout(grpConv);
    convLayout->addWidget(edtLocTableConverte);
    convLayout->addWidget(lstBoxTablesConverte, 1);
    auto *grpNConv = new QGroupBox(tr("Não Converte"), this);
    auto *nconvLayout = new QVBoxLayout(grpNConv);
    nconvLayout->addWidget(pnLocTableDest);
    nconvLayout->addWidget(lstBoxTablesNacConverte, 1);
    auto *moves = new QVBoxLayout;
    moves->addStretch(1);
    moves->addWidget(btnSeleciona);
    moves->addWidget(btnRemoveConv);
    moves->addStretch(1);
    auto *lblAtencao = new QLabel(
        tr("Atenção:\nSomente serão\nlistadas as\ntabelas que\nforam marcadas\nna coluna\n"
                       "\"[Finalizado?]\"\nna etapa\nanterior de\nmapeamento."),
        this);
    lblAtencao->setObjectName(QStringLiteral("lblAtencao"));
    auto *right = new QVBoxLayout;
    right->addWidget(lblAtencao);
    right->addWidget(btnSelecAll);
    right->addWidget(btnRemoveAll);
    right->addWidget(btnAtualizar1);
    right->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(grpConv, 1);
    layout->addLayout(moves);
    layout->addWidget(grpNConv, 1);
    layout->addLayout(right);

    PopmConv = new QMenu(this);
    PopmConv->setObjectName(QStringLiteral("PopmConv"));
    PopmNConv = new QMenu(this);
    PopmNConv->setObjectName(QStringLiteral("PopmNConv"));
    const auto addItem = [this](QMenu *menu, const char *name, const char *caption, const QKeySequence &key,
                                std::function<void()> action) {
        QAction *a = menu->addAction(tr(caption));
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        // Both menus use Ctrl+A and Ctrl+V. This context, together with adding the actions to the
        // lists below, ties each shortcut to the list that has the focus; with a window-wide
        // context the two would be ambiguous and neither would fire.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, action);
        return a;
    };
    addItem(PopmConv, "SelecionarTodasConv", QT_TR_NOOP("Selecionar Todas"),
            QKeySequence(Qt::CTRL | Qt::Key_A), [this] { lstBoxTablesConverte->selectAll(); });
    addItem(PopmConv, "Visualizardadostabela1", QT_TR_NOOP("Visualizar dados tabela"),
            QKeySequence(Qt::CTRL | Qt::Key_V), [this] { Visualizardadostabela1Click(); });
    PopmConv->addSeparator();
    addItem(PopmConv, "PrviaScript1", QT_TR_NOOP("Prévia Script"),
            QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PrviaScript1Click(); });
    addItem(PopmNConv, "SelecionarTodasNConv", QT_TR_NOOP("Selecionar Todas"),
            QKeySequence(Qt::CTRL | Qt::Key_A), [this] { lstBoxTablesNacConverte->selectAll(); });
    addItem(PopmNConv, "Visualizardadostabela2", QT_TR_NOOP("Visualizar dados tabela"),
            QKeySequence(Qt::CTRL | Qt::Key_V), [this] { Visualizardadostabela2Click(); });
    lstBoxTablesConverte->addActions(PopmConv->actions());
    lstBoxTablesNacConverte->addActions(PopmNConv->actions());
    connect(lstBoxTablesConverte, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopmConv->popup(lstBoxTablesConverte->viewport()->mapToGlobal(p)); });
    connect(lstBoxTablesNacConverte, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopmNConv->popup(lstBoxTablesNacConverte->viewport()->mapToGlobal(p)); });

    connect(btnSeleciona, &QPushButton::clicked, this, [this] { btnSelecionaClick(); });
    connect(btnRemoveConv, &QPushButton::clicked, this, [this] { btnRemoveConvClick(); });
    connect(btnSelecAll, &QPushButton::clicked, this, [this] { btnSelecAllClick(); });
    connect(btnRemoveAll, &QPushButton::clicked, this, [this] { btnRemoveAllClick(); });
    connect(btnAtualizar1, &QPushButton::clicked, this, [this] { btnAtualizar1Click(); });
    // Double clicks, drops and the Enter key press the button instead of calling its handler, so a
    // disabled button blocks these ways of moving a line too.
    connect(lstBoxTablesConverte, &QListWidget::itemDoubleClicked, this, [this] { btnRemoveConv->click(); });
    connect(lstBoxTablesNacConverte, &QListWidget::itemDoubleClicked, this, [this] { btnSeleciona->click(); });
    connect(edtLocTableConverte, &QLineEdit::textChanged, this,
            [this](const QString &t) { searchChanged(lstBoxTablesConverte, t); });
    connect(edtLocTableNaoConvert, &QLineEdit::textChanged, this,
            [this](const QString &t) { searchChanged(lstBoxTablesNacConverte, t); });
    // These signals cover changes to the row count from moves, fills and clears alike. The
    // destructor has to undo them, see there.
    for (QListWidget *list : {lstBoxTablesConverte, lstBoxTablesNacConverte}) {
        connect(list->model(), &QAbstractItemModel::rowsInserted, this, [this] { updateNext(); });
        connect(list->model(), &QAbstractItemModel::rowsRemoved, this, [this] { updateNext(); });
        connect(list->model(), &QAbstractItemModel::modelReset, this, [this] { updateNext(); });
    }

    // Defaults for the replaceable functions. The two windows run modally as local objects, and
    // the project id is read when the preview opens, not when the frame is built.
    verifiedTables = [] { return GetVerifiedTables(); };
    openDataView = [this](const QString &line) {
        TfrmAuxConsultaDados window(this, tcDestino, line);
        execModal(window);
    };
    openPreview = [this](const QString &line) {
        TfrmPreviaScripts window(this, line, currentConnections().CurrentProjectId);
        execModal(window);
    };
    openWorkbook = [](const QString &path) { openUrlExternally(QUrl::fromLocalFile(path)); };
}

TfrmFrameSelTabelasConverte::~TfrmFrameSelTabelasConverte()
{
    // The lists empty their models while they go; nothing may answer that.
    for (QListWidget *list : {lstBoxTablesConverte, lstBoxTablesNacConverte}) {
        // The lists are child widgets and are deleted by the base QWidget destructor, after this
        // class's own members, nextButton among them, are gone. A row signal or a filtered event
        // arriving then would run code of a half-destroyed frame.
        disconnect(list->model(), nullptr, this, nullptr);
        list->removeEventFilter(this);
        list->viewport()->removeEventFilter(this);
    }
    for (QLineEdit *edit : {edtLocTableConverte, edtLocTableNaoConvert})
        edit->removeEventFilter(this);
}

bool TfrmFrameSelTabelasConverte::bothListsEmpty() const
{
    return lstBoxTablesConverte->count() == 0 && lstBoxTablesNacConverte->count() == 0;
}

void TfrmFrameSelTabelasConverte::clearLists()
{
    lstBoxTablesConverte->clear();
    lstBoxTablesNacConverte->clear();
}

void TfrmFrameSelTabelasConverte::fillConverte()
{
    // Lines are appended to what the list already holds, so a caller that wants a fresh list calls
    // clearLists first, as btnAtualizar1Click does. Without a verifiedTables function nothing is
    // added.
    const QString text = verifiedTables ? verifiedTables() : QString();
    // Splitting at the carriage return leaves a line feed at the front of the next part, which
    // trimming removes: "A(1)\r\nB(2)" gives "A(1)" and "B(2)". A lone line feed at the end trims
    // to nothing and is skipped.
    for (const QString &line : text.split(QLatin1Char('\r'), Qt::SkipEmptyParts)) {
        if (!line.trimmed().isEmpty())
            lstBoxTablesConverte->addItem(line.trimmed());
    }
}

QStringList TfrmFrameSelTabelasConverte::converteLines() const
{
    QStringList lines;
    for (int i = 0; i < lstBoxTablesConverte->count(); ++i)
        lines << lstBoxTablesConverte->item(i)->text();
    return lines;
}

int TfrmFrameSelTabelasConverte::FirstSelectedIndex(QListWidget *list)
{
    // Returns the lowest selected row, or -1 when nothing is selected, which the two move handlers
    // take as nothing to do.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            return i;
    return -1;
}

void TfrmFrameSelTabelasConverte::SelectListItem(QListWidget *list, int index)
{
    // The focus is set before the check for an empty list, so a list whose last line was moved
    // away still gets it. A hidden or disabled list is left without the focus but its selection is
    // changed all the same.
    if (list->isEnabled() && list->isVisible())
        list->setFocus();
    if (list->count() == 0)
        return;
    // Brings the index into range: -1 becomes the first row, and a row past the end becomes the
    // last. If rows 3 and 4 of five lines were moved away, index 3 arrives with three lines left
    // and becomes 2.
    if (index == -1)
        index = 0;
    if (index > list->count() - 1)
        index = list->count() - 1;
    list->clearSelection();
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

void TfrmFrameSelTabelasConverte::MoveSelectedItems(QListWidget *from, QListWidget *to)
{
    // From the last index down, so several items arrive in reverse order.
    for (int i = from->count() - 1; i >= 0; --i) {
        // Going downwards also keeps the indices valid, as takeItem shifts only the rows behind
        // the one it takes. takeItem hands the item to the caller and addItem gives it to the
        // other list, so nothing is copied or deleted. With rows B and D selected, D arrives first
        // and B second.
        if (!from->item(i)->isSelected())
            continue;
        to->addItem(from->takeItem(i));
        to->item(to->count() - 1)->setSelected(false);
    }
}

void TfrmFrameSelTabelasConverte::btnSelecionaClick()
{
    // The index is read before the move, because afterwards the selected lines are gone from this
    // list. The row that slides into that place is selected next: with rows 1 and 3 of five moved,
    // the former row 2 now stands at 1 and is selected, so repeated clicks work down the list.
    const int i = FirstSelectedIndex(lstBoxTablesNacConverte);
    if (i < 0)
        return;
    MoveSelectedItems(lstBoxTablesNacConverte, lstBoxTablesConverte);
    SelectListItem(lstBoxTablesNacConverte, i);
}

void TfrmFrameSelTabelasConverte::btnRemoveConvClick()
{
    const int i = FirstSelectedIndex(lstBoxTablesConverte);
    if (i < 0)
        return;
    MoveSelectedItems(lstBoxTablesConverte, lstBoxTablesNacConverte);
    SelectListItem(lstBoxTablesConverte, i);
}

void TfrmFrameSelTabelasConverte::moveAll(QListWidget *from, QListWidget *to)
{
    // Taking row 0 each time keeps the lines in their order, unlike MoveSelectedItems. The
    // selection then goes to the receiving list, since the source is empty.
    while (from->count() > 0)
        to->addItem(from->takeItem(0));
    SelectListItem(to, 0);
}

void TfrmFrameSelTabelasConverte::btnSelecAllClick() { moveAll(lstBoxTablesNacConverte, lstBoxTablesConverte); }
void TfrmFrameSelTabelasConverte::btnRemoveAllClick() { moveAll(lstBoxTablesConverte, lstBoxTablesNacConverte); }

void TfrmFrameSelTabelasConverte::btnAtualizar1Click()
{
    // The refresh starts over: lines the user had moved to the other list are dropped as well and
    // come back in the first one if they are still among the verified tables.
    clearLists();
    fillConverte();
}

void TfrmFrameSelTabelasConverte::searchChanged(QListWidget *list, const QString &text)
{
    // An empty search leaves the selection alone, and the count check keeps the modulo below from
    // dividing by zero.
    if (text.isEmpty() || list->count() == 0)
        return;
    // From the second item to the end, then the first.
    for (int n = 1; n <= list->count(); ++n) {
        // With three lines the order is 1, 2, 0; with a single line it is just 0. The first line
        // that begins with the text, upper or lower case alike, becomes the only selected one, and
        // without a match the selection stays as it was.
        const int i = n % list->count();
        if (list->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
            list->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
            return;
        }
    }
}

void TfrmFrameSelTabelasConverte::updateNext()
{
    // Only the step shown decides; other steps set the button themselves.
    if (!isVisible())
        return;
    // The button comes from a function because it belongs to the main window; with no function
    // set, or a null answer, nothing happens.
    if (QPushButton *next = nextButton ? nextButton() : nullptr)
        next->setEnabled(lstBoxTablesConverte->count() > 0);
}

bool TfrmFrameSelTabelasConverte::currentItemSelected(QListWidget *list)
{
    // The current item and the selected items are separate in an extended selection: Ctrl+click
    // can deselect the line that stays current. That case gets a warning, while a list without any
    // current line is refused silently.
    QListWidgetItem *item = list->currentItem();
    if (!item)
        return false;
    if (!item->isSelected()) {
        showWarning(tr("Selecione uma Tabela para Configura-la."));
        list->setFocus();
        return false;
    }
    return true;
}

void TfrmFrameSelTabelasConverte::ViewTableData(QListWidget *list)
{
    if (!currentItemSelected(list))
        return;
    const QString line = list->currentItem()->text();
    const QString target = currentConnections().TargetEngineName;
    // An Excel target is opened as a workbook: the file is the target folder joined with the name
    // part of the table line, with a slash added only if the folder lacks one. CouchDB has no data
    // view, so the command ends quietly, and other targets get the whole line in the data window.
    if (target == QLatin1String("Excel")) {
        QString folder = currentConnections().TargetFileFolder;
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        if (openWorkbook)
            openWorkbook(folder + tableLineName(line));
    } else if (target != QLatin1String("CouchDB")) {
        if (openDataView)
            openDataView(line);
    }
}

void TfrmFrameSelTabelasConverte::PreviewTableScript()
{
    if (!currentItemSelected(lstBoxTablesConverte))
        return;
    const QString target = currentConnections().TargetEngineName;
    // Excel and CouchDB targets get no script preview. The check comes after currentItemSelected,
    // so a missing selection is still reported for them.
    if (target == QLatin1String("Excel") || target == QLatin1String("CouchDB"))
        return;
    if (openPreview)
        openPreview(lstBoxTablesConverte->currentItem()->text());
}

bool TfrmFrameSelTabelasConverte::eventFilter(QObject *watched, QEvent *event)
{
    QListWidget *list = nullptr;
    for (QListWidget *l : {lstBoxTablesConverte, lstBoxTablesNacConverte})
        if (watched == l || watched == l->viewport())
            list = l;
    if (list) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *drag = static_cast<QDropEvent *>(event);
            // The source is null when the drag comes from another application, and such drags are
            // refused. A drag from either list is accepted as a move, and which pairs really move
            // lines is decided at the drop.
            if (qobject_cast<QListWidget *>(drag->source())) {
                drag->setDropAction(Qt::MoveAction);
                drag->accept();
            } else {
                drag->ignore();
            }
            return true;
        }
        // A drop moves the whole selection of the other list by pressing its button, wherever in
        // the list it lands. Dropping a list on itself changes nothing. Because the action is then
        // set to IgnoreAction, the source view does not see a finished move and does not remove
        // its selected rows a second time.
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            const QObject *from = drop->source();
            const QString name = from ? from->objectName() : QString();
            if (list == lstBoxTablesConverte && name == QLatin1String("lstBoxTablesNacConverte"))
                btnSeleciona->click();
            else if (list == lstBoxTablesNacConverte && name == QLatin1String("lstBoxTablesConverte"))
                btnRemoveConv->click();
            // The lists move the items themselves: the view never drops on its own.
            drop->setDropAction(Qt::IgnoreAction);
            drop->accept();
            return true;
        }
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                (list == lstBoxTablesConverte ? btnRemoveConv : btnSeleciona)->click();
                // Returning true ends the key press here, so the list does not also treat Enter as
                // its own activation.
                return true;
            }
            if (key->key() == Qt::Key_F1) {
                TfrmZarnWizardGif hint(this, QStringLiteral("Quinta Etapa.hlp"));
                execModal(hint);
                return true;
            }
            break;
        }
        default:
            break;
        }
        return TfrmFramePrincipal::eventFilter(watched, event);
    }
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Each search field belongs to one list. Leaving the field must restore the extended
        // selection, or the user could no longer mark several lines to move.
        QListWidget *target = edit == edtLocTableConverte ? lstBoxTablesConverte : lstBoxTablesNacConverte;
        QListWidget *other = edit == edtLocTableConverte ? lstBoxTablesNacConverte : lstBoxTablesConverte;
        if (event->type() == QEvent::FocusIn) {
            // One item at a time while searching.
            target->setSelectionMode(QAbstractItemView::SingleSelection);
        } else {
            target->setSelectionMode(QAbstractItemView::ExtendedSelection);
            SelectListItem(target, 0);
            if (other->isVisible())
                other->setFocus();
        }
        target->viewport()->update();
    }
    // The field's event is passed on in any case, since the line edit still needs it for its own
    // focus handling.
    return TfrmFramePrincipal::eventFilter(watched, event);
}

} // namespace tolvaren
