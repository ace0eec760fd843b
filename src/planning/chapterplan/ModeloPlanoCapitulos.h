#pragma once

// The rows of the chapter-plan grid as data: one per chapter of the budget, its sub-tasks below
// it, and in the resource and purchase views what each task needs; in the value-distribution view
// a TOTAL row closes them. Everything the grid shows is made from here, and every later step (the
// roll-up, the bars, the distribution, the printouts) reads these rows, never the grid's text.

#include "planning/chapterplan/GanttDisposicao.h"
#include "planning/schedule/CalendarioPlanoCapitulos.h"
#include "planning/schedule/DistribuicaoPagamentos.h"
#include "planning/schedule/SemanasRecursos.h"

#include <QString>

#include <vector>

namespace planning {

// The six view flags of the plan window. All false is the work plan.
struct VistasPlano
{
    bool VistaPagamentos = false;
    bool VistaRecursos = false;
    bool VistaPlanoMO = false;
    bool VistaPlanoEQ = false;
    bool VistaTabela = false;
    bool VistaCompras = false;
    bool operator==(const VistasPlano &) const = default;
};

// The views the window's buttons choose.
enum class VistaPlano {
    Trabalhos,           // "Plano de Trabalhos"
    DistribuicaoValores, // "Plano de Pagamentos" button and "Distribuição de valores"
    TabelaPagamentos,    // the payment table
    AtribuicaoRecursos,  // "Plano de MO/EQ" and "Atribuição de Recursos"
    PlanoMaoObra,        // "Plano de Mão de Obra"
    PlanoEquipamentos,   // "Plano de Equipamentos"
    AtribuicaoCompras,   // "Plano de Compras" button and "Atribuição de Compras"
    TabelaCompras,       // the purchase table
};
VistasPlano vistasDe(VistaPlano vista);

enum class TipoLinhaPlano { Capitulo, SubTarefa, Recurso, Compra, Total };

// Levels of the rows that are no chapters (grid column 6).
constexpr int kNivelRecursoCapitulo = 200;
constexpr int kNivelRecursoSubTarefa = 300;

struct LinhaPlano
{
    TipoLinhaPlano tipo = TipoLinhaPlano::Capitulo;
    // The chapter's article ID, the sub-task's ID; on a resource or purchase row the task's.
    qint64 id = 0;
    int nivel = 0; // the chapter's level, kNivelSubTarefa, 200 or 300; unused on the TOTAL row
    bool resumo = false;
    int linhaPlano = -1; // the task's row in the schedule's outline; -1 on the others
    QString tarefa;      // column 1: indented by level
    QString nome;        // column 16: the name without the indent
    // Start, finish (SomaDiasUteis of the duration from the start), duration, latest start.
    QDate inicio, fim, inicioMaisTarde;
    qint64 duracao = 0;
    bool temDuracao = false;
    // A chapter's own value (display currency): its line and the articles directly under it.
    double valor = 0;
    bool temValor = false;
    QString perfil; // payment-profile code (column 19)
    // A resource or purchase row: the assignment's quantity and permanent flag, the resource's
    // type, the resource's or the purchase's ID.
    double quantidade = 0;
    bool permanente = false;
    int tipoRecurso = 0;
    qint64 idRecurso = 0;
};

// The grid columns the model fills.
enum ColunaPlano {
    ColId = 0,
    ColTarefa = 1,
    ColInicio = 2,
    ColFim = 3,
    ColDuracao = 4,
    ColValor = 5,
    ColNivel = 6,
    ColResumo = 7,
    ColQuantidade = 8,
    ColTipo = 9,
    ColMaisTarde = 10,
    ColLinha = 12,
    ColNome = 16,
    ColPermanente = 17,
    ColPerfilNome = 18,
    ColPerfil = 19,
    ColPrecedencias = 20,
    ColPrimeiroMes = 21,
};

class ModeloPlanoCapitulos
{
public:
    // Builds the rows of plan `plano` (read, scheduled and rolled up) for the views given: values
    // from the pricing engine over the plan's own articles, payment profiles, and the resource
    // or purchase rows with one query each. Writes nothing; the layer's error reaches the caller.
    static ModeloPlanoCapitulos carrega(db::Database &orcamento, const CalendarioPlanoCapitulos &plano, const VistasPlano &vistas);

    int linhas() const { return int(m_linhas.size()); }
    const LinhaPlano &linha(int i) const { return m_linhas[std::size_t(i)]; }
    const std::vector<LinhaPlano> &todas() const { return m_linhas; }
    // Rows that get a bar: all but the TOTAL row.
    int linhasComBarra() const;
    // The total value of the plan: every article valued, inside a chapter or not.
    double PrecoTotal() const { return m_precoTotal; }

    // The text of a task column (0 to 20) of row i, as the grid shows it; the grid row is i + 1.
    QString texto(int i, int coluna) const;
    // The name of a payment profile code: "uniforme" ... "toda a obra"; empty for other codes.
    static QString nomePerfil(const QString &codigo);
    // A plan date as the grid shows it; empty when the date is invalid.
    static QString textoData(const QDate &data);

    // The bars, markers and resource bands over the time axis (twips, y from the top of the
    // first data row); alturas holds each data row's height.
    void colocaBarras(const EixoMeses &eixo, const std::vector<int> &alturas, const QDate &inicioReal,
                      const QDate &fimReal, const VistasPlano &vistas);
    const GanttDisposicao &desenho() const { return m_desenho; }

    // The value distribution over the axis's months: each row's amounts (empty for a row with
    // none) and the month totals. colocaBarras then prints them in the value-distribution view.
    void distribuiValores(const EixoMeses &eixo, const QDate &inicioReal, const QDate &fimReal);
    const std::vector<std::vector<double>> &montantes() const { return m_montantes; }
    const TotaisDistribuicao &totaisMensais() const { return m_totais; }
    // The resource rows as the weekly plans read them.
    std::vector<UsoRecurso> usosRecursos() const;

private:
    std::vector<LinhaPlano> m_linhas;
    double m_precoTotal = 0;
    GanttDisposicao m_desenho;
    std::vector<std::vector<double>> m_montantes;
    TotaisDistribuicao m_totais;
};

} // namespace planning
