/*
 * Fills DbOrcamento with one comparison map over the small budget of the base class, so that tests
 * can rely on known rows. The constructor works in a single transaction: it sets the budget order,
 * adds an article, then inserts the map, whose ID every later row carries. Its rows go in through
 * the static helpers, which take the database and the map's ID and so also serve tests that need
 * extra rows. Additional lines must exist before their prices, since those refer to the line's ID.
 * The IDs are kept in members for the tests to look rows up by.
 */
#include "FixtureMapa.h"

#include "budget/engine/EscritaOrcamento.h"
#include "common/Globais.h"
#include "storage/BasesDeDados.h"
#include "support/Fixture.h"

qint64 FixtureMapa::NovaProposta(db::Database &o, qint64 mapa, const QString &empresa, qint64 ordem, bool ativo, bool adjudicada)
{
    // Ativo is bound before ordem, following the column list and not the order of the parameters.
    o.execute(fixtureDoor(), QStringLiteral("INSERT INTO EmpresasMapaComparativo (MapaComparativoID, Empresa, Ativo, Ordem, Adjudicada) "
                             "VALUES (?, ?, ?, ?, ?)"),
              {db::Value(mapa), empresa, db::Value(ativo), db::Value(ordem), db::Value(adjudicada)});
    return o.lastInsertId();
}

qint64 FixtureMapa::NovoArtigoMapa(db::Database &o, qint64 mapa, qint64 artigo, qint64 ordem, qint64 mapaUnido)
{
    // mapaUnido is 0 for the map's own row and otherwise the ID of the map it was merged from. No
    // purchase column is written here; a caller that wants them stored updates the row afterwards.
    o.execute(fixtureDoor(), QStringLiteral("INSERT INTO ArtigosMapaComparativo (MapaComparativoID, ArtigoID, ordem, MapaUnidoID) VALUES (?, ?, ?, ?)"),
              {db::Value(mapa), db::Value(artigo), db::Value(ordem), db::Value(mapaUnido)});
    return o.lastInsertId();
}

qint64 FixtureMapa::NovaLinhaAdicional(db::Database &o, qint64 mapa, qint64 ordem, qint64 artigoID, const db::Value &mapaUnido,
                                       const QString &descricao, double quantidade, double preco)
{
    // descricao and quantidade are each bound twice, for the budget side and the purchase side:
    // "Topo" with 2 and 10 gives both descriptions "Topo", both quantities 2 and the price 10.
    // mapaUnido is a db::Value because these lines tell Null from 0.
    o.execute(fixtureDoor(), QStringLiteral("INSERT INTO LinhasAdicionaisMapaComparativo (MapaComparativoID, Ordem, ArtigoID, MapaUnidoID, Art, "
                             "Descricao, Unidade, QuantidadeComp, PrecoComp, Obs, ArtigoCompra, DescricaoCompra, UnidadeCompra, "
                             "QuantidadeCompra) VALUES (?, ?, ?, ?, 'LA', ?, 'un', ?, ?, ' ', 'LA', ?, 'un', ?)"),
              {db::Value(mapa), db::Value(ordem), db::Value(artigoID), mapaUnido, descricao, quantidade, preco, descricao,
               quantidade});
    return o.lastInsertId();
}

void FixtureMapa::NovoPreco(db::Database &o, qint64 mapa, const QString &empresa, qint64 artigo, const db::Value &preco,
                            const db::Value &obs)
{
    // preco is a db::Value so that a Null price, meaning none given, can be stored apart from a
    // price of 0.
    o.execute(fixtureDoor(), QStringLiteral("INSERT INTO PrecosMapaComparativo (MapaComparativoID, Empresa, ArtigoID, Preco, Obs) VALUES (?, ?, ?, ?, ?)"),
              {db::Value(mapa), empresa, db::Value(artigo), preco, obs});
}

void FixtureMapa::NovoPrecoLinha(db::Database &o, qint64 mapa, const QString &empresa, qint64 linha, const db::Value &preco)
{
    o.execute(fixtureDoor(), QStringLiteral("INSERT INTO PrecosLinhasAdicionais (MapaComparativoID, Empresa, LinhaadicionalID, Preco, Obs) "
                             "VALUES (?, ?, ?, ?, ' ')"),
              {db::Value(mapa), empresa, db::Value(linha), preco});
}

