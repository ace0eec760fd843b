// A comparison map read into its model and laid into the editor's two grids: proposal columns,
// budget costs from the compositions, purchase data, additional lines in their places, totals.

#include "purchasing/FixtureMapa.h"

#include "budget/engine/EscritaOrcamento.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "platform/ui/FlexGrid.h"
#include "purchasing/maps/ColunasMapa.h"
#include "purchasing/maps/ModeloMapaComparativo.h"
#include "purchasing/maps/PreencheGrelhasMapa.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace ColunasMapa;

namespace {

using Modelo = ModeloMapaComparativo;

class ModeloMapaTest : public ::testing::Test
{
protected:
    void SetUp() override { FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal)); }
    void TearDown() override { FuncoesPublicas::setRegionalSettings(std::nullopt); }

    void carregaEPreenche()
    {
        modelo.Carrega(DbOrcamento, f.mapa);
        MSFG.resize(1200, 400);
        PreencheGrelhas(modelo, MSFG, MSFG2, {QStringLiteral("Mapa M"), false});
    }
    // The body row of a map article (the first one, when merged in twice) or of a line.
    int linhaArtigo(qint64 artigo) const
    {
        for (int r = PrimeiraLinhaCorpo; r < MSFG.Rows(); ++r)
            if (MSFG.TextMatrix(r, colArtigoID) == QString::number(artigo) && MSFG.TextMatrix(r, colLinhaAdicionalID).isEmpty())
                return r;
        return -1;
    }
    int foreColor(int r, int c) const
    {
        const ui::FlexCellStyle *s = MSFG.cellStyle(r, c);
        return s ? s->foreColor : -1;
    }

    FixtureMapa f;
    Modelo modelo;
    ui::FlexGrid MSFG;
    ui::FlexGrid MSFG2;
};

TEST_F(ModeloMapaTest, LaysProposalColumnsMarksTheAwardAndPricesArticlesFromTheirCompositions)
{
    carregaEPreenche();

    EXPECT_EQ(MSFG.Cols(), 28);
    EXPECT_EQ(MSFG2.Cols(), 28);
    for (int c = 22; c <= 24; ++c)
        EXPECT_EQ(MSFG.ColWidth(c), 0) << c;
    EXPECT_GT(MSFG.ColWidth(26), 0);
    EXPECT_EQ(MSFG2.TextMatrix(LinhaGruposCabecalho, 26), QStringLiteral("P2"));
    EXPECT_EQ(MSFG2.TextMatrix(LinhaGruposCabecalho, 27), QStringLiteral("P2"));
    for (int r = LinhaGruposCabecalho; r <= LinhaTotaisCabecalho; ++r)
        for (int c = 25; c <= 27; ++c)
            EXPECT_EQ(MSFG2.cellStyle(r, c)->backColor, RGB(255, 255, 0)) << r << "," << c;
    EXPECT_EQ(MSFG2.cellStyle(LinhaGruposCabecalho, 20)->backColor, -1);
    EXPECT_EQ(modelo.empresaadjudicadanome(), QStringLiteral("P2"));
    EXPECT_EQ(modelo.empresaadjudicadacoluna(), 27);
    EXPECT_EQ(MSFG2.TextMatrix(LinhaGruposCabecalho, colArtCompra), QStringLiteral("MAPA M"));

    // A holds 2 x B, B holds 3 x C: price(A) = own(A) + 2 own(B) + 6 own(C) = 500 + 5000 + 14400.
    const double custoArt1 = 4 * (500.0 + 2 * 2500.0 + 6 * 2400.0) / DivisorMoeda;
    const int r1 = linhaArtigo(f.art1);
    EXPECT_EQ(MSFG.TextMatrix(r1, colPrecoCustoOrcamento), FuncoesPublicas::FormataNumero(FuncoesPublicas::ArredondaCasas(custoArt1, 2), 2));
    EXPECT_EQ(MSFG.TextMatrix(r1, colPrecoArtigoOrcamento),
              FuncoesPublicas::FormataNumero(FuncoesPublicas::ArredondaCasas(custoArt1 * 10, 2), 2));
    EXPECT_EQ(foreColor(r1, colPrecoCustoOrcamento), -1);
    // A direct price beside a composition shows red; a direct price alone blue.
    EXPECT_EQ(foreColor(linhaArtigo(f.art2), colPrecoCustoOrcamento), RGB(255, 0, 0));
    EXPECT_EQ(foreColor(linhaArtigo(f.art2), colPrecoComp), RGB(255, 0, 0));
    EXPECT_EQ(foreColor(linhaArtigo(f.art4), colPrecoCustoOrcamento), RGB(0, 0, 255));

    // The chapter row is bold over every column; the row whose article is gone shows no budget data.
    const int capitulo = linhaArtigo(f.capitulo);
    EXPECT_EQ(MSFG.cellStyle(capitulo, 25)->bold, 1);
    const int gone = linhaArtigo(f.artigoDesaparecido);
    for (int c = colOrdem; c <= colNumeroLinha; ++c)
        EXPECT_TRUE(MSFG.TextMatrix(gone, c).isEmpty()) << c;
    EXPECT_EQ(MSFG.TextMatrix(gone, colDescricaoCompra), QStringLiteral("Desaparecido"));
}

