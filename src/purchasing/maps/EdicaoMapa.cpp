#include "purchasing/maps/EdicaoMapa.h"

#include "common/FuncoesPublicasNumeros.h"
#include "platform/db/RowReader.h"
#include "purchasing/maps/RegistoMapasComparativos.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace EdicaoMapa {

namespace {

// The map stores one space where it keeps no text.
QString edicaoMapaTexto(const QString &texto)
{
    return texto.isEmpty() ? QStringLiteral(" ") : texto;
}

QString edicaoMapaTabela(const LinhaMapa &l)
{
    return l.adicional ? QStringLiteral("LinhasAdicionaisMapaComparativo") : QStringLiteral("ArtigosMapaComparativo");
}

// What the row's prices are kept under.
db::Value edicaoMapaChavePrecos(const LinhaMapa &l)
{
    return db::Value(l.adicional ? l.linhaID : l.artigoID);
}

// Field names come from this fixed list only, never from what the user typed.
QString edicaoMapaNome(Campo campo)
{
    switch (campo) {
    case Campo::Art: return QStringLiteral("Art");
    case Campo::Descricao: return QStringLiteral("Descricao");
    case Campo::Unidade: return QStringLiteral("Unidade");
    case Campo::ArtigoCompra: return QStringLiteral("ArtigoCompra");
    case Campo::DescricaoCompra: return QStringLiteral("DescricaoCompra");
    case Campo::UnidadeCompra: return QStringLiteral("UnidadeCompra");
    case Campo::QuantidadeComp: return QStringLiteral("QuantidadeComp");
    case Campo::PrecoComp: return QStringLiteral("PrecoComp");
    case Campo::QuantidadeCompra: return QStringLiteral("QuantidadeCompra");
    }
    return {};
}

QString edicaoMapaTabelaPrecos(const LinhaMapa &l)
{
    return l.adicional ? QStringLiteral("PrecosLinhasAdicionais") : QStringLiteral("PrecosMapaComparativo");
}

QString edicaoMapaChavePrecosNome(const LinhaMapa &l)
{
    return l.adicional ? QStringLiteral("LinhaadicionalID") : QStringLiteral("ArtigoID");
}

db::SaveResult edicaoMapaEliminado()
{
    db::SaveResult r;
    r.outcome = db::SaveResult::Outcome::Gone;
    return r;
}

// Saves the row's record against what the window read, inside a transaction that first finds
// the map there.
db::SaveResult edicaoMapaGravaLinha(db::Database &o, qint64 mapa, const LinhaMapa &l, const std::vector<std::pair<QString, db::Value>> &campos)
{
    db::Transaction t(o);
    RegistoMapasComparativos::ExigeMapa(o, mapa);
    // An article merged in twice has two records: the row's own is found by its ID.
    db::LoadedRecord registo = db::LoadedRecord::fromRead(edicaoMapaTabela(l), QStringLiteral("ID"), db::Value(l.registoID), l.guardados);
    for (const auto &[campo, valor] : campos)
        registo.set(campo, valor);
    const db::SaveResult r = registo.save(o);
    if (r.saved())
        t.commit();
    return r;
}

// A price or observation the window shows as nothing: no price, a price of 0, no observation or
// the blank the map stores for none.
bool edicaoMapaNada(const db::Value &v)
{
    return v.isNull() || (v.type() == db::Value::Type::Text ? v.toText().trimmed().isEmpty() : v.toDouble() == 0);
}

// Saves one field of the proposal's price record for the row (Preco or Obs) against what the
// window read. Where it read none, one stored since by another window is compared with the
// nothing it showed, so that two windows pricing one cell never make two records; where none is
// stored yet, a record is added with novos. Every older record of the proposal for the row takes
// the value too, so that none shows another.
db::SaveResult edicaoMapaGravaPreco(db::Database &o, qint64 mapa, const LinhaMapa &l, const PrecoLido &lido, const QString &empresa,
                                    const QString &campo, const db::Value &valor, const std::vector<std::pair<QString, db::Value>> &novos)
{
    const QString tabela = edicaoMapaTabelaPrecos(l);
    const QString chave = edicaoMapaChavePrecosNome(l);
    db::Transaction t(o);
    RegistoMapasComparativos::ExigeMapa(o, mapa);
    // A row taken out of the map meanwhile keeps no prices of its own.
    if (o.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + edicaoMapaTabela(l) + QStringLiteral(" WHERE ID = ?"), {db::Value(l.registoID)}).toLong() == 0)
        return edicaoMapaEliminado();
    db::LoadedRecord registo;
    if (lido.registo != 0) {
        registo = db::LoadedRecord::fromRead(tabela, QStringLiteral("ID"), db::Value(lido.registo), {{campo, lido.valor}});
    } else {
        db::RowReader rs(o, QStringLiteral("SELECT ID, ") + campo + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE MapaComparativoID = ? AND ")
                             + chave + QStringLiteral(" = ? AND Empresa = ? ORDER BY ID DESC"),
                         {db::Value(mapa), edicaoMapaChavePrecos(l), empresa});
        if (rs.next()) {
            const db::Value guardado = rs.value(1);
            registo = db::LoadedRecord::fromRead(tabela, QStringLiteral("ID"), rs.value(0),
                                                 {{campo, edicaoMapaNada(guardado) ? guardado : db::Value()}});
        } else {
            if (novos.empty())
                return {};
            registo = db::LoadedRecord::fresh(tabela);
            registo.set(QStringLiteral("MapaComparativoID"), db::Value(mapa));
            registo.set(QStringLiteral("Empresa"), empresa);
            registo.set(chave, edicaoMapaChavePrecos(l));
            for (const auto &[nome, v] : novos)
                registo.set(nome, v);
        }
    }
    if (!registo.isNew())
        registo.set(campo, valor);
    const bool muda = registo.hasChanges();
    const db::SaveResult r = registo.save(o, {}, [&](db::Database &b, const db::Value &id) {
        if (muda)
            b.execute(db::Replacement::batch("the line's other price rows of the company take the saved value"), QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") + campo + QStringLiteral(" = ? WHERE MapaComparativoID = ? AND ")
                          + chave + QStringLiteral(" = ? AND Empresa = ? AND ID <> ?"),
                      {valor, db::Value(mapa), edicaoMapaChavePrecos(l), empresa, id});
    });
    if (r.saved())
        t.commit();
    return r;
}

