#include "budget/engine/MotorPrecos.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "platform/db/LoadedRecord.h"
#include "platform/db/RowReader.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace TabelasOrcamento {

QString Nome(const QString &tabela, Conjunto conjunto)
{
    if (conjunto == Conjunto::Base || tabela.compare(QLatin1String("Medicoes"), Qt::CaseInsensitive) == 0
        || tabela.compare(QLatin1String("Grupos"), Qt::CaseInsensitive) == 0)
        return tabela;
    if (conjunto == Conjunto::TrabalhosMais
        && (tabela.compare(QLatin1String("Artigos"), Qt::CaseInsensitive) == 0
            || tabela.compare(QLatin1String("ArtgActividades"), Qt::CaseInsensitive) == 0
            || tabela.compare(QLatin1String("ArtgRecursos"), Qt::CaseInsensitive) == 0))
        return QStringLiteral("TM") + tabela;
    return QStringLiteral("RO") + tabela;
}

Conjunto ConjuntoActual()
{
    return ModoReorcamentacao ? Conjunto::Reorcamentacao : Conjunto::Base;
}

QString Nome(const QString &tabela)
{
    return Nome(tabela, ConjuntoActual());
}

} // namespace TabelasOrcamento

namespace {

// The table by position may grow to this many entries whatever was read, and beyond that to a
// few for every row read.
constexpr std::size_t motorPrecosFolgaTabela = 65536;
constexpr std::size_t motorPrecosEntradasPorLinha = 8;
// The sub-activities an activity is given room for when its first link is read.
constexpr std::size_t motorPrecosLigacoesPrevistas = 4;

} // namespace

template <class T>
T &MotorPrecos::PorId<T>::fora(qint64 id)
{
    if (!m_disperso) {
        const quint64 k = quint64(id);
        const std::size_t limite = motorPrecosFolgaTabela + motorPrecosEntradasPorLinha * m_escritas;
        if (id >= 0 && k < limite) {
            std::size_t tamanho = std::max(m_tabela.size() * 2, std::size_t(k) + 1);
            if (m_previsto >= id)
                tamanho = std::max(tamanho, std::size_t(m_previsto) + 1);
            m_tabela.resize(std::min(limite, tamanho));
            return m_tabela[std::size_t(k)];
        }
        dispersa();
    }
    return m_dispersos[id];
}

template <class T>
const T &MotorPrecos::PorId<T>::foraLido(qint64 id) const
{
    static const T nenhum{};
    if (!m_disperso)
        return nenhum;
    const auto it = m_dispersos.find(id);
    return it == m_dispersos.end() ? nenhum : it->second;
}

template <class T>
void MotorPrecos::PorId<T>::dispersa()
{
    const T nenhum{};
    for (std::size_t k = 0; k < m_tabela.size(); ++k)
        if (!(m_tabela[k] == nenhum))
            m_dispersos.emplace(qint64(k), m_tabela[k]);
    m_tabela = {};
    m_disperso = true;
}

MotorPrecos::MotorPrecos(db::Database orcamento, TabelasOrcamento::Conjunto conjunto, Leitura leitura)
    : m_db(std::move(orcamento)), m_conjunto(conjunto), m_leitura(leitura)
{
    // A whole read takes every table as it stood at one moment, under one lock of the file rather
    // than one for each of its reads: another user's save between two of them would otherwise
    // price lines against activities they no longer use.
    std::optional<db::ReadTransaction> umMomento;
    if (m_leitura == Leitura::Completa)
        umMomento.emplace(m_db);
    auto tabela = [&](const char *nome) {
        return m_db.quotedTable(TabelasOrcamento::Nome(QLatin1String(nome), m_conjunto));
    };
    const QString recursos = tabela("Recursos");
    // A row whose resource is gone (or has no price) counts as 0, as a missing sum did.
    m_sqlProprio = QStringLiteral("SELECT T.Actividade, T.QuantidadeRecurso, R.PrecoUnitario, R.Tipo FROM %1 T "
                                  "LEFT JOIN %2 R ON R.ID = T.Recurso")
                       .arg(tabela("ActvRecursos"), recursos);
    m_sqlLigacoes = QStringLiteral("SELECT T.Actividade1, T.Actividade2, T.QuantidadeActividade, T.ID FROM %1 T")
                        .arg(tabela("ActvActv"));
    if (m_db.hasTable(TabelasOrcamento::Nome(QStringLiteral("ArtgActividades"), m_conjunto))) {
        m_sqlArtgActividades = QStringLiteral("SELECT T.Artigo, T.Actividade, T.QuantidadeActividade FROM %1 T")
                                   .arg(tabela("ArtgActividades"));
        m_sqlArtgRecursos = QStringLiteral("SELECT T.Artigo, T.QuantidadeRecurso, R.PrecoUnitario, R.Tipo FROM %1 T "
                                           "LEFT JOIN %2 R ON R.ID = T.Recurso")
                                .arg(tabela("ArtgRecursos"), recursos);
    }
    if (m_leitura == Leitura::Completa)
        LeTudo();
}

