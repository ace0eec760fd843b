// Two windows on one comparison map: the editor's typed purchase fields and proposal prices, and
// the versions map's values, each saved against what its window read.

#include "purchasing/FixtureMapa.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "platform/db/RowReader.h"
#include "platform/ui/FlexGrid.h"
#include "purchasing/JanelasCompras.h"
#include "purchasing/maps/ColunasMapa.h"
#include "purchasing/maps/DialogosPropostas.h"
#include "purchasing/maps/PreencheGrelhasMapa.h"
#include "purchasing/maps/frmMapaCompEmpresas.h"
#include "purchasing/maps/frmMapasComparativos.h"
#include "purchasing/versions/frmMapaVersoes.h"
#include "support/DuasJanelas.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace ColunasMapa;

namespace {

// Common ground of the suites in this file. The parameter pairs a text with the situation to play.
// The member f builds the budget and the map in DbOrcamento while the test object is constructed,
// so both stand before SetUp runs, and every helper below works on that one map.
class DuasJanelasMapaBase : public ::testing::TestWithParam<std::tuple<QString, SituacaoDuasJanelas>>
{
public:
    void SetUp() override
    {
        // The Portuguese locale makes the comma the decimal sign, so a typed "12,5" is read as
        // 12.5. This and the two flags below are global to the process, so they are set again for
        // each test and nothing carries over from the one before.
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        OrcamentoBloqueado = false;
        EdicaoCancelada = false;
    }
    // Runs before f is destroyed, and drops the windows a test has registered so that the next
    // test starts with an empty registry.
    void TearDown() override { WindowRegistry::clear(); }

    // A window of class J loaded on the map.
    template <class J>
    std::shared_ptr<QObject> abre(const QString &nome)
    {
        // The pointer is handed back as QObject, but make_shared remembers J, so the window is
        // still destroyed as a J.
        auto j = std::make_shared<J>();
        // The map is set by property name since J may be either map window. A name that J does not
        // declare would just become a dynamic property, with no error, so a misspelling shows up
        // only as a window without its map. All three go in before show().
        j->setProperty("MapaComparativoID", f.mapa);
        j->setProperty("estemapaID", f.mapa);
        j->setProperty("EsteMapa", nome);
        j->resize(1400, 700);
        j->show();
        return j;
    }
    // The grid row of the map's own row of the article.
    static int linhaDoArtigo(const JanelaMapa &j, qint64 artigo)
    {
        const auto &linhas = j.Modelo().linhas();
        // The model starts at 0 and the grid body at PrimeiraLinhaCorpo, hence the sum. The test
        // on mapaUnidoID matters for art1, which also has a row merged from map 5 that must not be
        // answered here. An article without a row of its own gives -1, which the callers use
        // without checking.
        for (std::size_t i = 0; i < linhas.size(); ++i)
            if (linhas[i].tipo == ModeloMapaComparativo::TipoLinha::Artigo && linhas[i].artigoID == artigo && linhas[i].mapaUnidoID == 0)
                return PrimeiraLinhaCorpo + int(i);
        return -1;
    }
    // Types texto into the cell as F2 and a commit would.
    template <class J>
    static void escreve(J &j, int linha, int coluna, const QString &texto)
    {
        // The cell has to be current before the key arrives, as MSFG_KeyDown is told only the key
        // and not the cell.
        j.MSFG->select(linha, coluna, linha, coluna);
        int f2 = 113;
        j.MSFG_KeyDown(f2, 0);
        j.TXT->setText(texto);
        // EdicaoCancelada is a global, so it is put to false right before the commit and no value
        // left by an earlier edit can reach TXT_LostFocus.
        EdicaoCancelada = false;
        j.TXT_LostFocus();
    }
    // Proposal empresa's prices of the article, every record of them in order.
    QString precos(qint64 artigo, const QString &empresa)
    {
        // Joining all records shows a duplicate: one price gives "50", while a second record would
        // give "50/55". An empty text means either no record or one record with a Null price.
        QStringList p;
        db::RowReader rs(DbOrcamento, QStringLiteral("SELECT Preco FROM PrecosMapaComparativo WHERE MapaComparativoID = ? AND ArtigoID = ? "
                                                     "AND Empresa = ? ORDER BY ID"),
                         {db::Value(f.mapa), db::Value(artigo), empresa});
        // QString::number ignores the locale, so a stored 12.5 reads "12.5" here although the grid
        // shows a comma.
        while (rs.next())
            p << (rs.isNull(0) ? QString() : QString::number(rs.toDouble(0)));
        return p.join(QLatin1Char('/'));
    }
    qint64 contagem(const QString &sql, const db::Params &p = {}) { return DbOrcamento.scalar(sql, p).toLong(); }
    db::Value linhaDoMapa(qint64 artigo)
    {
        // MapaUnidoID = 0 leaves out the merged row. The ID stays a db::Value so that it can be
        // bound directly in the next statement.
        return DbOrcamento.scalar(QStringLiteral("SELECT ID FROM ArtigosMapaComparativo WHERE MapaComparativoID = ? AND ArtigoID = ? AND MapaUnidoID = 0"),
                                  {db::Value(f.mapa), db::Value(artigo)});
    }

