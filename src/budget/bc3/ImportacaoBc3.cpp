#include "budget/bc3/ImportacaoBc3.h"

#include "budget/engine/EscritaOrcamento.h"
#include "budget/engine/MargensOrcamento.h"
#include "budget/engine/MedicoesArtigo.h"
#include "budget/engine/MotorPrecos.h"
#include "common/Evaluator.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "storage/BasesDeDados.h"
#include "storage/EsquemaFicheiros.h"
#include "storage/PropriedadesOrcamento.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cmath>
#include <numbers>
#include <functional>
#include <optional>
#include <unordered_map>

namespace ImportacaoBc3 {

namespace {

using Bc3::Conceito;
using Bc3::Ficheiro;

// Escudos per unit of the file's currency: the escudo's own codes, else euros.
double fatorMoeda(const Ficheiro &f)
{
    return f.moeda == QLatin1String("PTE") || f.moeda == QLatin1String("ESC") ? 1.0 : EscudosPorEuro;
}

// A resource's price date as the budget stores it (dd-mm-yyyy) from the file's DDMMYY or
// DDMMYYYY; today when the file gives none that reads.
QString dataRecurso(const QString &data)
{
    QDate d;
    if (data.size() == 8)
        d = QDate::fromString(data, QStringLiteral("ddMMyyyy"));
    else if (data.size() == 6) {
        d = QDate::fromString(data, QStringLiteral("ddMMyy"));
        if (d.isValid() && d.year() < 1970)
            d = d.addYears(100);
    }
    if (!d.isValid())
        d = Relogio::Hoje();
    return d.toString(QStringLiteral("dd-MM-yyyy"));
}

int tipoRecurso(int tipo)
{
    switch (tipo) {
    case Bc3::MaoDeObra: return EscritaOrcamento::MaoDeObra;
    case Bc3::Maquinaria: return EscritaOrcamento::Equipamentos;
    default: return EscritaOrcamento::Materiais;
    }
}

// A run the user stopped from its progress.
struct Cancelada
{
};

// An import's progress as one run, told to the caller every so many steps: each part of the work
// has its steps planned before the work begins, takes them as it goes and, once done, stands at
// its planned end, so that the run reaches its total with its last part. The last step is the
// one before the import is committed: a stop there still leaves nothing.
class Andamento
{
public:
    explicit Andamento(const Progresso &progresso) : m_progresso(progresso) {}

    void planeia(qint64 total) { m_total = std::max<qint64>(total, 1); }
    void passo(qint64 n = 1)
    {
        constexpr qint64 kPassosPorAviso = 64;
        const qint64 antes = m_feitos;
        m_feitos = std::min(m_total - 1, m_feitos + n);
        if (m_feitos / kPassosPorAviso != antes / kPassosPorAviso)
            diz();
    }
    // The part that ends here stands at its planned end.
    void ate(qint64 marca) { passo(std::max<qint64>(0, marca - m_feitos)); }
    void fim()
    {
        m_feitos = m_total;
        diz();
    }

private:
    void diz()
    {
        if (m_progresso && !m_progresso(m_feitos, m_total))
            throw Cancelada{};
    }
    const Progresso &m_progresso;
    qint64 m_total = 1;
    qint64 m_feitos = 0;
};

// The concepts reached from those given, each after every concept its breakdown names: the order
// in which activities can be written (a sub-activity before the activity that holds it). The file
// has no loops: the reader refused them.
std::vector<int> posOrdem(const Ficheiro &f, const std::vector<int> &inicios)
{
    std::vector<char> visto(f.conceitos.size(), 0);
    std::vector<int> ordem;
    std::vector<std::pair<int, std::size_t>> pilha;
    for (const int inicio : inicios) {
        if (visto[std::size_t(inicio)])
            continue;
        visto[std::size_t(inicio)] = 1;
        pilha.push_back({inicio, 0});
        while (!pilha.empty()) {
            auto &[i, proxima] = pilha.back();
            const Conceito &c = f.conceitos[std::size_t(i)];
            if (proxima < c.decomposicao.size()) {
                const int filho = f.porCodigo.value(c.decomposicao[proxima++].codigo);
                if (!visto[std::size_t(filho)]) {
                    visto[std::size_t(filho)] = 1;
                    pilha.push_back({filho, 0});
                }
            } else {
                ordem.push_back(i);
                pilha.pop_back();
            }
        }
    }
    return ordem;
}

QString descricao(const Conceito &c)
{
    return c.texto.isEmpty() ? c.resumo : c.texto;
}

// A lump-sum chapter (no breakdown, a price of its own) keeps its price as a line of its own.
bool capituloPorPreco(const Conceito &c)
{
    return c.decomposicao.empty() && c.temPreco && c.preco != 0;
}

// A number as the evaluator reads it: fixed decimals, no exponent.
QString textoNumero(double v)
{
    QString t = QString::number(v, 'f', 15);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return QLatin1Char('(') + t + QLatin1Char(')');
}

// The longest expression a measurement line is read to, as the file writes it: far beyond the
// few terms of any sheet's line, and short enough that the evaluator's work follows the lines of
// the file, whatever their expressions hold. A longer one does not read.
constexpr qsizetype kExpressaoMaxima = 250;

// A type 3 measurement line's value: its comment an expression of numbers with a point, brackets,
// + - * / ^, the variables a, b, c and d (the line's parts, length, width and height) and the
// constant p (pi), as the layout defines it, worked out by the program's evaluator. Nothing when
// it holds anything else, names a column the line leaves empty, does not evaluate, or is longer
// than kExpressaoMaxima.
std::optional<double> valorExpressao(const Bc3::LinhaMedicao &l)
{
    const QString &e = l.comentario;
    if (e.size() > kExpressaoMaxima)
        return std::nullopt;
    QString texto;
    bool algum = false;
    for (qsizetype i = 0; i < e.size(); ++i) {
        const QChar c = e[i].toLower();
        if (c.isLetter()) {
            // A variable stands alone between operators: never beside a digit, a point or another letter.
            const auto junto = [&](qsizetype k) { return k >= 0 && k < e.size() && (e[k].isLetterOrNumber() || e[k] == QLatin1Char('.')); };
            if (junto(i - 1) || junto(i + 1))
                return std::nullopt;
            const std::optional<double> *valores[] = {&l.unidades, &l.comprimento, &l.largura, &l.altura};
            if (c == QLatin1Char('p'))
                texto += textoNumero(std::numbers::pi);
            else if (c >= QLatin1Char('a') && c <= QLatin1Char('d') && *valores[c.unicode() - 'a'])
                texto += textoNumero(**valores[c.unicode() - 'a']);
            else
                return std::nullopt;
            algum = true;
        } else if (c.isDigit() || QStringView(u".+-*/^() ").contains(c)) {
            texto += c;
            algum = algum || c.isDigit();
        } else {
            return std::nullopt;
        }
    }
    if (!algum)
        return std::nullopt;
    Evaluator avaliador;
    const double v = avaliador.Evaluate(texto);
    if (avaliador.Error() != Evaluator::SemErro || !std::isfinite(v) || !FuncoesPublicas::MontanteAceite(v))
        return std::nullopt;
    return v;
}

// How a file prices its percentage lines. The layout's writers take the line's yield as the
// fraction of the lines it applies to (the concept's price being the rate's figure), most of them
// on its lines each rounded to the file's decimals; some files take the price times the yield
// instead, and some write a percentage as a concept of unit '%'. The file's own compound prices
// say which it follows.
struct LeituraPercentagens
{
    bool precoVezesRendimento = false;
    bool arredonda = true;
    bool porUnidade = false; // a concept of unit '%' without a breakdown is a percentage too
    int compostos = 0;       // compound concepts with a percentage line and a stated price
    int concordam = 0;       // of them, those whose price the reading taken gives

