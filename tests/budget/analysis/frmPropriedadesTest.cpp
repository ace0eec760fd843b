#include "budget/FixtureOrcamento.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/analysis/frmPropriedades.h"
#include "budget/engine/CurvaABC.h"
#include "budget/engine/MotorPrecos.h"
#include "budget/exemplo/OrcamentoExemplo.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/Paleta.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/Print_Swift.h"
#include "platform/db/RowReader.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "platform/ui/Twips.h"
#include "storage/BasesDeDados.h"
#include "storage/PropriedadesOrcamento.h"
#include "support/Fixture.h"
#include "support/RecordingSurface.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;

// The fixture's figures in euros (200.482 escudos): unit costs 79600, 52500 and 3200 escudos at
// quantities 10, 2.5 and 3, margin 1.25; resources used 506 x 1000 (materials), 82.5 x 2500
// (labour), 249 x 400 (equipment); direct prices 2.5 x 50000.
constexpr double kCustoMateriais = 506000 / 200.482;
constexpr double kCustoMaoObra = 206250 / 200.482;
constexpr double kCustoEquipamentos = 99600 / 200.482;
constexpr double kPrecosDirectos = 125000 / 200.482;
// The totals add each line's amount as shown: 2,5 x 261,87 = 654,675 counts as 654,68.
constexpr double kTotalCusto = 10 * 397.04 + 654.68 + 3 * 15.96;
constexpr double kTotalVenda = 10 * 496.30 + 2.5 * 327.34 + 3 * 19.95;

class frmPropriedadesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_empresa = NomeEmpresaImpressao;
        NomeEmpresaImpressao = QStringLiteral("Construções Lda");
    }
    void TearDown() override
    {
        NomeEmpresaImpressao = m_empresa;
        if (IdiomaActual != 1) {
            IdiomaActual = 1;
            Linguagens2::CarregaTextos();
        }
        EXPECT_TRUE(scriptedHost().drained());
    }
    static std::unique_ptr<frmPropriedades> abre(bool imprimir = false)
    {
        auto w = std::make_unique<frmPropriedades>();
        w->Imprimir = imprimir;
        w->Form_Load();
        return w;
    }
    static void escreveDados(frmPropriedades &w)
    {
        const char *textos[7] = {"Outra Empresa", "Escola Básica", "Évora", "Câmara", "R-7", "120 dias", "3/5/2026"};
        for (int i = 0; i < 7; ++i)
            w.Text1[std::size_t(i)]->setText(QString::fromUtf8(textos[i]));
    }
    FixtureOrcamento f;

private:
    QString m_empresa;
};

