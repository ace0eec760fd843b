#include "costcontrol/data/Adiantamentos.h"

#include "platform/db/Database.h"
#include "platform/db/RowReader.h"

#include <QStringList>

#include <algorithm>

namespace {

const QString adiantamentosTabela = QStringLiteral("adiantamentos");

} // namespace

Adiantamentos Adiantamentos::Le(const db::Database &base)
{
    Adiantamentos a;
    if (!base.hasTable(adiantamentosTabela))
        return a;
    a.m_tabela = true;
    a.m_campoAnulada = base.hasField(adiantamentosTabela, QStringLiteral("anulada"));
    db::RowReader r(base, QStringLiteral("SELECT ID, fatura, tipofatura, obra, cliente, adiantamento, %1 FROM adiantamentos ORDER BY ID")
                              .arg(a.m_campoAnulada ? QStringLiteral("anulada") : QStringLiteral("0")));
    while (r.next()) {
        a.m_registos.push_back({r.toLong(0), r.toText(3), r.toText(4), r.toBool(5), r.toBool(6)});
        a.m_primeiro.try_emplace(Chave{r.toLong(1), r.toText(2).toLower()}, a.m_registos.size() - 1);
    }
    return a;
}

double Adiantamentos::ValorRegistado(const QString &tipo, double valor)
{
    const QString t = tipo.trimmed().toUpper();
    return t == QLatin1String("ND") || t == QLatin1String("FT") ? valor : -valor;
}

namespace {

// The very same text, not only an equal one: the answer kept for it holds.
bool adiantamentosMesmoTexto(const QString &a, const QString &b)
{
    return a.isSharedWith(b) && a.constData() == b.constData() && a.size() == b.size();
}

} // namespace

const QString &Adiantamentos::minusculas(const QString &tipo)
{
    if (!adiantamentosMesmoTexto(tipo, m_ultimoTipo)) {
        m_ultimoTipo = tipo;
        m_ultimoTipoMinusculas = tipo.toLower();
    }
    return m_ultimoTipoMinusculas;
}

