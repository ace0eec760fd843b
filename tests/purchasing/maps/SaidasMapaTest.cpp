// The map editor's outputs on the map fixture: the workbook, one proposal's prices as direct
// prices of the budget, the work found for the order, the supplier's price list, the copy, and
// the view of which maps hold each budget article.

#include "purchasing/FixtureMapa.h"

#include "budget/engine/EscritaOrcamento.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "platform/db/RowReader.h"
#include "platform/office/Workbook.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "printing/JanelasImpressao.h"
#include "printing/RegistoRelatorios.h"
#include "printing/frmImprimir.h"
#include "purchasing/maps/ColunasMapa.h"
#include "purchasing/JanelasCompras.h"
#include "purchasing/orders/ObraDoOrcamento.h"
#include "purchasing/maps/SaidasMapa.h"
#include "purchasing/maps/frmMapaCompAssociarVer.h"
#include "purchasing/maps/frmMapaCompEmpresas.h"
#include "storage/PropriedadesOrcamento.h"
#include "support/DocxChecks.h"
#include "support/Fixture.h"
#include "support/RecordingSurface.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace ColunasMapa;
using ui::MsgAnswer;

namespace {

// A file that cannot be opened reads as an empty array, so comparing two results means something
// only once the file is known to exist.
QByteArray saidasBytes(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Shared ground for the tests of the editor's outputs. The members are built before SetUp and
// destroyed after TearDown, so the map fixture exists before any window opens and is still there
// while TearDown clears the windows.
class SaidasMapaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These switches are process-wide and change what the editor's commands do, so each test
        // starts from the same values whatever ran before it.
        ModoObras = false;
        OrcamentoBloqueado = false;
        ImpressaoDirecta = false;
    }
    void TearDown() override
    {
        ModoObras = false;
        OrcamentoBloqueado = false;
        ImpressaoDirecta = false;
        // TearDown also runs after a failed ASSERT, so neither a fixed clock nor an open window
        // passes to the next test.
        Relogio::DefineAgora(std::nullopt);
        WindowRegistry::clear();
    }

    // Opens the editor on the fixture's map. The map travels as dynamic properties set before
    // show(), so whatever the window loads on being shown already knows which map it has. The
    // caller owns the window.
    std::unique_ptr<frmMapaCompEmpresas> abre()
    {
        auto j = std::make_unique<frmMapaCompEmpresas>();
        j->setProperty("MapaComparativoID", f.mapa);
        j->setProperty("estemapaID", f.mapa);
        j->setProperty("EsteMapa", QStringLiteral("Mapa M"));
        j->resize(1400, 700);
        j->show();
        return j;
    }
    // Turns an article's position in the model into its grid row. The body starts at
    // PrimeiraLinhaCorpo, which the workbook test's arithmetic puts at 2: the model line at index
    // 2 is grid row 4. Lines of another type are skipped even if their artigoID matches, and an
    // article not in the map gives -1.
    int linhaArtigo(const frmMapaCompEmpresas &j, qint64 artigo) const
    {
        const auto &linhas = j.Modelo().linhas();
        for (std::size_t i = 0; i < linhas.size(); ++i)
            if (linhas[i].tipo == ModeloMapaComparativo::TipoLinha::Artigo && linhas[i].artigoID == artigo)
                return PrimeiraLinhaCorpo + int(i);
        return -1;
    }
    db::Value valor(const QString &sql, const db::Params &p = {}) { return DbOrcamento.scalar(sql, p); }
    // The cost-control database in pasta with two works.
    QString criaControlo()
    {
        db::Database controlo = db::Database::create(pasta.path(QStringLiteral("BREVANTIX.CCUSTOS")));
        db::TableDef obras;
        obras.name = QStringLiteral("obras");
        obras.fields = {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::text(QStringLiteral("obra"), 50),
                        db::FieldDef::text(QStringLiteral("NomeObra")), db::FieldDef::text(QStringLiteral("donoobra"))};
        controlo.createTable(obras);
        controlo.execute(fixtureDoor(), QStringLiteral("INSERT INTO obras (obra, NomeObra, donoobra) VALUES ('1234', 'Escola', 'Câmara')"));
        controlo.execute(fixtureDoor(), QStringLiteral("INSERT INTO obras (obra, NomeObra, donoobra) VALUES ('77', 'Ponte', 'Estado')"));
        // Closed here because callers hand on only the path or the folder, and the code being
        // tested opens the file by itself.
        controlo.close();
        return pasta.path(QStringLiteral("BREVANTIX.CCUSTOS"));
    }
    qint64 mapas() { return valor(QStringLiteral("SELECT COUNT(*) FROM MapasComparativos")).toLong(); }

