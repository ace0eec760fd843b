#pragma once

// The network of a chapter plan: its tasks and sub-tasks (the outline's rows) and the links
// between them, each with its type and lag read once. Links that cannot be scheduled are kept
// apart with the reason: a link that closes a cycle, one of an unknown type, one whose end is no
// row of the plan. The links left form no cycle, so the scheduler sweeps them in one order.
// A plan is built again on every refresh: rows are found by their ID in flat tables, and each
// distinct lag text of the plan is read once per build.

#include "planning/schedule/EstruturaPlano.h"

#include <span>
#include <unordered_map>

namespace planning {

// A row of the plan's links table as stored.
struct LigacaoPlanoCapitulos
{
    qint64 id = 0;
    IdNo de;                    // the predecessor (tarefa, tarefa_subtarefa)
    IdNo para;                  // the successor (sucessora, sucessora_subtarefa)
    bool paraSemMarca = false;     // sucessora_subtarefa is Null: the link is damaged
    QString tipo;
    QString valor;
};

// Reads the plan's links in table order (one query); none when the table is missing.
std::vector<LigacaoPlanoCapitulos> leLigacoes(db::Database &orcamento, const TabelasPlano &tabelas);

enum class TipoLigacao { CI, II, IC, CC };

// The lag of a link: a number followed by "d" (either case) is working days, halves going to the
// even day; followed by "%" it is that share of the predecessor's duration, taken down to the
// whole day below; a bare number is days and an empty text no lag. Decimals take a comma or a
// point. Anything else is invalid and counts 0.
class Desfasamento
{
public:
    static Desfasamento le(const QString &texto);

    bool valido() const { return m_unidade != Unidade::Invalido; }
    // The lag in working days for a predecessor of that duration (0 when invalid). A lag beyond
    // any date range is kept within +-2^40 days, which still leaves the range.
    qint64 dias(qint64 duracaoPredecessora) const;

private:
    enum class Unidade { Dias, Percentagem, Invalido };
    qint64 m_mantissa = 0; // the number times 10^m_casas
    int m_casas = 0;
    Unidade m_unidade = Unidade::Invalido;
};

enum class EstadoLigacao {
    Activa,           // scheduled
    NoCiclo,          // both ends in one cycle of links (a link from a task to itself included)
    TipoDesconhecido, // not CI, II, IC or CC
    ForaDoPlano,      // an end exists in the tables but is no row of the plan: kept, not scheduled
    Orfa,             // an end is gone, or no longer a chapter, or the successor flag is empty
};

// Small, as the sweeps walk thousands of them; the texts as stored are kept by the graph.
struct LigacaoGrafo
{
    qint64 id = 0;
    int de = -1;   // outline rows; -1 when the end is no row
    int para = -1;
    TipoLigacao tipo = TipoLigacao::CI;
    EstadoLigacao estado = EstadoLigacao::Activa;
    Desfasamento desfasamento;
};

class GrafoPlanoCapitulos
{
public:
    GrafoPlanoCapitulos() = default;
    GrafoPlanoCapitulos(const EstruturaPlano &plano, const std::vector<LigacaoPlanoCapitulos> &ligacoes);

    int numeroNos() const { return int(m_nos.size()); }
    IdNo no(int linha) const { return m_nos[std::size_t(linha)]; }
    // The outline row of a task, -1 when it is no row of the plan.
    int indexOf(const IdNo &no) const;

    const std::vector<LigacaoGrafo> &ligacoes() const { return m_ligacoes; }
    // The scheduled links leaving and entering a row (indexes into links()).
    std::span<const int> saidas(int linha) const;
    std::span<const int> entradas(int linha) const;
    // The rows in an order where every scheduled link goes forward.
    const std::vector<int> &ordem() const { return m_ordem; }

    // The cycles: each a set of rows (in outline order) whose links reach one another, or a row
    // linked to itself.
    const std::vector<std::vector<int>> &ciclos() const { return m_ciclos; }
    // Links whose lag text was not understood (they are scheduled with no lag).
    std::vector<int> ligacoesDesfasamentoInvalido() const;
    std::vector<int> ligacoesTipoDesconhecido() const;
    // The links the tables should lose: an end gone or no longer a chapter, or the successor
    // flag empty.
    std::vector<qint64> ligacoesOrfas() const;
    // A link's type and lag as stored, as the messages that name it give them: kept for links of
    // unknown type and links whose lag was not understood, empty for the rest.
    QString textoGuardado(int ligacao) const;

    // Whether a new link from p to s would close a cycle with the links there are (those of
    // known type between rows of the plan, cycles included).
    bool criariaCiclo(const IdNo &p, const IdNo &s) const;

private:
    // The rows of one kind of task by ID: a flat table over the IDs' span when they lie close
    // together (autonumbers do), a hash when they are scattered.
    class LinhasPorId
    {
    public:
        void define(const std::vector<std::pair<qint64, int>> &ids);
        int linha(qint64 id) const;

    private:
        qint64 m_base = 0;
        std::vector<int> m_tabela;
        std::unordered_map<qint64, int> m_dispersas;
    };

    void indexa();
    void encontraCiclos();
    void ordena();
    void constroiAdjacencia();

    struct TextoGuardado
    {
        int ligacao = 0;
        QString texto;
    };

    std::vector<IdNo> m_nos;
    std::vector<LigacaoGrafo> m_ligacoes;
    std::vector<TextoGuardado> m_textos; // in the links' order
    // Compressed adjacency of the scheduled links.
    std::vector<int> m_inicioSaidas, m_saidas, m_inicioEntradas, m_entradas;
    std::vector<int> m_ordem;
    std::vector<std::vector<int>> m_ciclos;
    LinhasPorId m_capitulos, m_subTarefas;
};

} // namespace planning