void MotorPrecos::LeTudo()
{
    // Each table passed whole, in the order of its key, as the engine walks it: tens of thousands
    // of lines a budget, read with no stop at each.
    const auto nome = [this](const char *tabela) { return TabelasOrcamento::Nome(QLatin1String(tabela), m_conjunto); };
    // Every resource's price and type, read once: each composition line finds its resource here,
    // as the join of a single read does, instead of the file looking it up for every line. A line
    // whose resource is gone finds none and counts as 0.
    struct Recurso
    {
        double preco = 0;
        int tipo = -1; // its type's place in a split by type, -1 for none
        bool existe = false;
        bool operator==(const Recurso &) const = default;
    };
    PorId<Recurso> recursos;
    db::forEachRow(m_db, nome("Recursos"), {QStringLiteral("ID"), QStringLiteral("PrecoUnitario"), QStringLiteral("Tipo")},
                   [&recursos](const db::TableRow &rs) {
                       if (Recurso &r = recursos[rs.toLong(0)]; !r.existe) {
                           // Only a 0 is asked whether it was Null.
                           const qint64 tipo = rs.toLong(2);
                           r = Recurso{rs.toDouble(1), tipo == 0 && rs.isNull(2) ? -1 : PosicaoTipo(tipo), true};
                       }
                   });
    // A Null resource reads as 0: only a 0 is asked whether it was Null.
    const auto recurso = [&recursos](const db::TableRow &rs, int coluna) -> const Recurso * {
        const qint64 id = rs.toLong(coluna);
        if (id == 0 && rs.isNull(coluna))
            return nullptr;
        const Recurso &r = recursos(id);
        return r.existe ? &r : nullptr;
    };
    // An activity's lines and links, and an article's, mostly follow one another: the one of the
    // row before is found again without a look-up.
    {
        UltimaActividade ultima;
        db::forEachRow(m_db, nome("ActvRecursos"),
                       {QStringLiteral("Actividade"), QStringLiteral("QuantidadeRecurso"), QStringLiteral("Recurso")},
                       [&](const db::TableRow &rs) {
                           const Recurso *r = recurso(rs, 2);
                           SomaProprio(ultima.de(*this, rs.toLong(0)), rs.toDouble(1), r ? r->preco : 0.0, r ? r->tipo : -1);
                       });
    }
    {
        UltimaActividade ultima;
        db::forEachRow(m_db, nome("ActvActv"),
                       {QStringLiteral("Actividade1"), QStringLiteral("Actividade2"), QStringLiteral("QuantidadeActividade"), QStringLiteral("ID")},
                       [&](const db::TableRow &rs) {
                           std::vector<Ligacao> &ligacoes = ultima.de(*this, rs.toLong(0)).ligacoes;
                           // An activity holds a few sub-activities: room for them at once, not grown one by one.
                           if (ligacoes.capacity() == 0)
                               ligacoes.reserve(motorPrecosLigacoesPrevistas);
                           ligacoes.push_back({rs.toLong(3), rs.toLong(1), rs.toDouble(2)});
                       });
    }
    // Every activity now holds all it has; one met later has nothing.
    for (Actividade &a : m_dadosActividades)
        a.proprioLido = a.ligacoesLidas = true;
    m_actividadesLidas = true;
    if (m_sqlArtgActividades.isEmpty())
        return;
    // The articles' table is made at the size of the highest article ID their lines name (an
    // index of the lines gives it without reading them), not through every size below it.
    m_artigosLidos.preve(std::max(m_db.scalar(QStringLiteral("SELECT max(T.Artigo) FROM %1 T").arg(m_db.quotedTable(nome("ArtgActividades"))))
                                      .toLong(),
                                  m_db.scalar(QStringLiteral("SELECT max(T.Artigo) FROM %1 T").arg(m_db.quotedTable(nome("ArtgRecursos"))))
                                      .toLong()));
    {
        // Each activity priced once, then its cost found by its ID for every line that uses it,
        // in a table of costs alone rather than in the activity's own data.
        struct Preco
        {
            double custo = 0;
            bool feito = false;
            bool operator==(const Preco &) const = default;
        };
        PorId<Preco> precificadas;
        UltimoArtigo ultimo;
        db::forEachRow(m_db, nome("ArtgActividades"),
                       {QStringLiteral("Artigo"), QStringLiteral("Actividade"), QStringLiteral("QuantidadeActividade")},
                       [&](const db::TableRow &rs) {
                           const qint64 id = rs.toLong(1);
                           Preco &p = precificadas[id];
                           if (!p.feito)
                               p = Preco{CustoActividade(id), true};
                           ultimo.de(m_artigosLidos, rs.toLong(0)).actividades += rs.toDouble(2) * p.custo;
                       });
    }
    {
        UltimoArtigo ultimo;
        db::forEachRow(m_db, nome("ArtgRecursos"), {QStringLiteral("Artigo"), QStringLiteral("QuantidadeRecurso"), QStringLiteral("Recurso")},
                       [&](const db::TableRow &rs) {
                           const Recurso *r = recurso(rs, 2);
                           ultimo.de(m_artigosLidos, rs.toLong(0)).recursos += rs.toDouble(1) * (r ? r->preco : 0.0);
                       });
    }
}