    // Declared before pasta, so the temporary folder goes first and the map fixture last.
    FixtureMapa f;
    TempDir pasta;
};

// Exports through the menu, reads the file back and compares it with the model line by line, then
// tries the two ways an export can end without a file being written: a refused overwrite and an
// unreachable folder.
TEST_F(SaidasMapaTest, WorkbookHoldsThePurchaseLinesAsTextsAndNumbersUnderTheListTitles)
{
    // A description that looks like a formula has to reach the workbook as plain text. It is
    // stored before the editor opens, so the model loads it like any other description.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE ArtigosMapaComparativo SET DescricaoCompra = '=1+1' WHERE ArtigoID = ? AND MapaComparativoID = ?"),
                        {db::Value(f.art2), db::Value(f.mapa)});
    auto j = abre();
    const QString caminho = pasta.path(QStringLiteral("mapa.xlsx"));
    // A name typed with its extension gets no second one.
    scriptedHost().expectSaveFile(caminho);
    j->mnuexportar->trigger();
    ASSERT_TRUE(QFileInfo::exists(caminho));
    EXPECT_FALSE(QFileInfo::exists(caminho + QStringLiteral(".xlsx")));
    // The extension is recognised whatever its case, so an upper-case one is not doubled either.
    EXPECT_EQ(SaidasMapa::CaminhoLivro(QStringLiteral("m.XLSX")), QStringLiteral("m.XLSX"));

    const office::Sheet s = office::readFirstSheet(caminho);
    const char *const titulos[] = {"Artº", "Descrição", "Un", "Quantidade", "P. Unitário", "P. Artigo"};
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(s.cell(1, c).asText(), QString::fromUtf8(titulos[c - 1]));
    EXPECT_TRUE(s.cell(2, 1).asText().isEmpty());
    const auto &linhas = j->Modelo().linhas();
    ASSERT_FALSE(linhas.empty());
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        // Titles take row 1, and model line i goes to row 4 + 2 * i: rows 4, 6, 8 and so on. The
        // odd row after each line stays blank, which the r + 1 check below confirms.
        const int r = 4 + 2 * int(i);
        SCOPED_TRACE(r);
        EXPECT_EQ(s.cell(r, 1).asText(), linhas[i].artigoCompra);
        EXPECT_EQ(s.cell(r, 2).asText(), linhas[i].descricaoCompra);
        EXPECT_FALSE(s.cell(r, 2).formula);
        EXPECT_EQ(s.cell(r, 3).asText(), linhas[i].unidadeCompra);
        // The quantity is optional. A line without one must leave the cell out altogether, because
        // a zero would read as a real quantity.
        if (linhas[i].quantidadeCompra) {
            EXPECT_EQ(s.cell(r, 4).kind, office::Cell::Kind::Number);
            EXPECT_EQ(s.cell(r, 4).number, *linhas[i].quantidadeCompra);
        } else {
            EXPECT_TRUE(s.cell(r, 4).isAbsent());
        }
        // The two price columns have titles but no cells in the lines.
        for (int c = 5; c <= 6; ++c)
            EXPECT_TRUE(s.cell(r, c).isAbsent());
        EXPECT_TRUE(s.cell(r + 1, 1).isAbsent());
    }
    const int r2 = linhaArtigo(*j, f.art2);
    // The same row reached from the grid: with the body starting at grid row 2, 2 * (2 + i) equals
    // 4 + 2 * i. The kind is checked as well as the text, since a formula cell could carry the
    // same characters.
    EXPECT_EQ(s.cell(2 * r2, 2).kind, office::Cell::Kind::Text);
    EXPECT_EQ(s.cell(2 * r2, 2).text, QStringLiteral("=1+1"));
    // Nothing follows the last line. For three lines this is 2 * (2 + 3 - 1) = 8, the row of the
    // line at index 2.
    EXPECT_EQ(s.lastRow(), 2 * (PrimeiraLinhaCorpo + int(linhas.size()) - 1));
    EXPECT_TRUE(docxcheck::part(caminho, "xl/worksheets/sheet1.xml").contains("showGridLines=\"0\""));
    // The part is compared as raw XML, so the quotes inside the number format appear as entities.
    EXPECT_TRUE(docxcheck::part(caminho, "xl/styles.xml").contains("formatCode=\"#,##0.00&quot; €&quot;\""));

    // The same name without its extension finds the file there: answered No, it stays as it was.
    const QByteArray antes = saidasBytes(caminho);
    scriptedHost().expectSaveFile(pasta.path(QStringLiteral("mapa")));
    // The typed name matches no file by itself; only with the extension added does it meet the
    // existing workbook. The overwrite question therefore has to come after the name is completed.
    scriptedHost().expectMessage(MsgAnswer::No, Linguagens2::Traduz(5538));
    j->ExportaParaExcel();
    EXPECT_EQ(saidasBytes(caminho), antes);

    // A folder that does not exist: told, and no file anywhere.
    const QString impossivel = pasta.path(QStringLiteral("nao-existe/mapa.xlsx"));
    scriptedHost().expectSaveFile(impossivel);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5359));
    j->ExportaParaExcel();
    EXPECT_FALSE(QFileInfo::exists(impossivel));
}