TEST_F(ModeloMapaTest, AdditionalLinesStandUnderTheirArticleOrBeforeTheNextGreaterOrdem)
{
    modelo.Carrega(DbOrcamento, f.mapa);
    QStringList ordem;
    for (const auto &l : modelo.linhas())
        ordem << (l.tipo == Modelo::TipoLinha::LinhaAdicional ? l.descricao : QStringLiteral("a%1/%2").arg(l.artigoID).arg(l.mapaUnidoID));
    const auto artigo = [](qint64 id, int unido = 0) { return QStringLiteral("a%1/%2").arg(id).arg(unido); };
    EXPECT_EQ(ordem, QStringList({QStringLiteral("Topo"), artigo(f.capitulo), artigo(f.art1), QStringLiteral("L7"), QStringLiteral("L6"),
                                  QStringLiteral("L5"), artigo(f.art2), artigo(f.art3), QStringLiteral("L11"), artigo(f.art4),
                                  artigo(f.artigoDesaparecido), artigo(f.art1, 5), QStringLiteral("Unida"), QStringLiteral("L20")}));
}

TEST_F(ModeloMapaTest, ProposalCellsShowPricesObservationsAndMissingPrices)
{
    carregaEPreenche();
    const int r2 = linhaArtigo(f.art2), r3 = linhaArtigo(f.art3);
    // art2: P0's price 200 stands though a later record of "p0" holds 0; priced for 3 units.
    EXPECT_EQ(MSFG.TextMatrix(r2, colPrecoProposta(0)), QStringLiteral("200,00"));
    EXPECT_EQ(MSFG.TextMatrix(r2, colTotalProposta(0)), QStringLiteral("600,00"));
    // art3: P0 left an observation and no price; P1 has nothing though there is a quantity.
    EXPECT_EQ(MSFG.TextMatrix(r3, colObsProposta(0)), QStringLiteral("sem proposta"));
    EXPECT_EQ(MSFG.TextMatrix(r3, colPrecoProposta(0)), QStringLiteral("sem proposta"));
    EXPECT_EQ(MSFG.TextMatrix(r3, colTotalProposta(0)), QStringLiteral("....................."));
    EXPECT_EQ(MSFG.cellStyle(r3, colPrecoProposta(0))->backColor, RGB(180, 230, 150));
    EXPECT_EQ(MSFG.cellStyle(r3, colPrecoProposta(1))->backColor, RGB(240, 190, 150));
    EXPECT_EQ(MSFG.cellStyle(r3, colPrecoProposta(2))->backColor, RGB(CorFundoR, CorFundoG, CorFundoB));
    // A chapter has nothing to price: no missing-price colour.
    EXPECT_NE(MSFG.cellStyle(linhaArtigo(f.capitulo), colPrecoProposta(0))->backColor, RGB(240, 190, 150));

    // The same article merged in twice reads the same prices.
    int unida = -1;
    for (std::size_t i = 0; i < modelo.linhas().size(); ++i)
        if (modelo.linhas()[i].artigoID == f.art1 && modelo.linhas()[i].mapaUnidoID == 5)
            unida = int(i);
    ASSERT_GE(unida, 0);
    EXPECT_EQ(modelo.linhas()[std::size_t(unida)].propostas[2].preco.value_or(0), 80.0);
}

TEST_F(ModeloMapaTest, PurchaseDataMissingIsShownFromTheBudgetAndLoadingWritesNothing)
{
    const QByteArray antes = f.conteudo();
    carregaEPreenche();
    const int r1 = linhaArtigo(f.art1);
    EXPECT_EQ(MSFG.TextMatrix(r1, colQuantidadeComp), QStringLiteral("10"));
    EXPECT_EQ(MSFG.TextMatrix(r1, colQuantidadeCompra), QStringLiteral("10"));
    EXPECT_EQ(MSFG.TextMatrix(r1, colPrecoComp), MSFG.TextMatrix(r1, colPrecoCustoOrcamento));
    EXPECT_EQ(MSFG.TextMatrix(r1, colArtCompra), QStringLiteral("1.1"));
    EXPECT_EQ(MSFG.TextMatrix(r1, colDescricaoCompra), QStringLiteral("Parede de alvenaria"));
    EXPECT_TRUE(DbOrcamento.scalar(QStringLiteral("SELECT count(*) FROM ArtigosMapaComparativo WHERE ArtigoID = ? AND "
                                                  "QuantidadeComp IS NULL AND PrecoComp IS NULL AND DescricaoCompra IS NULL"),
                                   {f.art1})
                    .toLong()
                == 2);
    EXPECT_EQ(f.conteudo(), antes);

    f.reabre(true);
    carregaEPreenche();
    EXPECT_EQ(f.conteudo(), antes);
}