TEST_F(frmPropriedadesTest, FiguresComeFromTheStoredRowsAndThePieTakesThePositiveShares)
{
    PropriedadesOrcamento::Gravar(DbOrcamento, PropriedadesOrcamento::LinhaObra, QStringLiteral("Moradia"));
    PropriedadesOrcamento::Gravar(DbOrcamento, PropriedadesOrcamento::LinhaDataProposta, QStringLiteral("1/2/2026"));
    auto w = abre();
    EXPECT_EQ(w->Text1[0]->text(), QStringLiteral("Construções Lda"));
    EXPECT_EQ(w->Text1[1]->text(), QStringLiteral("Moradia"));
    EXPECT_EQ(w->Text1[6]->text(), QStringLiteral("1/2/2026"));

    // The chapter counts nowhere.
    EXPECT_EQ(w->NumeroLinhas, 3);
    EXPECT_EQ(w->NumeroPrecos, 3);
    EXPECT_EQ(w->Label28->text(), ListaArtigosTexto::Simples(15.5));
    EXPECT_NEAR(w->TotalCusto, kTotalCusto, 1e-9);
    EXPECT_NEAR(w->TotalVenda, kTotalVenda, 1e-9);
    EXPECT_EQ(w->Label11->text(), FuncoesPublicas::FormataNumero((kTotalVenda / kTotalCusto - 1) * 100, 1) + QLatin1Char('%'));
    // Each part is the resources' cost give or take the cents the line totals round (at most
    // half a cent of unit price times the quantity), and the parts shown add up to the total.
    const double tipos[5] = {kCustoMateriais, kCustoMaoObra, 0, 0, kCustoEquipamentos};
    qint64 partes = 0;
    for (int t = 0; t < 5; ++t) {
        EXPECT_NEAR(w->CustoPorTipo[std::size_t(t)], tipos[t], 0.06) << t;
        EXPECT_EQ(w->Label14[std::size_t(t)]->text(), FuncoesPublicas::FormataNumero(w->CustoPorTipo[std::size_t(t)], 2)) << t;
        partes += *FuncoesPublicas::EmUnidades(*FuncoesPublicas::LeNumero(w->Label14[std::size_t(t)]->text()), 2);
    }
    EXPECT_NEAR(w->CustoPrecosDirectos, kPrecosDirectos, 0.06);
    partes += *FuncoesPublicas::EmUnidades(*FuncoesPublicas::LeNumero(w->Label23->text()), 2);
    EXPECT_EQ(partes, *FuncoesPublicas::EmUnidades(kTotalCusto, 2));
    EXPECT_EQ(w->Label10->text(), ListaArtigosTexto::Moeda(kTotalCusto) + SimboloMoeda);

    // Labour and subcontracts are empty: no slice, and the next starts where the last ended.
    const std::vector<frmPropriedades::Fatia> fatias = w->fatias();
    ASSERT_EQ(fatias.size(), 5u);
    // Materials, labour, equipment, direct prices and the margin: their series of the palette.
    const long cores[5] = {Paleta::CorSerie(0), Paleta::CorSerie(1), Paleta::CorSerie(4), Paleta::CorSerie(5),
                           Paleta::CorSerie(6)};
    const double m = w->CustoPorTipo[0] + w->CustoPorTipo[1] + w->CustoPorTipo[4] + w->CustoPrecosDirectos
                     + (kTotalVenda - kTotalCusto);
    EXPECT_DOUBLE_EQ(fatias[0].inicio, 0.001);
    EXPECT_NEAR(fatias[0].fim, 100 * w->CustoPorTipo[0] / m, 1e-9);
    for (std::size_t k = 0; k < fatias.size(); ++k) {
        EXPECT_EQ(fatias[k].cor, cores[k]) << k;
        if (k > 0) {
            EXPECT_DOUBLE_EQ(fatias[k].inicio, fatias[k - 1].fim) << k;
        }
    }
    EXPECT_NEAR(fatias.back().fim, 100, 1e-9);
    // The materials slice starts at three o'clock: its colour just right of the centre, above the axis.
    EXPECT_EQ(w->grafico().pixelColor(200, 118), toQColor(Paleta::CorSerie(0)));

    // A second load of the unchanged budget shows the same.
    w->Form_Load();
    EXPECT_EQ(w->NumeroLinhas, 3);
    EXPECT_EQ(w->fatias().size(), 5u);
}

// A resource whose type is empty or outside the five, as an older or imported file may hold,
// counted in the total but in no part shown: its own row shows it, so the parts add up.
TEST_F(frmPropriedadesTest, ResourcesOfNoKnownTypeShowTheirPart)
{
    auto w = abre();
    EXPECT_TRUE(w->LegendaSemTipo->isHidden());
    const std::array<db::Value, 2> tipos = {db::Value(), db::Value(7)};
    for (const db::Value &tipo : tipos) {
        SCOPED_TRACE(tipo.isNull() ? "Null" : "7");
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Recursos SET Tipo = ? WHERE ID = ?"), {tipo, f.R3});
        w->Form_Load();
        EXPECT_EQ(w->CustoPorTipo[4], 0);
        EXPECT_NEAR(w->CustoSemTipo, kCustoEquipamentos, 0.06);
        EXPECT_FALSE(w->LegendaSemTipo->isHidden());
        EXPECT_EQ(w->LegendaSemTipo->text(), Linguagens2::Traduz(7830));
        qint64 partes = *FuncoesPublicas::EmUnidades(*FuncoesPublicas::LeNumero(w->Label23->text()), 2)
                        + *FuncoesPublicas::EmUnidades(*FuncoesPublicas::LeNumero(w->ValorSemTipo->text()), 2);
        for (const QLabel *l : w->Label14)
            partes += *FuncoesPublicas::EmUnidades(*FuncoesPublicas::LeNumero(l->text()), 2);
        EXPECT_EQ(partes, *FuncoesPublicas::EmUnidades(kTotalCusto, 2));
        // The six rows keep apart and above the line of the direct prices.
        EXPECT_LE(w->Label14[4]->geometry().bottom(), w->ValorSemTipo->geometry().top());
        EXPECT_LE(w->ValorSemTipo->geometry().bottom(), w->Label23->geometry().top());
    }
}