// Follows one proposal through a first export, the refusals and a repeated export. The direct
// price and its category are read from the database each time, because the export's result is what
// the budget holds and not what the grid shows.
TEST_F(SaidasMapaTest, ProposalPricesBecomeDirectPricesOfThePricedArticlesOnly)
{
    auto j = abre();
    // The category's name joins the window title and the proposal's name, and the export finds an
    // earlier category by it. A different title would make a new category.
    const QString categoria = QStringLiteral("(MC)-") + j->windowTitle() + QStringLiteral(" - P0");
    // Reads the price with its category, so an article counts as untouched only if both stayed the
    // same.
    const auto directo = [this](qint64 artigo) {
        return std::pair(valor(QStringLiteral("SELECT PrecoDirecto FROM Artigos WHERE ID = ?"), {db::Value(artigo)}),
                         valor(QStringLiteral("SELECT TipoPrecoDirecto FROM Artigos WHERE ID = ?"), {db::Value(artigo)}));
    };
    // Read before the export, for the articles that must come out of it unchanged.
    const auto antesArt3 = directo(f.art3), antesArt4 = directo(f.art4), antesCapitulo = directo(f.capitulo);
    const db::Value compraArt3 =
        valor(QStringLiteral("SELECT PrecoComp FROM ArtigosMapaComparativo WHERE ArtigoID = ? AND MapaComparativoID = ?"), {db::Value(f.art3), db::Value(f.mapa)});

    // The proposal's total column exports it as well as its unit-price column.
    j->MSFG->select(linhaArtigo(*j, f.art1), colTotalProposta(0), linhaArtigo(*j, f.art1), colTotalProposta(0));
    // The first export asks with one text and a repeated one with another (5866, below), so the
    // expected question also shows whether the category was found.
    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(5865).arg(QStringLiteral("P0")));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5868) + QStringLiteral("\n") + Linguagens2::Traduz(5869));
    j->mnuExportarLpu->trigger();

    const db::Value id = valor(QStringLiteral("SELECT ID FROM PrecosDirectos WHERE Nome = ?"), {categoria});
    ASSERT_FALSE(id.isNull());
    // Map prices are in the display currency; the budget keeps escudos.
    for (const auto &[artigo, preco] : {std::pair{f.art1, 90.0}, std::pair{f.art2, 200.0}}) {
        const auto [p, t] = directo(artigo);
        // P0 offers 90 for art1, so the budget must hold 90 * DivisorMoeda, while PrecoComp in the
        // map stays at plain 90. Mixing up the two units would fail one of the two checks.
        EXPECT_DOUBLE_EQ(p.toDouble(), preco * DivisorMoeda) << artigo;
        // TipoPrecoDirecto holds the ID of the category's row in PrecosDirectos, which ties the
        // price to this export.
        EXPECT_EQ(t.toLong(), id.toLong());
        db::RowReader rs(DbOrcamento, QStringLiteral("SELECT PrecoComp FROM ArtigosMapaComparativo WHERE ArtigoID = ? AND MapaComparativoID = ?"),
                         {db::Value(artigo), db::Value(f.mapa)});
        while (rs.next())
            EXPECT_DOUBLE_EQ(rs.toDouble(0), preco);
    }
    // Unpriced by P0 (only an observation, no price, a chapter): as they were.
    EXPECT_EQ(directo(f.art3), antesArt3);
    EXPECT_EQ(directo(f.art4), antesArt4);
    EXPECT_EQ(directo(f.capitulo), antesCapitulo);
    // The purchase price in the map is kept as well: an article without a price from P0 must not
    // have it cleared or overwritten.
    EXPECT_EQ(valor(QStringLiteral("SELECT PrecoComp FROM ArtigosMapaComparativo WHERE ArtigoID = ? AND MapaComparativoID = ?"),
                    {db::Value(f.art3), db::Value(f.mapa)}),
              compraArt3);

    // The first proposal's observation column is refused; nothing written.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET PrecoDirecto = 1 WHERE ID = ?"), {db::Value(f.art1)});
    j->MSFG->select(linhaArtigo(*j, f.art1), colObsProposta(0), linhaArtigo(*j, f.art1), colObsProposta(0));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5864));
    j->mnuExportarLpu_Click();
    // Answered No after the first export: the category is found, nothing written.
    j->MSFG->select(linhaArtigo(*j, f.art1), colPrecoProposta(0), linhaArtigo(*j, f.art1), colPrecoProposta(0));
    scriptedHost().expectMessage(MsgAnswer::No, Linguagens2::Traduz(5866).arg(QStringLiteral("P0")));
    j->mnuExportarLpu_Click();
    EXPECT_EQ(directo(f.art1).first.toDouble(), 1.0);
    // A locked budget says so before asking.
    OrcamentoBloqueado = true;
    // This is the only message queued: the export question is not expected, so the lock has to be
    // tested first.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    j->mnuExportarLpu_Click();
    EXPECT_EQ(directo(f.art1).first.toDouble(), 1.0);
    OrcamentoBloqueado = false;
    // Exported again: the same category, no second one.
    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(5866).arg(QStringLiteral("P0")));
    // The closing message has one line this time; the second line (5869) belongs to the export
    // that created the category.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5868));
    j->mnuExportarLpu_Click();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PrecosDirectos WHERE Nome = ?"), {categoria}).toLong(), 1);
    // The marker value is gone, so the repeated export really wrote the price again and did not
    // merely reuse the category.
    EXPECT_DOUBLE_EQ(directo(f.art1).first.toDouble(), 90.0 * DivisorMoeda);
    // Every queued answer was used, so no expected message or question was skipped along the way.
    EXPECT_TRUE(scriptedHost().drained());
}

