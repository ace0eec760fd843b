#include "costcontrol/data/Adiantamentos.h"

#include "common/Linguagens2.h"
#include "costcontrol/data/ChaveDocumento.h"
#include "platform/db/Database.h"
#include "platform/db/RowReader.h"

#include <QSet>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace {

const QString adiantamentosTabela = QStringLiteral("adiantamentos");
constexpr int kAdiantamentoDeVarios = 6197;

} // namespace

Adiantamentos Adiantamentos::Le(const db::Database &base)
{
    return LeRegistos(base, nullptr, false);
}

namespace {

QString adiantamentosSelect(const QString &mais)
{
    return QStringLiteral("SELECT ID, fatura, tipofatura, adiantamento, cliente, data%1 FROM adiantamentos ORDER BY ID").arg(mais);
}

} // namespace

std::vector<db::AheadRead> Adiantamentos::LeiturasLe(const db::Database &base)
{
    if (!base.hasTable(adiantamentosTabela))
        return {};
    return {{adiantamentosSelect(QString())}};
}

Adiantamentos Adiantamentos::LeRegistos(const db::Database &base, std::map<qint64, Linha> *linhas, bool campoAnulada)
{
    Adiantamentos a;
    if (!base.hasTable(adiantamentosTabela))
        return a;
    const QString mais = !linhas ? QString() : campoAnulada ? QStringLiteral(", valor, anulada") : QStringLiteral(", valor, 0");
    db::RowReader r(base, adiantamentosSelect(mais));
    QSet<ChaveDocumento> vistas;
    while (r.next()) {
        if (linhas)
            linhas->emplace(r.toLong(0), Linha{r.toText(2), r.toText(4), r.toDouble(6), r.toBool(7)});
        Registo registo{r.toLong(0), r.toBool(3), a.Chave(r.toText(4), r.toText(2), r.toLong(1), r.toDay(5)), r.toText(2)};
        registo.primeira = !vistas.contains(registo.chave);
        vistas.insert(registo.chave);
        a.m_registos.push_back(registo);
        if (registo.chave.parte < 0 || registo.chave.ano == 0) {
            a.m_incompletos.push_back(a.m_registos.size() - 1);
            a.m_incompletosPorNumero[SemParteNemAno(registo.chave)].push_back(a.m_registos.size() - 1);
            a.m_numerosIncompletos.push_back(registo.chave.numero);
        }
        else if (!a.m_primeiro.contains(registo.chave))
            a.m_primeiro.insert(registo.chave, a.m_registos.size() - 1);
    }
    std::sort(a.m_numerosIncompletos.begin(), a.m_numerosIncompletos.end());
    a.m_numerosIncompletos.erase(std::unique(a.m_numerosIncompletos.begin(), a.m_numerosIncompletos.end()), a.m_numerosIncompletos.end());
    // A reader of one work meets only that work's documents: the firm's own documents of the
    // number an older row names are all met here, so the row fits as many in every reader.
    if (!a.m_incompletos.empty() && base.hasTable(QStringLiteral("FaturasClientes"))) {
        QSet<ChaveDocumento> procurados;
        for (std::size_t i : a.m_incompletos) {
            const Registo &registo = a.m_registos[i];
            if (procurados.contains(SemParteNemAno(registo.chave)))
                continue;
            procurados.insert(SemParteNemAno(registo.chave));
            db::RowReader f(base, QStringLiteral("SELECT cliente, tipo, nfatura, data FROM FaturasClientes WHERE nfatura = ? "
                                                 "AND tipo = ? COLLATE NOCASE AND %1")
                                      .arg(DocumentoEmVigorSql()),
                            {registo.chave.numero, registo.tipo});
            while (f.next())
                a.Conhece(a.Chave(f.toText(0), f.toText(1), f.toLong(2), f.toDay(3)));
        }
    }
    return a;
}

