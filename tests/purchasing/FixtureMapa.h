#pragma once

#include "budget/FixtureOrcamento.h"

#include <QString>

// The small budget of FixtureOrcamento (activity A holds 2 x B, B holds 3 x C) with one
// comparison map M, made through the map schema check and plain rows, open in DbOrcamento:
//   budget lines by Ordem: chapter 1, art1 2 (4 x A), art2 5 (direct price and R2), art3 9
//   (C and 2 x R3), art4 12 (direct price only, 30000 escudos, quantity 4);
//   proposals by Ordem: P0, P1 (inactive), P2 (awarded);
//   map rows: the chapter, art1, art2, art3, art4 and a row whose article is gone (ordem 99), and
//   art1 once more merged in from map 5; art1's purchase fields are left Null, the others stored;
//   additional lines: a top line (Ordem 0); three lines under art1 with ArtigoID 5, 6 and 7 and a
//   Null MapaUnidoID; one under the merged art1 (MapaUnidoID 5); lines with Ordem 11 and 20 whose
//   article rows do not exist;
//   prices: P0 and P2 on art1, art2 and art3 (P0 with an observation on art3, a price 0 on art2
//   under the name written in lower case), P1 on art1, P0 and P2 on the lines.
class FixtureMapa : public FixtureOrcamento
{
public:
    FixtureMapa();

    // Adds a proposal of map mapa; answers its ID.
    static qint64 NovaProposta(db::Database &o, qint64 mapa, const QString &empresa, qint64 ordem, bool ativo, bool adjudicada);
    static qint64 NovoArtigoMapa(db::Database &o, qint64 mapa, qint64 artigo, qint64 ordem, qint64 mapaUnido);
    static qint64 NovaLinhaAdicional(db::Database &o, qint64 mapa, qint64 ordem, qint64 artigoID, const db::Value &mapaUnido,
                                     const QString &descricao, double quantidade, double preco);
    static void NovoPreco(db::Database &o, qint64 mapa, const QString &empresa, qint64 artigo, const db::Value &preco,
                          const db::Value &obs = db::Value());
    static void NovoPrecoLinha(db::Database &o, qint64 mapa, const QString &empresa, qint64 linha, const db::Value &preco);

    qint64 mapa = 0;
    qint64 art4 = 0;
    qint64 P0 = 0, P1 = 0, P2 = 0;
    qint64 artigoDesaparecido = 0; // ArtigoID of the row whose budget article is gone
    qint64 linhaTopo = 0, linha5 = 0, linha6 = 0, linha7 = 0, linhaUnida = 0, linha11 = 0, linha20 = 0;
};
