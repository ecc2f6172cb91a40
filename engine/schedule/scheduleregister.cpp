/*
 * Checks a request for a schedule and writes it to the repository as pending rows, and also counts
 * and deletes such rows. A save runs the checks that need no database first, then works out the
 * stored time, compares it with other schedules of the start date, and only then inserts day by
 * day. Its refusals, skipped days and repository errors come back in one result object, while
 * counting and deleting let the error rise to the caller.
 */
#include "schedule/scheduleregister.h"

#include "common/error.h"
#include "db/transactionguard.h"
#include "repository/repositoryrows.h"
#include "schedule/scheduleslot.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

namespace tolvaren {
namespace {

// The texts belong to the schedule window, which shows them: they are filed under its name.
struct ScheduleTexts
{
    Q_DECLARE_TR_FUNCTIONS(tolvaren::TfrmAgendarConversao)
};

// Schedules closer than this to each other on one day are refused, as the warning says.
constexpr int kSlotGapSeconds = 5 * 60;

// Exactly five minutes apart is accepted: against a stored 10:00, a request for 10:04 differs by
// 240 seconds and is taken, while 10:05 differs by 300 and is free. Interval rows are excluded
// because their time column holds a length.
bool slotTaken(QSqlDatabase db, const QDate &date, const QTime &time)
{
    QSqlQuery q =
        runRepositoryQuery(db,
                           QStringLiteral("SELECT ZARN_HORA_AGENDAMENTO FROM ZARN_AGENDAMENTO "
                                          "WHERE ZARN_DATA_AGENDAMENTO = ? AND "
                                          "ZARN_TIPO_AGENDAMENTO <> 2"),
                           {date});
    while (q.next())
        if (qAbs(q.value(0).toTime().secsTo(time)) < kSlotGapSeconds)
            return true;
    return false;
}

// Looks for an exact match of day and time, whatever the kind of the stored row.
bool projectHolds(QSqlDatabase db, int projectId, const QDate &date, const QTime &time)
{
    QSqlQuery q =
        runRepositoryQuery(db,
                           QStringLiteral("SELECT COUNT(*) FROM ZARN_AGENDAMENTO WHERE "
                                          "ZARN_CONVERSAO_ID = ? AND ZARN_DATA_AGENDAMENTO = ? "
                                          "AND ZARN_HORA_AGENDAMENTO = ?"),
                           {projectId, date, time});
    return q.next() && q.value(0).toInt() > 0;
}

int insertDay(QSqlDatabase db, const TScheduleRequest &r, const QDate &date, const QTime &time)
{
    // The order follows the column list below: seven values, then seven weekday flags from Sunday
    // on, for fourteen placeholders. The pending flag 'N' is a literal in the SQL and takes no
    // value.
    QVariantList values{r.projectId, date, time, r.maxErrors, r.commitEvery, r.priority, r.kind};
    // Days set in a request of another kind are stored as N, so only weekly rows carry weekdays.
    for (bool day : r.weekdays)
        values.append(r.kind == skWeekly && day ? QStringLiteral("S") : QStringLiteral("N"));
    TransactionGuard transaction(db);
    QSqlQuery q = runRepositoryQuery(
        db,
        QStringLiteral("INSERT INTO ZARN_AGENDAMENTO (ZARN_CONVERSAO_ID, ZARN_DATA_AGENDAMENTO, "
                       "ZARN_HORA_AGENDAMENTO, ZARN_AGENDAMENTO_EXEC, ZARN_NUM_MAX_ERRO, "
                       "ZARN_GRAVAR_REGISTRO, ZARN_PRIORIDADE, ZARN_TIPO_AGENDAMENTO, ZARN_DOM, "
                       "ZARN_SEG, ZARN_TER, ZARN_QUA, ZARN_QUI, ZARN_SEX, ZARN_SAB) VALUES "
                       "(?, ?, ?, 'N', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                       "RETURNING ZARN_AGENDAMENTO_ID"),
        values);
    const int id = q.next() ? q.value(0).toInt() : 0;
    // The id is read and the result closed before the commit, since some databases cannot commit
    // while a query is still open.
    q.finish();
    transaction.commit();
    return id;
}

} // namespace

std::optional<QTime> scheduleIntervalTime(int hours, int minutes, int seconds)
{
    // The longest interval is 23:59:59, and parts are not carried over: 90 minutes is rejected and
    // has to arrive as 1 hour and 30 minutes.
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59)
        return std::nullopt;
    if (hours == 0 && minutes == 0 && seconds == 0)
        return std::nullopt;
    return QTime(hours, minutes, seconds);
}

// A moment loses its seconds, 14:30:45 becoming 14:30:00, so that requests for the same minute
// meet in the equality test of projectHolds(). An interval keeps its seconds.
QTime scheduleStoredTime(const TScheduleRequest &request)
{
    if (request.kind == skInterval)
        return scheduleIntervalTime(request.hours, request.minutes, request.seconds)
            .value_or(QTime());
    if (!request.time.isValid())
        return {};
    return QTime(request.time.hour(), request.time.minute(), 0);
}

// Stops at the first check that fails, so the order of the checks decides which message is shown.
// nullopt means that the request passed.
std::optional<TScheduleRefusal> checkScheduleRequest(const TScheduleRequest &r)
{
    const auto refuse = [](const QString &text, TScheduleField field) {
        return std::optional<TScheduleRefusal>(TScheduleRefusal{text, field});
    };
    if (r.kind < skDateTime || r.kind > skWeekly)
        return refuse(ScheduleTexts::tr("Tipo de agendamento inválido."), TScheduleField::None);
    if (!r.startDate.isValid() || !r.endDate.isValid())
        return refuse(ScheduleTexts::tr("Data Inválida Verifique."), TScheduleField::Dates);
    // Only kind 1 uses the end date; SaveSchedule() stops at the start date for the others, so the
    // order of their dates is not checked.
    if (r.kind == skDateTime && r.startDate > r.endDate)
        return refuse(ScheduleTexts::tr("Data Inicial Maior que a Data Final. Verifique."),
                      TScheduleField::Dates);
    if (r.kind == skInterval) {
        // Zero is tested apart from the range because scheduleIntervalTime() answers nullopt to
        // both, and each has its own message.
        if (r.hours == 0 && r.minutes == 0 && r.seconds == 0)
            return refuse(ScheduleTexts::tr("Horário Inválido Verifique."),
                          TScheduleField::Interval);
        if (!scheduleIntervalTime(r.hours, r.minutes, r.seconds))
            return refuse(ScheduleTexts::tr(
                              "Intervalo Inválido: informe de 0 a 23 horas, de 0 a 59 minutos e de "
                              "0 a 59 segundos. Verifique."),
                          TScheduleField::Interval);
    } else if (!r.time.isValid()) {
        return refuse(ScheduleTexts::tr("Horário Inválido Verifique."), TScheduleField::Time);
    }
    if (r.kind == skWeekly &&
        std::find(r.weekdays.begin(), r.weekdays.end(), true) == r.weekdays.end())
        return refuse(ScheduleTexts::tr("Selecione pelo menos um dia da semana para agendar"),
                      TScheduleField::Weekdays);
    if (r.maxErrors <= 0)
        return refuse(
            ScheduleTexts::tr("Atenção Informe o Número Máximo de Erros que pode Ocorrer em uma "
                              "Conversão"),
            TScheduleField::MaxErrors);
    if (r.commitEvery <= 0)
        return refuse(
            ScheduleTexts::tr("Atenção a Quantidade de Registrar a Comitar na Base de dados."),
            TScheduleField::CommitEvery);
    return std::nullopt;
}

TScheduleSaveResult SaveSchedule(QSqlDatabase repository, const TScheduleRequest &request)
{
    TScheduleSaveResult result;
    result.refusal = checkScheduleRequest(request);
    if (result.refusal)
        return result;
    const QTime time = scheduleStoredTime(request);
    const QDate last = request.kind == skDateTime ? request.endDate : request.startDate;
    try {
        // Later days of a range are not compared here. The project's own row at the same time on
        // the start date leads to a refusal too, unless it is an interval row.
        if (request.kind != skInterval && slotTaken(repository, request.startDate, time)) {
            result.refusal = TScheduleRefusal{
                ScheduleTexts::tr(
                    "Atenção já Existe uma conversão Agendada neste horário. Por Favor Escolha "
                    "um horário de no minimo 5 minutos de diferença de uma conversão para Outra."),
                TScheduleField::Time};
            return result;
        }
        // Both ends are included. For a range from the 10th to the 12th where the project already
        // holds the 11th, two ids and one skipped line result.
        for (QDate day = request.startDate; day <= last; day = day.addDays(1)) {
            if (projectHolds(repository, request.projectId, day, time)) {
                result.skipped.append(
                    QStringLiteral("Data: ") + day.toString(QStringLiteral("dd/MM/yyyy")) +
                    QStringLiteral(" Hora: ") + time.toString(QStringLiteral("HH:mm:ss")));
                continue;
            }
            result.insertedIds.append(insertDay(repository, request, day, time));
        }
    } catch (const Error &error) {
        // Earlier days are already committed, so insertedIds can be filled beside a failure text
        // and the caller has to look at both.
        result.failure = error.message();
    }
    return result;
}

int countProjectSchedules(QSqlDatabase repository, int projectId, int kind)
{
    QSqlQuery q =
        runRepositoryQuery(repository,
                           QStringLiteral("SELECT COUNT(*) FROM ZARN_AGENDAMENTO WHERE "
                                          "ZARN_CONVERSAO_ID = ? AND ZARN_TIPO_AGENDAMENTO = ?"),
                           {projectId, kind});
    // COUNT(*) gives one row even when nothing matches; the 0 here only covers a result without a
    // row.
    return q.next() ? q.value(0).toInt() : 0;
}

// An id that has no row deletes nothing and is not reported.
void RemoveSchedule(QSqlDatabase repository, int scheduleId)
{
    TransactionGuard transaction(repository);
    runRepositoryQuery(repository,
                       QStringLiteral("DELETE FROM ZARN_AGENDAMENTO WHERE ZARN_AGENDAMENTO_ID = ?"),
                       {scheduleId});
    transaction.commit();
}

QString scheduleSkipMessage(const QStringList &skipped)
{
    return ScheduleTexts::tr(
               "A(s) Seguinte(s) Data(s)/Hora(s) não fo(i)(ram) possíve(l)(is) Agendar pois já "
               "existe(m).") +
           QStringLiteral(" \n") + skipped.join(QLatin1Char('\n')) + QLatin1Char('\n') +
           ScheduleTexts::tr("Verifique...");
}

} // namespace tolvaren
