#include "costcontrol/data/ResultadosMensais.h"

#include "costcontrol/data/ChaveDocumento.h"
#include "costcontrol/data/CreditosObra.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"
#include "common/RegraCodigoObra.h"
#include "platform/db/Database.h"
#include "platform/db/RowReader.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace ResultadosMensais {

Janela JanelaDiferimento(const QDate &mes, int dias)
{
    const QDate inicio = QDate(mes.year(), mes.month(), 1).addDays(dias);
    return {inicio, inicio.addMonths(1).addDays(-1)};
}

std::optional<int> LeDiferimento(const QString &texto)
{
    const std::optional<double> n = FuncoesPublicas::LeNumero(texto.trimmed());
    if (!n || !std::isfinite(*n))
        return std::nullopt;
    // Half to even, as a whole number of days is taken from a typed one.
    const double dias = std::nearbyint(*n);
    if (dias < 0 || dias > 25)
        return std::nullopt;
    return int(dias);
}

void PedeDiferimentos(int &dc, int &df, const PerguntaDias &pede)
{
    const auto pedeDias = [&pede](int pergunta, int &dias) {
        if (const auto texto = pede(Linguagens2::Traduz(pergunta) + QLatin1Char(' '), QString::number(dias)))
            if (const auto lido = LeDiferimento(*texto))
                dias = *lido;
    };
    pedeDias(9709, dc);
    pedeDias(9710, df);
}

QString TextoDiferimento(int dc, int df)
{
    return Linguagens2::Traduz(9708).arg(df).arg(dc);
}

namespace {

// The site filter of a query: every site when obra is empty.
QString mensaisFiltroObra(const QString &obra, const char *campo = "obra")
{
    return obra.isEmpty() ? QString() : QStringLiteral(" WHERE ") + CreditosObra::ObraSql(QString::fromLatin1(campo));
}

db::Params mensaisParametros(const QString &obra)
{
    return obra.isEmpty() ? db::Params{} : db::Params{CreditosObra::ParametroObra(obra)};
}

// A stamp in the stored form "yyyy-MM-dd HH:mm:ss" as the number its digits make, which orders
// as the text does; -1 for any other text.
qint64 mensaisNumeroData(std::string_view t)
{
    if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':')
        return -1;
    qint64 n = 0;
    for (std::size_t k = 0; k < t.size(); ++k) {
        if (k == 4 || k == 7 || k == 10 || k == 13 || k == 16)
            continue;
        if (t[k] < '0' || t[k] > '9')
            return -1;
        n = n * 10 + (t[k] - '0');
    }
    return n;
}

// The day a column of stored dates holds, read once while its stored text repeats: a firm's
// documents and lines come dated day after day, many of each day.
class MensaisDia
{
public:
    explicit MensaisDia(int coluna) : m_coluna(coluna) {}
    const QDate &operator()(const db::RowReader &r)
    {
        const std::optional<std::string_view> texto = r.storedText(m_coluna);
        if (!texto || texto->empty() || !m_lido || *texto != m_texto) {
            m_dia = r.toDay(m_coluna);
            m_ano = AnoDocumento(m_dia);
            m_lido = texto && !texto->empty();
            if (m_lido)
                m_texto.assign(*texto);
        }
        return m_dia;
    }
    // The year of the day last read, as a document's identity takes it (0 for none).
    int ano() const { return m_ano; }

private:
    int m_coluna;
    bool m_lido = false;
    std::string m_texto;
    QDate m_dia;
    int m_ano = 0;
};

