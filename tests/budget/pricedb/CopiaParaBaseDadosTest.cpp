/*
 * Checks the opposite copy, from the budget into the price database, through the one call
 * CopiaParaBaseDados::Copia. Its request holds an ID, whether that is an activity or a lone
 * resource, and the table set to read from. The copy talks to the user by messages, so each test
 * queues the expected texts and answers first, runs the copy, and then queries the price database.
 * Failures are also told by a message and not thrown to the caller. Where nothing may change, the
 * rows themselves are compared before and after.
 */
#include "budget/AmbienteSeguranca.h"
#include "budget/pricedb/CopiaParaBaseDados.h"
#include "budget/engine/EscritaOrcamento.h"
#include "budget/FixtureOrcamento.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "support/Fixture.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;
using namespace EscritaOrcamento;
using Conjunto = TabelasOrcamento::Conjunto;

// The environment member is declared before the budget fixture, so it is built first and destroyed
// last.
class CopiaParaBaseDadosTest : public ::testing::Test
{
protected:
    // Runs each test in administrator mode and with the budget's group present in the price
    // database. The group is added only if it is missing, so that its name does not occur twice.
    void SetUp() override
    {
        DefineModoAdministrador(true);
        grupoOrcamento = DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM Grupos WHERE ID = ?"), {f.grupo}).toText();
        if (DbBaseDados.scalar(QStringLiteral("SELECT COUNT(*) FROM Grupos WHERE Nome = ?"), {grupoOrcamento}).toLong() == 0)
            NovoGrupo(DbBaseDados, grupoOrcamento);
    }
    // A queued message that was not shown fails the test, so each expectation also proves that its
    // message appeared.
    void TearDown() override { EXPECT_TRUE(scriptedHost().drained()); }

    // Every row of the price database's tables a copy writes, to show that nothing changed.
    static QStringList conteudo()
    {
        // Each row becomes one line of text, headed by its query so that equal rows of different
        // tables stay distinct. Ordering by ID makes two readings comparable. TextoLongo is not
        // among the columns, so a change to a long text does not show here.
        QStringList linhas;
        for (const char *sql : {"SELECT ID, Nome FROM Grupos", "SELECT ID, Grupo, Tipo, Nome, Unidade, PrecoUnitario, Data FROM Recursos",
                                "SELECT ID, Grupo, Nome, Unidade FROM Actividades",
                                "SELECT ID, Actividade, Recurso, QuantidadeRecurso FROM ActvRecursos",
                                "SELECT ID, Actividade1, Actividade2, QuantidadeActividade FROM ActvActv"})
            for (db::Recordset rs = DbBaseDados.openRecordset(QLatin1String(sql) + QStringLiteral(" ORDER BY ID")); !rs.eof(); rs.moveNext()) {
                QStringList campos;
                for (int i = 0; i < rs.fieldCount(); ++i)
                    campos << rs.value(i).toText();
                linhas << QLatin1String(sql) + QLatin1Char(':') + campos.join(QLatin1Char('|'));
            }
        return linhas;
    }
    // Matches the name exactly, with its case and blanks, and gives 0 when there is no such row;
    // the tests check for that 0.
    static qint64 idBaseDados(const char *tabela, const QString &nome)
    {
        return DbBaseDados.scalar(QStringLiteral("SELECT ID FROM %1 WHERE Nome = ?").arg(QLatin1String(tabela)), {nome}).toLong();
    }
    // Builds a message as the copy words it: the translated text, the name, and a blank after
    // each.
    static QString texto(int n, const QString &nome)
    {
        return Linguagens2::Traduz(n) + QLatin1Char(' ') + nome + QLatin1Char(' ');
    }

    AmbienteSeguranca ambiente;
    FixtureOrcamento f;
    QString grupoOrcamento;
};