    bool percentagem(const Conceito &c) const
    {
        return c.percentagem() || (porUnidade && c.unidade == QLatin1String("%") && c.decomposicao.empty());
    }
    // A breakdown of nothing but percentage lines has nothing they apply to: the concept stands at
    // its own price, as its writer keeps it.
    bool soPercentagens(const Ficheiro &f, const Conceito &c) const
    {
        if (c.decomposicao.empty())
            return false;
        for (const Bc3::LinhaDecomposicao &l : c.decomposicao)
            if (!percentagem(f.conceitos[std::size_t(f.porCodigo.value(l.codigo))]))
                return false;
        return true;
    }
};

// The amounts of a breakdown's lines so far, summed by every beginning of their codes: what a
// percentage line applies to is read in the length of its mask, however many lines precede it.
// The beginnings are a tree whose branches are the parts the codes share, each a view of a line's
// own code (the breakdown outlives it): it holds at most two branches a line, however long the
// codes, and adds each amount in the lines' order, as a sum along the breakdown does.
class SomasPorPrefixo
{
public:
    void soma(QStringView codigo, double montante)
    {
        int no = 0;
        m_nos[0].soma += montante;
        for (qsizetype pos = 0; pos < codigo.size();) {
            const auto it = m_filhos.constFind(chave(no, codigo[pos]));
            if (it == m_filhos.constEnd()) {
                ramo(no, codigo.mid(pos), montante);
                return;
            }
            const int filho = *it;
            const QStringView rotulo = m_nos[std::size_t(filho)].rotulo;
            const qsizetype comum = comuns(rotulo, codigo.mid(pos));
            if (comum < rotulo.size()) {
                // The code leaves the branch part of the way: the part they share becomes a branch of
                // its own, holding what the branch held and this amount.
                const int meio = ramo(no, rotulo.left(comum), m_nos[std::size_t(filho)].soma + montante);
                m_nos[std::size_t(filho)].rotulo = rotulo.mid(comum);
                m_filhos.insert(chave(meio, rotulo[comum]), filho);
                if (pos + comum < codigo.size())
                    ramo(meio, codigo.mid(pos + comum), montante);
                return;
            }
            m_nos[std::size_t(filho)].soma += montante;
            no = filho;
            pos += comum;
        }
    }
    double de(QStringView mascara) const
    {
        int no = 0;
        for (qsizetype pos = 0; pos < mascara.size();) {
            const auto it = m_filhos.constFind(chave(no, mascara[pos]));
            if (it == m_filhos.constEnd())
                return 0;
            const QStringView rotulo = m_nos[std::size_t(*it)].rotulo;
            const QStringView resto = mascara.mid(pos);
            const qsizetype n = std::min(rotulo.size(), resto.size());
            if (rotulo.left(n) != resto.left(n))
                return 0;
            if (resto.size() <= rotulo.size())
                return m_nos[std::size_t(*it)].soma;
            no = *it;
            pos += rotulo.size();
        }
        return m_nos[std::size_t(no)].soma;
    }

private:
    struct No
    {
        QStringView rotulo; // the part of the codes from its parent's end to its own
        double soma = 0;
    };
    static quint64 chave(int no, QChar c) { return (quint64(no) << 16) | c.unicode(); }
    static qsizetype comuns(QStringView a, QStringView b)
    {
        const qsizetype n = std::min(a.size(), b.size());
        qsizetype i = 0;
        while (i < n && a[i] == b[i])
            ++i;
        return i;
    }
    int ramo(int pai, QStringView rotulo, double soma)
    {
        m_nos.push_back({rotulo, soma});
        const int novo = int(m_nos.size() - 1);
        m_filhos.insert(chave(pai, rotulo[0]), novo);
        return novo;
    }
    std::vector<No> m_nos = std::vector<No>(1);
    QHash<quint64, int> m_filhos; // (branch, the first character of a branch of it) -> that branch
};

// A breakdown's amount as its writers work it out: each line rounded to the file's line decimals, a
// percentage line its fraction of the lines before it whose codes begin with its mask. preco gives
// each component's unit price in the file's currency; montantes, when given, takes each line's.
template <class P>
double montanteLinhas(const Ficheiro &f, const Conceito &c, const LeituraPercentagens &leitura, P preco,
                      std::vector<double> *montantes = nullptr)
{
    const auto arredondado = [&](double v) {
        return leitura.arredonda ? FuncoesPublicas::ArredondaMontante(v, f.decimaisLinha) : v;
    };
    std::vector<double> feitos;
    feitos.reserve(c.decomposicao.size());
    SomasPorPrefixo antes;
    double soma = 0;
    for (const Bc3::LinhaDecomposicao &l : c.decomposicao) {
        const int filho = f.porCodigo.value(l.codigo);
        const Conceito &componente = f.conceitos[std::size_t(filho)];
        double montante = 0;
        if (leitura.percentagem(componente))
            montante = antes.de(componente.mascara()) * l.factor * l.rendimento * (leitura.precoVezesRendimento ? componente.preco : 1.0);
        else
            montante = preco(filho) * l.factor * l.rendimento;
        montante = arredondado(montante);
        feitos.push_back(montante);
        antes.soma(l.codigo, montante);
        soma += montante;
    }
    if (montantes)
        *montantes = std::move(feitos);
    return arredondado(soma);
}

LeituraPercentagens leituraPercentagens(const Ficheiro &f)
{
    std::vector<int> todos;
    for (int i = 0; i < int(f.conceitos.size()); ++i)
        todos.push_back(i);
    const std::vector<int> ordem = posOrdem(f, todos);
    // The eight readings, one bit each: price times yield, lines not rounded, unit '%'.
    constexpr int kLeituras = 8;
    LeituraPercentagens leituras[kLeituras];
    std::vector<double> precos[kLeituras];
    for (int k = 0; k < kLeituras; ++k) {
        leituras[k].precoVezesRendimento = k & 1;
        leituras[k].arredonda = !(k & 2);
        leituras[k].porUnidade = k & 4;
        precos[k].assign(f.conceitos.size(), 0);
    }
    int compostos = 0;
    for (const int i : ordem) {
        const Conceito &c = f.conceitos[std::size_t(i)];
        bool temPercentagem = false;
        for (const Bc3::LinhaDecomposicao &l : c.decomposicao)
            temPercentagem = temPercentagem || leituras[4].percentagem(f.conceitos[std::size_t(f.porCodigo.value(l.codigo))]);
        const std::optional<qint64> estado
            = FuncoesPublicas::EmUnidades(FuncoesPublicas::ArredondaMontante(c.preco, f.decimaisPreco), f.decimaisPreco);
        const bool conta = temPercentagem && c.temPreco && !c.raiz && !c.capitulo && !leituras[0].soPercentagens(f, c);
        compostos += conta;
        for (int k = 0; k < kLeituras; ++k) {
            std::vector<double> &p = precos[k];
            p[std::size_t(i)] = c.decomposicao.empty() || leituras[k].soPercentagens(f, c)
                                    ? c.preco
                                    : montanteLinhas(f, c, leituras[k], [&](int filho) { return p[std::size_t(filho)]; });
            if (conta && !leituras[k].soPercentagens(f, c))
                leituras[k].concordam += FuncoesPublicas::EmUnidades(p[std::size_t(i)], f.decimaisPreco) == estado;
        }
    }
    // The writers' own reading unless another gives more of the file's prices.
    int melhor = 0;
    for (int k = 1; k < kLeituras; ++k)
        if (leituras[k].concordam > leituras[melhor].concordam)
            melhor = k;
    LeituraPercentagens r = leituras[melhor];
    r.compostos = compostos;
    return r;
}

// Every concept's price as its file's writer works it out from its breakdown, each line rounded
// as the reading taken rounds it and each component at its own such price: what the file's
// compound prices are when they follow from their lines.
std::vector<double> precosDasLinhas(const Ficheiro &f, const LeituraPercentagens &leitura)
{
    std::vector<int> todos(f.conceitos.size());
    for (int i = 0; i < int(todos.size()); ++i)
        todos[std::size_t(i)] = i;
    std::vector<double> p(f.conceitos.size(), 0);
    for (const int i : posOrdem(f, todos)) {
        const Conceito &c = f.conceitos[std::size_t(i)];
        p[std::size_t(i)] = c.decomposicao.empty() || leitura.soPercentagens(f, c)
                                ? c.preco
                                : montanteLinhas(f, c, leitura, [&](int filho) { return p[std::size_t(filho)]; });
    }
    return p;
}

// The length of a field as the files' layout holds it.
int tamanhoCampo(const std::vector<db::TableDef> &tabelas, const QString &tabela, const QString &campo)
{
    for (const db::TableDef &t : tabelas)
        if (t.name == tabela)
            for (const db::FieldDef &f : t.fields)
                if (f.name == campo)
                    return f.effectiveSize();
    return 0;
}

// Writes the file's concepts as activities and resources into a budget or a price database.
class Escrita
{
public:
    // The activities' names are cut to the length the budget or the price database holds.
    enum class Destino { Orcamento, BaseDados };

