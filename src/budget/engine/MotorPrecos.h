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
//
// A loop in the sub-activity links has no price. Each loop loses one fixed link, whatever
// activity the pricing enters it from: the links of the activities that reach one another are
// taken in ID order and a link is left out when the links kept before it already lead from its
// sub-activity back to its activity. In a single loop that is the link with the highest ID.

#include "platform/db/Database.h"

#include <QString>

#include <array>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

namespace TabelasOrcamento {

// The table a budget window reads for one of the budget's tables: its re-budgeting copy (RO…)
// while re-budgeting, except Medicoes and Grupos, which have none. An extra-works proposal keeps
// its own articles and article links (TM…) over the re-budgeting activities and resources.
enum class Conjunto {
    Base,           // the budget's own tables (and every price database's)
    Reorcamentacao, // the re-budgeting copies, RO…
    TrabalhosMais,  // TMArtigos, TMArtgActividades, TMArtgRecursos; the rest RO…
};
QString Nome(const QString &tabela, Conjunto conjunto);
// The set of the current mode (ModoReorcamentacao).
Conjunto ConjuntoActual();
// The same for the current mode.
QString Nome(const QString &tabela);

} // namespace TabelasOrcamento

class MotorPrecos
{
public:
    enum class Leitura {
        Completa, // every composition row read at once: a whole list's load
        APedido,  // only what the asked-for articles and activities reach, read when first asked
    };

    // Prices the budget open in orcamento, from its re-budgeting copies when asked, or a price
    // database (always its base tables). A Completa engine reads the tables here; the layer's
    // error goes to the caller.
    MotorPrecos(db::Database orcamento, TabelasOrcamento::Conjunto conjunto, Leitura leitura = Leitura::APedido);
    // An engine moves but is not copied: its links hold the addresses of its activities.
    MotorPrecos(const MotorPrecos &) = delete;
    MotorPrecos &operator=(const MotorPrecos &) = delete;
    MotorPrecos(MotorPrecos &&) = default;
    MotorPrecos &operator=(MotorPrecos &&) = default;

    // The activity's own resources: sum of quantity x unit price of its ActvRecursos rows.
    double CustoProprioActividade(qint64 actividade);
    // Own resources plus every sub-activity at any depth, each path counted. A link left out of
    // a loop adds nothing, and the loop is kept in Ciclos().
    double CustoActividade(qint64 actividade);
    // An article's resources and activities, without its direct price.
    double CustoComposicaoArtigo(qint64 artigo);
    // The article's unit cost: its direct price (Null counts as 0) plus its composition.
    double CustoArtigo(qint64 artigo, const db::Value &precoDirecto);

    // The same costs split by the type of the resources they are made of (Recursos.Tipo 0 to 4),
    // escudos. A resource of another type (or none) is counted under no type, so the five add up
    // to the cost above only when every resource has a type from 0 to 4. Each activity's split is
    // computed once per engine, with the same loops left out.
    static constexpr int NumTiposRecurso = 5;
    using CustosPorTipo = std::array<double, NumTiposRecurso>;
    CustosPorTipo CustoActividadePorTipo(qint64 actividade);
    // An article's resources and activities by type, without its direct price.
    CustosPorTipo CustoComposicaoArtigoPorTipo(qint64 artigo);

    // A loop met in the sub-activity links: the activity IDs along it, from the sub-activity of
    // the link left out to that link's own activity and back (A, B, A: the link B -> A is left
    // out), and the ActvActv ID of that link.
    struct Ciclo
    {
        std::vector<qint64> actividades;
        qint64 ligacao = 0;
        bool operator==(const Ciclo &) const = default;
    };
    // The loops met so far, each once, in the order of their links' IDs.
    const std::vector<Ciclo> &Ciclos() const { return m_ciclos; }

