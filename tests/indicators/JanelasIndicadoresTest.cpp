/*
 * Exercises the goals editor and the equipment list as windows: what load() accepts, what the grid
 * shows and what a typed value stores. Records go in through meta and linha, the window gets its
 * month or its right before load(), and escreve then types into a selection of cells. Steps that
 * should raise messages run inside comMensagens with the expected texts. Cells are compared after
 * each write, so the tests cover the refreshed grid as well as the write.
 */
#include "FixtureIndicadores.h"
#include "EscreveIndicadores.h"

#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/controls/LimiteTexto.h"
#include "indicators/quality/frmControleEQlista.h"
#include "indicators/quality/frmControleMetas.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QLineEdit>

class JanelasIndicadores : public FixtureIndicadores
{
protected:
    // Writes the right for the current user, so a window loaded afterwards finds it in the
    // configuration.
    void concede(const QString &direito, const QString &valor)
    {
        defineDefinicao(QStringLiteral("NomePastaDadosControlo"), pasta);
        defineDefinicao(QStringLiteral("NomePastaDadosControlo-Carvelo"), pasta);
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
        // The inner block closes this connection before the windows open the file. With the table
        // gone the first load has to make it, and the second has to accept the one already there.
        db::Database f = db::Database::open(ficheiro(Base::Metas));
        f.dropTable(QStringLiteral("tipometas"));
    }
    frmControleMetas primeira;
    ASSERT_TRUE(comMensagens({}, [&] { return primeira.load(); }));
    EXPECT_EQ(primeira.MSFG->Rows(), 3);
    EXPECT_EQ(primeira.anoMostrado(), 2025);
    EXPECT_EQ(primeira.MSFG->TextMatrix(1, frmControleMetas::ColMeta), FuncoesPublicas::FormataNumero(90, 2));
    // A goal of -1 is shown bare, without the decimals that 90 gets, and its weight shows as a
    // single space.
    EXPECT_EQ(primeira.MSFG->TextMatrix(2, frmControleMetas::ColMeta).toStdString(), "-1");
    EXPECT_EQ(primeira.MSFG->TextMatrix(2, frmControleMetas::ColPonderacao).toStdString(), " ");
    frmControleMetas segunda;
    EXPECT_TRUE(comMensagens({}, [&] { return segunda.load(); }));

    // The bar stays within 2012 and next year.
    segunda.VScroll1_Change(2030);
    // The year shown was 2025, so 2030 is pulled back to 2026, and 1999 is raised to 2012.
    EXPECT_EQ(segunda.anoMostrado(), 2026);
    segunda.VScroll1_Change(1999);
    EXPECT_EQ(segunda.anoMostrado(), 2012);
}