    Escrita(const Ficheiro &f, db::Database &base, Resultado &r, Destino destino)
        : m_f(f), m_base(base), m_r(r), m_moeda(fatorMoeda(f)), m_leitura(leituraPercentagens(f)),
          m_nomeActividade(tamanhoCampo(destino == Destino::Orcamento ? EsquemaFicheiros::TabelasOrcamento() : EsquemaFicheiros::TabelasBaseDados(),
                                        QStringLiteral("Actividades"), QStringLiteral("Nome")))
    {
        m_id.assign(f.conceitos.size(), 0);
        m_actividade.assign(f.conceitos.size(), false);
        m_custo.assign(f.conceitos.size(), 0);
    }

    double precoFicheiro(const Conceito &c) const
    {
        return FuncoesPublicas::ArredondaMontante(c.preco, m_f.decimaisPreco);
    }
    double moeda() const { return m_moeda; }

    // Every concept the given ones are made of, children first, a step of andamento each concept
    // and each activity's line.
    void componentes(const std::vector<int> &conceitos, Andamento &andamento)
    {
        if (!m_grupo)
            m_grupo = EscritaOrcamento::NovoGrupo(m_base, corta(Linguagens2::Traduz(13416), 100));
        // Resources and activities first, a block of rows to a statement, then the activities'
        // lines, each activity after those it holds. The rows go by the thousand, so that a large
        // bank is never held whole in statements' values and its progress is seen.
        constexpr std::size_t kPorEscrita = 1000;
        EscritaOrcamento::EscritaEmBloco bloco(m_base);
        std::vector<int> recursos, actividades, todasActividades;
        // The rows just written, in the order given: their concepts take their IDs.
        const auto escritos = [&](const std::vector<qint64> &ids, std::vector<int> &conceitos, int &contados) {
            for (std::size_t k = 0; k < conceitos.size(); ++k)
                m_id[std::size_t(conceitos[k])] = ids[k];
            contados += int(conceitos.size());
            conceitos.clear();
        };
        const auto escreveRecursos = [&] { escritos(bloco.EscreveRecursos(), recursos, m_r.recursos); };
        const auto escreveActividades = [&] { escritos(bloco.EscreveActividades(), actividades, m_r.actividades); };
        for (const int i : posOrdem(m_f, conceitos)) {
            if (m_id[std::size_t(i)])
                continue;
            const Conceito &c = m_f.conceitos[std::size_t(i)];
            if (m_leitura.percentagem(c)) {
                bloco.Recurso(m_grupo, EscritaOrcamento::Materiais, corta(c.resumo.isEmpty() ? c.codigo : c.resumo, 100),
                              corta(m_f.moeda.isEmpty() ? QStringLiteral("EUR") : m_f.moeda, 5), m_moeda, dataRecurso(c.data));
                recursos.push_back(i);
                ++m_percentagens;
            } else if (!c.decomposicao.empty() && !m_leitura.soPercentagens(m_f, c)) {
                // A text longer than the name holds is kept whole as the activity's long text, the
                // name its first part.
                const QString texto = descricao(c);
                const bool longo = texto.size() > m_nomeActividade;
                if (longo)
                    m_nomesCortados << c.codigo;
                bloco.Actividade(m_grupo, texto.left(m_nomeActividade), corta(c.unidade, 5), longo ? texto : QString());
                actividades.push_back(i);
                todasActividades.push_back(i);
                m_actividade[std::size_t(i)] = true;
            } else {
                if (!c.decomposicao.empty())
                    soPercentagens(c);
                bloco.Recurso(m_grupo, tipoRecurso(c.tipo), corta(c.resumo.isEmpty() ? c.codigo : c.resumo, 100),
                              corta(c.unidade, 5), c.preco * m_moeda, dataRecurso(c.data));
                m_custo[std::size_t(i)] = c.preco * m_moeda;
                recursos.push_back(i);
            }
            if (recursos.size() == kPorEscrita)
                escreveRecursos();
            if (actividades.size() == kPorEscrita)
                escreveActividades();
            andamento.passo();
        }
        escreveRecursos();
        escreveActividades();
        std::size_t ligacoes = 0;
        for (const int i : todasActividades) {
            const qint64 id = m_id[std::size_t(i)];
            const Conceito &c = m_f.conceitos[std::size_t(i)];
            m_custo[std::size_t(i)] = linhas(c, [&](qint64 componente, bool actividade, double q) {
                if (actividade)
                    bloco.ActividadeEmActividade(id, componente, q);
                else
                    bloco.RecursoEmActividade(id, componente, q);
            });
            ligacoes += c.decomposicao.size();
            if (ligacoes >= kPorEscrita) {
                bloco.EscreveLigacoes();
                ligacoes = 0;
            }
            andamento.passo(qint64(c.decomposicao.size()));
        }
        bloco.EscreveLigacoes();
    }

    // The steps componentes takes at most over the file's concepts: one each and one a line.
    static qint64 passosComponentes(const Ficheiro &f)
    {
        qint64 n = 0;
        for (const Conceito &c : f.conceitos)
            if (!c.raiz && !c.capitulo)
                n += 1 + qint64(c.decomposicao.size());
        return n;
    }

    // Writes a breakdown's lines through escreve (the component's ID, whether it is an activity,
    // the quantity) and answers the cost they add up to, in escudos. A percentage line adds its
    // fraction of the lines before it that it applies to, as the file's writers work it out,
    // written as that many units of a resource of one unit of the file's currency.
    template <class F>
    double linhas(const Conceito &c, F escreve)
    {
        std::vector<double> montantes;
        montanteLinhas(m_f, c, m_leitura, [&](int filho) { return m_custo[std::size_t(filho)] / m_moeda; }, &montantes);
        double soma = 0;
        for (std::size_t k = 0; k < c.decomposicao.size(); ++k) {
            const Bc3::LinhaDecomposicao &l = c.decomposicao[k];
            const int filho = m_f.porCodigo.value(l.codigo);
            const double q = l.factor * l.rendimento;
            if (m_leitura.percentagem(m_f.conceitos[std::size_t(filho)])) {
                escreve(m_id[std::size_t(filho)], false, montantes[k]);
                soma += montantes[k] * m_moeda;
            } else {
                escreve(m_id[std::size_t(filho)], m_actividade[std::size_t(filho)], q);
                soma += m_custo[std::size_t(filho)] * q;
            }
        }
        return soma;
    }

    const LeituraPercentagens &leitura() const { return m_leitura; }

    // A concept whose breakdown is nothing but percentage lines, kept at the file's price: said.
    void soPercentagens(const Conceito &c)
    {
        m_r.naoGuardados << Linguagens2::Traduz(16616).arg(c.codigo, FuncoesPublicas::FormataNumero(precoFicheiro(c), m_f.decimaisPreco));
    }

    qint64 id(int conceito) const { return m_id[std::size_t(conceito)]; }
    bool actividade(int conceito) const { return m_actividade[std::size_t(conceito)]; }

