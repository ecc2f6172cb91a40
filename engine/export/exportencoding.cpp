/*
 * Encodes text into a code page at the end of a byte buffer: plain ASCII is copied directly, UTF-8
 * is appended as it is, and the rest goes through one iconv descriptor held as long as the
 * encoder.
 */
#include "export/exportencoding.h"

#include "common/error.h"

#include <cerrno>
#include <iconv.h>

namespace tolvaren {

TExportEncoder::TExportEncoder(const QByteArray &codec) : m_codec(codec)
{
    m_utf8 = codec.compare("UTF-8", Qt::CaseInsensitive) == 0;
    if (m_utf8)
        return;
    iconv_t cd = iconv_open(codec.constData(), "UTF-8");
    if (cd == iconv_t(-1))
        throw Error(QStringLiteral("Página de código desconhecida: ") + QString::fromLatin1(codec));
    m_iconv = cd;
}

TExportEncoder::~TExportEncoder()
{
    if (m_iconv)
        iconv_close(iconv_t(m_iconv));
}

bool TExportEncoder::append(const QString &text, QByteArray &out)
{
    if (appendAsciiText(text, out))
        return true;
    const qsizetype at = out.size();
    QByteArray utf8 = text.toUtf8();
    if (m_utf8) {
        out.append(utf8);
        return true;
    }
    // The call with null buffers resets the descriptor, so nothing left by a failed text reaches
    // this one.
    iconv(iconv_t(m_iconv), nullptr, nullptr, nullptr, nullptr);
    // Reserves two bytes per UTF-8 byte plus 8, so 5 bytes get 18; the unused tail is cut off
    // below.
    out.resize(at + utf8.size() * 2 + 8);
    char *in = utf8.data();
    size_t inLeft = size_t(utf8.size());
    char *encoded = out.data() + at;
    size_t outLeft = size_t(out.size() - at);
    // Without //TRANSLIT or //IGNORE, iconv stops at a character it cannot write (EILSEQ).
    if (iconv(iconv_t(m_iconv), &in, &inLeft, &encoded, &outLeft) == size_t(-1)) {
        out.resize(at);
        return false;
    }
    out.resize(out.size() - qsizetype(outLeft));
    return true;
}

} // namespace tolvaren
