/*
 * Builds a project's schedule dialog around one in-memory table and a stack of pages: the list and
 * a panel for each schedule kind. FTipoAgendamento is the state that ties it together: 0 means the
 * list is up, another value names the panel being filled, and the OK and Cancel handlers branch on
 * it. A new schedule goes from the kind picker to its panel, then through readPanel, the checks,
 * the priority dialog and SaveSchedule, after which the table is reloaded from the repository.
 * Button clicks run through a wrapper that turns thrown errors into messages. Commands that act on
 * an existing schedule take the table's current row, so reloads also decide which row they hit.
 */
#include "schedules/frmagendarconversao.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "frmloteexecucao.h"
#include "gridcolumns.h"
#include "memtable/memtable.h"
#include "repository/repositoryrows.h"
#include "schedule/scheduledrun.h"
#include "schedule/scheduleregister.h"
#include "schedule/scheduleslot.h"
#include "schedules/frmauxtipoagendamento.h"
#include "schedules/frmconslogagendamento.h"
#include "schedules/frmgerenciadoragendamentos.h"
#include "schedules/schedulereload.h"
#include "schedules/timemaskedit.h"
#include "toolkit/datagrid.h"
#include "waitwindowguard.h"
#include "wizard/accessguard.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace tolvaren {
namespace {

// Sunday first. The position in this array is also the index into the day titles, the day check
// boxes and the request's weekdays, and the SELECT in reopenSchedules names the columns in the
// same order. Reordering one of them alone would put marks under the wrong day.
const char *const kDayColumns[] = {"ZARN_DOM", "ZARN_SEG", "ZARN_TER", "ZARN_QUA",
                                   "ZARN_QUI", "ZARN_SEX", "ZARN_SAB"};

// Makes the limit boxes of the kind panels. The upper bound of 999999999 still fits a 32-bit int,
// which is what QSpinBox holds.
QSpinBox *spin(QWidget *parent, const char *name, int minimum, int value)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // The range has to come before the value: a new QSpinBox stops at 99, so the starting 500 of
    // the commit boxes would be cut to 99 if it were set first.
    box->setRange(minimum, 999999999);
    box->setValue(value);
    return box;
}

QCalendarWidget *calendar(QWidget *parent, const char *name)
{
    auto *c = new QCalendarWidget(parent);
    c->setObjectName(QLatin1String(name));
    // Day and month names in Portuguese, whatever the machine speaks.
    c->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    c->setGridVisible(true);
    return c;
}

TTimeMaskEdit *timeEdit(QWidget *parent, const char *name)
{
    auto *t = new TTimeMaskEdit(parent);
    t->setObjectName(QLatin1String(name));
    return t;
}

} // namespace