ChaveDocumento Adiantamentos::Chave(const QString &cliente, const QString &tipo, qint64 fatura, const QDate &data) const
{
    // A load names the same client line after line: each run of it is read as a number once.
    if (!m_clienteLido || cliente != m_ultimoCliente) {
        bool numero = false;
        const qint64 parte = cliente.trimmed().toLongLong(&numero);
        m_ultimoCliente = cliente;
        m_ultimaParte = numero && parte >= 0 ? parte : -1;
        m_clienteLido = true;
    }
    return m_tipos.chave(m_ultimaParte, tipo, fatura, data);
}

ChaveDocumento Adiantamentos::SemParteNemAno(ChaveDocumento k)
{
    k.parte = -1;
    k.ano = 0;
    return k;
}

std::vector<qint64> Adiantamentos::Numeros() const
{
    std::vector<qint64> numeros;
    numeros.reserve(m_registos.size());
    for (const Registo &r : m_registos)
        numeros.push_back(r.chave.numero);
    std::sort(numeros.begin(), numeros.end());
    numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
    return numeros;
}

const std::vector<std::size_t> *Adiantamentos::IncompletasDoNumero(const ChaveDocumento &documento) const
{
    if (!NumeroDeIncompleta(documento.numero))
        return nullptr;
    const auto it = m_incompletosPorNumero.constFind(SemParteNemAno(documento));
    return it == m_incompletosPorNumero.cend() ? nullptr : &it.value();
}

void Adiantamentos::Conhece(const ChaveDocumento &documento)
{
    // Only what an incomplete row may fit is kept: the rest is never counted.
    if (!IncompletasDoNumero(documento))
        return;
    QList<ChaveDocumento> &mesmos = m_conhecidos[SemParteNemAno(documento)];
    if (!mesmos.contains(documento))
        mesmos.push_back(documento);
    m_colocados = false;
}

bool Adiantamentos::Serve(const Registo &r, const ChaveDocumento &documento) const
{
    return r.chave.numero == documento.numero && r.chave.tipo == documento.tipo
        && (r.chave.parte < 0 || r.chave.parte == documento.parte) && (r.chave.ano == 0 || r.chave.ano == documento.ano);
}

void Adiantamentos::Coloca() const
{
    if (m_colocados)
        return;
    m_documentos.clear();
    for (std::size_t i : m_incompletos) {
        int n = 0;
        for (const ChaveDocumento &d : m_conhecidos.value(SemParteNemAno(m_registos[i].chave)))
            n += Serve(m_registos[i], d) ? 1 : 0;
        m_documentos[i] = n;
    }
    m_colocados = true;
}

const Adiantamentos::Registo *Adiantamentos::RegistoDe(const ChaveDocumento &documento) const
{
    const auto p = m_primeiro.constFind(documento);
    if (p != m_primeiro.cend())
        return &m_registos[p.value()];
    const std::vector<std::size_t> *incompletas = IncompletasDoNumero(documento);
    if (!incompletas)
        return nullptr;
    for (std::size_t i : *incompletas) {
        if (!Serve(m_registos[i], documento))
            continue;
        Coloca();
        if (m_documentos[i] > 1)
            return nullptr;
        return &m_registos[i];
    }
    return nullptr;
}

std::optional<bool> Adiantamentos::MarcaDe(const ChaveDocumento &documento) const
{
    if (const Registo *r = RegistoDe(documento))
        return r->adiantamento;
    return std::nullopt;
}

bool Adiantamentos::ServeIncompleta(const ChaveDocumento &documento) const
{
    const std::vector<std::size_t> *incompletas = IncompletasDoNumero(documento);
    if (!incompletas)
        return false;
    for (std::size_t i : *incompletas)
        if (Serve(m_registos[i], documento))
            return true;
    return false;
}

