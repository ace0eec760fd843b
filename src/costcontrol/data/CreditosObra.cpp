#include "costcontrol/data/CreditosObra.h"

#include "common/RegraCodigoObra.h"
#include "costcontrol/data/Adiantamentos.h"
#include "platform/db/Database.h"
#include "platform/db/RowReader.h"

#include <QSet>

#include <algorithm>
#include <optional>
#include <utility>

namespace CreditosObra {

namespace {

QString creditosFiltro(const QString &obra)
{
    return obra.isEmpty() ? QString() : QStringLiteral(" WHERE ") + ObraSql(QStringLiteral("obra"));
}

db::Params creditosParametros(const QString &obra)
{
    return obra.isEmpty() ? db::Params{} : db::Params{ParametroObra(obra)};
}

// The same of several works.
QString creditosFiltro(const QStringList &obras)
{
    return QStringLiteral(" WHERE ") + RegraCodigoObra::SqlEm(QStringLiteral("obra"), int(obras.size()));
}

// A text's folded form, each distinct text folded once: a load repeats its works and its types
// line after line, most often the one just read.
class CreditosDobra
{
public:
    explicit CreditosDobra(QString (*dobra)(const QString &)) : m_dobra(dobra) {}
    const QString &operator()(const QString &texto)
    {
        if (!m_lido || texto != m_texto) {
            auto feito = m_feitos.constFind(texto);
            if (feito == m_feitos.cend())
                feito = m_feitos.insert(texto, m_dobra(texto));
            m_texto = texto;
            m_dobrado = feito.value();
            m_lido = true;
        }
        return m_dobrado;
    }

private:
    QString (*m_dobra)(const QString &);
    QHash<QString, QString> m_feitos;
    bool m_lido = false;
    QString m_texto;
    QString m_dobrado;
};

// The day of a stamp, worked out once while the stamps repeat: a work's lines come many to a day.
// Only a stamp carried in UTC is taken by its instant alone; any other is worked out each time.
class CreditosDia
{
public:
    const QDate &operator()(const QDateTime &data)
    {
        const bool utc = data.isValid() && data.timeSpec() == Qt::UTC;
        const qint64 instante = utc ? data.toMSecsSinceEpoch() : 0;
        if (!utc || !m_lido || instante != m_instante) {
            m_dia = data.date();
            m_instante = instante;
            m_lido = utc;
        }
        return m_dia;
    }

private:
    bool m_lido = false;
    qint64 m_instante = 0;
    QDate m_dia;
};

// Whether a description names an advance, asked once while the description repeats, as the same
// wording does line after line.
class CreditosNomeia
{
public:
    bool operator()(const QString &descricao)
    {
        if (!m_lido || descricao != m_descricao) {
            m_nomeia = NomeiaAdiantamento(descricao);
            m_descricao = descricao;
            m_lido = true;
        }
        return m_nomeia;
    }

private:
    bool m_lido = false;
    QString m_descricao;
    bool m_nomeia = false;
};

// The first supplier line's day of each work: a work's first month may begin with its costs. A
// server sends each code's first day alone, the codes merged here as the lines would be.
QHash<QString, QDate> creditosPrimeirosFornecedores(const db::Database &base, const QString &filtro, const db::Params &valores)
{
    QHash<QString, QDate> primeiros;
    if (!base.hasTable(QStringLiteral("ListaFornecimentos")))
        return primeiros;
    CreditosDobra chaves(&Chave);
    db::RowReader r(base,
                    base.isOnServer() ? QStringLiteral("SELECT obra, MIN(data) FROM ListaFornecimentos%1 GROUP BY obra").arg(filtro)
                                      : QStringLiteral("SELECT obra, data FROM ListaFornecimentos") + filtro,
                    valores);
    while (r.next()) {
        const QDate dia = r.toDay(1);
        if (!dia.isValid())
            continue;
        QDate &primeiro = primeiros[chaves(r.toText(0))];
        if (!primeiro.isValid() || dia < primeiro)
            primeiro = dia;
    }
    return primeiros;
}

void creditosJuntaDia(QHash<QString, QDate> &primeiros, const QString &chave, const QDate &dia)
{
    QDate &primeiro = primeiros[chave];
    if (!primeiro.isValid() || dia < primeiro)
        primeiro = dia;
}

// The first day of each work's first month, from the first days of its lines.
QHash<QString, QDate> creditosPrimeirosMeses(const QHash<QString, QDate> &primeiros)
{
    QHash<QString, QDate> meses;
    for (auto it = primeiros.cbegin(); it != primeiros.cend(); ++it)
        if (it.value().isValid())
            meses.insert(it.key(), QDate(it.value().year(), it.value().month(), 1));
    return meses;
}

// A set of document numbers that few rows and lines name, asked of hundreds of thousands of
// documents: a bit each over the span they cover while that is small, else a search of them in
// order.
class CreditosNumeros
{
public:
    explicit CreditosNumeros(std::vector<qint64> numeros) : m_numeros(std::move(numeros))
    {
        std::sort(m_numeros.begin(), m_numeros.end());
        m_numeros.erase(std::unique(m_numeros.begin(), m_numeros.end()), m_numeros.end());
        if (m_numeros.empty())
            return;
        m_menor = m_numeros.front();
        m_maior = m_numeros.back();
        const quint64 vao = quint64(m_maior) - quint64(m_menor);
        if (vao >= kVaoMaximo)
            return;
        m_bits.assign(std::size_t(vao / 64 + 1), 0);
        for (const qint64 n : m_numeros) {
            const quint64 i = quint64(n) - quint64(m_menor);
            m_bits[std::size_t(i / 64)] |= quint64(1) << (i % 64);
        }
    }
    bool contem(qint64 numero) const
    {
        if (m_numeros.empty() || numero < m_menor || numero > m_maior)
            return false;
        if (m_bits.empty())
            return std::binary_search(m_numeros.begin(), m_numeros.end(), numero);
        const quint64 i = quint64(numero) - quint64(m_menor);
        return (m_bits[std::size_t(i / 64)] >> (i % 64)) & 1;
    }

private:
    static constexpr quint64 kVaoMaximo = quint64(1) << 22;
    std::vector<qint64> m_numeros;
    qint64 m_menor = 0;
    qint64 m_maior = 0;
    std::vector<quint64> m_bits;
};

// Which documents are advances, by the rule of the header: the mark, or else a line that names
// one. A document is its client, type, number and year, as the marks key it; every document is
// met before any is asked, so that a mark of an older row that fits several is applied to none.
class CreditosRegraAdiantamentos
{
public:
    explicit CreditosRegraAdiantamentos(Adiantamentos marcas) : m_marcas(std::move(marcas)), m_numerosMarcas(m_marcas.Numeros()) {}
    explicit CreditosRegraAdiantamentos(const db::Database &base) : CreditosRegraAdiantamentos(Adiantamentos::Le(base)) {}
    ChaveDocumento Chave(const QString &cliente, const QString &tipo, qint64 fatura, const QDate &dia) const
    {
        return m_marcas.Chave(cliente, tipo, fatura, dia);
    }
    void Conhece(const ChaveDocumento &documento, bool nomeado)
    {
        m_marcas.Conhece(documento);
        if (nomeado) {
            m_nomeados.insert(documento);
            m_numerosNomeados.push_back(documento.numero);
            m_nomeadosPorNumero.reset();
        }
    }
    // Whether a row names number numero: else no document of it has a mark.
    bool MarcaPossivel(qint64 numero) const { return m_numerosMarcas.contem(numero); }
    // Whether a document of number numero can be an advance: a row names the number, or a line of
    // a document of it named one. Else Adiantamento is false whatever its client, type and year,
    // and the key of most of a firm's documents need not be made to ask it.
    bool PodeSerAdiantamento(qint64 numero) const
    {
        if (MarcaPossivel(numero))
            return true;
        if (!m_nomeadosPorNumero)
            m_nomeadosPorNumero.emplace(m_numerosNomeados);
        return m_nomeadosPorNumero->contem(numero);
    }
    bool Adiantamento(const ChaveDocumento &documento) const
    {
        const std::optional<bool> marca = m_marcas.MarcaDe(documento);
        return marca ? *marca : !m_nomeados.isEmpty() && m_nomeados.contains(documento);
    }
    MensagensUtilizador::Mensagens Avisos() const { return m_marcas.Avisos(); }
    // Whether a document met without a line naming an advance may change a mark: only when a
    // row names no client or no year. Else only the documents whose lines name one need be met.
    bool ConheceTodos() const { return m_marcas.ComIncompletas(); }
    // Meets the documents of a read's lines that can change a mark: a firm's hundreds of thousands
    // of documents are met and asked only where that can tell. A document met without a line
    // naming an advance changes a mark only when a row without client or year names its number.
    template <class Linhas, class Documento>
    void ConheceLinhas(const Linhas &linhas, const Documento &documento)
    {
        const bool todos = ConheceTodos();
        for (const auto &l : linhas)
            ConheceLinha(l, documento, todos);
    }
    // The same for one line, todos as ConheceTodos says: for a pass that does more with each line.
    template <class Linha, class Documento>
    void ConheceLinha(const Linha &l, const Documento &documento, bool todos)
    {
        if (l.nomeiaAdiantamento || (todos && m_marcas.NumeroDeIncompleta(l.fatura)))
            Conhece(documento(l), l.nomeiaAdiantamento);
    }
    // Whether any document met so far can be an advance: a row marks one, or a line named one.
    bool PodeHaverAdiantamentos() const { return !m_marcas.SemRegistos() || !m_nomeados.isEmpty(); }

private:
    Adiantamentos m_marcas;
    QSet<ChaveDocumento> m_nomeados;
    CreditosNumeros m_numerosMarcas;
    std::vector<qint64> m_numerosNomeados;                      // of m_nomeados, as met
    mutable std::optional<CreditosNumeros> m_nomeadosPorNumero; // the same, once asked
};

// A document as the marks key it, of a client and a type named by their places in lists of texts:
// each client's and type's part worked out once for each of the few a read names.
class CreditosDocumentos
{
public:
    CreditosDocumentos(const CreditosRegraAdiantamentos &regra, const std::vector<QString> &clientes, const std::vector<QString> &tipos)
        : m_regra(regra), m_clientes(clientes), m_tipos(tipos), m_partes(clientes.size()), m_numerosTipos(tipos.size())
    {
    }
    ChaveDocumento operator()(std::uint32_t cliente, std::uint32_t tipo, qint64 fatura, const QDate &dia)
    {
        std::optional<qint64> &parte = m_partes[cliente];
        std::optional<int> &numeroTipo = m_numerosTipos[tipo];
        if (!parte || !numeroTipo) {
            const ChaveDocumento k = m_regra.Chave(m_clientes[cliente], m_tipos[tipo], 0, QDate());
            parte = k.parte;
            numeroTipo = k.tipo;
        }
        return ChaveDocumento{fatura, *parte, *numeroTipo, AnoDocumento(dia)};
    }

private:
    const CreditosRegraAdiantamentos &m_regra;
    const std::vector<QString> &m_clientes;
    const std::vector<QString> &m_tipos;
    std::vector<std::optional<qint64>> m_partes;
    std::vector<std::optional<int>> m_numerosTipos;
};

// The corrections of work obra (every work when empty) with a date and an amount, by date; whether
// each counts is worked out against the works' first months (creditosContaCorrecoes).
QString creditosCorrecoesSql(const QString &filtro)
{
    return QStringLiteral("SELECT ID, cliente, obra, descricao, valor, data FROM correcaoclientes%1 ORDER BY data, ID").arg(filtro);
}

std::vector<Credito> creditosCorrecoes(const db::Database &base, const QString &filtro, const db::Params &valores)
{
    std::vector<Credito> correcoes;
    if (!base.hasTable(QStringLiteral("correcaoclientes")))
        return correcoes;
    db::RowReader r(base, creditosCorrecoesSql(filtro), valores);
    while (r.next()) {
        Credito e;
        e.origem = Credito::Origem::Correcao;
        e.data = r.toStoredDateTime(5);
        e.valor = r.toDouble(4);
        if (!e.data.isValid() || e.valor == 0)
            continue;
        e.id = r.toLong(0);
        e.cliente = r.toText(1);
        e.obra = r.toText(2);
        e.chave = Chave(e.obra);
        e.descricao = r.toText(3);
        e.adiantamento = NomeiaAdiantamento(e.descricao);
        correcoes.push_back(std::move(e));
    }
    return correcoes;
}

void creditosContaCorrecoes(std::vector<Credito> &correcoes, const QHash<QString, QDate> &primeirosMeses)
{
    for (Credito &e : correcoes) {
        const QDate primeiro = primeirosMeses.value(e.chave);
        e.conta = !e.adiantamento && primeiro.isValid() && e.data.date() >= primeiro;
    }
}

} // namespace

QString Chave(const QString &obra)
{
    return RegraCodigoObra::Chave(obra);
}

QString ObraSql(const QString &campo)
{
    return RegraCodigoObra::Sql(campo);
}

QString ParametroObra(const QString &obra)
{
    return RegraCodigoObra::Parametro(obra);
}

bool NomeiaAdiantamento(const QString &descricao)
{
    return descricao.contains(QLatin1String("adiantam"), Qt::CaseInsensitive);
}

Creditos Creditos::Le(const db::Database &base, const ResultadosMensais::FonteClientes &fonte, const QString &obra, const Opcoes &opcoes)
{
    Adiantamentos marcas = Adiantamentos::Le(base);
    std::vector<ResultadosMensais::LinhaCliente> linhas = opcoes.semTextos ? fonte.LinhasSemTextos(base, obra) : fonte.Linhas(base, obra);
    // The supplier lines matter only to the corrections' first month: without a correction they
    // are not read.
    std::vector<Credito> correcoes = creditosCorrecoes(base, creditosFiltro(obra), creditosParametros(obra));
    QHash<QString, QDate> primeiros =
        correcoes.empty() ? QHash<QString, QDate>() : creditosPrimeirosFornecedores(base, creditosFiltro(obra), creditosParametros(obra));
    return Monta(std::move(marcas), std::move(linhas), std::move(correcoes), std::move(primeiros), opcoes);
}

std::vector<Creditos> Creditos::LeVarias(const db::Database &base, const ResultadosMensais::FonteClientes &fonte, const QStringList &obras)
{
    const Adiantamentos marcas = Adiantamentos::Le(base);
    std::vector<std::vector<ResultadosMensais::LinhaCliente>> linhas = fonte.LinhasDe(base, obras);
    const db::Params valores = RegraCodigoObra::Parametros(obras);
    const QString filtro = creditosFiltro(obras);
    // Each work's corrections keep the order of them all: by date, then ID.
    QHash<QString, std::vector<Credito>> correcoes;
    for (Credito &e : creditosCorrecoes(base, filtro, valores))
        correcoes[e.chave].push_back(std::move(e));
    const QHash<QString, QDate> primeiros = correcoes.isEmpty() ? QHash<QString, QDate>() : creditosPrimeirosFornecedores(base, filtro, valores);
    std::vector<Creditos> creditos;
    for (int i = 0; i < obras.size(); ++i) {
        const QString chave = Chave(obras[i]);
        std::vector<Credito> daObra = correcoes.value(chave);
        // As a read of this work alone: its own first supplier day, and only when it has corrections.
        QHash<QString, QDate> primeiro;
        if (!daObra.empty() && primeiros.contains(chave))
            primeiro.insert(chave, primeiros.value(chave));
        creditos.push_back(Monta(marcas, std::move(linhas[std::size_t(i)]), std::move(daObra), std::move(primeiro), {}));
    }
    return creditos;
}

Creditos Creditos::Monta(Adiantamentos marcas, std::vector<ResultadosMensais::LinhaCliente> linhas, std::vector<Credito> correcoes,
                         QHash<QString, QDate> primeiros, const Opcoes &opcoes)
{
    Creditos c;
    CreditosRegraAdiantamentos regra(std::move(marcas));
    CreditosDobra chaves(&Chave);
    CreditosDia diaDe;
    CreditosNomeia nomeia;
    // Each line's document and day, worked out once for both passes.
    std::vector<std::pair<ChaveDocumento, QDate>> documentos;
    documentos.reserve(linhas.size());
    for (const ResultadosMensais::LinhaCliente &l : linhas) {
        const QDate &dia = diaDe(l.data);
        documentos.emplace_back(regra.Chave(l.cliente, l.tipo, l.fatura, dia), dia);
        regra.Conhece(documentos.back().first, l.nomeiaAdiantamento || nomeia(l.descricao));
    }

    c.m_entradas.reserve(linhas.size() + correcoes.size());
    // A work's first day is joined once per run of its lines: by date, a later line of the same
    // work cannot be its first.
    QString juntada;
    QDate diaJuntado;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        ResultadosMensais::LinhaCliente &l = linhas[i];
        const auto &[documento, dia] = documentos[i];
        Credito &e = c.m_entradas.emplace_back();
        e.chave = chaves(l.obra);
        if (!diaJuntado.isValid() || juntada != e.chave || dia < diaJuntado) {
            creditosJuntaDia(primeiros, e.chave, dia);
            juntada = e.chave;
            diaJuntado = dia;
        }
        e.origem = Credito::Origem::Documento;
        e.id = l.id;
        e.referencia = std::move(l.referencia);
        e.fatura = l.fatura;
        e.adiantamento = regra.Adiantamento(documento);
        e.conta = !e.adiantamento || opcoes.adiantamentosComoFaturacao;
        e.tipo = std::move(l.tipo);
        e.cliente = std::move(l.cliente);
        e.nomeCliente = std::move(l.nomeCliente);
        e.obra = std::move(l.obra);
        e.descricao = std::move(l.descricao);
        e.data = l.data;
        e.valor = l.valor;
        e.iva = l.iva;
    }
    c.m_primeiroMes = creditosPrimeirosMeses(primeiros);
    c.m_avisos = regra.Avisos();
    creditosContaCorrecoes(correcoes, c.m_primeiroMes);
    for (Credito &e : correcoes)
        c.m_entradas.push_back(std::move(e));
    return c;
}