MotorPrecos::Actividade &MotorPrecos::DadosActividade(qint64 id)
{
    Actividade *&dados = m_actividades[id];
    if (!dados) {
        dados = &m_dadosActividades.emplace_back();
        if (m_actividadesLidas)
            dados->proprioLido = dados->ligacoesLidas = true;
    }
    return *dados;
}

MotorPrecos::Actividade &MotorPrecos::Filho(Ligacao &l)
{
    if (!l.dados)
        l.dados = &DadosActividade(l.filho);
    return *l.dados;
}

void MotorPrecos::LeProprio(qint64 id, Actividade &a)
{
    if (a.proprioLido)
        return;
    a.proprioLido = true;
    if (m_leitura == Leitura::Completa)
        return;
    db::RowReader rs(m_db, m_sqlProprio + QStringLiteral(" WHERE T.Actividade = ? ORDER BY T.ID"), {id});
    while (rs.next())
        SomaProprio(a, rs.toDouble(1), rs.toDouble(2), rs.value(3));
}

int MotorPrecos::PosicaoTipo(qint64 tipo)
{
    return tipo >= 0 && tipo < NumTiposRecurso ? int(tipo) : -1;
}

void MotorPrecos::SomaProprio(Actividade &a, double quantidade, double preco, const db::Value &tipo)
{
    SomaProprio(a, quantidade, preco, tipo.isNull() ? -1 : PosicaoTipo(tipo.toLong()));
}

void MotorPrecos::SomaProprio(Actividade &a, double quantidade, double preco, int tipo)
{
    const double termo = quantidade * preco;
    a.proprio += termo;
    if (tipo >= 0)
        a.proprioPorTipo[std::size_t(tipo)] += termo;
}