TEST_F(JanelasIndicadores, TheEditorFromTheMenuOpensOnlyWithTheFirmsRight)
{
    frmControleMetas janela;
    // The right is named before load(), which checks it. An editor with no right named, as in the
    // test above, opens without this check.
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


TEST_F(JanelasIndicadores, ATypedValueGoesIntoEverySelectedRowAndTheCurrentRowKeepsItsRecord)
{
    // Stored in reverse, so finding A in row 1 depends on the list sorting by Tipo. Column 0 holds
    // the record's id.
    for (const char *tipo : {"C", "B", "A"})
        linha(Base::ListaEq, QStringLiteral("listaeq"), {{"data", QStringLiteral("jan/2024")}, {"Tipo", QString::fromLatin1(tipo)}});
    frmControleEQlista janela;
    janela.setData(QStringLiteral("jan/2024"));
    ASSERT_TRUE(janela.load());
    const QString idA = janela.MSFG->TextMatrix(1, 0);

    // The selection runs upwards, from row 3 to row 1, and the last argument ends the typing with
    // Esc. Row 2 lies inside the range, at neither end.
    escreve(janela, 3, 1, 6, QStringLiteral("revista"), true);
    EXPECT_TRUE(janela.MSFG->TextMatrix(2, 6).isEmpty()) << "Esc writes nothing";

    escreve(janela, 3, 1, 6, QStringLiteral("revista"));
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(janela.MSFG->TextMatrix(r, 6).toStdString(), "revista");

    // Renaming A to Z moves it last; the current row follows its record.
    escreve(janela, 1, 1, 2, QStringLiteral("Z"));
    // The order is now B, C, Z, so the current row goes from 1 to 3 and keeps the same id.
    EXPECT_EQ(janela.MSFG->Row(), 3);
    EXPECT_EQ(janela.MSFG->TextMatrix(3, 0), idA);
}

TEST_F(JanelasIndicadores, AnEquipmentTypeStopsAtTheLengthOfItsField)
{
    linha(Base::ListaEq, QStringLiteral("listaeq"), {{"data", QStringLiteral("jan/2024")}, {"Tipo", QStringLiteral("Grua")}});
    frmControleEQlista janela;
    janela.setData(QStringLiteral("jan/2024"));
    ASSERT_TRUE(janela.load());
    const int limite = LimiteTexto::DoCampo(db::Database::open(ficheiro(Base::ListaEq)), QStringLiteral("listaeq"), QStringLiteral("Tipo"));
    // With a limit of zero the expected text further down would be empty and would prove nothing
    // about the cut.
    ASSERT_GT(limite, 0);
    // Typing 300 characters leaves the field's length in the box, and that is what is stored.
    escreve(janela, 1, 1, 2, QString(300, QLatin1Char('x')));
    EXPECT_TRUE(scriptedHost().asked().isEmpty());
    EXPECT_EQ(LimiteTexto::DaCaixa(*janela.TXT), limite);
    EXPECT_EQ(janela.MSFG->TextMatrix(1, 2), QString(limite, QLatin1Char('x')));
}

TEST_F(JanelasIndicadores, AWriteToAFileThatCannotBeWrittenSaysSoAndShowsWhatIsStored)
{
    linha(Base::ListaEq, QStringLiteral("listaeq"), {{"data", QStringLiteral("jan/2024")}, {"Tipo", QStringLiteral("Grua")}});
    frmControleEQlista janela;
    janela.setData(QStringLiteral("jan/2024"));
    ASSERT_TRUE(janela.load());
    // Write permission is taken away after load(), so it is the write that fails and not the
    // opening.
    QFile::setPermissions(ficheiro(Base::ListaEq), QFileDevice::ReadOwner);
    comMensagens({Linguagens2::Traduz(506)}, [&] {
        escreve(janela, 1, 1, 2, QStringLiteral("Outra"));
        return 0;
    });
    // An EXPECT, so that a failure here still reaches the line that gives the permission back.
    EXPECT_EQ(janela.MSFG->TextMatrix(1, 2).toStdString(), "Grua");
    QFile::setPermissions(ficheiro(Base::ListaEq), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(JanelasIndicadores, EscInTheGridClosesAndTheWheelStaysWithinTheRows)
{
    for (int k = 0; k < 30; ++k)
        linha(Base::ListaEq, QStringLiteral("listaeq"), {{"data", QStringLiteral("jan/2024")}, {"Tipo", QString::number(k)}});
    frmControleEQlista janela;
    janela.setData(QStringLiteral("jan/2024"));
    ASSERT_TRUE(janela.load());
    // Without show() the isVisible() check after Esc would pass with nothing having closed.
    janela.show();
    // 30 records and the heading make 31 rows: the wheel goes from 29 down to 30, the last one,
    // and later from 2 up to 1, stopping below the heading.
    janela.MSFG->setTopRow(janela.MSFG->Rows() - 2);
    janela.MouseWheel(0, -120, 0, 0);
    EXPECT_EQ(janela.MSFG->TopRow(), janela.MSFG->Rows() - 1);
    janela.MSFG->setTopRow(2);
    janela.MouseWheel(0, 120, 0, 0);
    EXPECT_EQ(janela.MSFG->TopRow(), 1);
    int esc = ui::vbKeyEscape;
    janela.MSFG_KeyDown(esc, 0);
    EXPECT_FALSE(janela.isVisible());
    // Closing with Esc also stores the window's width, converted from pixels to twips.
    EXPECT_EQ(settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("ControleObrasEQW"), {}),
              QString::number(ui::twips::fromPixelsX(janela.width())));
}

TEST_F(JanelasIndicadores, TheEditorShowsWhatWasStoredAndAYearWithNothingSaysSo)
{
    meta(QStringLiteral("rh"), 0, 2024, 90.0, 60.0, 0, QStringLiteral("Média"));
    frmControleMetas janela;
    ASSERT_TRUE(janela.load());
    EXPECT_EQ(janela.MSFG->TextMatrix(1, frmControleMetas::ColAno).toStdString(), "2025"); // 2024's values, not stored yet
    escreve(janela, 1, 1, frmControleMetas::ColPonderacao, QStringLiteral("9"));
    // 9 is brought down to 5. The same write stores the goal for 2025, so the row now has an Id.
    EXPECT_EQ(janela.MSFG->TextMatrix(1, frmControleMetas::ColPonderacao).toStdString(), "5");
    EXPECT_FALSE(janela.MSFG->TextMatrix(1, frmControleMetas::ColId).isEmpty());

    // Not a number: told, nothing stored.
    comMensagens({Linguagens2::Traduz(6328)}, [&] {
        escreve(janela, 1, 1, frmControleMetas::ColCasas, QStringLiteral("x"));
        return 0;
    });
    EXPECT_EQ(janela.MSFG->TextMatrix(1, frmControleMetas::ColCasas).toStdString(), "0");

    // 2013 comes before 2024, the first year with a stored goal, and nothing is carried backwards.
    // A goal typed there is answered with a message.
    janela.VScroll1_Change(2013);
    comMensagens({Linguagens2::Traduz(6326)}, [&] {
        escreve(janela, 1, 1, frmControleMetas::ColMeta, QStringLiteral("3"));
        return 0;
    });
}