// The lines le keeps of "<selecao> FROM <tabela>" for the site, in the order of their date, then
// their ID, as "ORDER BY data, ID" gives them. Read in the order of their ID, which the site's index
// gives without a sort, they are ordered here on the digits of their stored dates; should a kept
// line hold its date in another form, the engine orders them all instead.
template <class Linha, class Le>
std::vector<Linha> mensaisPorData(const db::Database &base, const QString &consulta, int colunaData, const QString &filtro,
                                  const db::Params &valores, Le le)
{
    std::vector<Linha> linhas;
    std::vector<std::pair<qint64, std::size_t>> ordem;
    // A server gives no stored text of a date: its engine orders them in one read.
    bool formaGuardada = !base.isOnServer();
    if (formaGuardada) {
        db::RowReader r(base, consulta + filtro + QStringLiteral(" ORDER BY ID"), valores);
        while (formaGuardada && r.next()) {
            std::optional<Linha> l = le(r);
            if (!l)
                continue;
            const std::optional<std::string_view> texto = r.storedText(colunaData);
            const qint64 numero = texto ? mensaisNumeroData(*texto) : -1;
            formaGuardada = numero >= 0;
            ordem.emplace_back(numero, linhas.size());
            linhas.push_back(std::move(*l));
        }
    }
    if (!formaGuardada) {
        linhas.clear();
        db::RowReader r(base, consulta + filtro + QStringLiteral(" ORDER BY data, ID"), valores);
        while (r.next())
            if (std::optional<Linha> l = le(r))
                linhas.push_back(std::move(*l));
        return linhas;
    }
    const auto antes = [](const auto &a, const auto &b) { return a.first < b.first; };
    if (std::is_sorted(ordem.begin(), ordem.end(), antes))
        return linhas;
    std::stable_sort(ordem.begin(), ordem.end(), antes);
    std::vector<Linha> ordenadas;
    ordenadas.reserve(linhas.size());
    for (const auto &[numero, i] : ordem)
        ordenadas.push_back(std::move(linhas[i]));
    return ordenadas;
}

template <class Linha, class Le>
std::vector<Linha> mensaisPorData(const db::Database &base, const QString &consulta, int colunaData, const QString &obra, Le le)
{
    return mensaisPorData<Linha>(base, consulta, colunaData, mensaisFiltroObra(obra), mensaisParametros(obra), le);
}

struct LinhaFornecedor
{
    QDate dia;
    double valor = 0;
    bool conta = false; // its invoice is present and not cancelled
};

// The first invoice of each supplier, type, number and year that is not cancelled, with its name
// when comNome asks (the months ask only whether a line's invoice is there).
PorDocumento<QString> mensaisFaturasFornecedores(const db::Database &base, TiposDocumento &tipos, bool comNome)
{
    PorDocumento<QString> faturas;
    if (base.hasTable(QStringLiteral("Faturas"))) {
        db::RowReader f(base, QStringLiteral("SELECT nfatura, fornecedor, tipo, data%1 FROM Faturas WHERE %2 ORDER BY ID")
                                  .arg(comNome ? QStringLiteral(", nomefornecedor") : QString(), DocumentoEmVigorSql()));
        MensaisDia dia(3);
        while (f.next()) {
            dia(f);
            faturas.junta({f.toLong(0), f.toLong(1), tipos.numero(f.toText(2)), dia.ano()}, comNome ? f.toText(4) : QString());
        }
    }
    faturas.indexa();
    return faturas;
}

const QString mensaisLinhasFornecedores = QStringLiteral(
    "SELECT nfornecimento, fornecedor, obra, descricao, data, valorsemiva, valoriva, tipodocumento FROM ListaFornecimentos");

// Every supplier line of the site in the order of its date, then its ID; those whose invoice
// (the same supplier, type and number) is missing or cancelled are marked as not counting.
std::vector<LinhaFornecedor> mensaisFornecedores(const db::Database &base, const QString &obra)
{
    if (!base.hasTable(QStringLiteral("ListaFornecimentos")))
        return {};
    TiposDocumento tipos;
    const PorDocumento<QString> faturas = mensaisFaturasFornecedores(base, tipos, false);
    // Only the columns the months take: the engine makes every column a query names, row by row.
    const QString consulta = QStringLiteral("SELECT nfornecimento, fornecedor, data, valorsemiva, tipodocumento FROM ListaFornecimentos");
    MensaisDia dias(2);
    return mensaisPorData<LinhaFornecedor>(base, consulta, 2, obra, [&](const db::RowReader &r) -> std::optional<LinhaFornecedor> {
        const QDate dia = dias(r);
        if (!dia.isValid())
            return std::nullopt;
        return LinhaFornecedor{dia, r.toDouble(3), faturas.procuraNoAno({r.toLong(0), r.toLong(1), tipos.numero(r.toText(4)), dias.ano()}) != nullptr};
    });
}

struct MesObra
{
    QDate data;
    double maoObra = 0;
    double equipamentos = 0;
};

