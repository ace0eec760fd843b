#pragma once

// The weekly works status e-mails: for every active work under planning control a block of its
// open site tasks, late purchases and consultations, purchases due next week, average PPC and
// days of delay, mailed to its site director and gathered into the general works report for the
// purchasing addresses. The purchase and planning figures come from the site dashboard's
// computation over the work's plan file.

#include "common/MensagensUtilizador.h"
#include "common/registos/EmailsGestao.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace db {
class Database;
}

namespace FuncoesPublicas {

// A bar of 75 cells comparing two percentages: solid green up to the lower one, light green with
// ">" when r rose above q, yellow with "<" when it fell below, red beyond the higher.
QString DesenhaBarraHtml(double q, double r);

// An open task of a work's site task list.
struct TarefaObra
{
    QDate data;
    QString descricao;
    QDate datalimite;
    bool concluido = false;
};
// The work's site tasks by deadline; nothing when it has none (or the table is missing).
std::vector<TarefaObra> TarefasObra(db::Database &base, const QString &obra);

// The block of one work. The three name lists arrive as the dashboard leaves them, each name
// followed by "; ".
QString BlocoObra(const RelatorioObrasEmail::Obra &obra, const std::vector<TarefaObra> &tarefas,
                  RelatorioObrasEmail::Figuras figuras);

// The subjects of a work's weekly mail to its director and of the general report.
QString AssuntoRelatorioObra(const QString &obra);
QString AssuntoRelatorioGeralObras();

// Sends the e-mails. apenasGeral: no director is mailed; confirma, when given, answers the yes/no
// question pergunta before each director's mail (the window shows what avisos holds by then
// first, so the user reads everything in the order it came). The general report always goes. A
// work whose mail fails does not stop the others; avisos ends with one message listing what
// failed. The window shows avisos, in order.
void EnviaRelatorioObras(bool apenasGeral, const std::function<bool(const QString &pergunta)> &confirma,
                         MensagensUtilizador::Mensagens &avisos);

} // namespace FuncoesPublicas
