/*
 * Drives the stores behind the indicator windows (the firm's months, the equipment list and the
 * yearly goals) against real database files, then the sum text over a selected grid range. Most
 * cases seed rows, load them as a window would, save an edit through what was loaded and load
 * again. What a load returns matters to the save that follows, because it carries the row ids and
 * the values shown. The cases also check that loading alone leaves the file as it was.
 */
#include "FixtureIndicadores.h"

#include "common/Linguagens2.h"
#include "firm/Metas.h"
#include "indicators/data/EditorMetas.h"
#include "indicators/data/MesesFirma.h"
#include "indicators/data/ListaEquipamentos.h"
#include "indicators/quality/JanelaIndicadores.h"
#include "platform/ui/FlexGrid.h"

namespace le = ListaEquipamentos;

class DadosIndicadores : public FixtureIndicadores
{
protected:
    // Gives back the new row's id, which the saves are later compared with. The fields in mais are
    // appended to the three defaults and do not replace them, so pass only other columns.
    qint64 mesOutros(const QDate &mes, const Campos &mais = {})
    {
        Campos c = {{"data", db::Value(mes)}, {"marketing", db::Value(QString())}, {"CustosIndiretos", db::Value(100.0)}};
        c.insert(c.end(), mais.begin(), mais.end());
        return linha(Base::Outros, QStringLiteral("outros"), c);
    }

    // The month goes in as text, so a case can store it in either spelling, "dez/2023" or
    // "2023-12-01".
    qint64 equipamento(const QString &data, const QString &tipo, const QString &estado = QStringLiteral("3"))
    {
        return linha(Base::ListaEq, QStringLiteral("listaeq"),
                     {{"data", data}, {"Tipo", tipo}, {"nome", QString(QStringLiteral("N ") + tipo)}, {"datafb", QStringLiteral("2010-05-01")},
                      {"Estado", estado}, {"Obs", QStringLiteral("o")}});
    }

    // Opens its own read-only connection for each count, so the number comes from the file and not
    // from anything a loader holds.
    qint64 conta(Base b, const QString &sql, const db::Params &p = {})
    {
        db::Database f = db::Database::open(ficheiro(b), db::Database::Mode::ReadOnly);
        return f.scalar(sql, p).toLong();
    }
};

TEST_F(DadosIndicadores, MissingMonthsAreShownNotStoredAndTheFirstCommitAddsOneRow)
{
    mesOutros(QDate(2024, 10, 1));
    mesOutros(QDate(2024, 11, 1));
    const QByteArray antes = bytes(ficheiro(Base::Outros));
    const std::vector<MesesFirma::Mes> meses = MesesFirma::Carrega(pasta, MesesFirma::Janela::CustosIndiretos, Relogio::Hoje());
    ASSERT_EQ(meses.size(), 5u);
    // October and November are stored and today falls in February 2025, so places 2 to 4 are
    // December, January and February, filled in by the load.
    EXPECT_EQ(meses[2].mes, QDate(2024, 12, 1));
    EXPECT_EQ(meses[4].mes, QDate(2025, 2, 1));
    EXPECT_FALSE(meses[4].id);
    // The month without a row shows the 100 of the last stored month, November.
    EXPECT_EQ(meses[4].campo(QStringLiteral("CustosIndiretos")).toDouble(), 100.0);
    EXPECT_EQ(bytes(ficheiro(Base::Outros)), antes);

    // February's value is typed: one row, and a second loader sees it stored.
    EXPECT_TRUE(MesesFirma::Grava(pasta, {meses[4]}, {{QStringLiteral("marketing"), QStringLiteral("40")}}).resultado.saved());
    // A stale list finds the row stored meanwhile and the value it did not show: nothing written.
    const MesesFirma::Gravacao velha = MesesFirma::Grava(pasta, {meses[4]}, {{QStringLiteral("marketing"), QStringLiteral("41")}});
    // meses[4] was loaded before the row existed, so it still has no id and an empty marketing,
    // while the table now holds 40.
    EXPECT_EQ(velha.resultado.outcome, db::SaveResult::Outcome::Conflict);
    EXPECT_EQ(velha.resultado.stored.toText().toStdString(), "40");
    EXPECT_EQ(conta(Base::Outros, QStringLiteral("SELECT COUNT(*) FROM outros")), 3);
    const std::vector<MesesFirma::Mes> depois = MesesFirma::Carrega(pasta, MesesFirma::Janela::RH, Relogio::Hoje());
    // December and January are still there to be typed into.
    ASSERT_EQ(depois.size(), 5u);
    ASSERT_TRUE(depois[4].id);
    EXPECT_EQ(depois[4].campo(QStringLiteral("marketing")).toText().toStdString(), "40");
    // The row added by typing marketing also stored the carried 100, not just the typed field.
    EXPECT_EQ(depois[4].campo(QStringLiteral("CustosIndiretos")).toDouble(), 100.0);
    EXPECT_FALSE(depois[3].id);
    EXPECT_EQ(depois[3].mes, QDate(2025, 1, 1));
    EXPECT_EQ(depois[3].campo(QStringLiteral("ntrabalhadores")).toLong(), 0);
}

