#include "planning/schedule/GrafoPlanoCapitulos.h"

#include "platform/db/RowReader.h"

#include <algorithm>
#include <array>
#include <limits>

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

// Read by hand: the names of the types are two letters, and every link has one.
std::optional<TipoLigacao> grafoTipo(const QString &tipo)
{
    if (tipo.size() != 2)
        return std::nullopt;
    const char16_t a = tipo.constData()[0].unicode();
    const char16_t b = tipo.constData()[1].unicode();
    if (a == u'C')
        return b == u'I' ? std::optional(TipoLigacao::CI) : b == u'C' ? std::optional(TipoLigacao::CC) : std::nullopt;
    if (a == u'I')
        return b == u'I' ? std::optional(TipoLigacao::II) : b == u'C' ? std::optional(TipoLigacao::IC) : std::nullopt;
    return std::nullopt;
}

bool grafoIguais(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    const QChar *x = a.constData();
    const QChar *y = b.constData();
    for (qsizetype i = 0; i < a.size(); ++i)
        if (x[i] != y[i])
            return false;
    return true;
}

// A text of up to four characters, each among the first 4096, as one number: its length and its
// characters; kSemChave for any other. Worked out without a branch on the length, which varies
// from link to link.
constexpr quint64 kSemChave = ~quint64(0);

quint64 grafoChave(const QString &texto)
{
    const qsizetype n = texto.size();
    if (n == 0)
        return 0;
    if (n > 4)
        return kSemChave;
    // Every read is within the text; what lies past its end counts 0.
    const QChar *c = texto.constData();
    const qsizetype u = n - 1;
    const quint64 a = c[0].unicode();
    const quint64 b = quint64(c[std::min<qsizetype>(1, u)].unicode()) * quint64(n > 1);
    const quint64 d = quint64(c[std::min<qsizetype>(2, u)].unicode()) * quint64(n > 2);
    const quint64 e = quint64(c[std::min<qsizetype>(3, u)].unicode()) * quint64(n > 3);
    if ((a | b | d | e) >= 0x1000)
        return kSemChave;
    return quint64(n) << 48 | a | b << 12 | d << 24 | e << 36;
}

// A plan's links carry a handful of lag texts over and over ("0d" on nearly all): each text is
// read about once a build. Short texts are kept in a small table by their number; longer ones,
// the last few read.
class GrafoDesfasamentos
{
public:
    Desfasamento le(const QString &texto)
    {
        const quint64 chave = grafoChave(texto);
        if (chave != kSemChave) {
            // Open addressing: a text finds its place or the first free one after it; with the
            // table full, one more text is read each time.
            auto k = std::size_t((chave * 0x9E3779B97F4A7C15ULL) >> 59);
            for (std::size_t vistos = 0; vistos < m_curtos.size(); ++vistos, k = (k + 1) % m_curtos.size()) {
                Curto &c = m_curtos[k];
                if (c.chave == chave)
                    return c.desfasamento;
                if (c.chave == kSemChave) {
                    c.chave = chave;
                    c.desfasamento = Desfasamento::le(texto);
                    return c.desfasamento;
                }
            }
            return Desfasamento::le(texto);
        }
        for (int k = 0; k < m_lidos; ++k)
            if (grafoIguais(*m_texto[std::size_t(k)], texto))
                return m_desfasamento[std::size_t(k)];
        const auto k = std::size_t(m_proximo);
        m_proximo = (m_proximo + 1) % kGuardados;
        m_lidos = std::min(m_lidos + 1, kGuardados);
        m_texto[k] = &texto;
        m_desfasamento[k] = Desfasamento::le(texto);
        return m_desfasamento[k];
    }

private:
    struct Curto
    {
        quint64 chave = kSemChave;
        Desfasamento desfasamento;
    };
    static constexpr int kGuardados = 8;
    std::array<Curto, 32> m_curtos{};
    std::array<const QString *, kGuardados> m_texto{};
    std::array<Desfasamento, kGuardados> m_desfasamento{};
    int m_lidos = 0, m_proximo = 0;
};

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
    enum class Unidade { Dias, Percentagem };
    Desfasamento d;
    QStringView t = QStringView(texto).trimmed();
    if (t.isEmpty()) {
        d.m_divisor = 0;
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
    if (negativo)
        mantissa = -mantissa;
    qint64 escala = 1;
    for (int k = 0; k < casas; ++k)
        escala *= 10;
    if (unidade == Unidade::Dias) {
        // The nearest whole day, halves to the even one.
        const qint64 absoluto = mantissa < 0 ? -mantissa : mantissa;
        qint64 q = absoluto / escala;
        const qint64 resto = absoluto % escala;
        if (2 * resto > escala || (2 * resto == escala && q % 2 != 0))
            ++q;
        d.m_dias = std::int32_t(mantissa < 0 ? -q : q);
        d.m_divisor = 0;
    } else {
        const qint64 divisor = 100 * escala;
        const qint64 inteiros = grafoDivisaoInferior(mantissa, divisor);
        d.m_dias = std::int32_t(inteiros);
        d.m_resto = std::int32_t(mantissa - inteiros * divisor);
        d.m_divisor = std::int32_t(divisor);
    }
    return d;
}

// floor(number x duration / divisor), split so no product leaves 64 bits.
qint64 Desfasamento::percentagem(qint64 duracaoPredecessora) const
{
    const qint64 inteiros = m_dias;
    const qint64 d = duracaoPredecessora;
    if (inteiros != 0 && d != 0 && (inteiros < 0 ? -inteiros : inteiros) > kGrafoLimiteDesfasamento / (d < 0 ? -d : d))
        return ((inteiros < 0) != (d < 0)) ? -kGrafoLimiteDesfasamento : kGrafoLimiteDesfasamento;
    // Shares without decimals are nearly all: their divisor is known here.
    const qint64 resto = m_resto;
    const qint64 parte = m_divisor == 100 ? grafoDivisaoInferior(resto * d, 100) : grafoDivisaoInferior(resto * d, m_divisor);
    return grafoLimita(inteiros * d + parte);
}

