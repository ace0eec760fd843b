#pragma once

// How far each case of an action register has gone, and the colours that show it. The action
// plan and the non-conformity register read the same four dates and the efficacy outcome, each
// with its own colours; the action plan also groups its rows by progress.

#include "quality/data/DadosAcoes.h"

#include <QColor>
#include <QDate>

#include <optional>
#include <vector>

namespace ModeloRegistoAcoes {

enum class Regras { PlanoAcoes, NaoConformidades };

// Progress, later stages overriding earlier ones.
enum class Estado { Aberta, Corrigida, Implementada, VerificacaoEmFalta, Fechada };

struct Linha
{
    DadosAcoes::Acao acao;
    Estado estado = Estado::Aberta;
    int posicao = 0;              // load position, 0 for the first row read
    QColor fundo;
    std::optional<QColor> texto; // nothing: the grid's own colour
    bool riscado = false;
};

// The stage of a case on the day hoje: corrected once its correction date is set, implemented
// once the action's date is, with the check overdue when the verification date (or its absence)
// lies before hoje, and closed by any outcome but "" or " ".
Estado EstadoDe(const DadosAcoes::Acao &a, const QDate &hoje);

// The code the registers show for a stage: 1 to 5 in the action plan, 0 to 4 for non-conformities.
int Codigo(Estado e, Regras regras);

// Rows with their colours in the order they are read; the action plan's grouped open first and
// closed last, keeping the read order within a stage.
std::vector<Linha> Linhas(std::vector<DadosAcoes::Acao> acoes, Regras regras, const QDate &hoje);

} // namespace ModeloRegistoAcoes
