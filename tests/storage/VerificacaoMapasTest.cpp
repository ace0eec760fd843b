// The comparison-map schema check: a new budget holds the whole map schema from its creator and
// the check finds nothing to do; older layouts are brought up to it with their rows kept; a
// read-only file is only looked at.

#include "FicheirosTeste.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/Recordset.h"
#include "storage/BasesDeDados.h"
#include "storage/EsquemaFicheiros.h"
#include "storage/ModuleCriarTabelasECamposMC.h"
#include "support/Fixture.h"

namespace {

using ModuleCriarTabelasECamposMC::VerificaTabelasECampos;

// The names come back in the table's own field order. A table that is not there gives an empty
// list, so a comparison against the expected names fails instead of reading a missing definition.
QStringList verificacaoCampos(const db::Database &base, const QString &tabela)
{
    QStringList out;
    if (const auto def = base.tableDef(tabela))
        for (const auto &f : def->fields)
            out << f.name;
    return out;
}

class VerificacaoMapasTest : public FicheirosTeste
{
protected:
    void SetUp() override
    {
        FicheirosTeste::SetUp();
        criarBaseDados();
        criarOrcamentoComoNovo();
    }
};

TEST_F(VerificacaoMapasTest, ANewBudgetHoldsTheWholeSchemaAndTheCheckLeavesItAsItIs)
{
    // The bytes are taken before the check runs, so a write that left the schema looking the same
    // would still show up in the comparison afterwards.
    const QByteArray antes = conteudoDoFicheiro(CaminhoOrcamento);
    EXPECT_TRUE(VerificaTabelasECampos(DbOrcamento).isEmpty());
    EXPECT_EQ(conteudoDoFicheiro(CaminhoOrcamento), antes);

    // The list follows the order the fields stand in the table, since comparing string lists is
    // sensitive to order. It comes to 5 names here, 12 from ne1 to ne12 and 12 more below, 29 in
    // all.
    QStringList mapas = {"ID", "MapaComparativo", "Concluido", "Arquivado", "fornecedor"};
    for (int n = 1; n <= 12; ++n)
        mapas << QStringLiteral("ne%1").arg(n);
    mapas << QStringList{"NEncomenda", "data",  "NIF",      "TipoFoiDefinido",  "EFornecedor",      "Contrato",
                         "compraplaneada", "Grupo", "Pasta", "valoradjudicacao", "valororcamentado", "nomeempresa"};
    EXPECT_EQ(verificacaoCampos(DbOrcamento, QStringLiteral("MapasComparativos")), mapas);
    EXPECT_EQ(verificacaoCampos(DbOrcamento, QStringLiteral("Faturas")),
              QStringList({"ID", "MapaComparativoID", "data", "referencia", "descricao", "valor", "observacoes", "cliente"}));
    for (const char *t : {"ControleConsultasObra", "ReceitasEMO", "FaturasReceitasEMO"})
        EXPECT_TRUE(DbOrcamento.hasTable(QString::fromLatin1(t))) << t;

    // Each table as the definition gives it: every field with its type, length and "" permission.
    for (const auto &t : EsquemaFicheiros::DefinicaoMapasComparativos()) {
        SCOPED_TRACE(t.nome.toStdString());
        const auto def = DbOrcamento.tableDef(t.nome);
        ASSERT_TRUE(def.has_value());
        // The sizes are asserted, not merely expected, because the loop below uses one index for
        // both lists and would read past the end of a shorter one.
        ASSERT_EQ(def->fields.size(), t.campos.size());
        for (std::size_t n = 0; n < t.campos.size(); ++n) {
            EXPECT_EQ(def->fields[n].name, t.campos[n].def.name);
            EXPECT_EQ(def->fields[n].type, t.campos[n].def.type) << t.campos[n].def.name.toStdString();
            EXPECT_EQ(def->fields[n].effectiveSize(), t.campos[n].def.effectiveSize()) << t.campos[n].def.name.toStdString();
            EXPECT_EQ(def->fields[n].allowZeroLength, t.campos[n].def.allowZeroLength) << t.campos[n].def.name.toStdString();
        }
    }

    // Each row gives a table, the name of its composite index and that index's fields joined by
    // commas. Order and letter case both count: "Ordem,MapaComparativoID" would not match the row
    // for EmpresasMapaComparativo.
    const struct
    {
        const char *tabela, *indice, *campos;
    } compostos[] = {
        {"AssociacaoAMapasComparativos", "AssociacaoINDEX", "MapaComparativoID"},
        {"EmpresasMapaComparativo", "EmpresasMapaComparativoINDEX", "MapaComparativoID,Ordem"},
        {"ArtigosMapaComparativo", "ArtigosMapaComparativoINDEX", "MapaComparativoID,ordem,ArtigoID"},
        {"LinhasAdicionaisMapaComparativo", "LinhasAdicionaisMapaComparativoINDEX", "MapaComparativoID,Ordem,ArtigoID"},
        {"PrecosLinhasAdicionais", "PrecosLinhasAdicionaisINDEX", "MapaComparativoID,LinhaadicionalID,Empresa"},
        {"PrecosMapaComparativo", "PrecosMapaComparativoINDEX", "MapaComparativoID,ArtigoID,Empresa"},
    };
    for (const auto &c : compostos) {
        // The definition is held in a named variable because the index pointer taken from it below
        // points into it, and would dangle if the definition were a temporary.
        const std::optional<db::TableDef> def = DbOrcamento.tableDef(QString::fromLatin1(c.tabela));
        ASSERT_TRUE(def) << c.tabela;
        const db::IndexDef *i = def->index(QString::fromLatin1(c.indice));
        ASSERT_NE(i, nullptr) << c.indice;
        EXPECT_FALSE(i->primary);
        EXPECT_EQ(i->fields.join(QLatin1Char(',')), QString::fromLatin1(c.campos)) << c.indice;
    }
}

// Files made before: the primary key of the proposals under the composite's name, a file without
// the additional lines, one without the map register itself, one that lost only the invoices.
TEST_F(VerificacaoMapasTest, OlderLayoutsAreBroughtUpWithTheirRowsKept)
{
    // Starts from a complete schema, so whatever is missing later is what the drops below took
    // away.
    ASSERT_TRUE(VerificaTabelasECampos(DbOrcamento).isEmpty());
    DbOrcamento.dropTable(QStringLiteral("Faturas"));
    const db::TableDef &actual = EsquemaFicheiros::Tabela(EsquemaFicheiros::TabelasMapasComparativos(),
                                                          QStringLiteral("EmpresasMapaComparativo"));
    // Works on a copy, so renaming the key leaves the shared definition as it is. The check then
    // has to give the primary key back its own name, ID, and leave the composite's name to an
    // index that is not primary.
    db::TableDef antiga = actual;
    for (db::IndexDef &i : antiga.indexes)
        if (i.primary)
            i.name = QStringLiteral("EmpresasMapaComparativoINDEX");
    DbOrcamento.dropTable(antiga.name);
    DbOrcamento.createTable(antiga);
    // The four inserts take the IDs 1 to 4, in the order of the names.
    for (const char *e : {"Alfa", "Beta", "Gama", "Delta"})
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO EmpresasMapaComparativo (MapaComparativoID, Empresa, Ativo, Ordem) VALUES (1, ?, 1, 1)"),
                            {QString::fromLatin1(e)});
    // Removing Delta leaves 3 as the highest ID stored while 4 has already been given out. This
    // gap is what lets the insert near the end tell a kept counter from one worked out again from
    // the rows.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM EmpresasMapaComparativo WHERE Empresa = 'Delta'"));
    DbOrcamento.dropTable(QStringLiteral("LinhasAdicionaisMapaComparativo"));
    DbOrcamento.dropTable(QStringLiteral("MapasComparativos"));

