#include "planning/schedule/GrafoPlanoCapitulos.h"

#include "platform/db/RowReader.h"

#include <algorithm>

namespace planning {

namespace {

// A lag past this many working days leaves the range of dates whatever it is added to.
constexpr qint64 kGrafoLimiteDesfasamento = qint64(1) << 40;

qint64 grafoDivisaoInferior(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

qint64 grafoLimita(qint64 dias)
{
    return std::clamp(dias, -kGrafoLimiteDesfasamento, kGrafoLimiteDesfasamento);
}

std::optional<TipoLigacao> grafoTipo(const QString &tipo)
{
    static const std::pair<const char *, TipoLigacao> tipos[] = {
        {"CI", TipoLigacao::CI}, {"II", TipoLigacao::II}, {"IC", TipoLigacao::IC}, {"CC", TipoLigacao::CC}};
    for (const auto &[nome, t] : tipos)
        if (tipo == QLatin1String(nome))
            return t;
    return std::nullopt;
}

} // namespace

std::vector<LigacaoPlanoCapitulos> leLigacoes(db::Database &orcamento, const TabelasPlano &tabelas)
{
    std::vector<LigacaoPlanoCapitulos> ligacoes;
    const QString tabela = orcamento.findTable(tabelas.sucessoras);
    if (tabela.isEmpty())
        return ligacoes;
    db::RowReader r(orcamento, QStringLiteral("SELECT ID, tarefa, tarefa_subtarefa, sucessora, sucessora_subtarefa, tipo, valor "
                                              "FROM %1 ORDER BY ID")
                                   .arg(db::Database::quoteIdentifier(tabela)));
    while (r.next()) {
        LigacaoPlanoCapitulos l;
        l.id = r.toLong(0);
        l.de = {r.toLong(1), r.toBool(2)};
        l.para = {r.toLong(3), r.toBool(4)};
        l.paraSemMarca = r.isNull(4);
        l.tipo = r.toText(5);
        l.valor = r.toText(6);
        ligacoes.push_back(std::move(l));
    }
    return ligacoes;
}

Desfasamento Desfasamento::le(const QString &texto)
{
    Desfasamento d;
    QStringView t = QStringView(texto).trimmed();
    if (t.isEmpty()) {
        d.m_unidade = Unidade::Dias;
        return d;
    }
    const QChar ultimo = t.back();
    Unidade unidade = Unidade::Dias;
    if (ultimo == QLatin1Char('d') || ultimo == QLatin1Char('D'))
        t.chop(1);
    else if (ultimo == QLatin1Char('%')) {
        t.chop(1);
        unidade = Unidade::Percentagem;
    }
    t = t.trimmed();
    // An optional sign, up to nine whole digits and six decimals: far past any plan, and exact in
    // integers.
    qsizetype i = 0;
    const bool negativo = i < t.size() && t[i] == QLatin1Char('-');
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    const auto algarismo = [&t](qsizetype k) { return k < t.size() && t[k] >= QLatin1Char('0') && t[k] <= QLatin1Char('9'); };
    qint64 mantissa = 0;
    int inteiros = 0, casas = 0;
    for (; algarismo(i); ++i, ++inteiros)
        mantissa = mantissa * 10 + (t[i].unicode() - '0');
    if (i < t.size() && (t[i] == QLatin1Char('.') || t[i] == QLatin1Char(',')))
        for (++i; algarismo(i); ++i, ++casas)
            mantissa = mantissa * 10 + (t[i].unicode() - '0');
    if (i != t.size() || inteiros + casas == 0 || inteiros > 9 || casas > 6)
        return d;
    d.m_mantissa = negativo ? -mantissa : mantissa;
    d.m_casas = casas;
    d.m_unidade = unidade;
    return d;
}

qint64 Desfasamento::dias(qint64 duracaoPredecessora) const
{
    qint64 escala = 1;
    for (int i = 0; i < m_casas; ++i)
        escala *= 10;
    switch (m_unidade) {
    case Unidade::Invalido: return 0;
    case Unidade::Dias: {
        // The nearest whole day, halves to the even one.
        const qint64 absoluto = m_mantissa < 0 ? -m_mantissa : m_mantissa;
        qint64 q = absoluto / escala;
        const qint64 resto = absoluto % escala;
        if (2 * resto > escala || (2 * resto == escala && q % 2 != 0))
            ++q;
        return m_mantissa < 0 ? -q : q;
    }
    case Unidade::Percentagem: {
        // floor(mantissa x duration / (100 x scale)), split so no product leaves 64 bits.
        const qint64 divisor = 100 * escala;
        const qint64 inteiros = grafoDivisaoInferior(m_mantissa, divisor);
        const qint64 resto = m_mantissa - inteiros * divisor;
        const qint64 d = duracaoPredecessora;
        if (d != 0 && (inteiros < 0 ? -inteiros : inteiros) > kGrafoLimiteDesfasamento / (d < 0 ? -d : d))
            return ((inteiros < 0) != (d < 0)) ? -kGrafoLimiteDesfasamento : kGrafoLimiteDesfasamento;
        return grafoLimita(inteiros * d + grafoDivisaoInferior(resto * d, divisor));
    }
    }
    return 0;
}

GrafoPlanoCapitulos::GrafoPlanoCapitulos(const EstruturaPlano &plano, const std::vector<LigacaoPlanoCapitulos> &ligacoes)
{
    m_nos.reserve(std::size_t(plano.size()));
    for (const LinhaEstrutura &l : plano.linhas())
        m_nos.push_back(l.no);
    indexa();
    m_ligacoes.reserve(ligacoes.size());
    // Most links of a plan carry the lag the one before carried ("0d" on nearly all).
    const QString *textoAnterior = nullptr;
    Desfasamento anterior;
    for (const LigacaoPlanoCapitulos &l : ligacoes) {
        LigacaoGrafo g;
        g.id = l.id;
        g.de = indexOf(l.de);
        g.para = indexOf(l.para);
        if (!textoAnterior || l.valor != *textoAnterior) {
            anterior = Desfasamento::le(l.valor);
            textoAnterior = &l.valor;
        }
        g.desfasamento = anterior;
        const std::optional<TipoLigacao> tipo = grafoTipo(l.tipo);
        // A row of the plan exists in its tables; only an end that is no row is looked up there.
        if (l.paraSemMarca || (g.de < 0 && !plano.existe(l.de)) || (g.para < 0 && !plano.existe(l.para)))
            g.estado = EstadoLigacao::Orfa;
        else if (g.de < 0 || g.para < 0)
            g.estado = EstadoLigacao::ForaDoPlano;
        else if (!tipo)
            g.estado = EstadoLigacao::TipoDesconhecido;
        else
            g.tipo = *tipo;
        if (!tipo || !g.desfasamento.valido())
            m_textos.push_back({int(m_ligacoes.size()), QString(l.tipo + QLatin1Char(' ') + l.valor).trimmed()});
        m_ligacoes.push_back(g);
    }
    // Kahn's order places every row unless some links close a cycle; only then are the cycles
    // looked for, set apart, and the rest ordered again.
    constroiAdjacencia();
    ordena();
    if (int(m_ordem.size()) < numeroNos()) {
        encontraCiclos();
        constroiAdjacencia();
        ordena();
    }
}

void GrafoPlanoCapitulos::LinhasPorId::define(const std::vector<std::pair<qint64, int>> &ids)
{
    m_tabela.clear();
    m_dispersas.clear();
    if (ids.empty())
        return;
    qint64 minimo = ids.front().first, maximo = minimo;
    for (const auto &[id, linha] : ids) {
        minimo = std::min(minimo, id);
        maximo = std::max(maximo, id);
    }
    const quint64 vao = quint64(maximo) - quint64(minimo);
    if (vao > 4 * quint64(ids.size()) + 1024) {
        m_dispersas.reserve(ids.size());
        for (const auto &[id, linha] : ids)
            m_dispersas.emplace(id, linha);
        return;
    }
    m_base = minimo;
    m_tabela.assign(std::size_t(vao) + 1, -1);
    for (const auto &[id, linha] : ids)
        if (int &l = m_tabela[std::size_t(quint64(id) - quint64(m_base))]; l < 0)
            l = linha;
}

int GrafoPlanoCapitulos::LinhasPorId::linha(qint64 id) const
{
    if (!m_tabela.empty()) {
        const quint64 k = quint64(id) - quint64(m_base);
        return k < m_tabela.size() ? m_tabela[std::size_t(k)] : -1;
    }
    const auto it = m_dispersas.find(id);
    return it == m_dispersas.end() ? -1 : it->second;
}

// The first row of a task counts, as the grid shows a task once.
void GrafoPlanoCapitulos::indexa()
{
    std::vector<std::pair<qint64, int>> capitulos, subTarefas;
    capitulos.reserve(m_nos.size());
    for (int i = 0; i < numeroNos(); ++i)
        (m_nos[std::size_t(i)].subTarefa ? subTarefas : capitulos).emplace_back(m_nos[std::size_t(i)].id, i);
    m_capitulos.define(capitulos);
    m_subTarefas.define(subTarefas);
}

int GrafoPlanoCapitulos::indexOf(const IdNo &no) const
{
    return no.subTarefa ? m_subTarefas.linha(no.id) : m_capitulos.linha(no.id);
}

std::span<const int> GrafoPlanoCapitulos::saidas(int linha) const
{
    const auto i = std::size_t(linha);
    return {m_saidas.data() + m_inicioSaidas[i], std::size_t(m_inicioSaidas[i + 1] - m_inicioSaidas[i])};
}

std::span<const int> GrafoPlanoCapitulos::entradas(int linha) const
{
    const auto i = std::size_t(linha);
    return {m_entradas.data() + m_inicioEntradas[i], std::size_t(m_inicioEntradas[i + 1] - m_inicioEntradas[i])};
}

// Strongly connected components over the links that would be scheduled (Tarjan's, with an explicit
// stack, so a chain of thousands of tasks needs no deep recursion). The links inside a component
// of more than one row, and a row's links to itself, are the cycles.
void GrafoPlanoCapitulos::encontraCiclos()
{
    const int n = numeroNos();
    std::vector<int> inicio(std::size_t(n) + 1, 0), destinos;
    for (const LigacaoGrafo &l : m_ligacoes)
        if (l.estado == EstadoLigacao::Activa)
            ++inicio[std::size_t(l.de) + 1];
    for (int i = 0; i < n; ++i)
        inicio[std::size_t(i) + 1] += inicio[std::size_t(i)];
    destinos.resize(std::size_t(inicio[std::size_t(n)]));
    {
        std::vector<int> pos(inicio.begin(), inicio.end() - 1);
        for (const LigacaoGrafo &l : m_ligacoes)
            if (l.estado == EstadoLigacao::Activa)
                destinos[std::size_t(pos[std::size_t(l.de)]++)] = l.para;
    }

    std::vector<int> indice(std::size_t(n), -1), baixo(std::size_t(n), 0), componente(std::size_t(n), -1);
    std::vector<bool> naPilha(std::size_t(n), false);
    std::vector<int> pilha;
    std::vector<std::pair<int, int>> chamadas; // row, next link position
    std::vector<int> tamanho;
    int proximo = 0;
    for (int raiz = 0; raiz < n; ++raiz) {
        if (indice[std::size_t(raiz)] >= 0)
            continue;
        const auto visita = [&](int v) {
            indice[std::size_t(v)] = baixo[std::size_t(v)] = proximo++;
            pilha.push_back(v);
            naPilha[std::size_t(v)] = true;
            chamadas.emplace_back(v, inicio[std::size_t(v)]);
        };
        visita(raiz);
        while (!chamadas.empty()) {
            const int v = chamadas.back().first;
            const int p = chamadas.back().second;
            if (p < inicio[std::size_t(v) + 1]) {
                ++chamadas.back().second;
                const int w = destinos[std::size_t(p)];
                if (indice[std::size_t(w)] < 0)
                    visita(w);
                else if (naPilha[std::size_t(w)])
                    baixo[std::size_t(v)] = std::min(baixo[std::size_t(v)], indice[std::size_t(w)]);
                continue;
            }
            chamadas.pop_back();
            if (baixo[std::size_t(v)] == indice[std::size_t(v)]) {
                const int c = int(tamanho.size());
                int t = 0;
                int w = -1;
                do {
                    w = pilha.back();
                    pilha.pop_back();
                    naPilha[std::size_t(w)] = false;
                    componente[std::size_t(w)] = c;
                    ++t;
                } while (w != v);
                tamanho.push_back(t);
            }
            if (!chamadas.empty()) {
                const int u = chamadas.back().first;
                baixo[std::size_t(u)] = std::min(baixo[std::size_t(u)], baixo[std::size_t(v)]);
            }
        }
    }

    std::vector<bool> emCiclo(std::size_t(n), false);
    for (LigacaoGrafo &l : m_ligacoes) {
        if (l.estado != EstadoLigacao::Activa)
            continue;
        const int c = componente[std::size_t(l.de)];
        if (c == componente[std::size_t(l.para)] && (l.de == l.para || tamanho[std::size_t(c)] > 1)) {
            l.estado = EstadoLigacao::NoCiclo;
            emCiclo[std::size_t(l.de)] = true;
            emCiclo[std::size_t(l.para)] = true;
        }
    }
    std::unordered_map<int, std::size_t> ciclo;
    for (int v = 0; v < n; ++v) {
        if (!emCiclo[std::size_t(v)])
            continue;
        const auto [it, novo] = ciclo.emplace(componente[std::size_t(v)], m_ciclos.size());
        if (novo)
            m_ciclos.emplace_back();
        m_ciclos[it->second].push_back(v);
    }
}

// The scheduled links leaving and entering each row, in the links' order.
void GrafoPlanoCapitulos::constroiAdjacencia()
{
    const int n = numeroNos();
    m_inicioSaidas.assign(std::size_t(n) + 1, 0);
    m_inicioEntradas.assign(std::size_t(n) + 1, 0);
    for (const LigacaoGrafo &l : m_ligacoes) {
        if (l.estado != EstadoLigacao::Activa)
            continue;
        ++m_inicioSaidas[std::size_t(l.de) + 1];
        ++m_inicioEntradas[std::size_t(l.para) + 1];
    }
    for (int i = 0; i < n; ++i) {
        m_inicioSaidas[std::size_t(i) + 1] += m_inicioSaidas[std::size_t(i)];
        m_inicioEntradas[std::size_t(i) + 1] += m_inicioEntradas[std::size_t(i)];
    }
    m_saidas.resize(std::size_t(m_inicioSaidas[std::size_t(n)]));
    m_entradas.resize(std::size_t(m_inicioEntradas[std::size_t(n)]));
    std::vector<int> posSaida(m_inicioSaidas.begin(), m_inicioSaidas.end() - 1);
    std::vector<int> posEntrada(m_inicioEntradas.begin(), m_inicioEntradas.end() - 1);
    for (int i = 0; i < int(m_ligacoes.size()); ++i) {
        const LigacaoGrafo &l = m_ligacoes[std::size_t(i)];
        if (l.estado != EstadoLigacao::Activa)
            continue;
        m_saidas[std::size_t(posSaida[std::size_t(l.de)]++)] = i;
        m_entradas[std::size_t(posEntrada[std::size_t(l.para)]++)] = i;
    }
}

// Kahn's order over the scheduled links, rows taken in outline order where the links leave a
// choice; with the cycles set apart every row gets its place.
void GrafoPlanoCapitulos::ordena()
{
    const int n = numeroNos();
    std::vector<int> porEntrar(static_cast<std::size_t>(n));
    for (int v = 0; v < n; ++v)
        porEntrar[std::size_t(v)] = m_inicioEntradas[std::size_t(v) + 1] - m_inicioEntradas[std::size_t(v)];
    m_ordem.clear();
    m_ordem.reserve(std::size_t(n));
    for (int v = 0; v < n; ++v)
        if (porEntrar[std::size_t(v)] == 0)
            m_ordem.push_back(v);
    for (std::size_t k = 0; k < m_ordem.size(); ++k)
        for (const int i : saidas(m_ordem[k]))
            if (--porEntrar[std::size_t(m_ligacoes[std::size_t(i)].para)] == 0)
                m_ordem.push_back(m_ligacoes[std::size_t(i)].para);
}

std::vector<int> GrafoPlanoCapitulos::ligacoesDesfasamentoInvalido() const
{
    std::vector<int> r;
    for (int i = 0; i < int(m_ligacoes.size()); ++i)
        if (!m_ligacoes[std::size_t(i)].desfasamento.valido() && m_ligacoes[std::size_t(i)].estado == EstadoLigacao::Activa)
            r.push_back(i);
    return r;
}

std::vector<int> GrafoPlanoCapitulos::ligacoesTipoDesconhecido() const
{
    std::vector<int> r;
    for (int i = 0; i < int(m_ligacoes.size()); ++i)
        if (m_ligacoes[std::size_t(i)].estado == EstadoLigacao::TipoDesconhecido)
            r.push_back(i);
    return r;
}

std::vector<qint64> GrafoPlanoCapitulos::ligacoesOrfas() const
{
    std::vector<qint64> r;
    for (const LigacaoGrafo &l : m_ligacoes)
        if (l.estado == EstadoLigacao::Orfa)
            r.push_back(l.id);
    return r;
}

QString GrafoPlanoCapitulos::textoGuardado(int ligacao) const
{
    const auto it = std::lower_bound(m_textos.begin(), m_textos.end(), ligacao,
                                     [](const TextoGuardado &t, int i) { return t.ligacao < i; });
    return it != m_textos.end() && it->ligacao == ligacao ? it->texto : QString();
}

bool GrafoPlanoCapitulos::criariaCiclo(const IdNo &p, const IdNo &s) const
{
    const int de = indexOf(p);
    const int para = indexOf(s);
    if (de < 0 || para < 0)
        return false;
    if (de == para)
        return true;
    // Is p reachable from s over the links of known type between rows?
    std::vector<std::vector<int>> seguintes(m_nos.size());
    for (const LigacaoGrafo &l : m_ligacoes)
        if (l.estado == EstadoLigacao::Activa || l.estado == EstadoLigacao::NoCiclo)
            seguintes[std::size_t(l.de)].push_back(l.para);
    std::vector<bool> visto(m_nos.size(), false);
    std::vector<int> porVer{para};
    visto[std::size_t(para)] = true;
    while (!porVer.empty()) {
        const int v = porVer.back();
        porVer.pop_back();
        for (const int w : seguintes[std::size_t(v)]) {
            if (w == de)
                return true;
            if (!visto[std::size_t(w)]) {
                visto[std::size_t(w)] = true;
                porVer.push_back(w);
            }
        }
    }
    return false;
}

} // namespace planning