QHash<QString, double> Creditos::TotaisDasObras(const db::Database &base, const ResultadosMensais::FonteClientes &fonte,
                                                const Opcoes &opcoes)
{
    return TotaisDasObras(base, fonte.Somas(base), opcoes);
}

std::vector<db::AheadRead> Creditos::LeiturasLe(const db::Database &base, const ResultadosMensais::FonteClientes &fonte)
{
    std::vector<db::AheadRead> leituras = Adiantamentos::LeiturasLe(base);
    for (db::AheadRead &l : fonte.LeiturasLinhas(base))
        leituras.push_back(std::move(l));
    if (base.hasTable(QStringLiteral("correcaoclientes")))
        leituras.push_back({creditosCorrecoesSql(creditosFiltro(QString()))});
    return leituras;
}

std::vector<db::AheadRead> Creditos::LeiturasLeVarias(const db::Database &base, const ResultadosMensais::FonteClientes &fonte,
                                                      const QStringList &obras)
{
    std::vector<db::AheadRead> leituras = Adiantamentos::LeiturasLe(base);
    for (db::AheadRead &l : fonte.LeiturasLinhasDe(base, obras))
        leituras.push_back(std::move(l));
    if (base.hasTable(QStringLiteral("correcaoclientes")))
        leituras.push_back({creditosCorrecoesSql(creditosFiltro(obras)), RegraCodigoObra::Parametros(obras)});
    return leituras;
}

