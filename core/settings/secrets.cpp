#include "settings/secrets.h"

#include "common/error.h"
#include "common/homefolder.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvaren {
namespace {

// Told to the user about the key file of the protected settings.
struct Settings
{
    Q_DECLARE_TR_FUNCTIONS(Settings)
};

QMutex s_keyMutex;
QByteArray s_key;
QString s_keyPath;

QString withSetting(const QString &text, const QString &settingName)
{
    return settingName.isEmpty()
               ? text
               : text + QStringLiteral(" (configuração \"%1\")").arg(settingName);
}

// Reads the key, refusing a file that others may read or change, or that its group may
// change: a key that everyone can read protects nothing, and one the group can replace opens
// the door to whatever the group seals.
QByteArray readKeyFile(const QString &path, const QString &settingName)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT)
            throw Error(withSetting(
                QStringLiteral("Arquivo de chave não encontrado: %1. Os valores protegidos das "
                               "configurações só se abrem com a chave que os gravou: restaure o "
                               "arquivo ou informe as senhas novamente.")
                    .arg(path),
                settingName));
        if (error == EACCES)
            throw Error(Settings::tr("Sem permissão para ler o arquivo de chave %1: ele deve "
                                     "pertencer ao grupo da conta do serviço (chgrp <grupo> %1; "
                                     "chmod 0640 %1).")
                            .arg(path));
        throw Error(Settings::tr("Não foi possível abrir o arquivo de chave %1: %2")
                        .arg(path, QString::fromLocal8Bit(std::strerror(error))));
    }
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || (info.st_mode & (S_IRWXO | S_IWGRP | S_IXGRP)) != 0) {
        ::close(fd);
        throw Error(Settings::tr("O arquivo de chave %1 pode ser acessado ou alterado por "
                                 "outros usuários e foi recusado. Corrija com: "
                                 "chmod g-wx,o-rwx %1")
                        .arg(path));
    }
    QByteArray key(crypto_secretbox_KEYBYTES + 1, Qt::Uninitialized);
    const ssize_t got = ::read(fd, key.data(), size_t(key.size()));
    ::close(fd);
    if (got != ssize_t(crypto_secretbox_KEYBYTES)) {
        sodium_memzero(key.data(), size_t(key.size()));
        throw Error(Settings::tr("Arquivo de chave inválido: %1").arg(path));
    }
    key.truncate(crypto_secretbox_KEYBYTES);
    return key;
}

// Creates the key file exclusively, so that two programs starting at once agree on one key.
// Mode 0640 with the group of the folder it lives in: the installer gives the home folder
// the group of the daemon's account, so the daemon opens what the desktop user sealed.
void createKeyFile(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    QDir().mkpath(folder);
    unsigned char key[crypto_secretbox_KEYBYTES];
    randombytes_buf(key, sizeof key);
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0640);
    if (fd < 0) {
        sodium_memzero(key, sizeof key);
        if (errno == EEXIST)
            return;
        throw Error(Settings::tr("Não foi possível criar o arquivo de chave %1").arg(path));
    }
    // The umask must not take the group's read bit away.
    ::fchmod(fd, 0640);
    // Changing the group needs membership of it; without it the key keeps the user's group
    // and the daemon's reader says how to fix it.
    struct stat folderInfo = {};
    bool grouped = ::stat(QFile::encodeName(folder).constData(), &folderInfo) == 0
                   && ::fchown(fd, uid_t(-1), folderInfo.st_gid) == 0;
    Q_UNUSED(grouped);
    const ssize_t written = ::write(fd, key, sizeof key);
    sodium_memzero(key, sizeof key);
    const bool ok = written == ssize_t(sizeof key) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        QFile::remove(path);
        throw Error(Settings::tr("Não foi possível gravar o arquivo de chave %1").arg(path));
    }
}

// The machine key. Only sealing creates a missing key file: a reader that finds none
// reports it, since a new key could never open what was sealed before.
QByteArray machineKey(bool createWhenMissing, const QString &settingName = {})
{
    QMutexLocker lock(&s_keyMutex);
    const QString path = secretKeyPath();
    if (!s_key.isEmpty() && s_keyPath == path)
        return s_key;
    if (sodium_init() < 0)
        throw Error(Settings::tr("Falha ao iniciar a biblioteca de criptografia."));
    if (createWhenMissing && !QFileInfo::exists(path))
        createKeyFile(path);
    s_key = readKeyFile(path, settingName);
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
    const QByteArray key = machineKey(true);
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
                         ? Settings::tr("Não foi possível decifrar um valor protegido das "
                                        "configurações (gravado com outra chave?).")
                         : Settings::tr("Não foi possível decifrar a configuração \"%1\" "
                                        "(gravada com outra chave?).")
                               .arg(settingName));
    };
    const auto decoded = QByteArray::fromBase64Encoding(trimmed.toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size()
                        < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        throw failure();
    const QByteArray key = machineKey(false, settingName);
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
