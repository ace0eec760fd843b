#include "budget/bc3/ImportacaoBc3.h"

#include "budget/engine/EscritaOrcamento.h"
#include "budget/engine/MedicoesArtigo.h"
#include "budget/engine/MotorPrecos.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "storage/BasesDeDados.h"
#include "storage/PropriedadesOrcamento.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cmath>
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

// Writes the file's concepts as activities and resources into a budget or a price database.
class Escrita
{
public:
    Escrita(const Ficheiro &f, db::Database &base, Resultado &r) : m_f(f), m_base(base), m_r(r), m_moeda(fatorMoeda(f))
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

    // Every concept the given ones are made of, children first.
    void componentes(const std::vector<int> &conceitos)
    {
        if (!m_grupo)
            m_grupo = EscritaOrcamento::NovoGrupo(m_base, corta(Linguagens2::Traduz(13416), 100));
        // Resources and activities first, a block of rows to a statement, then the activities'
        // lines, each activity after those it holds.
        EscritaOrcamento::EscritaEmBloco bloco(m_base);
        std::vector<int> recursos, actividades;
        for (const int i : posOrdem(m_f, conceitos)) {
            if (m_id[std::size_t(i)])
                continue;
            const Conceito &c = m_f.conceitos[std::size_t(i)];
            if (c.percentagem()) {
                bloco.Recurso(m_grupo, EscritaOrcamento::Materiais, corta(c.resumo.isEmpty() ? c.codigo : c.resumo, 100),
                              corta(m_f.moeda.isEmpty() ? QStringLiteral("EUR") : m_f.moeda, 5), m_moeda, dataRecurso(c.data));
                recursos.push_back(i);
                ++m_percentagens;
            } else if (!c.decomposicao.empty()) {
                bloco.Actividade(m_grupo, corta(descricao(c), 250), corta(c.unidade, 5));
                actividades.push_back(i);
                m_actividade[std::size_t(i)] = true;
            } else {
                bloco.Recurso(m_grupo, tipoRecurso(c.tipo), corta(c.resumo.isEmpty() ? c.codigo : c.resumo, 100),
                              corta(c.unidade, 5), c.preco * m_moeda, dataRecurso(c.data));
                m_custo[std::size_t(i)] = c.preco * m_moeda;
                recursos.push_back(i);
            }
        }
        const std::vector<qint64> idsRecursos = bloco.EscreveRecursos();
        for (std::size_t k = 0; k < recursos.size(); ++k)
            m_id[std::size_t(recursos[k])] = idsRecursos[k];
        const std::vector<qint64> idsActividades = bloco.EscreveActividades();
        for (std::size_t k = 0; k < actividades.size(); ++k)
            m_id[std::size_t(actividades[k])] = idsActividades[k];
        m_r.recursos += int(recursos.size());
        m_r.actividades += int(actividades.size());
        for (const int i : actividades) {
            const qint64 id = m_id[std::size_t(i)];
            m_custo[std::size_t(i)] = linhas(m_f.conceitos[std::size_t(i)], [&](qint64 componente, bool actividade, double q) {
                if (actividade)
                    bloco.ActividadeEmActividade(id, componente, q);
                else
                    bloco.RecursoEmActividade(id, componente, q);
            });
        }
        bloco.EscreveLigacoes();
    }

    // Writes a breakdown's lines through escreve (the component's ID, whether it is an activity,
    // the quantity) and answers the cost they add up to, in escudos. A percentage line adds its
    // fraction of the lines before it, written as that many units of a resource of one unit of
    // the file's currency.
    template <class F>
    double linhas(const Conceito &c, F escreve)
    {
        double soma = 0;
        for (const Bc3::LinhaDecomposicao &l : c.decomposicao) {
            const int filho = m_f.porCodigo.value(l.codigo);
            const Conceito &componente = m_f.conceitos[std::size_t(filho)];
            const double q = l.factor * l.rendimento;
            if (componente.percentagem()) {
                const double montante = soma * componente.preco * q;
                escreve(m_id[std::size_t(filho)], false, montante / m_moeda);
                soma += montante;
            } else {
                escreve(m_id[std::size_t(filho)], m_actividade[std::size_t(filho)], q);
                soma += m_custo[std::size_t(filho)] * q;
            }
        }
        return soma;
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
};

// One article row made from a concept: where it stands and what it is.
struct ArtigoFeito
{
    qint64 id = 0;
    int conceito = 0;
    db::Value precoDirecto;
};

class EscritaOrcamentoBc3
{
public:
    EscritaOrcamentoBc3(const Ficheiro &f, db::Database &base, Resultado &r) : m_f(f), m_base(base), m_escrita(f, base, r), m_r(r) {}

