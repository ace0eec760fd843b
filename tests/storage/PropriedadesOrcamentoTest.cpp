/*
 * Checks the Propriedades table of a budget, where a setting is found by its row's position and
 * the number of rows tells which layout a file has. Each test starts from a new budget; those that
 * need a certain number of rows rebuild the table with deixarLinhas and then look at it through
 * the calls under test.
 */
#include "FicheirosTeste.h"

#include "common/Globais.h"
#include "storage/PropriedadesOrcamento.h"
#include "support/Fixture.h"

namespace {

class PropriedadesOrcamentoTest : public FicheirosTeste
{
protected:
    void SetUp() override
    {
        FicheirosTeste::SetUp();
        criarBaseDados();
        criarOrcamentoComoNovo();
    }

    // The table as an older layout left it: n rows holding "r1", "r2", ...
    void deixarLinhas(int n)
    {
        // Deleting the rows does not restart the IDs, so the rows added next have higher IDs than
        // the deleted ones.
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Propriedades"));
        for (int i = 1; i <= n; ++i)
            PropriedadesOrcamento::Acrescentar(DbOrcamento, QStringLiteral("r%1").arg(i));
    }

    QList<db::Value> linhas()
    {
        QList<db::Value> out;
        for (int i = 1; i <= PropriedadesOrcamento::NumeroLinhas(DbOrcamento); ++i)
            out << PropriedadesOrcamento::Ler(DbOrcamento, i);
        return out;
    }
};

// Rows go by position in ID order, not by ID: the IDs of a file whose rows were rebuilt do not
// start at 1.
TEST_F(PropriedadesOrcamentoTest, RowsAreAddressedByPositionInIdOrder)
{
    deixarLinhas(16);
    // This confirms the premise of the test: no ID lies between 1 and 16, so a lookup by ID
    // instead of position would find none of these rows.
    EXPECT_GT(DbOrcamento.scalar(QStringLiteral("SELECT min(ID) FROM Propriedades")).toLong(), 16);
    PropriedadesOrcamento::Gravar(DbOrcamento, PropriedadesOrcamento::LinhaObra, QStringLiteral("Ponte"));
    PropriedadesOrcamento::Gravar(DbOrcamento, PropriedadesOrcamento::LinhaCaminhoPlano, QStringLiteral("C:\\Planos\\ponte.xml"));
    PropriedadesOrcamento::Acrescentar(DbOrcamento, QStringLiteral("2026-03-01"));

    EXPECT_EQ(PropriedadesOrcamento::Ler(DbOrcamento, 1).toText(), QStringLiteral("Ponte"));
    EXPECT_EQ(PropriedadesOrcamento::Ler(DbOrcamento, 2).toText(), QStringLiteral("r2"));
    // The plan path stays in row 16 once the plans' start dates follow it.
    EXPECT_EQ(PropriedadesOrcamento::Ler(DbOrcamento, 16).toText(), QStringLiteral("C:\\Planos\\ponte.xml"));
    EXPECT_EQ(PropriedadesOrcamento::Ler(DbOrcamento, 17).toText(), QStringLiteral("2026-03-01"));
    // With 17 rows, positions 0 and 18 read as null, while writing to 18 throws and adds no row.
    EXPECT_TRUE(PropriedadesOrcamento::Ler(DbOrcamento, 18).isNull());
    EXPECT_TRUE(PropriedadesOrcamento::Ler(DbOrcamento, 0).isNull());
    EXPECT_EQ(codigoDoErro([] { PropriedadesOrcamento::Gravar(DbOrcamento, 18, QStringLiteral("x")); }), db::ErrorCode::NoCurrentRecord);
    EXPECT_EQ(PropriedadesOrcamento::NumeroLinhas(DbOrcamento), 17);
}

TEST_F(PropriedadesOrcamentoTest, OlderLayoutsAreCompletedOneStepAfterTheOther)
{
    // Null, empty text and "False" are told apart in the comparison, so each added row must hold
    // the right kind of blank.
    const db::Value nulo;
    const db::Value vazio(QStringLiteral(""));
    const db::Value falso(QStringLiteral("False"));
    const struct
    {
        int linhas;
        QList<db::Value> acrescentadas;
    } casos[] = {
        {5, {nulo, nulo, nulo, nulo, nulo, nulo, falso, vazio, vazio, vazio, vazio}},
        {11, {falso, vazio, vazio, vazio, vazio}},
        {12, {vazio, vazio, vazio, vazio}},
        {15, {vazio}},
        {16, {}},
        {17, {}},
        {8, {}}, // not a layout the program ever made: left alone
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.linhas);
        deixarLinhas(caso.linhas);
        PropriedadesOrcamento::Completar(DbOrcamento);
        const QList<db::Value> todas = linhas();
        ASSERT_EQ(todas.size(), caso.linhas + caso.acrescentadas.size());
        EXPECT_EQ(todas.mid(caso.linhas), caso.acrescentadas);
        EXPECT_EQ(todas.first().toText(), QStringLiteral("r1"));
        // The rebuilt rows hold texts such as r5, which do not read as true, so completing an
        // older file must never leave it locked.
        EXPECT_FALSE(PropriedadesOrcamento::Bloqueado(DbOrcamento));
    }
}

TEST_F(PropriedadesOrcamentoTest, LockFlagIsSetOnlyWhenItReadsAsTrue)
{
    const struct
    {
        db::Value valor;
        bool bloqueado;
    } casos[] = {
        {QStringLiteral(""), false}, {db::Value(), false},     {QStringLiteral("False"), false}, {QStringLiteral("0"), false},
        {QStringLiteral("True"), true}, {QStringLiteral("true"), true}, {QStringLiteral("-1"), true}, {QStringLiteral("talvez"), false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(db::toDebugString(caso.valor).toStdString());
        PropriedadesOrcamento::Gravar(DbOrcamento, PropriedadesOrcamento::LinhaBloqueio, caso.valor);
        EXPECT_EQ(PropriedadesOrcamento::Bloqueado(DbOrcamento), caso.bloqueado);
    }
}

} // namespace