FixtureMapa::FixtureMapa()
{
    using namespace EscritaOrcamento;
    db::Database &o = DbOrcamento;

    db::Transaction t(o);
    // The gaps in Ordem (5, 9, 12) keep an article's order value different from its position in
    // the list.
    o.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Ordem = ? WHERE ID = ?"), {5, art2});
    o.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Ordem = ? WHERE ID = ?"), {9, art3});
    Artigo a;
    a.capitulo = 1;
    a.margem = 1.25;
    a.unidade = QStringLiteral("vg");
    a.ordem = 12;
    a.art = QStringLiteral("1.4");
    a.descricao = QStringLiteral("Remate só com preço directo");
    a.quantidade = 4.0;
    a.precoDirecto = 30000.0;
    a.tipoPrecoDirecto = categoria;
    art4 = NovoArtigo(o, a);

    o.execute(fixtureDoor(), QStringLiteral("INSERT INTO MapasComparativos (MapaComparativo, Concluido, Arquivado) VALUES ('Mapa M', 0, 0)"));
    mapa = o.lastInsertId();
    P0 = NovaProposta(o, mapa, QStringLiteral("P0"), 1, true, false);
    P1 = NovaProposta(o, mapa, QStringLiteral("P1"), 2, false, false);
    P2 = NovaProposta(o, mapa, QStringLiteral("P2"), 3, true, true);

    NovoArtigoMapa(o, mapa, capitulo, 1, 0);
    NovoArtigoMapa(o, mapa, art1, 2, 0);
    // Stored purchase data on every row but art1's.
    for (const auto &[artigo, ordem] : {std::pair{art2, 5}, std::pair{art3, 9}, std::pair{art4, 12}}) {
        NovoArtigoMapa(o, mapa, artigo, ordem, 0);
        // The code comes from the order, so art2 holds C5, art3 C9 and art4 C12, and a copied code
        // tells its source. lastInsertId still answers the map row, as nothing has been inserted
        // since.
        o.execute(fixtureDoor(), QStringLiteral("UPDATE ArtigosMapaComparativo SET QuantidadeComp = 2, PrecoComp = 100.5, QuantidadeCompra = 3, "
                                 "ArtigoCompra = ?, DescricaoCompra = 'Compra', UnidadeCompra = 'un' WHERE ID = ?"),
                  {QStringLiteral("C%1").arg(ordem), o.lastInsertId()});
    }
    artigoDesaparecido = 999999;
    NovoArtigoMapa(o, mapa, artigoDesaparecido, 99, 0);
    o.execute(fixtureDoor(), QStringLiteral("UPDATE ArtigosMapaComparativo SET QuantidadeComp = 1, PrecoComp = 10, QuantidadeCompra = 1, "
                             "ArtigoCompra = 'X', DescricaoCompra = 'Desaparecido', UnidadeCompra = 'un' WHERE ID = ?"),
              {o.lastInsertId()});
    // The second row of art1, with the same order 2 but merged from map 5, so looking up by
    // ArtigoID alone finds two rows.
    NovoArtigoMapa(o, mapa, art1, 2, 5);

    linhaTopo = NovaLinhaAdicional(o, mapa, 0, 1, db::Value(), QStringLiteral("Topo"), 2, 10);
    // Inserted as 5, 7, 6, so that the order of the IDs differs from that of ArtigoID and a
    // listing sorted by the wrong one shows.
    linha5 = NovaLinhaAdicional(o, mapa, 2, 5, db::Value(), QStringLiteral("L5"), 1, 1);
    linha7 = NovaLinhaAdicional(o, mapa, 2, 7, db::Value(), QStringLiteral("L7"), 1, 1);
    linha6 = NovaLinhaAdicional(o, mapa, 2, 6, db::Value(), QStringLiteral("L6"), 1, 1);
    linhaUnida = NovaLinhaAdicional(o, mapa, 2, 1, db::Value(qint64(5)), QStringLiteral("Unida"), 1, 1);
    linha11 = NovaLinhaAdicional(o, mapa, 11, 1, db::Value(qint64(0)), QStringLiteral("L11"), 1, 1);
    linha20 = NovaLinhaAdicional(o, mapa, 20, 1, db::Value(qint64(0)), QStringLiteral("L20"), 1, 1);

    NovoPreco(o, mapa, QStringLiteral("P0"), art1, 90.0);
    NovoPreco(o, mapa, QStringLiteral("P2"), art1, 80.0);
    NovoPreco(o, mapa, QStringLiteral("P1"), art1, 70.0);
    NovoPreco(o, mapa, QStringLiteral("P0"), art2, 200.0);
    NovoPreco(o, mapa, QStringLiteral("p0"), art2, 0.0);
    NovoPreco(o, mapa, QStringLiteral("P2"), art2, 210.0);
    NovoPreco(o, mapa, QStringLiteral("P0"), art3, db::Value(), QStringLiteral("sem proposta"));
    NovoPreco(o, mapa, QStringLiteral("P2"), art3, 33.3);
    NovoPrecoLinha(o, mapa, QStringLiteral("P0"), linhaTopo, 12.5);
    NovoPrecoLinha(o, mapa, QStringLiteral("P2"), linha6, 2.0);
    t.commit();
}