    void escreve()
    {
        const Conceito &raiz = m_f.conceitos[std::size_t(m_f.raiz)];
        PropriedadesOrcamento::Gravar(m_base, PropriedadesOrcamento::LinhaObra, m_escrita.corta(descricao(raiz), 255));
        m_categoria = m_base.openRecordset(QStringLiteral("SELECT ID FROM PrecosDirectos ORDER BY ID")).value(0).toLong();
        // What the articles are made of, first, so that every line finds its component.
        std::vector<int> artigos;
        percorre([&](int, int filho, int, double) { artigos.push_back(filho); }, [](int, int, int) {});
        std::vector<int> componentes;
        for (const int a : artigos)
            for (const Bc3::LinhaDecomposicao &l : m_f.conceitos[std::size_t(a)].decomposicao)
                componentes.push_back(m_f.porCodigo.value(l.codigo));
        m_escrita.componentes(componentes);
        qint64 ordem = 0;
        percorre(
            [&](int pai, int filho, int nivel, double q) { artigo(pai, filho, nivel, quantidade(pai, filho, q), ++ordem); },
            [&](int, int capitulo, int nivel) {
                const Conceito &c = m_f.conceitos[std::size_t(capitulo)];
                EscritaOrcamento::Artigo a;
                a.ordem = ++ordem;
                a.capitulo = nivel;
                a.bold = true;
                a.art = m_escrita.corta(c.codigo, 30);
                a.descricao = descricao(c);
                EscritaOrcamento::NovoArtigo(m_base, a);
                ++m_r.capitulos;
            });
        medicoes();
    }

    // The concepts whose stated price the engine does not give, the articles first.
    std::vector<Diferenca> diferencas()
    {
        MotorPrecos motor(m_base, TabelasOrcamento::Conjunto::Base, MotorPrecos::Leitura::Completa);
        const int d = m_f.decimaisPreco;
        std::unordered_map<int, double> precoMotor; // concept -> its unit price by the engine, file's currency
        std::vector<Diferenca> lista;
        QSet<int> ditos;
        auto difere = [&](double a, double b) { return FuncoesPublicas::EmUnidades(a, d) != FuncoesPublicas::EmUnidades(b, d); };
        for (const ArtigoFeito &a : m_feitos) {
            const Conceito &c = m_f.conceitos[std::size_t(a.conceito)];
            const double preco = FuncoesPublicas::ArredondaMontante(motor.CustoArtigo(a.id, a.precoDirecto) / m_escrita.moeda(), d);
            precoMotor[a.conceito] = preco;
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
            double soma = 0;
            for (const Bc3::LinhaDecomposicao &l : c.decomposicao) {
                const int filho = m_f.porCodigo.value(l.codigo);
                const Conceito &f = m_f.conceitos[std::size_t(filho)];
                const double q = f.capitulo ? l.factor * l.rendimento : quantidade(i, filho, l.factor * l.rendimento);
                soma += FuncoesPublicas::ArredondaMontante(q * (f.capitulo ? total[filho] : precoMotor[filho]), d);
            }
            total[i] = FuncoesPublicas::ArredondaMontante(soma, d);
            if (c.temPreco && difere(total[i], m_escrita.precoFicheiro(c)))
                lista.push_back({c.codigo, c.resumo, m_escrita.precoFicheiro(c), total[i], true});
        }
        return lista;
    }

    // The articles take the file's prices: each one's direct price takes the difference.
    void mantemPrecosFicheiro()
    {
        MotorPrecos motor(m_base, TabelasOrcamento::Conjunto::Base, MotorPrecos::Leitura::Completa);
        for (const ArtigoFeito &a : m_feitos) {
            const Conceito &c = m_f.conceitos[std::size_t(a.conceito)];
            if (!c.temPreco)
                continue;
            const double custo = motor.CustoArtigo(a.id, a.precoDirecto);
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

    int cortes() const { return m_escrita.cortes(); }
    int percentagens() const { return m_escrita.percentagens(); }

private:
    const Ficheiro &m_f;
    db::Database &m_base;
    Escrita m_escrita;
    std::vector<ArtigoFeito> m_feitos;
    Resultado &m_r;
    qint64 m_categoria = 0;
    QHash<QPair<int, int>, qint64> m_artigoDe;  // (chapter, concept) -> the first article made
    QHash<int, qint64> m_primeiroArtigo;         // concept -> the first article made
    QHash<QPair<int, int>, double> m_totais;     // (chapter, concept) -> its measurement's total

    // The root's breakdown in order, depth first: artigo(parent, concept, level, quantity) for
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
            const Bc3::LinhaDecomposicao &l = c.decomposicao[p.proxima++];
            const int filho = m_f.porCodigo.value(l.codigo);
            const int pai = p.conceito;
            const int nivel = p.nivel;
            if (m_f.conceitos[std::size_t(filho)].capitulo) {
                capitulo(pai, filho, nivel);
                pilha.push_back({filho, nivel + 1, 0});
            } else {
                artigo(pai, filho, nivel, l.factor * l.rendimento);
            }
        }
    }

    // An article's quantity is its measurement's total where the file measures it (a breakdown
    // line often holds 1 or 0 then), else the breakdown line's.
    double quantidade(int pai, int conceito, double daLinha)
    {
        if (m_totais.isEmpty())
            for (const Bc3::Medicao &m : m_f.medicoes)
                if (m.total && !m.pai.isEmpty())
                    m_totais.insert({m_f.porCodigo.value(m.pai), m_f.porCodigo.value(m.filho)}, *m.total);
        const auto it = m_totais.constFind({pai, conceito});
        return it == m_totais.constEnd() ? daLinha : *it;
    }