void MotorPrecos::LeLigacoes(qint64 id, Actividade &a)
{
    if (a.ligacoesLidas)
        return;
    a.ligacoesLidas = true;
    if (m_leitura == Leitura::Completa)
        return;
    db::RowReader rs(m_db, m_sqlLigacoes + QStringLiteral(" WHERE T.Actividade1 = ? ORDER BY T.ID"), {id});
    while (rs.next())
        a.ligacoes.push_back({rs.toLong(3), rs.toLong(1), rs.toDouble(2)});
}

double MotorPrecos::CustoProprioActividade(qint64 actividade)
{
    Actividade &a = DadosActividade(actividade);
    LeProprio(actividade, a);
    return a.proprio;
}

double MotorPrecos::CustoActividade(qint64 actividade)
{
    Actividade &raiz = DadosActividade(actividade); // it keeps its address while others are added
    if (raiz.estado == 2)
        return raiz.custo;
    // An activity with no sub-activities (most of a budget's) costs its own resources, with no
    // search for loops: none passes through it.
    LeLigacoes(actividade, raiz);
    if (raiz.ligacoes.empty()) {
        LeProprio(actividade, raiz);
        raiz.custo = raiz.proprio;
        raiz.custoPorTipo = raiz.proprioPorTipo;
        raiz.estado = 2;
        return raiz.custo;
    }
    // The links left out are chosen before anything is priced, so that no entry point changes them.
    ProcuraCiclos(actividade);
    // Depth first without recursion, so that no nesting depth can exhaust the stack. Each frame
    // adds its links' terms in ID order.
    std::vector<QuadroPreco> &pilha = m_pilhaPreco;
    pilha.clear();
    auto entra = [&](qint64 id, Actividade &a) {
        LeProprio(id, a);
        LeLigacoes(id, a);
        a.estado = 1;
        pilha.push_back({id, &a, 0, a.proprio, a.proprioPorTipo, 0});
    };
    auto acrescenta = [](QuadroPreco &q, double quantidade, double custo, const CustosPorTipo &porTipo) {
        q.soma += quantidade * custo;
        for (std::size_t t = 0; t < porTipo.size(); ++t)
            q.somaPorTipo[t] += quantidade * porTipo[t];
    };
    entra(actividade, raiz);
    while (!pilha.empty()) {
        QuadroPreco &q = pilha.back();
        if (q.proxima < q.dados->ligacoes.size()) {
            Ligacao &l = q.dados->ligacoes[q.proxima++];
            if (l.ignorada)
                continue;
            Actividade &f = Filho(l);
            if (f.estado == 2) {
                acrescenta(q, l.quantidade, f.custo, f.custoPorTipo);
            } else if (f.estado == 0) {
                q.quantidadePendente = l.quantidade;
                entra(l.filho, f); // q may dangle from here on
            }
            // A child still being priced cannot be met: every loop lost a link above.
            continue;
        }
        q.dados->custo = q.soma;
        q.dados->custoPorTipo = q.somaPorTipo;
        q.dados->estado = 2;
        const Actividade &feita = *q.dados;
        pilha.pop_back();
        if (!pilha.empty())
            acrescenta(pilha.back(), pilha.back().quantidadePendente, feita.custo, feita.custoPorTipo);
    }
    return raiz.custo;
}