// The selection is a valid price column, so the refusal can come only from ModoObras. The count of
// categories shows that none was created before the refusal.
TEST_F(SaidasMapaTest, PricesExportIsRefusedInPurchaseControl)
{
    ModoObras = true;
    auto j = abre();
    const qint64 antes = valor(QStringLiteral("SELECT COUNT(*) FROM PrecosDirectos")).toLong();
    j->MSFG->select(linhaArtigo(*j, f.art1), colPrecoProposta(0), linhaArtigo(*j, f.art1), colPrecoProposta(0));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5863));
    j->mnuExportarLpu_Click();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PrecosDirectos")).toLong(), antes);
}

// The work's code is the name of a marker file beside the budget, and the works table gives the
// name and owner for it. The cases go from no marker to one, to several, and to a code the table
// does not have.
TEST_F(SaidasMapaTest, WorkOfTheBudgetIsItsMarkerReadFromTheWorksTable)
{
    const QString base = criaControlo();
    // The markers get a folder of their own, apart from the database, because the search looks
    // beside the budget's path. The budget file itself is never created.
    TempDir obra;
    const QString orcamento = obra.path(QStringLiteral("orc.bvx"));
    // Creates an empty marker: its name alone carries the code. A failed ASSERT ends only this
    // lambda, not the test.
    const auto marca = [&](const QString &nome) {
        QFile m(obra.path(nome));
        ASSERT_TRUE(m.open(QIODevice::WriteOnly));
    };
    QStringList oferecidos;
    // Empty means the user cancelled. The lambda below captures it by reference, so assigning it
    // later changes the answer to the next search.
    std::optional<QString> escolha;
    const auto escolhe = [&](const QStringList &c) {
        oferecidos = c;
        return escolha;
    };
    using R = ObraDoOrcamento::Obra::Resultado;
    EXPECT_EQ(ObraDoOrcamento::Procura(orcamento, base, escolhe).resultado, R::SemMarcador);

    // The extension counts in either case: this marker has it in capitals and the next one in
    // small letters.
    marca(QStringLiteral("1234.CUSTOS"));
    ObraDoOrcamento::Obra o = ObraDoOrcamento::Procura(orcamento, base, escolhe);
    EXPECT_EQ(o.resultado, R::Encontrada);
    EXPECT_EQ(o.codigo, QStringLiteral("1234"));
    EXPECT_EQ(o.nome, QStringLiteral("Escola"));
    EXPECT_EQ(o.dono, QStringLiteral("Câmara"));
    // A single marker leaves nothing to choose, so the callback is not called.
    EXPECT_TRUE(oferecidos.isEmpty());

    marca(QStringLiteral("77.custos"));
    // With two markers the callback is asked, and its empty answer gives Cancelada, which is a
    // different result from having no marker.
    EXPECT_EQ(ObraDoOrcamento::Procura(orcamento, base, escolhe).resultado, R::Cancelada);
    EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("1234"), QStringLiteral("77")}));
    escolha = QStringLiteral("77");
    o = ObraDoOrcamento::Procura(orcamento, base, escolhe);
    EXPECT_EQ(o.resultado, R::Encontrada);
    EXPECT_EQ(o.nome, QStringLiteral("Ponte"));

    // A code that names no work; quotes in it stay a value.
    QFile::remove(obra.path(QStringLiteral("1234.CUSTOS")));
    QFile::remove(obra.path(QStringLiteral("77.custos")));
    // Pasted into the SQL text, this code would make the condition true for every work and return
    // Encontrada. Bound as a parameter, it is compared whole and matches nothing.
    marca(QStringLiteral("9' OR '1'='1.custos"));
    o = ObraDoOrcamento::Procura(orcamento, base, escolhe);
    EXPECT_EQ(o.resultado, R::NaoRegistada);
    // The code comes back even when the table has no such work, so the caller can still say which
    // one was meant.
    EXPECT_EQ(o.codigo, QStringLiteral("9' OR '1'='1"));
}