GrafoPlanoCapitulos::GrafoPlanoCapitulos(const EstruturaPlano &plano, const std::vector<LigacaoPlanoCapitulos> &ligacoes)
{
    const auto n = std::size_t(plano.size());
    m_nos.reserve(n);
    for (const LinhaEstrutura &l : plano.linhas())
        m_nos.push_back(l.no);
    indexa();
    m_ligacoes.reserve(ligacoes.size());
    // The links leaving and entering each row are counted as the links are read.
    m_inicioArcos.assign(n + 1, 0);
    m_entradas.assign(n, 0);
    GrafoDesfasamentos desfasamentos;
    for (const LigacaoPlanoCapitulos &l : ligacoes) {
        LigacaoGrafo g;
        g.id = l.id;
        g.de = indexOf(l.de);
        g.para = indexOf(l.para);
        g.desfasamento = desfasamentos.le(l.valor);
        const std::optional<TipoLigacao> tipo = grafoTipo(l.tipo);
        // A row of the plan exists in its tables; only an end that is no row is looked up there.
        if (l.paraSemMarca || (g.de < 0 && !plano.existe(l.de)) || (g.para < 0 && !plano.existe(l.para)))
            g.estado = EstadoLigacao::Orfa;
        else if (g.de < 0 || g.para < 0)
            g.estado = EstadoLigacao::ForaDoPlano;
        else if (!tipo)
            g.estado = EstadoLigacao::TipoDesconhecido;
        else {
            g.tipo = *tipo;
            ++m_inicioArcos[std::size_t(g.de) + 1];
            ++m_entradas[std::size_t(g.para)];
        }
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
        contaGraus();
        constroiAdjacencia();
        ordena();
    }
}

void GrafoPlanoCapitulos::LinhasPorId::prepara(qint64 minimo, qint64 maximo, std::size_t quantos)
{
    m_tabela.clear();
    m_dispersas.clear();
    if (quantos == 0)
        return;
    const quint64 vao = quint64(maximo) - quint64(minimo);
    if (vao > 4 * quint64(quantos) + 1024) {
        m_dispersas.reserve(quantos);
        return;
    }
    m_base = minimo;
    m_tabela.assign(std::size_t(vao) + 1, -1);
}

int GrafoPlanoCapitulos::LinhasPorId::linhaDispersa(qint64 id) const
{
    const auto it = m_dispersas.find(id);
    return it == m_dispersas.end() ? -1 : it->second;
}

// The first row of a task counts, as the grid shows a task once.
void GrafoPlanoCapitulos::indexa()
{
    qint64 minimo[2] = {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max()};
    qint64 maximo[2] = {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::min()};
    std::size_t quantos[2] = {0, 0};
    for (const IdNo &no : m_nos) {
        const int k = no.subTarefa ? 1 : 0;
        minimo[k] = std::min(minimo[k], no.id);
        maximo[k] = std::max(maximo[k], no.id);
        ++quantos[k];
    }
    m_capitulos.prepara(minimo[0], maximo[0], quantos[0]);
    m_subTarefas.prepara(minimo[1], maximo[1], quantos[1]);
    for (int i = 0; i < numeroNos(); ++i) {
        const IdNo &no = m_nos[std::size_t(i)];
        (no.subTarefa ? m_subTarefas : m_capitulos).poe(no.id, i);
    }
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

// The scheduled links leaving and entering each row, counted again once the cycles are set apart.
void GrafoPlanoCapitulos::contaGraus()
{
    m_inicioArcos.assign(m_nos.size() + 1, 0);
    m_entradas.assign(m_nos.size(), 0);
    for (const LigacaoGrafo &l : m_ligacoes)
        if (l.estado == EstadoLigacao::Activa) {
            ++m_inicioArcos[std::size_t(l.de) + 1];
            ++m_entradas[std::size_t(l.para)];
        }
}

// The runs of scheduled links leaving each row, in the links' order, from the counts.
void GrafoPlanoCapitulos::constroiAdjacencia()
{
    const std::size_t n = m_nos.size();
    for (std::size_t i = 0; i < n; ++i)
        m_inicioArcos[i + 1] += m_inicioArcos[i];
    m_arcos.resize(std::size_t(m_inicioArcos[n]));
    std::vector<int> pos(m_inicioArcos.begin(), m_inicioArcos.end() - 1);
    for (const LigacaoGrafo &l : m_ligacoes)
        if (l.estado == EstadoLigacao::Activa) {
            ArcoGrafo &a = m_arcos[std::size_t(pos[std::size_t(l.de)]++)];
            a.para = l.para;
            a.tipo = l.tipo;
            a.desfasamento = l.desfasamento;
        }
}

// Kahn's order over the scheduled links, rows taken in outline order where the links leave a
// choice; with the cycles set apart every row gets its place.
void GrafoPlanoCapitulos::ordena()
{
    const int n = numeroNos();
    std::vector<int> porEntrar(m_entradas);
    m_ordem.clear();
    m_ordem.reserve(std::size_t(n));
    for (int v = 0; v < n; ++v)
        if (porEntrar[std::size_t(v)] == 0)
            m_ordem.push_back(v);
    for (std::size_t k = 0; k < m_ordem.size(); ++k)
        for (const ArcoGrafo &a : saidas(m_ordem[k]))
            if (--porEntrar[std::size_t(a.para)] == 0)
                m_ordem.push_back(a.para);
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