void MotorPrecos::ProcuraCiclos(qint64 actividade)
{
    // The groups of activities that reach one another (Tarjan's search, without recursion). An
    // activity is searched once per engine; what it reaches is searched with it, so a group is
    // always seen whole, whichever of its activities is asked for first.
    Actividade &raiz = DadosActividade(actividade);
    if (raiz.ordem >= 0)
        return;
    std::vector<QuadroBusca> &chamadas = m_chamadas;
    std::vector<qint64> &pilha = m_pilhaBusca;
    chamadas.clear();
    pilha.clear();
    auto visita = [&](qint64 id, Actividade &a) {
        LeLigacoes(id, a);
        a.ordem = a.ordemMinima = m_proximaOrdem++;
        a.naPilha = true;
        pilha.push_back(id);
        chamadas.push_back({id, &a, 0});
    };
    visita(actividade, raiz);
    while (!chamadas.empty()) {
        QuadroBusca &q = chamadas.back();
        if (q.proxima < q.dados->ligacoes.size()) {
            Ligacao &l = q.dados->ligacoes[q.proxima++];
            Actividade &f = Filho(l);
            if (f.ordem < 0)
                visita(l.filho, f); // q may dangle from here on
            else if (f.naPilha)
                q.dados->ordemMinima = std::min(q.dados->ordemMinima, f.ordem);
            continue;
        }
        const qint64 id = q.id;
        Actividade *a = q.dados;
        chamadas.pop_back();
        if (!chamadas.empty())
            chamadas.back().dados->ordemMinima = std::min(chamadas.back().dados->ordemMinima, a->ordemMinima);
        if (a->ordemMinima != a->ordem)
            continue;
        if (pilha.back() == id) {
            // Most groups are one activity, a loop only when it holds itself.
            pilha.pop_back();
            a->naPilha = false;
            if (std::any_of(a->ligacoes.begin(), a->ligacoes.end(), [id](const Ligacao &l) { return l.filho == id; }))
                QuebraCiclos({id});
            continue;
        }
        std::vector<qint64> componente;
        qint64 membro = 0;
        do {
            membro = pilha.back();
            pilha.pop_back();
            DadosActividade(membro).naPilha = false;
            componente.push_back(membro);
        } while (membro != id);
        QuebraCiclos(componente);
    }
}

void MotorPrecos::QuebraCiclos(const std::vector<qint64> &componente)
{
    std::unordered_map<qint64, Actividade *> membros;
    for (qint64 id : componente)
        membros.emplace(id, &DadosActividade(id));
    struct Interna
    {
        qint64 pai;
        Ligacao *ligacao;
    };
    std::vector<Interna> internas;
    for (const auto &[id, a] : membros)
        for (Ligacao &l : a->ligacoes)
            if (membros.count(l.filho))
                internas.push_back({id, &l});
    std::sort(internas.begin(), internas.end(),
              [](const Interna &x, const Interna &y) { return x.ligacao->id < y.ligacao->id; });

    // The links are kept in ID order; one whose sub-activity already leads back to its activity
    // through the links kept closes a loop and is left out.
    std::unordered_map<qint64, std::vector<qint64>> mantidas;
    for (const Interna &i : internas) {
        const qint64 pai = i.pai;
        const qint64 filho = i.ligacao->filho;
        std::unordered_map<qint64, qint64> vindoDe{{filho, filho}};
        std::vector<qint64> fila{filho};
        for (std::size_t k = 0; k < fila.size() && !vindoDe.count(pai); ++k) {
            const auto saidas = mantidas.find(fila[k]);
            if (saidas == mantidas.end())
                continue;
            for (qint64 seguinte : saidas->second)
                if (vindoDe.emplace(seguinte, fila[k]).second)
                    fila.push_back(seguinte);
        }
        if (!vindoDe.count(pai)) {
            mantidas[pai].push_back(filho);
            continue;
        }
        i.ligacao->ignorada = true;
        Ciclo ciclo;
        ciclo.ligacao = i.ligacao->id;
        for (qint64 x = pai;; x = vindoDe[x]) {
            ciclo.actividades.push_back(x);
            if (x == filho)
                break;
        }
        std::reverse(ciclo.actividades.begin(), ciclo.actividades.end());
        ciclo.actividades.push_back(filho);
        const auto onde = std::lower_bound(m_ciclos.begin(), m_ciclos.end(), ciclo.ligacao,
                                           [](const Ciclo &c, qint64 id) { return c.ligacao < id; });
        m_ciclos.insert(onde, std::move(ciclo));
    }
}