// The button is checked first, in its disabled state. LeDadosObra is then called directly, since
// it can be tried without the supply editor.
TEST_F(SaidasMapaTest, OrderButtonWaitsForTheSupplyEditorAndTheChoiceGoesThroughTheHost)
{
    auto j = abre();
    EXPECT_FALSE(j->NotaEncomenda->isEnabled());
    EXPECT_EQ(j->NotaEncomenda->toolTip(), Linguagens2::Traduz(5099));

    // Two markers beside the budget: the user picks the work in the host's list.
    const QString dir = QFileInfo(CaminhoOrcamento).absolutePath();
    for (const char *nome : {"A1.custos", "B2.custos"}) {
        QFile m(dir + QLatin1Char('/') + QLatin1String(nome));
        ASSERT_TRUE(m.open(QIODevice::WriteOnly));
    }
    const QString pastaAntes = PastaControlo;
    // This folder holds no control database, because criaControlo is not called here. The choice
    // of a work succeeds and the reading after it fails.
    PastaControlo = pasta.path();
    scriptedHost().expectModal([](QWidget &w) {
        QListWidget *lista = w.findChild<QListWidget *>(QStringLiteral("Lista"));
        // Rows count from 0, so this picks the second marker of the list.
        lista->setCurrentRow(1);
        return int(QDialog::Accepted);
    }, QStringLiteral("EscolhaObra"));
    // No cost-control database there: the work cannot be read, and the user is told.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5129));
    EXPECT_FALSE(j->LeDadosObra().has_value());
    // TearDown does not reset this global, so the test puts it back itself.
    PastaControlo = pastaAntes;
}