std::vector<db::AheadRead> Creditos::LeiturasTotaisDasObras(const db::Database &base, const ResultadosMensais::FonteClientes &fonte)
{
    std::vector<db::AheadRead> leituras = fonte.LeiturasSomas(base);
    for (db::AheadRead &l : Adiantamentos::LeiturasLe(base))
        leituras.push_back(std::move(l));
    if (base.hasTable(QStringLiteral("correcaoclientes")))
        leituras.push_back({creditosCorrecoesSql(QString())});
    return leituras;
}

QHash<QString, double> Creditos::TotaisDasObras(const db::Database &base, const ResultadosMensais::SomasClientes &somas,
                                                const Opcoes &opcoes)
{
    CreditosRegraAdiantamentos regra(base);
    CreditosDocumentos documentos(regra, somas.clientes, somas.tipos);
    const auto documento = [&](const ResultadosMensais::SomasClientes::Soma &s) {
        return documentos(s.cliente, s.tipo, s.fatura, s.primeiroDia);
    };
    // Summed first by each work's code as the source gives it, a few hundred codes for hundreds of
    // thousands of documents, then by the work's key.
    struct PorCodigo
    {
        double total = 0;
        bool conta = false;
        QDate primeiroDia;
    };
    std::vector<PorCodigo> porCodigo(somas.obras.size());
    // One pass meets the documents and adds every sum as though none were an advance: where no row
    // names a document's number and no line names an advance, so it is, and a million postings'
    // sums are read once.
    const bool todos = regra.ConheceTodos();
    bool talvez = false; // a document met may be an advance
    for (const ResultadosMensais::SomasClientes::Soma &s : somas.somas) {
        if (!s.semAdiantamentos) {
            regra.ConheceLinha(s, documento, todos);
            talvez = talvez || s.nomeiaAdiantamento || regra.MarcaPossivel(s.fatura);
        }
        PorCodigo &c = porCodigo[s.obra];
        if (!c.primeiroDia.isValid() || s.primeiroDia < c.primeiroDia)
            c.primeiroDia = s.primeiroDia;
        c.total += s.valor;
        c.conta = true;
    }
    // Where one may be, each document is asked, and the sums are added again without the advances.
    if (talvez && !opcoes.adiantamentosComoFaturacao && regra.PodeHaverAdiantamentos()) {
        for (PorCodigo &c : porCodigo) {
            c.total = 0;
            c.conta = false;
        }
        for (const ResultadosMensais::SomasClientes::Soma &s : somas.somas) {
            if (s.semAdiantamentos || !regra.PodeSerAdiantamento(s.fatura) || !regra.Adiantamento(documento(s))) {
                PorCodigo &c = porCodigo[s.obra];
                c.total += s.valor;
                c.conta = true;
            }
        }
    }
    std::vector<Credito> correcoes = creditosCorrecoes(base, QString(), {});
    QHash<QString, QDate> primeiros = correcoes.empty() ? QHash<QString, QDate>() : creditosPrimeirosFornecedores(base, QString(), {});
    QHash<QString, double> totais;
    for (std::size_t o = 0; o < porCodigo.size(); ++o) {
        if (!porCodigo[o].primeiroDia.isValid())
            continue; // a code the source named without a sum of it
        const QString chave = Chave(somas.obras[o]);
        creditosJuntaDia(primeiros, chave, porCodigo[o].primeiroDia);
        if (porCodigo[o].conta)
            totais[chave] += porCodigo[o].total;
    }
    creditosContaCorrecoes(correcoes, creditosPrimeirosMeses(primeiros));
    for (const Credito &e : correcoes)
        if (e.conta)
            totais[e.chave] += e.valor;
    return totais;
}