std::vector<MesObra> mensaisMesesObra(const db::Database &base, const QString &obra)
{
    std::vector<MesObra> meses;
    const QString tabela = QStringLiteral("ObrasMensal");
    if (!base.hasTable(tabela))
        return meses;
    // A work has a row a month: its columns are found by name in the rows read, a field an older
    // file lacks reading as none, with no look at the table's fields first.
    db::RowReader r(base, QStringLiteral("SELECT * FROM ObrasMensal WHERE %1 ORDER BY data").arg(CreditosObra::ObraSql(QStringLiteral("obra"))),
                    {CreditosObra::ParametroObra(obra)});
    const int data = r.column(QStringLiteral("data"));
    const int maoObra = r.column(QStringLiteral("custosmo"));
    const int equipamentos = r.column(QStringLiteral("custoseq"));
    while (r.next()) {
        const QDate d = r.toDay(data);
        if (d.isValid())
            meses.push_back({d, r.toDouble(maoObra), r.toDouble(equipamentos)});
    }
    return meses;
}

} // namespace

namespace {

struct FaturaCliente
{
    QString tipo;
    QString nome;
};

QString mensaisFaturasClientesSql()
{
    return QStringLiteral("SELECT nfatura, cliente, tipo, nomecliente, data FROM FaturasClientes WHERE %1 ORDER BY ID").arg(DocumentoEmVigorSql());
}

// The first client document of each client, type, number and year that is not cancelled: a
// line belongs to it. What is kept of each is what guarda makes of its type as stored and its row
// (nomecliente is column 3).
template <class Guarda>
auto mensaisFaturasClientes(const db::Database &base, TiposDocumento &tipos, Guarda guarda)
{
    PorDocumento<std::invoke_result_t<Guarda, const QString &, const db::RowReader &>> faturas;
    db::RowReader f(base, mensaisFaturasClientesSql());
    MensaisDia dia(4);
    while (f.next()) {
        const QString tipo = f.toText(2);
        dia(f);
        faturas.junta({f.toLong(0), f.toLong(1), tipos.numero(tipo), dia.ano()}, guarda(tipo, f));
    }
    faturas.indexa();
    return faturas;
}

PorDocumento<FaturaCliente> mensaisFaturasClientes(const db::Database &base, TiposDocumento &tipos)
{
    return mensaisFaturasClientes(base, tipos, [](const QString &tipo, const db::RowReader &f) {
        return FaturaCliente{tipo, f.toText(3)};
    });
}

bool mensaisTemClientes(const db::Database &base)
{
    return base.hasTable(QStringLiteral("ListaFornecimentosClientes")) && base.hasTable(QStringLiteral("FaturasClientes"));
}

} // namespace

namespace {

const char *const mensaisLinhasClientesSql =
    "SELECT ID, nfornecimento, cliente, obra, descricao, data, valorsemiva, valoriva, tipodocumento FROM ListaFornecimentosClientes";

// The site filter of a query of several sites.
QString mensaisFiltroObras(const QStringList &obras)
{
    return QStringLiteral(" WHERE ") + RegraCodigoObra::SqlEm(QStringLiteral("obra"), int(obras.size()));
}

// The reads mensaisLinhasClientes makes on a server of the lines filtro selects. A file's lines are
// read in their IDs' order first (mensaisPorData): said ahead only where the engine orders them by
// date.
std::vector<db::AheadRead> mensaisLeiturasLinhasClientes(const db::Database &base, const QString &filtro, const db::Params &valores)
{
    if (!base.isOnServer() || !mensaisTemClientes(base))
        return {};
    return {{mensaisFaturasClientesSql()}, {QString::fromLatin1(mensaisLinhasClientesSql) + filtro + QStringLiteral(" ORDER BY data, ID"), valores}};
}

// The client lines of the own documents that filtro (with its values) selects, as Linhas gives them.
std::vector<LinhaCliente> mensaisLinhasClientes(const db::Database &base, const QString &filtro, const db::Params &valores)
{
    if (!mensaisTemClientes(base))
        return {};
    TiposDocumento tipos;
    // Each document keeps the place of its type and client name in a list where a run of equal
    // ones is kept once: a firm's documents repeat a few of them, and the list the lines look up
    // one by one is then a fraction of the size.
    std::vector<FaturaCliente> nomes;
    const auto faturas = mensaisFaturasClientes(base, tipos, [&nomes](const QString &tipo, const db::RowReader &f) {
        const QString nome = f.toText(3);
        if (nomes.empty() || nomes.back().tipo != tipo || nomes.back().nome != nome)
            nomes.push_back({tipo, nome});
        return nomes.size() - 1;
    });
    const QString consulta = QString::fromLatin1(mensaisLinhasClientesSql);
    return mensaisPorData<LinhaCliente>(base, consulta, 5, filtro, valores, [&](const db::RowReader &r) -> std::optional<LinhaCliente> {
        if (r.isNull(6) || r.toDouble(6) == 0)
            return std::nullopt;
        LinhaCliente l;
        l.data = r.toStoredDateTime(5);
        if (!l.data.isValid())
            return std::nullopt;
        const std::size_t *documento = faturas.procuraNoAno({r.toLong(1), r.toLong(2), tipos.numero(r.toText(8)), AnoDocumento(l.data.date())});
        if (!documento)
            return std::nullopt;
        const FaturaCliente *f = &nomes[*documento];
        l.id = r.toLong(0);
        l.fatura = r.toLong(1);
        l.tipo = f->tipo;
        l.nomeCliente = f->nome;
        l.cliente = r.toText(2);
        l.obra = r.toText(3);
        l.descricao = r.toText(4);
        l.valor = r.toDouble(6);
        l.iva = r.toDouble(7);
        return l;
    });
}

} // namespace

