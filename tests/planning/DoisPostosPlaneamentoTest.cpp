/*
 * Opens one planning record over two connections to a temporary cost-control file, saves from both
 * and checks what the second save answers. A map of EditorPlaneamento entries gives the different
 * store functions one shape: cria yields the record, abre reads it and returns a Gravacao that
 * remembers that reading. Two tests run tables of cases through the map, so the order of reading
 * twice and then saving is written in the loop and not in the editors. The other two swap lines
 * from a list that has gone stale, and register one week's delays from two connections.
 */
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/Relogio.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "planning/objectives/MesObjectivos.h"
#include "planning/siteplans/data/LigacaoPlano.h"
#include "planning/siteplans/data/NucleoEdicaoCompras.h"
#include "planning/siteplans/data/RegistoComprasCriticas.h"
#include "planning/sitetasks/ListaTarefas.h"
#include "planning/weeklyplan/SemanaTodasObras.h"
#include "planning/weeklyplan/RegistoAtrasos.h"
#include "planning/weeklyplan/RegrasSemana.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

using Outcome = db::SaveResult::Outcome;

const QDate kPostosHoje(2025, 12, 17); // a Wednesday: the review week is Monday the 15th
const QDate kPostosSegunda(2025, 12, 15);

// What one editor of the planning area did with a record: read it on its workstation, then save
// a value its user typed into one field.
using Gravacao = std::function<db::SaveResult(const QString &campo, const QString &valor)>;

// One editor as the table drives it, on its own connection to the shared file.
struct EditorPlaneamento
{
    // The table and key let the tests read, delete and count the record with plain SQL, outside
    // the editor's own code, so a check does not rest on the function it is checking.
    QString tabela;
    QString chave; // the key field
    // Returns the key as the table stores it. It need not insert: the plan link's entry returns
    // the site that SetUp already stored.
    std::function<db::Value(db::Database &)> cria;          // the record both users open
    // The reading has to happen inside abre and be kept by the Gravacao it returns. If the
    // Gravacao read the record when called, B would see what A had just stored and no conflict
    // could arise.
    std::function<Gravacao(db::Database &, const db::Value &)> abre; // reads it as the editor does
};

class DoisPostosPlaneamentoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Linguagens2::CarregaTextos();
        // With the clock fixed, the week and the month that the code under test derives from today
        // are the same on any day the test runs. TearDown passes nullopt to take the fixed time
        // away again.
        Relogio::DefineAgora(QDateTime(kPostosHoje, QTime(10, 0)));
        // PastaControlo is a global, so its value is kept here and put back in TearDown; otherwise
        // later tests in the process would look for their file in this test's temporary folder.
        m_controlo = PastaControlo;
        PastaControlo = pasta.path(QStringLiteral("controlo")) + QLatin1Char('/');
        QDir().mkpath(PastaControlo);
        BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(PastaControlo), [](db::Database &base) {
            // The start date, 17 November 2025, and the 60 days are there for the delay test,
            // which needs a contractual deadline from prazoContratual and stops when there is
            // none.
            base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra, Estado, controleplaneamento, datainicio, prazo, prazoprorrogacao) "
                                        "VALUES ('A1', 1, 1, ?, 60, 0)"),
                         {db::Value(kPostosHoje.addDays(-30))});
        });
        BaseControlo::ActualizaConjunto(PastaControlo, EsquemaControloCustos::Conjunto::PlanoSemanal);
    }
    void TearDown() override
    {
        PastaControlo = m_controlo;
        Relogio::DefineAgora(std::nullopt);
    }

    // A workstation of its own: a connection of its own to the shared file.
    static db::Database posto() { return BaseControlo::Abre(PastaControlo); }

    // Reads one field through plain SQL and returns it as text, so a number such as 2 compares
    // equal to the "2" of the case table. Table and field names are quoted by the connection; the
    // key is bound.
    static QString guardado(db::Database &base, const EditorPlaneamento &e, const db::Value &chave, const QString &campo)
    {
        return base.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                               .arg(base.quotedField(e.tabela, campo), base.quotedTable(e.tabela), base.quotedField(e.tabela, e.chave)),
                           {chave})
            .toText();
    }

    // The map's keys are the names the case tables use. They are looked up with at(), so a case
    // that names an editor missing here throws instead of adding an empty entry.
    static std::map<std::string, EditorPlaneamento> editores();

    TempDir pasta;
    QString m_controlo;
};

