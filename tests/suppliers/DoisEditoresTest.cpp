/*
 * Checks what happens when two connections edit one supplier record and both save. A session reads
 * its record when it is created, gathers changes in memory and, on saving, hands over both the
 * values it read and the new ones, which is what lets the save notice that a field has moved on.
 * The tests therefore create the sessions before the other side writes; creating one later would
 * hide the conflict. Changes to different fields must both survive, a change to the same field
 * must be refused, and a deleted record must not come back.
 */
#include "suppliers/FixtureFornecedores.h"

#include "suppliers/data/FichaFornecedor.h"
#include "suppliers/data/FornecedoresPot.h"
#include "suppliers/data/SelecaoFornecedores.h"
#include "support/Fixture.h"

#include <functional>
#include <map>
#include <memory>

namespace {

// One editor of the suppliers' register as two workstations drive it, each on its own connection
// to the shared file: it reads the supplier, its user changes a field, it saves.
struct Sessao
{
    // Only notes the change in memory; nothing reaches the database until grava is called.
    std::function<void(const QString &campo, const QString &valor)> muda;
    std::function<db::SaveResult()> grava;
};
using Editor = std::function<Sessao(db::Database &base, qint64 chave)>;

// The record is read here, at the moment of the call, and must exist because the result of Le is
// dereferenced at once. The connection is captured by reference, so it has to outlive the returned
// session.
Sessao sessaoFicha(db::Database &base, qint64 codigo)
{
    auto lida = std::make_shared<FichaFornecedor::Ficha>(*FichaFornecedor::Le(base, codigo));
    // Held by shared pointer because both lambdas outlive this function and must see the same
    // list: one adds to it, the other passes it to the save.
    auto valores = std::make_shared<std::vector<std::pair<FichaFornecedor::Campo, db::Value>>>();
    return {[valores](const QString &campo, const QString &valor) {
                // Finds the field by its name among the numbered ones. A name that matches none
                // adds nothing, so the save would then go ahead without that change.
                for (int c = 0; c < FichaFornecedor::NumeroCampos; ++c)
                    if (FichaFornecedor::NomeCampo(FichaFornecedor::Campo(c)) == campo)
                        valores->emplace_back(FichaFornecedor::Campo(c), valor);
            },
            [&base, codigo, lida, valores] { return FichaFornecedor::Grava(base, codigo, *lida, *valores); }};
}

// Works as the session above does, but on the FornecedoresPot table with its own set of fields,
// the key being the row's ID.
Sessao sessaoPotencial(db::Database &base, qint64 id)
{
    auto lida = std::make_shared<FornecedoresPot::Ficha>(*FornecedoresPot::Le(base, id));
    auto valores = std::make_shared<FornecedoresPot::Valores>();
    return {[valores](const QString &campo, const QString &valor) {
                for (int c = 0; c < FornecedoresPot::NumeroCampos; ++c)
                    if (FornecedoresPot::NomeCampo(FornecedoresPot::Campo(c)) == campo)
                        valores->emplace_back(FornecedoresPot::Campo(c), valor);
            },
            [&base, id, lida, valores] { return FornecedoresPot::Grava(base, id, *lida, *valores); }};
}

// Specialties are saved from two whole copies instead of a list of changes, so one is kept as read
// and the other edited. The row is picked out of the full list; if the ID is not there, both
// copies stay at their defaults.
Sessao sessaoEspecialidade(db::Database &base, qint64 id)
{
    auto antes = std::make_shared<SelecaoFornecedores::Especialidade>();
    for (const SelecaoFornecedores::Especialidade &e : SelecaoFornecedores::Especialidades(base))
        if (e.id == id)
            *antes = e;
    auto depois = std::make_shared<SelecaoFornecedores::Especialidade>(*antes);
    // Any name other than Grupo changes the specialty's name, so a misspelt field would land
    // there.
    return {[depois](const QString &campo, const QString &valor) { (campo == QLatin1String("Grupo") ? depois->grupo : depois->nome) = valor; },
            [&base, antes, depois] { return SelecaoFornecedores::GravaEspecialidade(base, *antes, *depois); }};
}

} // namespace

class DoisEditoresFornecedoresTest : public FixtureFornecedores
{
protected:
    // The supplier each editor works on, made fresh for every case: its key and its table.
    std::pair<qint64, QString> registo(const std::string &editor)
    {
        // This connection is local and closes on return, before the two editors open theirs.
        db::Database base = db::Database::open(caminho());
        // Both supplier tables are emptied because the cases run in one test, and the fixed key 20
        // is inserted again each time. Specialties are left alone, as every case there uses the ID
        // of its own new row.
        base.execute(fixtureDoor(), QStringLiteral("DELETE FROM Fornecedores"));
        base.execute(fixtureDoor(), QStringLiteral("DELETE FROM FornecedoresPot"));
        // The name is stored as Null on purpose, so the first save has to match a Null in the
        // table with the empty text the editor read.
        if (editor == "frmControleListaFornecEspec")
            return {::insere(base, QStringLiteral("Especialidades"), {{"Grupo", QStringLiteral("Estruturas")}, {"Especialidade", db::Value()}}),
                    QStringLiteral("SELECT %1 FROM Especialidades WHERE ID = ?")};
        if (editor == "frmControleListaFornecDetalhe") {
            ::insere(base, QStringLiteral("Fornecedores"),
                     {{"fornecedor", qint64(20)}, {"nomefornecedor", QStringLiteral("Ferros")}, {"telefone", QStringLiteral("210")},
                      {"email", QStringLiteral("a@ferros.pt")}, {"Observacoes", QStringLiteral("antiga")}});
            // The %1 is filled with a field name later on, while the key stays a bound parameter.
            return {20, QStringLiteral("SELECT %1 FROM Fornecedores WHERE fornecedor = ?")};
        }
        return {::insere(base, QStringLiteral("FornecedoresPot"),
                         {{"nomefornecedor", QStringLiteral("Vidros")}, {"telefone", QStringLiteral("210")},
                          {"email", QStringLiteral("a@vidros.pt")}, {"NIF", QStringLiteral("500")}}),
                QStringLiteral("SELECT %1 FROM FornecedoresPot WHERE ID = ?")};
    }
};