std::vector<LinhaCliente> ClientesProprios::Linhas(const db::Database &base, const QString &obra) const
{
    return mensaisLinhasClientes(base, mensaisFiltroObra(obra), mensaisParametros(obra));
}

std::vector<std::vector<LinhaCliente>> ClientesProprios::LinhasDe(const db::Database &base, const QStringList &obras) const
{
    const db::Params valores = RegraCodigoObra::Parametros(obras);
    std::vector<LinhaCliente> todas = mensaisLinhasClientes(base, mensaisFiltroObras(obras), valores);
    // Each site's lines keep the order of them all: by date, then ID.
    std::vector<std::vector<LinhaCliente>> porObra(std::size_t(obras.size()));
    QHash<QString, std::vector<std::size_t>> lugares;
    for (int i = 0; i < obras.size(); ++i)
        lugares[RegraCodigoObra::Chave(obras[i])].push_back(std::size_t(i));
    for (LinhaCliente &l : todas) {
        const auto lugar = lugares.constFind(RegraCodigoObra::Chave(l.obra));
        if (lugar != lugares.cend())
            for (const std::size_t i : lugar.value())
                porObra[i].push_back(l);
    }
    return porObra;
}

std::vector<std::vector<LinhaCliente>> FonteClientes::LinhasDe(const db::Database &base, const QStringList &obras) const
{
    std::vector<std::vector<LinhaCliente>> porObra;
    for (const QString &o : obras)
        porObra.push_back(Linhas(base, o));
    return porObra;
}

LinhasNumeradas FonteClientes::Numeradas(const db::Database &base) const
{
    LinhasNumeradas numeradas;
    TextosNumerados obras, tipos, clientes;
    std::vector<LinhaCliente> linhas = LinhasSemTextos(base, QString());
    numeradas.linhas.reserve(linhas.size());
    for (const LinhaCliente &l : linhas)
        numeradas.linhas.push_back({l.fatura, l.valor, l.data.date(), obras.numero(l.obra), tipos.numero(l.tipo), clientes.numero(l.cliente),
                                    l.nomeiaAdiantamento || CreditosObra::NomeiaAdiantamento(l.descricao)});
    numeradas.obras = std::move(obras).textos();
    numeradas.tipos = std::move(tipos).textos();
    numeradas.clientes = std::move(clientes).textos();
    return numeradas;
}

void SomasClientes::Junta(const Soma &s)
{
    if (!somas.empty()) {
        Soma &ultima = somas.back();
        if (ultima.fatura == s.fatura && ultima.obra == s.obra && ultima.tipo == s.tipo && ultima.cliente == s.cliente
            && AnoDocumento(ultima.primeiroDia) == AnoDocumento(s.primeiroDia)) {
            ultima.valor += s.valor;
            if (s.primeiroDia < ultima.primeiroDia)
                ultima.primeiroDia = s.primeiroDia;
            ultima.nomeiaAdiantamento = ultima.nomeiaAdiantamento || s.nomeiaAdiantamento;
            return;
        }
    }
    somas.push_back(s);
}

std::uint32_t TextosNumerados::numero(const db::RowReader &r, int coluna)
{
    const std::optional<std::string_view> guardado = r.storedText(coluna);
    if (!guardado)
        return numero(r.toText(coluna));
    m_guardado.assign(guardado->data(), guardado->size());
    const auto lido = m_porGuardado.find(m_guardado);
    if (lido != m_porGuardado.end())
        return lido->second;
    const std::uint32_t n = numero(QString::fromUtf8(guardado->data(), qsizetype(guardado->size())));
    m_porGuardado.emplace(m_guardado, n);
    return n;
}

