/*
 * Holds a fixed table of colour sets and turns the chosen one into a palette and a style sheet for
 * the running application. A name first goes through themeListName, which settles aliases and
 * letter case; findTheme then fetches the row, and paletteOf and styleSheetOf derive finer shades
 * from its few colours. The default look has no row, so a null from findTheme selects plain
 * Fusion. applyStoredTheme wraps applyTheme so that an unknown name still ends in a usable look.
 */
#include "themes.h"

#include "common/messagesink.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace tolvaren {
namespace {

// One theme: its colours by role; `dark` themes get light disabled texts.
struct Theme
{
    const char *name;
    QRgb window;
    QRgb base;
    QRgb alternate;
    QRgb text;
    QRgb button;
    QRgb highlight;
    QRgb accent; // frames of group boxes and the hovered button
    bool dark;
};

// The order here is the order themeNames() returns, and the names are what findTheme matches:
// renaming one makes a stored choice unknown, which sends applyStoredTheme to the default.
const Theme themes[] = {
    {"Cyan Dusk", 0x2b3a42, 0x1f2a30, 0x273740, 0xe6f4f1, 0x34505b, 0x1fa3b5, 0x3fc1d0, true},
    {"Aqua Light Slate", 0xe9eef2, 0xffffff, 0xf1f5f8, 0x1d2a33, 0xd6e1e8, 0x2ba7c8, 0x68b8cf,
     false},
    {"Emerald Light Slate", 0xe8efec, 0xffffff, 0xf0f5f2, 0x1c2b25, 0xd3e3db, 0x219a68, 0x5bb28d,
     false},
    {"Lavender Classico", 0xeeeaf4, 0xffffff, 0xf5f2f9, 0x2a2338, 0xddd5ea, 0x7c5cb8, 0xa58ad6,
     false},
    {"Sapphire Kamri", 0x1d2740, 0x151c2f, 0x1a2238, 0xe3e8f5, 0x2b3a5e, 0x2f6fd6, 0x5a8ff0, true},
    {"Slate Classico", 0xdfe3e6, 0xf7f8f9, 0xeceef0, 0x22272b, 0xcad0d5, 0x4f6d85, 0x7d95a8, false},
    {"Cyan Night", 0x202a2e, 0x161d20, 0x1c2528, 0xd9eef2, 0x2c3a40, 0x13a8c2, 0x2fc7de, true},
    {"Iceberg Classico", 0xeef4f8, 0xffffff, 0xf4f8fb, 0x1f2d3a, 0xd9e6ef, 0x3d8fcb, 0x8abbe0,
     false},
};

// Kept out of the table on purpose of lookup: findTheme gives null for it, and applyTheme takes
// its plain branch.
const QString defaultName = QStringLiteral("Default");

const Theme *findTheme(const QString &name)
{
    for (const Theme &theme : themes) {
        if (name.compare(QLatin1String(theme.name), Qt::CaseInsensitive) == 0)
            return &theme;
    }
    return nullptr;
}

QPalette paletteOf(const Theme &t)
{
    QPalette p;
    const QColor text(t.text);
    p.setColor(QPalette::Window, QColor(t.window));
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, QColor(t.base));
    p.setColor(QPalette::AlternateBase, QColor(t.alternate));
    p.setColor(QPalette::ToolTipBase, QColor(t.base));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText,
               text.darker(t.dark ? 60 : 40).lighter(t.dark ? 100 : 250));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(t.button));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Highlight, QColor(t.highlight));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(t.accent));
    // The bevel shades follow from the button colour, so a row need not list them. Factors are
    // percentages: lighter(130) multiplies the brightness by 1.3, darker(160) divides it by 1.6.
    p.setColor(QPalette::Light, QColor(t.button).lighter(130));
    p.setColor(QPalette::Midlight, QColor(t.button).lighter(115));
    p.setColor(QPalette::Mid, QColor(t.button).darker(130));
    p.setColor(QPalette::Dark, QColor(t.button).darker(160));
    p.setColor(QPalette::Shadow, QColor(t.window).darker(250));
    // Disabled text moves towards the background: a dark theme's brightness 244 drops to about
    // 128, a light theme's 51 rises to 153.
    const QColor disabled = t.dark ? text.darker(190) : text.lighter(300);
    // Must follow the calls above, because setColor without a group writes the disabled group as
    // well.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}

// Ordinary borders use a darkened accent (%1), so that the plain accent (%3) stands out on a
// hovered button and the selected tab.
QString styleSheetOf(const Theme &t)
{
    const QString accent = QColor(t.accent).name();
    const QString button = QColor(t.button).name();
    return QStringLiteral(
               "QGroupBox { border: 1px solid %1; border-radius: 4px; margin-top: 1.2em; }"
               "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }"
               "QPushButton { background: %2; border: 1px solid %1; border-radius: 3px;"
               " padding: 3px 12px; }"
               "QPushButton:hover { border-color: %3; }"
               "QPushButton:disabled { border-color: %2; }"
               "QTabBar::tab:selected { border-bottom: 2px solid %3; }")
        .arg(QColor(t.accent).darker(t.dark ? 160 : 120).name(), button, accent);
}

} // namespace

QStringList themeNames()
{
    QStringList names{defaultName};
    for (const Theme &theme : themes)
        names << QLatin1String(theme.name);
    return names;
}

QString themeListName(const QString &name)
{
    if (name == QLatin1String("Windows") || name.compare(defaultName, Qt::CaseInsensitive) == 0)
        return defaultName;
    const Theme *theme = findTheme(name);
    return theme ? QLatin1String(theme->name) : QString();
}

bool applyTheme(const QString &name)
{
    // The name is settled before anything is touched, which is how a refusal leaves the current
    // look intact.
    const QString listed = themeListName(name);
    if (listed.isEmpty())
        return false;
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (const Theme *theme = findTheme(listed)) {
        QApplication::setPalette(paletteOf(*theme));
        qApp->setStyleSheet(styleSheetOf(*theme));
    } else {
        // Palette and sheet are both reset, else the colours of the theme applied before would
        // stay.
        QApplication::setPalette(QApplication::style()->standardPalette());
        qApp->setStyleSheet(QString());
    }
    return true;
}

void applyStoredTheme(const QString &name)
{
    if (applyTheme(name))
        return;
    // This second call succeeds, as the default is a listed name; the warning then appears in the
    // look it speaks of.
    applyTheme(defaultName);
    showWarning(QCoreApplication::translate("tolvaren::TfrmAparencia",
                                            "O estilo \"%1\" gravado nas configurações não existe. "
                                            "O Tolvaren usará o estilo padrão; escolha outro em "
                                            "Visão/Mudar Aparência.")
                    .arg(name));
}

} // namespace tolvaren
