/*
 * Turns stored schedule rows into running timers on one process-wide list, and takes them off
 * again. A single SQL text, four selects sharing one head, is read either for every schedule or
 * for one id, and each usable row becomes a timer object that the list owns. Loading removes the
 * old timers before it reads, so a row does not end up with two. The stop and lookup functions
 * work on that same list.
 */
#include "common/error.h"
#include "datamodule/dmtolvaren.h"
#include "repository/repositoryrows.h"
#include "schedule/agendamento.h"
#include "schedule/scheduledrun.h"

#include <QSqlError>
#include <QSqlQuery>
#include <optional>

namespace tolvaren {
namespace {

// The descriptions are parameters: the texts keep their accents whatever character set
// the repository connection speaks.
const QString s_descriptions[] = {
    QStringLiteral("Data e hora específica"),
    QStringLiteral("Por Hora, minuto ou Segundo"),
    QStringLiteral("A partir de"),
    QStringLiteral("Semanalmente às"),
};

// Gives an SQL expression with one entry per weekday, Sunday first: a row for Monday and Wednesday
// yields NO;SEG;NO;QUA;NO;NO;NO. The abbreviations must stay equal to those of
// WeekdayAbbreviation(), because the slot rule compares whole entries. A null flag falls to NO.
// The longest result, 7 x 3 letters plus 6 separators, is 27 characters and fits the select's
// VARCHAR(40).
QString weekdaysSql()
{
    static const char *const columns[][2] = {{"ZARN_DOM", "DOM"}, {"ZARN_SEG", "SEG"},
                                             {"ZARN_TER", "TER"}, {"ZARN_QUA", "QUA"},
                                             {"ZARN_QUI", "QUI"}, {"ZARN_SEX", "SEX"},
                                             {"ZARN_SAB", "SAB"}};
    QStringList parts;
    for (const auto &c : columns)
        parts.append(QStringLiteral("TRIM(CASE WHEN A.%1 = 'S' THEN '%2' ELSE 'NO' END)")
                         .arg(QLatin1String(c[0]), QLatin1String(c[1])));
    return parts.join(QStringLiteral(" || ';' || "));
}

} // namespace

QString scheduleListSql(bool oneSchedule)
{
    // The four selects must keep these seven columns in this order: UNION ALL matches them by
    // position, and appendTimers() reads them by index.
    const QString head = QStringLiteral(
        "SELECT A.ZARN_AGENDAMENTO_ID, A.ZARN_CONVERSAO_ID, %1 DATA_AGENDAMENTO, "
        "A.ZARN_HORA_AGENDAMENTO, A.ZARN_TIPO_AGENDAMENTO, CAST(? AS VARCHAR(40)) "
        "DESC_TIPO_AGENDAMENTO, CAST(%2 AS VARCHAR(40)) DIA_SEMANA FROM ZARN_AGENDAMENTO A "
        "WHERE A.ZARN_TIPO_AGENDAMENTO = %3") +
        (oneSchedule ? QStringLiteral(" AND A.ZARN_AGENDAMENTO_ID = ?") : QString());
    const QString date = QStringLiteral("A.ZARN_DATA_AGENDAMENTO");
    const QString noDate = QStringLiteral("CAST(NULL AS DATE)");
    const QString noDays = QStringLiteral("''");
    // Only kind 1 is filtered by day and by the pending flag, so a past or already executed row
    // gets no timer. The closing ORDER BY 5 sorts by kind, the fifth column.
    return head.arg(date, noDays, QStringLiteral("1")) +
           QStringLiteral(" AND A.ZARN_DATA_AGENDAMENTO >= CURRENT_DATE AND "
                          "A.ZARN_AGENDAMENTO_EXEC = 'N'") +
           QStringLiteral(" UNION ALL ") + head.arg(noDate, noDays, QStringLiteral("2")) +
           QStringLiteral(" UNION ALL ") + head.arg(date, noDays, QStringLiteral("3")) +
           QStringLiteral(" UNION ALL ") + head.arg(noDate, weekdaysSql(), QStringLiteral("4")) +
           QStringLiteral(" ORDER BY 5");
}

namespace {

// Appends the enabled timers of the rows the list select reads, all of them or those of one
// schedule.
void appendTimers(QSqlDatabase repository, std::optional<int> scheduleId)
{
    if (!repository.isValid())
        repository = repositoryConnection();
    QSqlQuery q(repository);
    q.setForwardOnly(true);
    if (!q.prepare(scheduleListSql(scheduleId.has_value())))
        throw Error(q.lastError().text());
    // Binding is by position, so s_descriptions must follow the order of the selects. With an id
    // there are eight values, description and id in turn; without it, four.
    for (const QString &description : s_descriptions) {
        q.addBindValue(description);
        if (scheduleId)
            q.addBindValue(*scheduleId);
    }
    if (!q.exec())
        throw Error(q.lastError().text());
    const QDateTime loaded = scheduleClockNow();
    ScheduleTimerList &list = ScheduleTimers();
    while (q.next()) {
        const int id = q.value(0).toInt();
        const int kind = q.value(4).toInt();
        const QTime time = q.value(3).toTime();
        // Kind 2 ticks at its stored time read as a length, 00:05:00 giving 300000 ms; the other
        // kinds tick once a second. A kind 2 row without a time gives 0 and is left out too.
        const int interval = kind == skInterval ? TimeToMilliseconds(time) : 1000;
        // An interval of 0 would fire without pause and hold the main thread.
        if (interval <= 0) {
            writeScheduleLog(QStringLiteral("Agendamento(%1) não carregado: o intervalo "
                                            "00:00:00 não é válido.")
                                 .arg(id));
            continue;
        }
        auto timer = std::make_unique<TAgendamento>(interval);
        timer->FId = id;
        timer->FConversaoId = q.value(1).toInt();
        timer->FTipo = kind;
        timer->FData = q.value(2).toDate();
        timer->FHora = time;
        timer->FDiaSemana = q.value(6).toString().trimmed();
        timer->FDescricao = q.value(5).toString().trimmed();
        timer->setArmedAt(loaded);
        timer->start();
        list.push_back(std::move(timer));
    }
}

} // namespace

void LoadSchedules(QSqlDatabase repository)
{
    // When the read below raises, the list is left empty, since the old timers are already gone.
    FreeScheduleTimers();
    appendTimers(repository, std::nullopt);
}

void LoadScheduleTimers(const QList<int> &scheduleIds, QSqlDatabase repository)
{
    for (int id : scheduleIds) {
        // A repeated id still ends with one timer, as the second pass drops what the first one
        // made. If the read raises, this id has no timer and the ids after it keep their old ones.
        DropScheduleTimer(id, false);
        appendTimers(repository, id);
    }
}

void DropScheduleTimer(int scheduleId, bool stopRun)
{
    ScheduleTimerList &list = ScheduleTimers();
    for (auto it = list.begin(); it != list.end();) {
        auto *timer = dynamic_cast<TAgendamento *>(it->get());
        if (!timer || timer->FId != scheduleId) {
            ++it;
            continue;
        }
        timer->disable();
        if (stopRun)
            timer->stopRun();
        // erase() destroys the timer and returns the next position, so the iterator is advanced by
        // hand only past entries that stay.
        it = list.erase(it);
    }
}

void FreeScheduleTimers()
{
    FreeScheduleTimers(ScheduleTimers());
}

void StopScheduleTimers()
{
    StopScheduleTimers(ScheduleTimers());
}

void StopScheduleTimer(int index)
{
    ScheduleTimerList &list = ScheduleTimers();
    if (index < 0 || size_t(index) >= list.size())
        return;
    list[size_t(index)]->disable();
    list[size_t(index)]->stopRun();
}

// The list keeps ownership, so the pointer must not be held across a drop or a reload. An entry of
// another type also gives nullptr, though scheduleTimerCount() counts it.
TAgendamento *scheduleTimerAt(int index)
{
    ScheduleTimerList &list = ScheduleTimers();
    if (index < 0 || size_t(index) >= list.size())
        return nullptr;
    return dynamic_cast<TAgendamento *>(list[size_t(index)].get());
}

int scheduleTimerCount()
{
    return int(ScheduleTimers().size());
}

} // namespace tolvaren