std::uint32_t TextosNumerados::numero(const QString &texto)
{
    if (!m_textos.empty() && texto == m_textos[m_ultimo])
        return m_ultimo;
    const auto t = m_porTexto.constFind(texto);
    if (t != m_porTexto.cend())
        return m_ultimo = t.value();
    m_ultimo = std::uint32_t(m_textos.size());
    m_porTexto.insert(texto, m_ultimo);
    m_textos.push_back(texto);
    return m_ultimo;
}

namespace {

// The lines of some amount, each finding its document as Linhas finds it. The description is
// only asked whether it names an advance, a test of ASCII letters as "adiantam" is.
const char *const mensaisSomasLinhasSql = "SELECT obra, nfornecimento, cliente, tipodocumento, data, valorsemiva, "
                                          "CASE WHEN LOWER(descricao) LIKE '%adiantam%' THEN 1 ELSE 0 END "
                                          "FROM ListaFornecimentosClientes WHERE valorsemiva <> 0";

// On a server the lines cross the link as sums. Each line finds its standing document there by
// the rules of the look-up in memory (its number, client and type, of its year or stored without
// a date; a number or client never entered is 0); the lines of documents no advance row names by
// number and no line of that number names as an advance come summed per site alone, as nothing
// can make one of them an advance, and the rest per site and document, for the advances' rule to
// ask of each. The numbers that may be an advance's are read once, however many times the
// statement asks of a line. A description names an advance where it holds the ASCII letters of
// "adiantam" in either case, as the file asks. The sites and types are grouped as stored and
// merged as the file's are, and a line's type is compared only with those of the documents of
// its number and client (TextoComoGuardadoSql).
QString mensaisSomasNoServidorSql(const db::Database &base)
{
    const auto nomeia = [](const QString &descricao) {
        return QStringLiteral("strpos(lower(%1), 'adiantam') > 0").arg(TextoComoGuardadoSql(descricao));
    };
    QString numerosAdiantamentos =
        QStringLiteral("SELECT COALESCE(nfornecimento, 0) FROM ListaFornecimentosClientes WHERE %1").arg(nomeia(QStringLiteral("descricao")));
    if (base.hasTable(QStringLiteral("adiantamentos")))
        numerosAdiantamentos += QStringLiteral(" UNION SELECT COALESCE(fatura, 0) FROM adiantamentos");
    const QString linhas =
        QStringLiteral("SELECT %1 AS obra, COALESCE(l.nfornecimento, 0) AS numero, l.cliente AS cliente, %2 AS tipo, %3 AS ano, "
                       "l.valorsemiva AS valor, l.data AS data, CASE WHEN %4 THEN 1 ELSE 0 END AS nomeia, "
                       "COALESCE(l.nfornecimento, 0) IN (%8) AS possivel FROM ListaFornecimentosClientes l "
                       "WHERE l.valorsemiva <> 0 AND l.data IS NOT NULL AND EXISTS (SELECT 1 FROM FaturasClientes d WHERE %5 "
                       "AND COALESCE(d.nfatura, 0) = COALESCE(l.nfornecimento, 0) AND COALESCE(d.cliente, 0) = COALESCE(l.cliente, 0) "
                       "AND %6 AND (d.data IS NULL OR %7 = %3))")
            .arg(TextoComoGuardadoSql(QStringLiteral("l.obra")), TextoComoGuardadoSql(QStringLiteral("l.tipodocumento")),
                 AnoDataSql(QStringLiteral("l.data")), nomeia(QStringLiteral("l.descricao")), DocumentoEmVigorSql(QStringLiteral("d")),
                 TiposIguaisSql(QStringLiteral("COALESCE(d.tipo, '')"), QStringLiteral("COALESCE(l.tipodocumento, '')")),
                 AnoDataSql(QStringLiteral("d.data")), numerosAdiantamentos);
    // The lines' query is kept whole (OFFSET 0): merged into the one that reads it, the server
    // would ask a line's number of the advances' numbers at each place that names the answer,
    // each time reading the lines for them again.
    const QString porDocumento =
        QStringLiteral("SELECT obra, CASE WHEN possivel THEN numero END AS fatura, CASE WHEN possivel THEN cliente END AS cliente, "
                       "CASE WHEN possivel THEN tipo END AS tipo, CASE WHEN possivel THEN ano END AS ano, valor, data, nomeia FROM (%1 OFFSET 0) a")
            .arg(linhas);
    return QStringLiteral("SELECT obra, fatura, cliente, tipo, SUM(valor), MIN(data), MAX(nomeia) FROM (%1) s "
                          "GROUP BY obra, fatura, cliente, tipo, ano")
        .arg(porDocumento);
}

SomasClientes mensaisSomasNoServidor(const db::Database &base)
{
    db::RowReader r(base, mensaisSomasNoServidorSql(base));
    SomasClientes somas;
    TextosNumerados obras, tipos, clientes;
    while (r.next()) {
        SomasClientes::Soma s;
        s.valor = r.toDouble(4);
        s.primeiroDia = r.toDay(5);
        s.obra = obras.numero(r.toText(0));
        s.nomeiaAdiantamento = r.toLong(6) != 0;
        s.semAdiantamentos = r.isNull(1);
        if (!s.semAdiantamentos) {
            s.fatura = r.toLong(1);
            s.cliente = clientes.numero(r.toText(2));
            s.tipo = tipos.numero(r.toText(3));
        }
        somas.somas.push_back(s);
    }
    somas.obras = std::move(obras).textos();
    somas.tipos = std::move(tipos).textos();
    somas.clientes = std::move(clientes).textos();
    return somas;
}

} // namespace

