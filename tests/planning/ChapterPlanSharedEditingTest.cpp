#include "FixturePlano.h"

#include "planning/chapterplan/InicioProjecto.h"
#include "planning/schedule/VersoesPlano.h"
#include "planning/schedule/RegistoSubTarefas.h"
#include "planning/schedule/RegistoComprasTarefa.h"
#include "planning/schedule/RegistoEquipas.h"
#include "support/Fixture.h"

#include <functional>

using namespace planning;
using Resultado = db::SaveResult::Outcome;

namespace {

// Two workstations on one budget and one price database: A saves first, B read before A saved.
class PlanoPartilhadoTest : public FixturePlano
{
protected:
    void SetUp() override
    {
        FixturePlano::SetUp();
        preparaPlano();
        b = db::Database::open(caminho());
        DbBaseDados = db::Database::open(CaminhoBaseDados);
        criaCatalogoPlaneamento();
        baseB = db::Database::open(CaminhoBaseDados);
    }

    void TearDown() override
    {
        baseB.close();
        DbBaseDados.close();
        DbBaseDados = db::Database();
        b.close();
        FixturePlano::TearDown();
    }

    QString texto(const QString &sql, const db::Params &p = {}) { return orcamento.scalar(sql, p).toText(); }

    // A chapter with two sub-tasks, "um" and "dois".
    std::pair<IdNo, std::vector<IdNo>> capituloComSubtarefas()
    {
        const IdNo c = capitulo(1, QStringLiteral("Paredes"), QDate(2024, 3, 4), 7);
        return {c, {subtarefa(c.id, QStringLiteral("um"), QDate(2024, 3, 4), 5), subtarefa(c.id, QStringLiteral("dois"), QDate(2024, 3, 4), 5)}};
    }

    // A chapter with two resources assigned (quantity 2, not permanent): their IDs.
    std::pair<IdNo, std::vector<qint64>> capituloComRecursos()
    {
        const IdNo c = capitulo(1, QStringLiteral("Paredes"), QDate(2024, 3, 4), 7);
        std::vector<qint64> recursos;
        for (const char *nome : {"Pedreiro", "Servente"}) {
            orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO RecursosPlaneamento (descricao, tipo, unidade, preco) VALUES (?, 1, 'h', 10)"),
                              {QString::fromLatin1(nome)});
            recursos.push_back(orcamento.lastInsertId());
            orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO TarefasRecursos (tarefa, tarefa_subtarefa, recurso, quantidade, permanente) "
                                             "VALUES (?, 0, ?, 2, 0)"),
                              {c.id, recursos.back()});
        }
        return {c, recursos};
    }

    // A chapter with two of the plan's purchases linked (lead times 14 and 7).
    std::pair<IdNo, std::vector<qint64>> capituloComCompras()
    {
        const IdNo c = capitulo(1, QStringLiteral("Paredes"), QDate(2024, 3, 4), 7);
        std::vector<qint64> compras;
        for (const char *nome : {"Betão", "Aço"}) {
            orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO ComprasPlaneamento (descricao, prazoconsulta, prazocompra) VALUES (?, 14, 7)"),
                              {QString::fromUtf8(nome)});
            compras.push_back(orcamento.lastInsertId());
            orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO TarefasCompras (tarefa, tarefa_subtarefa, compra) VALUES (?, 0, ?)"),
                              {c.id, compras.back()});
        }
        return {c, compras};
    }

    static db::LoadedRecord registoDe(const std::vector<RecursoDaTarefa> &l, qint64 recurso)
    {
        for (const RecursoDaTarefa &r : l)
            if (r.recurso == recurso)
                return r.registo;
        ADD_FAILURE() << "no resource " << recurso;
        return {};
    }

    static db::LoadedRecord registoDe(const std::vector<CompraPlano> &l, qint64 compra)
    {
        for (const CompraPlano &c : l)
            if (c.id == compra)
                return c.registo;
        ADD_FAILURE() << "no purchase " << compra;
        return {};
    }

    db::Database b;
    db::Database baseB;
};

