#pragma once

// The task grid of a site-planning window on paper (the purchase plans, the general plan, the
// weekly plans, the objectives): the task, its state as a coloured block, two dates coloured by
// their done marks and a free text, whatever the window. One site to the preview with the notes
// box on every page, or a run of sites stacked in one document that goes straight to the printer
// after the last.

#include "planning/print/TabelaObraImpressao.h"
#include "planning/siteplans/reports/TabelaSemanasObra.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace ui {
class FlexGrid;
}

namespace ImprimirCompras2 {

// A grid row as the printout reads it: the grid's columns 1, 14, 8, 9, 15, 10 and 11.
struct Linha
{
    QString tarefa;
    QString estado; // "0", "1", "2": red, yellow, green
    QString data1;
    QString data2;
    QString texto;
    bool feita1 = false;
    bool feita2 = false;
    bool negrito = false; // the grid's column 8 is empty
};

// The rows of a planning window's grid, its title row first.
std::vector<Linha> DaGrelha(const ui::FlexGrid &grelha);

struct Obra
{
    QString obra;
    QString director;
    std::optional<double> ppcMedio;
    std::optional<double> ppcSemana; // -1: a week without a plan
    std::vector<Linha> linhas; // the title row first
};

// The colour behind a cell of a data row (printed column 1 to 4: the state and the two dates),
// or nothing: white. A date is late when it is not done and falls before today.
std::optional<long> CorCelula(const Linha &linha, int coluna, const QDate &hoje);

// One document: the first site's call makes it, the caller keeps it for the run's later sites.
class ExecucaoImpressaoPlanoObra
{
public:
    ExecucaoImpressaoPlanoObra(print::PrintSurface &documento, QWidget *dono);

    // One site: directo false prints it alone with its page header and notes box and shows the
    // preview; directo true stacks it under the run's previous site, the last one printing the
    // document without asking.
    void imprime(const Obra &obra, bool directo, bool ultima);

private:
    impressaoobra::TabelaObra m_tabela;
};

// What a planning window keeps of its grid's printouts: the surface, made when first needed
// (tests give their own), and a run of sites from its first site to its last.
class ImpressaoJanela
{
public:
    ImpressaoJanela();
    ~ImpressaoJanela();

    std::unique_ptr<print::PrintSurface> Doc;

    // The grid of the current site (ObraActual) alone, to the preview.
    void imprime(QWidget *dono, const ui::FlexGrid &grelha, const QString &director);
    // The grid as one site of a run under the site's PPC figures, worked out by the caller for
    // that site; false, with nothing drawn, for a later site when no run was begun.
    bool imprimeNaExecucao(QWidget *dono, const ui::FlexGrid &grelha, const QString &director, const relatoriosobra::PpcObra &ppc,
                           bool primeira, bool ultima);

private:
    print::PrintSurface *documento();
    std::unique_ptr<ExecucaoImpressaoPlanoObra> m_execucao;
};

} // namespace ImprimirCompras2