void edicaoMapaDeslocaGrupo(db::Database &o, qint64 mapa, qint64 ordem, qint64 artigoID)
{
    o.execute(db::Replacement::batch("lines of the group make room for new ones"), QStringLiteral("UPDATE LinhasAdicionaisMapaComparativo SET ArtigoID = ArtigoID + 1 "
                             "WHERE MapaComparativoID = ? AND Ordem = ? AND ArtigoID >= ?"),
              {db::Value(mapa), db::Value(ordem), db::Value(artigoID)});
}

} // namespace

int Comprimento(Campo campo)
{
    switch (campo) {
    case Campo::Art:
    case Campo::Descricao:
    case Campo::ArtigoCompra: return 250;
    case Campo::UnidadeCompra: return 50;
    case Campo::Unidade: return 5;
    default: return 0;
    }
}

QString NomeCampo(Campo campo)
{
    return edicaoMapaNome(campo);
}

db::SaveResult GravaTexto(db::Database &o, qint64 mapa, const LinhaMapa &l, Campo campo, const QString &texto)
{
    return edicaoMapaGravaLinha(o, mapa, l, {{edicaoMapaNome(campo), edicaoMapaTexto(texto)}});
}

db::SaveResult GravaNumero(db::Database &o, qint64 mapa, const LinhaMapa &l, Campo campo, double valor, bool segueQuantidadeCompra)
{
    std::vector<std::pair<QString, db::Value>> campos{{edicaoMapaNome(campo), db::Value(valor)}};
    if (campo == Campo::QuantidadeComp && segueQuantidadeCompra) {
        const QString nome = edicaoMapaNome(Campo::QuantidadeComp);
        const auto lido = std::find_if(l.guardados.begin(), l.guardados.end(), [&](const auto &g) { return g.first == nome; });
        if (lido == l.guardados.end() || lido->second.isNull() || lido->second.toDouble() != valor)
            campos.emplace_back(edicaoMapaNome(Campo::QuantidadeCompra), db::Value(valor));
    }
    return edicaoMapaGravaLinha(o, mapa, l, campos);
}

