#include "FixtureIndicadores.h"

#include "common/FuncoesPublicasAutorizacoes.h"
#include "indicators/quality/frmControleEQlista.h"
#include "indicators/quality/frmControleMetas.h"
#include "platform/ui/FlexGrid.h"

class JanelasIndicadores : public FixtureIndicadores
{
protected:
    void concede(const QString &direito, const QString &valor)
    {
        db::Database c = db::Database::open(configuracao());
        FuncoesPublicas::GravaValorUtilizador(c, FuncoesPublicas::UtilizadorActual(), direito, valor);
        FuncoesPublicas::FechaConfiguracao();
    }
};

TEST_F(JanelasIndicadores, TheEditorMakesTipometasOnceAndListsTheIndicatorsOfTheYear)
{
    meta(QStringLiteral("rh"), 0, 2025, 90.0, 60.0, 2, QStringLiteral("Média"));
    meta(QStringLiteral("rh"), 1, 2025, -1.0, 0.0);
    {
        db::Database f = db::Database::open(ficheiro(Base::Metas));
        f.dropTable(QStringLiteral("tipometas"));
    }
    frmControleMetas primeira;
    ASSERT_TRUE(comMensagens({QStringLiteral("Foi criada a tabela tipometas")}, [&] { return primeira.load(); }));
    EXPECT_EQ(primeira.MSFG->Rows(), 3);
    EXPECT_EQ(primeira.anoMostrado(), 2025);
    EXPECT_EQ(primeira.MSFG->TextMatrix(1, frmControleMetas::ColMeta), FuncoesPublicas::FormataNumero(90, 2));
    EXPECT_EQ(primeira.MSFG->TextMatrix(2, frmControleMetas::ColMeta).toStdString(), "-1");
    EXPECT_EQ(primeira.MSFG->TextMatrix(2, frmControleMetas::ColPonderacao).toStdString(), " ");
    frmControleMetas segunda;
    EXPECT_TRUE(comMensagens({}, [&] { return segunda.load(); }));

    // The bar stays within 2012 and next year.
    segunda.VScroll1_Change(2030);
    EXPECT_EQ(segunda.anoMostrado(), 2026);
    segunda.VScroll1_Change(1999);
    EXPECT_EQ(segunda.anoMostrado(), 2012);
}

TEST_F(JanelasIndicadores, TheEditorFromTheMenuOpensOnlyWithTheFirmsRight)
{
    frmControleMetas janela;
    janela.setDireitoAbertura(QStringLiteral("Empresa"));
    EXPECT_FALSE(comMensagens({QStringLiteral("Não tem autorização para definir as metas.")}, [&] { return janela.load(); }));
    concede(QStringLiteral("Empresa"), QStringLiteral("1"));
    frmControleMetas outra;
    outra.setDireitoAbertura(QStringLiteral("Empresa"));
    EXPECT_TRUE(comMensagens({}, [&] { return outra.load(); }));
}

TEST_F(JanelasIndicadores, TheEquipmentListOpensOnlyOnAMonthAndListsItsRows)
{
    linha(Base::ListaEq, QStringLiteral("listaeq"), {{"data", QStringLiteral("jan/2024")}, {"Tipo", QStringLiteral("Grua")}});
    frmControleEQlista meta;
    meta.setData(QStringLiteral("META:"));
    EXPECT_FALSE(meta.load());
    frmControleEQlista janela;
    janela.setData(QStringLiteral("jan/2024"));
    ASSERT_TRUE(janela.load());
    EXPECT_EQ(janela.windowTitle().toStdString(), "jan/2024");
    ASSERT_EQ(janela.MSFG->Rows(), 2);
    EXPECT_EQ(janela.MSFG->TextMatrix(1, 2).toStdString(), "Grua");
    EXPECT_FALSE(TemOperacao(&janela, "Copiar"));
    EXPECT_TRUE(TemOperacao(&janela, "Procurar"));

    // Copying asks first; No writes nothing.
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("mês anterior"));
    janela.Copiar_Click();
    EXPECT_EQ(janela.MSFG->Rows(), 2);
    scriptedHost().reset();
}
