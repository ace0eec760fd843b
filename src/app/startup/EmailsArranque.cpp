/*
 * Decides at program start whether the two scheduled mail jobs are due, runs them and stores the
 * outcome in the settings. Arranque checks the configured sender and the user's options, then
 * hands each job to Executa as a Tarefa with an action that calls Correio. Executa tests period,
 * weekday and hour and keeps two records: the day of the last full success, and the mails that
 * already went in an unfinished attempt of today. The second lets a later start that day leave
 * those mails out, and success deletes it.
 */
#include "app/startup/EmailsArranque.h"

#include "app/startup/frmSplash.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "firm/BaseConfiguracao.h"
#include "firm/DefinicoesPrograma.h"
#include "indicators/management/ReclamacoesEmail.h"
#include "indicators/management/RelatoriosSGQ.h"
#include "platform/db/Value.h"
#include "platform/settings/Settings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QLocale>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <optional>

namespace EmailsArranque {

namespace {

const QString kArranqueAplicacao = QStringLiteral("VidAdud");
const QString kArranqueSeccao = QStringLiteral("Autorizacoes");
constexpr int kArranqueFalhou = 6392;

// An option is on only when its text reads as the number 1: "1", " 1 " and "1.0" count, while "2",
// an empty value or a word is off.
bool arranqueOpcaoLigada(const char *chave)
{
    const QString valor = BaseConfiguracao::LerOpcaoUtilizador(kArranqueSeccao, QString::fromLatin1(chave), QStringLiteral("0"));
    bool ok = false;
    const double n = valor.trimmed().toDouble(&ok);
    return ok && n == 1;
}

std::optional<QDate> arranqueLeDia(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (const char *forma : {"yyyy-MM-dd", "dd/MM/yyyy", "dd-MM-yyyy", "d/M/yyyy", "dd/MM/yy"}) {
        // Only the first ten characters are read, so a time after the day doesn't matter:
        // "2024-03-05 10:20" gives 5 March 2024.
        const QDate d = QDate::fromString(t.left(10), QString::fromLatin1(forma));
        // Qt reads a two-digit year as 19yy. "05/03/24" gives 1924, which is before 1950 and
        // becomes 2024; "05/03/85" stays 1985.
        if (d.isValid())
            return d.year() < 1950 && QString::fromLatin1(forma).endsWith(QLatin1String("yy")) ? d.addYears(100) : d;
    }
    const QDateTime d = db::Value::dateFromText(t);
    if (d.isValid())
        return d.date();
    const QDate local = QLocale().toDate(t, QLocale::ShortFormat);
    return local.isValid() ? std::optional<QDate>(local) : std::nullopt;
}

// The mails of a job that went on an attempt of hoje that did not finish: "day|mail|mail", each
// mail percent-encoded. Those of another day are for another report and count for nothing.
QString arranqueChaveEnviados(const Tarefa &t)
{
    return QString::fromLatin1(t.chave) + QStringLiteral("-enviados");
}

QStringList arranqueLeEnviados(const Tarefa &t, const QDate &hoje)
{
    const QStringList partes =
        settings::GetSetting(kArranqueAplicacao, kArranqueSeccao, arranqueChaveEnviados(t), QString()).split(QLatin1Char('|'));
    QStringList enviados;
    // Splitting an empty setting still gives one empty part, so front() is valid here and simply
    // doesn't match the day.
    if (partes.front() != hoje.toString(Qt::ISODate))
        return enviados;
    for (qsizetype i = 1; i < partes.size(); ++i)
        enviados << QUrl::fromPercentEncoding(partes[i].toLatin1());
    return enviados;
}

void arranqueGuardaEnviados(const Tarefa &t, const QDate &hoje, const QStringList &enviados)
{
    // No mails means no setting at all, which is how Executa clears the list after a success.
    if (enviados.isEmpty()) {
        settings::DeleteSetting(kArranqueAplicacao, kArranqueSeccao, arranqueChaveEnviados(t));
        return;
    }
    QStringList partes{hoje.toString(Qt::ISODate)};
    // The encoding turns a "|" inside a name into "%7C", so the separator stays unambiguous when
    // the list is split again.
    for (const QString &e : enviados)
        partes << QString::fromLatin1(QUrl::toPercentEncoding(e));
    settings::SaveSetting(kArranqueAplicacao, kArranqueSeccao, arranqueChaveEnviados(t), partes.join(QLatin1Char('|')));
}

// The busy notice of a job, shown until the job ends.
std::unique_ptr<frmSplash> arranqueAviso(const Tarefa &t)
{
    MensagemAviso = Linguagens2::Traduz(t.textoAviso);
    TamanhoMensagemAviso = 15;
    auto aviso = std::make_unique<frmSplash>();
    aviso->show();
    // Painted at once, because the job that follows may keep the event loop from running.
    aviso->repaint();
    return aviso;
}

} // namespace

const Tarefa &TarefaReclamacoes()
{
    // Tuesdays and Fridays; an hour limit of 10 means from 11:00 on.
    static const Tarefa t{"EnviaEmailReclamacoes", "EnviarEmailReclam", 1, {Qt::Tuesday, Qt::Friday}, 10, 6391, Aviso::Tarde};
    return t;
}

const Tarefa &TarefaRelatorioSemanal()
{
    // Mondays and Thursdays, from 15:00 on.
    static const Tarefa t{"EnviaEmailRelatorioSemanal", "EnviarEmailRelatorioSemanal", 1, {Qt::Monday, Qt::Thursday}, 14, 6390,
                          Aviso::Tarde};
    return t;
}

bool CorreioPrograma::EnviaReclamacoes(QDeadlineTimer limite)
{
    MsgBoxCentrada::Mensagens avisos;
    const bool enviado = FuncoesPublicas::EnviaObrasEmReclamacao(avisos, limite);
    // Messages are gathered during the sending and shown after it, so no box waits for an answer
    // between two mails.
    MsgBoxCentrada::MostraMensagens(avisos);
    return enviado;
}

bool CorreioPrograma::EnviaRelatorioSemanal(QStringList &enviados, const std::function<void()> &guarda, QDeadlineTimer limite)
{
    MsgBoxCentrada::Mensagens avisos;
    const bool enviado = FuncoesPublicas::EnviaRelatoriosDaSemana(avisos, &enviados, guarda, limite);
    MsgBoxCentrada::MostraMensagens(avisos);
    return enviado;
}

QDate UltimoEnvio(const Tarefa &tarefa, const QDate &hoje)
{
    const QString guardado = settings::GetSetting(kArranqueAplicacao, kArranqueSeccao, QString::fromLatin1(tarefa.chave), QString());
    // Seven days back lets a job with no readable day pass the period test for any period up to a
    // week.
    return arranqueLeDia(guardado).value_or(hoje.addDays(-7));
}

bool Executa(const Tarefa &tarefa, const Accao &accao)
{
    // The clock is read once, so the tests and the recorded day agree even when a job runs past
    // midnight.
    const QDateTime agora = Relogio::Agora();
    const QDate hoje = agora.date();
    // With a period of 1, a job sent on the 5th stops here for the rest of the 5th and goes on
    // from the 6th.
    if (hoje < UltimoEnvio(tarefa, hoje).addDays(tarefa.periodoDias))
        return false;
    std::unique_ptr<frmSplash> aviso;
    if (tarefa.aviso == Aviso::Cedo)
        aviso = arranqueAviso(tarefa);
    const bool dia = std::find(tarefa.diasSemana.begin(), tarefa.diasSemana.end(), hoje.dayOfWeek()) != tarefa.diasSemana.end();
    if (!dia || agora.time().hour() <= tarefa.horaLimite)
        return false;
    if (!aviso)
        aviso = arranqueAviso(tarefa);
    bool enviado = false;
    QStringList enviados = arranqueLeEnviados(tarefa, hoje);
    // A file that fails halfway ends this job only: the day stays for the next start, the other
    // job still runs and the start-up's pointer comes back.
    try {
        // The lambda refers to the same list the action fills, so each call of guarda stores the
        // list as it stands at that moment.
        enviado = accao(enviados, [&] { arranqueGuardaEnviados(tarefa, hoje, enviados); });
    } catch (const std::exception &erro) {
        qWarning() << "start-up mail: the job stopped:" << erro.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kArranqueFalhou) + QStringLiteral("\n\n") + Linguagens2::CausaTraduzida(erro), MsgBoxCentrada::Ok);
    }
    // Also reached after an exception: enviado is then still false and the mails added before it
    // are kept for the next attempt.
    arranqueGuardaEnviados(tarefa, hoje, enviado ? QStringList() : enviados);
    if (enviado)
        settings::SaveSetting(kArranqueAplicacao, kArranqueSeccao, QString::fromLatin1(tarefa.chave), hoje.toString(Qt::ISODate));
    // Reports that the action ran, not that it succeeded.
    return true;
}