std::map<std::string, EditorPlaneamento> DoisPostosPlaneamentoTest::editores()
{
    std::map<std::string, EditorPlaneamento> e;
    // A purchase's consultation in the purchase editor's grid.
    e["GravaConsulta"] = {
        QStringLiteral("RegistoConsultas"), QStringLiteral("ID"),
        [](db::Database &base) {
            planocompras::Consulta c;
            c.fornecedor = QStringLiteral("Alfa");
            return planocompras::GravaConsulta(base, QStringLiteral("A1"), 7, c, QStringLiteral("ana")).key;
        },
        [](db::Database &base, const db::Value &) -> Gravacao {
            // at(0) relies on purchase 7 of site A1 having this one consultation, which holds
            // because each case deletes its record before the next one starts. lida is captured by
            // value and stays as it was when the editor was opened.
            const planocompras::Consulta lida = planocompras::LeConsultas(base, QStringLiteral("A1"), 7).at(0);
            return [&base, lida](const QString &campo, const QString &valor) {
                planocompras::Consulta c = lida;
                (campo == QLatin1String("fornecedor") ? c.fornecedor : campo == QLatin1String("datapedido") ? c.pedido : c.observacoes) = valor;
                // Both the changed copy and the reading go in, so the save can tell the field the
                // user changed from those merely carried along. With "Alfa" read, "Beta" stored by
                // A and only observacoes changed by B, "Beta" must stay.
                return planocompras::GravaConsulta(base, QStringLiteral("A1"), 7, c, QStringLiteral("rui"), nullptr, &lida);
            };
        }};
    // A site task in the task list and its state dialog.
    e["TaskList"] = {
        QStringLiteral("AcoesObras"), QStringLiteral("ID"),
        [](db::Database &base) {
            return db::Value(ListaTarefas::Acrescenta(base, {QStringLiteral("A1"), QStringLiteral(" "), QStringLiteral("AS"), kPostosHoje}));
        },
        [](db::Database &base, const db::Value &id) -> Gravacao {
            // The list is a temporary that ends with this statement, so the task is copied out of
            // it into lida and the lambda keeps that copy.
            const ListaTarefas::Tarefa lida = *ListaTarefas::Carrega(base, ListaTarefas::Seleccao::Obras({QStringLiteral("A1")}), kPostosHoje).tarefa(id.toLong());
            return [&base, lida](const QString &campo, const QString &valor) {
                // The description is saved as a single field together with the value read. The
                // done flag and the completion type go through GravaEstado, which receives the
                // whole task as it was read.
                if (campo == QLatin1String("descricao"))
                    return ListaTarefas::GravaCampo(base, lida.id, ListaTarefas::Campo::Descricao, valor, QStringLiteral("RC"),
                                                ListaTarefas::ValorLido(lida, ListaTarefas::Campo::Descricao));
                if (campo == QLatin1String("concluido"))
                    return ListaTarefas::GravaEstado(base, lida, {valor == QLatin1String("1"), std::nullopt, std::nullopt}, QStringLiteral("RC"));
                // The done flag is sent as it was read, so the completion type is the one thing
                // this user changes.
                return ListaTarefas::GravaEstado(base, lida, {lida.concluido, valor.toLongLong(), std::nullopt}, QStringLiteral("RC"));
            };
        }};
    // A line of a site's monthly objectives.
    e["ObjectivesMonth::gravaCampo"] = {
        QStringLiteral("ObjetivosObra"), QStringLiteral("ID"),
        [](db::Database &base) {
            objectivos::MesObjectivos m(base, QStringLiteral("A1"), kPostosHoje);
            m.garante();
            return db::Value(m.linhas().at(0).id);
        },
        [](db::Database &base, const db::Value &id) -> Gravacao {
            // The model holds what this user loaded, and the returned lambda needs it after abre
            // ends. A shared_ptr keeps it alive and keeps the lambda copyable, which std::function
            // requires.
            auto m = std::make_shared<objectivos::MesObjectivos>(base, QStringLiteral("A1"), kPostosHoje);
            m->carrega();
            return [m, id](const QString &campo, const QString &valor) {
                // Turns the field's name into the grid column that gravaCampo expects: item is 1,
                // tarefa is 2, and obs falls to 4.
                const int coluna = campo == QLatin1String("item") ? 1 : campo == QLatin1String("tarefa") ? 2 : 4;
                return m->gravaCampo(id.toLong(), coluna, valor);
            };
        }};
    // The month's sheet: its counts and notes.
    e["ObjectivesMonth::folha"] = {
        QStringLiteral("ObjetivosObra2"), QStringLiteral("ID"),
        [](db::Database &base) {
            objectivos::MesObjectivos m(base, QStringLiteral("A1"), kPostosHoje);
            m.garante();
            return db::Value(*m.folha().id);
        },
        [](db::Database &base, const db::Value &) -> Gravacao {
            auto m = std::make_shared<objectivos::MesObjectivos>(base, QStringLiteral("A1"), kPostosHoje);
            m->carrega();
            return [m](const QString &campo, const QString &valor) {
                if (campo == QLatin1String("compras1")) {
                    // The counts are saved as a group, so the group is copied, one entry is
                    // changed and the rest go back as this user read them. The notes below work
                    // the same way, with compras at index 0.
                    auto contagens = m->folha().contagens;
                    contagens[0] = valor;
                    return m->gravaContagens(contagens, m->folha().resultado);
                }
                auto notas = m->folha().notas;
                notas[campo == QLatin1String("compras") ? 0 : 3] = valor;
                return m->gravaNotas(notas);
            };
        }};
    // A purchase's row of the critical register, as the second purchase plan shows it.
    e["GravaRegistoCritico"] = {
        QStringLiteral("Registocomprascriticas"), QStringLiteral("ID"),
        [](db::Database &base) {
            planocompras::RegistoCritico r;
            r.obra = QStringLiteral("A1");
            r.compra = QStringLiteral("Areia");
            r.estadocritico = true;
            r.datacompracritica = QStringLiteral("10/dez/2025");
            planocompras::GravaRegistoCritico(base, {}, r, std::nullopt);
            // The row is read again after the save to learn its key, since the fixture's deletes
            // and checks address it by ID.
            return db::Value(planocompras::LeLinhaCritica(base, r.obra, r.compra)->key());
        },
        [](db::Database &base, const db::Value &) -> Gravacao {
            // The same purchase is read twice: as the raw row and as the register entry shown to
            // the user. The save takes both, and both are from before the other user's change.
            const std::optional<db::LoadedRecord> linha = planocompras::LeLinhaCritica(base, QStringLiteral("A1"), QStringLiteral("Areia"));
            const planocompras::RegistoCritico mostrado = *planocompras::LeRegistoCritico(base, QStringLiteral("A1"), QStringLiteral("Areia"));
            return [&base, linha, mostrado](const QString &campo, const QString &valor) {
                planocompras::RegistoCritico r = mostrado;
                // The old name equals the current one, so this save edits the entry and does not
                // rename the purchase.
                r.nomeAntigo = r.compra;
                (campo == QLatin1String("obscompracritica") ? r.obscompracritica : r.datacompracritica) = valor;
                return planocompras::GravaRegistoCritico(base, mostrado, r, linha);
            };
        }};
    // A site's link to its plan, stored after its user picked a plan file.
    e["GravaLigacaoPlano"] = {
        QStringLiteral("Obras"), QStringLiteral("obra"), [](db::Database &) { return db::Value(QStringLiteral("A1")); },
        [](db::Database &base, const db::Value &obra) -> Gravacao {
            auto lida = std::make_shared<db::LoadedRecord>(*planocompras::LeLigacaoPlano(base, obra.toText()));
            return [&base, lida](const QString &, const QString &valor) { return planocompras::GravaLigacaoPlano(base, *lida, valor); };
        }};
    // A line of the all-sites review of a week: a day's mark and its remark.
    e["PlanosGlobais"] = {
        QStringLiteral("PlanoSemanaB"), QStringLiteral("ID"),
        [](db::Database &base) {
            base.execute(fixtureDoor(), QStringLiteral("INSERT INTO PlanoSemanaB (Obra, Data, Ordem, Descricao, Local, Equipa, Observacoes) "
                                        "VALUES ('A1', ?, 1, 'Betonar', ' ', ' ', ' ')"),
                         {planosemanal::chaveSemana(kPostosSegunda)});
            return db::Value(base.lastInsertId());
        },
        [](db::Database &base, const db::Value &id) -> Gravacao {
            auto p = std::make_shared<planosemanal::PlanosGlobais>(base);
            p->carrega(kPostosSegunda, kPostosHoje);
            // The view addresses its lines by position, so the position is looked up once from the
            // ID. It belongs to this user's own loaded view and stays valid for it whatever the
            // other connection stores.
            int linha = -1;
            for (int i = 0; i < int(p->linhas().size()); ++i)
                if (p->linhas()[std::size_t(i)].id == id.toLong())
                    linha = i;
            return [p, linha](const QString &campo, const QString &valor) {
                using R = planosemanal::PlanosGlobais::Resultado;
                const R r = campo == QLatin1String("obsc") ? p->escreveObservacao(linha, valor) : p->marca(linha, 0, kPostosHoje);
                // The view answers with its own result type, translated here for the shared
                // checks. A result left untouched counts as saved, a lost line becomes Gone, and a
                // refusal brings the full record from recusa, whose field and message the test
                // reads.
                db::SaveResult s;
                if (r == R::Perdido)
                    s.outcome = Outcome::Gone;
                if (r == R::Recusado)
                    s = p->recusa();
                return s;
            };
        }};
    return e;
}