db::SaveResult GravaPreco(db::Database &o, qint64 mapa, const LinhaMapa &l, const PrecoLido &lido, const QString &empresa, double preco)
{
    return edicaoMapaGravaPreco(o, mapa, l, lido, empresa, QStringLiteral("Preco"), db::Value(preco),
                                {{QStringLiteral("Preco"), db::Value(preco)}, {QStringLiteral("Obs"), QStringLiteral(" ")}});
}

db::SaveResult GravaObservacao(db::Database &o, qint64 mapa, const LinhaMapa &l, const PrecoLido &lido, const QString &empresa,
                               const QString &obs)
{
    // An empty observation adds no record; on a stored one it is the blank the map keeps.
    std::vector<std::pair<QString, db::Value>> novos;
    if (!obs.trimmed().isEmpty())
        novos.emplace_back(QStringLiteral("Obs"), obs);
    return edicaoMapaGravaPreco(o, mapa, l, lido, empresa, QStringLiteral("Obs"), edicaoMapaTexto(obs), novos);
}

std::optional<int> NumeroLinhas(const std::optional<QString> &resposta)
{
    if (!resposta || resposta->trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> n = FuncoesPublicas::LeNumero(resposta->trimmed());
    if (!n || !std::isfinite(*n))
        return std::nullopt;
    // Half-way values go to the even whole number.
    const double inteiro = std::nearbyint(std::clamp(*n, 1.0, 10.0));
    return std::clamp(int(inteiro), 1, 10);
}

void AcrescentaLinhas(db::Database &o, qint64 mapa, qint64 ordem, qint64 artigoID, int quantas)
{
    db::Transaction t(o);
    RegistoMapasComparativos::ExigeMapa(o, mapa);
    for (int i = 0; i < quantas; ++i, ++artigoID) {
        edicaoMapaDeslocaGrupo(o, mapa, ordem, artigoID);
        o.execute(db::NewRecord{}, QStringLiteral("INSERT INTO LinhasAdicionaisMapaComparativo (MapaComparativoID, ArtigoID, Ordem, Art, Descricao, "
                                 "Unidade, ArtigoCompra, DescricaoCompra, UnidadeCompra, PrecoComp, QuantidadeCompra, Obs) "
                                 "VALUES (?, ?, ?, ' ', ' ', ' ', ' ', ' ', ' ', 0, 0, ' ')"),
                  {db::Value(mapa), db::Value(artigoID), db::Value(ordem)});
    }
    t.commit();
}

void InsereLinhas(db::Database &o, qint64 mapa, qint64 ordem, qint64 artigoID, const std::optional<qint64> &mapaUnido, int quantas)
{
    db::Transaction t(o);
    RegistoMapasComparativos::ExigeMapa(o, mapa);
    for (int i = 0; i < quantas; ++i) {
        edicaoMapaDeslocaGrupo(o, mapa, ordem, artigoID);
        o.execute(db::NewRecord{}, QStringLiteral("INSERT INTO LinhasAdicionaisMapaComparativo (MapaComparativoID, ArtigoID, Ordem, Art, Descricao, "
                                 "Unidade, QuantidadeComp, PrecoComp, Obs, MapaUnidoID) VALUES (?, ?, ?, ' ', ' ', ' ', 0, 0, ' ', ?)"),
                  {db::Value(mapa), db::Value(artigoID), db::Value(ordem), mapaUnido ? db::Value(*mapaUnido) : db::Value()});
    }
    t.commit();
}

bool EliminaLinha(db::Database &o, qint64 mapa, qint64 linhaID)
{
    db::Transaction t(o);
    RegistoMapasComparativos::ExigeMapa(o, mapa);
    const int apagadas = o.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM LinhasAdicionaisMapaComparativo WHERE MapaComparativoID = ? AND ID = ?"),
                                   {db::Value(mapa), db::Value(linhaID)});
    t.commit();
    return apagadas > 0;
}

