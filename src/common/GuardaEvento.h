#pragma once

#include "common/Globais.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"

#include <QDebug>
#include <QString>

#include <exception>
#include <utility>

// The last guard of an event handler: whatever the handler lets through is logged and the user
// told that the operation could not be done (or, when another user's write held the file past
// the wait, that nothing was saved), instead of the exception leaving the event. False when the
// handler failed.
template <typename Passo>
bool GuardaEvento(const QString &janela, const char *handler, Passo &&passo)
{
    try {
        std::forward<Passo>(passo)();
        return true;
    } catch (const std::exception &erro) {
        qWarning() << janela << handler << "failed:" << erro.what();
        MsgBoxCentrada::MostraMensagem(MensagemGravacao::TextoFalha(erro), MsgBoxCentrada::Informacao);
        return false;
    } catch (...) {
        qWarning() << janela << handler << "failed";
    }
    MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
    return false;
}