MensagensUtilizador::Mensagens Adiantamentos::Avisos() const
{
    MensagensUtilizador::Mensagens avisos;
    if (m_incompletos.empty())
        return avisos;
    Coloca();
    for (const auto &[i, n] : m_documentos) {
        if (n < 2)
            continue;
        const Registo &r = m_registos[i];
        avisos.push_back({Linguagens2::Traduz(kAdiantamentoDeVarios)
                              .arg(r.tipo, QString::number(r.chave.numero), QString::number(r.id), QString::number(n)),
                          MensagensUtilizador::Aviso, {}, QStringLiteral("adiantamentos:varios:%1:%2:%3").arg(r.id).arg(r.tipo).arg(r.chave.numero)});
    }
    return avisos;
}

namespace {

// A client document of the firm's own tables as its advance is recorded.
struct AdiantamentosDocumento
{
    qint64 fatura = 0;
    QString tipo;
    QString cliente; // as the rows keep it: the number as text
    bool valido = false;
    double valor = 0;
    QString obra;
    QDateTime data;
};

// The firm's own client documents and lines of the numbers the sweep asks of, read once for
// all its rows: each row's document is then found in memory, as one read per row would find it.
class AdiantamentosDocumentos
{
public:
    // Those of the numbers the advance rows name and those of the lines that name an advance.
    AdiantamentosDocumentos(const db::Database &base, const QString &nomeiaAdiantamento)
    {
        const QString numeros = QStringLiteral("(SELECT fatura FROM adiantamentos UNION SELECT nfornecimento FROM "
                                               "ListaFornecimentosClientes WHERE descricao LIKE ?)");
        db::RowReader f(base, QStringLiteral("SELECT nfatura, tipo, cliente, substr(CAST(data AS TEXT), 1, 4), data FROM FaturasClientes "
                                             "WHERE nfatura IN %1 AND %2 ORDER BY ID")
                                  .arg(numeros, DocumentoEmVigorSql()),
                        {nomeiaAdiantamento});
        while (f.next())
            if (!f.isNull(0))
                m_documentos[f.toLong(0)].push_back({f.toText(1), f.value(2), f.toText(3), f.isNull(4), f.toDateTime(4), 0, QString()});
        db::RowReader l(base, QStringLiteral("SELECT nfornecimento, tipodocumento, cliente, substr(CAST(data AS TEXT), 1, 4), data, "
                                             "valorsemiva, obra FROM ListaFornecimentosClientes WHERE nfornecimento IN %1 ORDER BY ID")
                                  .arg(numeros),
                        {nomeiaAdiantamento});
        while (l.next())
            if (!l.isNull(0))
                m_linhas[l.toLong(0)].push_back(
                    {l.toText(1), l.value(2), l.toText(3), l.isNull(4), l.toDateTime(4), l.toDouble(5), l.toText(6)});
    }

    // The document now: whether a copy of it is not cancelled, the sum of its lines as stored,
    // its work and date. The client is left out of the search when the row does not name one, and
    // the year when it holds no date; a line without a date is of any year.
    AdiantamentosDocumento le(qint64 fatura, const QString &tipo, const QString &cliente, int ano) const
    {
        AdiantamentosDocumento d{fatura, tipo, cliente, false, 0, QString(), QDateTime()};
        const QString anoTexto = ano == 0 ? QString() : QString::number(ano).rightJustified(4, QLatin1Char('0'));
        const auto serve = [&](const Guardado &g, bool linha) {
            return g.tipo.compare(tipo, Qt::CaseInsensitive) == 0 && mesmoCliente(g.cliente, cliente)
                && (ano == 0 || (linha && g.semData) || (!g.semData && g.ano == anoTexto));
        };
        const auto documentos = m_documentos.find(fatura);
        if (documentos == m_documentos.end())
            return d;
        const auto documento = std::find_if(documentos->second.begin(), documentos->second.end(),
                                            [&](const Guardado &g) { return serve(g, false); });
        if (documento == documentos->second.end())
            return d;
        d.valido = true;
        d.data = documento->data;
        const auto linhas = m_linhas.find(fatura);
        if (linhas == m_linhas.end())
            return d;
        for (const Guardado &g : linhas->second) {
            if (!serve(g, true))
                continue;
            d.valor += g.valor;
            if (d.obra.isEmpty())
                d.obra = g.obra;
            if (!d.data.isValid())
                d.data = g.data;
        }
        return d;
    }

private:
    struct Guardado
    {
        QString tipo;
        db::Value cliente;
        QString ano; // the first four characters of the date as stored
        bool semData = false;
        QDateTime data;
        double valor = 0;
        QString obra;
    };
    // A row that names no client fits any; one that does, the document of that number.
    static bool mesmoCliente(const db::Value &guardado, const QString &cliente)
    {
        const QString nomeado = cliente.trimmed();
        if (nomeado.isEmpty())
            return true;
        if (guardado.isNull())
            return false;
        if (!guardado.isNumeric())
            return guardado.toText().compare(nomeado, Qt::CaseInsensitive) == 0;
        bool numero = false;
        const double n = nomeado.toDouble(&numero);
        return numero && n == guardado.toDouble();
    }