// Two users open one record; A stores a change, then B, opened before, stores its own: B's is
// stored beside A's, or refused with the message naming what A stored, and A's change is kept.
TEST_F(DoisPostosPlaneamentoTest, TheSecondSaveKeepsTheFirstOrIsRefusedNamingWhatIsStored)
{
    // campoA and valorA are what the first user stores, campoB and valorB what the second stores
    // afterwards, and esperado is the answer to the second save. The first save must succeed in
    // every row.
    struct Caso
    {
        const char *editor;
        const char *campoA, *valorA;
        const char *campoB, *valorB;
        Outcome esperado;
    };
    // The rows cover two different fields, where both values stay, and one field with two values,
    // where the second is refused. Where both users ask for one value, as with 16/12/2025 or the
    // day's mark, there is nothing to refuse and the answer is Saved.
    const Caso casos[] = {
        {"GravaConsulta", "fornecedor", "Beta", "observacoes", "ligar", Outcome::Saved},
        {"GravaConsulta", "fornecedor", "Beta", "fornecedor", "Gama", Outcome::Conflict},
        {"GravaConsulta", "datapedido", "16/12/2025", "datapedido", "16/12/2025", Outcome::Saved}, // already as B wants
        {"TaskList", "descricao", "Cofragem", "conclusao_tipo", "2", Outcome::Saved},
        {"TaskList", "conclusao_tipo", "3", "conclusao_tipo", "2", Outcome::Conflict},
        {"TaskList", "descricao", "Cofragem", "descricao", "Armadura", Outcome::Conflict},
        {"ObjectivesMonth::gravaCampo", "tarefa", "Betonar", "obs", "com bomba", Outcome::Saved},
        {"ObjectivesMonth::gravaCampo", "tarefa", "Betonar", "tarefa", "Cofrar", Outcome::Conflict},
        {"ObjectivesMonth::folha", "compras", "em dia", "compras1", "4", Outcome::Saved},
        {"ObjectivesMonth::folha", "compras", "em dia", "compras", "atrasadas", Outcome::Conflict},
        {"GravaRegistoCritico", "obscompracritica", "urgente", "datacompracritica", "12/dez/2025", Outcome::Saved},
        {"GravaRegistoCritico", "obscompracritica", "urgente", "obscompracritica", "amanhã", Outcome::Conflict},
        {"GravaLigacaoPlano", "linkproject", "2025/a.xml", "linkproject", "2025/b.xml", Outcome::Conflict},
        {"PlanosGlobais", "a1c", "1", "obsc", "chuva", Outcome::Saved},
        {"PlanosGlobais", "obsc", "chuva", "obsc", "vento", Outcome::Conflict},
        {"PlanosGlobais", "a1c", "1", "a1c", "1", Outcome::Saved}, // both marked the day done
    };
    const std::map<std::string, EditorPlaneamento> e = editores();
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.editor) + " " + c.campoA + " / " + c.campoB);
        const EditorPlaneamento &editor = e.at(c.editor);
        db::Database a = posto(), b = posto();
        const db::Value chave = editor.cria(a);
        // Both readings come before either save. Were B opened after A had saved, it would hold
        // A's value and its own save would be an ordinary edit.
        const Gravacao gravaA = editor.abre(a, chave);
        const Gravacao gravaB = editor.abre(b, chave);
        // Asserted, not just expected: if A's change is not stored, nothing that follows about B
        // has a meaning.
        ASSERT_EQ(gravaA(QString::fromLatin1(c.campoA), QString::fromUtf8(c.valorA)).outcome, Outcome::Saved);
        const db::SaveResult r = gravaB(QString::fromLatin1(c.campoB), QString::fromUtf8(c.valorB));
        EXPECT_EQ(r.outcome, c.esperado);
        // Checked for both outcomes, since A's value has to survive whether B is stored or
        // refused. Where both fields are the same and the answer is Saved, the two values are
        // equal too.
        EXPECT_EQ(guardado(a, editor, chave, QString::fromLatin1(c.campoA)), QString::fromUtf8(c.valorA));
        if (c.esperado == Outcome::Saved) {
            EXPECT_EQ(guardado(a, editor, chave, QString::fromLatin1(c.campoB)), QString::fromUtf8(c.valorB));
        } else {
            // Compared in lower case, so the spelling of a column's capitals in the result does
            // not matter.
            EXPECT_EQ(r.field.toLower(), QString::fromLatin1(c.campoB).toLower());
            EXPECT_TRUE(MensagemGravacao::Texto(r, {}).contains(QString::fromUtf8(c.valorA))) << MensagemGravacao::Texto(r, {}).toStdString();
        }
        // The next case starts from a record of its own.
        a.execute(fixtureDoor(), QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(a.quotedTable(editor.tabela), a.quotedField(editor.tabela, editor.chave)),
                  {chave});
        // The delete above removed the site that SetUp had stored, and later cases still write
        // rows for A1, so it is put back.
        if (editor.tabela == QLatin1String("Obras"))
            a.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra, Estado, controleplaneamento) VALUES ('A1', 1, 1)"));
    }
}