// Two workstations open one supplier; A stores a change, then B, opened before, stores its own.
TEST_F(DoisEditoresFornecedoresTest, TheSecondSaveKeepsTheFirstOrIsRefusedNamingTheField)
{
    // The keys are the same names that registo tests for, so one string picks both the record and
    // the session that edits it.
    const std::map<std::string, Editor> editores = {{"frmControleListaFornecDetalhe", sessaoFicha},
                                                    {"frmControleListaFornecDetalhePot", sessaoPotencial},
                                                    {"frmControleListaFornecEspec", sessaoEspecialidade}};
    struct Caso
    {
        const char *editor;
        const char *campoA, *valorA;
        const char *campoB, *valorB;
        db::SaveResult::Outcome esperado;
    };
    using O = db::SaveResult::Outcome;
    const Caso casos[] = {
        {"frmControleListaFornecDetalhe", "telefone", "253 000 000", "email", "b@ferros.pt", O::Saved},
        {"frmControleListaFornecDetalhe", "telefone", "253 000 000", "telefone", "220 000 000", O::Conflict},
        {"frmControleListaFornecDetalhePot", "telefone", "253 000 000", "email", "b@vidros.pt", O::Saved},
        {"frmControleListaFornecDetalhePot", "email", "c@vidros.pt", "email", "b@vidros.pt", O::Conflict},
        // The specialties' grid keeps texts: a name never entered reads as the empty one it showed.
        {"frmControleListaFornecEspec", "Grupo", "Acabamentos", "Especialidade", "Pintura", O::Saved},
        {"frmControleListaFornecEspec", "Especialidade", "Cofragem", "Especialidade", "Pintura", O::Conflict},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.editor) + " " + c.campoA + " / " + c.campoB);
        const auto [chave, leitura] = registo(c.editor);
        db::Database a = db::Database::open(caminho());
        db::Database b = db::Database::open(caminho());
        // Both sessions read before either one saves. If B were created after A's save, it would
        // read A's value and no conflict could arise.
        Sessao doA = editores.at(c.editor)(a, chave);
        Sessao doB = editores.at(c.editor)(b, chave);
        doA.muda(QString::fromLatin1(c.campoA), QString::fromUtf8(c.valorA));
        ASSERT_TRUE(doA.grava().saved());
        doB.muda(QString::fromLatin1(c.campoB), QString::fromUtf8(c.valorB));
        const db::SaveResult r = doB.grava();
        EXPECT_EQ(r.outcome, c.esperado);
        // The key and the query are copied into the lambda by name because C++17 does not let a
        // lambda capture structured bindings directly. Reading through A's connection also shows
        // that B's save is visible outside B's own.
        const auto guardado = [&, chave = chave, leitura = leitura](const char *campo) {
            return a.scalar(leitura.arg(QString::fromLatin1(campo)), {chave}).toText();
        };
        EXPECT_EQ(guardado(c.campoA), QString::fromUtf8(c.valorA));
        if (c.esperado == O::Saved) {
            EXPECT_EQ(guardado(c.campoB), QString::fromUtf8(c.valorB));
        } else {
            // A refusal must name the field and carry the value now stored. With A storing 253 000
            // 000 and B trying 220 000 000, the field is telefone and the stored value is A's 253
            // 000 000.
            EXPECT_EQ(r.field, QString::fromLatin1(c.campoB));
            EXPECT_EQ(r.stored.toText(), QString::fromUtf8(c.valorA));
        }
    }
}

TEST_F(DoisEditoresFornecedoresTest, ASupplierDeletedMeanwhileIsGoneAndNotWrittenAgain)
{
    for (const auto &[editor, sessao] :
         std::map<std::string, Editor>{{"frmControleListaFornecDetalhe", sessaoFicha}, {"frmControleListaFornecDetalhePot", sessaoPotencial}}) {
        SCOPED_TRACE(editor);
        const auto [chave, leitura] = registo(editor);
        db::Database b = db::Database::open(caminho());
        Sessao doB = sessao(b, chave);
        // Both tables are emptied whichever editor is under test, each through a short-lived
        // connection, after the session has read its record.
        db::Database::open(caminho()).execute(fixtureDoor(), QStringLiteral("DELETE FROM Fornecedores"));
        db::Database::open(caminho()).execute(fixtureDoor(), QStringLiteral("DELETE FROM FornecedoresPot"));
        doB.muda(QStringLiteral("telefone"), QStringLiteral("220"));
        EXPECT_EQ(doB.grava().outcome, db::SaveResult::Outcome::Gone);
        // The sum over both tables must be zero, so a save that inserted the supplier afresh in
        // either one would be caught.
        EXPECT_EQ(b.scalar(QStringLiteral("SELECT COUNT(*) FROM Fornecedores")).toLong()
                      + b.scalar(QStringLiteral("SELECT COUNT(*) FROM FornecedoresPot")).toLong(),
                  0);
    }
}