double MotorPrecos::CustoComposicaoArtigo(qint64 artigo)
{
    if (m_leitura == Leitura::Completa) {
        const Composicao &c = m_artigosLidos(artigo);
        return c.actividades + c.recursos;
    }
    if (const auto it = m_artigos.find(artigo); it != m_artigos.end())
        return it->second.actividades + it->second.recursos;
    if (m_sqlArtgActividades.isEmpty())
        return 0;
    Composicao c;
    {
        db::RowReader rs(m_db, m_sqlArtgActividades + QStringLiteral(" WHERE T.Artigo = ? ORDER BY T.ID"), {artigo});
        while (rs.next()) {
            const double custo = CustoActividade(rs.toLong(1));
            c.actividades += rs.toDouble(2) * custo;
        }
    }
    {
        db::RowReader rs(m_db, m_sqlArtgRecursos + QStringLiteral(" WHERE T.Artigo = ? ORDER BY T.ID"), {artigo});
        while (rs.next())
            c.recursos += rs.toDouble(1) * rs.toDouble(2);
    }
    m_artigos.emplace(artigo, c);
    return c.actividades + c.recursos;
}

MotorPrecos::CustosPorTipo MotorPrecos::CustoActividadePorTipo(qint64 actividade)
{
    // Pricing the activity splits its cost by type on the way.
    CustoActividade(actividade);
    return DadosActividade(actividade).custoPorTipo;
}

MotorPrecos::CustosPorTipo MotorPrecos::CustoComposicaoArtigoPorTipo(qint64 artigo)
{
    if (const auto it = m_artigosPorTipo.find(artigo); it != m_artigosPorTipo.end())
        return it->second;
    CustosPorTipo c{};
    if (m_sqlArtgActividades.isEmpty())
        return c;
    {
        std::vector<std::pair<qint64, double>> linhas;
        db::RowReader rs(m_db, m_sqlArtgActividades + QStringLiteral(" WHERE T.Artigo = ? ORDER BY T.ID"), {artigo});
        while (rs.next())
            linhas.emplace_back(rs.toLong(1), rs.toDouble(2));
        for (const auto &[actividade, quantidade] : linhas) {
            const CustosPorTipo custo = CustoActividadePorTipo(actividade);
            for (int t = 0; t < NumTiposRecurso; ++t)
                c[std::size_t(t)] += quantidade * custo[std::size_t(t)];
        }
    }
    {
        Actividade recursos;
        db::RowReader rs(m_db, m_sqlArtgRecursos + QStringLiteral(" WHERE T.Artigo = ? ORDER BY T.ID"), {artigo});
        while (rs.next())
            SomaProprio(recursos, rs.toDouble(1), rs.toDouble(2), rs.value(3));
        for (int t = 0; t < NumTiposRecurso; ++t)
            c[std::size_t(t)] += recursos.proprioPorTipo[std::size_t(t)];
    }
    m_artigosPorTipo.emplace(artigo, c);
    return c;
}

double MotorPrecos::CustoArtigo(qint64 artigo, const db::Value &precoDirecto)
{
    return precoDirecto.toDouble() + CustoComposicaoArtigo(artigo);
}

double MotorPrecos::PrecoVenda(double custo, double margem)
{
    if (custo == 0 || DivisorMoeda == 0)
        return 0;
    return FuncoesPublicas::ArredondaCasas(custo * margem / DivisorMoeda, DecimaisMoeda);
}

double MotorPrecos::TotalLinha(double quantidade, double precoVenda)
{
    return FuncoesPublicas::ArredondaMontante(quantidade * precoVenda, std::clamp(DecimaisMoeda, 0, 6));
}

double MotorPrecos::TotalVenda(double quantidade, double custo, double margem)
{
    return quantidade * custo * margem;
}

bool MotorPrecos::MesmoTotal(double pvenda, double totalVenda)
{
    return std::abs(pvenda - totalVenda) < 0.005;
}

std::optional<double> MotorPrecos::MargemParaTotal(double pvenda, double quantidade, double custo)
{
    const double base = quantidade * custo;
    if (base == 0)
        return std::nullopt;
    return FuncoesPublicas::ArredondaCasas(pvenda / base, 3);
}

qint64 MotorPrecos::EmCentimos(double valor)
{
    return FuncoesPublicas::EmUnidades(valor, std::clamp(DecimaisMoeda, 0, 6)).value_or(0);
}

double MotorPrecos::DeCentimos(qint64 centimos)
{
    return FuncoesPublicas::DeUnidades(centimos, std::clamp(DecimaisMoeda, 0, 6));
}