TEST_F(frmPropriedadesTest, EmptyBudgetPrintModeAndRebudgeting)
{
    {
        // Print mode: the works data only.
        auto w = abre(true);
        EXPECT_EQ(w->Text1[0]->text(), QStringLiteral("Construções Lda"));
        EXPECT_EQ(w->NumeroLinhas, 0);
        EXPECT_TRUE(w->fatias().empty());
    }
    {
        // Re-budgeting reads the copies: art1's quantity doubled there only.
        BasesDeDados::CriarTabelasReorcamentacao();
        BasesDeDados::CopiarDadosReorcamentacao();
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE ROArtigos SET Quantidade = 20 WHERE ID = ?"), {f.art1});
        ModoReorcamentacao = true;
        auto w = abre();
        EXPECT_NEAR(w->TotalCusto, kTotalCusto + 10 * 397.04, 1e-9);
        EXPECT_NEAR(w->CustoPorTipo[0], kCustoMateriais + 500000 / 200.482, 0.11);
        ModoReorcamentacao = false;
    }
    {
        // No article lines: nothing counted, no average margin, no pie.
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM ArtgActividades"));
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM ArtgRecursos"));
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos"));
        auto w = abre();
        EXPECT_EQ(w->NumeroLinhas, 0);
        EXPECT_EQ(w->TotalCusto, 0);
        EXPECT_TRUE(w->Label11->text().isEmpty());
        for (const double c : w->CustoPorTipo)
            EXPECT_EQ(c, 0);
        EXPECT_TRUE(w->fatias().empty());
    }
}

TEST_F(frmPropriedadesTest, OkStoresTheSixRowsAndTheCompanyAndLeavesTheOthers)
{
    PropriedadesOrcamento::Gravar(DbOrcamento, PropriedadesOrcamento::LinhaPrimeiraMargem, QStringLiteral("1,3"));
    auto w = abre();
    escreveDados(*w);
    w->Ok_Click();
    const PropriedadesOrcamento::DadosObra d = PropriedadesOrcamento::LeDadosObra(DbOrcamento);
    EXPECT_EQ(d.obra, QStringLiteral("Escola Básica"));
    EXPECT_EQ(d.local, QStringLiteral("Évora"));
    EXPECT_EQ(d.dono, QStringLiteral("Câmara"));
    EXPECT_EQ(d.referencia, QStringLiteral("R-7"));
    EXPECT_EQ(d.prazo, QStringLiteral("120 dias"));
    EXPECT_EQ(d.dataProposta, QStringLiteral("3/5/2026"));
    EXPECT_EQ(PropriedadesOrcamento::Ler(DbOrcamento, PropriedadesOrcamento::LinhaPrimeiraMargem).toText(), QStringLiteral("1,3"));
    EXPECT_EQ(NomeEmpresaImpressao, QStringLiteral("Outra Empresa"));

    // Cancel and Esc store nothing.
    auto outra = abre();
    outra->Text1[1]->setText(QStringLiteral("Perdido"));
    outra->Form_KeyDown(27);
    EXPECT_EQ(PropriedadesOrcamento::LeDadosObra(DbOrcamento).obra, QStringLiteral("Escola Básica"));
}

TEST_F(frmPropriedadesTest, InEveryLanguageTheProposalRowsAreShownAndKept)
{
    PropriedadesOrcamento::Gravar(DbOrcamento, PropriedadesOrcamento::LinhaReferencia, QStringLiteral("R-1"));
    PropriedadesOrcamento::Gravar(DbOrcamento, PropriedadesOrcamento::LinhaPrazo, QStringLiteral("90 dias"));
    IdiomaActual = 2;
    Linguagens2::CarregaTextos();
    auto w = abre();
    w->show();
    EXPECT_TRUE(w->Text1[4]->isVisible());
    EXPECT_EQ(w->Text1[4]->text(), QStringLiteral("R-1"));
    EXPECT_TRUE(w->UserControl11->isVisible());
    // In the language chosen, as the rows above them.
    EXPECT_EQ(w->Label6->text(), QStringLiteral("Completion Time:"));
    EXPECT_EQ(w->UserControl11->Caption(), QStringLiteral("Create dados.txt File"));
    EXPECT_NEAR(ui::twips::top(*w->Frame2), 3240, 30);
    w->Text1[1]->setText(QStringLiteral("School"));
    w->Ok_Click();
    const PropriedadesOrcamento::DadosObra d = PropriedadesOrcamento::LeDadosObra(DbOrcamento);
    EXPECT_EQ(d.obra, QStringLiteral("School"));
    EXPECT_EQ(d.referencia, QStringLiteral("R-1"));
    EXPECT_EQ(d.prazo, QStringLiteral("90 dias"));
}

TEST_F(frmPropriedadesTest, LockedBudgetStoresNothingNotEvenTheCompany)
{
    f.reabre(true);
    const QByteArray antes = f.conteudo();
    auto w = abre();
    escreveDados(*w);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    w->Ok_Click();
    EXPECT_EQ(f.conteudo(), antes);
    EXPECT_EQ(NomeEmpresaImpressao, QStringLiteral("Construções Lda"));
}

