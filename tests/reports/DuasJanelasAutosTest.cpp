/*
 * Checks that two report editors open on the same data stay consistent, for frmAutos2 over the
 * budget's Autos0 table and for frmAutos over a measurement file. For each editor a table of
 * callbacks tells the shared two-window tests how to open it, write a cell, read it back from grid
 * and storage, delete the line and count records. Two further tests compare an editor's totals
 * after each save with those of an editor opened afresh. Storage is read and altered directly,
 * past the windows, so a stale grid cannot hide a wrong save.
 */
#include "reports/FixtureAutos.h"
#include "reports/FixtureFicheiroAutos.h"

#include "support/DuasJanelas.h"
#include "support/Fixture.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// The budget's measurement-report editor with two windows on one line (Ordem 2, art1).
class DuasJanelasAutos : public ::testing::TestWithParam<std::tuple<QString, SituacaoDuasJanelas>>
{
public:
    // Runs before the member a is destroyed, whose destructor deletes the windows the registry
    // still lists.
    void TearDown() override { WindowRegistry::clear(); }

    qint64 linha() const { return a.linhaAuto(2); }
    FixtureAutos a;
};

using EditorAutos = EditorDuasJanelas<DuasJanelasAutos>;

std::vector<EditorAutos> editoresAutos()
{
    using F = DuasJanelasAutos;
    // The field index 0 or 1 picks the grid column here and the database column in guardado, so
    // both must keep the same order.
    const int colunas[2] = {frmAutos2::ColAuto, frmAutos2::ColDescricao};
    EditorAutos e;
    e.forma = QStringLiteral("frmAutos2");
    e.guarda = [](F &) {};
    // The shared_ptr is built from the frmAutos2 pointer, so it takes over ownership and deletes
    // the window as that type.
    e.abre = [](F &f) { return std::shared_ptr<QObject>(f.a.abre().release()); };
    // The columns are captured by copy because the callbacks run after this function has returned.
    e.escreve = [colunas](F &, QObject &j, int campo, const QString &texto) {
        auto &w = static_cast<frmAutos2 &>(j);
        const int r = FixtureAutos::linhaDe(w, 2);
        w.MSFG->select(r, colunas[campo], r, colunas[campo]);
        w.TXT->setText(texto);
        w.registar(r, colunas[campo]);
    };
    e.mostrado = [colunas](F &, QObject &j, int campo) {
        auto &w = static_cast<frmAutos2 &>(j);
        return w.MSFG->TextMatrix(FixtureAutos::linhaDe(w, 2), colunas[campo]);
    };
    e.guardado = [](F &f, int campo) {
        return f.a.campo(f.linha(), campo ? QStringLiteral("Descricao") : QStringLiteral("Auto1")).toText();
    };
    // Deletes straight from the table, so neither open window takes part in the removal.
    e.elimina = [](F &f) { DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Autos0 WHERE ID = ?"), {f.linha()}); };
    e.registos = [](F &) { return int(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Autos0")).toLong()); };
    e.textos(Linguagens2::Traduz(4115) + QStringLiteral("1"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("Betão armado"));
    return {e};
}

DUAS_JANELAS_TESTES(DuasJanelasAutos, editoresAutos);

// The figures at the foot of a report editor: the contract, the accumulated, the balance, the report.
QStringList totaisAutos(const JanelaAutos &w)
{
    // The figures are compared as displayed text, so a difference in rounding or format counts
    // too.
    return {w.Label1->text(), w.Label6->text(), w.Label8->text(), w.Label3->text()};
}

// Two editors on one report table, each writing its own lines: after every save the editor that
// saved totals as a fresh opening does.
TEST(TotaisDuasJanelasAutos, AfterEverySaveAnEditorTotalsAsTheFileStands)
{
    FixtureAutos a;
    // Both open before the first write, so neither has loaded what the other saves later.
    auto um = a.abre(), dois = a.abre();
    const auto escreve = [&a](frmAutos2 &w, qint64 ordem, int coluna, const char *texto) {
        const int r = FixtureAutos::linhaDe(w, ordem);
        // linhaDe gives -1 for a missing line; the assertion leaves only this lambda, and the
        // calls after it still run.
        ASSERT_GT(r, 0);
        w.MSFG->select(r, coluna, r, coluna);
        w.TXT->setText(QString::fromUtf8(texto));
        ASSERT_TRUE(w.registar(r, coluna));
        auto fresca = a.abre();
        EXPECT_EQ(totaisAutos(w), totaisAutos(*fresca)) << texto;
    };
    escreve(*um, 2, frmAutos2::ColAuto, "6");
    escreve(*dois, 3, frmAutos2::ColAuto, "2");
    escreve(*um, 4, frmAutos2::ColQuantidade, "3");
    // Changes the price of a line whose quantity um wrote: its report amount becomes 6 x 500 =
    // 3000.
    escreve(*dois, 2, frmAutos2::ColPrecoUnitario, "500");
    escreve(*um, 3, frmAutos2::ColAuto, "1");
    // A plain TEST has no TearDown, so the registry is cleared here.
    WindowRegistry::clear();
}

// The same over a measurement file, the second editor's writes made by another program.
TEST(TotaisDuasJanelasAutos, AfterEverySaveAFileEditorTotalsAsTheFileStands)
{
    FixtureFicheiroAutos x;
    const QString caminho = x.criaFicheiro();
    auto w = x.abre(caminho);
    scriptedHost().reset();
    const auto escreve = [&](int ordem, const char *texto) {
        FixtureFicheiroAutos::escreve(*w, FixtureFicheiroAutos::linhaDe(*w, ordem), GrelhaAutos::ColAuto, QString::fromUtf8(texto));
        auto fresca = x.abre(caminho);
        scriptedHost().reset();
        EXPECT_EQ(totaisAutos(*w), totaisAutos(*fresca)) << texto;
    };
    escreve(2, "6");
    // Written over a separate connection while w is open; the next save must total 7 x 496,30 + 2
    // x 327,34 = 4128,78.
    FixtureFicheiroAutos::altera(caminho, QStringLiteral("UPDATE Artigos SET Auto1 = 2 WHERE Ordem = 3"));
    escreve(2, "7");
    WindowRegistry::clear();
}

// The measurement file's report editor with two windows on one line (Ordem 2) of its file.
class DuasJanelasFicheiroAutos : public ::testing::TestWithParam<std::tuple<QString, SituacaoDuasJanelas>>
{
public:
    void TearDown() override { WindowRegistry::clear(); }

    // Empty until guarda creates the file; the other callbacks that use it need guarda to have run
    // first.
    QString caminho;
    FixtureFicheiroAutos x;
};

using EditorFicheiroAutos = EditorDuasJanelas<DuasJanelasFicheiroAutos>;

std::vector<EditorFicheiroAutos> editoresFicheiroAutos()
{
    using F = DuasJanelasFicheiroAutos;
    const int colunas[2] = {GrelhaAutos::ColAuto, GrelhaAutos::ColDescricao};
    const QString campos[2] = {QStringLiteral("Auto1"), QStringLiteral("Descricao")};
    EditorFicheiroAutos e;
    e.forma = QStringLiteral("frmAutos");
    e.guarda = [](F &f) { f.caminho = f.x.criaFicheiro(); };
    e.abre = [](F &f) {
        std::shared_ptr<QObject> j(f.x.abre(f.caminho).release());
        // The opening's notice is answered; what the checks count starts after it.
        scriptedHost().reset();
        return j;
    };
    e.escreve = [colunas](F &, QObject &j, int campo, const QString &texto) {
        auto &w = static_cast<frmAutos &>(j);
        FixtureFicheiroAutos::escreve(w, FixtureFicheiroAutos::linhaDe(w, 2), colunas[campo], texto);
    };
    e.mostrado = [colunas](F &, QObject &j, int campo) {
        auto &w = static_cast<frmAutos &>(j);
        return w.MSFG->TextMatrix(FixtureFicheiroAutos::linhaDe(w, 2), colunas[campo]);
    };
    // Opens the file anew and read-only, so it returns what was really stored, not what a window
    // holds.
    e.guardado = [campos](F &f, int campo) { return FixtureFicheiroAutos::campo(f.caminho, 2, campos[campo]).toText(); };
    e.elimina = [](F &f) { FixtureFicheiroAutos::altera(f.caminho, QStringLiteral("DELETE FROM Artigos WHERE Ordem = 2")); };
    e.registos = [](F &f) { return int(FixtureFicheiroAutos::linhas(f.caminho)); };
    e.textos(Linguagens2::Traduz(4115) + QStringLiteral("1"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("Betão armado"));
    return {e};
}

DUAS_JANELAS_TESTES(DuasJanelasFicheiroAutos, editoresFicheiroAutos);

} // namespace
