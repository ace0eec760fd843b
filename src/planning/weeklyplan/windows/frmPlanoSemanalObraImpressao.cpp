// The budget board's print commands: each fixes the last row to print and hands its report key to
// the print dialog, whose printout reads the board when it runs.

#include "planning/weeklyplan/windows/frmPlanoSemanalObra.h"

#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "planning/print/FotografiaPlanoSemanal.h"
#include "platform/ui/FlexGrid.h"

#include <algorithm>

int frmPlanoSemanalObra::UltimaLinhaPreenchida(int coluna) const
{
    return planosemanal::fotografaQuadro(*Quadro, m_diasemana, m_nomeObra, m_nsemanas).ultimaPreenchida(coluna);
}

void frmPlanoSemanalObra::Imprimir()
{
    UltimaLinhaImprimir = std::max(UltimaLinhaPreenchida(planosemanal::Coluna::TarefaSemana),
                                   UltimaLinhaPreenchida(planosemanal::Coluna::Tarefa));
    ImprimirPlanoDetalhado();
}

void frmPlanoSemanalObra::Imprimir2_Click()
{
    Imprimir();
}

void frmPlanoSemanalObra::ImprimirComDetalhes_Click()
{
    UltimaLinhaImprimir = UltimaLinhaPreenchida(planosemanal::Coluna::Tarefa);
    ImprimirPlanoDetalhado5S(true, true);
}

void frmPlanoSemanalObra::ImprimirPSemanal_Click()
{
    // The previous week's PPC is not asked for here: this board prints whatever it holds.
    UltimaLinhaImprimir = UltimaLinhaPreenchida(planosemanal::Coluna::TarefaSemana);
    FuncoesPublicas::PedeImpressao(this, QStringLiteral("PlanoSemanal3"));
}

void frmPlanoSemanalObra::ImprimirPlanoDetalhado()
{
    FuncoesPublicas::PedeImpressao(this, QStringLiteral("PlanoSemanal1"));
}

void frmPlanoSemanalObra::ImprimirPlanoDetalhado5S(bool, bool)
{
    FuncoesPublicas::PedeImpressao(this, QStringLiteral("PlanoSemanal2"));
}
