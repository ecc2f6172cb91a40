/*
 * Looks an errno value up in a small table of reasons and otherwise builds a text from the number
 * and the C library's description. The value comes in as a parameter, so the caller must take it
 * from errno before another call changes it.
 */
#include "common/systemerror.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

namespace tolvaren {
namespace {

// The texts of refused file operations.
struct SystemError
{
    Q_DECLARE_TR_FUNCTIONS(SystemError)
};

struct Reason
{
    int error;
    const char *text;
};

// QT_TRANSLATE_NOOP only marks a text for extraction; its context must match the struct's name, or
// tr() finds no translation and returns the Portuguese source.
const Reason kReasons[] = {
    {ENOSPC, QT_TRANSLATE_NOOP("SystemError", "não há espaço livre no disco")},
    {EDQUOT, QT_TRANSLATE_NOOP("SystemError", "a cota de disco do usuário acabou")},
    {EROFS, QT_TRANSLATE_NOOP("SystemError", "o disco é somente leitura")},
    {EACCES, QT_TRANSLATE_NOOP("SystemError", "não há permissão de gravação")},
    {EPERM, QT_TRANSLATE_NOOP("SystemError", "não há permissão de gravação")},
    {ENOENT, QT_TRANSLATE_NOOP("SystemError", "a pasta não existe")},
    {ENOTDIR, QT_TRANSLATE_NOOP("SystemError", "parte do caminho não é uma pasta")},
    {EISDIR, QT_TRANSLATE_NOOP("SystemError", "o caminho é uma pasta")},
    {EFBIG, QT_TRANSLATE_NOOP("SystemError", "o arquivo passa do tamanho que o disco aceita")},
    {EIO, QT_TRANSLATE_NOOP("SystemError", "erro de leitura ou gravação no disco")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("SystemError", "o nome do arquivo é longo demais")},
};

} // namespace

QString systemErrorText(int error)
{
    for (const Reason &reason : kReasons) {
        if (reason.error == error)
            return SystemError::tr(reason.text);
    }
    // EINTR, 4 on Linux, has no entry and so gives "erro 4 do sistema" with strerror()'s text in
    // parentheses.
    return SystemError::tr("erro %1 do sistema (%2)")
        .arg(error)
        .arg(QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace tolvaren