    QString corta(const QString &texto, int tamanho)
    {
        if (texto.size() <= tamanho)
            return texto;
        ++m_cortes;
        return texto.left(tamanho);
    }
    int cortes() const { return m_cortes; }
    int percentagens() const { return m_percentagens; }
    // The codes of the compound concepts whose name was cut and whose whole text is the
    // activity's long text, in the order written; and the length the names were cut at.
    const QStringList &nomesCortados() const { return m_nomesCortados; }
    int tamanhoNome() const { return m_nomeActividade; }

private:
    const Ficheiro &m_f;
    db::Database &m_base;
    Resultado &m_r;
    double m_moeda;
    qint64 m_grupo = 0;
    std::vector<qint64> m_id;
    std::vector<char> m_actividade;
    std::vector<double> m_custo;
    int m_cortes = 0;
    int m_percentagens = 0;
    QStringList m_nomesCortados;
    LeituraPercentagens m_leitura;
    int m_nomeActividade;
};

// The margin ~K's overheads make: they are part of each work item's price as the layout prices
// the works (the root states them), where the general expenses, profit, discount and tax come
// after the works' total. 1 when the file gives none, or none a price can take.
double margemObra(const Ficheiro &f)
{
    const double margem = 1 + f.custosIndirectos.value_or(0) / 100;
    return std::isfinite(margem) && margem > 0 && MotorPrecos::PrecoVenda(1, margem) < FuncoesPublicas::MontanteMaximo ? margem : 1;
}

// The most codes a line of the list names; the rest are counted.
constexpr int kCodigosDitos = 30;

// The line that says which concepts are not kept, where some are: texto takes their count and
// the first ones' codes, in the file's order.
void naoFicam(const Ficheiro &f, const std::function<bool(int)> &fica, int texto, QStringList &linhas)
{
    QStringList codigos;
    int quantos = 0;
    for (int i = 0; i < int(f.conceitos.size()); ++i)
        if (!fica(i) && ++quantos <= kCodigosDitos)
            codigos << f.conceitos[std::size_t(i)].codigo;
    if (quantos > kCodigosDitos)
        codigos << QStringLiteral("…");
    if (quantos)
        linhas << Linguagens2::Traduz(texto).arg(quantos).arg(codigos.join(QStringLiteral(", ")));
}

// One article row made from a concept: where it stands and what it is.
struct ArtigoFeito
{
    qint64 id = 0;
    int conceito = 0;
    db::Value precoDirecto;
};

// The steps of one fill of a budget, planned before it begins: the components, the rows (each
// article or heading with its composition lines), the measurements and the pricing of the
// articles.
struct PassosFill
{
    qint64 componentes = 0, linhas = 0, medicoes = 0, precos = 0;
    qint64 total() const { return componentes + linhas + medicoes + precos; }
};

class EscritaOrcamentoBc3
{
public:
    // The fill takes its steps of andamento from inicio on, as passos plans them.
    EscritaOrcamentoBc3(const Ficheiro &f, db::Database &base, Resultado &r, Andamento &andamento, qint64 inicio, const PassosFill &passos)
        : m_f(f), m_base(base), m_escrita(f, base, r, Escrita::Destino::Orcamento), m_r(r), m_margem(margemObra(f)),
          m_andamento(andamento), m_inicio(inicio), m_passos(passos)
    {
    }

    void escreve()
    {
        const Conceito &raiz = m_f.conceitos[std::size_t(m_f.raiz)];
        PropriedadesOrcamento::Gravar(m_base, PropriedadesOrcamento::LinhaObra, m_escrita.corta(descricao(raiz), 255));
        // The overheads are every article's margin, and so every type of cost's, as the margins
        // window shows and applies them.
        if (m_margem != 1)
            for (int i = 0; i < MargensTipo::NumClasses; ++i)
                PropriedadesOrcamento::Gravar(m_base, PropriedadesOrcamento::LinhaPrimeiraMargem + i, MargensTipo::TextoMultiplicador(m_margem));
        m_categoria = m_base.openRecordset(QStringLiteral("SELECT ID FROM PrecosDirectos ORDER BY ID")).value(0).toLong();
        // What the articles are made of, first, so that every line finds its component.
        std::vector<int> artigos;
        percorre([&](int, int filho, int, double, std::size_t) { artigos.push_back(filho); }, [](int, int, int) {});
        std::vector<int> componentes;
        for (const int a : artigos)
            if (!m_escrita.leitura().soPercentagens(m_f, m_f.conceitos[std::size_t(a)]))
                for (const Bc3::LinhaDecomposicao &l : m_f.conceitos[std::size_t(a)].decomposicao)
                    componentes.push_back(m_f.porCodigo.value(l.codigo));
        m_escrita.componentes(componentes, m_andamento);
        m_andamento.ate(m_inicio + m_passos.componentes);
        qint64 ordem = 0;
        percorre(
            [&](int pai, int filho, int nivel, double q, std::size_t k) {
                if (percentagemCapitulo(filho)) {
                    ++m_percentagensCapitulo;
                    artigo(pai, filho, nivel, q, ++ordem, unitarioPercentagem(pai, k));
                } else {
                    artigo(pai, filho, nivel, quantidade(pai, filho, q, true), ++ordem);
                }
            },
            [&](int pai, int capitulo, int nivel) {
                const Conceito &c = m_f.conceitos[std::size_t(capitulo)];
                EscritaOrcamento::Artigo a;
                a.ordem = ++ordem;
                a.capitulo = nivel;
                a.bold = true;
                a.art = m_escrita.corta(c.codigo, 30);
                a.descricao = descricao(c);
                EscritaOrcamento::NovoArtigo(m_base, a);
                ++m_r.capitulos;
                m_andamento.passo();
                // A chapter the file prices as a lump sum, with no breakdown, keeps its price as
                // a line of its own: its one unit at the file's price.
                if (capituloPorPreco(c)) {
                    artigo(pai, capitulo, nivel + 1, 1, ++ordem);
                    m_r.naoGuardados << Linguagens2::Traduz(16607).arg(
                        c.codigo, FuncoesPublicas::FormataNumero(m_escrita.precoFicheiro(c), m_f.decimaisPreco));
                }
            });
        m_andamento.ate(m_inicio + m_passos.componentes + m_passos.linhas);
        medicoes();
        m_andamento.ate(m_inicio + m_passos.componentes + m_passos.linhas + m_passos.medicoes);
        foraDaObra();
        if (m_percentagensCapitulo)
            m_r.naoGuardados << Linguagens2::Traduz(m_escrita.leitura().precoVezesRendimento ? 17596 : 17595).arg(m_percentagensCapitulo);
    }

    // A percentage line of a chapter: it adds its share of the chapter's lines before it, as a
    // percentage line of an article does of the article's.
    bool percentagemCapitulo(int conceito) const
    {
        const Conceito &c = m_f.conceitos[std::size_t(conceito)];
        return m_escrita.leitura().percentagem(c) && c.decomposicao.empty();
    }

    // The amounts of a chapter's lines at the file's prices, each rounded to its decimals: a
    // chapter its stated price, an article its quantity at its price, a percentage line its yield
    // of the lines before it whose codes begin with its mask (times its own price where the file
    // reads them so). Worked out once a chapter.
    const std::vector<double> &montantesCapitulo(int capitulo)
    {
        const auto feito = m_montantesCapitulo.constFind(capitulo);
        if (feito != m_montantesCapitulo.constEnd())
            return *feito;
        const Conceito &cap = m_f.conceitos[std::size_t(capitulo)];
        const int d = m_f.decimaisPreco;
        // Per line its amount and, for a percentage line, its unit price: what its yield is a
        // fraction of.
        std::vector<double> montantes(2 * cap.decomposicao.size(), 0);
        SomasPorPrefixo antes;
        for (std::size_t k = 0; k < cap.decomposicao.size(); ++k) {
            const Bc3::LinhaDecomposicao &l = cap.decomposicao[k];
            const int filho = m_f.porCodigo.value(l.codigo);
            const Conceito &c = m_f.conceitos[std::size_t(filho)];
            const double q = l.factor * l.rendimento;
            double montante = 0;
            if (c.capitulo) {
                montante = q * c.preco;
            } else if (percentagemCapitulo(filho)) {
                montantes[2 * k + 1] = antes.de(c.mascara()) * (m_escrita.leitura().precoVezesRendimento ? c.preco : 1.0);
                montante = q * montantes[2 * k + 1];
            } else {
                montante = quantidade(capitulo, filho, q) * m_escrita.precoFicheiro(c);
            }
            montantes[2 * k] = FuncoesPublicas::ArredondaMontante(montante, d);
            antes.soma(l.codigo, montantes[2 * k]);
        }
        return *m_montantesCapitulo.insert(capitulo, std::move(montantes));
    }
    double unitarioPercentagem(int capitulo, std::size_t k)
    {
        return montantesCapitulo(capitulo)[2 * k + 1];
    }

