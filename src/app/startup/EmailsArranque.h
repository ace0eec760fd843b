#pragma once

// The quality system's automatic e-mails at start-up, on the computer the firm's configuration
// names: each job runs at most once a day, on its weekdays and after its hour, and remembers the
// day it last sent in the user's settings. The day is recorded only once every mail of the job
// went, so a start after a failure tries again. While a job sends, the busy notice shows.

#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace EmailsArranque {

// When the notice shows: before the weekday and hour test, or only once the job will send.
enum class Aviso { Cedo, Tarde };

// One row of the schedule.
struct Tarefa
{
    const char *operacao;
    const char *chave;      // the last-run day, section "Autorizacoes"
    int periodoDias;
    std::vector<int> diasSemana; // Qt::DayOfWeek
    int horaLimite;         // runs only when the hour is greater
    int textoAviso;         // the notice's text number
    Aviso aviso;
};

// The complaints e-mail and the weekly reports, as the start-up runs them.
const Tarefa &TarefaReclamacoes();
const Tarefa &TarefaRelatorioSemanal();

// What sends the jobs' mails; true when every mail of the job went. The weekly reports leave out
// the mails named in enviados (those that went on an earlier attempt of the same day) and add
// each one the server accepts, calling guarda at once to record it. Both wait on the mail server
// no later than limite, the one bound of the whole start-up.
class Correio
{
public:
    virtual ~Correio() = default;
    virtual bool EnviaReclamacoes(QDeadlineTimer limite) = 0;
    virtual bool EnviaRelatorioSemanal(QStringList &enviados, const std::function<void()> &guarda, QDeadlineTimer limite) = 0;
};

// The management indicators' mails.
class CorreioPrograma final : public Correio
{
public:
    bool EnviaReclamacoes(QDeadlineTimer limite) override;
    bool EnviaRelatorioSemanal(QStringList &enviados, const std::function<void()> &guarda, QDeadlineTimer limite) override;
};

// The day a job last sent; seven days before hoje when it never did or the value is not a day.
// Read in the stored form (ISO) and in the day-first forms older settings hold.
QDate UltimoEnvio(const Tarefa &tarefa, const QDate &hoje);
// Runs one job on the clock's now: the period, weekday and hour tests, the notice, the action and
// the day recorded when it succeeded. The action gets the mails that went on an earlier attempt
// of the same day and adds those it sends, calling guarda after each to record the list at once;
// they are kept until the job succeeds, even when it fails or is stopped halfway. True when the
// action ran.
using Accao = std::function<bool(QStringList &enviados, const std::function<void()> &guarda)>;
bool Executa(const Tarefa &tarefa, const Accao &accao);

// The start-up step: with the firm's configuration in the control folder and this user being the
// one it names as the sending computer, the complaints job when EmailReclamacoes is 1, then the
// weekly reports when EmailObras is 1, both within the one bound of the start-up's mails.
void Arranque(Correio &correio);

} // namespace EmailsArranque
