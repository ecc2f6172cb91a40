/*
 * Shows a frameless dialog of fixed size with one animated picture and a button that accepts it.
 * The constructor looks the picture up by name in the help folder and attaches a QMovie to the
 * label, and the show event starts it. When no playable file is found the dialog still opens and
 * works, only without the picture.
 */
#include "frmzarnwizardgif.h"

#include "common/homefolder.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvaren {

TfrmZarnWizardGif::TfrmZarnWizardGif(QWidget *owner, const QString &gifName)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmZarnWizardGif"));
    setFixedSize(702, 420);
    // The selector names this dialog by its object name, so the background does not spread to the
    // child widgets; renaming the object drops the style.
    setStyleSheet(QStringLiteral("#frmZarnWizardGif { background: palette(window); }"));
    auto *stripe = new QWidget(this);
    stripe->setFixedWidth(12);
    stripe->setStyleSheet(QStringLiteral("background: rgb(48, 144, 207);"));
    auto *product = new QLabel(QStringLiteral("Tolvaren Data"), this);
    product->setObjectName(QStringLiteral("lblProduto"));
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("ImageGif"));
    m_image->setFixedSize(481, 269);
    m_image->setAlignment(Qt::AlignCenter);
    // The frames are stretched to the label's 481 by 269 pixels, whatever their own proportions.
    m_image->setScaledContents(true);
    m_ok = new QPushButton(tr("Ok Entendi"), this);
    m_ok->setObjectName(QStringLiteral("btnOk"));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *column = new QVBoxLayout;
    column->addWidget(product);
    column->addWidget(m_image, 0, Qt::AlignCenter);
    column->addWidget(m_ok, 0, Qt::AlignRight);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 8, 8);
    layout->addWidget(stripe);
    layout->addLayout(column, 1);

    const QString path = QDir(helpFolder()).filePath(gifName);
    // An empty name has to be ruled out first: filePath would then give the folder itself, and
    // exists is true for a folder.
    if (!gifName.isEmpty() && QFile::exists(path)) {
        // The help files are animated pictures whatever their extension says.
        m_movie = new QMovie(path, "gif", this);
        if (m_movie->isValid())
            m_image->setMovie(m_movie);
    }
}

QString TfrmZarnWizardGif::helpFolder()
{
    return homePath(QStringLiteral("help"));
}

bool TfrmZarnWizardGif::hasAnimation() const
{
    // The pointer stays set for a file that exists but cannot be decoded, so both conditions
    // count.
    return m_movie && m_movie->isValid();
}

void TfrmZarnWizardGif::showEvent(QShowEvent *event)
{
    if (hasAnimation())
        m_movie->start();
    QDialog::showEvent(event);
}

} // namespace tolvaren
