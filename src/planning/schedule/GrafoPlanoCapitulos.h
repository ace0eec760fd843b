#pragma once

// The network of a chapter plan: its tasks and sub-tasks (the outline's rows) and the links
// between them, each with its type and lag read once. Links that cannot be scheduled are kept
// apart with the reason: a link that closes a cycle, one of an unknown type, one whose end is no
// row of the plan. The links left form no cycle, so the scheduler sweeps them in one order.
// A plan is built again on every refresh: rows are found by their ID in flat tables, and each
// distinct lag text of the plan is read once per build.

#include "planning/schedule/EstruturaPlano.h"

#include <cstdint>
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

enum class TipoLigacao : std::uint8_t { CI, II, IC, CC };

// The lag of a link: a number followed by "d" (either case) is working days, halves going to the
// even day; followed by "%" it is that share of the predecessor's duration, taken down to the
// whole day below; a bare number is days and an empty text no lag. Decimals take a comma or a
// point. Anything else is invalid and counts 0.
class Desfasamento
{
public:
    static Desfasamento le(const QString &texto);

    bool valido() const { return m_divisor >= 0; }
    // The lag in working days for a predecessor of that duration (0 when invalid). A lag beyond
    // any date range is kept within +-2^40 days, which still leaves the range.
    qint64 dias(qint64 duracaoPredecessora) const
    {
        return m_divisor > 0 ? percentagem(duracaoPredecessora) : m_dias;
    }

private:
    qint64 percentagem(qint64 duracaoPredecessora) const;

    // Worked out as the text is read, since the sweeps ask for every link's lag: the days of a lag
    // in days (0 when invalid); of a share, the number times 10^decimals split by 100 x 10^decimals
    // into a whole part (rounded down) and what is left. Nine whole digits fit in each.
    std::int32_t m_dias = 0;
    std::int32_t m_resto = 0;
    std::int32_t m_divisor = -1; // 0 for days, -1 invalid, else the share's divisor
};

enum class EstadoLigacao : std::uint8_t {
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

// A scheduled link as the sweeps follow it from the row it leaves.
struct ArcoGrafo
{
    int para = 0;
    TipoLigacao tipo = TipoLigacao::CI;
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
    int indexOf(const IdNo &no) const { return no.subTarefa ? m_subTarefas.linha(no.id) : m_capitulos.linha(no.id); }

    const std::vector<LigacaoGrafo> &ligacoes() const { return m_ligacoes; }
    // The scheduled links, grouped by the row they leave (in the links' order within a row): the
    // sweeps read each row's run of them in one stretch. A row's run starts at inicioArcos(row).
    const std::vector<ArcoGrafo> &arcos() const { return m_arcos; }
    std::span<const ArcoGrafo> saidas(int linha) const
    {
        const auto i = std::size_t(linha);
        return {m_arcos.data() + m_inicioArcos[i], std::size_t(m_inicioArcos[i + 1] - m_inicioArcos[i])};
    }
    int inicioArcos(int linha) const { return m_inicioArcos[std::size_t(linha)]; }
    // Whether scheduled links enter a row.
    bool temEntradas(int linha) const { return m_entradas[std::size_t(linha)] > 0; }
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
        // For so many IDs from minimo to maximo; then each row is put in, the first of an ID kept.
        void prepara(qint64 minimo, qint64 maximo, std::size_t quantos);
        void poe(qint64 id, int linha)
        {
            if (m_tabela.empty())
                m_dispersas.emplace(id, linha);
            else if (int &l = m_tabela[std::size_t(quint64(id) - quint64(m_base))]; l < 0)
                l = linha;
        }
        int linha(qint64 id) const
        {
            if (m_tabela.empty())
                return linhaDispersa(id);
            const quint64 k = quint64(id) - quint64(m_base);
            return k < m_tabela.size() ? m_tabela[std::size_t(k)] : -1;
        }

    private:
        int linhaDispersa(qint64 id) const;

        qint64 m_base = 0;
        std::vector<int> m_tabela;
        std::unordered_map<qint64, int> m_dispersas;
    };

    void indexa();
    void encontraCiclos();
    void ordena();
    void contaGraus();
    void constroiAdjacencia();

    struct TextoGuardado
    {
        int ligacao = 0;
        QString texto;
    };

    std::vector<IdNo> m_nos;
    std::vector<LigacaoGrafo> m_ligacoes;
    std::vector<TextoGuardado> m_textos; // in the links' order
    // Compressed adjacency of the scheduled links: the runs leaving each row, and how many enter
    // each row.
    std::vector<int> m_inicioArcos, m_entradas;
    std::vector<ArcoGrafo> m_arcos;
    std::vector<int> m_ordem;
    std::vector<std::vector<int>> m_ciclos;
    LinhasPorId m_capitulos, m_subTarefas;
};

} // namespace planning
