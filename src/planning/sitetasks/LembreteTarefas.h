#pragma once

// The reminder of the open tasks of a task list, as one HTML message: for one site or a set of
// sites to the site director the opener named, for all sites to the firm's quality address.
// build makes the message without touching anything; EnviaComConfirmacao reads the firm's
// account, has the window ask the user and sends it.

#include "common/MensagensUtilizador.h"
#include "planning/sitetasks/ListaTarefas.h"

#include <QDate>
#include <QString>

#include <functional>

namespace LembreteTarefas {

enum class Modo { Obra, VariasObras, Todas };

struct Mensagem
{
    QString assunto;
    QString destinatarios; // ";" between addresses
    QString html;
};

// The open tasks of the list that pass the responsible filter (exact; empty: everyone), one
// numbered line each, the late ones in red; in all-sites mode under each site's heading with the
// numbering started again, with several sites under each site's heading running on. Every text
// from the data is escaped.
Mensagem constroi(const ListaTarefas::Lista &lista, Modo modo, const QString &filtro, const QString &obra,
               const QString &destinatarios, const QDate &hoje);

// The addresses of the person of that name in responsaveis (the first row); empty when none.
QString EmailDe(const db::Database &base, const QString &nome);

// Whether the reminder went, and what the window tells the user of it.
struct Envio
{
    bool enviado = false;
    MensagensUtilizador::Mensagens mensagens;
};

// Builds the message of the list for the director dirobra (all sites: the quality address),
// has confirma ask the user about its subject and recipients (pergunta, a yes/no question), and
// sends it with the firm's account when the answer is yes. Says what is missing (recipient,
// sender, server), asking nothing and sending nothing then; says why a send failed, and that it
// went; says nothing when the user declined. The sender is the quality system's: configur's
// email_remetente where the firm's file has it, else the setting "EmailRemetenteSGQ" the other
// quality reminders use. porta: the server's port, 0 for the mail client's default.
Envio EnviaComConfirmacao(const QString &pastaControlo, const ListaTarefas::Lista &lista, Modo modo, const QString &filtro,
                          const QString &obra, const QString &dirobra, const std::function<bool(const QString &pergunta)> &confirma,
                          int porta = 0);

} // namespace LembreteTarefas
