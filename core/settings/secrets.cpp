#include "settings/secrets.h"

#include "common/error.h"
#include "common/homefolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvaren {
namespace {

QMutex s_keyMutex;
QByteArray s_key;
QString s_keyPath;

QByteArray readKeyFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Creates the key file exclusively, so that two programs starting at once agree on one key.
void createKeyFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    unsigned char key[crypto_secretbox_KEYBYTES];
    randombytes_buf(key, sizeof key);
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        sodium_memzero(key, sizeof key);
        if (errno == EEXIST)
            return;
        throw Error(QStringLiteral("Não foi possível criar o arquivo de chave %1").arg(path));
    }
    const ssize_t written = ::write(fd, key, sizeof key);
    sodium_memzero(key, sizeof key);
    const bool ok = written == ssize_t(sizeof key) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        QFile::remove(path);
        throw Error(QStringLiteral("Não foi possível gravar o arquivo de chave %1").arg(path));
    }
}

QByteArray machineKey()
{
    QMutexLocker lock(&s_keyMutex);
    const QString path = secretKeyPath();
    if (!s_key.isEmpty() && s_keyPath == path)
        return s_key;
    if (sodium_init() < 0)
        throw Error(QStringLiteral("Falha ao iniciar a biblioteca de criptografia."));
    if (!QFileInfo::exists(path))
        createKeyFile(path);
    QByteArray key = readKeyFile(path);
    if (key.size() != crypto_secretbox_KEYBYTES)
        throw Error(QStringLiteral("Arquivo de chave inválido ou ilegível: %1").arg(path));
    s_key = key;
    s_keyPath = path;
    return s_key;
}

} // namespace

QString secretKeyPath()
{
    const QString fromEnv = qEnvironmentVariable("TOLVAREN_KEY_FILE");
    return fromEnv.isEmpty() ? homePath(QStringLiteral("Tolvaren.key")) : fromEnv;
}

void resetSecretKeyCache()
{
    QMutexLocker lock(&s_keyMutex);
    if (!s_key.isEmpty())
        sodium_memzero(s_key.data(), size_t(s_key.size()));
    s_key.clear();
    s_keyPath.clear();
}

QString ScrambleText(const QString &text)
{
    if (text.isEmpty())
        return {};
    const QByteArray key = machineKey();
    const QByteArray plain = text.toUtf8();
    QByteArray sealed(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + plain.size(),
                      Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(sealed.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(plain.constData()),
                          size_t(plain.size()), nonce,
                          reinterpret_cast<const unsigned char *>(key.constData()));
    return QString::fromLatin1(sealed.toBase64());
}

QString UnscrambleText(const QString &stored, const QString &settingName)
{
    const QString trimmed = stored.trimmed();
    if (trimmed.isEmpty())
        return {};
    auto failure = [&] {
        return Error(settingName.isEmpty()
                         ? QStringLiteral("Não foi possível decifrar um valor protegido das "
                                          "configurações (gravado com outra chave?).")
                         : QStringLiteral("Não foi possível decifrar a configuração \"%1\" "
                                          "(gravada com outra chave?).")
                               .arg(settingName));
    };
    const auto decoded = QByteArray::fromBase64Encoding(trimmed.toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size()
                        < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        throw failure();
    const QByteArray key = machineKey();
    const QByteArray &sealed = decoded.decoded;
    const auto *nonce = reinterpret_cast<const unsigned char *>(sealed.constData());
    const qsizetype cipherSize = sealed.size() - qsizetype(crypto_secretbox_NONCEBYTES);
    QByteArray plain(cipherSize - qsizetype(crypto_secretbox_MACBYTES), Qt::Uninitialized);
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plain.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(cipherSize), nonce,
                                   reinterpret_cast<const unsigned char *>(key.constData()))
        != 0)
        throw failure();
    return QString::fromUtf8(plain);
}

} // namespace tolvaren