Creditos::ContasPorDia Creditos::ContasDasObras(const db::Database &base, const ResultadosMensais::FonteClientes &fonte,
                                                const Opcoes &opcoes)
{
    const ResultadosMensais::LinhasNumeradas numeradas = fonte.Numeradas(base);
    CreditosRegraAdiantamentos regra(base);
    CreditosDocumentos documentos(regra, numeradas.clientes, numeradas.tipos);
    const auto documento = [&](const ResultadosMensais::LinhasNumeradas::Linha &l) {
        return documentos(l.cliente, l.tipo, l.fatura, l.dia);
    };
    regra.ConheceLinhas(numeradas.linhas, documento);
    const bool perguntaAdiantamento = !opcoes.adiantamentosComoFaturacao && regra.PodeHaverAdiantamentos();

    // Each code's key folded once, and each key's entries gathered under its number as the lines
    // come: codes that fold to one key keep their lines' order among them.
    std::vector<QString> chaves;
    std::vector<std::uint32_t> chaveDoCodigo(numeradas.obras.size());
    {
        QHash<QString, std::uint32_t> numeros;
        for (std::size_t o = 0; o < numeradas.obras.size(); ++o) {
            const QString chave = Chave(numeradas.obras[o]);
            const auto n = numeros.constFind(chave);
            if (n != numeros.cend()) {
                chaveDoCodigo[o] = n.value();
            } else {
                chaveDoCodigo[o] = std::uint32_t(chaves.size());
                numeros.insert(chave, chaveDoCodigo[o]);
                chaves.push_back(chave);
            }
        }
    }
    std::vector<std::vector<std::pair<QDate, double>>> contas(chaves.size());
    std::vector<QDate> primeirosDias(chaves.size());
    for (const ResultadosMensais::LinhasNumeradas::Linha &l : numeradas.linhas) {
        const std::uint32_t k = chaveDoCodigo[l.obra];
        QDate &primeiro = primeirosDias[k];
        if (!primeiro.isValid() || l.dia < primeiro)
            primeiro = l.dia;
        if (!perguntaAdiantamento || !regra.Adiantamento(documento(l)))
            contas[k].emplace_back(l.dia, l.valor);
    }

    std::vector<Credito> correcoes = creditosCorrecoes(base, QString(), {});
    QHash<QString, QDate> primeiros = correcoes.empty() ? QHash<QString, QDate>() : creditosPrimeirosFornecedores(base, QString(), {});
    for (std::size_t k = 0; k < chaves.size(); ++k)
        if (primeirosDias[k].isValid())
            creditosJuntaDia(primeiros, chaves[k], primeirosDias[k]);
    creditosContaCorrecoes(correcoes, creditosPrimeirosMeses(primeiros));
    ContasPorDia porObra;
    porObra.reserve(chaves.size());
    for (std::size_t k = 0; k < chaves.size(); ++k)
        if (!contas[k].empty())
            porObra.emplace(chaves[k], std::move(contas[k]));
    for (const Credito &e : correcoes)
        if (e.conta)
            porObra[e.chave].emplace_back(e.data.date(), e.valor);
    return porObra;
}

