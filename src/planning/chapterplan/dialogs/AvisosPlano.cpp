/*
 * Gates and words the plan dialogs' writes: one check before a write, one report after a failure,
 * and one field description for refusals.
 */
#include "planning/chapterplan/dialogs/AvisosPlano.h"

#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "planning/chapterplan/ModeloPlanoCapitulos.h"

#include <QDebug>

namespace AvisosPlano {

namespace {

constexpr int kTextoBloqueado = 506;

} // namespace

bool PodeGravar(bool bloqueado)
{
    if (!bloqueado)
        return true;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoBloqueado), MsgBoxCentrada::Ok);
    return false;
}

void AvisaFalha(const char *janela, const std::exception &erro, bool bloqueio)
{
    qWarning() << janela << erro.what();
    // A lock found during the write shows the same text as PodeGravar, so both cases read alike;
    // the exception's wording then reaches only the log.
    if (bloqueio)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoBloqueado), MsgBoxCentrada::Ok);
    else
        MsgBoxCentrada::MostraMensagem(MensagemGravacao::TextoFalha(erro), MsgBoxCentrada::Informacao);
}

MensagemGravacao::Campo CampoData(const QString &campo, const QString &rotulo)
{
    return {campo, MensagemGravacao::RotuloSemDoisPontos(rotulo), [](const db::Value &v) {
                const QDate data = v.toDate().date();
                // A value that is no valid date falls back to its raw text.
                return data.isValid() ? planning::ModeloPlanoCapitulos::textoData(data) : v.toText();
            }};
}

} // namespace AvisosPlano
