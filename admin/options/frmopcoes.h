#pragma once

#include "base/frmcomum.h"
#include "catalog/enginecatalog.h"

#include <QDialog>
#include <QList>
#include <QSqlDatabase>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QStackedWidget;

namespace tolvaren {

// "Opções": the shared settings of ZARN_CONFIGURACAO, one page per database kind plus the
// general, proxy and file pages. Leaving a page saves it (a blank required field keeps the
// page shown with its warning); "&Ok" saves the page shown. The proxy password is never put
// back into a widget: a stored one shows as a placeholder and is replaced only by what is
// typed, sealed. Login control is changed only by a user who may change security, and never
// switched on while no user could switch it off again.
class TfrmOpcoes : public QDialog, public TfrmComum
{
    Q_OBJECT

public:
    explicit TfrmOpcoes(QWidget *owner, QSqlDatabase repository = {});

    // How a stored value is shown and read back.
    enum class Kind { Text, Check, List, Radio, Spin, Secret };
    struct Field
    {
        QString key;
        QString defaultValue;
        Kind kind = Kind::Text;
        QWidget *editor = nullptr;
        bool required = false;
        std::function<bool()> requiredWhen; // a condition on top of `required`
        bool zeroIsBlank = false;
        QString blankValue; // what a blank spin box saves
        QString loaded;     // the value as read, kept for a list that cannot show it
    };
    struct Page
    {
        TTypeBaseTarget id = tbNone;
        QWidget *panel = nullptr;
        QWidget *scroll = nullptr; // what the page stack shows: the panel, scrolled
        QAbstractButton *button = nullptr;
        QList<Field> fields;
    };

    // The page buttons and panels, by page number.
    QAbstractButton *pageButton(TTypeBaseTarget page) const;
    QWidget *pagePanel(TTypeBaseTarget page) const;
    // The editor of a key (its line edit, check box, list, radio group or spin box).
    QWidget *editorOf(const QString &key) const;
    TTypeBaseTarget FOpcoesOld = tbNone;

    QAbstractButton *btnGravar = nullptr;
    QAbstractButton *btnFechar = nullptr;

    void ShowOptionsPage();
    // Saves the page left, then reads and shows `page`; false (and the left page kept) when
    // the page left could not be saved.
    bool LoadOptionsPage(TTypeBaseTarget page);
    // Checks and writes a page (tbNone: the page shown); false when a check stopped it.
    bool SaveOptionsPage(TTypeBaseTarget page);
    void btnGravarClick();

    // The folder dialog of the "..." buttons (tests answer it); empty when cancelled.
    std::function<QString(const QString &current)> chooseFolder;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void SetTranslateOpcoes();
    void buildPages();
    // name: the page's database name, which also names its button; shown: its caption when
    // that is a translated word rather than a name.
    Page &addPage(TTypeBaseTarget id, const QString &name, const QString &panelName,
                  const QString &shown = QString());
    QFormLayout *addGroup(Page &page, const QString &title, const QString &name = {});
    Field &addField(Page &page, QFormLayout *form, const QString &key, Kind kind,
                    const QString &object, const QString &caption, const QString &defaultValue,
                    bool required);
    QLineEdit *addFolder(Page &page, QFormLayout *form, const QString &key, const QString &object,
                         const QString &caption);
    void addFormats(Page &page, QFormLayout *form, const QStringList &keys,
                    const QStringList &objects, const QStringList &captions,
                    const QStringList &defaults);
    void loadField(Field &field);
    QString fieldText(const Field &field) const;
    bool fieldBlank(const Field &field) const;
    void writeField(const Field &field);
    void updateDependents();
    void userTickedLoginControl(bool checked);
    Page *pageOf(TTypeBaseTarget id);
    TTypeBaseTarget shownPage() const;
    void refuseField(Page &page, QWidget *editor, const QString &text);

    QSqlDatabase m_db;
    QList<Page> m_pages;
    QButtonGroup *m_buttons = nullptr;
    QStackedWidget *m_stack = nullptr;
    bool m_passwordStored = false;
    bool m_mayChangeSecurity = true;
    QCheckBox *chkControlLogin = nullptr;
    QCheckBox *chkUseProxy = nullptr;
    QCheckBox *chkUseAuthenticationProxy = nullptr;
    QCheckBox *chkOwnerOracle = nullptr;
    QCheckBox *chkDefOwnerSyBase = nullptr;
    QLineEdit *edtOwnerSyBase = nullptr;
    QLineEdit *edtPasswordProxy = nullptr;
    QGroupBox *m_oracleOwnerGroup = nullptr;
    QList<QWidget *> m_proxyWidgets;
    QGroupBox *m_proxyUserGroup = nullptr;
};

} // namespace tolvaren
