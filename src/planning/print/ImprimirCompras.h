#pragma once

// A site's purchase list on paper, as the site's dashboard shows it: each purchase with its
// consultation and award deadlines, its planned start and "Adjudicado" once awarded, a late
// consultation in blue italics and a late purchase in red, bold and underlined. One site to the
// preview with the notes box on every page, or a run of sites stacked in one document that goes
// straight to the printer after the last.

#include "planning/print/TabelaObraImpressao.h"

#include <QString>

#include <optional>
#include <vector>

namespace ImprimirCompras {

struct Compra
{
    QString compra;
    QString dataConsulta;
    QString dataAdjudicacao;
    QString inicio;
    bool adjudicado = false;
    bool consultaAtrasada = false;
    bool compraAtrasada = false;
};

struct Obra
{
    QString obra;
    QString director;
    std::optional<double> ppcMedio;
    std::optional<double> ppcSemana; // -1: a week without a plan
    std::vector<Compra> compras;
};

// One document: the first site's call makes it, the caller keeps it for the run's later sites.
class ExecucaoImpressaoCompras
{
public:
    ExecucaoImpressaoCompras(print::PrintSurface &documento, QWidget *dono);

    // One site: directo false prints it alone with its page header and notes box and shows the
    // preview; directo true stacks it under the run's previous site, the last one printing the
    // document without asking.
    void imprime(const Obra &obra, bool directo, bool ultima);

private:
    impressaoobra::TabelaObra m_tabela;
};

} // namespace ImprimirCompras