// A record another user deleted after the editor read it is said to be gone, and never stored
// again by the save.
TEST_F(DoisPostosPlaneamentoTest, ARecordDeletedMeanwhileIsGoneAndNeverRecreated)
{
    const struct
    {
        const char *editor, *campo, *valor;
    } casos[] = {
        {"GravaConsulta", "observacoes", "ligar"},
        {"TaskList", "descricao", "Cofragem"},
        {"TaskList", "concluido", "1"},
        {"ObjectivesMonth::gravaCampo", "tarefa", "Betonar"},
        {"GravaRegistoCritico", "obscompracritica", "urgente"},
        {"GravaLigacaoPlano", "linkproject", "2025/a.xml"},
        {"PlanosGlobais", "obsc", "chuva"},
        {"PlanosGlobais", "a1c", "1"},
    };
    const std::map<std::string, EditorPlaneamento> e = editores();
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.editor) + " " + c.campo);
        const EditorPlaneamento &editor = e.at(c.editor);
        db::Database a = posto(), b = posto();
        const db::Value chave = editor.cria(a);
        // B reads while the record still exists; the delete below comes between that reading and
        // the save, which is the situation under test.
        const Gravacao gravaB = editor.abre(b, chave);
        const QString apaga = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(a.quotedTable(editor.tabela), a.quotedField(editor.tabela, editor.chave));
        a.execute(fixtureDoor(), apaga, {chave});
        const db::SaveResult r = gravaB(QString::fromLatin1(c.campo), QString::fromUtf8(c.valor));
        EXPECT_EQ(r.outcome, Outcome::Gone);
        EXPECT_EQ(MensagemGravacao::Texto(r, {}), Linguagens2::Traduz(7401));
        // The whole table is counted, not just the old key, so a save that inserted the record
        // again under a new ID would show as well. The objectives expect 7 because garante fills
        // the month with several lines and just one of them was deleted.
        EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(a.quotedTable(editor.tabela))).toLong(),
                  editor.tabela == QLatin1String("ObjetivosObra") ? 7 : 0);
        if (editor.tabela == QLatin1String("Obras"))
            a.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra, Estado, controleplaneamento) VALUES ('A1', 1, 1)"));
        // Clears the month's remaining lines, so that a later case on this table would start
        // empty.
        if (editor.tabela == QLatin1String("ObjetivosObra"))
            a.execute(fixtureDoor(), QStringLiteral("DELETE FROM ObjetivosObra"));
    }
}

