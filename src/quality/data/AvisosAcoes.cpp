/*
 * Sends one notice by looking up the address, then the account, and handing both to the sender
 * kept in envio(), which DefineEnvio can replace.
 */
#include "quality/data/AvisosAcoes.h"

#include "common/Linguagens2.h"
#include "firm/BaseConfiguracao.h"

#include <QDebug>

namespace AvisosAcoes {

namespace {

constexpr int kSemDestinatario = 6751;
constexpr int kSemPalavraPasse = 6752;

// Returns a reference to the one stored sender, made on first use, so that an assignment in
// DefineEnvio reaches each later Envia.
LembretesTarefas::Envio &envio()
{
    static LembretesTarefas::Envio e = LembretesTarefas::EnviaSmtp;
    return e;
}

} // namespace

void DefineEnvio(LembretesTarefas::Envio e) { envio() = e ? std::move(e) : LembretesTarefas::Envio(LembretesTarefas::EnviaSmtp); }

// A missing or blank address ends the call before the account is read. Standard exceptions are
// logged and returned as text, so the caller has one result to test.
std::optional<QString> Envia(const QString &pastaControlo, const QString &destinatario, const QString &assunto, const QString &corpo)
{
    try {
        const std::optional<db::Value> para = BaseConfiguracao::LeParametro(pastaControlo, destinatario);
        const QString endereco = para ? para->toText().trimmed() : QString();
        if (endereco.isEmpty())
            return Linguagens2::Traduz(kSemDestinatario).arg(destinatario);
        std::optional<LembretesTarefas::Conta> conta = LembretesTarefas::LeConta(pastaControlo);
        if (!conta)
            return Linguagens2::Traduz(kSemPalavraPasse);
        // The notice goes to the one department address, not to a person with a copy.
        conta->qualidade.clear();
        return envio()(*conta, {QString(), endereco, assunto, corpo});
    } catch (const std::exception &e) {
        qWarning() << "The corrective-action notice could not be sent:" << e.what();
        return Linguagens2::CausaTraduzida(e);
    }
}

} // namespace AvisosAcoes