TEST_F(frmPropriedadesTest, WorksDataFileIsFiveWindowsLinesBesideTheBudget)
{
    auto w = abre();
    escreveDados(*w);
    w->Text1[2]->setText(QStringLiteral("Évora – centro"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Foi criado o ficheiro dados.txt"));
    w->UserControl11_Click();
    QFile ficheiro(f.pasta(QStringLiteral("dados.txt")));
    ASSERT_TRUE(ficheiro.open(QIODevice::ReadOnly));
    EXPECT_EQ(ficheiro.readAll(), QByteArray("Escola B\xe1sica\r\nC\xe2mara\r\n120 dias\r\n3/5/2026\r\n\xc9vora \x96 centro\r\n"));
    // Then stored as by Ok.
    EXPECT_EQ(PropriedadesOrcamento::LeDadosObra(DbOrcamento).obra, QStringLiteral("Escola Básica"));

    // A folder that cannot take the file: told so, and nothing stored.
    CaminhoOrcamento = f.pasta(QStringLiteral("nao-existe/Fixture.bvx"));
    auto outra = abre();
    outra->Text1[1]->setText(QStringLiteral("Não gravado"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("dados.txt"));
    outra->UserControl11_Click();
    EXPECT_EQ(PropriedadesOrcamento::LeDadosObra(DbOrcamento).obra, QStringLiteral("Escola Básica"));
}

TEST_F(frmPropriedadesTest, PrintPlacesTheWindowsImageAndStoresNothing)
{
    RecordingSurface *superficie = nullptr;
    Print_Swift::setFabricaDocumento([&superficie](QWidget *dono) {
        superficie = new RecordingSurface(dono);
        return superficie;
    });
    auto w = abre();
    w->Text1[1]->setText(QStringLiteral("Só no papel"));
    w->Command1_Click();
    Print_Swift::setFabricaDocumento(Print_Swift::fabricaPrevisao());
    ASSERT_NE(superficie, nullptr);
    EXPECT_EQ(superficie->calls(QStringLiteral("PlaceImage")).size(), 1);
    EXPECT_EQ(superficie->calls(QStringLiteral("DoPrintDirect")).size(), 1);
    EXPECT_FALSE(w->Picture1->isVisible());
    EXPECT_TRUE(PropriedadesOrcamento::LeDadosObra(DbOrcamento).obra.isEmpty());
}

// Two windows on one budget's works data: the same box typed in both keeps the first and the
// second is told, by the box's caption, what is stored and shows it; different boxes are both kept.
TEST_F(frmPropriedadesTest, TwoWindowsOnTheWorksDataKeepEachOthersChanges)
{
    auto um = abre(), dois = abre();
    um->Text1[1]->setText(QStringLiteral("Escola Básica"));
    um->Ok_Click();
    EXPECT_TRUE(scriptedHost().asked().isEmpty());
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7400).arg(MensagemGravacao::RotuloDaCaixa(*dois->Text1[1]),
                                                                              QStringLiteral("Escola Básica")));
    dois->Text1[1]->setText(QStringLiteral("Liceu"));
    dois->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(PropriedadesOrcamento::LeDadosObra(DbOrcamento).obra, QStringLiteral("Escola Básica"));
    EXPECT_EQ(dois->Text1[1]->text(), QStringLiteral("Escola Básica")) << "shows what is stored";
    scriptedHost().reset();

    auto tres = abre(), quatro = abre();
    tres->Text1[2]->setText(QStringLiteral("Évora"));
    tres->Ok_Click();
    quatro->Text1[5]->setText(QStringLiteral("120 dias"));
    quatro->Ok_Click();
    EXPECT_TRUE(scriptedHost().asked().isEmpty());
    const PropriedadesOrcamento::DadosObra d = PropriedadesOrcamento::LeDadosObra(DbOrcamento);
    EXPECT_EQ(d.local, QStringLiteral("Évora"));
    EXPECT_EQ(d.prazo, QStringLiteral("120 dias"));
    EXPECT_EQ(d.obra, QStringLiteral("Escola Básica"));
}

TEST(PropriedadesOrcamentoTest, WorksDataOfAShortTableAppendRowsUpToTheProposalDate)
{
    FixtureOrcamento f;
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Propriedades WHERE ID IN (SELECT ID FROM Propriedades ORDER BY ID LIMIT -1 OFFSET 12)"));
    ASSERT_EQ(PropriedadesOrcamento::NumeroLinhas(DbOrcamento), 12);
    PropriedadesOrcamento::Gravar(DbOrcamento, PropriedadesOrcamento::LinhaBloqueio, QStringLiteral("False"));
    EXPECT_TRUE(PropriedadesOrcamento::LeDadosObra(DbOrcamento).prazo.isEmpty());
    PropriedadesOrcamento::DadosObra d;
    d.prazo = QStringLiteral("60 dias");
    d.dataProposta = QStringLiteral("hoje");
    ASSERT_TRUE(PropriedadesOrcamento::GravarDadosObra(DbOrcamento, PropriedadesOrcamento::LeDadosObra(DbOrcamento), d).saved());
    EXPECT_EQ(PropriedadesOrcamento::NumeroLinhas(DbOrcamento), 15);
    EXPECT_EQ(PropriedadesOrcamento::LeDadosObra(DbOrcamento).prazo, QStringLiteral("60 dias"));
    EXPECT_EQ(PropriedadesOrcamento::Ler(DbOrcamento, PropriedadesOrcamento::LinhaBloqueio).toText(), QStringLiteral("False"));
}

} // namespace

