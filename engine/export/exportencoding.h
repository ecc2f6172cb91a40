#pragma once

#include <QByteArray>
#include <QString>

namespace tolvaren {

// The character set written into the Schema.ini of exported files; the files are written
// in the code page it names, so the two always agree.
inline const QString ExportCharacterSet = QStringLiteral("ANSI");

// Text into an 8-bit code page through iconv. A character the code page has no place for
// is never replaced by another: append() answers false and the text is left out.
class TExportEncoder
{
public:
    // `codec` as csvEncodingName() gives it ("windows-1252"); raises Error when iconv does
    // not know it.
    explicit TExportEncoder(const QByteArray &codec);
    ~TExportEncoder();
    TExportEncoder(const TExportEncoder &) = delete;
    TExportEncoder &operator=(const TExportEncoder &) = delete;

    const QByteArray &codec() const { return m_codec; }
    // Appends the encoded text to `out`; false (and `out` unchanged) when a character
    // cannot be written in the code page.
    bool append(const QString &text, QByteArray &out);

private:
    QByteArray m_codec;
    bool m_utf8 = false;
    void *m_iconv = nullptr;
};

} // namespace tolvaren