std::vector<db::AheadRead> FonteClientes::LeiturasSomas(const db::Database &) const
{
    return {};
}

std::vector<db::AheadRead> FonteClientes::LeiturasLinhas(const db::Database &) const
{
    return {};
}

std::vector<db::AheadRead> FonteClientes::LeiturasLinhasDe(const db::Database &, const QStringList &) const
{
    return {};
}

std::vector<db::AheadRead> ClientesProprios::LeiturasLinhas(const db::Database &base) const
{
    return mensaisLeiturasLinhasClientes(base, QString(), {});
}

std::vector<db::AheadRead> ClientesProprios::LeiturasLinhasDe(const db::Database &base, const QStringList &obras) const
{
    return mensaisLeiturasLinhasClientes(base, mensaisFiltroObras(obras), RegraCodigoObra::Parametros(obras));
}

std::vector<db::AheadRead> ClientesProprios::LeiturasSomas(const db::Database &base) const
{
    if (!mensaisTemClientes(base))
        return {};
    if (base.isOnServer())
        return {{mensaisSomasNoServidorSql(base)}};
    return {{mensaisFaturasClientesSql()}, {QString::fromLatin1(mensaisSomasLinhasSql)}};
}

SomasClientes ClientesProprios::Somas(const db::Database &base) const
{
    SomasClientes somas;
    if (!mensaisTemClientes(base))
        return somas;
    if (base.isOnServer())
        return mensaisSomasNoServidor(base);
    TiposDocumento tipos;
    const PorDocumento<FaturaCliente> faturas = mensaisFaturasClientes(base, tipos);
    db::RowReader r(base, QString::fromLatin1(mensaisSomasLinhasSql));
    TextosNumerados obras, tiposLidos, clientes;
    while (r.next()) {
        const QDate dia = r.toDay(4);
        if (!dia.isValid())
            continue;
        const qint64 fatura = r.toLong(1);
        const FaturaCliente *f = faturas.procuraNoAno({fatura, r.toLong(2), tipos.numero(r.toText(3)), AnoDocumento(dia)});
        if (!f)
            continue;
        somas.Junta({fatura, r.toDouble(5), dia, obras.numero(r, 0), tiposLidos.numero(f->tipo), clientes.numero(r, 2), r.toBool(6)});
    }
    somas.obras = std::move(obras).textos();
    somas.tipos = std::move(tiposLidos).textos();
    somas.clientes = std::move(clientes).textos();
    return somas;
}

namespace {

std::function<std::unique_ptr<FonteClientes>()> &mensaisFonteExterna()
{
    static std::function<std::unique_ptr<FonteClientes>()> fabrica;
    return fabrica;
}

} // namespace

std::unique_ptr<FonteClientes> Fonte(bool proprias)
{
    if (!proprias && mensaisFonteExterna())
        return mensaisFonteExterna()();
    return std::make_unique<ClientesProprios>();
}