    // The concepts no breakdown of the works reaches are not kept: said, the first ones by code.
    void foraDaObra()
    {
        std::vector<char> alcancado(m_f.conceitos.size(), 0);
        for (const int i : posOrdem(m_f, {m_f.raiz}))
            alcancado[std::size_t(i)] = 1;
        naoFicam(m_f, [&](int i) { return alcancado[std::size_t(i)] != 0; }, 16615, m_r.naoGuardados);
    }

    // The concepts whose stated price the engine does not give, the articles first.
    std::vector<Diferenca> diferencas()
    {
        MotorPrecos motor(m_base, TabelasOrcamento::Conjunto::Base, MotorPrecos::Leitura::Completa);
        const int d = m_f.decimaisPreco;
        std::unordered_map<int, double> precoVenda; // concept -> its unit price by the engine with the works' margin, file's currency
        std::vector<Diferenca> lista;
        QSet<int> ditos;
        auto difere = [&](double a, double b) { return FuncoesPublicas::EmUnidades(a, d) != FuncoesPublicas::EmUnidades(b, d); };
        // Every article of one concept costs the same: priced once, however many chapters hold it.
        // A chapter's percentage line states a rate, not its price: its chapter's total says it.
        for (const ArtigoFeito &a : m_feitos) {
            m_andamento.passo();
            if (precoVenda.count(a.conceito) || percentagemCapitulo(a.conceito))
                continue;
            const Conceito &c = m_f.conceitos[std::size_t(a.conceito)];
            const double custo = motor.CustoArtigo(a.id, a.precoDirecto) / m_escrita.moeda();
            const double preco = FuncoesPublicas::ArredondaMontante(custo, d);
            precoVenda[a.conceito] = FuncoesPublicas::ArredondaMontante(custo * m_margem, d);
            if (c.temPreco && difere(preco, m_escrita.precoFicheiro(c)) && !ditos.contains(a.conceito)) {
                ditos.insert(a.conceito);
                lista.push_back({c.codigo, c.resumo, m_escrita.precoFicheiro(c), preco, false});
            }
        }
        // The compound concepts inside the articles: their cost as the engine works it out.
        for (int i = 0; i < int(m_f.conceitos.size()); ++i) {
            const Conceito &c = m_f.conceitos[std::size_t(i)];
            if (!m_escrita.actividade(i) || !c.temPreco)
                continue;
            const double preco = FuncoesPublicas::ArredondaMontante(motor.CustoActividade(m_escrita.id(i)) / m_escrita.moeda(), d);
            if (difere(preco, m_escrita.precoFicheiro(c)))
                lista.push_back({c.codigo, c.resumo, m_escrita.precoFicheiro(c), preco, false});
        }
        // Chapters and the root: the sum of their lines as the file's decimals round them.
        std::unordered_map<int, double> total;
        for (const int i : posOrdem(m_f, {m_f.raiz})) {
            const Conceito &c = m_f.conceitos[std::size_t(i)];
            if (!c.raiz && !c.capitulo)
                continue;
            double soma = c.decomposicao.empty() && c.capitulo ? precoVenda[i] : 0;
            for (std::size_t k = 0; k < c.decomposicao.size(); ++k) {
                const Bc3::LinhaDecomposicao &l = c.decomposicao[k];
                const int filho = m_f.porCodigo.value(l.codigo);
                const Conceito &f = m_f.conceitos[std::size_t(filho)];
                if (percentagemCapitulo(filho)) {
                    soma += FuncoesPublicas::ArredondaMontante(
                        l.factor * l.rendimento * FuncoesPublicas::ArredondaMontante(unitarioPercentagem(i, k) * m_margem, d), d);
                    continue;
                }
                const double q = f.capitulo ? l.factor * l.rendimento : quantidade(i, filho, l.factor * l.rendimento);
                soma += FuncoesPublicas::ArredondaMontante(q * (f.capitulo ? total[filho] : precoVenda[filho]), d);
            }
            total[i] = FuncoesPublicas::ArredondaMontante(soma, d);
            if (c.temPreco && difere(total[i], m_escrita.precoFicheiro(c)))
                lista.push_back({c.codigo, c.resumo, m_escrita.precoFicheiro(c), total[i], true});
        }
        return lista;
    }

    // Why the engine's prices differ from the file's, by kind. A compound price its lines give,
    // each rounded as the file's writer rounds it, differs only in that rounding, which the engine
    // leaves to the price it comes to; one its lines do not give the file states otherwise. A
    // chapter whose lines, at the file's prices, give another total than it states is named; the
    // others differ by their articles.
    QStringList porqueDifere(const std::vector<Diferenca> &lista)
    {
        const int d = m_f.decimaisPreco;
        const std::vector<double> dasLinhas = precosDasLinhas(m_f, m_escrita.leitura());
        int arredondadas = 0;
        QStringList outroPreco, capitulos;
        auto nomeia = [](QStringList &codigos, const QString &codigo) {
            if (codigos.size() < kCodigosDitos)
                codigos << codigo;
            else if (codigos.size() == kCodigosDitos)
                codigos << QStringLiteral("…");
        };
        int quantosOutro = 0, quantosCapitulos = 0;
        for (const Diferenca &x : lista) {
            const int i = m_f.porCodigo.value(x.codigo);
            const Conceito &c = m_f.conceitos[std::size_t(i)];
            if (x.capitulo) {
                double soma = c.decomposicao.empty() ? c.preco * m_margem : 0;
                for (std::size_t k = 0; k < c.decomposicao.size(); ++k) {
                    const Bc3::LinhaDecomposicao &l = c.decomposicao[k];
                    const int filho = m_f.porCodigo.value(l.codigo);
                    const Conceito &f = m_f.conceitos[std::size_t(filho)];
                    const bool percentagem = percentagemCapitulo(filho);
                    const double q = f.capitulo || percentagem ? l.factor * l.rendimento : quantidade(i, filho, l.factor * l.rendimento);
                    const double preco = f.capitulo ? f.preco
                                                    : FuncoesPublicas::ArredondaMontante(
                                                          (percentagem ? unitarioPercentagem(i, k) : m_escrita.precoFicheiro(f)) * m_margem, d);
                    soma += FuncoesPublicas::ArredondaMontante(q * preco, d);
                }
                if (FuncoesPublicas::EmUnidades(soma, d) != FuncoesPublicas::EmUnidades(x.precoFicheiro, d)) {
                    ++quantosCapitulos;
                    nomeia(capitulos, x.codigo);
                }
            } else if (!c.decomposicao.empty()
                       && FuncoesPublicas::EmUnidades(dasLinhas[std::size_t(i)], d) == FuncoesPublicas::EmUnidades(x.precoFicheiro, d)) {
                ++arredondadas;
            } else {
                ++quantosOutro;
                nomeia(outroPreco, x.codigo);
            }
        }
        QStringList porque;
        if (arredondadas)
            porque << Linguagens2::Traduz(16652).arg(arredondadas).arg(m_f.decimaisLinha);
        if (quantosOutro)
            porque << Linguagens2::Traduz(16653).arg(quantosOutro).arg(outroPreco.join(QStringLiteral(", ")));
        if (quantosCapitulos)
            porque << Linguagens2::Traduz(16654).arg(quantosCapitulos).arg(capitulos.join(QStringLiteral(", ")));
        return porque;
    }

