#pragma once

#include <QLineEdit>
#include <QTime>

namespace tolvaren {

// "Horário Execução": hours and minutes typed over a "99:99" mask, so that typing over a
// selection replaces every digit (a time editor keeps the hour it had). time() is invalid
// while the text is no time of day.
class TTimeMaskEdit : public QLineEdit
{
public:
    explicit TTimeMaskEdit(QWidget *parent = nullptr) : QLineEdit(parent)
    {
        setInputMask(QStringLiteral("99:99;_"));
        setTime(QTime(0, 0));
    }
    QTime time() const { return QTime::fromString(text(), QStringLiteral("HH:mm")); }
    void setTime(const QTime &time) { setText(time.toString(QStringLiteral("HH:mm"))); }
};

} // namespace tolvaren