// Two users move lines of one list: A swaps the first two, then B, which read the list before,
// swaps the second and the third: refused, so no two lines end up with one order.
TEST_F(DoisPostosPlaneamentoTest, ALineMovedMeanwhileIsNotMovedAgainFromWhereItWas)
{
    struct Lista
    {
        const char *editor;
        QString tabela;
        std::function<std::vector<qint64>(db::Database &)> cria; // three lines in order 1, 2, 3
        // Reads the list, then answers the swap of its lines i and i + 1.
        std::function<std::function<db::SaveResult(int)>(db::Database &)> abre;
    };
    const Lista listas[] = {
        {"TaskList::TrocaOrdem", QStringLiteral("AcoesObras"),
         [](db::Database &base) {
             std::vector<qint64> ids;
             for (int i = 0; i < 3; ++i)
                 ids.push_back(ListaTarefas::Acrescenta(base, {QStringLiteral("A1"), QStringLiteral(" "), QStringLiteral("AS"), kPostosHoje}));
             return ids;
         },
         [](db::Database &base) -> std::function<db::SaveResult(int)> {
             const ListaTarefas::Lista l = ListaTarefas::Carrega(base, ListaTarefas::Seleccao::Obras({QStringLiteral("A1")}), kPostosHoje);
             // The index counts positions in the list this user read, so both tasks carry the
             // order numbers of that reading and not those stored since.
             return [&base, l](int i) { return ListaTarefas::TrocaOrdem(base, l.tarefas.at(std::size_t(i)), l.tarefas.at(std::size_t(i + 1))); };
         }},
        {"ObjectivesMonth::troca", QStringLiteral("ObjetivosObra"),
         [](db::Database &base) {
             std::vector<qint64> ids;
             for (int i = 1; i <= 3; ++i) {
                 base.execute(fixtureDoor(), QStringLiteral("INSERT INTO ObjetivosObra (obra, data, tarefa, ordem) VALUES ('A1', ?, '', ?)"),
                              {objectivos::TextoMes(kPostosHoje), i});
                 ids.push_back(base.lastInsertId());
             }
             return ids;
         },
         [](db::Database &base) -> std::function<db::SaveResult(int)> {
             auto m = std::make_shared<objectivos::MesObjectivos>(base, QStringLiteral("A1"), kPostosHoje);
             m->carrega();
             return [m](int i) {
                 const objectivos::Linha a = m->linhas().at(std::size_t(i)), b = m->linhas().at(std::size_t(i + 1));
                 // Each line is given the order the other one had when read, which is why the two
                 // ordem values cross over in the call.
                 return m->troca(a.id, *b.ordem, b.id, *a.ordem);
             };
         }},
    };
    for (const Lista &l : listas) {
        SCOPED_TRACE(l.editor);
        db::Database a = posto(), b = posto();
        l.cria(a);
        const auto trocaA = l.abre(a);
        const auto trocaB = l.abre(b);
        ASSERT_TRUE(trocaA(0).saved());
        // Traced with lines X, Y, Z at 1, 2, 3: A's swap stores X 2, Y 1. B still holds Y at 2 and
        // Z at 3 and would store Y 3, Z 2, leaving X and Z both at 2. The count of three distinct
        // orders below would then fail.
        const db::SaveResult r = trocaB(1);
        EXPECT_EQ(r.outcome, Outcome::Conflict);
        EXPECT_EQ(r.field.toLower(), QStringLiteral("ordem"));
        EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(DISTINCT ordem) FROM %1").arg(l.tabela)).toLong(), 3);
    }
}