// The button needs the supply editor registered and the works right granted. The test sets up
// both, with the control database and one marker, before it opens the map editor, then presses the
// button with three different outcomes.
TEST_F(SaidasMapaTest, OrderHandsTheAwardedProposalToTheSupplyEditorOfTheWork)
{
    // The supply editor as it will register: it reads its members and says whether the order went out.
    bool emite = true;
    QVariantMap lidos;
    // A plain ChildWindow is enough here, since the two sides talk only through properties on the
    // window.
    WindowRegistry::registerWindow(QStringLiteral("frmControleForn"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new ChildWindow(QStringLiteral("frmControleForn")); });
    TempDir configuracao;
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo-Carvelo"),
                          configuracao.path());
    // Closes any configuration already open, so that the next access goes to the folder just set.
    FuncoesPublicas::FechaConfiguracao();
    {
        db::Database c = db::Database::create(configuracao.path(QStringLiteral("carvelo.configur")));
        FuncoesPublicas::CriaTabelaConfUtilizadores(c);
    }
    FuncoesPublicas::GravarAutorizacao(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"), QStringLiteral("Obras-acesso"),
                                       QStringLiteral("1"));
    criaControlo();
    const QString pastaAntes = PastaControlo, obraAntes = ObraActual;
    PastaControlo = pasta.path();
    // A value that is clearly not the work's code, so the check after the click proves that the
    // order changed it.
    ObraActual = QStringLiteral("anterior");
    // Exactly one marker, so the work is found without showing the list of choices.
    QFile marcador(QFileInfo(CaminhoOrcamento).absoluteDir().filePath(QStringLiteral("1234.custos")));
    ASSERT_TRUE(marcador.open(QIODevice::WriteOnly));
    marcador.close();

    auto j = abre();
    EXPECT_TRUE(j->NotaEncomenda->isEnabled());
    // Plays the supply editor: it copies what the map editor set on the window, then writes
    // NotaEmitida as its answer. It returns 0 both times, so the outcome is told by the property
    // and not by the dialog's result.
    const auto fornecimento = [&](QWidget &w) {
        for (const char *m : {"VemDeMapaComparativo", "obra", "NomeObra", "dirobra", "NovoFornecimento", "FORNECIMENTO", "ValorAdjudicado"})
            lidos[QString::fromLatin1(m)] = w.property(m);
        w.setProperty("NotaEmitida", emite);
        return 0;
    };
    scriptedHost().expectModal(fornecimento, QStringLiteral("frmControleForn"));
    // An issued order is followed by the question about the price list; No ends the command
    // without printing.
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("Nota de Encomenda"));
    j->NotaEncomenda->click();
    EXPECT_EQ(ObraActual, QStringLiteral("1234"));
    EXPECT_TRUE(lidos[QStringLiteral("VemDeMapaComparativo")].toBool());
    EXPECT_EQ(lidos[QStringLiteral("obra")].toString(), QStringLiteral("1234"));
    EXPECT_EQ(lidos[QStringLiteral("NomeObra")].toString(), QStringLiteral("Escola"));
    EXPECT_EQ(lidos[QStringLiteral("dirobra")].toString(), QStringLiteral("Câmara"));
    EXPECT_EQ(lidos[QStringLiteral("FORNECIMENTO")].toString(), QStringLiteral("Mapa M"));
    // The awarded value is handed over as text already formatted with two decimals, not as a
    // number.
    EXPECT_EQ(lidos[QStringLiteral("ValorAdjudicado")].toString(), FuncoesPublicas::FormataNumero(j->Modelo().ValorAdjudicadoMapa(), 2));

    // Closed without an order: no question about the price list.
    emite = false;
    // Only the modal is queued: with NotaEmitida false, the price list question must not appear.
    scriptedHost().expectModal(fornecimento, QStringLiteral("frmControleForn"));
    j->NotaEncomenda_Click();
    // Without the works right, asked again when pressed, nothing opens.
    FuncoesPublicas::GravarAutorizacao(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"), QStringLiteral("Obras-acesso"),
                                       QStringLiteral("0"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5135));
    j->NotaEncomenda_Click();
    EXPECT_TRUE(scriptedHost().drained());

    // None of this is covered by TearDown: the marker, the two globals and the stored setting
    // would otherwise reach later tests. The configuration is closed last, so that it is not kept
    // open on the temporary folder.
    marcador.remove();
    PastaControlo = pastaAntes;
    ObraActual = obraAntes;
    settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo-Carvelo"));
    FuncoesPublicas::FechaConfiguracao();
}