void DefineFonteExterna(std::function<std::unique_ptr<FonteClientes>()> fabrica)
{
    mensaisFonteExterna() = std::move(fabrica);
}

Resultado Calcula(const db::Database &base, const QString &obra, const FonteClientes &fonte, int dc, int df, const QDate &hoje)
{
    Resultado res;
    {
        // The field is found by name in the row read: an older file without it reads as none.
        db::RowReader o(base, QStringLiteral("SELECT * FROM Obras WHERE %1").arg(CreditosObra::ObraSql(QStringLiteral("obra"))),
                        {CreditosObra::ParametroObra(obra)});
        if (!o.next())
            return res;
        res.obraExiste = true;
        res.custosIndiretos = o.toText(o.column(QStringLiteral("CustosIndiretos")));
    }
    const std::optional<double> indiretos = FuncoesPublicas::LeNumeroTexto(res.custosIndiretos);

    const CreditosObra::Creditos creditos = CreditosObra::Creditos::Le(base, fonte, obra);
    res.avisos = creditos.Avisos();
    const std::vector<MesObra> mesesObra = mensaisMesesObra(base, obra);
    const std::vector<LinhaFornecedor> fornecedores = mensaisFornecedores(base, obra);
    // The entries that count, by their days (each worked out once); every client line, advances
    // too, sets the range.
    struct Conta
    {
        QDate dia;
        double valor = 0;
    };
    std::vector<Conta> contam;
    std::optional<QDate> primeiraLinha, ultimaLinha;
    for (const CreditosObra::Credito &e : creditos.Entradas()) {
        const QDate dia = e.data.date();
        if (e.origem == CreditosObra::Credito::Origem::Documento) {
            if (!primeiraLinha)
                primeiraLinha = dia;
            ultimaLinha = dia;
        }
        if (e.conta)
            contam.push_back({dia, e.valor});
    }
    const auto antes = [](const Conta &a, const Conta &b) { return a.dia < b.dia; };
    if (!std::is_sorted(contam.begin(), contam.end(), antes))
        std::stable_sort(contam.begin(), contam.end(), antes);

    // The range: from the first client line (or an earlier supplier line) to the latest of the
    // last client line, the last correction that counts, the last month with labour or
    // equipment, and a month past the last supplier line.
    std::optional<QDate> inicio;
    QDate s = hoje;
    std::optional<QDate> fim;
    if (primeiraLinha) {
        inicio = *primeiraLinha;
        s = *inicio;
        fim = *ultimaLinha;
    }
    if (!contam.empty() && (!fim || contam.back().dia > *fim))
        fim = contam.back().dia;
    for (auto m = mesesObra.rbegin(); m != mesesObra.rend(); ++m)
        if (m->maoObra != 0 || m->equipamentos != 0) {
            if (!fim || m->data > *fim)
                fim = m->data;
            break;
        }
    if (!fornecedores.empty()) {
        if (fornecedores.front().dia < s)
            inicio = fornecedores.front().dia;
        const QDate ultima = fornecedores.back().dia;
        if (!fim || *fim < ultima)
            fim = ultima.addDays(30);
    }
    if (!inicio || !fim)
        return res;

    const QDate ultimoMes(fim->year(), fim->month(), 1);
    std::size_t ic = 0, im = 0, iff = 0;
    double c = 0, d = 0, ind = 0, l = 0, indAnterior = 0;
    const Mes vazio;
    for (QDate mes(inicio->year(), inicio->month(), 1); mes <= ultimoMes; mes = mes.addMonths(1)) {
        Mes m;
        m.primeiroDia = mes;
        m.clientes = JanelaDiferimento(mes, dc);
        m.fornecedores = JanelaDiferimento(mes, df);
        if (res.meses.empty()) {
            m.clientes.inicio = mes;
            m.fornecedores.inicio = mes;
        }
        const Mes &anterior = res.meses.empty() ? vazio : res.meses.back();
        // Each entry is taken by the window its own day falls in; the windows follow one another
        // without a gap, so no entry is passed over.
        for (; ic < contam.size() && contam[ic].dia <= m.clientes.fim; ++ic) {
            const double valor = contam[ic].valor;
            c += valor;
            if (indiretos) {
                d += valor * *indiretos / 100;
                ind += valor * *indiretos / 100;
            }
        }
        for (; im < mesesObra.size() && mesesObra[im].data < mes.addMonths(1); ++im)
            if (mesesObra[im].data >= mes) {
                m.maoObra += mesesObra[im].maoObra;
                m.equipamentos += mesesObra[im].equipamentos;
            }
        d += m.maoObra + m.equipamentos;
        for (; iff < fornecedores.size() && fornecedores[iff].dia <= m.fornecedores.fim; ++iff)
            if (fornecedores[iff].conta)
                d += fornecedores[iff].valor;
        l += m.maoObra;
        m.creditos = c;
        m.debitos = d;
        m.maoObraAcumulada = l;
        m.creditosMes = c - anterior.creditos;
        m.debitosMes = d - anterior.debitos;
        m.indiretosMes = ind - indAnterior;
        indAnterior = ind;
        res.meses.push_back(m);
    }
    res.custoMaoObraTotal = res.meses.back().maoObra;
    res.custoEquipamentosTotal = res.meses.back().equipamentos;
    return res;
}