// The tree is Alvenaria over Assentamento over Argamassa. Names already in the price database are
// matched without regard to case and outer blanks, and their rows are kept and updated.
TEST_F(CopiaParaBaseDadosTest, ActivityIsMergedWithItsTreeAndToldDeepestFirst)
{
    // Already there under other blanks and case, at another price.
    const qint64 grupoBD = idBaseDados("Grupos", grupoOrcamento);
    // Stored at 900 while the budget says 1000; the difference is what raises the question about
    // the price.
    const qint64 cimento = NovoRecurso(DbBaseDados, grupoBD, Materiais, QStringLiteral(" CIMENTO "), QStringLiteral("kg"), 900, QStringLiteral("01-01-2020"));
    // Cimento sits in A and in C: one Yes covers both lines.
    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(4151));
    // The order of these three is part of the test: a sub-activity is announced before the
    // activity that holds it.
    scriptedHost().expectMessage(MsgAnswer::Ok, texto(4149, QStringLiteral("Argamassa")));
    scriptedHost().expectMessage(MsgAnswer::Ok, texto(4149, QStringLiteral("Assentamento")));
    scriptedHost().expectMessage(MsgAnswer::Ok, texto(4149, QStringLiteral("Alvenaria")));
    // The second value says that the ID is an activity; false would make it a resource.
    CopiaParaBaseDados::Copia({f.A, true, Conjunto::Base});

    // The Yes moved the existing row from 900 to 1000. Read by its old ID, it shows that the row
    // was updated and not replaced.
    EXPECT_DOUBLE_EQ(DbBaseDados.scalar(QStringLiteral("SELECT PrecoUnitario FROM Recursos WHERE ID = ?"), {cimento}).toDouble(), 1000);
    // Compares without blanks and case, so a second row spelled Cimento would be counted too.
    EXPECT_EQ(DbBaseDados.scalar(QStringLiteral("SELECT COUNT(*) FROM Recursos WHERE TRIM(Nome) = 'CIMENTO' COLLATE UNOCASE")).toLong(), 1);
    const qint64 a = idBaseDados("Actividades", QStringLiteral("Alvenaria"));
    const qint64 b = idBaseDados("Actividades", QStringLiteral("Assentamento"));
    const qint64 c = idBaseDados("Actividades", QStringLiteral("Argamassa"));
    // With a missing activity the ID is 0, and the quantities below would fail for a less obvious
    // reason.
    ASSERT_TRUE(a && b && c);
    auto quantidade = [](const char *sql, qint64 pai, qint64 filho) {
        return DbBaseDados.scalar(QLatin1String(sql), {pai, filho}).toDouble();
    };
    // The quantities pass unchanged: 2 of Assentamento in Alvenaria, 3 of Argamassa in
    // Assentamento, and Cimento at 2 in Argamassa and 0.5 in Alvenaria. Both Cimento lines point
    // to the row that was there before.
    EXPECT_DOUBLE_EQ(quantidade("SELECT QuantidadeActividade FROM ActvActv WHERE Actividade1 = ? AND Actividade2 = ?", a, b), 2);
    EXPECT_DOUBLE_EQ(quantidade("SELECT QuantidadeActividade FROM ActvActv WHERE Actividade1 = ? AND Actividade2 = ?", b, c), 3);
    EXPECT_DOUBLE_EQ(quantidade("SELECT QuantidadeRecurso FROM ActvRecursos WHERE Actividade = ? AND Recurso = ?", c, cimento), 2);
    EXPECT_DOUBLE_EQ(quantidade("SELECT QuantidadeRecurso FROM ActvRecursos WHERE Actividade = ? AND Recurso = ?", a, cimento), 0.5);
    // A new resource keeps its own type.
    EXPECT_EQ(DbBaseDados.scalar(QStringLiteral("SELECT Tipo FROM Recursos WHERE Nome = 'Betoneira'")).toLong(), Equipamentos);

    // Again: the activity asked for is told it exists; the merge adds no second line.
    const QStringList antes = conteudo();
    // One message is enough now. The price is already 1000, so there is no question to ask, and
    // the sub-activities found again are not announced.
    scriptedHost().expectMessage(MsgAnswer::Ok, texto(4147, QStringLiteral("Alvenaria")));
    CopiaParaBaseDados::Copia({f.A, true, Conjunto::Base});
    EXPECT_EQ(conteudo(), antes);
}