    std::map<qint64, std::vector<Guardado>> m_documentos; // by number, each number's by ID
    std::map<qint64, std::vector<Guardado>> m_linhas;
};

} // namespace

void Adiantamentos::Regista(db::Database &base)
{
    if (base.isReadOnly() || !base.hasTable(adiantamentosTabela) || !base.hasTable(QStringLiteral("FaturasClientes"))
        || !base.hasTable(QStringLiteral("ListaFornecimentosClientes")))
        return;
    const bool campoAnulada = base.hasField(adiantamentosTabela, QStringLiteral("anulada"));
    // The sweep runs as windows open, and nearly always finds the table in step: it looks first
    // with reads alone, which on a server cost a round trip each where the same reads inside a
    // transaction that writes cost three, and writes (reading again there) only what changed.
    if (!Acompanha(base, campoAnulada, false))
        return;
    db::Transaction t(base);
    Acompanha(base, campoAnulada, true);
    t.commit();
}

bool Adiantamentos::Acompanha(db::Database &base, bool campoAnulada, bool grava)
{
    bool muda = false;
    const QString nomeiaAdiantamento = QStringLiteral("%adiantam%");
    // The rows as the readers take them, each the first of its document, with what each holds.
    std::map<qint64, Linha> linhas; // by the row's ID
    Adiantamentos marcas = LeRegistos(base, &linhas, campoAnulada);
    // The documents a line names as advances: a new one is recorded.
    struct Nomeado
    {
        QString tipo, cliente;
    };
    QHash<ChaveDocumento, Nomeado> nomeados;
    std::vector<ChaveDocumento> ordem;
    {
        db::RowReader r(base, QStringLiteral("SELECT nfornecimento, tipodocumento, cliente, data FROM ListaFornecimentosClientes "
                                             "WHERE descricao LIKE ? ORDER BY ID"),
                        {nomeiaAdiantamento});
        while (r.next()) {
            if (r.isNull(0))
                continue;
            const ChaveDocumento k = marcas.Chave(r.toText(2), r.toText(1), r.toLong(0), r.toDay(3));
            if (!nomeados.contains(k)) {
                nomeados.insert(k, {r.toText(1), r.toText(2)});
                ordem.push_back(k);
                marcas.Conhece(k);
            }
        }
    }
    // Every document the rows below ask of, in one read of the documents and one of their lines.
    std::optional<AdiantamentosDocumentos> documentos;
    const auto leDocumento = [&](qint64 fatura, const QString &tipo, const QString &cliente, int ano) {
        if (!documentos)
            documentos.emplace(base, nomeiaAdiantamento);
        return documentos->le(fatura, tipo, cliente, ano);
    };
    for (const ChaveDocumento &chave : ordem) {
        if (marcas.MarcaDe(chave) || marcas.ServeIncompleta(chave))
            continue;
        const Nomeado &nome = nomeados[chave];
        const AdiantamentosDocumento d = leDocumento(chave.numero, nome.tipo, nome.cliente, chave.ano);
        if (!d.valido)
            continue;
        if (!grava)
            return true;
        muda = true;
        db::LoadedRecord novo = db::LoadedRecord::fresh(adiantamentosTabela);
        const std::pair<const char *, db::Value> campos[] = {{"fatura", d.fatura},  {"tipofatura", d.tipo}, {"cliente", d.cliente},
                                                             {"obra", d.obra},      {"adiantamento", true}, {"valor", d.valor},
                                                             {"data", d.data}};
        for (const auto &[campo, valor] : campos)
            novo.set(QString::fromLatin1(campo), valor);
        if (campoAnulada)
            novo.set(QStringLiteral("anulada"), false);
        novo.save(base);
    }
    // The rows already there follow their documents: each the first of its own.
    for (const Registo &r : marcas.m_registos) {
        if (!r.primeira)
            continue;
        const Linha &linha = linhas.at(r.id);
        const AdiantamentosDocumento d = leDocumento(r.chave.numero, linha.tipo, linha.cliente, r.chave.ano);
        const bool anulada = campoAnulada && linha.anulada == d.valido;
        const bool valor = d.valido && r.adiantamento && linha.valor != d.valor;
        if ((anulada || valor) && !grava)
            return true;
        muda = muda || anulada || valor;
        if (anulada)
            base.execute(db::Replacement::upkeep("advance rows follow their documents"), QStringLiteral("UPDATE adiantamentos SET anulada = ? WHERE ID = ?"), {!d.valido, r.id});
        if (valor)
            base.execute(db::Replacement::upkeep("advance rows follow their documents"), QStringLiteral("UPDATE adiantamentos SET valor = ? WHERE ID = ?"), {d.valor, r.id});
    }
    return muda;
}

