/*
 * Compares the fields of a target table with those a source query delivers and offers the target
 * fields for dragging. The constructor reads the source names into AListCamposSlot, and the first
 * show reads the target names into the list. The delegate asks isUsed at every paint, so markUsed
 * needs only to add a name and request a repaint. Both reads go through fieldNames, which picks
 * the connection by side: 0 is the source, 1 the target. The event filter runs the field help,
 * with ControlHelp saying whether F1 has armed it.
 */
#include "frmauxshowfieldstarget.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "datamodule/sideconnections.h"
#include "frames/framegetsetseltablesconv.h"
#include "metadata/tablemetadata.h"
#include "repository/repositoryrows.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QVBoxLayout>

namespace tolvaren {

namespace {

// Only marked for translation here, under the window's context; tr() translates it at the moment
// it is shown, when the translators are installed.
const char *const kNoDictionary = QT_TRANSLATE_NOOP("tolvaren::TfrmAuxShowFieldsTarget",
                                                    "Não há informações Disponíveis no Dicionário de Dados.");

// The field names of a table or query on a side; none for a side without SQL connections.
QStringList fieldNames(int side, const QString &text)
{
    const CurrentConnections &c = currentConnections();
    const QString engine = side == 0 ? c.SourceEngineName : c.TargetEngineName;
    const QString version = side == 0 ? c.SourceEngineVersion : c.TargetEngineVersion;
    // The engine and version decide whether the side can be asked at all. Other connection classes
    // return an empty list before a connection is requested.
    switch (GetConnectionClass(engine, version)) {
    case ConnectionClass::SQLConnection:
    case ConnectionClass::ZConnection:
    case ConnectionClass::ADOConnection:
        break;
    case ConnectionClass::XmlConnection:
        // XML can be read for its fields as a source only; as a target it gives no names.
        if (side == 0)
            break;
        return {};
    default:
        return {};
    }
    QSqlDatabase db = sideConnection(side, engine, version);
    return GetFieldList(text, engine, db, 1, version, MetadataSettings::readFrom(repositoryConnection()));
}

// What a drag of a field carries: the name as the query takes it.
class FieldList : public QListWidget
{
public:
    using QListWidget::QListWidget;

protected:
    // The standard item data stays and a format of its own is added: the trimmed names in UTF-8,
    // one per line. The receiver has to split at the line feed.
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override
    {
        QMimeData *data = QListWidget::mimeData(items);
        QStringList names;
        for (const QListWidgetItem *item : items)
            names << item->text().trimmed();
        data->setData(TfrmFrameGetSetSelTablesConv::FieldNamesMimeType, names.join(QLatin1Char('\n')).toUtf8());
        return data;
    }
};

// A field the source query delivers is drawn struck through.
class UsedFieldDelegate : public QStyledItemDelegate
{
public:
    // The window is also the delegate's parent, so the delegate does not outlive the pointer it
    // keeps.
    explicit UsedFieldDelegate(TfrmAuxShowFieldsTarget *window) : QStyledItemDelegate(window), m_window(window) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base class fills the option from the model first; the changes after it touch only
        // this paint, so the item keeps its text and a field can lose or gain the line without
        // being reloaded.
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = option->text.trimmed();
        if (m_window->isUsed(option->text))
            option->font.setStrikeOut(true);
    }

private:
    TfrmAuxShowFieldsTarget *m_window;
};

} // namespace

