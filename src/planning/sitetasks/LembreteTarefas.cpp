/*
 * Turns a loaded task list into one HTML reminder and mails it once the user has agreed. The
 * recipients come from the firm's parameters for all sites, or from the responsaveis table for one
 * or several. constroi works only on what it is handed, while EnviaComConfirmacao does the
 * reading, asking and sending around it. The checks run in a fixed order: recipient, sender,
 * server, the user's answer, then the password. Each of them can end the call before the mail
 * client is created.
 */
#include "planning/sitetasks/LembreteTarefas.h"

#include "common/Linguagens2.h"
#include "common/MensagensUtilizador.h"
#include "common/Relogio.h"
#include "costcontrol/data/BaseControlo.h"
#include "firm/BaseConfiguracao.h"
#include "mail/clsSendMail.h"
#include "platform/db/RowReader.h"
#include "platform/settings/Settings.h"

#include <QGuiApplication>
#include <QDebug>
#include <QLocale>

namespace LembreteTarefas {

namespace {

// Numbers of the translated texts that EnviaComConfirmacao reports its outcome with; the first and
// the fourth take an argument.
constexpr int kLembreteSemDestinatario = 6653;
constexpr int kLembreteSemRemetente = 6654;
constexpr int kLembreteEnviado = 6655;
constexpr int kLembreteFalhou = 6656;
constexpr int kLembreteSemServidor = 6657;

// Escaping has to come before the breaks are put in, or the inserted <br> would itself be escaped
// and show as text. "a<b\r\nc" becomes "a&lt;b<br>c".
QString lembreteHtml(const QString &texto)
{
    // Line breaks of a description stay breaks.
    QString t = texto.toHtmlEscaped();
    // The pair goes first: replaced one character at a time, "\r\n" would give two breaks instead
    // of one.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    t.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    t.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    return t;
}

// Short date in the format of the program's chosen language; a missing date gives empty text, so a
// line without a deadline is still built.
QString lembreteData(const std::optional<QDate> &d)
{
    return d ? Linguagens2::LocalIdioma().toString(*d, QLocale::ShortFormat) : QString();
}

// One task as "<br>n-(date) description deadline text". The break leads the line, so headings and
// lines can be appended in any order without a separator. The caller owns the numbering.
QString lembreteLinha(int n, const ListaTarefas::Tarefa &t)
{
    return QStringLiteral("<br>") + QString::number(n) + QStringLiteral("-(") + lembreteHtml(lembreteData(t.data))
           + QStringLiteral(") ") + lembreteHtml(t.descricao) + QStringLiteral(" ")
           + lembreteHtml(Linguagens2::Traduz(16101).arg(lembreteData(t.datalimite)));
}

// An absent parameter, a Null one and one holding only blanks all come back as empty text, so
// callers need a single isEmpty() test.
QString lembreteParametro(const QString &pasta, const char *coluna)
{
    const std::optional<db::Value> v = BaseConfiguracao::LeParametro(pasta, QString::fromLatin1(coluna));
    return v && !v->isNull() ? v->toText().trimmed() : QString();
}

} // namespace

// Relies on the tasks of one site standing together in the list: a heading is written whenever the
// site differs from that of the last task kept. The day is passed in rather than read here, so the
// same input gives the same message.
Mensagem constroi(const ListaTarefas::Lista &lista, Modo modo, const QString &filtro, const QString &obra,
               const QString &destinatarios, const QDate &hoje)
{
    Mensagem m;
    m.destinatarios = destinatarios;
    QString corpo = QStringLiteral("<font size='2' face='Arial'><b>") + lembreteHtml(Linguagens2::Traduz(16100) + QStringLiteral(" "))
                    + QStringLiteral("</b><br>");
    if (modo == Modo::Todas) {
        m.assunto = Linguagens2::Traduz(16149);
    } else {
        m.assunto = Linguagens2::Traduz(16150).arg(obra);
        // A single site is named once at the top. With several sites the names come inside the
        // loop instead, before each one's tasks.
        if (modo == Modo::Obra && !obra.isEmpty())
            corpo += QStringLiteral("<br><br><b>") + lembreteHtml(Linguagens2::Traduz(7228) + QStringLiteral(" ") + obra) + QStringLiteral("</b><br>");
    }
    int n = 1;
    QString anterior;
    // Needed besides the comparison, because a first task with an empty site would equal the
    // initial empty anterior and get no heading.
    bool primeira = true;
    for (const ListaTarefas::Tarefa &t : lista.tarefas) {
        // Skipping happens before the site change is noted, so a site whose tasks are all done or
        // filtered out leaves no empty heading.
        if (t.concluido || (!filtro.isEmpty() && t.responsavel != filtro))
            continue;
        const bool novaObra = primeira || t.obra != anterior;
        primeira = false;
        anterior = t.obra;
        if (modo == Modo::Todas) {
            if (novaObra) {
                corpo += QStringLiteral("<b><br><br>") + lembreteHtml(Linguagens2::Traduz(7228) + QStringLiteral(" ") + t.obra) + QStringLiteral("</b><br>");
                // Numbering restarts per site here only; in the other modes n runs on through the
                // whole message.
                n = 1;
            }
            corpo += lembreteLinha(n, t);
        } else {
            if (modo == Modo::VariasObras && novaObra)
                corpo += QStringLiteral("<br><br><b>") + lembreteHtml(t.obra) + QStringLiteral(":</b>");
            // Strictly before today: a task due today is not late, and one without a deadline
            // never is.
            const bool atrasada = t.datalimite && *t.datalimite < hoje;
            if (atrasada)
                corpo += QStringLiteral("<span style='color:#FF0000'>") + lembreteLinha(n, t) + QStringLiteral("</span>");
            else
                corpo += lembreteLinha(n, t);
        }
        ++n;
    }
    m.html = corpo + QStringLiteral("</font>");
    return m;
}

// Ordering by ID makes the choice repeatable when a name occurs twice. An unknown name and a blank
// address both give empty text.
QString EmailDe(const db::Database &base, const QString &nome)
{
    db::RowReader rs(base, QStringLiteral("SELECT email FROM responsaveis WHERE nome = ? ORDER BY ID"), {nome});
    return rs.next() ? rs.toText(0).trimmed() : QString();
}

// enviado is true only on the last return. A refusal returns no messages, while a missing detail
// or a failed send returns one warning.
Envio EnviaComConfirmacao(const QString &pastaControlo, const ListaTarefas::Lista &lista, Modo modo, const QString &filtro,
                          const QString &obra, const QString &dirobra, const std::function<bool(const QString &pergunta)> &confirma,
                          int porta)
{
    const auto aviso = [](const QString &texto) { return Envio{false, {{texto, MensagensUtilizador::Aviso}}}; };
    QString destinatarios;
    if (modo == Modo::Todas) {
        destinatarios = lembreteParametro(pastaControlo, "email_qualidade_nivel1");
    } else {
        // A file that cannot be read does not end the call here: the recipients stay empty and the
        // check below reports them as missing. The cause goes to the log.
        try {
            const db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(pastaControlo), db::Database::Mode::ReadOnly);
            destinatarios = EmailDe(base, dirobra);
        } catch (const std::exception &e) {
            qWarning() << "The task reminder could not read the people responsible:" << e.what();
        }
    }
    const Mensagem m = constroi(lista, modo, filtro, obra, destinatarios, Relogio::Hoje());
    if (m.destinatarios.isEmpty()) {
        // Names what has to be filled in: the parameter for all sites, otherwise the person whose
        // address was looked up.
        const QString quem = modo == Modo::Todas ? QStringLiteral("email_qualidade_nivel1") : dirobra;
        return aviso(Linguagens2::Traduz(kLembreteSemDestinatario).arg(quem));
    }
    const QString servidor = lembreteParametro(pastaControlo, "smtp");
    QString remetente = lembreteParametro(pastaControlo, "email_remetente");
    // The firm's own sender wins; the setting is read only when that parameter is empty.
    if (remetente.isEmpty())
        remetente = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("EmailRemetenteSGQ"), QString())
                        .trimmed();
    if (remetente.isEmpty())
        return aviso(Linguagens2::Traduz(kLembreteSemRemetente));
    if (servidor.isEmpty())
        return aviso(Linguagens2::Traduz(kLembreteSemServidor));
    const QString pergunta = Linguagens2::Traduz(16151).arg(m.assunto, m.destinatarios);
    if (!confirma(pergunta))
        return {};
    // Fetched only after the user has said yes. Without a value the call ends as a refusal does,
    // with no message.
    const std::optional<QString> palavraPasse = BaseConfiguracao::PalavraPasse(pastaControlo, QStringLiteral("smtp_password"));
    if (!palavraPasse)
        return {};
    clsSendMail correio;
    QString falha;
    // falha is filled while Send() runs and read only after it has returned false.
    QObject::connect(&correio, &clsSendMail::SendFailed, [&falha](const QString &explicacao) { falha = explicacao; });
    correio.setSMTPHost(servidor);
    // With 0 or less the port is left untouched and the mail client keeps its own default.
    if (porta > 0)
        correio.setSMTPPort(porta);
    correio.setFrom(remetente);
    correio.setFromDisplayName(lembreteParametro(pastaControlo, "nome_remetente"));
    correio.setUseAuthentication(true);
    correio.setLoginSemCifraPara(BaseConfiguracao::LoginSemCifraPara(pastaControlo));
    correio.setUsername(lembreteParametro(pastaControlo, "smtp_utilizador"));
    correio.setPassword(*palavraPasse);
    correio.setSubject(m.assunto);
    correio.setReplyToAddress(QString());
    correio.setAsHTML(true);
    correio.setPriority(1);
    correio.setRecipient(m.destinatarios);
    correio.setMessage(m.html);
    // Override cursors stack in Qt, so this call needs exactly one restore, done before the result
    // is looked at so that both outcomes get the normal cursor back.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool enviado = correio.Send();
    QGuiApplication::restoreOverrideCursor();
    if (!enviado)
        return aviso(Linguagens2::Traduz(kLembreteFalhou).arg(falha.trimmed()));
    return {true, {{Linguagens2::Traduz(kLembreteEnviado), MensagensUtilizador::Informacao}}};
}

} // namespace LembreteTarefas