    void artigo(int pai, int conceito, int nivel, double quantidade, qint64 ordem)
    {
        const Conceito &c = m_f.conceitos[std::size_t(conceito)];
        EscritaOrcamento::Artigo a;
        a.ordem = ordem;
        a.capitulo = nivel;
        a.art = m_escrita.corta(c.codigo, 30);
        a.descricao = descricao(c);
        a.unidade = m_escrita.corta(c.unidade, 5);
        a.quantidade = quantidade;
        if (c.decomposicao.empty()) {
            a.precoDirecto = m_escrita.precoFicheiro(c) * m_escrita.moeda();
            a.tipoPrecoDirecto = m_categoria;
        }
        const qint64 id = EscritaOrcamento::NovoArtigo(m_base, a);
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
    }

    void medicoes()
    {
        for (const Bc3::Medicao &m : m_f.medicoes) {
            const int filho = m_f.porCodigo.value(m.filho);
            const qint64 artigo = m.pai.isEmpty() ? m_primeiroArtigo.value(filho)
                                                  : m_artigoDe.value({m_f.porCodigo.value(m.pai), filho});
            if (!artigo) {
                m_r.naoGuardados << Linguagens2::Traduz(13401).arg(m.linha).arg(Linguagens2::Traduz(13424).arg(m.filho, m.pai));
                continue;
            }
            std::vector<MedicoesArtigo::Linha> linhas;
            for (const Bc3::LinhaMedicao &l : m.linhas) {
                // Subtotal lines are sums the sheet makes itself.
                if (l.tipo == 1 || l.tipo == 2)
                    continue;
                if (l.comentario.isEmpty() && !l.unidades && !l.comprimento && !l.largura && !l.altura)
                    continue;
                MedicoesArtigo::Linha linha;
                if (!l.comentario.isEmpty())
                    linha.local = m_escrita.corta(l.comentario, 20);
                linha.np = l.unidades.value_or(0);
                linha.comprimento = l.comprimento.value_or(0);
                linha.largura = l.largura.value_or(0);
                linha.altura = l.altura.value_or(0);
                linhas.push_back(linha);
            }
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

void naoGuardados(const Ficheiro &f, Resultado &r, int cortes, int percentagens)
{
    QStringList linhas;
    for (const auto &[tipo, quantos] : f.naoGuardados)
        linhas << Linguagens2::Traduz(13417).arg(tipo, QString::number(quantos));
    linhas << f.ignorados;
    if (cortes)
        linhas << Linguagens2::Traduz(13418).arg(cortes);
    if (percentagens)
        linhas << Linguagens2::Traduz(13426).arg(percentagens);
    if (r.recursos + r.actividades > percentagens)
        linhas << Linguagens2::Traduz(13427);
    linhas << r.naoGuardados;
    r.naoGuardados = linhas;
}

} // namespace

Resultado ImportaOrcamento(const Bc3::Ficheiro &ficheiro, const QString &caminho, const QString &caminhoBaseDados,
                           const EscolhaPrecos &escolha)
{
    Resultado r;
    if (ficheiro.raiz < 0) {
        r.erro = Linguagens2::Traduz(13415);
        return r;
    }
    const QString orcamentoAntes = CaminhoOrcamento, baseDadosAntes = CaminhoBaseDados;
    CaminhoOrcamento = caminho;
    CaminhoBaseDados = caminhoBaseDados;
    try {
        BasesDeDados::CriarOrcamento();
    } catch (...) {
        CaminhoOrcamento = orcamentoAntes;
        CaminhoBaseDados = baseDadosAntes;
        throw;
    }
    CaminhoOrcamento = orcamentoAntes;
    CaminhoBaseDados = baseDadosAntes;
    // The file is filled in one transaction; on any failure it goes, so that it is whole or absent.
    try {
        db::Database base = db::Database::open(caminho);
        {
            db::Transaction t(base);
            EscritaOrcamentoBc3 escrita(ficheiro, base, r);
            escrita.escreve();
            r.diferencas = escrita.diferencas();
            if (!r.diferencas.empty() && escolha && escolha(r.diferencas)) {
                escrita.mantemPrecosFicheiro();
                r.precosDoFicheiro = true;
            }
            naoGuardados(ficheiro, r, escrita.cortes(), escrita.percentagens());
            t.commit();
        }
        base.close();
    } catch (...) {
        QFile::remove(caminho);
        throw;
    }
    return r;
}

Resultado ImportaBaseDados(const Bc3::Ficheiro &ficheiro, db::Database &baseDados)
{
    Resultado r;
    db::Transaction t(baseDados);
    Escrita escrita(ficheiro, baseDados, r);
    std::vector<int> todos;
    for (int i = 0; i < int(ficheiro.conceitos.size()); ++i) {
        const Conceito &c = ficheiro.conceitos[std::size_t(i)];
        if (!c.raiz && !c.capitulo)
            todos.push_back(i);
    }
    escrita.componentes(todos);
    naoGuardados(ficheiro, r, escrita.cortes(), escrita.percentagens());
    t.commit();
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
