#include "indicators/RegistoGestao.h"

#include "common/FuncoesPublicasAtraso.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/registos/EmailsGestao.h"
#include "common/registos/RelatoriosGestao.h"
#include "indicators/management/ReclamacoesEmail.h"
#include "indicators/management/RelatorioObras.h"
#include "indicators/management/RelatoriosSGQ.h"

#include <QGuiApplication>

#include <utility>

namespace FuncoesPublicas {

namespace {

constexpr int kRegistoEnviado = 6389;
constexpr int kRegistoResumoFalhou = 6393;
constexpr int kRegistoNaoPreparado = 6960;

// A report for a window of another area: one that fails halfway through its reading says so and
// gives nothing, so the caller shows and sends nothing.
QString registoRelatorioOuAviso(const std::function<QString(Contexto &)> &gera)
{
    const Preparado p = PreparaNoPrograma(gera);
    if (p.falha)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kRegistoNaoPreparado).arg(*p.falha), MsgBoxCentrada::Ok);
    return p.texto;
}

// The works e-mails: what the sending has said so far is shown before each question, so the user
// reads everything in the order it happened.
void registoEnviaRelatorioObras(bool apenasGeral, bool confirmaCada)
{
    MsgBoxCentrada::Mensagens avisos;
    const auto confirma = [&avisos](const QString &pergunta) {
        MsgBoxCentrada::MostraMensagens(std::exchange(avisos, {}));
        return MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::SimNao) == MsgBoxCentrada::Sim;
    };
    EnviaRelatorioObras(apenasGeral, confirmaCada ? std::function<bool(const QString &)>(confirma) : nullptr, avisos);
    MsgBoxCentrada::MostraMensagens(avisos);
}

// The complaints list's button: the pointer busy while it sends, and a word once it went.
bool registoEnviaReclamacoes()
{
    MsgBoxCentrada::Mensagens avisos;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool enviado = EnviaObrasEmReclamacao(avisos);
    QGuiApplication::restoreOverrideCursor();
    if (enviado)
        avisos.push_back({Linguagens2::Traduz(kRegistoEnviado), MsgBoxCentrada::Ok});
    MsgBoxCentrada::MostraMensagens(avisos);
    return enviado;
}

} // namespace

void RegistaRelatoriosGestao()
{
    RelatoriosGestao::Define({[] { return registoRelatorioOuAviso([](Contexto &c) { return GeraRelatorioGeral(c); }); },
                              [](const QString &diretor) {
                                  return registoRelatorioOuAviso([&diretor](Contexto &c) { return GeraRelatorioProducao(c, diretor); });
                              },
                              [](const QString &html, const QString &destinatario) {
                                  MsgBoxCentrada::Mensagens avisos;
                                  const bool enviado = EnviaRelatorioSemanal(html, destinatario, avisos);
                                  MsgBoxCentrada::MostraMensagens(avisos);
                                  return enviado;
                              }});
    DefineResumoAtraso([](const QString &obra) {
        // A delay register that fails halfway through its reading says so in place of the summary.
        const Preparado p = PreparaNoPrograma([&obra](Contexto &c) { return TextoResumoAtraso(c, obra); });
        MsgBoxCentrada::MostraMensagem(p.falha ? Linguagens2::Traduz(kRegistoResumoFalhou).arg(obra, *p.falha) : p.texto,
                                       MsgBoxCentrada::Ok);
    });
    RelatorioObrasEmail::DefineEnvio(registoEnviaRelatorioObras);
    EmailReclamacoes::DefineEnvio(registoEnviaReclamacoes);
}

} // namespace FuncoesPublicas