    // The articles take the file's prices: each one's direct price takes the difference. A
    // chapter's percentage line is no article the file prices: it keeps its share of the lines
    // before it, which now stand at the file's prices.
    void mantemPrecosFicheiro()
    {
        MotorPrecos motor(m_base, TabelasOrcamento::Conjunto::Base, MotorPrecos::Leitura::Completa);
        std::unordered_map<int, double> custos; // concept -> the cost of each of its articles
        for (const ArtigoFeito &a : m_feitos) {
            m_andamento.passo();
            const Conceito &c = m_f.conceitos[std::size_t(a.conceito)];
            if (!c.temPreco || percentagemCapitulo(a.conceito))
                continue;
            const auto [lido, novo] = custos.try_emplace(a.conceito, 0.0);
            if (novo)
                lido->second = motor.CustoArtigo(a.id, a.precoDirecto);
            const double custo = lido->second;
            const double pretendido = m_escrita.precoFicheiro(c) * m_escrita.moeda();
            if (FuncoesPublicas::EmUnidades(custo / m_escrita.moeda(), m_f.decimaisPreco)
                == FuncoesPublicas::EmUnidades(m_escrita.precoFicheiro(c), m_f.decimaisPreco))
                continue;
            const double directo = (a.precoDirecto.isNull() ? 0.0 : a.precoDirecto.toDouble()) + pretendido - custo;
            m_base.execute(db::Replacement::batch("the file's prices kept, as the user chose, where the engine gives others"),
                           QStringLiteral("UPDATE Artigos SET PrecoDirecto = ?, TipoPrecoDirecto = ? WHERE ID = ?"),
                           {directo, m_categoria, a.id});
        }
    }

    // The fill's steps all taken: the pricing it left out (the file's prices not kept) included.
    void terminaPassos() { m_andamento.ate(m_inicio + m_passos.total()); }

    const Escrita &escrita() const { return m_escrita; }
    double margem() const { return m_margem; }

private:
    const Ficheiro &m_f;
    db::Database &m_base;
    Escrita m_escrita;
    std::vector<ArtigoFeito> m_feitos;
    Resultado &m_r;
    qint64 m_categoria = 0;
    QHash<QPair<int, int>, qint64> m_artigoDe;  // (chapter, concept) -> the first article made
    QHash<int, qint64> m_primeiroArtigo;         // concept -> the first article made
    QHash<qint64, double> m_quantidadeDe;        // article -> the quantity it was made with
    // (chapter, concept) -> what its measurement says of its quantity
    struct Medida
    {
        std::optional<double> total, linhas;
        int quantasLinhas = 0;
    };
    QHash<QPair<int, int>, Medida> m_medidas;
    bool m_medidasLidas = false;
    QHash<int, std::vector<double>> m_montantesCapitulo; // chapter -> its lines' amounts and unit prices
    int m_percentagensCapitulo = 0;
    double m_margem;
    Andamento &m_andamento;
    qint64 m_inicio;
    PassosFill m_passos;

    // The root's breakdown in order, depth first: artigo(parent, concept, level, quantity, line) for
    // each line that is not a chapter, capitulo(parent, chapter, level) before a chapter's own
    // lines. A stack of its own, so that no nesting is too deep.
    template <class A, class C>
    void percorre(A artigo, C capitulo)
    {
        struct Passo
        {
            int conceito;
            int nivel;
            std::size_t proxima;
        };
        std::vector<Passo> pilha{{m_f.raiz, 0, 0}};
        while (!pilha.empty()) {
            Passo &p = pilha.back();
            const Conceito &c = m_f.conceitos[std::size_t(p.conceito)];
            if (p.proxima >= c.decomposicao.size()) {
                pilha.pop_back();
                continue;
            }
            const std::size_t k = p.proxima++;
            const Bc3::LinhaDecomposicao &l = c.decomposicao[k];
            const int filho = m_f.porCodigo.value(l.codigo);
            const int pai = p.conceito;
            const int nivel = p.nivel;
            if (m_f.conceitos[std::size_t(filho)].capitulo) {
                capitulo(pai, filho, nivel);
                pilha.push_back({filho, nivel + 1, 0});
            } else {
                artigo(pai, filho, nivel, l.factor * l.rendimento, k);
            }
        }
    }

    // An article's quantity is the sum of its measurement lines where it has them, else its measurement's total, else the breakdown line's yield (a breakdown
    // line often holds 1 or 0 where the file measures). Where the lines and the figure the file
    // states disagree, diz says so, naming the article and both.
    double quantidade(int pai, int conceito, double daLinha, bool diz = false)
    {
        if (!m_medidasLidas) {
            m_medidasLidas = true;
            for (const Bc3::Medicao &m : m_f.medicoes) {
                if (m.pai.isEmpty())
                    continue;
                Medida &medida = m_medidas[{m_f.porCodigo.value(m.pai), m_f.porCodigo.value(m.filho)}];
                medida.total = m.total;
                std::vector<Ilegivel> ilegiveis;
                const std::vector<MedicoesArtigo::Linha> linhas = linhasMedicao(m, &ilegiveis);
                // An expression that does not read leaves the lines' sum unknown: the file's
                // total stands, else the breakdown's yield, said with each expression.
                if (!ilegiveis.empty()) {
                    for (const Ilegivel &i : ilegiveis)
                        m_r.naoGuardados << Linguagens2::Traduz(13401).arg(i.linha->linha).arg(porqueIlegivel(m, *i.linha));
                } else if (!linhas.empty()) {
                    double soma = 0;
                    for (const MedicoesArtigo::Linha &l : linhas)
                        soma += MedicoesArtigo::ValorLinha(l);
                    medida.linhas = soma;
                    medida.quantasLinhas = int(linhas.size());
                }
            }
        }
        const auto it = m_medidas.constFind({pai, conceito});
        if (it == m_medidas.constEnd() || (!it->linhas && !it->total))
            return daLinha;
        if (!it->linhas)
            return *it->total;
        // The file's total where it is what the lines come to, each rounded to the cent as its
        // writer may have shown it: it keeps the decimals the lines were added up to.
        const double dita = it->total.value_or(daLinha);
        if (std::abs(dita - *it->linhas) <= 0.005 * it->quantasLinhas + 1e-9)
            return it->total ? dita : *it->linhas;
        if (diz)
            m_r.naoGuardados << Linguagens2::Traduz(16608).arg(m_f.conceitos[std::size_t(conceito)].codigo,
                                                               m_f.conceitos[std::size_t(pai)].codigo,
                                                               FuncoesPublicas::FormataNumero(*it->linhas, 2),
                                                               FuncoesPublicas::FormataNumero(dita, 2));
        return *it->linhas;
    }

    // A line of a measurement whose expression does not read, and its place among the sheet's lines.
    struct Ilegivel
    {
        const Bc3::LinhaMedicao *linha;
        std::size_t posicao;
    };

    // A measurement's lines as the article's sheet keeps them: subtotal lines are sums the sheet
    // makes itself, and an empty line is no line. An expression line keeps its expression as its
    // place and its value as its number of parts; one that does not read, its text alone (no
    // value yet), given in ilegiveis.
    std::vector<MedicoesArtigo::Linha> linhasMedicao(const Bc3::Medicao &m, std::vector<Ilegivel> *ilegiveis = nullptr)
    {
        std::vector<MedicoesArtigo::Linha> linhas;
        for (const Bc3::LinhaMedicao &l : m.linhas) {
            if (l.tipo == 1 || l.tipo == 2)
                continue;
            if (l.comentario.isEmpty() && !l.unidades && !l.comprimento && !l.largura && !l.altura)
                continue;
            MedicoesArtigo::Linha linha;
            if (!l.comentario.isEmpty())
                linha.local = l.comentario;
            if (l.tipo == 3) {
                const std::optional<double> valor = valorExpressao(l);
                linha.np = valor.value_or(0);
                if (!valor && ilegiveis)
                    ilegiveis->push_back({&l, linhas.size()});
            } else {
                linha.np = l.unidades.value_or(0);
                linha.comprimento = l.comprimento.value_or(0);
                linha.largura = l.largura.value_or(0);
                linha.altura = l.altura.value_or(0);
            }
            linhas.push_back(linha);
        }
        return linhas;
    }

