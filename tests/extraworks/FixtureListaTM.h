/*
 * Gives tests of the extra-works windows a budget with known prices and two proposals, and puts
 * global settings back afterwards. SetUp makes the re-budgeting tables, fills them from the budget
 * and only then overwrites prices and links. Tests add lines with linha or linhaComposta, open a
 * window on a proposal with abre, and read results back through marcas and fundo. The SQL runs on
 * the global DbOrcamento, so direct writes and the windows must meet in the same database.
 */
#pragma once

#include "budget/FixtureOrcamento.h"

#include "common/ChildWindow.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/WindowRegistry.h"
#include "extraworks/Propostas.h"
#include "extraworks/frmArtigosTM.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "storage/BasesDeDados.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QLocale>
#include <QStringList>

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

// The fixture budget with its re-budgeting copies and two proposals. The copies are priced apart
// from the budget: own prices A 10, B 4, C 1 (resources R1 10, R2 4, R3 5) and the links A -> B
// twice, B -> C three times.
class FixtureListaTM : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        OrcamentoBloqueado = false;
        DivisorMoeda = 1;
        DecimaisMoeda = 2;
        // The tables must exist before the copy fills them, and the copy must be done before the
        // price updates below, which change rows by the budget's own IDs.
        BasesDeDados::CriarTabelasReorcamentacao();
        BasesDeDados::CopiarDadosReorcamentacao();
        Propostas::CriaTabela();
        p7 = Propostas::Cria();
        p8 = Propostas::Cria();
        // Cria gives a proposal forty blank lines. They are removed from p7 so that a test knows
        // every line in it; p8 keeps its own.
        sql("DELETE FROM TMArtigos WHERE TMID = ?", {p7});
        sql("UPDATE RORecursos SET PrecoUnitario = 10 WHERE ID = ?", {f.R1});
        sql("UPDATE RORecursos SET PrecoUnitario = 4 WHERE ID = ?", {f.R2});
        sql("UPDATE RORecursos SET PrecoUnitario = 5 WHERE ID = ?", {f.R3});
        sql("DELETE FROM ROActvActv");
        sql("DELETE FROM ROActvRecursos");
        // One resource per activity fixes its own price: C takes 0.2 of R3 at 5, which is 1.
        for (const auto &[a, r, q] : {std::tuple{f.A, f.R1, 1.0}, {f.B, f.R2, 1.0}, {f.C, f.R3, 0.2}})
            sql("INSERT INTO ROActvRecursos (Actividade, Recurso, QuantidadeRecurso) VALUES (?, ?, ?)", {a, r, q});
        sql("INSERT INTO ROActvActv (Actividade1, Actividade2, QuantidadeActividade) VALUES (?, ?, 2)", {f.A, f.B});
        sql("INSERT INTO ROActvActv (Actividade1, Actividade2, QuantidadeActividade) VALUES (?, ?, 3)", {f.B, f.C});
    }
    // Runs before the member f is destroyed, so the budget fixture still exists while leftover
    // windows are deleted.
    void TearDown() override
    {
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        WindowRegistry::clear();
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        // SetUp does not reset this global, so a test that turns it on relies on this line to keep
        // it from the next one.
        VistaRevisor = false;
    }

    void sql(const char *texto, const db::Params &p = {}) { DbOrcamento.execute(fixtureDoor(), QString::fromUtf8(texto), p); }

    // A line of proposal tm with the fields given (name = value).
    qint64 linha(qint64 tm, qint64 ordem, const std::vector<std::pair<const char *, db::Value>> &campos)
    {
        // Names and values grow in step, one placeholder per name: a single Quantidade gives
        // (TMID, Ordem, Quantidade) VALUES (?, ?, ?). Names go into the SQL text as they are, so
        // they must be column names of TMArtigos.
        QStringList nomes{QStringLiteral("TMID"), QStringLiteral("Ordem")};
        db::Params valores{tm, ordem};
        for (const auto &[n, v] : campos) {
            nomes << QString::fromUtf8(n);
            valores.push_back(v);
        }
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO TMArtigos (%1) VALUES (%2)")
                                .arg(nomes.join(QStringLiteral(", ")), QStringList(nomes.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                            valores);
        return DbOrcamento.lastInsertId();
    }

    // The line 1,5 A + 2 R3, quantity 3, margin 1,2.
    qint64 linhaComposta(qint64 tm, qint64 ordem)
    {
        const qint64 id = linha(tm, ordem, {{"Art", QStringLiteral("1.1")}, {"Descricao", QStringLiteral("Muro")},
                                            {"Unidade", QStringLiteral("m2")}, {"Quantidade", 3.0}, {"Margem", 1.2},
                                            {"Capitulo", 0}, {"Bold", false}});
        sql("INSERT INTO TMArtgActividades (Artigo, Actividade, QuantidadeActividade) VALUES (?, ?, 1.5)", {id, f.A});
        sql("INSERT INTO TMArtgRecursos (Artigo, Recurso, QuantidadeRecurso) VALUES (?, ?, 2)", {id, f.R3});
        return id;
    }

    // The proposal's fields are set before show, and pending events are run before the window is
    // handed over. The caller owns it.
    std::unique_ptr<frmArtigosTM> abre(qint64 tm)
    {
        auto w = std::make_unique<frmArtigosTM>();
        w->TMId = tm;
        w->TMref = QStringLiteral("TM7");
        w->TMNome = QStringLiteral("Muros");
        w->show();
        QApplication::processEvents();
        return w;
    }

    // Returns awarded first, archived second. The proposal must exist, as the first row is read
    // without a check for an empty result.
    std::pair<bool, bool> marcas(qint64 tm)
    {
        db::Recordset rs = DbOrcamento.openRecordset(QStringLiteral("SELECT Adjudicado, Arquivado FROM TrabalhosAMais WHERE ID = ?"), {tm});
        return {rs.value(0).toBool(), rs.value(1).toBool()};
    }

    // A cell without a style of its own gives -1.
    int fundo(const ui::FlexGrid &g, int r, int c)
    {
        const auto *s = g.cellStyle(r, c);
        return s ? s->backColor : -1;
    }

    FixtureOrcamento f;
    qint64 p7 = 0, p8 = 0;
};

