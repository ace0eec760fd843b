#pragma once

// The one place that prices a budget. Every window, printout and file that shows or stores an
// article's or an activity's price asks this engine, which computes it from the stored rows:
// never from a grid's text, never through a hidden window.
//
// Costs are in escudos and never rounded. An activity costs its own resources plus its
// sub-activities at any depth, each activity computed once per engine; an article's unit cost
// is its direct price (Null counts as 0) plus its resources plus its activities. Terms are always
// added in the rows' ID order, so an article priced on its own gives the very same double as the
// same article priced with the whole budget.

#include "platform/db/Database.h"

#include <QString>

#include <optional>
#include <unordered_map>
#include <vector>

namespace TabelasOrcamento {

// The table a budget window reads for one of the budget's tables: its re-budgeting copy (RO…)
// while re-budgeting, except Medicoes and Grupos, which have none.
QString Nome(const QString &tabela, bool reorcamentacao);
// The same for the current mode (ModoReorcamentacao).
QString Nome(const QString &tabela);

} // namespace TabelasOrcamento

class MotorPrecos
{
public:
    enum class Leitura {
        Completa, // every composition row read at once: a whole list's load
        APedido,  // only what the asked-for articles and activities reach, read when first asked
    };

    // Prices the budget open in orcamento, from its re-budgeting copies when asked. A Completa
    // engine reads the tables here; the layer's error goes to the caller.
    MotorPrecos(db::Database orcamento, bool reorcamentacao, Leitura leitura = Leitura::APedido);

    // The activity's own resources: sum of quantity x unit price of its ActvRecursos rows.
    double CustoProprioActividade(qint64 actividade);
    // Own resources plus every sub-activity at any depth, each path counted. A link that closes
    // a loop adds nothing, and the loop is kept in Ciclos().
    double CustoActividade(qint64 actividade);
    // An article's resources and activities, without its direct price.
    double CustoComposicaoArtigo(qint64 artigo);
    // The article's unit cost: its direct price (Null counts as 0) plus its composition.
    double CustoArtigo(qint64 artigo, const db::Value &precoDirecto);

    // Loops met in the sub-activity links so far, each as the activity IDs along it, the first
    // one repeated at the end (A, B, A). Each loop is kept once, whatever activity led into it.
    const std::vector<std::vector<qint64>> &Ciclos() const { return m_ciclos; }

    // Prices shown from a cost (display currency), with the display currency of the globals.
    // Unit sale price: cost x margin / DivisorMoeda, rounded to DecimaisMoeda decimals.
    static double PrecoVenda(double custo, double margem);
    // A line's total as shown: quantity x the rounded unit sale price, rounded to DecimaisMoeda.
    static double TotalLinha(double quantidade, double precoVenda);
    // Re-budgeting keeps a line's fixed sale total: the margin that gives it, rounded to 3
    // decimals. Nothing when the quantity or the cost is 0 (no margin gives the total then).
    static std::optional<double> MargemParaTotal(double pvenda, double quantidade, double custo);

private:
    struct Actividade
    {
        bool proprioLido = false;
        bool ligacoesLidas = false;
        double proprio = 0;
        std::vector<std::pair<qint64, double>> ligacoes; // sub-activity and its quantity, in ID order
        int estado = 0;                                   // 0 not priced, 1 being priced, 2 priced
        double custo = 0;
    };
    struct Composicao
    {
        double actividades = 0;
        double recursos = 0;
    };

    void LeTudo();
    Actividade &DadosActividade(qint64 id);
    void LeProprio(qint64 id, Actividade &a);
    void LeLigacoes(qint64 id, Actividade &a);
    void RegistaCiclo(std::vector<qint64> ciclo);

    db::Database m_db;
    bool m_reorcamentacao = false;
    Leitura m_leitura = Leitura::APedido;
    bool m_actividadesLidas = false; // Completa: every activity row is in m_actividades
    std::unordered_map<qint64, Actividade> m_actividades;
    std::unordered_map<qint64, Composicao> m_artigos; // APedido: present once read
    std::vector<std::vector<qint64>> m_ciclos;
    // The statements, with the mode's table names checked against the file once.
    QString m_sqlProprio, m_sqlLigacoes, m_sqlArtgActividades, m_sqlArtgRecursos;
};