// Today is in February 2025, so a last month of June leaves no gap to fill: the list ends at the
// stored row.
TEST_F(DadosIndicadores, ALastMonthInTheFutureIsShownAsItIsAndAnEmptyTableHasNoMonths)
{
    EXPECT_TRUE(MesesFirma::Carrega(pasta, MesesFirma::Janela::Outros, Relogio::Hoje()).empty());
    mesOutros(QDate(2025, 6, 1));
    const auto meses = MesesFirma::Carrega(pasta, MesesFirma::Janela::Outros, Relogio::Hoje());
    ASSERT_EQ(meses.size(), 1u);
    EXPECT_EQ(meses[0].mes, QDate(2025, 6, 1));
}

TEST_F(DadosIndicadores, OneValueIntoSeveralMonthsIsOneTransactionByIdAndOnlyThatField)
{
    const qint64 a = mesOutros(QDate(2024, 12, 1), {{"formacaoqualidade", QStringLiteral("7")}});
    const qint64 b = mesOutros(QDate(2025, 1, 1));
    const qint64 c = mesOutros(QDate(2025, 2, 1));
    auto meses = MesesFirma::Carrega(pasta, MesesFirma::Janela::Outros, Relogio::Hoje());
    // Bottom-up selection, as the user dragged it.
    const auto ids = MesesFirma::Grava(pasta, {meses[2], meses[1], meses[0]}, {{QStringLiteral("MARKETING"), QStringLiteral("9")}}).ids;
    // The ids come back in the order the months were passed, not in date order.
    EXPECT_EQ(ids, (std::vector<qint64>{c, b, a}));
    // The field was passed as MARKETING, so its name matches the column whatever the case.
    EXPECT_EQ(conta(Base::Outros, QStringLiteral("SELECT COUNT(*) FROM outros WHERE marketing = '9'")), 3);
    EXPECT_EQ(conta(Base::Outros, QStringLiteral("SELECT COUNT(*) FROM outros WHERE formacaoqualidade = '7'")), 1);
    EXPECT_THROW(MesesFirma::Grava(pasta, meses, {{QStringLiteral("data; DROP TABLE outros"), QStringLiteral("1")}}), db::DbError);
}

TEST_F(DadosIndicadores, EquipmentCopyTakesTheMonthBeforeEachTimeAndAWrongClassIsEmptied)
{
    equipamento(QStringLiteral("dez/2023"), QStringLiteral("Grua"));
    equipamento(QStringLiteral("2023-12-01"), QStringLiteral("Carrinha")); // written on another machine
    equipamento(QStringLiteral("nov/2023"), QStringLiteral("Velha"));
    equipamento(QStringLiteral("jan/2024"), QStringLiteral("Já"));
    const QDate jan(2024, 1, 1);
    // Both spellings of December count as the month before; November's row stays out, which gives
    // 2.
    EXPECT_EQ(le::CopiaMesAnterior(pasta, jan, QStringLiteral("jan/2024")), 2);
    std::vector<le::Linha> linhas = le::Carrega(pasta, jan);
    // The two copies and the row January already had. They come ordered by type, not by insertion.
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0].tipo.toStdString(), "Carrinha");
    EXPECT_EQ(linhas[2].tipo.toStdString(), "Já");
    // A second copy does not look for rows already copied: 3 + 2 = 5.
    EXPECT_EQ(le::CopiaMesAnterior(pasta, jan, QStringLiteral("jan/2024")), 2);
    EXPECT_EQ(le::Carrega(pasta, jan).size(), 5u);

    const qint64 id = linhas[0].id;
    // Read again before each save, so the row passed carries the values the previous save left.
    const auto primeira = [&] { return le::Carrega(pasta, jan)[0]; };
    le::Grava(pasta, {primeira()}, le::ColEstado, QStringLiteral("5"));
    le::Grava(pasta, {primeira()}, le::ColNome, QStringLiteral("Nova"));
    le::Grava(pasta, {primeira()}, le::ColData, QStringLiteral("fev/2024")); // never stored
    linhas = le::Carrega(pasta, jan);
    EXPECT_EQ(linhas[0].id, id);
    // Class 5 was not accepted and left the field empty instead of keeping the old 3.
    EXPECT_TRUE(linhas[0].estado.isEmpty());
    EXPECT_EQ(linhas[0].nome.toStdString(), "Nova");
    le::Grava(pasta, {primeira()}, le::ColEstado, QStringLiteral("3"));
    EXPECT_EQ(le::Carrega(pasta, jan)[0].estado.toStdString(), "3");
    EXPECT_TRUE(le::Carrega(pasta, QDate(2023, 6, 1)).empty());
}