std::optional<Adiantamentos::Marca> Adiantamentos::LeMarca(const db::Database &base, const QString &cliente, const QString &tipo,
                                                           qint64 fatura, const QDate &data)
{
    Adiantamentos marcas = Le(base);
    const ChaveDocumento documento = marcas.Chave(cliente, tipo, fatura, data);
    // The dialog's document is met even where the firm's own tables do not hold it.
    marcas.Conhece(documento);
    const Registo *r = marcas.RegistoDe(documento);
    if (!r)
        return std::nullopt;
    return Marca{r->id, r->adiantamento};
}

db::SaveResult Adiantamentos::GravaMarca(db::Database &base, const Marca &lida, const Documento &d, bool adiantamento)
{
    db::Transaction t(base);
    // A document read without a row may have had one recorded since: it is changed as the row the
    // dialog would have read, holding what the dialog showed.
    const std::optional<Marca> registo = lida.id != 0 ? std::optional<Marca>(lida) : LeMarca(base, d.cliente, d.tipo, d.fatura, d.data.date());
    db::SaveResult r;
    if (registo) {
        db::LoadedRecord marca = db::LoadedRecord::fromRead(adiantamentosTabela, QStringLiteral("ID"), registo->id,
                                                             {{QStringLiteral("adiantamento"), lida.adiantamento}});
        marca.set(QStringLiteral("adiantamento"), adiantamento);
        r = marca.save(base);
    } else {
        const bool anulada = base.hasField(adiantamentosTabela, QStringLiteral("anulada"));
        db::LoadedRecord novo = db::LoadedRecord::fresh(adiantamentosTabela);
        const std::pair<const char *, db::Value> campos[] = {{"fatura", d.fatura},
                                                             {"tipofatura", d.tipo},
                                                             {"cliente", d.cliente},
                                                             {"obra", d.obra},
                                                             {"adiantamento", adiantamento},
                                                             {"valor", d.valor},
                                                             {"data", d.data}};
        for (const auto &[campo, valor] : campos)
            novo.set(QString::fromLatin1(campo), valor);
        if (anulada)
            novo.set(QStringLiteral("anulada"), false);
        r = novo.save(base);
    }
    if (!r.saved())
        return r;
    t.commit();
    return r;
}