// An activity takes its long text into the price database, or its whole name where the price
// database keeps only the first part of it; a copy over a namesake without one leaves its text.
TEST_F(CopiaParaBaseDadosTest, AnActivityTakesItsLongTextOrItsWholeName)
{
    // 6 + 194 = 200 characters, well past the 90 that the price database keeps as a name.
    const QString nome = QStringLiteral("Longa ") + QString(194, QLatin1Char('n'));
    const QString longo = QStringLiteral("Laje maciça de betão armado, %1").arg(QString(400, QLatin1Char('l')));
    const qint64 longa = NovaActividade(DbOrcamento, f.grupo, nome, QStringLiteral("m2"));
    const qint64 laje = NovaActividade(DbOrcamento, f.grupo, QStringLiteral("Laje"), QStringLiteral("m2"));
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Actividades SET TextoLongo = ? WHERE ID = ?"), {longo, laje});
    // Makes the long-named activity part of Laje, so one copy covers both cases.
    ActividadeEmActividade(DbOrcamento, laje, longa, 1);
    // The message shows the whole name, not the shortened one that is stored.
    scriptedHost().expectMessage(MsgAnswer::Ok, texto(4149, nome));
    scriptedHost().expectMessage(MsgAnswer::Ok, texto(4149, QStringLiteral("Laje")));
    CopiaParaBaseDados::Copia({laje, true, Conjunto::Base});
    auto textoLongo = [](const QString &guardado) {
        return DbBaseDados.scalar(QStringLiteral("SELECT TextoLongo FROM Actividades WHERE Nome = ?"), {guardado});
    };
    // Found under its first 90 characters, with all 200 kept in the long text so that nothing of
    // the name is lost.
    EXPECT_EQ(textoLongo(nome.left(90)).toText(), nome);
    EXPECT_EQ(textoLongo(QStringLiteral("Laje")).toText(), longo);

    // Takes the text away in the budget only, so the next copy meets a namesake that has one.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Actividades SET TextoLongo = NULL WHERE ID = ?"), {laje});
    scriptedHost().expectMessage(MsgAnswer::Ok, texto(4147, QStringLiteral("Laje")));
    CopiaParaBaseDados::Copia({laje, true, Conjunto::Base});
    // A missing text in the budget does not erase the stored one.
    EXPECT_EQ(textoLongo(QStringLiteral("Laje")).toText(), longo);
}

// The price database must come out whole whether the write fails halfway or the tree turns back on
// itself. The full rows are compared, so a changed price or date would show as well as an added
// row.
TEST_F(CopiaParaBaseDadosTest, AFailureOrALoopLeavesThePriceDatabaseAsItWas)
{
    const QStringList antes = conteudo();
    // Rejects the lines between activities, so the copy fails on a tree such as Alvenaria's, which
    // has sub-activities.
    DbBaseDados.execute(fixtureDoor(), QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON ActvActv BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    // The only message expected: no activity is announced as added when the copy as a whole fails.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5332));
    CopiaParaBaseDados::Copia({f.A, true, Conjunto::Base});
    EXPECT_EQ(conteudo(), antes);
    // Removed so that the next failure can come only from the loop.
    DbBaseDados.execute(fixtureDoor(), QStringLiteral("DROP TRIGGER falha"));

    // Argamassa now holds Alvenaria, which closes the circle Alvenaria, Assentamento, Argamassa,
    // Alvenaria.
    ActividadeEmActividade(DbOrcamento, f.C, f.A, 1);
    // The message names the activity at which the circle closes, the one the copy was asked for.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5331).arg(QStringLiteral("Alvenaria")));
    CopiaParaBaseDados::Copia({f.A, true, Conjunto::Base});
    EXPECT_EQ(conteudo(), antes);
}

// The same missing group is treated in two ways. A lone resource is turned away with a message,
// while an activity brings its group along, and its resources go into it.
TEST_F(CopiaParaBaseDadosTest, AMissingGroupIsMadeForAnActivityButRefusedForALoneResource)
{
    // Made in the budget only, so the price database has no group of this name.
    const qint64 cofragens = NovoGrupo(DbOrcamento, QStringLiteral("Cofragens"));
    const qint64 r = NovoRecurso(DbOrcamento, cofragens, Materiais, QStringLiteral("Prumo"), QStringLiteral("un"), 300, QString());
    const qint64 act = NovaActividade(DbOrcamento, cofragens, QStringLiteral("Cofrar"), QStringLiteral("m2"));
    RecursoEmActividade(DbOrcamento, act, r, 4);

    // Taken before the refused copy, to show that it leaves neither the resource nor a group
    // behind.
    const QStringList antes = conteudo();
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(500) + QStringLiteral(" Cofragens ") + Linguagens2::Traduz(501));
    CopiaParaBaseDados::Copia({r, false, Conjunto::Base});
    EXPECT_EQ(conteudo(), antes);

    // Only the activity is announced; Prumo and the new group come in without a message of their
    // own.
    scriptedHost().expectMessage(MsgAnswer::Ok, texto(4149, QStringLiteral("Cofrar")));
    CopiaParaBaseDados::Copia({act, true, Conjunto::Base});
    const qint64 grupoBD = idBaseDados("Grupos", QStringLiteral("Cofragens"));
    ASSERT_NE(grupoBD, 0);
    // Holds the ID the group received in the price database, which need not be the budget's.
    EXPECT_EQ(DbBaseDados.scalar(QStringLiteral("SELECT Grupo FROM Recursos WHERE Nome = 'Prumo'")).toLong(), grupoBD);
}