    // An empty list after the drops means that everything missing was put back, as the list names
    // what is still lacking when the check ends.
    EXPECT_TRUE(VerificaTabelasECampos(DbOrcamento).isEmpty());
    EXPECT_TRUE(DbOrcamento.hasTable(QStringLiteral("Faturas")));

    db::Recordset rs = DbOrcamento.openRecordset(QStringLiteral("SELECT ID, Empresa FROM EmpresasMapaComparativo ORDER BY ID"));
    QStringList linhas;
    for (; !rs.eof(); rs.moveNext())
        linhas << QStringLiteral("%1 %2").arg(rs.value(0).toLong()).arg(rs.value(1).toText());
    // Each row must keep its ID as well as its name, since other tables refer to proposals by
    // number. A rebuild that numbered the rows afresh could pass a test on names alone.
    EXPECT_EQ(linhas, QStringList({"1 Alfa", "2 Beta", "3 Gama"}));
    const auto empresas = DbOrcamento.tableDef(QStringLiteral("EmpresasMapaComparativo"));
    ASSERT_NE(empresas->index(QStringLiteral("ID")), nullptr);
    EXPECT_TRUE(empresas->index(QStringLiteral("ID"))->primary);
    EXPECT_FALSE(empresas->index(QStringLiteral("EmpresasMapaComparativoINDEX"))->primary);
    // With IDs 1 to 3 left, a counter restarted from the rows would give 4, the number Delta had.
    // The expected 5 shows that numbering goes on from where the old table stopped.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO EmpresasMapaComparativo (Empresa) VALUES ('Nova')"));
    EXPECT_EQ(DbOrcamento.lastInsertId(), 5);

