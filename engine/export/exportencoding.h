#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace tolvaren {

// The character set written into the Schema.ini of exported files; the files are written
// in the code page it names, so the two always agree.
inline const QString ExportCharacterSet = QStringLiteral("ANSI");

// Appends `text` to `out` when it is plain ASCII, the same bytes in every code page the files
// use, in one pass; false (and `out` unchanged) when a character beyond ASCII turns up.
inline bool appendAsciiText(QStringView text, QByteArray &out)
{
    const char16_t *u = text.utf16();
    const qsizetype n = text.size();
    const qsizetype at = out.size();
    out.resize(at + n);
    char *to = out.data() + at;
    char16_t seen = 0;
    for (qsizetype i = 0; i < n; ++i) {
        seen |= u[i];
        to[i] = char(u[i]);
    }
    if (seen < 0x80)
        return true;
    out.resize(at);
    return false;
}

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