// A lone resource whose name is already stored leads to two dialogs, a notice and then a question
// about the price. Only the answer to the second decides whether anything is written.
TEST_F(CopiaParaBaseDadosTest, ALoneResourceOfAStoredNameUpdatesItsPriceOnlyOnYes)
{
    const qint64 grupoBD = idBaseDados("Grupos", grupoOrcamento);
    // Lower case with a trailing blank, so the match depends on ignoring both, and at 2000 against
    // the budget's 2500.
    const qint64 pedreiro = NovoRecurso(DbBaseDados, grupoBD, MaoDeObra, QStringLiteral("pedreiro "), QStringLiteral("h"), 2000, QStringLiteral("01-01-2020"));
    // The notice quotes the name as stored, blank included, and not as the budget spells it.
    const QString aviso = Linguagens2::Traduz(496) + QStringLiteral(" 'pedreiro ' ") + Linguagens2::Traduz(497);
    scriptedHost().expectMessage(MsgAnswer::Ok, aviso);
    scriptedHost().expectMessage(MsgAnswer::No, Linguagens2::Traduz(502));
    CopiaParaBaseDados::Copia({f.R2, false, Conjunto::Base});
    // After No the old 2000 stays.
    EXPECT_DOUBLE_EQ(DbBaseDados.scalar(QStringLiteral("SELECT PrecoUnitario FROM Recursos WHERE ID = ?"), {pedreiro}).toDouble(), 2000);

    scriptedHost().expectMessage(MsgAnswer::Ok, aviso);
    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(502));
    CopiaParaBaseDados::Copia({f.R2, false, Conjunto::Base});
    EXPECT_DOUBLE_EQ(DbBaseDados.scalar(QStringLiteral("SELECT PrecoUnitario FROM Recursos WHERE ID = ?"), {pedreiro}).toDouble(), 2500);
    // Yes changes the price alone; the stored spelling is not replaced by the budget's.
    EXPECT_EQ(DbBaseDados.scalar(QStringLiteral("SELECT Nome FROM Recursos WHERE ID = ?"), {pedreiro}).toText(), QStringLiteral("pedreiro "));

    // A new one goes into the group of the same name with its own type and today's date.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(498) + QStringLiteral(" 'Betoneira' "));
    CopiaParaBaseDados::Copia({f.R3, false, Conjunto::Base});
    // The type comes from the budget's resource and is not set to a fixed one for new rows.
    EXPECT_EQ(DbBaseDados.scalar(QStringLiteral("SELECT Tipo FROM Recursos WHERE Nome = 'Betoneira'")).toLong(), Equipamentos);
}

} // namespace