// Creates the table, the list page, the four kind panels and the connections once; switching pages
// later only changes the current widget, so panels keep their contents as long as the dialog
// lives. No rows are read here: showEvent does that.
TfrmAgendarConversao::TfrmAgendarConversao(QWidget *owner, const QString &projectName,
                                           int projectId)
    : QDialog(owner), FZarnConvIdAgend(projectId), m_rows(std::make_unique<TMemTable>())
{
    setObjectName(QStringLiteral("frmAgendarConversao"));
    setWindowTitle(tr("Agendar Conversão"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(1000, 560);

    // The order of these definitions is the order in which reopenSchedules fills a record. There
    // are 20 fields for 19 selected columns, because TIPO_AGENDAMENTO is the kind's text, worked
    // out on loading and not stored in the query's result. A field added here needs its value at
    // the same place in that row.
    TMemTable &t = *m_rows;
    t.AddFieldDef(QStringLiteral("ZARN_AGENDAMENTO_ID"), ftInteger);
    t.AddFieldDef(QStringLiteral("ZARN_CONVERSAO_ID"), ftInteger);
    t.AddFieldDef(QStringLiteral("ZARN_TIPO_AGENDAMENTO"), ftInteger);
    t.AddFieldDef(QStringLiteral("TIPO_AGENDAMENTO"), ftString, 40);
    t.AddFieldDef(QStringLiteral("ZARN_DATA_AGENDAMENTO"), ftDate);
    t.AddFieldDef(QStringLiteral("ZARN_HORA_AGENDAMENTO"), ftTime);
    for (const char *day : kDayColumns)
        t.AddFieldDef(QLatin1String(day), ftString, 1);
    t.AddFieldDef(QStringLiteral("ZARN_NUM_MAX_ERRO"), ftInteger);
    t.AddFieldDef(QStringLiteral("ZARN_GRAVAR_REGISTRO"), ftInteger);
    t.AddFieldDef(QStringLiteral("ZARN_PRIORIDADE"), ftInteger);
    t.AddFieldDef(QStringLiteral("ZARN_AGENDAMENTO_EXEC"), ftString, 1);
    t.AddFieldDef(QStringLiteral("ZARN_DTHR_INEXECUCAO"), ftDateTime);
    t.AddFieldDef(QStringLiteral("ZARN_DTHR_TEXECUCAO"), ftDateTime);
    t.AddFieldDef(QStringLiteral("ZARN_LOG_EXECUCAO"), ftMemo);
    t.CreateDataSet();

    // Command buttons.
    auto makeButton = [this](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a QDialog are auto-default unless told otherwise, so Enter pressed in a
        // field could click one of them, for example start a run or remove a row.
        b->setAutoDefault(false);
        return b;
    };
    btnNovoAgend = makeButton(tr("&Novo Agendamento"), "btnNovoAgend");
    btnRemoverAgend = makeButton(tr("&Remover"), "btnRemoverAgend");
    btnExecutarAgend = makeButton(tr("&Executar"), "btnExecutarAgend");
    btnLog = makeButton(tr("&Log"), "btnLog");
    btnAgendamentosAtivos = makeButton(tr("&Agendamentos ativos"), "btnAgendamentosAtivos");
    btnAgendamentosAtivos->setToolTip(tr("Lista todos os agendamentos em execução"));
    btnOk = makeButton(tr("&OK"), "btnOk");
    btnCancel = makeButton(tr("&Cancel"), "btnCancel");
    btnReflash = makeButton(tr("&Reflash"), "btnReflash");

    // The list.
    pnlPaginas = new QStackedWidget(this);
    pnlLista = new QWidget(pnlPaginas);
    pnlLista->setObjectName(QStringLiteral("pnlLista"));
    gridAgendamento = new TDataGrid(pnlLista);
    gridAgendamento->setObjectName(QStringLiteral("gridAgendamento"));
    gridAgendamento->setTable(&t);
    QList<TDataGrid::Column> columns{
        readOnlyColumn(QStringLiteral("ZARN_AGENDAMENTO_ID"), tr("Cód. Agend."), 8),
        readOnlyColumn(QStringLiteral("TIPO_AGENDAMENTO"), tr("Tipo Agendamento"), 28),
        readOnlyColumn(QStringLiteral("ZARN_DATA_AGENDAMENTO"), tr("Data Agendamento"), 12),
        readOnlyColumn(QStringLiteral("ZARN_HORA_AGENDAMENTO"), tr("Hora Agendamento"), 10)};
    // Short titles for the grid, matched by index with kDayColumns.
    const QStringList dayTitles{tr("Dom"), tr("Seg"), tr("Ter"), tr("Qua"),
                                tr("Qui"), tr("Sex"), tr("Sab")};
    for (int i = 0; i < 7; ++i)
        columns.append(readOnlyColumn(QLatin1String(kDayColumns[i]), dayTitles.at(i), 4,
                                      TDataGrid::Editor::CheckBox));
    columns << readOnlyColumn(QStringLiteral("ZARN_NUM_MAX_ERRO"), tr("Num. Max. Erros"), 10)
            << readOnlyColumn(QStringLiteral("ZARN_GRAVAR_REGISTRO"), tr("Gravar a Cada Reg."), 10)
            << readOnlyColumn(QStringLiteral("ZARN_AGENDAMENTO_EXEC"), tr("Executado?"), 8)
            << readOnlyColumn(QStringLiteral("ZARN_DTHR_INEXECUCAO"),
                              tr("Data/Hora Inicio Execução"), 20)
            << readOnlyColumn(QStringLiteral("ZARN_DTHR_TEXECUCAO"),
                              tr("Data/Hora Término Execução"), 20);
    gridAgendamento->setColumns(columns);
    gridAgendamento->setReadOnly(true);
    gridAgendamento->view()->setProperty("emptyText",
                                         tr("Não há Registros de Conversões Agendadas"));
    auto *listLayout = new QVBoxLayout(pnlLista);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(gridAgendamento);
    // The first page added to a QStackedWidget becomes the current one, so the dialog opens on the
    // list, in step with FTipoAgendamento starting at 0.
    pnlPaginas->addWidget(pnlLista);

    // The kind panels: the project's name, the kind's own fields, the run's limits.
    auto makePanel = [this, &projectName](const char *name, bool limitsFromOne,
                                          const char *errorsName, const char *commitName,
                                          QSpinBox *&errors, QSpinBox *&commit) {
        // The form is returned so that the caller can add the kind's own rows under the project
        // name; the panel itself is then reached through the form's parentWidget().
        auto *panel = new QWidget(pnlPaginas);
        panel->setObjectName(QLatin1String(name));
        auto *form = new QFormLayout(panel);
        auto *nameField = new QLineEdit(projectName, panel);
        nameField->setReadOnly(true);
        edtConversao << nameField;
        form->addRow(tr("Conversão ETL:"), nameField);
        // Both spin boxes are handed back through reference parameters, which sets the dialog's
        // members, but they are not put into the form yet. addLimits does that last, so they end
        // up below the kind's own fields. With limitsFromOne false, as for the interval panel, 0
        // can be entered; the other panels start at 1.
        errors = spin(panel, errorsName, limitsFromOne ? 1 : 0, 10);
        commit = spin(panel, commitName, limitsFromOne ? 1 : 0, 500);
        pnlPaginas->addWidget(panel);
        return form;
    };
    // Call this after the kind's own rows are in the form, with the boxes makePanel created. The
    // label made without a parent is adopted by the panel when the row joins the form.
    auto addLimits = [this](QFormLayout *form, QSpinBox *errors, QSpinBox *commit) {
        form->addRow(tr("Núm. Máximo de Erros:"), errors);
        auto *row = new QHBoxLayout;
        row->addWidget(commit);
        row->addWidget(new QLabel(tr("Registros")));
        row->addStretch(1);
        form->addRow(tr("Gravar a Cada:"), row);
    };

    QFormLayout *f1 = makePanel("PnlDataHoraEspecifc", true, "SpintNumMaxErros", "SpindComitarReg",
                                SpintNumMaxErros, SpindComitarReg);
    // The form was installed on the panel, so its parent widget is the panel makePanel created.
    // The page switch in kindPanel relies on this pointer.
    PnlDataHoraEspecifc = f1->parentWidget();
    Calendar971 = calendar(PnlDataHoraEspecifc, "Calendar971");
    Calendar972 = calendar(PnlDataHoraEspecifc, "Calendar972");
    auto *calendars = new QGridLayout;
    calendars->addWidget(new QLabel(tr("Data Agendamento Inicial:")), 0, 0);
    calendars->addWidget(new QLabel(tr("Data Agendamento Final:")), 0, 1);
    calendars->addWidget(Calendar971, 1, 0);
    calendars->addWidget(Calendar972, 1, 1);
    f1->addRow(calendars);
    MaskEdit1 = timeEdit(PnlDataHoraEspecifc, "MaskEdit1");
    f1->addRow(tr("Horário Execução:"), MaskEdit1);
    addLimits(f1, SpintNumMaxErros, SpindComitarReg);

    QFormLayout *f2 =
        makePanel("pnlHoraMinSeg", false, "SpinEditNumMaxErroAg2", "SpinEditGravarCadaAg2",
                  SpinEditNumMaxErroAg2, SpinEditGravarCadaAg2);
    pnlHoraMinSeg = f2->parentWidget();
    auto *every = new QGroupBox(tr("Executar a cada:"), pnlHoraMinSeg);
    auto *everyRow = new QHBoxLayout(every);
    auto addPart = [&](const QString &caption, const char *name) {
        auto *box = new QSpinBox(every);
        box->setObjectName(QLatin1String(name));
        // Wider than a clock on purpose: a value out of range is refused with a message
        // instead of being clipped without a word.
        box->setRange(0, 99);
        everyRow->addWidget(new QLabel(caption, every));
        everyRow->addWidget(box);
        return box;
    };
    edtHora = addPart(tr("Hora"), "edtHora");
    edtMin = addPart(tr("Minuto"), "edtMin");
    edtSeg = addPart(tr("Segundo"), "edtSeg");
    everyRow->addStretch(1);
    f2->addRow(every);
    addLimits(f2, SpinEditNumMaxErroAg2, SpinEditGravarCadaAg2);

    QFormLayout *f3 =
        makePanel("pnlAPartirDe", true, "SpinEditNumMaxErrAPartir", "SpinEditGravarCadaAPartir",
                  SpinEditNumMaxErrAPartir, SpinEditGravarCadaAPartir);
    pnlAPartirDe = f3->parentWidget();
    CalendarDateAPartirDe = calendar(pnlAPartirDe, "CalendarDateAPartirDe");
    f3->addRow(tr("A partir de:"), CalendarDateAPartirDe);
    HoraExecAPartirDe = timeEdit(pnlAPartirDe, "HoraExecAPartirDe");
    f3->addRow(tr("Horário Execução:"), HoraExecAPartirDe);
    addLimits(f3, SpinEditNumMaxErrAPartir, SpinEditGravarCadaAPartir);

    QFormLayout *f4 =
        makePanel("pnlSemanalmente", true, "SpinEditNumMaxErroSemana", "SpinEdiGravarCadaSemana",
                  SpinEditNumMaxErroSemana, SpinEdiGravarCadaSemana);
    pnlSemanalmente = f4->parentWidget();
    auto *days = new QGroupBox(tr("Escolha o dia semana:"), pnlSemanalmente);
    auto *daysRow = new QHBoxLayout(days);
    const QStringList dayNames{tr("Domingo"), tr("Segunda"), tr("Terça"), tr("Quarta"),
                               tr("Quinta"),  tr("Sexta"),   tr("Sábado")};
    // The boxes are appended Sunday to Saturday, so chkDias.at(i) belongs to kDayColumns[i];
    // readPanel copies them by that index.
    for (int i = 0; i < 7; ++i) {
        auto *box = new QCheckBox(dayNames.at(i), days);
        // Adding 5 skips the "ZARN_" prefix: "ZARN_DOM" gives a box named "chkDOM".
        box->setObjectName(QStringLiteral("chk") + QLatin1String(kDayColumns[i] + 5));
        daysRow->addWidget(box);
        chkDias << box;
    }
    f4->addRow(days);
    edtTimeSemana = timeEdit(pnlSemanalmente, "edtTimeSemana");
    f4->addRow(tr("Horário Execução:"), edtTimeSemana);
    addLimits(f4, SpinEditNumMaxErroSemana, SpinEdiGravarCadaSemana);

    auto *top = new QHBoxLayout;
    for (QPushButton *b :
         {btnNovoAgend, btnRemoverAgend, btnExecutarAgend, btnLog, btnAgendamentosAtivos})
        top->addWidget(b);
    top->addStretch(1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(btnReflash);
    bottom->addStretch(1);
    bottom->addWidget(btnOk);
    bottom->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pnlPaginas, 1);
    layout->addLayout(bottom);

    // Each command reports its own failures: a window stays usable after a refused step.
    auto guarded = [this](void (TfrmAgendarConversao::*command)()) {
        // The wrapper captures the member pointer and calls it inside a try block, since
        // exceptions must not travel out of a slot into Qt's event loop. Abort ends the command
        // without a message, while Error is shown with its text. A new button should be connected
        // through this wrapper too.
        return [this, command] {
            try {
                (this->*command)();
            } catch (const Abort &) {
            } catch (const Error &error) {
                showError(error.message());
            }
        };
    };
    connect(btnNovoAgend, &QPushButton::clicked, this,
            guarded(&TfrmAgendarConversao::btnNovoAgendClick));
    connect(btnRemoverAgend, &QPushButton::clicked, this,
            guarded(&TfrmAgendarConversao::btnRemoverAgendClick));
    connect(btnExecutarAgend, &QPushButton::clicked, this,
            guarded(&TfrmAgendarConversao::btnExecutarAgendClick));
    connect(btnLog, &QPushButton::clicked, this, guarded(&TfrmAgendarConversao::btnLogClick));
    connect(btnAgendamentosAtivos, &QPushButton::clicked, this,
            guarded(&TfrmAgendarConversao::btnAgendamentosAtivosClick));
    connect(btnOk, &QPushButton::clicked, this, guarded(&TfrmAgendarConversao::btnOkClick));
    connect(btnCancel, &QPushButton::clicked, this, guarded(&TfrmAgendarConversao::btnCancelClick));
    connect(btnReflash, &QPushButton::clicked, this,
            guarded(&TfrmAgendarConversao::reopenSchedules));
}

// The body runs before the members are destroyed, and the child widgets go last, in the QObject
// base destructor. The grid therefore outlives m_rows for a moment and must let go of the table
// first. The destructor also has to be defined here, where TMemTable is a complete type, because
// the header only declares it and unique_ptr needs the full type to delete it.
TfrmAgendarConversao::~TfrmAgendarConversao()
{
    gridAgendamento->setTable(nullptr);
}

// Runs each time the dialog is shown, so the buttons are set from the current state instead of
// assuming the list is up. The reload has its own try block because it is not called through the
// click wrapper here.
void TfrmAgendarConversao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    EnableScheduleButtons(FTipoAgendamento == 0);
    try {
        reopenSchedules();
    } catch (const Error &error) {
        showError(error.message());
    }
}

// Replaces the table's content with the project's rows, ordered by id. The query runs before the
// table is emptied, so if it throws, the rows already shown stay. Afterwards the first row is
// current; a caller that wants to stay on another row must locate it again.
void TfrmAgendarConversao::reopenSchedules()
{
    QSqlQuery q = runRepositoryQuery(
        {},
        QStringLiteral(
            "SELECT ZARN_AGENDAMENTO_ID, ZARN_CONVERSAO_ID, ZARN_TIPO_AGENDAMENTO, "
            "ZARN_DATA_AGENDAMENTO, ZARN_HORA_AGENDAMENTO, ZARN_DOM, ZARN_SEG, ZARN_TER, "
            "ZARN_QUA, ZARN_QUI, ZARN_SEX, ZARN_SAB, ZARN_NUM_MAX_ERRO, ZARN_GRAVAR_REGISTRO, "
            "ZARN_PRIORIDADE, ZARN_AGENDAMENTO_EXEC, ZARN_DTHR_INEXECUCAO, ZARN_DTHR_TEXECUCAO, "
            "ZARN_LOG_EXECUCAO FROM ZARN_AGENDAMENTO WHERE ZARN_CONVERSAO_ID = ? "
            "ORDER BY ZARN_AGENDAMENTO_ID"),
        {FZarnConvIdAgend});
    const QStringList kinds = TfrmAuxTipoAgendamento::kindTexts();
    TMemTable &t = *m_rows;
    // Controls are held off while the table is emptied and refilled, so the grid does not follow
    // each appended record.
    t.DisableControls();
    t.EmptyDataSet();
    while (q.next()) {
        // Kinds count from 1 and their texts from 0: kind 1 takes the text at index 0. A null or
        // unknown kind gives an index outside the list, for which value() returns an empty string
        // instead of failing.
        const int kind = q.value(2).toInt();
        QVariantList row{q.value(0).toInt(),    q.value(1).toInt(),  kind,
                         kinds.value(kind - 1), q.value(3).toDate(), q.value(4).toTime()};
        // Columns 5 to 11 are the seven days, from ZARN_DOM to ZARN_SAB. Trimming removes the
        // padding a fixed-width character column may return.
        for (int i = 5; i <= 11; ++i)
            row << q.value(i).toString().trimmed();
        // The executed mark is trimmed because btnExecutarAgendClick compares it with exactly "S".
        // The start and end times are passed on as raw variants, so a run that has not started or
        // ended keeps its null, whereas the toInt() columns turn null into 0.
        row << q.value(12).toInt() << q.value(13).toInt() << q.value(14).toInt()
            << q.value(15).toString().trimmed() << q.value(16) << q.value(17)
            << q.value(18).toString();
        t.AppendRecord(row);
    }
    t.First();
    t.EnableControls();
}

// Maps a kind to its page. A kind that is not known falls back to the list, so the result is never
// null.
QWidget *TfrmAgendarConversao::kindPanel(int kind) const
{
    switch (kind) {
    case skDateTime:
        return PnlDataHoraEspecifc;
    case skInterval:
        return pnlHoraMinSeg;
    case skDailyFrom:
        return pnlAPartirDe;
    case skWeekly:
        return pnlSemanalmente;
    default:
        return pnlLista;
    }
}

// Called with true for the list and false while a panel is being filled. The log and refresh
// buttons depend on that alone, while the other four also need the user's right, which is looked
// up by the button's object name: renaming a button changes the right it is checked against. btnOk
// and btnCancel are left alone because they serve both states.
void TfrmAgendarConversao::EnableScheduleButtons(bool enabled)
{
    for (QPushButton *b : {btnLog, btnReflash})
        b->setEnabled(enabled);
    // Commands the user's group may not use show disabled; their handlers refuse anyway.
    const auto mayUse = commandChecker();
    for (QPushButton *b : {btnNovoAgend, btnRemoverAgend, btnExecutarAgend, btnAgendamentosAtivos})
        b->setEnabled(enabled && mayUse(b->objectName()));
}

// Leaves entry mode. The kind goes back to 0 as well as the page, because OK and Cancel look at
// the kind and not at the page shown.
void TfrmAgendarConversao::showList()
{
    FTipoAgendamento = 0;
    pnlPaginas->setCurrentWidget(pnlLista);
    EnableScheduleButtons(true);
}

// Starts an entry: picks the kind, rejects a forbidden duplicate, fills in the current date and
// time, and switches to the panel. Nothing is written until btnOkClick.
void TfrmAgendarConversao::btnNovoAgendClick()
{
    if (!requireCommand(btnNovoAgend->objectName()))
        return;
    TfrmAuxTipoAgendamento picker(this);
    execModal(picker);
    const int kind = picker.Tag;
    // A Tag of 0 means no kind was picked; the list stays as it was.
    if (kind == 0)
        return;
    // A project may hold one interval schedule and one daily schedule, so a second is turned down
    // before the user fills in a panel. The date-and-time and weekly kinds are not limited here.
    if ((kind == skInterval || kind == skDailyFrom) &&
        countProjectSchedules(repositoryConnection(), FZarnConvIdAgend, kind) > 0) {
        showWarning(
            tr("Atenção já existe um agendamento com o tipo de agendamento (%1) selecionado.")
                .arg(kind));
        return;
    }
    FTipoAgendamento = kind;
    const QDate today = QDate::currentDate();
    const QTime now = QTime::currentTime();
    // Drops the seconds, so 14:37:52 is offered as 14:37:00.
    const QTime minute(now.hour(), now.minute());
    // Only dates and times are preset. Limits, interval parts and ticked days keep what was
    // entered earlier in this dialog, which is why the interval kind has no case of its own.
    switch (kind) {
    case skDateTime:
        Calendar971->setSelectedDate(today);
        Calendar972->setSelectedDate(today);
        MaskEdit1->setTime(minute);
        break;
    case skDailyFrom:
        CalendarDateAPartirDe->setSelectedDate(today);
        HoraExecAPartirDe->setTime(minute);
        break;
    case skWeekly:
        edtTimeSemana->setTime(minute);
        break;
    default:
        break;
    }
    EnableScheduleButtons(false);
    pnlPaginas->setCurrentWidget(kindPanel(kind));
}

// Collects the shown panel into a request without judging it; the checks belong to
// checkScheduleRequest and SaveSchedule. The priority is not on a panel, so btnOkClick fills it in
// later.
TScheduleRequest TfrmAgendarConversao::readPanel() const
{
    TScheduleRequest r;
    r.projectId = FZarnConvIdAgend;
    r.kind = FTipoAgendamento;
    const QDate today = QDate::currentDate();
    // Both dates start as today so that the interval and weekly kinds, which have no calendar,
    // still carry valid dates.
    r.startDate = r.endDate = today;
    switch (FTipoAgendamento) {
    case skDateTime:
        r.startDate = Calendar971->selectedDate();
        r.endDate = Calendar972->selectedDate();
        r.time = MaskEdit1->time();
        r.maxErrors = SpintNumMaxErros->value();
        r.commitEvery = SpindComitarReg->value();
        break;
    case skInterval:
        // Values are passed on as typed: 75 minutes stays 75 here and is not carried over into
        // hours, so the check sees what the user entered.
        r.hours = edtHora->value();
        r.minutes = edtMin->value();
        r.seconds = edtSeg->value();
        r.maxErrors = SpinEditNumMaxErroAg2->value();
        r.commitEvery = SpinEditGravarCadaAg2->value();
        break;
    case skDailyFrom:
        // There is one calendar for this kind, so its date serves as both start and end.
        r.startDate = r.endDate = CalendarDateAPartirDe->selectedDate();
        r.time = HoraExecAPartirDe->time();
        r.maxErrors = SpinEditNumMaxErrAPartir->value();
        r.commitEvery = SpinEditGravarCadaAPartir->value();
        break;
    case skWeekly:
        r.time = edtTimeSemana->time();
        for (int i = 0; i < 7; ++i)
            r.weekdays[size_t(i)] = chkDias.at(i)->isChecked();
        r.maxErrors = SpinEditNumMaxErroSemana->value();
        r.commitEvery = SpinEdiGravarCadaSemana->value();
        break;
    default:
        break;
    }
    return r;
}

// Puts the focus on the field a refusal names, picking the widget from the kind being entered,
// since several panels have the same sort of field. The parameter is an int and is cast back here,
// so the header needs no declaration of TScheduleField. Call it while the panel is still up,
// because with kind 0 the branches fall through to defaults.
void TfrmAgendarConversao::focusField(int field)
{
    QWidget *target = nullptr;
    switch (TScheduleField(field)) {
    case TScheduleField::Dates:
        target = FTipoAgendamento == skDailyFrom ? CalendarDateAPartirDe : Calendar971;
        break;
    case TScheduleField::Time:
        // The interval kind has no time of day, so the target stays null and the focus does not
        // move.
        target = FTipoAgendamento == skDateTime    ? MaskEdit1
                 : FTipoAgendamento == skDailyFrom ? HoraExecAPartirDe
                 : FTipoAgendamento == skWeekly    ? edtTimeSemana
                                                   : nullptr;
        break;
    case TScheduleField::Interval:
        // Hours, minutes and seconds are judged together; the focus goes to the first of the
        // three.
        target = edtHora;
        break;
    case TScheduleField::Weekdays:
        target = chkDias.first();
        break;
    case TScheduleField::MaxErrors:
    case TScheduleField::CommitEvery: {
        const bool errors = TScheduleField(field) == TScheduleField::MaxErrors;
        switch (FTipoAgendamento) {
        case skDateTime:
            target = errors ? SpintNumMaxErros : SpindComitarReg;
            break;
        case skInterval:
            target = errors ? SpinEditNumMaxErroAg2 : SpinEditGravarCadaAg2;
            break;
        case skDailyFrom:
            target = errors ? SpinEditNumMaxErrAPartir : SpinEditGravarCadaAPartir;
            break;
        // The weekly panel is the remaining kind.
        default:
            target = errors ? SpinEditNumMaxErroSemana : SpinEdiGravarCadaSemana;
        }
        break;
    }
    case TScheduleField::None:
        break;
    }
    if (target)
        target->setFocus();
}

// On the list, OK closes the dialog. On a panel it saves, and every early return below leaves the
// panel open with its entries, so the user can correct them and press OK again.
void TfrmAgendarConversao::btnOkClick()
{
    if (FTipoAgendamento == 0) {
        accept();
        return;
    }
    // Saving needs the same right as btnNovoAgend. It is asked for again here because btnOk is not
    // disabled by rights.
    if (!requireCommand(btnNovoAgend->objectName()))
        return;
    TScheduleRequest request = readPanel();
    // The panel's own checks come before the priority is asked for.
    if (const auto refusal = checkScheduleRequest(request)) {
        showWarning(refusal->message);
        focusField(int(refusal->field));
        return;
    }
    TfrmPrioridade priority(this);
    priority.setItemIndex(3);
    execModal(priority);
    // Any Tag but 1 means the priority was not confirmed, and nothing is saved.
    if (priority.Tag != 1)
        return;
    // The position in the priority list is itself the stored value, so the order of that list
    // matters to saved rows.
    request.priority = priority.itemIndex();

    // The result is read in a fixed order: a refusal ends the save with a message, then timers are
    // loaded for inserted rows, then a failure is reported, then skipped days. Timers come before
    // the failure check because a save can fail after some days were already inserted.
    const TScheduleSaveResult result = SaveSchedule(repositoryConnection(), request);
    if (result.refusal) {
        showWarning(result.refusal->message);
        focusField(int(result.refusal->field));
        return;
    }
    // Rows that were inserted run, whatever happened to the days after them.
    if (!result.insertedIds.isEmpty() && desktopRunsSchedules())
        LoadScheduleTimers(result.insertedIds);
    // The table is reloaded so that rows inserted before the failure appear in it, but the panel
    // stays up instead of returning to the list.
    if (!result.failure.isEmpty()) {
        reopenSchedules();
        showError(tr("Ocorreu o Seguinte Erro ao Fazer Agendamento.") + QLatin1Char(' ') +
                  result.failure);
        return;
    }
    // Skipped days are a warning and not a failure: the save counts as done and the list is shown
    // again.
    if (!result.skipped.isEmpty())
        showWarning(scheduleSkipMessage(result.skipped));
    reopenSchedules();
    showList();
}

// Works in two steps: on a panel it drops the entry and returns to the list, and on the list it
// closes the dialog.
void TfrmAgendarConversao::btnCancelClick()
{
    if (FTipoAgendamento != 0) {
        showList();
        return;
    }
    reject();
}

// Returns 0 for an empty list, which the callers take as nothing to do.
int TfrmAgendarConversao::currentScheduleId() const
{
    if (m_rows->IsEmpty())
        return 0;
    return m_rows->FieldValue(QStringLiteral("ZARN_AGENDAMENTO_ID")).toInt();
}

// Removes the current row after a confirmation that names its id. The id is taken before the
// question and used throughout, so the timer, the repository row and the message refer to the same
// schedule.
void TfrmAgendarConversao::btnRemoverAgendClick()
{
    if (!requireCommand(btnRemoverAgend->objectName()))
        return;
    const int id = currentScheduleId();
    if (id == 0)
        return;
    if (!askQuestion(tr("Deseja remover o agendamento %1?").arg(id)))
        return;
    // Its timer must not fire for a row that is gone, nor its run write into it.
    DropScheduleTimer(id);
    RemoveSchedule(repositoryConnection(), id);
    reopenSchedules();
}

// Runs the current schedule at once, whatever its date and time say. A row already marked "S" asks
// first; other rows start without a question.
void TfrmAgendarConversao::btnExecutarAgendClick()
{
    if (!requireCommand(btnExecutarAgend->objectName()))
        return;
    const int id = currentScheduleId();
    if (id == 0)
        return;
    if (m_rows->FieldValue(QStringLiteral("ZARN_AGENDAMENTO_EXEC")).toString() ==
            QLatin1String("S") &&
        !askQuestion(tr("Atenção Conversão já Executada. Deseja Executar novamente?")))
        return;
    // Abort is caught here and not left to the click wrapper, because the wrapper would end the
    // command before the reload below and the row's new state would not be seen.
    try {
        RunScheduledConversion(id, FZarnConvIdAgend, nullptr);
    } catch (const Abort &) {
        // A failed start is written into the row: the list shows it.
    }
    reopenSchedules();
    // The reload made the first row current; this returns to the row that was run, so that a
    // following click on Log opens its log.
    m_rows->Locate(QStringLiteral("ZARN_AGENDAMENTO_ID"), id);
}

// Shows the log text held in the table, which dates from the last reload; a run that ended since
// then shows up after btnReflash. An empty list opens the view with an empty text. No right is
// checked, in line with EnableScheduleButtons.
void TfrmAgendarConversao::btnLogClick()
{
    TfrmConsLogAgendamento view(
        this, m_rows->IsEmpty()
                  ? QString()
                  : m_rows->FieldValue(QStringLiteral("ZARN_LOG_EXECUCAO")).toString());
    execModal(view);
}

// The list is not read again when the manager closes, so changes made meanwhile appear after
// btnReflash.
void TfrmAgendarConversao::btnAgendamentosAtivosClick()
{
    if (!requireCommand(btnAgendamentosAtivos->objectName()))
        return;
    TfrmGerenciadorAgendamentos manager(this);
    execModal(manager);
}

} // namespace tolvaren
