#pragma once

// The yearly results per work: for one calendar year, every work with supplier lines in it, its
// year-to-date result (credits less debits) at the end of each month, and eight rows of monthly
// totals over the works. The credits come from the own client documents or from the outside
// program's postings; everything else from the cost-control database. Every source is read once
// per load for all works and each line binned by its own day into the month whose deferral
// window holds it. No widget: the yearly window shows what this answers.

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace ResultadosAnuais {

enum class Fonte { Proprias, Externa };

struct Pedido
{
    int ano = 0;
    Fonte fonte = Fonte::Proprias;
    int dc = 0; // client deferral days
    int df = 0; // supplier deferral days
    QDate hoje;
    QString pastaEmpresa; // the outside program's company folder (Externa only)
};

// What one work's month adds up to.
struct MesObra
{
    double creditos = 0;
    double debitos = 0;
    double indiretos = 0;
    double maoObra = 0; // labour and equipment together
    double equipamentos = 0;
    double maoObraSub = 0; // the supplier lines of labour suppliers
};

struct Obra
{
    QString codigo;
    std::array<MesObra, 12> meses;
    // The year-to-date result at the end of each month computed; nothing for the others.
    std::array<std::optional<double>, 12> celula;
};

// The eight total rows, in the order they are shown.
enum LinhaTotal { Creditos, Debitos, Indiretos, MaoObra, MaoObraSub, PercentagemMaoObra, SaldoMes, SaldoAcumulado, NumTotais };

// Their captions, as the grid shows them.
QString LegendaTotal(int linha);
// A total as the grid shows it: whole units, the labour share followed by "%".
QString TextoTotal(int linha, double valor);

struct Resultado
{
    std::vector<Obra> obras;
    // Months January .. mesesCalculados - 1 were computed; the others stay blank.
    int mesesCalculados = 0;
    // Per total row and month; nothing where the row is left blank.
    std::array<std::array<std::optional<double>, 12>, NumTotais> totais;
    // The labour and equipment of the last month computed, over the works.
    double custoMaoObraTotal = 0;
    double custoEquipamentosTotal = 0;
};

// The first day of each month's client window that lies after hoje stops the months there.
int MesesCalculados(int ano, int dc, const QDate &hoje);

// The year of the request. Throws the database layer's error when the file cannot be read, and
// xbase::Error when the outside program's tables cannot be.
Resultado Calcula(const db::Database &base, const Pedido &pedido);

// The totals of the works' cells as shown (each rounded to whole units): a month whose cells sum
// to 0 gets none; the labour share and the month's balance need credits accumulated over the
// months shown.
void CalculaTotais(Resultado &resultado);

} // namespace ResultadosAnuais