    // The table creator makes its own fields, the field creators the rest after them: the merged-map
    // id too, though the table it is tested on has it.
    EXPECT_EQ(verificacaoCampos(DbOrcamento, QStringLiteral("LinhasAdicionaisMapaComparativo")),
              QStringList({"ID", "MapaComparativoID", "ArtigoID", "Ordem", "Art", "Descricao", "Unidade", "QuantidadeComp",
                           "PrecoComp", "Obs", "QuantidadeCompra", "ArtigoCompra", "DescricaoCompra", "UnidadeCompra", "MapaUnidoID"}));
    // The same 29 fields that a new budget has: 5 leading ones, ne1 to ne12 and the 12 after them.
    EXPECT_EQ(verificacaoCampos(DbOrcamento, QStringLiteral("MapasComparativos")).size(), 29);
}

TEST_F(VerificacaoMapasTest, ReadOnlyFileIsOnlyLookedAtAndTheWindowSaysWhy)
{
    ASSERT_TRUE(VerificaTabelasECampos(DbOrcamento).isEmpty());
    DbOrcamento.dropTable(QStringLiteral("Faturas"));
    // The writable connection is closed before the same path is opened again, so the check meets
    // the file through the read-only connection alone.
    DbOrcamento.close();
    DbOrcamento = db::Database::open(CaminhoOrcamento, db::Database::Mode::ReadOnly);
    // Taken after the drop and the reopening, so the comparison at the end covers only the two
    // checks and the showing of the message.
    const QByteArray antes = conteudoDoFicheiro(CaminhoOrcamento);

    // Unlike the writable case, the missing table cannot be created, so its name is returned.
    EXPECT_EQ(VerificaTabelasECampos(DbOrcamento), QStringList({"Faturas"}));
    // The check says nothing itself: the window that cannot open tells why.
    MsgBoxCentrada::Mensagens avisos;
    EXPECT_FALSE(ModuleCriarTabelasECamposMC::VerificaTabelasECamposParaAbrir(avisos));
    EXPECT_TRUE(scriptedHost().drained());
    // The answer is scripted only now, after the check has run, which ties the message to the call
    // that shows the collected notices. The script being drained afterwards proves that the
    // message did appear.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Faturas"));
    MsgBoxCentrada::MostraMensagens(avisos);
    EXPECT_TRUE(scriptedHost().drained());

    EXPECT_EQ(conteudoDoFicheiro(CaminhoOrcamento), antes);
}

TEST_F(VerificacaoMapasTest, ProposalNameRefusesTheEmptyTextAndTakesASpace)
{
    ASSERT_TRUE(VerificaTabelasECampos(DbOrcamento).isEmpty());
    // The empty text is bound as a parameter, and the test asks for the zero-length error in
    // particular, so a refusal for some other reason would not pass.
    EXPECT_EQ(codigoDoErro([] {
                  DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO EmpresasMapaComparativo (MapaComparativoID, Empresa) VALUES (1, ?)"),
                                      {QString()});
              }),
              db::ErrorCode::ZeroLength);
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO EmpresasMapaComparativo (MapaComparativoID, Empresa) VALUES (1, ?)"),
                        {QStringLiteral(" ")});
    // The query has no WHERE: the refused insert must have left no row, so the single space is the
    // one name there is to read. It must also come back untrimmed.
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Empresa FROM EmpresasMapaComparativo")).toText(), QStringLiteral(" "));
}

} // namespace
