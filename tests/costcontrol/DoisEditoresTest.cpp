#include "costcontrol/FixtureControlo.h"

#include "costcontrol/data/CorrecoesClientes.h"
#include "costcontrol/data/FichaObra.h"
#include "costcontrol/data/Fornecimento.h"

#include <functional>
#include <map>

namespace {

// One editor of the cost control as two workstations drive it, each on its own connection to the
// shared file: it reads the record, its user changes a field, it saves.
struct Sessao
{
    std::function<void(const QString &campo, const db::Value &valor)> muda;
    std::function<db::SaveResult()> grava;
};
using Editor = std::function<Sessao(db::Database &base, qint64 id)>;

Sessao sessaoFornecimento(db::Database &base, qint64 id)
{
    auto lido = std::make_shared<Fornecimento::Registo>(*Fornecimento::LePorId(base, id));
    auto g = std::make_shared<Fornecimento::Gravacao>();
    g->chave = lido->chave;
    g->observacoes = lido->observacoes;
    g->eFornecedor = lido->eFornecedor;
    g->fornecedordemo = lido->fornecedordemo;
    g->terminado = lido->terminado;
    g->seguranca = lido->seguranca;
    g->qualidade = lido->qualidade;
    return {[g](const QString &campo, const db::Value &valor) {
                if (campo == QLatin1String("Observacoes"))
                    g->observacoes = valor.toText();
                else
                    g->valoradjudicacao = valor.toDouble();
            },
            [&base, lido, g] { return Fornecimento::Grava(base, &*lido, *g).resultado; }};
}

Sessao sessaoObra(db::Database &base, qint64)
{
    auto ficha = std::make_shared<FichaObra>(FichaObra::Le(base, QStringLiteral("OB1"), false, QDate(2024, 5, 10)));
    return {[ficha](const QString &campo, const db::Value &valor) {
                for (int c = 0; c < FichaObra::NumeroCampos; ++c)
                    if (FichaObra::NomeCampo(FichaObra::Campo(c)).compare(campo, Qt::CaseInsensitive) == 0)
                        ficha->define(FichaObra::Campo(c), valor);
            },
            [&base, ficha] { return ficha->grava(base); }};
}

Sessao sessaoCorrecao(db::Database &base, qint64 id)
{
    auto lido = std::make_shared<CorrecoesClientes::Lancamento>(*CorrecoesClientes::Le(base, id));
    auto campos = std::make_shared<CorrecoesClientes::Campos>();
    return {[campos](const QString &campo, const db::Value &valor) {
                if (campo == QLatin1String("descricao"))
                    campos->descricao = valor.toText();
                else
                    campos->valor = valor.toDouble();
            },
            [&base, lido, campos] { return CorrecoesClientes::Altera(base, *lido, *campos); }};
}

} // namespace

class DoisEditoresControloTest : public FixtureControlo
{
protected:
    // The record each editor works on, made fresh for every case.
    qint64 registo(const std::string &editor)
    {
        db::Database base = db::Database::open(caminho());
        base.execute(QStringLiteral("DELETE FROM Fornecimentos"));
        base.execute(QStringLiteral("DELETE FROM Obras"));
        base.execute(QStringLiteral("DELETE FROM correcaoclientes"));
        if (editor == "Fornecimento")
            return ::insere(base, QStringLiteral("Fornecimentos"),
                            {{"obra", QStringLiteral("OB1")}, {"Fornecedor", qint64(10)}, {"NEncomenda", qint64(1)},
                             {"FORNECIMENTO", QStringLiteral("Ferro")}, {"valoradjudicacao", 4500.0},
                             {"Observacoes", QStringLiteral("antiga")}, {"EFornecedor", true}});
        if (editor == "Obra")
            return ::insere(base, QStringLiteral("Obras"),
                            {{"obra", QStringLiteral("OB1")}, {"NomeObra", QStringLiteral("Escola")}, {"valoradjudicacao", 5000.0},
                             {"Estado", true}});
        return ::insere(base, QStringLiteral("correcaoclientes"),
                        {{"cliente", QStringLiteral("C1")}, {"obra", QStringLiteral("OB1")}, {"descricao", QStringLiteral("Acerto")},
                         {"valor", 100.0}, {"data", db::Value(QDate(2024, 1, 1))}});
    }
};

// Two workstations open one record; A stores a change, then B, opened before, stores its own.
TEST_F(DoisEditoresControloTest, TheSecondSaveKeepsTheFirstOrIsRefusedNamingTheField)
{
    const std::map<std::string, std::pair<Editor, QString>> editores = {
        {"Fornecimento", {sessaoFornecimento, QStringLiteral("Fornecimentos")}},
        {"Obra", {sessaoObra, QStringLiteral("Obras")}},
        {"Correcao", {sessaoCorrecao, QStringLiteral("correcaoclientes")}}};
    struct Caso
    {
        const char *editor;
        const char *campoA;
        db::Value valorA;
        const char *campoB;
        db::Value valorB;
        db::SaveResult::Outcome esperado;
    };
    using O = db::SaveResult::Outcome;
    const Caso casos[] = {
        {"Fornecimento", "Observacoes", "nova de A", "valoradjudicacao", 4000.0, O::Saved},
        {"Fornecimento", "valoradjudicacao", 4200.0, "valoradjudicacao", 4000.0, O::Conflict},
        {"Obra", "NomeObra", "Escola Nova", "valoradjudicacao", 5100.0, O::Saved},
        {"Obra", "NomeObra", "Escola Nova", "NomeObra", "Liceu", O::Conflict},
        {"Correcao", "descricao", "Acerto de A", "valor", 150.0, O::Saved},
        {"Correcao", "valor", 120.0, "valor", 150.0, O::Conflict},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.editor) + " " + c.campoA + " / " + c.campoB);
        const auto &[editor, tabela] = editores.at(c.editor);
        const qint64 id = registo(c.editor);
        db::Database a = db::Database::open(caminho());
        db::Database b = db::Database::open(caminho());
        Sessao doA = editor(a, id);
        Sessao doB = editor(b, id);
        doA.muda(QString::fromLatin1(c.campoA), c.valorA);
        ASSERT_TRUE(doA.grava().saved());
        doB.muda(QString::fromLatin1(c.campoB), c.valorB);
        const db::SaveResult r = doB.grava();
        EXPECT_EQ(r.outcome, c.esperado);
        const auto guardado = [&](const char *campo) {
            return a.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(QString::fromLatin1(campo), tabela), {id});
        };
        EXPECT_TRUE(db::sameStoredValue(guardado(c.campoA), c.valorA));
        if (c.esperado == O::Saved) {
            EXPECT_TRUE(db::sameStoredValue(guardado(c.campoB), c.valorB));
        } else {
            EXPECT_EQ(r.field.toLower(), QString::fromLatin1(c.campoB).toLower());
            EXPECT_TRUE(db::sameStoredValue(r.stored, c.valorA));
        }

        // The record deleted meanwhile: B's save is Gone and makes no row.
        a.execute(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(tabela), {id});
        Sessao tarde = editor(b, registo(c.editor));
        b.execute(QStringLiteral("DELETE FROM %1").arg(tabela));
        tarde.muda(QString::fromLatin1(c.campoB), c.valorB);
        EXPECT_EQ(tarde.grava().outcome, O::Gone);
        EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toLong(), 0);
    }
}