// Prints to a surface that records the texts drawn, so the header and prices can be checked
// without a printer.
TEST_F(SaidasMapaTest, SupplierPriceListCarriesTheWorksHeaderAndTheAwardedPrices)
{
    // Starts from the stored data, so the fields not set below keep their values when it is saved.
    PropriedadesOrcamento::DadosObra d = PropriedadesOrcamento::LeDadosObra(DbOrcamento);
    d.obra = QStringLiteral("Escola");
    d.local = QStringLiteral("Lisboa");
    d.dono = QStringLiteral("Câmara");
    d.referencia = QStringLiteral("R-9");
    PropriedadesOrcamento::GravarDadosObra(DbOrcamento, PropriedadesOrcamento::LeDadosObra(DbOrcamento), d);
    const QString empresaAntes = NomeEmpresaImpressao;
    NomeEmpresaImpressao = QStringLiteral("Construtora Lda");
    const bool logotipoAntes = LogotipoVisivel;
    LogotipoVisivel = false; // the firm line stands where a logo would
    // The header prints the current day, so the clock is fixed to make that text predictable.
    Relogio::DefineAgora(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
    ImpressaoDirecta = true; // every row, without the selection window
    auto j = abre();
    RecordingSurface s;
    ASSERT_TRUE(j->ImprimeListaFornecedor(s));
    const QStringList textos = s.texts();
    // The month in the interface's language, whatever the system speaks.
    const QString data = QStringLiteral("05/mar./2026");
    const QStringList esperados = {QStringLiteral("Construtora Lda"), Linguagens2::Traduz(3025) + QStringLiteral("Escola"),
                                   Linguagens2::Traduz(3026) + QStringLiteral("Lisboa"), Linguagens2::Traduz(3027) + QStringLiteral("Câmara"),
                                   QStringLiteral("Ref: R-9"), Linguagens2::Traduz(4084) + data};
    // Each entry must match one drawn text in full, so a label and its value have to be drawn
    // together.
    for (const QString &esperado : esperados)
        EXPECT_TRUE(textos.contains(esperado)) << esperado.toStdString();
    // The awarded proposal's prices (P2 on art1: 80).
    EXPECT_TRUE(textos.contains(FuncoesPublicas::FormataNumero(80.0, 2))) << textos.join(QLatin1Char('|')).toStdString();
    NomeEmpresaImpressao = empresaAntes;
    LogotipoVisivel = logotipoAntes;
}

// Both sets of windows are registered first because the print command opens its dialog through the
// registry, and the test fetches it from there as well.
TEST_F(SaidasMapaTest, PrintOpensThePrintDialogForTheWorkListOfThisEditor)
{
    registerPrintingWindows();
    registerPurchasingWindows();
    auto j = abre();
    j->mnuImprimir->trigger();
    auto *d = qobject_cast<frmImprimir *>(WindowRegistry::find(QStringLiteral("frmImprimir")));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->TipoImpressao(), QStringLiteral("MapaComparativo"));
    EXPECT_EQ(d->titulo, QStringLiteral("Lista de Trabalhos - Mapa M"));
    // The dialog must point at this very editor, not just at one with the same title, since it
    // prints that editor's list.
    EXPECT_EQ(d->frm_MapaComp.data(), j.get());
    d->close();
    RegistoRelatorios::Limpa();
}

// Goes through the refused names and the locked budget before the copy that succeeds. That order
// matters, because a successful copy closes the editor.
TEST_F(SaidasMapaTest, CopyMakesTheMapInItsGroupAndClosesTheEditor)
{
    // A group that exists, set before the editor opens, so the copy has something other than an
    // empty group to inherit.
    const qint64 grupo = valor(QStringLiteral("SELECT MIN(ID) FROM Grupos")).toLong();
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE MapasComparativos SET Grupo = ? WHERE ID = ?"), {db::Value(grupo), db::Value(f.mapa)});
    const qint64 antes = mapas();
    auto j = abre();

    struct Caso
    {
        const char *texto;
        int mensagem; // 0: copied
    };
    for (const Caso c : {Caso{"../x", 5818}, Caso{nullptr, 5816}}) {
        // The case without a text stands for a name that is too long, built here as 250 letters.
        const QString texto = c.texto ? QString::fromLatin1(c.texto) : QString(250, QLatin1Char('x'));
        scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(5870));
        scriptedHost().expectInput(texto);
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(c.mensagem));
        j->mnuCriarCopia_Click();
        EXPECT_EQ(mapas(), antes);
    }
    OrcamentoBloqueado = true;
    // Unlike the price export, the copy asks first and reports the lock afterwards. No name is
    // queued, so the refusal must come before the input box.
    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(5870));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    j->mnuCriarCopia->trigger();
    EXPECT_EQ(mapas(), antes);
    OrcamentoBloqueado = false;

    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(5870));
    scriptedHost().expectInput(QStringLiteral("B"));
    j->mnuCriarCopia->trigger();
    EXPECT_EQ(mapas(), antes + 1);
    // The typed text is added to the map's name after a space: "Mapa M" and "B" give "Mapa M B".
    EXPECT_EQ(valor(QStringLiteral("SELECT Grupo FROM MapasComparativos WHERE MapaComparativo = 'Mapa M B'")).toLong(), grupo);
    EXPECT_FALSE(j->isVisible());
    EXPECT_TRUE(scriptedHost().drained());
}

