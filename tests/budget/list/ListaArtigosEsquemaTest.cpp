/*
 * Checks how opening a budget and a price database adds the tables, columns and index that the
 * article list needs. Most tests build the fixture, strip both open files back to an older shape
 * with comoFicheirosAntigos, run ActualizaFicheiros and read the result through the global
 * connections DbOrcamento and DbBaseDados. Two conditions hold writing back: a locked budget stays
 * as it is, and the price database is left alone outside administrator mode. The stripping has to
 * come before the file is locked or its bytes are recorded, since it writes to the files itself.
 */
#include "budget/FixtureOrcamento.h"
#include "budget/pricedb/SegurancaBaseDados.h"
#include "budget/list/ListaArtigosEsquema.h"

#include "common/Globais.h"
#include "storage/EsquemaFicheiros.h"
#include "support/Fixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using ListaArtigosEsquema::ActualizaFicheiros;

// The budget and the price database as an older version left them: without what the list adds
// (a new file has it all).
void comoFicheirosAntigos()
{
    // Works on a copy of the table definition: the columns and the index are taken out of the
    // copy, and rebuildTable then gives the table that shape. Column names are compared without
    // regard to case.
    db::TableDef artigos = *DbOrcamento.tableDef(QStringLiteral("Artigos"));
    std::erase_if(artigos.fields, [](const db::FieldDef &f) {
        for (const db::FieldDef &c : EsquemaFicheiros::CamposListaArtigos())
            if (c.name.compare(f.name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    });
    std::erase_if(artigos.indexes, [](const db::IndexDef &i) { return i.name == EsquemaFicheiros::IndiceBoldArtigos().name; });
    DbOrcamento.rebuildTable(artigos);
    DbOrcamento.dropTable(QStringLiteral("Notas"));
    DbOrcamento.dropTable(QStringLiteral("FicheirosAutos"));
    DbBaseDados.dropTable(QStringLiteral("Notas"));
}

db::FieldType tipoDe(const QString &campo)
{
    const auto def = DbOrcamento.tableDef(QStringLiteral("Artigos"));
    const db::FieldDef *f = def ? def->field(campo) : nullptr;
    // A missing column is reported as Counter. The tests expect Text or Long, so a column that was
    // not created fails the comparison without a null pointer being read.
    return f ? f->type : db::FieldType::Counter;
}

TEST(ListaArtigosEsquema, AnOldBudgetGainsOnlyThePlanningColumnsItLacks)
{
    FixtureOrcamento f;
    comoFicheirosAntigos();
    // One planning column is put in beforehand, as text, while distribuicao_recursos is still
    // missing. The update must add the others around it and not fail on the duplicate name.
    DbOrcamento.addField(QStringLiteral("Artigos"), db::FieldDef::text(QStringLiteral("datainicio"), 20, true));
    EXPECT_TRUE(ActualizaFicheiros(DbOrcamento, DbBaseDados).isEmpty());
    for (const char *c : {"ultimoutilizador", "verificadopor", "duracao", "datainiciomaistarde", "distribuicao_recursos"})
        EXPECT_TRUE(DbOrcamento.hasField(QStringLiteral("Artigos"), QLatin1String(c))) << c;
    EXPECT_EQ(tipoDe(QStringLiteral("datainicio")), db::FieldType::Text) << "a column already there stays as it is";
    // This column comes out as Text here but as Long in the next test, where distribuicao_recursos
    // was already there. The type thus shows which of the two ways created it.
    EXPECT_EQ(tipoDe(QStringLiteral("distribuicao_pagamentos")), db::FieldType::Text);
    EXPECT_TRUE(DbOrcamento.tableDef(QStringLiteral("Artigos"))->index(QStringLiteral("bold")));
    EXPECT_TRUE(DbOrcamento.hasTable(QStringLiteral("FicheirosAutos")));
}

TEST(ListaArtigosEsquema, OnlyAMissingResourceDistributionBringsThePlanningColumns)
{
    FixtureOrcamento f;
    comoFicheirosAntigos();
    DbOrcamento.addField(QStringLiteral("Artigos"), db::FieldDef::text(QStringLiteral("distribuicao_recursos")));
    ActualizaFicheiros(DbOrcamento, DbBaseDados);
    EXPECT_FALSE(DbOrcamento.hasField(QStringLiteral("Artigos"), QStringLiteral("datainicio")));
    EXPECT_EQ(tipoDe(QStringLiteral("distribuicao_pagamentos")), db::FieldType::Long);
}

// The price database's administrator mode, on for a test and put back after it.
class ModoAdministrador
{
public:
    // The initialiser reads the current mode before the body changes it; the other way round the
    // destructor would restore the test's own value.
    explicit ModoAdministrador(bool ligado) : m_antes(ModoAdministradorActivo()) { DefineModoAdministrador(ligado); }
    ~ModoAdministrador() { DefineModoAdministrador(m_antes); }

private:
    bool m_antes;
};

TEST(ListaArtigosEsquema, NotesStartFromThePriceDatabaseAndASecondOpeningAddsNothing)
{
    FixtureOrcamento f;
    comoFicheirosAntigos();
    // Declared after the fixture, so it is destroyed first and the mode is back before the fixture
    // goes.
    ModoAdministrador administrador(true);
    ActualizaFicheiros(DbOrcamento, DbBaseDados);
    EXPECT_EQ(DbBaseDados.scalar(QStringLiteral("SELECT COUNT(*) FROM Notas")).toLong(), 1);
    EXPECT_EQ(DbBaseDados.scalar(QStringLiteral("SELECT Rodape FROM Notas")).toText(), EsquemaFicheiros::RodapeNotasPorOmissao());
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Cabecalho FROM Notas")).toText(), EsquemaFicheiros::CabecalhoNotasPorOmissao());

    // A budget without notes takes the price database's, as edited.
    DbBaseDados.execute(fixtureDoor(), QStringLiteral("UPDATE Notas SET Cabecalho = 'Caros clientes:'"));
    // Without this drop the budget would keep the default notes it got from the first call, and
    // the edited heading would not be taken over.
    DbOrcamento.dropTable(QStringLiteral("Notas"));
    ActualizaFicheiros(DbOrcamento, DbBaseDados);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Cabecalho FROM Notas")).toText(), QStringLiteral("Caros clientes:"));

    const auto antes = DbOrcamento.tableDef(QStringLiteral("Artigos"))->fields.size();
    EXPECT_TRUE(ActualizaFicheiros(DbOrcamento, DbBaseDados).isEmpty());
    EXPECT_EQ(DbOrcamento.tableDef(QStringLiteral("Artigos"))->fields.size(), antes);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Notas")).toLong(), 1);
    EXPECT_EQ(DbBaseDados.scalar(QStringLiteral("SELECT COUNT(*) FROM Notas")).toLong(), 1);
}

TEST(ListaArtigosEsquema, OutsideItsAdministratorModeThePriceDatabaseIsNotWritten)
{
    FixtureOrcamento f;
    comoFicheirosAntigos();
    ModoAdministrador administrador(false);
    ASSERT_FALSE(DbBaseDados.hasTable(QStringLiteral("Notas")));
    QFile ficheiro(f.caminhoBaseDados());
    ASSERT_TRUE(ficheiro.open(QIODevice::ReadOnly));
    const QByteArray antes = ficheiro.readAll();
    // Closed so that the later open starts again at the first byte; the comparison then covers the
    // whole file.
    ficheiro.close();

    EXPECT_TRUE(ActualizaFicheiros(DbOrcamento, DbBaseDados).isEmpty());
    EXPECT_FALSE(DbBaseDados.hasTable(QStringLiteral("Notas")));
    ASSERT_TRUE(ficheiro.open(QIODevice::ReadOnly));
    EXPECT_EQ(ficheiro.readAll(), antes);
    // The budget still gets its notes, from the default texts.
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Cabecalho FROM Notas")).toText(), EsquemaFicheiros::CabecalhoNotasPorOmissao());
}

TEST(ListaArtigosEsquema, ALockedBudgetIsReadAsItIs)
{
    FixtureOrcamento f;
    comoFicheirosAntigos();
    f.reabre(true);
    // Recorded after the reopening, so that a difference can come only from the update.
    const QByteArray antes = f.conteudo();
    EXPECT_TRUE(ActualizaFicheiros(DbOrcamento, DbBaseDados).isEmpty());
    EXPECT_FALSE(DbOrcamento.hasTable(QStringLiteral("Notas")));
    EXPECT_EQ(f.conteudo(), antes);
}

} // namespace