QString PdfFatura(const QString &pastaControlo, const QString &numero)
{
    const QString n = numero.trimmed();
    if (pastaControlo.isEmpty() || n.isEmpty())
        return {};
    const QDir pasta(QDir(pastaControlo).filePath(QStringLiteral("FF")));
    const QFileInfo exacto(pasta.filePath(n + QStringLiteral(".pdf")));
    if (exacto.isFile())
        return exacto.absoluteFilePath();
    const QFileInfoList ficheiros = pasta.entryInfoList({n + QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    for (const QFileInfo &f : ficheiros) {
        const QString nome = f.fileName();
        if (nome.size() > n.size() && nome.startsWith(n, Qt::CaseInsensitive) && !nome.at(n.size()).isDigit()
            && nome.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) && f.isFile())
            return f.absoluteFilePath();
    }
    return {};
}

DocumentosMes Documentos(const db::Database &base, const PedidoMes &pedido, const FonteClientes &fonte)
{
    DocumentosMes res;
    using T = Documento::Tipo;
    // The total is the sum of the amounts as the list shows them, in cents.
    qint64 centimos = 0;
    const auto soma = [&centimos](double valor) { centimos += FuncoesPublicas::EmUnidades(valor, 2).value_or(0); };
    const CreditosObra::Creditos creditos = CreditosObra::Creditos::Le(base, fonte, pedido.obra);
    for (const bool correcoes : {false, true})
        for (const CreditosObra::Credito &x : creditos.Entradas()) {
            if ((x.origem == CreditosObra::Credito::Origem::Correcao) != correcoes || !pedido.clientes.contem(x.data.date()))
                continue;
            if (correcoes)
                res.documentos.push_back({T::Correcao, QString(), x.data, x.obra, QString(), x.descricao, x.valor, std::nullopt, !x.conta});
            else
                res.documentos.push_back({T::Cliente, QString::number(x.fatura), x.data, x.obra, x.nomeCliente, x.descricao, x.valor, x.iva,
                                          !x.conta});
            if (x.conta)
                soma(x.valor);
        }
    res.documentos.push_back({T::Indiretos, QString(), {}, QString(), QString(), Linguagens2::Traduz(7303), pedido.indiretos, std::nullopt, false});
    res.documentos.push_back({T::MaoObra, QString(), {}, QString(), QString(), Linguagens2::Traduz(442), pedido.maoObra, std::nullopt, false});
    soma(pedido.indiretos);
    soma(pedido.maoObra);
    if (base.hasTable(QStringLiteral("ListaFornecimentos"))) {
        TiposDocumento tipos;
        const PorDocumento<QString> faturas = mensaisFaturasFornecedores(base, tipos, true);
        db::RowReader r(base, mensaisLinhasFornecedores + mensaisFiltroObra(pedido.obra) + QStringLiteral(" ORDER BY data, ID"),
                        mensaisParametros(pedido.obra));
        while (r.next()) {
            const QString *nome = faturas.procuraNoAno({r.toLong(0), r.toLong(1), tipos.numero(r.toText(7)), AnoDocumento(r.toDay(4))});
            if (!nome || !pedido.fornecedores.contem(r.toDay(4)))
                continue;
            const double valor = r.toDouble(5);
            res.documentos.push_back({T::Fornecedor, r.toText(0), r.toStoredDateTime(4), r.toText(2), *nome, r.toText(3), -valor, -r.toDouble(6), false});
            soma(-valor);
        }
    }
    res.total = FuncoesPublicas::DeUnidades(centimos, 2);
    return res;
}

} // namespace ResultadosMensais