    // Why an expression does not read and what stands for it: its text (only its beginning when
    // it is past the length read), the file's total or else the breakdown's yield.
    static QString porqueIlegivel(const Bc3::Medicao &m, const Bc3::LinhaMedicao &l)
    {
        if (l.comentario.size() > kExpressaoMaxima) {
            constexpr qsizetype kInicioDito = 40;
            const QString inicio = l.comentario.left(kInicioDito) + QStringLiteral("…");
            const QString tamanho = QString::number(l.comentario.size()), maximo = QString::number(kExpressaoMaxima);
            return m.total ? Linguagens2::Traduz(18606).arg(inicio, m.filho, m.pai, tamanho, maximo, FuncoesPublicas::FormataNumero(*m.total, 2))
                           : Linguagens2::Traduz(18607).arg(inicio, m.filho, m.pai, tamanho, maximo);
        }
        return m.total ? Linguagens2::Traduz(17593).arg(l.comentario, m.filho, m.pai, FuncoesPublicas::FormataNumero(*m.total, 2))
                       : Linguagens2::Traduz(17594).arg(l.comentario, m.filho, m.pai);
    }

    // unitario, when given, is the unit price of a chapter's percentage line, in the file's currency.
    void artigo(int pai, int conceito, int nivel, double quantidade, qint64 ordem, std::optional<double> unitario = std::nullopt)
    {
        const Conceito &c = m_f.conceitos[std::size_t(conceito)];
        EscritaOrcamento::Artigo a;
        a.ordem = ordem;
        a.capitulo = nivel;
        a.art = m_escrita.corta(c.codigo, 30);
        a.descricao = descricao(c);
        a.unidade = m_escrita.corta(c.unidade, 5);
        a.quantidade = quantidade;
        a.margem = m_margem;
        const bool soPercentagens = m_escrita.leitura().soPercentagens(m_f, c);
        if (c.decomposicao.empty() || soPercentagens) {
            a.precoDirecto = unitario.value_or(m_escrita.precoFicheiro(c)) * m_escrita.moeda();
            a.tipoPrecoDirecto = m_categoria;
        }
        const qint64 id = EscritaOrcamento::NovoArtigo(m_base, a);
        m_quantidadeDe.insert(id, quantidade);
        if (soPercentagens && !m_primeiroArtigo.contains(conceito))
            m_escrita.soPercentagens(c);
        if (!soPercentagens)
            m_escrita.linhas(c, [&](qint64 componente, bool actividade, double q) {
                if (actividade)
                    EscritaOrcamento::ActividadeEmArtigo(m_base, id, componente, q);
                else
                    EscritaOrcamento::RecursoEmArtigo(m_base, id, componente, q);
            });
        m_feitos.push_back({id, conceito, a.precoDirecto});
        if (!m_artigoDe.contains({pai, conceito}))
            m_artigoDe.insert({pai, conceito}, id);
        if (!m_primeiroArtigo.contains(conceito))
            m_primeiroArtigo.insert(conceito, id);
        ++m_r.artigos;
        // A row and its composition lines, as the plan counts them.
        m_andamento.passo(1 + qint64(c.decomposicao.size()));
    }