Cabecalho LeCabecalho(db::Database &o, qint64 id)
{
    Cabecalho c;
    db::RowReader rs(o, QStringLiteral("SELECT valoradjudicacao, valororcamentado, nomeempresa FROM MapasComparativos WHERE ID = ?"),
                     {db::Value(id)});
    if (!rs.next())
        return c;
    c.existe = true;
    if (!rs.isNull(0))
        c.valoradjudicacao = rs.toDouble(0);
    if (!rs.isNull(1))
        c.valororcamentado = rs.toDouble(1);
    c.nomeempresa = rs.toText(2).trimmed().isEmpty() ? QString() : rs.toText(2);
    c.guardados = {{QStringLiteral("valoradjudicacao"), rs.value(0)},
                   {QStringLiteral("valororcamentado"), rs.value(1)},
                   {QStringLiteral("nomeempresa"), rs.value(2)}};
    return c;
}

Decisao DecideValor(const std::optional<double> &guardado, double novo)
{
    if (novo == 0)
        return Decisao::Manter;
    if (!guardado || *guardado == 0)
        return Decisao::Gravar;
    // Whole units, half-way to the even one: cents of difference ask nothing.
    return std::nearbyint(*guardado) == std::nearbyint(novo) ? Decisao::Manter : Decisao::Perguntar;
}

Decisao DecideNome(const QString &guardado, const QString &novo)
{
    if (novo.isEmpty())
        return Decisao::Manter;
    if (guardado.isEmpty())
        return Decisao::Gravar;
    return guardado.compare(novo, Qt::CaseSensitive) == 0 ? Decisao::Manter : Decisao::Perguntar;
}

db::SaveResult GravaCabecalho(db::Database &o, qint64 id, bool concluidoMostrado, bool arquivadoMostrado, const Cabecalho &lido,
                              const GravacaoCabecalho &g)
{
    db::Transaction t(o);
    RegistoMapasComparativos::ExigeMapa(o, id);
    std::vector<std::pair<QString, db::Value>> lidos = lido.guardados;
    // The flags as the window showed them: another window may have set one since, which a tick of
    // this one's user to the same value leaves as it is.
    lidos.emplace_back(QStringLiteral("Concluido"), db::Value(concluidoMostrado));
    lidos.emplace_back(QStringLiteral("Arquivado"), db::Value(arquivadoMostrado));
    db::LoadedRecord registo = db::LoadedRecord::fromRead(QStringLiteral("MapasComparativos"), QStringLiteral("ID"), db::Value(id), lidos);
    if (g.concluido)
        registo.set(QStringLiteral("Concluido"), db::Value(*g.concluido));
    if (g.arquivado)
        registo.set(QStringLiteral("Arquivado"), db::Value(*g.arquivado));
    if (g.valoradjudicacao)
        registo.set(QStringLiteral("valoradjudicacao"), db::Value(*g.valoradjudicacao));
    if (g.valororcamentado)
        registo.set(QStringLiteral("valororcamentado"), db::Value(*g.valororcamentado));
    if (g.nomeempresa)
        registo.set(QStringLiteral("nomeempresa"), *g.nomeempresa);
    const db::SaveResult r = registo.save(o);
    if (r.saved())
        t.commit();
    return r;
}

} // namespace EdicaoMapa