    // One line of an activity's composition: a sub-activity (ActvActv row) or a resource
    // (ActvRecursos row), with its component's texts and its stored values. Sub-activities come
    // first, by group and name, then resources by type, group and name.
    struct LinhaActividade
    {
        qint64 ligacao = 0;    // ID of the link row
        qint64 componente = 0; // the sub-activity's or the resource's ID
        bool actividade = false;
        QString nome, unidade;
        qint64 grupo = 0;
        int tipo = -1;         // a resource's type; -1 for a sub-activity
        double quantidade = 0; // Null counts as 0
        double preco = 0;      // unit cost in escudos: the resource's price, the sub-activity's cost
        // How often the component is used: links and article lines naming it, and for a
        // sub-activity each link into one of its parents (a path from further up). The line
        // itself counts, so more than 1 means "used elsewhere too".
        qint64 utilizacoes = 0;
    };
    std::vector<LinhaActividade> LinhasActividade(qint64 actividade);
    // The same for an article's composition: its activity links (ArtgActividades) first, by
    // group and name, then its resource links by type, group and name. A line's uses count the
    // article lines naming the component and, for an activity, the links naming it as a
    // sub-activity, for a resource the activities holding it.
    std::vector<LinhaActividade> LinhasArtigo(qint64 artigo);
    // The quantity of each activity the budget uses (activity ID -> quantity): its own article
    // lines (line quantity x article quantity) plus, for every activity holding it at any depth,
    // that activity's own use by the articles times the link quantities along each path. A link
    // left out of a loop carries nothing (the loop is kept in Ciclos()). Empty for a price
    // database, which has no articles.
    std::unordered_map<qint64, double> QuantidadesActividades();
    // From here on the quantities count only the lines of one extra-works proposal (the TMArtigos
    // rows of that TMID); for the TrabalhosMais set only, where every proposal shares the tables.
    void RestringeProposta(qint64 proposta) { m_proposta = proposta; }
    std::optional<qint64> Proposta() const { return m_proposta; }
    // Whether a stored link leads from de straight to ate, and whether a path of two or more
    // links does; read from the file on every call, so links written meanwhile count.
    bool LigaDirectamente(qint64 de, qint64 ate);
    bool AlcancaPorOutra(qint64 de, qint64 ate);

    // Prices shown from a cost (display currency), with the display currency of the globals.
    // Unit sale price: cost x margin / DivisorMoeda, rounded to DecimaisMoeda decimals.
    static double PrecoVenda(double custo, double margem);
    // A line's total as shown: quantity x the rounded unit sale price, rounded to DecimaisMoeda
    // as every shown amount is (FuncoesPublicas::ArredondaDecimal).
    static double TotalLinha(double quantidade, double precoVenda);
    // Re-budgeting: the line's sale total, in escudos like every stored amount, so that the
    // display currency never changes what is stored or how it is read back.
    static double TotalVenda(double quantidade, double custo, double margem);
    // Whether a stored sale total still is the line's (to within a hundredth of an escudo, finer
    // than any display currency shows).
    static bool MesmoTotal(double pvenda, double totalVenda);
    // The margin that gives a line its fixed sale total (escudos), rounded to 3 decimals. Nothing
    // when the quantity or the cost is 0 (no margin gives the total then).
    static std::optional<double> MargemParaTotal(double pvenda, double quantidade, double custo);

    // An amount of the display currency in whole units of its last shown decimal (cents of a
    // euro, escudos), rounded as it is shown, and back: totals are added as 64-bit integers, so
    // that no cent is lost to a double's rounding however long the list. An amount that is not
    // finite or beyond 64 bits counts 0 (typed amounts are kept far below that).
    static qint64 EmCentimos(double valor);
    static double DeCentimos(qint64 centimos);

private:
    struct Actividade;
    struct Ligacao
    {
        qint64 id = 0;
        qint64 filho = 0;
        double quantidade = 0;
        bool ignorada = false; // left out to break a loop
        Actividade *dados = nullptr; // the sub-activity's, once looked up
    };
    struct Actividade
    {
        bool proprioLido = false;
        bool ligacoesLidas = false;
        double proprio = 0;
        CustosPorTipo proprioPorTipo{};
        CustosPorTipo custoPorTipo{}; // the cost split by type, once priced
        std::vector<Ligacao> ligacoes; // in ID order
        int estado = 0;                // 0 not priced, 1 being priced, 2 priced
        double custo = 0;
        // The search for loops: visiting order, lowest order reached, still on the search's stack.
        qint64 ordem = -1;
        qint64 ordemMinima = 0;
        bool naPilha = false;
    };
    // A frame of an activity's pricing and of the search for loops (ProcuraCiclos).
    struct QuadroPreco
    {
        qint64 id;
        Actividade *dados; // an activity keeps its address (m_dadosActividades)
        std::size_t proxima = 0;
        double soma = 0;
        CustosPorTipo somaPorTipo{};
        double quantidadePendente = 0;
    };
    struct QuadroBusca
    {
        qint64 id;
        Actividade *dados;
        std::size_t proxima = 0;
    };
    struct Composicao
    {
        double actividades = 0;
        double recursos = 0;
        bool operator==(const Composicao &) const = default;
    };

