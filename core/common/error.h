#pragma once

#include <QString>
#include <exception>

namespace tolvaren {

// A failure that ends an operation; the text is what the user must read.
class Error : public std::exception
{
public:
    explicit Error(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A field that a dataset, a record or a field list does not have.
inline Error fieldNotFound(const QString &name)
{
    return Error(QStringLiteral("Campo '%1' não encontrado.").arg(name));
}

// An operation that the user cancelled, or that has already said why it stops:
// callers catch it and show nothing further.
class Abort : public std::exception
{
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

} // namespace tolvaren