TEST_F(DadosIndicadores, TheEditorShowsAnEmptyYearFromTheYearBeforeAndCopiesItOnItsFirstSave)
{
    meta(QStringLiteral("outros"), 0, 2024, 90.0, 60.0, 1, QStringLiteral("Média"));
    meta(QStringLiteral("outros"), 2, 2024, db::Value(), 1.0);
    db::Database f = db::Database::open(ficheiro(Base::Metas));
    // Without the table the first call has to create it and says so; the second finds it and
    // returns false.
    f.dropTable(QStringLiteral("tipometas"));
    EXPECT_TRUE(EditorMetas::CriaTipoMetasSeFaltar(f));
    EXPECT_FALSE(EditorMetas::CriaTipoMetasSeFaltar(f));
    const auto indicadores = EditorMetas::Indicadores(f, 2025);
    ASSERT_EQ(indicadores.size(), 2u);

    const QByteArray antes = bytes(ficheiro(Base::Metas));
    EditorMetas::Ano ano = EditorMetas::CarregaAno(f, indicadores, 2025);
    EXPECT_TRUE(ano.copia());
    ASSERT_TRUE(ano.valores[1]);
    // valores follows the indicators' positions, so place 1 is column 2. Its Null goal is shown as
    // -1.
    EXPECT_EQ(ano.valores[1]->meta.toDouble(), -1.0);
    EXPECT_EQ(bytes(ficheiro(Base::Metas)), antes);

    // A weight of 9 is stored as 5, into the copy the save makes first.
    EXPECT_TRUE(EditorMetas::Grava(f, ano, indicadores, {0}, 10, db::Value(9)).resultado.saved());
    // Only the first indicator was edited, yet both rows of 2024 were copied into 2025.
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT COUNT(*) FROM metas WHERE ano = 2025")).toLong(), 2);
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT ponderacao FROM metas WHERE ano = 2025 AND coluna = 0")).toLong(), 5);
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT meta FROM metas WHERE ano = 2025 AND coluna = 0")).toDouble(), 90.0);

    // A type typed in 2025 holds for 2024 as well.
    ano = EditorMetas::CarregaAno(f, indicadores, 2025);
    // The save gave 2025 rows of its own, so it is no longer shown from 2024.
    EXPECT_FALSE(ano.copia());
    EditorMetas::Grava(f, ano, indicadores, {1}, 6, QStringLiteral("Total do Ano"));
    ui::FlexGrid g;
    g.setCols(3);
    g.setRows(8);
    TonsGrelha::EscreveLinhas(g, Metas::LinhasMetas(QStringLiteral("outros"), Metas::GoalStore::Carrega(f), 2024, g.Cols()));
    EXPECT_TRUE(g.TextMatrix(5, 2).isEmpty()); // its goal is Null: no goal rows
    EXPECT_EQ(Metas::GoalStore::Carrega(f).meta(QStringLiteral("outros"), 2, 2024)->tipo.value_or(QString()).toStdString(),
              "Total do Ano");
    EXPECT_EQ(Metas::GoalStore::Carrega(f).tipo(QStringLiteral("outros"), 2).value_or(QString()).toStdString(), "Total do Ano");

    // 2020 has nothing and neither has 2019: nothing is written.
    const EditorMetas::Ano vazio = EditorMetas::CarregaAno(f, indicadores, 2020);
    // With no year to copy from, the save reports semMetas and adds no row.
    EXPECT_TRUE(EditorMetas::Grava(f, vazio, indicadores, {0, 1}, 7, 1.0).semMetas);
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT COUNT(*) FROM metas WHERE ano = 2020")).toLong(), 0);
}

TEST(JanelaIndicadoresSoma, SumsTheNumbersOfSeveralRowsOfOneColumn)
{
    // The caption "Soma" comes from the text table.
    Linguagens2::CarregaTextos();
    // The expected text has a decimal comma, so the locale is set here and not taken from the
    // machine.
    FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
    ui::FlexGrid g;
    g.setCols(3);
    g.setRows(4);
    g.setTextMatrix(1, 2, QStringLiteral("12"));
    g.setTextMatrix(2, 2, QStringLiteral("x"));
    g.setTextMatrix(3, 2, QStringLiteral("3"));
    // Selected from the bottom up. The "x" is skipped, so 12 + 3 gives 15.
    g.select(3, 2, 1, 2);
    ASSERT_TRUE(JanelaIndicadores::TextoSoma(g));
    EXPECT_EQ(JanelaIndicadores::TextoSoma(g)->toStdString(), "Soma= 15,00");
    // A range across two columns gives no sum, and neither does the single cell below.
    g.select(1, 1, 3, 2);
    EXPECT_FALSE(JanelaIndicadores::TextoSoma(g));
    g.select(1, 2, 1, 2);
    EXPECT_FALSE(JanelaIndicadores::TextoSoma(g));
    // The setting outlives the test, so it is cleared for those that run after it.
    FuncoesPublicas::setRegionalSettings(std::nullopt);
}