void Arranque(Correio &correio)
{
    PastaControlo = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo"));
    if (!BaseConfiguracao::ExisteFicheiro(PastaControlo))
        return;
    const std::optional<db::Value> computador = BaseConfiguracao::LeParametro(PastaControlo, QStringLiteral("computador_que_envia_emails"));
    const QString utilizador = FuncoesPublicas::UtilizadorActual();
    // The configured value is trimmed, but the comparison with the user is exact, including case.
    if (!computador || utilizador.isEmpty() || computador->toText().trimmed() != utilizador)
        return;
    // Every early return lies above this line, so the override is matched by the restore at the
    // end.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // One bound for every mail of the start-up: a silent server holds it once, not once per job.
    const QDeadlineTimer limite = FuncoesPublicas::LimiteCorreioArranque();
    if (arranqueOpcaoLigada("EmailReclamacoes"))
        Executa(TarefaReclamacoes(),
                [&correio, limite](QStringList &, const std::function<void()> &) { return correio.EnviaReclamacoes(limite); });
    // Lets windows repaint between the jobs while clicks and keys stay queued, so the user can't
    // start anything in the middle of the start-up.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (arranqueOpcaoLigada("EmailObras"))
        Executa(TarefaRelatorioSemanal(), [&correio, limite](QStringList &enviados, const std::function<void()> &guarda) {
            return correio.EnviaRelatorioSemanal(enviados, guarda, limite);
        });
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QGuiApplication::restoreOverrideCursor();
}

} // namespace EmailsArranque