// Builds articles with and without maps and prices, then reads the view's grid by column number.
TEST_F(SaidasMapaTest, AssociationViewListsEveryLineWithItsMaps)
{
    using namespace EscritaOrcamento;
    db::Database &o = DbOrcamento;
    Artigo a;
    a.ordem = 20;
    a.art = QStringLiteral("2.1");
    a.descricao = QStringLiteral("Sem mapa, com preço");
    a.margem = 1.0;
    a.quantidade = 1.0;
    a.precoDirecto = 5000.0;
    const qint64 comPreco = NovoArtigo(o, a);
    a.ordem = 21;
    a.art = QStringLiteral("2.2");
    a.descricao = QStringLiteral("Sem mapa, sem preço");
    // The same record is used again for the second article, so the price must be emptied
    // explicitly or it would carry over the 5000.
    a.precoDirecto = db::Value();
    const qint64 semPreco = NovoArtigo(o, a);
    // art1 is held by a second map, by a map of the same name and twice by the versions map.
    for (const char *nome : {"Outro", "Mapa M", "VERSOES"}) {
        o.execute(fixtureDoor(), QStringLiteral("INSERT INTO MapasComparativos (MapaComparativo, Concluido, Arquivado) VALUES (?, 0, 0)"), {QString::fromLatin1(nome)});
        // Read at once, before the article rows are inserted and replace it as the last ID.
        const qint64 m = o.lastInsertId();
        FixtureMapa::NovoArtigoMapa(o, m, f.art1, 1, 0);
        if (QLatin1String(nome) == QLatin1String("VERSOES"))
            FixtureMapa::NovoArtigoMapa(o, m, f.art1, 2, 0);
    }

    registerPurchasingWindows();
    ChildWindow *janela = WindowRegistry::open(QStringLiteral("frmMapaCompAssociarVer"));
    auto *v = qobject_cast<frmMapaCompAssociarVer *>(janela);
    ASSERT_NE(v, nullptr);
    // Finds an article's row by the ID in column 0. Row 0 holds the titles, so the search starts
    // at 1, and -1 means not found.
    const auto linhaDe = [v](qint64 id) {
        for (int r = 1; r < v->MSFG->Rows(); ++r)
            if (v->MSFG->TextMatrix(r, 0) == QString::number(id))
                return r;
        return -1;
    };
    // One title row plus one row for each article, chapters and articles without a map included.
    EXPECT_EQ(v->MSFG->Rows(), 1 + int(valor(QStringLiteral("SELECT COUNT(*) FROM Artigos")).toLong()));
    const int r1 = linhaDe(f.art1);
    ASSERT_GT(r1, 0);
    // art1 has five associations here: the fixture's map, Outro, the second Mapa M, and VERSOES
    // twice. Repeated names are merged, which leaves three.
    EXPECT_EQ(v->MSFG->TextMatrix(r1, 9), QStringLiteral("Mapa M\r\nOutro\r\nVERSOES"));
    // The row must be tall enough for the three names, one per line. Grid heights are in twips, so
    // the label's pixel height is converted.
    EXPECT_GE(v->MSFG->RowHeight(r1), ui::twips::fromPixelsY(3 * v->Label->fontMetrics().lineSpacing()));

    const int rc = linhaDe(comPreco), rs = linhaDe(semPreco);
    ASSERT_GT(rc, 0);
    ASSERT_GT(rs, 0);
    // The colour marks the article that has a price but no map, across columns 1 to 9. A cell may
    // have no style at all, hence the null tests; for the unpriced article that counts as not
    // coloured.
    for (int c = 1; c <= 9; ++c) {
        const ui::FlexCellStyle *pintada = v->MSFG->cellStyle(rc, c);
        const ui::FlexCellStyle *simples = v->MSFG->cellStyle(rs, c);
        EXPECT_TRUE(pintada && pintada->backColor == RGB(250, 220, 60)) << c;
        EXPECT_FALSE(simples && simples->backColor == RGB(250, 220, 60)) << c;
    }
    // A null price leaves the cell empty instead of showing a zero.
    EXPECT_TRUE(v->MSFG->TextMatrix(rs, 5).isEmpty());
    EXPECT_EQ(v->MSFG->TextMatrix(linhaDe(f.capitulo), 7), QStringLiteral("True"));

    // A snapshot: a later association shows at the next opening only.
    FixtureMapa::NovoArtigoMapa(o, f.mapa, comPreco, 30, 0);
    // The association is already in the database, yet the open view keeps what it read when it was
    // opened.
    EXPECT_TRUE(v->MSFG->TextMatrix(rc, 9).isEmpty());
    v->close();
}