    // What a whole read keeps by ID: in a table by position while the IDs met lie close together
    // (autonumbers from 1 do), in a hash once one falls far outside, so that the memory stays in
    // proportion to the rows read. An ID never set reads as T's default.
    template <class T>
    class PorId
    {
    public:
        T &operator[](qint64 id)
        {
            ++m_escritas;
            if (!m_disperso && quint64(id) < m_tabela.size())
                return m_tabela[std::size_t(id)];
            return fora(id);
        }
        const T &operator()(qint64 id) const
        {
            if (!m_disperso && quint64(id) < m_tabela.size())
                return m_tabela[std::size_t(id)];
            return foraLido(id);
        }
        // The highest ID the rows to come hold, as far as the file tells: the table then grows at
        // once to hold it, within the same limit, rather than by doubling through every size below.
        void preve(qint64 maiorId) { m_previsto = maiorId; }

    private:
        // An ID beyond the table: it grows, or everything moves to the hash.
        T &fora(qint64 id);
        const T &foraLido(qint64 id) const;
        void dispersa();

        std::vector<T> m_tabela;
        std::unordered_map<qint64, T> m_dispersos;
        std::size_t m_escritas = 0;
        qint64 m_previsto = -1;
        bool m_disperso = false;
    };

    void LeTudo();
    Actividade &DadosActividade(qint64 id);
    // The link's sub-activity, looked up once per link.
    Actividade &Filho(Ligacao &l);
    void LeProprio(qint64 id, Actividade &a);
    // Adds one resource line (quantity x price) to the activity's own cost and to its type's:
    // the resource's Tipo as stored, or its place in CustosPorTipo (-1 for none).
    static void SomaProprio(Actividade &a, double quantidade, double preco, const db::Value &tipo);
    static void SomaProprio(Actividade &a, double quantidade, double preco, int tipo);
    // A stored Tipo's place in CustosPorTipo, -1 when it has none.
    static int PosicaoTipo(qint64 tipo);
    // The activity or the article of the row before, kept for the next row of a whole read.
    class UltimaActividade
    {
    public:
        Actividade &de(MotorPrecos &motor, qint64 id)
        {
            if (!m_dados || id != m_id) {
                m_dados = &motor.DadosActividade(id);
                m_id = id;
            }
            return *m_dados;
        }

    private:
        qint64 m_id = 0;
        Actividade *m_dados = nullptr;
    };
    class UltimoArtigo
    {
    public:
        // Valid while nothing else is written to artigos.
        Composicao &de(PorId<Composicao> &artigos, qint64 id)
        {
            if (!m_dados || id != m_id) {
                m_dados = &artigos[id];
                m_id = id;
            }
            return *m_dados;
        }

    private:
        qint64 m_id = 0;
        Composicao *m_dados = nullptr;
    };
    void LeLigacoes(qint64 id, Actividade &a);
    void ProcuraCiclos(qint64 actividade);
    void QuebraCiclos(const std::vector<qint64> &componente);

    db::Database m_db;
    TabelasOrcamento::Conjunto m_conjunto = TabelasOrcamento::Conjunto::Base;
    Leitura m_leitura = Leitura::APedido;
    bool m_actividadesLidas = false; // Completa: every activity row is in m_actividades
    // Each activity met, where it stays for the engine's life (a deque's elements never move as it
    // grows), found by its ID through the table of m_actividades.
    std::deque<Actividade> m_dadosActividades;
    PorId<Actividade *> m_actividades;
    std::unordered_map<qint64, Composicao> m_artigos; // APedido: present once read
    PorId<Composicao> m_artigosLidos;                  // Completa: every article with lines
    std::unordered_map<qint64, CustosPorTipo> m_artigosPorTipo;
    std::vector<Ciclo> m_ciclos;
    std::optional<qint64> m_proposta;
    qint64 m_proximaOrdem = 0;
    // The stacks of the pricing and of the search for loops, kept from one activity to the next
    // rather than made again for each.
    std::vector<QuadroPreco> m_pilhaPreco;
    std::vector<QuadroBusca> m_chamadas;
    std::vector<qint64> m_pilhaBusca;
    // The statements, with the mode's table names checked against the file once.
    // A price database has no article tables: its article statements stay empty.
    QString m_sqlProprio, m_sqlLigacoes, m_sqlArtgActividades, m_sqlArtgRecursos;

    QString NomeTabela(const char *tabela) const;
    // The lines of an activity or an article: its links to activities, then to resources.
    std::vector<LinhaActividade> LeLinhas(const QString &ligacoesActividades, const QString &paiActividade,
                                          const QString &filhoActividade, const QString &usosActividade,
                                          const QString &ligacoesRecursos, const QString &paiRecurso,
                                          const QString &usosRecurso, qint64 dono);
};