    // Inside the lambdas below f is the test object, so f.f is this fixture and f.f.art2 one of
    // its article IDs.
    FixtureMapa f;
};

// A window of class J typing the prices of proposals P0 (field 0) and P2 (field 1) on the
// article of the fixture's member artigo; the row gives its form.
template <class F, class J>
EditorDuasJanelas<F> mapaEditorPrecos(const QString &nome, qint64 FixtureMapa::*artigo)
{
    // Fills in what the two price editors share. The form name, the deletion, the record count and
    // the texts are left to the caller, and the label set at the end names field 0, proposal P0.
    EditorDuasJanelas<F> e;
    // Nothing to prepare: the fixture's own rows are the starting state.
    e.guarda = [](F &) {};
    e.abre = [nome](F &f) { return f.template abre<J>(nome); };
    // Proposal columns count by Ordem and the inactive P1 keeps its place, so P2 is column group 2
    // and not 1. The row is looked up again at each call rather than remembered, so it still fits
    // after the window has reloaded its rows. The article comes through a pointer to member
    // because its ID is known only once a fixture exists.
    const auto celula = [artigo](F &f, J &j, int campo) { return std::pair{F::linhaDoArtigo(j, f.f.*artigo), colPrecoProposta(campo ? 2 : 0)}; };
    e.escreve = [celula](F &f, QObject &janela, int campo, const QString &texto) {
        // The cast holds only because e.abre builds a J; an editor that replaces abre must keep
        // the same class.
        auto &j = static_cast<J &>(janela);
        const auto [r, c] = celula(f, j, campo);
        F::escreve(j, r, c, texto);
    };
    // Read from the database and not from a window, so it tells what was really stored, whatever
    // either grid shows.
    e.guardado = [artigo](F &f, int campo) { return f.precos(f.f.*artigo, campo ? QStringLiteral("P2") : QStringLiteral("P0")); };
    e.mostrado = [celula](F &f, QObject &janela, int campo) {
        auto &j = static_cast<J &>(janela);
        const auto [r, c] = celula(f, j, campo);
        return j.MSFG->TextMatrix(r, c);
    };
    e.rotulo = QStringLiteral("P0 - ") + Linguagens2::Traduz(5803);
    return e;
}

// The editor's purchase description and quantity of art2's row, and the versions map's values
// of versions P0 and P2 on art1, each stored already.
class DuasJanelasMapa : public DuasJanelasMapaBase
{
};

// Both editors use the same test class, so one suite runs the same situations over two different
// windows.
std::vector<EditorDuasJanelas<DuasJanelasMapa>> editoresMapa()
{
    using F = DuasJanelasMapa;
    EditorDuasJanelas<F> editor;
    editor.forma = QStringLiteral("frmMapaCompEmpresas");
    editor.guarda = [](F &) {};
    editor.abre = [](F &f) { return f.abre<frmMapaCompEmpresas>(QStringLiteral("Mapa M")); };
    // Field 0 is the description and field 1 the quantity; the lambdas below follow the same
    // numbering.
    const auto coluna = [](int campo) { return campo ? colQuantidadeComp : colDescricaoCompra; };
    editor.escreve = [coluna](F &f, QObject &janela, int campo, const QString &texto) {
        auto &j = static_cast<frmMapaCompEmpresas &>(janela);
        F::escreve(j, F::linhaDoArtigo(j, f.f.art2), coluna(campo), texto);
    };
    editor.guardado = [](F &f, int campo) {
        // A column name cannot be a bound parameter, so it is put into the text, chosen from two
        // literals; the ID is bound.
        const db::Value v = DbOrcamento.scalar(QStringLiteral("SELECT %1 FROM ArtigosMapaComparativo WHERE ID = ?")
                                                   .arg(campo ? QStringLiteral("QuantidadeComp") : QStringLiteral("DescricaoCompra")),
                                               {f.linhaDoMapa(f.f.art2)});
        // The quantity goes through a double so that it compares as "7" and not in the grid's
        // number format.
        return campo ? QString::number(v.toDouble()) : v.toText();
    };
    editor.mostrado = [coluna](F &f, QObject &janela, int campo) {
        auto &j = static_cast<frmMapaCompEmpresas &>(janela);
        return j.MSFG->TextMatrix(F::linhaDoArtigo(j, f.f.art2), coluna(campo));
    };
    // Deletes straight in the database, past both windows, as if the row had gone while they were
    // open. The merged rows of other articles are not touched, since the ID is that of art2's own
    // row.
    editor.elimina = [](F &f) { DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM ArtigosMapaComparativo WHERE ID = ?"), {f.linhaDoMapa(f.f.art2)}); };
    // Counts the whole table, so a row put back or added under any article or map changes the
    // figure.
    editor.registos = [](F &f) { return int(f.contagem(QStringLiteral("SELECT COUNT(*) FROM ArtigosMapaComparativo"))); };
    // The purchase columns stand under the map's name.
    editor.textos(QStringLiteral("MAPA M - ") + Linguagens2::Traduz(3021), QStringLiteral("Varão A500"), QStringLiteral("Varão A400"), QStringLiteral("7"));

    // art1 already has prices from P0 (90) and P2 (80), so typing here changes existing records
    // instead of adding them.
    EditorDuasJanelas<F> versoes = mapaEditorPrecos<F, frmMapaVersoes>(QStringLiteral("VERSÕES"), &FixtureMapa::art1);
    versoes.forma = QStringLiteral("frmMapaVersoes");
    versoes.elimina = [](F &f) {
        // Only P0's price goes; P2's record on the same article stays, so field 1 still has
        // something to save to.
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM PrecosMapaComparativo WHERE ArtigoID = ? AND Empresa = 'P0'"), {db::Value(f.f.art1)});
    };
    versoes.registos = [](F &f) { return int(f.contagem(QStringLiteral("SELECT COUNT(*) FROM PrecosMapaComparativo"))); };
    // One value has three forms: typed "12,5", stored "12.5" and shown "12,5". They are given
    // apart because the stored form has a decimal point. The versions map is expected to show the
    // figure without filling it up to two decimals.
    versoes.texto[0] = QStringLiteral("12,5");
    versoes.texto[1] = QStringLiteral("13");
    versoes.textoOutro = QStringLiteral("81");
    versoes.guardadoPrimeiro = QStringLiteral("12.5");
    versoes.mostradoPrimeiro = QStringLiteral("12,5");
    versoes.guardadoOutro = QStringLiteral("81");
    return {editor, versoes};
}

DUAS_JANELAS_TESTES(DuasJanelasMapa, editoresMapa);

// Proposal prices on art4, which no proposal has priced yet: each typed price adds its record, and
// a second window pricing the same cell is told of the first's price instead of adding another.
class DuasJanelasPrecoMapa : public DuasJanelasMapaBase
{
};

std::vector<EditorDuasJanelas<DuasJanelasPrecoMapa>> editoresPrecoMapa()
{
    using F = DuasJanelasPrecoMapa;
    // art4 has a row in the map but no price record, so the first price typed has to insert one;
    // that is the difference from the suite above.
    EditorDuasJanelas<F> e = mapaEditorPrecos<F, frmMapaCompEmpresas>(QStringLiteral("Mapa M"), &FixtureMapa::art4);
    e.forma = QStringLiteral("frmMapaCompEmpresas");
    // The article is taken out of the map: a price typed on its row makes no record for it.
    e.elimina = [](F &f) { DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM ArtigosMapaComparativo WHERE ID = ?"), {f.linhaDoMapa(f.f.art4)}); };
    // The sum watches both tables at once. It starts at 1 (one map row, no price) and falls to 0
    // once elimina has run; a price stored for the removed article would bring it back to 1.
    e.registos = [](F &f) {
        return int(f.contagem(QStringLiteral("SELECT (SELECT COUNT(*) FROM ArtigosMapaComparativo WHERE ArtigoID = ?) + "
                                             "(SELECT COUNT(*) FROM PrecosMapaComparativo WHERE ArtigoID = ?)"),
                              {db::Value(f.f.art4), db::Value(f.f.art4)}));
    };
    e.texto[0] = QStringLiteral("50");
    e.texto[1] = QStringLiteral("60");
    e.textoOutro = QStringLiteral("55");
    e.guardadoPrimeiro = QStringLiteral("50");
    // The editor shows prices with two decimals, so the shown text differs from the stored "50".
    e.mostradoPrimeiro = FuncoesPublicas::FormataNumero(50, 2);
    e.guardadoOutro = QStringLiteral("55");
    return {e};
}

DUAS_JANELAS_TESTES(DuasJanelasPrecoMapa, editoresPrecoMapa);

// Two registers on one map of the budget: its name typed over the grid and its group chosen in
// the grid's list.
class DuasJanelasRegistoMapas : public DuasJanelasMapaBase
{
public:
    // Hides the base's linhaDoMapa, which answers a database ID; this one answers a grid row. Row
    // 0 is the heading, so the first entry of Linhas() stands on row 1.
    static int linhaDoMapa(const frmMapasComparativos &j, qint64 id)
    {
        for (std::size_t i = 0; i < j.Linhas().size(); ++i)
            if (j.Linhas()[i].id == id)
                return int(i) + 1;
        return -1;
    }
    // ID of the map that guarda inserts; the other lambdas depend on it, so guarda has to run
    // first.
    qint64 registo = 0;
};

std::vector<EditorDuasJanelas<DuasJanelasRegistoMapas>> editoresRegistoMapas()
{
    using F = DuasJanelasRegistoMapas;
    EditorDuasJanelas<F> e;
    e.forma = QStringLiteral("frmMapasComparativos");
    e.guarda = [](F &f) {
        // The ID is bound twice, once as the value and once for the NOT EXISTS test, so a group
        // that already has the ID is left as it is.
        for (const auto &[id, nome] : {std::pair{1, "Betões"}, std::pair{2, "Acabamentos"}})
            DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Grupos (ID, Nome) SELECT ?, ? WHERE NOT EXISTS (SELECT 1 FROM Grupos WHERE ID = ?)"),
                                {db::Value(qint64(id)), QString::fromUtf8(nome), db::Value(qint64(id))});
        // The map starts in group 1, so that choosing "Acabamentos", group 2, is a real change.
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO MapasComparativos (MapaComparativo, Grupo, Concluido, Arquivado) VALUES ('Estrutura', 1, 0, 0)"));
        // Has to follow the insert directly, as any later insert would change the answer.
        f.registo = DbOrcamento.lastInsertId();
    };
    // The register lists all maps and takes no map of its own, so the base's abre with its three
    // properties is not used.
    e.abre = [](F &) {
        auto j = std::make_shared<frmMapasComparativos>();
        j->resize(1600, 600);
        j->show();
        return j;
    };
    e.escreve = [](F &f, QObject &janela, int campo, const QString &texto) {
        auto &j = static_cast<frmMapasComparativos &>(janela);
        // Row and selection end are set to the same row, so that the handlers meet a single
        // selected row.
        j.MSFG->setRow(F::linhaDoMapa(j, f.registo));
        j.MSFG->setRowSel(j.MSFG->Row());
        if (campo) {
            j.MSFG->setCol(frmMapasComparativos::colGrupo);
            // findText answers -1 for a name not in the list, which would leave the combo without
            // a choice. The click handler is called by hand right after, and the group needs no
            // text box, hence the early return.
            j.Combo1->setCurrentIndex(j.Combo1->findText(texto));
            j.Combo1_Click();
            return;
        }
        j.MSFG->setCol(frmMapasComparativos::colNome);
        int f2 = 113;
        j.MSFG_KeyDown(f2, 0);
        j.TXT->setText(texto);
        EdicaoCancelada = false;
        j.TXT_LostFocus();
    };
    // The group is stored as an ID but typed and compared by name, so the query joins Grupos. The
    // join is an inner one: a map whose group does not exist gives no row.
    e.guardado = [](F &f, int campo) {
        return DbOrcamento
            .scalar(campo ? QStringLiteral("SELECT g.Nome FROM MapasComparativos m JOIN Grupos g ON g.ID = m.Grupo WHERE m.ID = ?")
                          : QStringLiteral("SELECT MapaComparativo FROM MapasComparativos WHERE ID = ?"),
                    {db::Value(f.registo)})
            .toText();
    };
    e.mostrado = [](F &f, QObject &janela, int campo) {
        auto &j = static_cast<frmMapasComparativos &>(janela);
        return j.MSFG->TextMatrix(F::linhaDoMapa(j, f.registo), campo ? frmMapasComparativos::colGrupo : frmMapasComparativos::colNome);
    };
    e.elimina = [](F &f) { DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM MapasComparativos WHERE ID = ?"), {db::Value(f.registo)}); };
    e.registos = [](F &f) { return int(f.contagem(QStringLiteral("SELECT COUNT(*) FROM MapasComparativos"))); };
    // The last text must be spelled as guarda stored the group, since it is looked up in the combo
    // by name.
    e.textos(Linguagens2::Traduz(351), QStringLiteral("Estrutura e lajes"), QStringLiteral("Estrutura metálica"), QStringLiteral("Acabamentos"));
    return {e};
}

DUAS_JANELAS_TESTES(DuasJanelasRegistoMapas, editoresRegistoMapas);

// Takes the parameterised base only for its helpers. Its tests are plain TEST_F and must not call
// GetParam(), which has no value outside a parameterised test.
class DuasJanelasMapaTwins : public DuasJanelasMapaBase
{
};

// art1 stands twice in the map (its own row and one merged from another map), both on the same
// prices: what one window writes on a row is what it holds as read on the other.
TEST_F(DuasJanelasMapaTwins, APriceWrittenOnOneRowOfAnArticleIsWhatItsTwinRowHoldsAsRead)
{
    const auto janela = abre<frmMapaCompEmpresas>(QStringLiteral("Mapa M"));
    auto &j = static_cast<frmMapaCompEmpresas &>(*janela);
    std::vector<int> linhas;
    // Unlike linhaDoArtigo this does not test mapaUnidoID, so it gathers both rows of art1: the
    // map's own and the one merged from map 5.
    for (std::size_t i = 0; i < j.Modelo().linhas().size(); ++i)
        if (j.Modelo().linhas()[i].tipo == ModeloMapaComparativo::TipoLinha::Artigo && j.Modelo().linhas()[i].artigoID == f.art1)
            linhas.push_back(PrimeiraLinhaCorpo + int(i));
    // An ASSERT, since the lines below index both entries.
    ASSERT_EQ(linhas.size(), 2u);
    // The fixture's price is 90. After 91 is written on the first row, the twin has to show 91 as
    // well, though nothing was typed there.
    escreve(j, linhas[0], colPrecoProposta(0), QStringLiteral("91"));
    EXPECT_EQ(j.MSFG->TextMatrix(linhas[1], colPrecoProposta(0)), FuncoesPublicas::FormataNumero(91, 2));
    // If the twin still held 90 as the value read, saving 92 would meet the stored 91 and look
    // like another window's change. That no question is asked shows that the twin's remembered
    // value moved along with the text.
    escreve(j, linhas[1], colPrecoProposta(0), QStringLiteral("92"));
    EXPECT_TRUE(scriptedHost().asked().isEmpty()) << perguntasFeitas();
    // A single "92" also shows that there is still one record; a second would read "92/92".
    EXPECT_EQ(precos(f.art1, QStringLiteral("P0")), QStringLiteral("92"));
    EXPECT_EQ(j.MSFG->TextMatrix(linhas[0], colPrecoProposta(0)), FuncoesPublicas::FormataNumero(92, 2));
}

// An observation accepted in the dialogs of two windows on one cell: the second is told of the
// first's, named as the proposal's observation, and stores nothing.
TEST_F(DuasJanelasMapaTwins, TheSameObservationTypedInTwoWindowsKeepsTheFirst)
{
    // Needed here because SetUp does not register the windows, and it is the map window, not the
    // test, that opens the observation dialog.
    registerPurchasingWindows();
    const auto um = abre<frmMapaCompEmpresas>(QStringLiteral("Mapa M"));
    // Both windows are opened before either writes, so the second has read the cell while it held
    // no observation.
    const auto dois = abre<frmMapaCompEmpresas>(QStringLiteral("Mapa M"));
    const auto observa = [&](QObject &janela, const QString &texto, const QString &recusa) {
        auto &j = static_cast<frmMapaCompEmpresas &>(janela);
        const int r = linhaDoArtigo(j, f.art2);
        j.MSFG->select(r, colPrecoProposta(0), r, colPrecoProposta(0));
        // The answers are scripted before the double click, because the dialog runs and closes
        // inside MSFG_DblClick. The text is captured by value, as the lambda runs after this
        // statement is done.
        scriptedHost().expectModal([texto](QWidget &w) {
            w.findChild<QPlainTextEdit *>(QStringLiteral("Text1"))->setPlainText(texto);
            static_cast<frmMapaCompObs &>(w).Ok_Click();
            return 0;
        });
        // The refusal is scripted after the dialog, as it comes once Ok has been pressed. An empty
        // recusa means that no message is expected.
        if (!recusa.isEmpty())
            scriptedHost().expectMessage(ui::MsgAnswer::Ok, recusa);
        j.MSFG_DblClick();
    };
    observa(*um, QStringLiteral("Entrega em 3 semanas"), {});
    // The message has two places: the first takes the proposal and the field, the second the text
    // that the first window stored.
    observa(*dois, QStringLiteral("Sem transporte"),
            Linguagens2::Traduz(7400).arg(QStringLiteral("P0 - ") + Linguagens2::Traduz(420), QStringLiteral("Entrega em 3 semanas")));
    EXPECT_TRUE(scriptedHost().drained()) << perguntasFeitas();
    // The two counts are compared instead of expecting 1, because art2 also has a record under
    // "p0". Whatever number of records the name P0 finds, that many must carry the first text.
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM PrecosMapaComparativo WHERE ArtigoID = ? AND Obs = 'Entrega em 3 semanas'"),
                       {db::Value(f.art2)}),
              contagem(QStringLiteral("SELECT COUNT(*) FROM PrecosMapaComparativo WHERE ArtigoID = ? AND Empresa = 'P0'"), {db::Value(f.art2)}));
    auto &j = static_cast<frmMapaCompEmpresas &>(*dois);
    // The refused window must also show the stored text, not the one that was typed into it.
    EXPECT_EQ(j.MSFG->TextMatrix(linhaDoArtigo(j, f.art2), colObsProposta(0)), QStringLiteral("Entrega em 3 semanas"));
}

} // namespace