std::vector<const Credito *> Creditos::DaObra(const QString &obra) const
{
    const QString chave = Chave(obra);
    std::vector<const Credito *> daObra;
    for (const Credito &e : m_entradas)
        if (e.chave == chave)
            daObra.push_back(&e);
    return daObra;
}

double Creditos::Soma(const QString &obra, const ResultadosMensais::Janela &dias) const
{
    const QString chave = obra.isEmpty() ? QString() : Chave(obra);
    double soma = 0;
    for (const Credito &e : m_entradas)
        if (e.conta && dias.contem(e.data.date()) && (chave.isNull() || e.chave == chave))
            soma += e.valor;
    return soma;
}

double Creditos::Total(const QString &obra) const
{
    const QString chave = obra.isEmpty() ? QString() : Chave(obra);
    double soma = 0;
    for (const Credito &e : m_entradas)
        if (e.conta && (chave.isNull() || e.chave == chave))
            soma += e.valor;
    return soma;
}

QHash<QString, double> Creditos::Totais() const
{
    QHash<QString, double> totais;
    for (const Credito &e : m_entradas)
        if (e.conta)
            totais[e.chave] += e.valor;
    return totais;
}

bool Creditos::Adiantamento(const QString &cliente, const QString &tipo, qint64 fatura, const QDate &dia) const
{
    for (const Credito &e : m_entradas)
        if (e.origem == Credito::Origem::Documento && e.fatura == fatura && e.cliente == cliente
            && e.data.date().year() == dia.year() && e.tipo.compare(tipo, Qt::CaseInsensitive) == 0)
            return e.adiantamento;
    return false;
}

QDate Creditos::PrimeiroMes(const QString &obra) const
{
    return m_primeiroMes.value(Chave(obra));
}

} // namespace CreditosObra