    void medicoes()
    {
        for (const Bc3::Medicao &m : m_f.medicoes) {
            m_andamento.passo();
            const int filho = m_f.porCodigo.value(m.filho);
            const qint64 artigo = m.pai.isEmpty() ? m_primeiroArtigo.value(filho)
                                                  : m_artigoDe.value({m_f.porCodigo.value(m.pai), filho});
            if (!artigo) {
                m_r.naoGuardados << Linguagens2::Traduz(13401).arg(m.linha).arg(Linguagens2::Traduz(13424).arg(m.filho, m.pai));
                continue;
            }
            std::vector<Ilegivel> ilegiveis;
            std::vector<MedicoesArtigo::Linha> linhas = linhasMedicao(m, &ilegiveis);
            // The first expression that does not read holds what the article's quantity takes
            // beyond the lines that read, so that the sheet adds up to the quantity kept, in the
            // budget and in any file it goes to.
            if (!ilegiveis.empty()) {
                double lidas = 0;
                for (const MedicoesArtigo::Linha &l : linhas)
                    lidas += MedicoesArtigo::ValorLinha(l);
                linhas[ilegiveis.front().posicao].np = m_quantidadeDe.value(artigo) - lidas;
            }
            for (MedicoesArtigo::Linha &l : linhas)
                if (l.local != MedicoesArtigo::LocalVazio)
                    l.local = m_escrita.corta(l.local, 20);
            if (linhas.empty())
                continue;
            std::vector<MedicoesArtigo::Linha *> ponteiros;
            for (MedicoesArtigo::Linha &l : linhas)
                ponteiros.push_back(&l);
            MedicoesArtigo::Grava(m_base, artigo, ponteiros, MedicoesArtigo::TodosCampos, {});
            m_r.medicoes += int(linhas.size());
        }
    }
};

// ~K's percentages on the works. The overheads went into the margins, said with the root they make
// where the file states another (it may add them to its total rather than to each article's
// price). The budget keeps its margins by article, by chapter and by type of cost, none of them a
// percentage on the works' total as the others are, so those are said, never applied.
QStringList percentagensObra(const Ficheiro &f, const Resultado &r, double margem)
{
    QStringList linhas;
    const QString raiz = f.conceitos[std::size_t(f.raiz)].codigo;
    const std::optional<double> *dadas[] = {&f.custosIndirectos, &f.despesasGerais, &f.beneficio, &f.baixa, &f.iva};
    QStringList partes;
    for (int i = 0; i < 5; ++i) {
        const std::optional<double> &valor = *dadas[i];
        if (!valor)
            continue;
        const QString parte = Linguagens2::Traduz(16610 + i).arg(FuncoesPublicas::FormataNumero(*valor, 2));
        if (i > 0 || margem == 1) {
            partes << parte;
            continue;
        }
        linhas << Linguagens2::Traduz(16650).arg(parte, MargensTipo::TextoMultiplicador(margem));
        for (const Diferenca &d : r.diferencas)
            if (d.codigo == raiz)
                linhas << Linguagens2::Traduz(16651).arg(raiz, FuncoesPublicas::FormataNumero(d.precoMotor, f.decimaisPreco),
                                                         FuncoesPublicas::FormataNumero(d.precoFicheiro, f.decimaisPreco));
    }
    if (!partes.isEmpty())
        linhas << Linguagens2::Traduz(16609).arg(partes.join(QStringLiteral(", ")));
    return linhas;
}

void naoGuardados(const Ficheiro &f, Resultado &r, const Escrita &escrita)
{
    const int cortes = escrita.cortes();
    const int percentagens = escrita.percentagens();
    const LeituraPercentagens &leitura = escrita.leitura();
    QStringList linhas;
    if (leitura.compostos)
        linhas << Linguagens2::Traduz(leitura.precoVezesRendimento ? 16606 : 16600).arg(leitura.concordam).arg(leitura.compostos);
    for (const auto &[tipo, quantos] : f.naoGuardados)
        linhas << Linguagens2::Traduz(13417).arg(tipo, QString::number(quantos));
    linhas << f.avisos << f.ignorados;
    if (cortes)
        linhas << Linguagens2::Traduz(13418).arg(cortes);
    if (const QStringList &cortados = escrita.nomesCortados(); !cortados.isEmpty()) {
        QStringList ditos = cortados.mid(0, kCodigosDitos);
        if (cortados.size() > kCodigosDitos)
            ditos << QStringLiteral("…");
        linhas << Linguagens2::Traduz(16656).arg(cortados.size()).arg(escrita.tamanhoNome()).arg(ditos.join(QStringLiteral(", ")));
    }
    if (percentagens)
        linhas << Linguagens2::Traduz(13426).arg(percentagens);
    if (r.recursos + r.actividades > percentagens)
        linhas << Linguagens2::Traduz(13427);
    linhas << r.naoGuardados;
    r.naoGuardados = linhas;
}

// The deepest level a budget line holds (its chapter level is a byte).
constexpr int kNivelMaximo = 255;

// The rows the works make: every row, and of them the articles.
struct Tamanho
{
    qint64 linhas = 0, artigos = 0;
};

// What the works' chapters make, each chapter worked out once however many paths reach it: the
// chapter nested deeper than the budget holds (its articles one level below it), or the concept
// whose lines would make more rows than an import makes (LinhasMaximas), said with its line and
// what the user can do; empty when the file fits. tamanho, when given, takes the rows the whole
// budget is made of.
QString grafoDemais(const Ficheiro &f, Tamanho *tamanho = nullptr)
{
    // Per concept: the rows its lines make, the articles of them, and how many chapters deep its
    // lines nest.
    std::vector<qint64> feitas(f.conceitos.size(), 0), artigos(f.conceitos.size(), 0);
    std::vector<int> fundo(f.conceitos.size(), 0);
    for (const int i : posOrdem(f, {f.raiz})) {
        const Conceito &c = f.conceitos[std::size_t(i)];
        if (!c.raiz && !c.capitulo)
            continue;
        qint64 soma = 0, deArtigos = 0;
        int nivel = 0;
        for (const Bc3::LinhaDecomposicao &l : c.decomposicao) {
            const int filho = f.porCodigo.value(l.codigo);
            const Conceito &d = f.conceitos[std::size_t(filho)];
            ++soma;
            if (d.capitulo) {
                soma += feitas[std::size_t(filho)] + (capituloPorPreco(d) ? 1 : 0);
                deArtigos += artigos[std::size_t(filho)] + (capituloPorPreco(d) ? 1 : 0);
                nivel = std::max(nivel, fundo[std::size_t(filho)]);
            } else {
                // An article's row takes its composition's lines with it.
                soma += qint64(d.decomposicao.size());
                ++deArtigos;
            }
        }
        // Every concept below stays within the bound, so the count is exact.
        if (soma > LinhasMaximas)
            return Linguagens2::Traduz(13400).arg(c.linha).arg(
                c.codigo, Linguagens2::Traduz(18602).arg(FuncoesPublicas::FormataNumero(double(soma), 0),
                                                         FuncoesPublicas::FormataNumero(double(LinhasMaximas), 0)));
        feitas[std::size_t(i)] = soma;
        artigos[std::size_t(i)] = deArtigos;
        fundo[std::size_t(i)] = nivel + (c.capitulo ? 1 : 0);
    }
    if (fundo[std::size_t(f.raiz)] > kNivelMaximo) {
        // Down the deepest path to the first chapter that does not fit.
        int atual = f.raiz;
        for (int nivel = 0;; ++nivel) {
            const int falta = fundo[std::size_t(atual)] - (atual == f.raiz ? 0 : 1);
            const int antes = atual;
            for (const Bc3::LinhaDecomposicao &l : f.conceitos[std::size_t(antes)].decomposicao) {
                const int filho = f.porCodigo.value(l.codigo);
                if (f.conceitos[std::size_t(filho)].capitulo && fundo[std::size_t(filho)] == falta) {
                    atual = filho;
                    break;
                }
            }
            if (atual == antes)
                break;
            if (nivel + 1 > kNivelMaximo) {
                const Conceito &c = f.conceitos[std::size_t(atual)];
                return Linguagens2::Traduz(13400).arg(c.linha).arg(c.codigo, Linguagens2::Traduz(16619).arg(nivel + 1).arg(kNivelMaximo));
            }
        }
    }
    if (tamanho)
        *tamanho = {feitas[std::size_t(f.raiz)], artigos[std::size_t(f.raiz)]};
    return {};
}

} // namespace

Resultado ImportaOrcamento(const Bc3::Ficheiro &ficheiro, const QString &caminho, const QString &caminhoBaseDados,
                           const EscolhaPrecos &escolha, const Progresso &progresso)
{
    Resultado r;
    if (ficheiro.raiz < 0) {
        r.erro = Linguagens2::Traduz(13415);
        return r;
    }
    Tamanho tamanho;
    r.erro = grafoDemais(ficheiro, &tamanho);
    if (!r.erro.isEmpty())
        return r;
    // Both fills are one run to the user, who may stop it at any step up to the commit.
    const PassosFill passos{Escrita::passosComponentes(ficheiro), tamanho.linhas, qint64(ficheiro.medicoes.size()), tamanho.artigos};
    Andamento andamento(progresso);
    andamento.planeia(2 * passos.total() + 1);
    BasesDeDados::CriarOrcamento(caminho, caminhoBaseDados);
    // The file is filled in one transaction; on any failure it goes, so that it is whole or absent.
    try {
        db::Database base = db::Database::open(caminho);
        QStringList porque; // why the engine's prices differ, said with what was not kept
        // The engine prices the file's concepts only once they are written: a first fill, undone,
        // finds where it differs, so that the user chooses before the fill that stays and no
        // question waits with the file held for writing.
        {
            Resultado ensaio;
            const db::Transaction desfeita(base);
            EscritaOrcamentoBc3 escrita(ficheiro, base, ensaio, andamento, 0, passos);
            escrita.escreve();
            r.diferencas = escrita.diferencas();
            porque = escrita.porqueDifere(r.diferencas);
            escrita.terminaPassos();
        }
        if (!r.diferencas.empty() && escolha) {
            const std::optional<bool> escolhida = escolha(r.diferencas);
            if (!escolhida)
                throw Cancelada{};
            r.precosDoFicheiro = *escolhida;
        }
        {
            db::Transaction t(base);
            EscritaOrcamentoBc3 escrita(ficheiro, base, r, andamento, passos.total(), passos);
            escrita.escreve();
            if (r.precosDoFicheiro)
                escrita.mantemPrecosFicheiro();
            escrita.terminaPassos();
            r.naoGuardados << porque;
            naoGuardados(ficheiro, r, escrita.escrita());
            r.naoGuardados << percentagensObra(ficheiro, r, escrita.margem());
            andamento.fim();
            t.commit();
        }
        base.close();
    } catch (const Cancelada &) {
        QFile::remove(caminho);
        Resultado cancelado;
        cancelado.erro = Linguagens2::Traduz(17591);
        cancelado.cancelada = true;
        return cancelado;
    } catch (...) {
        QFile::remove(caminho);
        throw;
    }
    return r;
}

Resultado ImportaBaseDados(const Bc3::Ficheiro &ficheiro, db::Database &baseDados, const Progresso &progresso)
{
    Resultado r;
    Andamento andamento(progresso);
    andamento.planeia(Escrita::passosComponentes(ficheiro) + 1);
    try {
        db::Transaction t(baseDados);
        // A price database its opening could not complete takes the activities' long texts here.
        if (BasesDeDados::FaltamCamposActividades(baseDados))
            BasesDeDados::AdicionarCamposActividades(baseDados);
        Escrita escrita(ficheiro, baseDados, r, Escrita::Destino::BaseDados);
        std::vector<int> todos;
        for (int i = 0; i < int(ficheiro.conceitos.size()); ++i) {
            const Conceito &c = ficheiro.conceitos[std::size_t(i)];
            if (!c.raiz && !c.capitulo)
                todos.push_back(i);
        }
        escrita.componentes(todos, andamento);
        naoFicam(ficheiro, [&](int i) { return !ficheiro.conceitos[std::size_t(i)].raiz && !ficheiro.conceitos[std::size_t(i)].capitulo; },
                 16655, r.naoGuardados);
        naoGuardados(ficheiro, r, escrita);
        andamento.fim();
        t.commit();
    } catch (const Cancelada &) {
        Resultado cancelado;
        cancelado.erro = Linguagens2::Traduz(18603);
        cancelado.cancelada = true;
        return cancelado;
    }
    return r;
}

QString TextoNaoGuardados(const Resultado &r)
{
    return r.naoGuardados.isEmpty() ? QString() : Linguagens2::Traduz(13419) + QStringLiteral("\n") + r.naoGuardados.join(QLatin1Char('\n'));
}

QString TextoDiferencas(const std::vector<Diferenca> &diferencas, int decimais)
{
    QStringList linhas;
    for (const Diferenca &d : diferencas)
        linhas << Linguagens2::Traduz(d.capitulo ? 13421 : 13420)
                      .arg(d.codigo, d.resumo, FuncoesPublicas::FormataNumero(d.precoFicheiro, decimais),
                           FuncoesPublicas::FormataNumero(d.precoMotor, decimais));
    return linhas.join(QLatin1Char('\n'));
}

} // namespace ImportacaoBc3