TEST_F(PlanoPartilhadoTest, TwoWorkstationsOnOneTaskLoseNothing)
{
    const TabelasPlano t = TabelasPlano::doPlaneamento(0);
    const auto subTarefas = [&](db::Database &base, const IdNo &c) { return RegistoSubTarefas(base, t, c.id).lista(); };
    const auto recursos = [&](db::Database &base, db::Database &precos, const IdNo &c) {
        return RegistoEquipas(base, precos, t, c.id, false).recursos();
    };
    struct Caso
    {
        const char *editor;
        const char *a; // what A changed and saved first
        const char *b; // what B, which read before, changed and saved after
        // Runs the two editors; B's answer.
        std::function<db::SaveResult(QString &guardado)> corre;
        Resultado esperado;
        const char *guardado; // what the file holds after, as the case reads it
    };
    const Caso casos[] = {
        {"sub-task text", "the text of one", "the text of the other",
         [&](QString &g) {
             auto [c, s] = capituloComSubtarefas();
             const auto lidaB = subTarefas(b, c);
             EXPECT_TRUE(RegistoSubTarefas(orcamento, t, c.id).gravaTexto({subTarefas(orcamento, c)[0].registo}, QStringLiteral("de A")).saved());
             const db::SaveResult r = RegistoSubTarefas(b, t, c.id).gravaTexto({lidaB[1].registo}, QStringLiteral("de B"));
             g = texto(QStringLiteral("SELECT group_concat(Subtarefa, '|') FROM (SELECT Subtarefa FROM SubTarefas WHERE IDArtigo = ? ORDER BY ID)"), {c.id});
             return r;
         },
         Resultado::Saved, "de A|de B"},
        {"sub-task text", "the text of one", "the same text, over a selection",
         [&](QString &g) {
             auto [c, s] = capituloComSubtarefas();
             const auto lidaB = subTarefas(b, c);
             EXPECT_TRUE(RegistoSubTarefas(orcamento, t, c.id).gravaTexto({subTarefas(orcamento, c)[0].registo}, QStringLiteral("de A")).saved());
             const db::SaveResult r = RegistoSubTarefas(b, t, c.id).gravaTexto({lidaB[1].registo, lidaB[0].registo}, QStringLiteral("de B"));
             EXPECT_EQ(r.field, QStringLiteral("Subtarefa"));
             EXPECT_EQ(r.stored.toText(), QStringLiteral("de A"));
             g = texto(QStringLiteral("SELECT group_concat(Subtarefa, '|') FROM (SELECT Subtarefa FROM SubTarefas WHERE IDArtigo = ? ORDER BY ID)"), {c.id});
             return r;
         },
         Resultado::Conflict, "de A|dois"},
        {"sub-task text", "deleted the sub-task", "its text",
         [&](QString &g) {
             auto [c, s] = capituloComSubtarefas();
             const auto lidaB = subTarefas(b, c);
             RegistoSubTarefas(orcamento, t, c.id).elimina(s[0].id);
             const db::SaveResult r = RegistoSubTarefas(b, t, c.id).gravaTexto({lidaB[0].registo}, QStringLiteral("de B"));
             g = texto(QStringLiteral("SELECT COUNT(*) FROM SubTarefas WHERE IDArtigo = ?"), {c.id});
             return r;
         },
         Resultado::Gone, "1"},
        {"sub-task list", "a new sub-task", "the text of an old one",
         [&](QString &g) {
             auto [c, s] = capituloComSubtarefas();
             const auto lidaB = subTarefas(b, c);
             RegistoSubTarefas(orcamento, t, c.id).insere(3, QDate(2024, 3, 4));
             const db::SaveResult r = RegistoSubTarefas(b, t, c.id).gravaTexto({lidaB[0].registo}, QStringLiteral("de B"));
             g = texto(QStringLiteral("SELECT COUNT(*) FROM SubTarefas WHERE IDArtigo = ?"), {c.id});
             return r;
         },
         Resultado::Saved, "3"},
        {"payment profile", "profile 3", "profile 4, shown the old 0",
         [&](QString &g) {
             auto [c, s] = capituloComSubtarefas();
             EXPECT_TRUE(RegistoSubTarefas(orcamento, t, c.id).gravaPerfil(0, 3).saved());
             const db::SaveResult r = RegistoSubTarefas(b, t, c.id).gravaPerfil(0, 4);
             g = texto(QStringLiteral("SELECT distribuicao_pagamentos FROM Artigos WHERE ID = ?"), {c.id});
             return r;
         },
         Resultado::Conflict, "3"},
        {"team quantity", "a quantity", "the permanent flag",
         [&](QString &g) {
             auto [c, rs] = capituloComRecursos();
             db::LoadedRecord lidoB = registoDe(recursos(b, baseB, c), rs[0]);
             EXPECT_TRUE(RegistoEquipas(orcamento, DbBaseDados, t, c.id, false).gravaQuantidade({registoDe(recursos(orcamento, DbBaseDados, c), rs[0])}, 4).saved());
             const db::SaveResult r = RegistoEquipas(b, baseB, t, c.id, false).gravaPermanente(lidoB, true);
             g = texto(QStringLiteral("SELECT quantidade || '/' || permanente FROM TarefasRecursos WHERE tarefa = ? AND recurso = ?"), {c.id, rs[0]});
             return r;
         },
         Resultado::Saved, "4/1"},
        {"team quantity", "a quantity", "the quantities of both",
         [&](QString &g) {
             auto [c, rs] = capituloComRecursos();
             const auto lidosB = recursos(b, baseB, c);
             EXPECT_TRUE(RegistoEquipas(orcamento, DbBaseDados, t, c.id, false).gravaQuantidade({registoDe(recursos(orcamento, DbBaseDados, c), rs[1])}, 4).saved());
             const db::SaveResult r = RegistoEquipas(b, baseB, t, c.id, false).gravaQuantidade({registoDe(lidosB, rs[0]), registoDe(lidosB, rs[1])}, 6);
             g = texto(QStringLiteral("SELECT group_concat(quantidade, '|') FROM (SELECT quantidade FROM TarefasRecursos WHERE tarefa = ? ORDER BY ID)"), {c.id});
             return r;
         },
         Resultado::Conflict, "2|4"},
        {"team quantity", "took the resource off", "its quantity",
         [&](QString &g) {
             auto [c, rs] = capituloComRecursos();
             const auto lidosB = recursos(b, baseB, c);
             RegistoEquipas(orcamento, DbBaseDados, t, c.id, false).retira(rs[0]);
             const db::SaveResult r = RegistoEquipas(b, baseB, t, c.id, false).gravaQuantidade({registoDe(lidosB, rs[0])}, 6);
             g = texto(QStringLiteral("SELECT COUNT(*) FROM TarefasRecursos WHERE tarefa = ?"), {c.id});
             return r;
         },
         Resultado::Gone, "1"},
        {"team members", "a resource added", "the quantity of another",
         [&](QString &g) {
             auto [c, rs] = capituloComRecursos();
             // An ID the budget's copies do not use yet.
             const qint64 grua = 500;
             DbBaseDados.execute(fixtureDoor(), QStringLiteral("INSERT INTO RecursosPlaneamento (ID, descricao, tipo, unidade, preco) VALUES (?, 'Grua', 4, 'h', 50)"), {grua});
             const auto lidosB = recursos(b, baseB, c);
             EXPECT_EQ(RegistoEquipas(orcamento, DbBaseDados, t, c.id, false).importa(grua), RegistoEquipas::Importacao::Atribuido);
             const db::SaveResult r = RegistoEquipas(b, baseB, t, c.id, false).gravaQuantidade({registoDe(lidosB, rs[0])}, 6);
             g = texto(QStringLiteral("SELECT group_concat(quantidade, '|') FROM (SELECT quantidade FROM TarefasRecursos WHERE tarefa = ? ORDER BY ID)"), {c.id});
             return r;
         },
         Resultado::Saved, "6|2|1"},
        {"team make-up (price database)", "a member's quantity", "the same member's",
         [&](QString &g) {
             const qint64 pedreiro = DbBaseDados.scalar(QStringLiteral("SELECT MAX(ID) FROM RecursosPlaneamento")).toLong() + 1;
             DbBaseDados.execute(fixtureDoor(), QStringLiteral("INSERT INTO RecursosPlaneamento (ID, descricao, tipo, unidade, preco) VALUES (?, 'Pedreiro', 1, 'h', 10)"), {pedreiro});
             const qint64 equipa = equipaBase(QStringLiteral("Alvenaria"), {{pedreiro, 2}});
             const std::vector<MembroEquipaBase> lidosB = composicaoEquipa(baseB, equipa);
             EXPECT_TRUE(gravaQuantidadeMembros(DbBaseDados, {composicaoEquipa(DbBaseDados, equipa)[0].registo}, 3).saved());
             const db::SaveResult r = gravaQuantidadeMembros(baseB, {lidosB[0].registo}, 5);
             g = DbBaseDados.scalar(QStringLiteral("SELECT quantidade FROM EqRec WHERE equipa = ?"), {equipa}).toText();
             return r;
         },
         Resultado::Conflict, "3"},
        {"resource (price database)", "its description", "its price",
         [&](QString &g) {
             DbBaseDados.execute(fixtureDoor(), QStringLiteral("INSERT INTO RecursosPlaneamento (descricao, tipo, unidade, preco) VALUES ('Cofragem', 4, 'm2', 8)"));
             const qint64 id = DbBaseDados.lastInsertId();
             const auto registo = [&](db::Database &base) {
                 for (const RecursoBase &r : recursosBase(base, 4))
                     if (r.id == id)
                         return r.registo;
                 return db::LoadedRecord();
             };
             db::LoadedRecord lidoB = registo(baseB);
             db::LoadedRecord lidoA = registo(DbBaseDados);
             EXPECT_TRUE(gravaCampoRecursoBase(DbBaseDados, lidoA, QStringLiteral("descricao"), QStringLiteral("Cofragem metálica")).saved());
             const db::SaveResult r = gravaCampoRecursoBase(baseB, lidoB, QStringLiteral("preco"), 9.5);
             g = DbBaseDados.scalar(QStringLiteral("SELECT descricao || '/' || preco FROM RecursosPlaneamento WHERE ID = ?"), {id}).toText();
             return r;
         },
         Resultado::Saved, "Cofragem metálica/9.5"},
        {"task purchases", "a lead time", "the description",
         [&](QString &g) {
             auto [c, cs] = capituloComCompras();
             const auto lidasB = comprasTarefa(b, t, c);
             EXPECT_TRUE(gravaCampoCompras(orcamento, {registoDe(comprasTarefa(orcamento, t, c), cs[0])}, QStringLiteral("prazoconsulta"), qint64(21)).saved());
             const db::SaveResult r = gravaCampoCompras(b, {registoDe(lidasB, cs[0])}, QStringLiteral("descricao"), QStringLiteral("Betão C25"));
             g = texto(QStringLiteral("SELECT descricao || '/' || prazoconsulta FROM ComprasPlaneamento WHERE ID = ?"), {cs[0]});
             return r;
         },
         Resultado::Saved, "Betão C25/21"},
        {"task purchases", "a lead time", "the same lead time over both",
         [&](QString &g) {
             auto [c, cs] = capituloComCompras();
             const auto lidasB = comprasTarefa(b, t, c);
             EXPECT_TRUE(gravaCampoCompras(orcamento, {registoDe(comprasTarefa(orcamento, t, c), cs[1])}, QStringLiteral("prazoconsulta"), qint64(21)).saved());
             const db::SaveResult r =
                 gravaCampoCompras(b, {registoDe(lidasB, cs[0]), registoDe(lidasB, cs[1])}, QStringLiteral("prazoconsulta"), qint64(28));
             g = texto(QStringLiteral("SELECT group_concat(prazoconsulta, '|') FROM (SELECT prazoconsulta FROM ComprasPlaneamento WHERE ID IN (?, ?) ORDER BY ID)"),
                       {cs[0], cs[1]});
             return r;
         },
         Resultado::Conflict, "14|21"},
        {"task purchases", "a purchase attached", "a lead time of another",
         [&](QString &g) {
             auto [c, cs] = capituloComCompras();
             DbBaseDados.executeScript(fixtureDoor(), QStringLiteral("CREATE TABLE IF NOT EXISTS ComprasPlaneamento (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                                                      "descricao TEXT, grupo INTEGER, prazoconsulta INTEGER, prazocompra INTEGER);"));
             DbBaseDados.execute(fixtureDoor(), QStringLiteral("INSERT INTO ComprasPlaneamento (ID, descricao, prazoconsulta, prazocompra) VALUES (900, 'Tijolo', 7, 7)"));
             const auto lidasB = comprasTarefa(b, t, c);
             EXPECT_TRUE(anexaCompra(orcamento, DbBaseDados, t, c, 900));
             const db::SaveResult r = gravaCampoCompras(b, {registoDe(lidasB, cs[0])}, QStringLiteral("prazocompra"), qint64(14));
             g = texto(QStringLiteral("SELECT COUNT(*) FROM TarefasCompras WHERE tarefa = ?"), {c.id});
             return r;
         },
         Resultado::Saved, "3"},
        {"works deadline", "12 months", "10 months, asked over the old one",
         [&](QString &g) {
             const QString lido = PropriedadesOrcamento::Ler(orcamento, PropriedadesOrcamento::LinhaPrazo).toText();
             EXPECT_TRUE(escrevePrazo(orcamento, lido, QStringLiteral("12 meses")).saved());
             const db::SaveResult r = escrevePrazo(b, lido, QStringLiteral("10 meses"));
             g = PropriedadesOrcamento::Ler(orcamento, PropriedadesOrcamento::LinhaPrazo).toText();
             return r;
         },
         Resultado::Conflict, "12 meses"},
        {"project start", "moved a week on", "moved two weeks on from the old start",
         [&](QString &g) {
             const IdNo c = capitulo(1, QStringLiteral("Fundações"), QDate(2024, 3, 11), 5);
             escreveInicioProjecto(orcamento, 0, QDate(2024, 3, 4));
             EXPECT_TRUE(MudaInicioProjecto(orcamento, 0, QDate(2024, 3, 4), QDate(2024, 3, 11)).saved());
             const db::SaveResult r = MudaInicioProjecto(b, 0, QDate(2024, 3, 4), QDate(2024, 3, 18));
             EXPECT_EQ(r.field, QStringLiteral("datainicio"));
             EXPECT_EQ(r.stored.toDate().date(), QDate(2024, 3, 11));
             g = data(QStringLiteral("Artigos"), QStringLiteral("datainicio"), c.id).toString(Qt::ISODate);
             return r;
         },
         Resultado::Conflict, "2024-03-18"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.editor) + ": A " + k.a + ", B " + k.b);
        QString guardado;
        const db::SaveResult r = k.corre(guardado);
        EXPECT_EQ(r.outcome, k.esperado) << r.reason.toStdString();
        EXPECT_EQ(guardado, QString::fromUtf8(k.guardado));
        EXPECT_EQ(b.transactionDepth(), 0);
    }
}

