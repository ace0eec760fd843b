#pragma once

#include "budget/engine/EscritaOrcamento.h"
#include "budget/FixtureOrcamento.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"
#include "reports/TabelaAutos.h"
#include "reports/frmAutos2.h"
#include "support/Fixture.h"

#include <QCoreApplication>
#include <QLocale>

#include <memory>

// The fixture budget grown to two chapters and five articles, read the Portuguese way, in euros:
//   Ordem 1 chapter, 2 art1 (10 x 496,30), 3 art2 (2,5 x 327,34), 4 art3 (1,23456 x 19,95),
//   5 a second chapter, 6 art4 = 1 x R2 (3 x 15,59), 7 art5 = 2 x R3, no quantity (4,99).
struct FixtureAutos
{
    FixtureAutos()
    {
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        OrcamentoBloqueado = false;
        using namespace EscritaOrcamento;
        db::Transaction t(DbOrcamento);
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Quantidade = 1.23456 WHERE ID = ?"), {f.art3});
        Artigo cap;
        cap.ordem = 5;
        cap.bold = true;
        cap.art = QStringLiteral("2");
        cap.descricao = QStringLiteral("Acabamentos");
        capitulo2 = NovoArtigo(DbOrcamento, cap);
        Artigo a;
        a.capitulo = 1;
        a.margem = 1.25;
        a.ordem = 6;
        a.art = QStringLiteral("2.1");
        a.descricao = QStringLiteral("Pintura");
        a.unidade = QStringLiteral("m2");
        a.quantidade = 3.0;
        art4 = NovoArtigo(DbOrcamento, a);
        RecursoEmArtigo(DbOrcamento, art4, f.R2, 1);
        a.ordem = 7;
        a.art = QStringLiteral("2.2");
        a.descricao = QStringLiteral("Rodapé");
        a.unidade = QStringLiteral("m");
        a.quantidade = db::Value();
        art5 = NovoArtigo(DbOrcamento, a);
        RecursoEmArtigo(DbOrcamento, art5, f.R3, 2);
        t.commit();
    }
    ~FixtureAutos()
    {
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        FuncoesPublicas::setRegionalSettings(std::nullopt);
    }

    // An editor of that reference, shown (and so loaded) on its own.
    std::unique_ptr<frmAutos2> abre(qint64 referencia = 0, const QString &empresa = {})
    {
        auto w = std::make_unique<frmAutos2>();
        w->estareferencia = referencia;
        w->empresaadjudicadanome = empresa;
        w->show();
        // Its opening notice, where the setting asks for it, comes once the show is over.
        QCoreApplication::processEvents();
        return w;
    }

    // The ID of the report line made from a budget line (by its Ordem).
    qint64 linhaAuto(qint64 ordem) const
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT ID FROM Autos0 WHERE Ordem = ?"), {ordem}).toLong();
    }
    // The grid row that shows the line of that Ordem; -1 for none.
    static int linhaDe(const frmAutos2 &w, qint64 ordem)
    {
        for (int r = frmAutos2::PrimeiraLinha; r < w.MSFG->Rows(); ++r)
            if (w.linha(r)->ordem == ordem)
                return r;
        return -1;
    }
    db::Value campo(qint64 id, const QString &nome) const
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT %1 FROM Autos0 WHERE ID = ?").arg(nome), {id});
    }

    FixtureOrcamento f;
    qint64 capitulo2 = 0, art4 = 0, art5 = 0;
};
