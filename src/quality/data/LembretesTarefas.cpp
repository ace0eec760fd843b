/*
 * Turns the calendar rows of a month into reminder messages and sends them. Constroi does the
 * selection and wording from rows and people already loaded, LeConta gathers the sending account
 * from the control folder and the settings, and Envia passes each message with that account to a
 * sender function, EnviaSmtp unless the caller gives another. A failure travels back as text in an
 * optional, where an empty optional means the message went.
 */
#include "quality/data/LembretesTarefas.h"

#include "common/Linguagens2.h"
#include "firm/BaseConfiguracao.h"
#include "mail/clsSendMail.h"
#include "platform/settings/Settings.h"

namespace LembretesTarefas {

namespace {

const QString crlf = QStringLiteral("\r\n");

// A parameter that is absent and one stored as null both read as an empty text, so LeConta treats
// them alike.
QString texto(const std::optional<db::Value> &v)
{
    return v && !v->isNull() ? v->toText() : QString();
}

} // namespace

// Going back from the first of the month crosses the year by itself: 15 January 2024 gives 1
// December 2023, and 31 March gives 1 February.
QDate MesReferencia(const QDate &hoje)
{
    return QDate(hoje.year(), hoje.month(), 1).addMonths(-1);
}

std::vector<Mensagem> Constroi(const std::vector<ModeloCalendarioTarefas::Linha> &linhas, bool obras,
                               const ModeloCalendarioTarefas::Pessoas &pessoas, const QDate &referencia,
                               QStringList &semEndereco)
{
    using Estado = ModeloCalendarioTarefas::Estado;
    // Index into the twelve states, January at 0, so a referencia in March reads meses[2]. The
    // rows carry no year, so the caller must have built them for the year of referencia.
    const size_t mes = size_t(referencia.month() - 1);
    const QString periodo = QStringLiteral("%1/%2").arg(Linguagens2::FormataData(referencia, QStringLiteral("MMMM"))).arg(referencia.year());
    std::vector<Mensagem> mensagens;
    QStringList vistos;
    for (const auto &p : pessoas) {
        // An empty name is nobody's, and a name met twice was reported to its first row already.
        if (p.nome.isEmpty() || vistos.contains(p.nome))
            continue;
        // Noted before the rows are looked at, so a repeated name can add neither a second message
        // nor a second entry in semEndereco.
        vistos << p.nome;
        QString corpo = p.nome + QStringLiteral(":") + crlf;
        int linhasPessoa = 0, porFazer = 0, numero = 0;
        QString ultimaObra;
        for (const auto &l : linhas) {
            if (l.pessoa != p.nome)
                continue;
            // A heading opens whenever the work differs from this person's previous row, which
            // needs the rows of a work to stand together. The task numbers start again at 1 under
            // each work.
            if (obras && l.obra != ultimaObra) {
                corpo += crlf + crlf + l.obra + QStringLiteral(":");
                ultimaObra = l.obra;
                numero = 0;
            }
            // Counts every row of the person, done or not: zero rows means no message, while rows
            // with nothing left to do still give a message with its own text.
            ++linhasPessoa;
            if (l.meses[mes] == Estado::Planeado) {
                ++porFazer;
                // Both texts enter through one arg call, so a "%3" typed inside the action is not
                // taken for the place of the cadence.
                corpo += crlf + QStringLiteral("(%1) - %2 (%3)").arg(++numero).arg(l.definicao.acao, l.definicao.cadencia);
            }
        }
        if (linhasPessoa == 0)
            continue;
        if (porFazer == 0)
            corpo += crlf + Linguagens2::Traduz(16146);
        // Tested after the rows, so only people who would have had a message are reported as
        // lacking an address.
        if (p.email.trimmed().isEmpty()) {
            semEndereco << p.nome;
            continue;
        }
        const QString assunto = Linguagens2::Traduz(obras ? 16148 : 16147).arg(p.nome, periodo);
        mensagens.push_back({p.nome, p.email.trimmed(), assunto, corpo});
    }
    return mensagens;
}

std::optional<Conta> LeConta(const QString &pastaControlo)
{
    Conta c;
    c.smtp = texto(BaseConfiguracao::LeParametro(pastaControlo, QStringLiteral("smtp")));
    c.utilizador = texto(BaseConfiguracao::LeParametro(pastaControlo, QStringLiteral("smtp_utilizador")));
    c.qualidade = texto(BaseConfiguracao::LeParametro(pastaControlo, QStringLiteral("email_qualidade_nivel1")));
    c.loginSemCifra = BaseConfiguracao::LoginSemCifraPara(pastaControlo);
    c.remetente = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("EmailRemetenteSGQ"), QString());
    // An empty setting above does not stop the reading; only a password that is not given does,
    // and then no account is answered at all.
    const auto password = BaseConfiguracao::PalavraPasse(pastaControlo, QStringLiteral("smtp_password"));
    if (!password)
        return std::nullopt;
    c.password = *password;
    return c;
}

std::optional<QString> EnviaSmtp(const Conta &conta, const Mensagem &mensagem)
{
    clsSendMail correio;
    QString falha;
    // The explanation arrives by signal while Send runs, and Send itself answers only whether it
    // worked, so the text is kept in falha for the return below.
    QObject::connect(&correio, &clsSendMail::SendFailed, [&falha](const QString &explicacao) { falha = explicacao; });
    correio.setSMTPHost(conta.smtp);
    correio.setFrom(conta.remetente);
    correio.setFromDisplayName(QStringLiteral("Carvelo SGQ"));
    correio.setUseAuthentication(true);
    correio.setLoginSemCifraPara(conta.loginSemCifra);
    correio.setUsername(conta.utilizador);
    correio.setPassword(conta.password);
    QString destinatarios = mensagem.email;
    // The separator is added only with a second recipient, so a blank quality address leaves the
    // person's address alone.
    if (!conta.qualidade.trimmed().isEmpty())
        destinatarios += QStringLiteral(";") + conta.qualidade;
    correio.setRecipient(destinatarios);
    correio.setSubject(mensagem.assunto);
    correio.setReplyToAddress(QString());
    correio.setMessage(mensagem.corpo);
    if (correio.Send())
        return std::nullopt;
    // An empty explanation still has to count as a failure, so a mark stands in for it.
    return falha.isEmpty() ? QStringLiteral("?") : falha;
}

// A failed message does not stop the rest: each is tried once, in order, and its person ends up in
// exactly one of the two lists.
Resultado Envia(const Conta &conta, const std::vector<Mensagem> &mensagens, const Envio &envio)
{
    Resultado r;
    for (const Mensagem &m : mensagens) {
        if (const auto falha = envio(conta, m))
            r.falhados << m.nome + QStringLiteral(": ") + *falha;
        else
            r.enviados << m.nome;
    }
    return r;
}

} // namespace LembretesTarefas
