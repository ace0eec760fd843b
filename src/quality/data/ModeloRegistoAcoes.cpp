/*
 * Works out the stage of each action from its dates and outcome, then dresses the row in the
 * colours of its register. Linhas calls EstadoDe for every action and picks the background, text
 * colour and strike-out from the answer. The numeric order of Estado matters beyond this: both the
 * code shown and the grouping of the action plan are taken from it.
 */
#include "quality/data/ModeloRegistoAcoes.h"

#include <algorithm>

namespace ModeloRegistoAcoes {

// Each test overwrites the one before, so their order is the rule: an outcome closes a case even
// when no date is set. With the action implemented and the check due on 10 May, the case is still
// Implementada on 10 May and VerificacaoEmFalta from the 11th.
Estado EstadoDe(const DadosAcoes::Acao &a, const QDate &hoje)
{
    Estado e = Estado::Aberta;
    if (DadosAcoes::DataDefinida(a.acData))
        e = Estado::Corrigida;
    if (DadosAcoes::DataDefinida(a.amData)) {
        e = Estado::Implementada;
        // The stored "no date" is before any today, so an unset check date counts as overdue.
        if (a.veData.isValid() && a.veData < hoje)
            e = Estado::VerificacaoEmFalta;
    }
    if (!a.veEficaz.isEmpty() && a.veEficaz != QLatin1String(" "))
        e = Estado::Fechada;
    return e;
}

// Takes the position in the enum, so reordering Estado would change the codes: Fechada is 4 for
// non-conformities and 5 in the action plan.
int Codigo(Estado e, Regras regras) { return int(e) + (regras == Regras::PlanoAcoes ? 1 : 0); }

std::vector<Linha> Linhas(std::vector<DadosAcoes::Acao> acoes, Regras regras, const QDate &hoje)
{
    const QColor corrigida = regras == Regras::PlanoAcoes ? QColor(170, 230, 230) : QColor(240, 240, 220);
    std::vector<Linha> linhas;
    linhas.reserve(acoes.size());
    for (size_t i = 0; i < acoes.size(); ++i) {
        Linha l;
        // The state must be worked out before the action is moved into the row further down, which
        // leaves the source element emptied.
        l.estado = EstadoDe(acoes[i], hoje);
        l.posicao = int(i);
        l.acao = std::move(acoes[i]);
        switch (l.estado) {
        case Estado::Aberta:
            l.fundo = QColor(255, 255, 255);
            break;
        case Estado::Corrigida:
            l.fundo = corrigida;
            break;
        case Estado::Implementada:
            l.fundo = QColor(200, 200, 200);
            break;
        case Estado::VerificacaoEmFalta:
            l.fundo = QColor(200, 200, 200);
            l.texto = QColor(255, 0, 0);
            break;
        case Estado::Fechada:
            l.fundo = QColor(160, 160, 160);
            l.texto = QColor(0, 0, 0);
            l.riscado = true;
            break;
        }
        linhas.push_back(std::move(l));
    }
    // Runs after posicao is set, so each row still knows its place in the load once it has been
    // moved.
    if (regras == Regras::PlanoAcoes)
        std::stable_sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) { return a.estado < b.estado; });
    return linhas;
}

} // namespace ModeloRegistoAcoes