namespace {

// The example budget made by its creator and open, in euros and Portuguese settings.
struct ExemploAberto
{
    ExemploAberto()
    {
        Linguagens2::CarregaTextos();
        UsaEuros();
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        CaminhoOrcamento = pasta.path(Exemplo::NomeOrcamentoExemplo(1));
        Exemplo::CriaOrcamentoExemplo(CaminhoOrcamento);
        DbOrcamento = db::Database::open(CaminhoOrcamento);
    }
    ~ExemploAberto()
    {
        DbOrcamento = db::Database();
        FuncoesPublicas::setRegionalSettings(std::nullopt);
    }
    static qint64 unidades(const QLabel *l)
    {
        QString texto = l->text();
        texto.remove(SimboloMoeda.trimmed());
        return FuncoesPublicas::EmUnidades(FuncoesPublicas::LeNumero(texto.trimmed()).value_or(-1), 2).value_or(-1);
    }
    EstadoGlobalGuardado estado;
    TempDir pasta;
};

// The example budget's breakdown added up to 190 983,47 beside a total of 190 986,68: the parts
// shown are the parts of the line costs the total adds.
TEST(frmPropriedadesExemplo, TheCostsShownAddUpToTheTotalShown)
{
    ExemploAberto x;
    frmPropriedades w;
    w.Form_Load();
    qint64 partes = ExemploAberto::unidades(w.Label23);
    for (const QLabel *l : w.Label14)
        partes += ExemploAberto::unidades(l);
    EXPECT_GT(partes, 0);
    EXPECT_EQ(partes, ExemploAberto::unidades(w.Label10));
}

// The properties' direct cost is the unit-price list's: each line's quantity times its unit cost
// as the list rounds it. The ABC curve costs the budget by resource and direct-price category at
// their own prices, and every part of the direct cost has its row there: its rows cost what the
// articles cost at their unrounded unit costs. The two figures differ by the rounding of the
// list's unit prices alone, which the properties' note tells, never by more than half a cent per
// unit of the quantities and per row.
TEST(frmPropriedadesExemplo, TheCurveCostsEveryPartOfTheDirectCostAndDiffersOnlyByTheListsRounding)
{
    ExemploAberto x;
    frmPropriedades w;
    w.Form_Load();
    const CurvaABC curva = CurvaABC::Le(DbOrcamento, TabelasOrcamento::Conjunto::Base);
    ASSERT_TRUE(curva.Ciclos().empty());
    MotorPrecos motor(DbOrcamento, TabelasOrcamento::Conjunto::Base, MotorPrecos::Leitura::Completa);
    double custo = 0, quantidades = 0;
    db::RowReader a(DbOrcamento, QStringLiteral("SELECT ID, Quantidade, PrecoDirecto FROM Artigos WHERE Quantidade IS NOT NULL"));
    while (a.next()) {
        custo += a.toDouble(1) * motor.CustoArtigo(a.toLong(0), a.value(2));
        quantidades += std::fabs(a.toDouble(1));
    }
    EXPECT_NEAR(curva.Total(), custo, std::fabs(custo) * 1e-12);
    const double lista = FuncoesPublicas::DeUnidades(ExemploAberto::unidades(w.Label10), 2);
    EXPECT_LE(std::fabs(lista - curva.TotalMostrado()), 0.005 * (quantidades + double(curva.Linhas().size())));
    EXPECT_NE(lista, curva.TotalMostrado()); // the example's unit costs are not whole cents
}

} // namespace
