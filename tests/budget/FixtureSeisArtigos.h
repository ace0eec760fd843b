#pragma once

#include "budget/engine/EscritaOrcamento.h"
#include "budget/FixtureOrcamento.h"

#include "common/grid/FuncoesPublicasAnular.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "support/Fixture.h"

// The small fixture budget grown to six rows of the unit-price list, read the Portuguese way:
//   1 chapter, 2 art1, 3 art2, 4 art3 (priced, as in FixtureOrcamento),
//   5 art4 "alvenaria de tijolo", m2, 2.5, composed of a resource that costs nothing (no price),
//   6 art5 "com 15 cm", no unit, no quantity, no composition;
// with measurement lines: two of art1 and one of art4.
struct FixtureSeisArtigos
{
    FixtureSeisArtigos()
    {
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        FuncoesPublicas::EsqueceAnular();
        using namespace EscritaOrcamento;
        db::Transaction t(DbOrcamento);
        gratis = NovoRecurso(DbOrcamento, f.grupo, Materiais, QStringLiteral("Oferta"), QStringLiteral("un"), 0,
                             QStringLiteral("01-01-2024"));
        Artigo a;
        a.capitulo = 1;
        a.ordem = 5;
        a.art = QStringLiteral("1.4");
        a.descricao = QStringLiteral("alvenaria de tijolo");
        a.unidade = QStringLiteral("m2");
        a.quantidade = 2.5;
        art4 = NovoArtigo(DbOrcamento, a);
        RecursoEmArtigo(DbOrcamento, art4, gratis, 1);
        a.ordem = 6;
        a.art = QStringLiteral("1.5");
        a.descricao = QStringLiteral("com 15 cm");
        a.unidade = QStringLiteral(" ");
        a.quantidade = db::Value();
        art5 = NovoArtigo(DbOrcamento, a);
        for (qint64 artigo : {f.art1, f.art1, art4})
            DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Medicoes (Artigo, Local, NP) VALUES (?, 'Piso 1', 1)"), {artigo});
        t.commit();
    }
    ~FixtureSeisArtigos()
    {
        FuncoesPublicas::EsqueceAnular();
        FuncoesPublicas::setRegionalSettings(std::nullopt);
    }

    qint64 conta(const QString &sql, const db::Params &p = {}) { return DbOrcamento.scalar(sql, p).toLong(); }

    FixtureOrcamento f;
    qint64 gratis = 0, art4 = 0, art5 = 0;
};