TfrmAuxShowFieldsTarget::TfrmAuxShowFieldsTarget(QWidget *owner, const QString &targetTable,
                                                 const QString &sourceQuery)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint), PTabelaDest(targetTable)
{
    setObjectName(QStringLiteral("frmAuxShowFieldsTarget"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Campos Destino"));
    lstCamposDest = new FieldList(this);
    lstCamposDest->setObjectName(QStringLiteral("lstCamposDest"));
    lstCamposDest->setItemDelegate(new UsedFieldDelegate(this));
    lstCamposDest->setSelectionMode(QAbstractItemView::SingleSelection);
    lstCamposDest->setDragEnabled(true);
    lstCamposDest->setDragDropMode(QAbstractItemView::DragOnly);
    lstCamposDest->installEventFilter(this);
    // The list receives the keys, but its viewport receives the mouse, so the filter has to watch
    // both.
    lstCamposDest->viewport()->installEventFilter(this);
    // Without tracking, moves arrive only while a button is held, and the help after F1 would not
    // appear.
    lstCamposDest->viewport()->setMouseTracking(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(lstCamposDest);
    resize(220, 360);
    // Read before the first show, so the used names are known when the list is first painted.
    LoadSourceFieldList(sourceQuery);
}

TfrmAuxShowFieldsTarget::~TfrmAuxShowFieldsTarget() = default;

void TfrmAuxShowFieldsTarget::LoadSourceFieldList(const QString &sourceQuery)
{
    // Cleared first, so a blank or failing query leaves no names of an earlier one behind.
    AListCamposSlot.clear();
    if (sourceQuery.trimmed().isEmpty())
        return;
    try {
        AListCamposSlot = fieldNames(0, sourceQuery.trimmed());
    } catch (const Error &) {
        // A query that does not run strikes nothing through.
    }
}

void TfrmAuxShowFieldsTarget::loadTargetFields()
{
    // Set before reading, so a target that cannot be read is not asked again at every show. A
    // direct call still reloads the list.
    m_loaded = true;
    ControlHelp = false;
    lstCamposDest->clear();
    try {
        lstCamposDest->addItems(fieldNames(1, PTabelaDest));
    } catch (const Error &) {
        // A target without readable fields leaves the list empty; the window stays usable.
    }
}

void TfrmAuxShowFieldsTarget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_loaded)
        loadTargetFields();
}

bool TfrmAuxShowFieldsTarget::isUsed(const QString &name) const
{
    // Case and outer blanks of the name asked for do not matter: " codigo " matches a stored
    // "CODIGO".
    return AListCamposSlot.contains(name.trimmed(), Qt::CaseInsensitive);
}

void TfrmAuxShowFieldsTarget::markUsed(const QString &name)
{
    // A name already present is not added twice and costs no repaint.
    if (isUsed(name))
        return;
    AListCamposSlot << name.trimmed();
    lstCamposDest->viewport()->update();
}

bool TfrmAuxShowFieldsTarget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lstCamposDest && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        // F1 only arms the help; the next mouse move over the list shows it. The key is swallowed
        // here.
        ControlHelp = true;
        return true;
    }
    if (watched == lstCamposDest->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            // A click, which may also start a drag, disarms the help and removes the old hint.
            ControlHelp = false;
            lstCamposDest->setToolTip(QString());
        } else if (event->type() == QEvent::MouseMove && ControlHelp) {
            // The field described is the list's current item, not the one under the pointer; the
            // pointer only decides where the hint appears. Without a current item the help stays
            // armed.
            QListWidgetItem *item = lstCamposDest->currentItem();
            const QString name = item ? item->text().trimmed() : QString();
            if (!name.isEmpty()) {
                QString description;
                try {
                    // A failed lookup leaves the description empty and is shown like a field
                    // without an entry, so no exception leaves the event filter.
                    description = GetDictionaryFieldDescription(PTabelaDest, name, repositoryConnection()).trimmed();
                } catch (const Error &) {
                }
                const QString hint = description.isEmpty()
                                         ? tr(kNoDictionary)
                                         : tr("Dicionário Campo: (%1): ").arg(name) +
                                               QLatin1Char('\r') + description;
                lstCamposDest->setToolTip(hint);
                const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
                QToolTip::showText(lstCamposDest->viewport()->mapToGlobal(at), hint, lstCamposDest->viewport());
                // Disarmed after one hint; otherwise every mouse move would query the dictionary
                // again.
                ControlHelp = false;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tolvaren