// Each shown line total counts as shown: eight-digit amounts keep their cents.
TEST_F(ModeloMapaTest, TotalsAddTheShownFiguresExactly)
{
    {
        db::Transaction t(DbOrcamento);
        const qint64 grande = FixtureMapa::NovaLinhaAdicional(DbOrcamento, f.mapa, 0, 9, db::Value(), QStringLiteral("Grande"), 1, 1);
        FixtureMapa::NovoPrecoLinha(DbOrcamento, f.mapa, QStringLiteral("P2"), grande, 12345678.91);
        const qint64 pequena = FixtureMapa::NovaLinhaAdicional(DbOrcamento, f.mapa, 0, 8, db::Value(), QStringLiteral("Pequena"), 1, 1);
        FixtureMapa::NovoPrecoLinha(DbOrcamento, f.mapa, QStringLiteral("P2"), pequena, 0.01);
        t.commit();
    }
    carregaEPreenche();

    // P2: art1 10 x 80, art2 3 x 210, art3 3 x 33.3, the merged art1 10 x 80, line L6 1 x 2.
    const qint64 centimosP2 = 80000 + 63000 + 9990 + 80000 + 200 + 1234567891 + 1;
    EXPECT_EQ(modelo.ValorAdjudicadoMapa(), double(centimosP2) / 100);
    EXPECT_EQ(modelo.propostas()[2].total, modelo.ValorAdjudicadoMapa());
    EXPECT_EQ(MSFG2.TextMatrix(LinhaTotaisCabecalho, 27),
              QStringLiteral("total: ") + FuncoesPublicas::FormataNumero(double(centimosP2) / 100, 2) + QLatin1Char(' '));
    // The inactive proposal is summed like the others: art1 and the merged art1, 10 x 70 each.
    EXPECT_EQ(modelo.propostas()[1].total, 1400.0);

    // Purchase: art1 and its merged copy from the budget, three stored rows 2 x 100.5, the gone row
    // 1 x 10, and the lines' own quantity x cost.
    double compra = 0;
    qint64 compraCentimos = 0;
    for (const auto &l : modelo.linhas())
        if (l.totalCompra)
            compraCentimos += std::llround(*l.totalCompra * 100);
    compra = double(compraCentimos) / 100;
    EXPECT_EQ(modelo.ValorOrcamentadoMapa(), compra);
    EXPECT_EQ(MSFG2.TextMatrix(LinhaTotaisCabecalho, colTotalComp),
              QStringLiteral("total: ") + FuncoesPublicas::FormataNumero(compra, 2) + QLatin1Char(' '));
}

TEST_F(ModeloMapaTest, ReloadWithoutAwardClearsItAndALoopInTheLinksEndsTheLoad)
{
    modelo.Carrega(DbOrcamento, f.mapa);
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE EmpresasMapaComparativo SET Adjudicada = 0"));
    EscritaOrcamento::ActividadeEmActividade(DbOrcamento, f.C, f.A, 1);

    carregaEPreenche();
    EXPECT_TRUE(modelo.empresaadjudicadanome().isEmpty());
    EXPECT_EQ(modelo.empresaadjudicadacoluna(), 0);
    EXPECT_EQ(modelo.ValorAdjudicadoMapa(), 0.0);
    EXPECT_NE(MSFG2.cellStyle(LinhaGruposCabecalho, 26)->backColor, RGB(255, 255, 0));
    EXPECT_EQ(modelo.ciclos().size(), 1u);
}

TEST_F(ModeloMapaTest, VersionsMultiplyTheUnitCostShownAndHaveNoLines)
{
    modelo.Carrega(DbOrcamento, f.mapa, Modelo::Variante::Versoes);
    for (const auto &l : modelo.linhas())
        EXPECT_EQ(l.tipo, Modelo::TipoLinha::Artigo);
    const auto &art2 = *std::find_if(modelo.linhas().begin(), modelo.linhas().end(),
                                     [&](const Modelo::Linha &l) { return l.artigoID == f.art2; });
    ASSERT_TRUE(art2.custo.has_value());
    EXPECT_EQ(art2.propostas[2].total.value_or(0), FuncoesPublicas::ArredondaCasas(*art2.custo * 210, 2));
}

} // namespace
