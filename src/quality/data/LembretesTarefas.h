#pragma once

// The reminders of tasks not done: for each person responsible, the tasks of the month before
// this one that are planned and not marked done, in one message to the person and the quality
// department. The month is always the one before today's, read from the task files whatever
// year a calendar shows.

#include "quality/data/ModeloCalendarioTarefas.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace LembretesTarefas {

struct Mensagem
{
    QString nome;  // the person
    QString email; // the person's address
    QString assunto;
    QString corpo; // lines ending in CR LF
};

// The month the reminders report on hoje: the first day of the month before.
QDate MesReferencia(const QDate &hoje);

// The messages of the rows of a view (every row, whoever's it is), in the people's order: one for
// each person who has rows, none for a person without. The site-direction rows are grouped under
// their works. People without an address are left out and named in semEndereco.
std::vector<Mensagem> Constroi(const std::vector<ModeloCalendarioTarefas::Linha> &linhas, bool obras,
                               const ModeloCalendarioTarefas::Pessoas &pessoas, const QDate &referencia,
                               QStringList &semEndereco);

// The firm's account, from the first record of its configuration.
struct Conta
{
    QString smtp;
    QString utilizador;
    QString password;
    QString remetente;  // the quality department's sender address (a setting)
    QString qualidade;  // the quality department's recipients
    QString loginSemCifra; // the server that may have the login without encryption; empty: none
};

// Reads the account of the control folder; the password from where the firm keeps it. Nothing
// when the user declines to give the password.
std::optional<Conta> LeConta(const QString &pastaControlo);

// Sends one message; answers the failure's explanation, or nothing when it went.
using Envio = std::function<std::optional<QString>(const Conta &, const Mensagem &)>;
std::optional<QString> EnviaSmtp(const Conta &conta, const Mensagem &mensagem);

struct Resultado
{
    QStringList enviados;  // the people reached
    QStringList falhados;  // "person: why"
};

Resultado Envia(const Conta &conta, const std::vector<Mensagem> &mensagens, const Envio &envio = EnviaSmtp);

} // namespace LembretesTarefas
