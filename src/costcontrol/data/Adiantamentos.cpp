#include "costcontrol/data/Adiantamentos.h"

#include "platform/db/Database.h"
#include "platform/db/RowReader.h"


namespace {

const QString adiantamentosTabela = QStringLiteral("adiantamentos");

} // namespace

Adiantamentos Adiantamentos::Le(const db::Database &base)
{
    Adiantamentos a;
    if (!base.hasTable(adiantamentosTabela))
        return a;
    db::RowReader r(base, QStringLiteral("SELECT ID, fatura, tipofatura, adiantamento FROM adiantamentos ORDER BY ID"));
    while (r.next()) {
        a.m_registos.push_back({r.toLong(0), r.toBool(3)});
        a.m_primeiro.try_emplace(Chave{r.toLong(1), r.toText(2).toLower()}, a.m_registos.size() - 1);
    }
    return a;
}

std::optional<bool> Adiantamentos::MarcaDe(qint64 fatura, const QString &tipo) const
{
    const auto p = m_primeiro.find(Chave{fatura, tipo.toLower()});
    if (p == m_primeiro.end())
        return std::nullopt;
    return m_registos[p->second].adiantamento;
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

// The document now: whether a copy of it is not cancelled, the sum of its lines as stored, its
// work and date. The client is left out of the search when the row does not name one.
AdiantamentosDocumento adiantamentosLeDocumento(const db::Database &base, qint64 fatura, const QString &tipo, const QString &cliente)
{
    AdiantamentosDocumento d{fatura, tipo, cliente, false, 0, QString(), QDateTime()};
    const QString porCliente = cliente.trimmed().isEmpty() ? QString() : QStringLiteral(" AND cliente = ?");
    db::Params chave{fatura, tipo};
    if (!porCliente.isEmpty())
        chave.push_back(cliente.trimmed());
    {
        db::RowReader f(base, QStringLiteral("SELECT data FROM FaturasClientes WHERE nfatura = ? AND tipo = ? COLLATE NOCASE%1 "
                                             "AND COALESCE(anulada, 0) = 0 ORDER BY ID LIMIT 1")
                                  .arg(porCliente),
                        chave);
        if (!f.next())
            return d;
        d.valido = true;
        d.data = f.toDateTime(0);
    }
    db::RowReader l(base, QStringLiteral("SELECT valorsemiva, obra, data FROM ListaFornecimentosClientes WHERE nfornecimento = ? "
                                         "AND tipodocumento = ? COLLATE NOCASE%1 ORDER BY ID")
                              .arg(porCliente),
                    chave);
    while (l.next()) {
        d.valor += l.toDouble(0);
        if (d.obra.isEmpty())
            d.obra = l.toText(1);
        if (!d.data.isValid())
            d.data = l.toDateTime(2);
    }
    return d;
}

} // namespace

void Adiantamentos::Regista(db::Database &base)
{
    if (base.isReadOnly() || !base.hasTable(adiantamentosTabela) || !base.hasTable(QStringLiteral("FaturasClientes"))
        || !base.hasTable(QStringLiteral("ListaFornecimentosClientes")))
        return;
    const bool campoAnulada = base.hasField(adiantamentosTabela, QStringLiteral("anulada"));
    db::Transaction t(base);
    struct Linha
    {
        qint64 id = 0;
        QString tipo;
        QString cliente;
        bool adiantamento = false;
        double valor = 0;
        bool anulada = false;
    };
    std::map<Chave, Linha> primeiras;
    {
        db::RowReader r(base, QStringLiteral("SELECT ID, fatura, tipofatura, cliente, adiantamento, valor, %1 FROM adiantamentos ORDER BY ID")
                                  .arg(campoAnulada ? QStringLiteral("anulada") : QStringLiteral("0")));
        while (r.next())
            primeiras.try_emplace(Chave{r.toLong(1), r.toText(2).toLower()},
                                  Linha{r.toLong(0), r.toText(2), r.toText(3), r.toBool(4), r.toDouble(5), r.toBool(6)});
    }
    // The documents a line names as advances: a new one is recorded.
    std::map<Chave, std::pair<QString, QString>> nomeados; // type as written, client
    {
        db::RowReader r(base, QStringLiteral("SELECT nfornecimento, tipodocumento, cliente FROM ListaFornecimentosClientes "
                                             "WHERE descricao LIKE ? ORDER BY ID"),
                        {QStringLiteral("%adiantam%")});
        while (r.next())
            if (!r.isNull(0))
                nomeados.try_emplace(Chave{r.toLong(0), r.toText(1).toLower()}, std::pair{r.toText(1), r.toText(2)});
    }
    for (const auto &[chave, nome] : nomeados) {
        if (primeiras.count(chave))
            continue;
        const AdiantamentosDocumento d = adiantamentosLeDocumento(base, chave.first, nome.first, nome.second);
        if (!d.valido)
            continue;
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
    // The rows already there follow their documents.
    for (const auto &[chave, linha] : primeiras) {
        const AdiantamentosDocumento d = adiantamentosLeDocumento(base, chave.first, linha.tipo, linha.cliente);
        if (campoAnulada && linha.anulada == d.valido)
            base.execute(db::Replacement::upkeep("advance rows follow their documents"), QStringLiteral("UPDATE adiantamentos SET anulada = ? WHERE ID = ?"), {!d.valido, linha.id});
        if (d.valido && linha.adiantamento && linha.valor != d.valor)
            base.execute(db::Replacement::upkeep("advance rows follow their documents"), QStringLiteral("UPDATE adiantamentos SET valor = ? WHERE ID = ?"), {d.valor, linha.id});
    }
    t.commit();
}

std::optional<Adiantamentos::Marca> Adiantamentos::LeMarca(const db::Database &base, qint64 fatura, const QString &tipo)
{
    if (!base.hasTable(adiantamentosTabela))
        return std::nullopt;
    db::RowReader r(base, QStringLiteral("SELECT ID, adiantamento FROM adiantamentos WHERE fatura = ? "
                                         "AND tipofatura = ? COLLATE NOCASE ORDER BY ID LIMIT 1"),
                    {fatura, tipo});
    if (!r.next())
        return std::nullopt;
    return Marca{r.toLong(0), r.toBool(1)};
}

db::SaveResult Adiantamentos::GravaMarca(db::Database &base, const Marca &lida, const Documento &d, bool adiantamento)
{
    db::Transaction t(base);
    // A document read without a row may have had one recorded since: it is changed as the row the
    // dialog would have read, holding what the dialog showed.
    const std::optional<Marca> registo = lida.id != 0 ? std::optional<Marca>(lida) : LeMarca(base, d.fatura, d.tipo);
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