bool Adiantamentos::nomeiaAdiantamento(const QString &descricao)
{
    if (!adiantamentosMesmoTexto(descricao, m_ultimaDescricao)) {
        m_ultimaDescricao = descricao;
        m_ultimaNomeia = descricao.contains(QLatin1String("adiantam"), Qt::CaseInsensitive);
    }
    return m_ultimaNomeia;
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

db::SaveResult Adiantamentos::GravaMarca(db::Database &base, const std::optional<Marca> &lida, const Documento &d, bool adiantamento)
{
    db::Transaction t(base);
    const std::optional<Marca> agora = lida ? std::nullopt : LeMarca(base, d.fatura, d.tipo);
    db::SaveResult r;
    if (lida) {
        db::LoadedRecord registo =
            db::LoadedRecord::fromRead(adiantamentosTabela, QStringLiteral("ID"), lida->id, {{QStringLiteral("adiantamento"), lida->adiantamento}});
        registo.set(QStringLiteral("adiantamento"), adiantamento);
        r = registo.save(base);
    } else if (agora) {
        // Another user recorded the document since the dialog opened on none, which read as "no".
        db::LoadedRecord registo =
            db::LoadedRecord::fromRead(adiantamentosTabela, QStringLiteral("ID"), agora->id, {{QStringLiteral("adiantamento"), false}});
        registo.set(QStringLiteral("adiantamento"), adiantamento);
        r = registo.save(base);
    } else if (adiantamento) {
        const bool anulada = base.hasField(adiantamentosTabela, QStringLiteral("anulada"));
        db::LoadedRecord novo = db::LoadedRecord::fresh(adiantamentosTabela);
        const std::pair<const char *, db::Value> campos[] = {{"fatura", d.fatura},
                                                             {"tipofatura", d.tipo},
                                                             {"cliente", d.cliente},
                                                             {"obra", d.obra},
                                                             {"adiantamento", true},
                                                             {"valor", ValorRegistado(d.tipo, d.valor)},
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

bool Adiantamentos::Verifica(qint64 fatura, const QString &tipo, const QString &cliente, const QString &obra,
                             const QString &descricao, double valor, const QDateTime &data)
{
    const Chave chave{fatura, minusculas(tipo)};
    if (const auto p = m_primeiro.find(chave); p != m_primeiro.end()) {
        m_vistos.insert(p->second);
        return m_registos[p->second].adiantamento;
    }
    // Met again in the same load: the row recorded the first time answers.
    if (m_novosVistos.count(chave))
        return true;
    if (!nomeiaAdiantamento(descricao))
        return false;
    m_novosVistos.insert(chave);
    m_novos.push_back({fatura, tipo, cliente, obra, ValorRegistado(tipo, valor), data});
    return true;
}

void Adiantamentos::Varre(const QString &obra, const std::optional<QString> &cliente)
{
    m_varrimentos.emplace_back(obra, cliente);
}

namespace {

template <class Registo, class Varrimentos>
bool adiantamentosNoVarrimento(const Registo &r, const Varrimentos &varrimentos)
{
    for (const auto &[obra, cliente] : varrimentos)
        if (r.obra.compare(obra, Qt::CaseInsensitive) == 0 && (!cliente || r.cliente.compare(*cliente, Qt::CaseInsensitive) == 0))
            return true;
    return false;
}

} // namespace

bool Adiantamentos::Pendente() const
{
    if (!m_tabela)
        return false;
    if (!m_novos.empty())
        return true;
    if (!m_campoAnulada)
        return false;
    for (std::size_t i = 0; i < m_registos.size(); ++i) {
        const bool anulada = m_vistos.count(i) ? false : (adiantamentosNoVarrimento(m_registos[i], m_varrimentos) || m_registos[i].anulada);
        if (anulada != m_registos[i].anulada)
            return true;
    }
    return false;
}

void Adiantamentos::Aplica(db::Database &base) const
{
    if (!Pendente() || base.isReadOnly())
        return;
    db::Transaction t(base);
    if (m_campoAnulada) {
        // The rows whose mark changes, by the new mark, written a few hundred at a time.
        std::vector<qint64> muda[2];
        for (std::size_t i = 0; i < m_registos.size(); ++i) {
            const Registo &r = m_registos[i];
            const bool anulada = m_vistos.count(i) ? false : (adiantamentosNoVarrimento(r, m_varrimentos) || r.anulada);
            if (anulada != r.anulada)
                muda[anulada].push_back(r.id);
        }
        constexpr std::size_t porVez = 500;
        for (const bool anulada : {false, true})
            for (std::size_t i = 0; i < muda[anulada].size(); i += porVez) {
                db::Params valores{anulada};
                QStringList marcas;
                for (std::size_t k = i; k < std::min(i + porVez, muda[anulada].size()); ++k) {
                    valores.push_back(muda[anulada][k]);
                    marcas << QStringLiteral("?");
                }
                base.execute(QStringLiteral("UPDATE adiantamentos SET anulada = ? WHERE ID IN (%1)").arg(marcas.join(QLatin1Char(','))), valores);
            }
    }
    for (const Novo &n : m_novos) {
        if (m_campoAnulada)
            base.execute(QStringLiteral("INSERT INTO adiantamentos (fatura, tipofatura, cliente, obra, adiantamento, valor, data, anulada) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         {n.fatura, n.tipo, n.cliente, n.obra, true, n.valor, n.data, false});
        else
            base.execute(QStringLiteral("INSERT INTO adiantamentos (fatura, tipofatura, cliente, obra, adiantamento, valor, data) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {n.fatura, n.tipo, n.cliente, n.obra, true, n.valor, n.data});
    }
    t.commit();
}

bool Adiantamentos::VerificaAdiantamento(db::Database &base, qint64 fatura, const QString &tipo, qint64 cliente,
                                         const QString &obra, const QString &descricao, double valor, const QDateTime &data)
{
    Adiantamentos a = Le(base);
    const bool resposta = a.Verifica(fatura, tipo, QString::number(cliente), obra, descricao, valor, data);
    a.Aplica(base);
    return resposta;
}