// Two workstations take the week's delay snapshot of one site: one row for the week, holding the
// later figures, and one all-sites row.
TEST_F(DoisPostosPlaneamentoTest, TwoWorkstationsRegisteringOneWeekKeepOneRowOfItsFigures)
{
    db::Database a = posto(), b = posto();
    const std::optional<QDate> prazo = planosemanal::prazoContratual(a, QStringLiteral("A1"));
    ASSERT_TRUE(prazo);
    // The two registrations differ in every figure, 5 days against 9 and 2 against 3, so the row
    // read at the end shows which of them it holds.
    planosemanal::registaAtrasos(a, QStringLiteral("A1"), planosemanal::numerosAtrasos(prazo, prazo->addDays(5), std::nullopt, kPostosHoje),
                               {2.0, QStringLiteral("Areia"), {}}, kPostosHoje);
    planosemanal::registaAtrasos(b, QStringLiteral("A1"), planosemanal::numerosAtrasos(prazo, prazo->addDays(9), std::nullopt, kPostosHoje),
                               {3.0, QStringLiteral("Areia; Brita"), {}}, kPostosHoje);
    db::Database leitura = posto();
    const auto linhas = [&](const char *obra) {
        return leitura.scalar(QStringLiteral("SELECT COUNT(*) FROM registosatrasos WHERE Obra = ?"), {QString::fromLatin1(obra)}).toLong();
    };
    EXPECT_EQ(linhas("A1"), 1);
    EXPECT_EQ(linhas(planosemanal::ObraTodas), 1);
    // Joining the columns into one text also fixes how each number is stored: the deviation prints
    // as 9.0 and the consultation delay, handed over as 3.0, prints as 3.
    EXPECT_EQ(leitura.scalar(QStringLiteral("SELECT desvioaoplanoatual || '|' || atrasoconsultascompras || '|' || nomedecomprasatrasadas "
                                            "FROM registosatrasos WHERE Obra = 'A1'"))
                  .toText(),
              QStringLiteral("9.0|3|Areia; Brita"));
}

} // namespace
