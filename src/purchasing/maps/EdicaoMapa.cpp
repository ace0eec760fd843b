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

// The row's own record, by its ID: an article merged in twice has two records.
QString edicaoMapaFiltro(const LinhaMapa &)
{
    return QStringLiteral(" WHERE MapaComparativoID = ? AND ID = ?");
}

db::Value edicaoMapaChave(const LinhaMapa &l)
{
    return db::Value(l.registoID);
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

void edicaoMapaDeslocaGrupo(db::Database &o, qint64 mapa, qint64 ordem, qint64 artigoID)
{
    o.execute(QStringLiteral("UPDATE LinhasAdicionaisMapaComparativo SET ArtigoID = ArtigoID + 1 "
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

void GravaTexto(db::Database &o, qint64 mapa, const LinhaMapa &l, Campo campo, const QString &texto)
{
    db::Transaction t(o);
    RegistoMapasComparativos::ExigeMapa(o, mapa);
    o.execute(QStringLiteral("UPDATE ") + edicaoMapaTabela(l) + QStringLiteral(" SET ") + edicaoMapaNome(campo)
                  + QStringLiteral(" = ?") + edicaoMapaFiltro(l),
              {edicaoMapaTexto(texto), db::Value(mapa), edicaoMapaChave(l)});
    t.commit();
}

bool GravaNumero(db::Database &o, qint64 mapa, const LinhaMapa &l, Campo campo, double valor, bool segueQuantidadeCompra)
{
    db::Transaction t(o);
    RegistoMapasComparativos::ExigeMapa(o, mapa);
    bool segue = false;
    if (campo == Campo::QuantidadeComp && segueQuantidadeCompra) {
        const db::Value antes = o.scalar(QStringLiteral("SELECT QuantidadeComp FROM ") + edicaoMapaTabela(l) + edicaoMapaFiltro(l),
                                         {db::Value(mapa), edicaoMapaChave(l)});
        segue = antes.isNull() || antes.toDouble() != valor;
    }
    const QString nome = edicaoMapaNome(campo);
    const QString campos = segue ? nome + QStringLiteral(" = ?, QuantidadeCompra = ?") : nome + QStringLiteral(" = ?");
    db::Params p{db::Value(valor)};
    if (segue)
        p.push_back(db::Value(valor));
    p.push_back(db::Value(mapa));
    p.push_back(edicaoMapaChave(l));
    o.execute(QStringLiteral("UPDATE ") + edicaoMapaTabela(l) + QStringLiteral(" SET ") + campos + edicaoMapaFiltro(l), p);
    t.commit();
    return segue;
}

void GravaPreco(db::Database &o, qint64 mapa, const LinhaMapa &l, const QString &empresa, double preco)
{
    const QString tabela = l.adicional ? QStringLiteral("PrecosLinhasAdicionais") : QStringLiteral("PrecosMapaComparativo");
    const QString chave = l.adicional ? QStringLiteral("LinhaadicionalID") : QStringLiteral("ArtigoID");
    db::Transaction t(o);
    RegistoMapasComparativos::ExigeMapa(o, mapa);
    // Every record of the proposal for the row takes the price, so no older twin shows another.
    const int mudadas = o.execute(QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET Preco = ? WHERE MapaComparativoID = ? AND ")
                                      + chave + QStringLiteral(" = ? AND Empresa = ?"),
                                  {db::Value(preco), db::Value(mapa), edicaoMapaChavePrecos(l), empresa});
    if (mudadas == 0)
        o.execute(QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (MapaComparativoID, Empresa, ") + chave
                      + QStringLiteral(", Preco, Obs) VALUES (?, ?, ?, ?, ' ')"),
                  {db::Value(mapa), empresa, edicaoMapaChavePrecos(l), db::Value(preco)});
    t.commit();
}

void GravaObservacao(db::Database &o, qint64 mapa, const LinhaMapa &l, const QString &empresa, const QString &obs)
{
    const QString tabela = l.adicional ? QStringLiteral("PrecosLinhasAdicionais") : QStringLiteral("PrecosMapaComparativo");
    const QString chave = l.adicional ? QStringLiteral("LinhaadicionalID") : QStringLiteral("ArtigoID");
    db::Transaction t(o);
    RegistoMapasComparativos::ExigeMapa(o, mapa);
    const int mudadas = o.execute(QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET Obs = ? WHERE MapaComparativoID = ? AND ")
                                      + chave + QStringLiteral(" = ? AND Empresa = ?"),
                                  {db::Value(edicaoMapaTexto(obs)), db::Value(mapa), edicaoMapaChavePrecos(l), empresa});
    if (mudadas == 0 && !obs.trimmed().isEmpty())
        o.execute(QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (MapaComparativoID, Empresa, ") + chave
                      + QStringLiteral(", Obs) VALUES (?, ?, ?, ?)"),
                  {db::Value(mapa), empresa, edicaoMapaChavePrecos(l), db::Value(obs)});
    t.commit();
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
        o.execute(QStringLiteral("INSERT INTO LinhasAdicionaisMapaComparativo (MapaComparativoID, ArtigoID, Ordem, Art, Descricao, "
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
        o.execute(QStringLiteral("INSERT INTO LinhasAdicionaisMapaComparativo (MapaComparativoID, ArtigoID, Ordem, Art, Descricao, "
                                 "Unidade, QuantidadeComp, PrecoComp, Obs, MapaUnidoID) VALUES (?, ?, ?, ' ', ' ', ' ', 0, 0, ' ', ?)"),
                  {db::Value(mapa), db::Value(artigoID), db::Value(ordem), mapaUnido ? db::Value(*mapaUnido) : db::Value()});
    }
    t.commit();
}

bool EliminaLinha(db::Database &o, qint64 mapa, qint64 linhaID)
{
    db::Transaction t(o);
    RegistoMapasComparativos::ExigeMapa(o, mapa);
    const int apagadas = o.execute(QStringLiteral("DELETE FROM LinhasAdicionaisMapaComparativo WHERE MapaComparativoID = ? AND ID = ?"),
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

void GravaCabecalho(db::Database &o, qint64 id, const GravacaoCabecalho &g)
{
    db::Transaction t(o);
    RegistoMapasComparativos::ExigeMapa(o, id);
    QStringList campos;
    db::Params p;
    // A flag is written only when this window's user changed it and it differs from what is
    // stored now: another window may have set it since this one read it.
    const auto flag = [&](const char *nome, const std::optional<bool> &valor) {
        if (!valor)
            return;
        const db::Value guardado =
            o.scalar(QStringLiteral("SELECT %1 FROM MapasComparativos WHERE ID = ?").arg(QLatin1String(nome)), {db::Value(id)});
        if (!guardado.isNull() && guardado.toBool() == *valor)
            return;
        campos << QStringLiteral("%1 = ?").arg(QLatin1String(nome));
        p.push_back(db::Value(*valor));
    };
    flag("Concluido", g.concluido);
    flag("Arquivado", g.arquivado);
    if (g.valoradjudicacao) {
        campos << QStringLiteral("valoradjudicacao = ?");
        p.push_back(db::Value(*g.valoradjudicacao));
    }
    if (g.valororcamentado) {
        campos << QStringLiteral("valororcamentado = ?");
        p.push_back(db::Value(*g.valororcamentado));
    }
    if (g.nomeempresa) {
        campos << QStringLiteral("nomeempresa = ?");
        p.push_back(*g.nomeempresa);
    }
    if (!campos.isEmpty()) {
        p.push_back(db::Value(id));
        o.execute(QStringLiteral("UPDATE MapasComparativos SET ") + campos.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ID = ?"), p);
    }
    t.commit();
}

} // namespace EdicaoMapa
