#include "planning/weeklyplan/RegistoAtrasos.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/RegraCodigoObra.h"
#include "planning/weeklyplan/RegrasSemana.h"
#include "platform/db/DbError.h"
#include "platform/db/LoadedRecord.h"
#include "platform/db/Recordset.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace planosemanal {

namespace {

using AtrasoCampos = std::vector<std::pair<QString, db::Value>>;

db::Value atrasoValor(const std::optional<double> &v)
{
    return v ? db::Value(*v) : db::Value();
}

// A site's last row of the table: its ID and week (an unreadable week counts as older than any),
// with its fields as read, by the names the table spells. A row the run adds has no ID yet.
struct AtrasoUltimaLinha
{
    qint64 id = 0;
    QDate semana;
    AtrasoCampos lidos;

    db::Value campo(const QString &nome) const
    {
        for (const auto &[n, v] : lidos)
            if (n == nome)
                return v;
        return {};
    }
};

// What a run writes of the week: the rows it adds, in the order it found them, and the fields of
// stored rows whose figures moved, each with its row's ID.
struct AtrasoEscrita
{
    std::vector<AtrasoCampos> novas;
    std::vector<std::pair<qint64, AtrasoCampos>> mudadas;
};

// The week's row of a site, in the state: a new one when the week is later than its last row's
// (or it has none), else its last row with the fields that moved. The state becomes the row as
// written, so that a site named again finds it as its last.
void atrasoEscreve(std::optional<AtrasoUltimaLinha> &estado, std::optional<std::size_t> &nova, AtrasoEscrita &escrita,
                   const QString &campoObra, const QString &campoData, const QString &obra, const QDate &semana,
                   const AtrasoCampos &campos)
{
    if (!nova && (!estado || !estado->semana.isValid() || semana > estado->semana)) {
        AtrasoCampos linha{{campoObra, obra}, {campoData, chaveSemana(semana)}};
        linha.insert(linha.end(), campos.begin(), campos.end());
        nova = escrita.novas.size();
        escrita.novas.push_back(linha);
        estado = AtrasoUltimaLinha{0, semana, campos};
        return;
    }
    AtrasoCampos mudadas;
    for (const auto &[nome, valor] : campos) {
        if (db::sameStoredValue(estado->campo(nome), valor))
            continue;
        mudadas.push_back({nome, valor});
        bool achado = false;
        for (auto &[n, v] : estado->lidos)
            if (n == nome) {
                v = valor;
                achado = true;
            }
        if (!achado)
            estado->lidos.push_back({nome, valor});
    }
    if (mudadas.empty())
        return;
    if (nova) {
        for (const auto &[nome, valor] : mudadas)
            for (auto &[n, v] : escrita.novas[*nova])
                if (n == nome)
                    v = valor;
        return;
    }
    auto linha = std::find_if(escrita.mudadas.begin(), escrita.mudadas.end(), [&](const auto &m) { return m.first == estado->id; });
    if (linha == escrita.mudadas.end()) {
        escrita.mudadas.push_back({estado->id, mudadas});
        return;
    }
    for (const auto &[nome, valor] : mudadas) {
        auto c = std::find_if(linha->second.begin(), linha->second.end(), [&nome = nome](const auto &f) { return f.first == nome; });
        if (c == linha->second.end())
            linha->second.push_back({nome, valor});
        else
            c->second = valor;
    }
}

// The rows added, in statements of as many rows as the engines take values, every row with the
// same fields; a statement for them all in any firm's run.
void atrasoInsere(db::Database &base, const QString &tabela, const std::vector<AtrasoCampos> &novas)
{
    if (novas.empty())
        return;
    QStringList nomes;
    for (const auto &[nome, valor] : novas.front())
        nomes << base.quotedField(tabela, nome);
    const QString marcas = QLatin1Char('(') + QStringList(nomes.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
    const std::size_t porVez = std::max<std::size_t>(1, 30000 / std::size_t(nomes.size()));
    for (std::size_t i = 0; i < novas.size(); i += porVez) {
        const std::size_t n = std::min(porVez, novas.size() - i);
        db::Params valores;
        for (std::size_t k = i; k < i + n; ++k)
            for (const auto &[nome, valor] : novas[k])
                valores.push_back(valor);
        base.execute(db::NewRecord(), QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                          .arg(base.quotedTable(tabela), nomes.join(QStringLiteral(", ")),
                                               QStringList(qsizetype(n), marcas).join(QStringLiteral(", "))),
                     valores);
    }
}

// The fields that moved in stored rows, in one statement: each field set, by its row's ID, in
// the rows where it moved and left as it is in the others. A row gone meanwhile is an error.
void atrasoActualiza(db::Database &base, const QString &tabela, const std::vector<std::pair<qint64, AtrasoCampos>> &mudadas)
{
    if (mudadas.empty())
        return;
    const QString id = base.quotedField(tabela, QStringLiteral("ID"));
    QStringList campos;
    std::vector<QString> nomes;
    for (const auto &[linha, mudou] : mudadas)
        for (const auto &[nome, valor] : mudou)
            if (std::find(nomes.begin(), nomes.end(), nome) == nomes.end())
                nomes.push_back(nome);
    db::Params valores;
    for (const QString &nome : nomes) {
        const QString campo = base.quotedField(tabela, nome);
        QString casos;
        for (const auto &[linha, mudou] : mudadas)
            for (const auto &[n, valor] : mudou)
                if (n == nome) {
                    casos += QStringLiteral(" WHEN ? THEN ?");
                    valores.push_back(linha);
                    valores.push_back(valor);
                }
        campos << QStringLiteral("%1 = CASE %2%3 ELSE %1 END").arg(campo, id, casos);
    }
    for (const auto &[linha, mudou] : mudadas)
        valores.push_back(linha);
    const int escritas = base.execute(db::Replacement::upkeep("the week's delay figures of the sites, worked out again"),
                                      QStringLiteral("UPDATE %1 SET %2 WHERE %3 IN (%4)")
                                          .arg(base.quotedTable(tabela), campos.join(QStringLiteral(", ")), id,
                                               QStringList(qsizetype(mudadas.size()), QStringLiteral("?")).join(QStringLiteral(", "))),
                                      valores);
    if (escritas != int(mudadas.size()))
        throw db::DbError(db::ErrorCode::NoCurrentRecord, QStringLiteral("registosatrasos"));
}

// The deadline from a work's start, term and extension as stored; nothing when one is missing.
std::optional<QDate> atrasoPrazo(const db::Value &datainicio, const db::Value &prazo, const db::Value &prorrogacao)
{
    if (datainicio.isNull() || prazo.isNull() || prorrogacao.isNull())
        return std::nullopt;
    const QDate inicio = datainicio.toDate().date();
    if (!inicio.isValid())
        return std::nullopt;
    return inicio.addDays(prazo.toLong() + prorrogacao.toLong());
}

// What a site's row of the week holds, the update date as the last row leaves it.
AtrasoCampos atrasoCamposObra(const NumerosAtrasos &figuras, const AtrasosCompras &compras, const db::Value &actualizacao)
{
    const auto lista = [](const QString &t) { return t.isEmpty() ? QStringLiteral(" ") : t; };
    return {{QStringLiteral("atraso"), figuras.atraso ? db::Value(*figuras.atraso) : db::Value()},
            {QStringLiteral("diasparaterminarprazo"), atrasoValor(figuras.diasParaTerminarPrazo)},
            {QStringLiteral("desvioaoplanoatual"), atrasoValor(figuras.desvioPlanoActual)},
            {QStringLiteral("desvioaoplanobase"), atrasoValor(figuras.desvioPlanoBase)},
            {QStringLiteral("atrasoconsultascompras"), atrasoValor(compras.consultasCompras)},
            {QStringLiteral("nomedecomprasatrasadas"), lista(compras.compras)},
            {QStringLiteral("nomedepreparacoesatrasadas"), lista(compras.preparacoes)},
            {QStringLiteral("totalpercentagem"), qint64(0)},
            {QStringLiteral("datadeatualizacao"), actualizacao}};
}

// The update date moves only when the last row's percentage was set.
db::Value atrasoActualizacao(const std::optional<AtrasoUltimaLinha> &ultima, const QString &percentagem, const QString &actualizacao,
                             const QDate &hoje)
{
    if (!ultima)
        return {};
    if (const db::Value p = ultima->campo(percentagem); !p.isNull() && p.toLong() != 0)
        return db::Value(hoje);
    return ultima->campo(actualizacao);
}

QString atrasoTabela(db::Database &base)
{
    const QString tabela = base.findTable(QStringLiteral("registosatrasos"));
    if (tabela.isEmpty())
        throw db::DbError(db::ErrorCode::NoSuchTable, QStringLiteral("registosatrasos"));
    return tabela;
}

// The fields of a site's row the table has, quoted as the table spells them, in the order
// atrasoCamposObra gives them.
QStringList atrasoListaCampos(db::Database &base, const QString &tabela)
{
    QStringList lista;
    for (const auto &[nome, valor] : atrasoCamposObra({}, {}, {}))
        if (const QString f = base.findField(tabela, nome); !f.isEmpty())
            lista << QLatin1Char('"') + f + QLatin1Char('"');
    return lista;
}

// The codes of the sites and of the all-sites row, as the register's reads take them.
db::Params atrasoCodigos(const QStringList &obras)
{
    db::Params codigos;
    for (const QString &o : obras)
        codigos.push_back(RegraCodigoObra::Parametro(o));
    codigos.push_back(RegraCodigoObra::Parametro(QString::fromLatin1(ObraTodas)));
    return codigos;
}

// The last row of each code as stored among the sites' and the all-sites code.
db::AheadRead atrasoLeituraUltimas(const QString &tabela, const QStringList &lista, const db::Params &codigos)
{
    return {QStringLiteral("SELECT r.ID, r.Data, r.Obra%1 FROM \"%2\" r JOIN (SELECT MAX(ID) AS ultimo FROM \"%2\" WHERE %3 GROUP BY Obra) u "
                           "ON r.ID = u.ultimo")
                .arg(lista.isEmpty() ? QString() : QStringLiteral(", ") + lista.join(QStringLiteral(", ")), tabela,
                     RegraCodigoObra::SqlEm(QStringLiteral("Obra"), int(codigos.size()))),
            codigos};
}

// The late consultations of the last row of every active planned site, added; none when the
// table or the works lack a field of it.
std::optional<db::AheadRead> atrasoLeituraSoma(db::Database &base, const QString &tabela)
{
    const QString consultas = base.findField(tabela, QStringLiteral("atrasoconsultascompras"));
    if (consultas.isEmpty() || !base.hasField(QStringLiteral("Obras"), QStringLiteral("controleplaneamento")))
        return std::nullopt;
    return db::AheadRead{QStringLiteral("SELECT COALESCE(SUM(r.\"%1\"), 0) FROM \"%2\" r "
                                        "JOIN (SELECT Obra, MAX(ID) AS ultimo FROM \"%2\" GROUP BY Obra) u ON r.ID = u.ultimo "
                                        "WHERE EXISTS (SELECT 1 FROM Obras o WHERE o.obra = r.Obra AND o.Estado "
                                        "AND o.controleplaneamento)")
                             .arg(consultas, tabela)};
}

// A site of a run, with its figures worked out.
struct AtrasoSitio
{
    QString obra;
    const NumerosAtrasos &figuras;
    const AtrasosCompras &compras;
};

// The week's rows of the sites, in order (a site named again finds the row its first time wrote),
// then the all-sites row: the last rows of them all read in one statement, the rows added in one
// and the figures that moved in one, whatever the sites. Written inside the caller's transaction;
// without escreve only read, true when anything would be written.
bool atrasoRegista(db::Database &base, const std::vector<AtrasoSitio> &sitios, const QDate &hoje, bool escreve)
{
    const QString tabela = atrasoTabela(base);
    const QDate semana = segundaFeiraPlaneamento(hoje);
    const QString campoObra = base.findField(tabela, QStringLiteral("Obra"));
    const QString campoData = base.findField(tabela, QStringLiteral("Data"));
    const QString actualizacao = base.findField(tabela, QStringLiteral("datadeatualizacao"));
    const QString percentagem = base.findField(tabela, QStringLiteral("totalpercentagem"));
    // The fields the table has, by the names it spells them.
    const auto presentes = [&](const AtrasoCampos &campos) {
        AtrasoCampos p;
        for (const auto &[nome, valor] : campos)
            if (const QString f = base.findField(tabela, nome); !f.isEmpty())
                p.push_back({f, valor});
        return p;
    };
    const QStringList lista = atrasoListaCampos(base, tabela);

    const QString todas = QString::fromLatin1(ObraTodas);
    QStringList obras;
    for (const AtrasoSitio &s : sitios)
        obras << s.obra;
    std::map<QString, AtrasoUltimaLinha> ultimas;
    {
        // The last row of each code as stored, then of each site by its rule: the row of the
        // highest ID among the codes that name it.
        const db::AheadRead leitura = atrasoLeituraUltimas(tabela, lista, atrasoCodigos(obras));
        db::Recordset rs = base.openRecordset(leitura.sql, leitura.params);
        for (; !rs.eof(); rs.moveNext()) {
            AtrasoUltimaLinha l{rs.value(0).toLong(), semanaDaChave(rs.value(1).toText().trimmed()), {}};
            for (int i = 0; i < lista.size(); ++i)
                l.lidos.push_back({lista[i].mid(1, lista[i].size() - 2), rs.value(3 + i)});
            const QString chave = RegraCodigoObra::Chave(rs.value(2).toText());
            if (const auto u = ultimas.find(chave); u == ultimas.end() || u->second.id < l.id)
                ultimas.insert_or_assign(chave, std::move(l));
        }
    }
    struct Estado
    {
        std::optional<AtrasoUltimaLinha> linha;
        std::optional<std::size_t> nova;
    };
    const auto estadoDe = [&](std::map<QString, Estado> &estados, const QString &obra) -> Estado & {
        const QString chave = RegraCodigoObra::Chave(obra);
        auto e = estados.find(chave);
        if (e == estados.end()) {
            const auto u = ultimas.find(chave);
            e = estados.emplace(chave, Estado{u != ultimas.end() ? std::optional(u->second) : std::nullopt, std::nullopt}).first;
        }
        return e->second;
    };

    std::map<QString, Estado> estados;
    AtrasoEscrita escrita;
    for (const AtrasoSitio &s : sitios) {
        Estado &e = estadoDe(estados, s.obra);
        atrasoEscreve(e.linha, e.nova, escrita, campoObra, campoData, s.obra, semana,
                      presentes(atrasoCamposObra(s.figuras, s.compras, atrasoActualizacao(e.linha, percentagem, actualizacao, hoje))));
    }
    if (!escreve && (!escrita.novas.empty() || !escrita.mudadas.empty()))
        return true;
    if (escreve) {
        atrasoInsere(base, tabela, escrita.novas);
        atrasoActualiza(base, tabela, escrita.mudadas);
    }

    // The all-sites row of the week: the late consultations and purchases of the last row of every
    // active planned site, added; an empty figure adds nothing.
    double soma = 0;
    if (const std::optional<db::AheadRead> leitura = atrasoLeituraSoma(base, tabela))
        soma = base.scalar(leitura->sql, leitura->params).toDouble();
    std::map<QString, Estado> todasAsObras;
    Estado &t = estadoDe(todasAsObras, todas);
    AtrasoEscrita linhaTodas;
    atrasoEscreve(t.linha, t.nova, linhaTodas, campoObra, campoData, todas, semana,
                  presentes({{QStringLiteral("atrasoconsultascompras"), qint64(std::nearbyint(soma))},
                             {QStringLiteral("totalpercentagem"), qint64(0)},
                             {QStringLiteral("desvioaoplanoatual"), 0.0},
                             {QStringLiteral("desvioaoplanobase"), 0.0}}));
    if (!escreve)
        return !linhaTodas.novas.empty() || !linhaTodas.mudadas.empty();
    atrasoInsere(base, tabela, linhaTodas.novas);
    atrasoActualiza(base, tabela, linhaTodas.mudadas);
    return true;
}

// The sites' rows and the all-sites row in one transaction, opened only when anything moved: a
// run that finds every row as it would write it only reads. True when the transaction was opened.
bool atrasoRegistaMudadas(db::Database &base, const std::vector<AtrasoSitio> &sitios, const QDate &hoje)
{
    if (base.transactionDepth() == 0 && !atrasoRegista(base, sitios, hoje, false))
        return false;
    db::Transaction t(base);
    atrasoRegista(base, sitios, hoje, true);
    t.commit();
    return true;
}

} // namespace

std::optional<QDate> prazoContratual(db::Database &base, const QString &obra)
{
    db::Recordset rs = base.openRecordset(
        QStringLiteral("SELECT datainicio, prazo, prazoprorrogacao FROM Obras WHERE %1").arg(RegraCodigoObra::Sql(QStringLiteral("obra"))), {RegraCodigoObra::Parametro(obra)});
    if (rs.eof())
        return std::nullopt;
    return atrasoPrazo(rs.value(0), rs.value(1), rs.value(2));
}

NumerosAtrasos numerosAtrasos(const std::optional<QDate> &prazo, const std::optional<QDate> &f1,
                          const std::optional<QDate> &f2, const QDate &hoje)
{
    NumerosAtrasos f;
    if (prazo)
        f.diasParaTerminarPrazo = double(hoje.daysTo(*prazo));
    if (prazo && f1)
        f.desvioPlanoActual = double(prazo->daysTo(*f1));
    if (f1 && f2)
        f.desvioPlanoBase = double(f1->daysTo(*f2));
    if (!f.desvioPlanoActual || !f.diasParaTerminarPrazo)
        return f;
    const double desvio = *f.desvioPlanoActual + f.desvioPlanoBase.value_or(0);
    const double dias = *f.diasParaTerminarPrazo;
    f.percentagemAtraso = std::min(100.0, dias > 0 ? desvio * 100 / dias : 100.0);
    const double atraso = dias != 0 ? std::nearbyint(desvio * 100 / dias) : 0.0;
    f.atraso = qint64(std::min(100.0, atraso));
    return f;
}

void registaAtrasos(db::Database &base, const QString &obra, const NumerosAtrasos &figuras, const AtrasosCompras &compras,
                    const QDate &hoje)
{
    atrasoRegistaMudadas(base, {{obra, figuras, compras}}, hoje);
}

NumerosAtrasos RegistarAtrasosObras(db::Database &base, const QString &obra, const std::optional<QDate> &f1,
                                  const std::optional<QDate> &f2, const AtrasosCompras &compras, const QDate &hoje)
{
    const std::optional<QDate> prazo = prazoContratual(base, obra);
    NumerosAtrasos figuras = numerosAtrasos(prazo, f1, f2, hoje);
    if (!prazo)
        figuras.aviso = Linguagens2::Traduz(6562).arg(obra);
    registaAtrasos(base, obra, figuras, compras, hoje);
    return figuras;
}

std::vector<NumerosAtrasos> RegistarAtrasosVarias(db::Database &base, const std::vector<PedidoAtrasos> &pedidos, const QDate &hoje,
                                                  const std::vector<db::AheadRead> &seguintes)
{
    std::vector<NumerosAtrasos> figuras;
    if (pedidos.empty()) {
        if (!seguintes.empty())
            base.readAhead(seguintes);
        return figuras;
    }
    db::Params codigos;
    for (const PedidoAtrasos &p : pedidos)
        codigos.push_back(RegraCodigoObra::Parametro(p.obra));
    const int n = int(codigos.size());

    const db::AheadRead leituraPrazos{
        QStringLiteral("SELECT obra, datainicio, prazo, prazoprorrogacao FROM Obras WHERE %1 ORDER BY ID").arg(RegraCodigoObra::SqlEm(QStringLiteral("obra"), n)),
        codigos};
    // Before it writes anything the register reads the deadlines, the last rows and the all-sites
    // sum, none depending on another's rows: said ahead with the caller's next reads, a server
    // answers them in one exchange (a run that writes drops the sum's answer and the caller's with
    // its transaction, and reads the sum again inside it).
    std::vector<db::AheadRead> leituras{leituraPrazos};
    if (const QString tabela = base.findTable(QStringLiteral("registosatrasos")); !tabela.isEmpty()) {
        QStringList obras;
        for (const PedidoAtrasos &p : pedidos)
            obras << p.obra;
        leituras.push_back(atrasoLeituraUltimas(tabela, atrasoListaCampos(base, tabela), atrasoCodigos(obras)));
        if (std::optional<db::AheadRead> soma = atrasoLeituraSoma(base, tabela))
            leituras.push_back(std::move(*soma));
    }
    if (leituras.size() > 1 || !seguintes.empty()) {
        leituras.insert(leituras.end(), seguintes.begin(), seguintes.end());
        base.readAhead(leituras);
    }

    // The deadline of each site from its first row of the register, as one site's read finds it.
    std::map<QString, std::optional<QDate>> prazos;
    {
        db::Recordset rs = base.openRecordset(leituraPrazos.sql, leituraPrazos.params);
        for (; !rs.eof(); rs.moveNext())
            prazos.try_emplace(RegraCodigoObra::Chave(rs.value(0).toText()), atrasoPrazo(rs.value(1), rs.value(2), rs.value(3)));
    }

    for (const PedidoAtrasos &p : pedidos) {
        const auto prazo = prazos.find(RegraCodigoObra::Chave(p.obra));
        NumerosAtrasos f = numerosAtrasos(prazo != prazos.end() ? prazo->second : std::nullopt, p.f1, p.f2, hoje);
        if (prazo == prazos.end() || !prazo->second)
            f.aviso = Linguagens2::Traduz(6562).arg(p.obra);
        figuras.push_back(std::move(f));
    }
    std::vector<AtrasoSitio> sitios;
    for (std::size_t i = 0; i < pedidos.size(); ++i)
        sitios.push_back({pedidos[i].obra, figuras[i], pedidos[i].compras});
    if (atrasoRegistaMudadas(base, sitios, hoje) && !seguintes.empty())
        base.readAhead(seguintes);
    return figuras;
}

} // namespace planosemanal