TEST_F(PlanoPartilhadoTest, TwoWorkstationsOnThePlanVersionsLoseNothing)
{
    criaRegistoVersoes(orcamento);
    const std::vector<VersaoPlano> lidasB = versoesPlano(b);
    ASSERT_EQ(lidasB.size(), 1u);
    db::LoadedRecord primeiraB = lidasB[0].registo;

    // A names the version, B (which read before) gives it a reference: both stay.
    db::LoadedRecord primeiraA = versoesPlano(orcamento)[0].registo;
    EXPECT_TRUE(gravaCampoVersao(orcamento, primeiraA, false, QStringLiteral("Geral de A")).saved());
    EXPECT_TRUE(gravaCampoVersao(b, primeiraB, true, QStringLiteral("REF-B")).saved());
    // Both name it: the second is refused with what A stored.
    const db::SaveResult nome = gravaCampoVersao(b, primeiraB, false, QStringLiteral("Geral de B"));
    EXPECT_EQ(nome.outcome, Resultado::Conflict);
    EXPECT_EQ(nome.stored.toText(), QStringLiteral("Geral de A"));
    EXPECT_EQ(texto(QStringLiteral("SELECT Ref || '/' || Nome FROM Planeamentos")), QStringLiteral("REF-B/Geral de A"));

    // A adds a version; B deletes the last one it showed, which is no longer the last: nothing goes.
    const qint64 nova = criaVersao(orcamento);
    const db::SaveResult apaga = eliminaUltimaVersao(b, lidasB[0].id);
    EXPECT_EQ(apaga.outcome, Resultado::Refused);
    EXPECT_TRUE(apaga.reason.contains(nomeNovaVersao())) << apaga.reason.toStdString();
    EXPECT_EQ(versoesPlano(orcamento).size(), 2u);
    // A deletes it; B, still on the list with it, deletes it too: it is gone, nothing else is.
    EXPECT_TRUE(eliminaUltimaVersao(orcamento, nova).saved());
    EXPECT_EQ(eliminaUltimaVersao(b, nova).outcome, Resultado::Gone);
    ASSERT_EQ(versoesPlano(orcamento).size(), 1u);
    EXPECT_TRUE(versoesPlano(orcamento)[0].ativo);
}

} // namespace
