/*
 * Plays two users of one personnel database by opening windows side by side and driving their
 * handlers in a chosen order. A window that loaded before the other's save, or before a row was
 * deleted, holds old values; the tests check that its save is refused with a message when that
 * same cell or row has changed, and goes in when another one has. Messages are queued in
 * scriptedHost() before the step that raises them, and drained() shows that they came. The stored
 * result is read back on a fresh connection, so it does not depend on what a grid shows.
 */
#include "hr/FixtureRH.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "hr/data/EntradaDias.h"
#include "hr/employees/frmAC.h"
#include "hr/register/frmACRegistos.h"
#include "hr/register/frmACRegistosFeriados.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

#include <functional>
#include <memory>

using ui::MsgAnswer;

namespace {

// Must equal the entry that the site list shows for the "Obra A" inserted in SetUp, because
// escolheDia looks it up by its text.
const QString kPartilhadaObraA = QStringLiteral("OBA-Obra A");
const QDate kPartilhadaSegunda(2024, 5, 6);
const QDate kPartilhadaTerca(2024, 5, 7);

// One of the register's grids, as one workstation has it open on the firm's personnel database.
struct PostoPartilhado
{
    // Owns the window. It is null when the registry made none, which the tests assert before using
    // it.
    std::unique_ptr<ChildWindow> janela;

    // T must be the class registered under the name given to abre(), as the cast's result is used
    // without a check.
    template<class T>
    T &como() const { return *qobject_cast<T *>(janela.get()); }
};

} // namespace

// Two workstations on one personnel database: each window opens it on its own connection, B
// opened before A saves. Today is Friday 10/05/2024.
class GravacaoPartilhadaTest : public FixtureRH
{
protected:
    void SetUp() override
    {
        FixtureRH::SetUp();
        // The windows are to work on this test's folder; FixtureRH::TearDown puts the former value
        // back.
        PastaControlo = pasta;
        obra(QStringLiteral("Obra A"), true);
        ana = empregado({});
        Empregado b;
        b.nome = QStringLiteral("Bento");
        bento = empregado(b);
    }

    static PostoPartilhado abre(const char *forma)
    {
        PostoPartilhado p{std::unique_ptr<ChildWindow>(WindowRegistry::create(QString::fromLatin1(forma)))};
        // The unique_ptr deletes the window, so Qt must not delete it as well when it closes.
        if (p.janela)
            p.janela->setAttribute(Qt::WA_DeleteOnClose, false);
        return p;
    }

    static int linhaDe(const ui::FlexGrid &g, int colunaId, qint64 id)
    {
        // Row 0 holds the headings. The result is -1 when no row has the id.
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, colunaId).toLongLong() == id)
                return r;
        return -1;
    }

    // A day of the register chosen in its lists: hours, then the site (a code needs no site).
    static void escolheDia(frmACRegistos &j, qint64 id, const QDate &d, const QString &horas, const QString &obra)
    {
        j.MSFG->setRow(linhaDe(*j.MSFG, 0, id));
        // The column is counted from the first day of the window's own pay period: if that were 1
        // May, Monday the 6th would be five columns after the first day column.
        j.MSFG->setCol(RegistoMes::PrimeiraColunaDia + int(j.mes().periodo.primeiroDia.daysTo(d)));
        // The double click opens the lists on the current cell, so row and column are set before
        // it.
        Q_EMIT j.MSFG->DblClick();
        const auto escolhe = [](QComboBox *lista, const QString &texto) {
            const int i = lista->findText(texto);
            // ASSERT_GE returns from the lambda alone: a missing entry fails the test, but
            // escolheDia goes on to its next step.
            ASSERT_GE(i, 0) << texto.toStdString();
            lista->setCurrentIndex(i);
            // Qt emits activated for a user's choice and not for setCurrentIndex, so it is emitted
            // by hand for the window to react.
            Q_EMIT lista->activated(i);
        };
        escolhe(j.Combo2, horas);
        if (!obra.isEmpty())
            escolhe(j.Combo1, obra);
    }

    static void escreveDireito(frmACRegistos &j, qint64 id, const QString &dias)
    {
        EscreveCelulaRH(j, linhaDe(*j.MSFG, 0, id), 15, dias);
    }

    // An amount stored on the current row is checked against the register's days, which these
    // employees have none of: said, and kept.
    static void escreveAjuda(frmAC &j, qint64 id, const QString &valor, bool grava = true)
    {
        // With grava false the save is going to be refused and this message does not come;
        // expecting it would leave the script undrained.
        if (grava)
            scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6786).left(10));
        EscreveCelulaRH(j, linhaDe(*j.MSFG, frmAC::ColId, id), frmAC::ColValor, valor);
    }

    static void marcaFeriado(frmACRegistosFeriados &f, bool marcado)
    {
        (marcado ? f.Option2 : f.Option1)->setChecked(true);
        // The handler reads the option just set, so the choice has to come first.
        f.Ok_Click();
    }

    // Each call opens a new read-only connection, so the answer is what reached the database and
    // not what a window still holds.
    db::Value guardado(const QString &sql, const db::Params &p = {})
    {
        return db::Database::open(rh(), db::Database::Mode::ReadOnly).scalar(sql, p);
    }
    QString dia(qint64 id, const QDate &d)
    {
        // Rows are joined with "|", so a second row for the day would show up in the comparison: 8
        // hours on a site give "8@OBA-Obra A", a code without a site "Fjs@". In SQL a null site
        // would make the whole text null, so "Fjs@" also tells that the site was stored as empty
        // text. The range takes in the day up to the next midnight, whatever time the date
        // carries.
        return guardado(QStringLiteral("SELECT group_concat(horas || '@' || obra, '|') FROM Registos WHERE reffuncionario = ? AND "
                                       "data >= ? AND data < ?"),
                        {id, db::Value(d), db::Value(d.addDays(1))})
            .toText();
    }
    void apaga(const QString &sql)
    {
        // Works on a connection of its own, behind the open windows, which go on showing the rows
        // they loaded.
        db::Database::open(rh()).execute(fixtureDoor(), sql);
    }

    qint64 ana = 0, bento = 0;
};

TEST_F(GravacaoPartilhadaTest, ACellAnotherUserChangedMeanwhileIsRefusedAndNothingIsLost)
{
    using Passo = std::function<void(PostoPartilhado &)>;
    // The part of the refusal that names the cell, by employee and day.
    const QString diaAna = QStringLiteral("Ana Silva, 06/05/2024");
    const struct
    {
        const char *caso;
        const char *forma;
        Passo a, b;           // A saves first, B was opened before A saved
        const char *mensagem; // part of what B is told; nothing: B saved too
        // A function and not a value, so that the query runs after both saves and not while the
        // table is being built.
        std::function<QString()> guardado;
        const char *esperado;
    } casos[] = {
        {"register: both choose Ana's Monday", "frmACRegistos",
         [&](PostoPartilhado &p) { escolheDia(p.como<frmACRegistos>(), ana, kPartilhadaSegunda, QStringLiteral("8"), kPartilhadaObraA); },
         [&](PostoPartilhado &p) { escolheDia(p.como<frmACRegistos>(), ana, kPartilhadaSegunda, QStringLiteral("Fjs-Falta Justificada"), {}); },
         "\"8\"", [&] { return dia(ana, kPartilhadaSegunda); }, "8@OBA-Obra A"},
        {"register: Monday and Tuesday", "frmACRegistos",
         [&](PostoPartilhado &p) { escolheDia(p.como<frmACRegistos>(), ana, kPartilhadaSegunda, QStringLiteral("8"), kPartilhadaObraA); },
         [&](PostoPartilhado &p) { escolheDia(p.como<frmACRegistos>(), ana, kPartilhadaTerca, QStringLiteral("Fjs-Falta Justificada"), {}); },
         nullptr, [&]() -> QString { return dia(ana, kPartilhadaSegunda) + QLatin1Char('/') + dia(ana, kPartilhadaTerca); },
         "8@OBA-Obra A/Fjs@"},
        {"register: both type Ana's vacation right", "frmACRegistos",
         [&](PostoPartilhado &p) { escreveDireito(p.como<frmACRegistos>(), ana, QStringLiteral("22")); },
         [&](PostoPartilhado &p) { escreveDireito(p.como<frmACRegistos>(), ana, QStringLiteral("25")); }, "\"22\"",
         [&] {
             // Joins the rows instead of reading one: had B's refused 25 made a second row, the
             // text would hold both numbers and not "22" alone.
             return guardado(QStringLiteral("SELECT group_concat(diasdeferias) FROM direitoaferias WHERE ano = 2024")).toText();
         },
         "22"},
        {"register: Ana's and Bento's vacation rights", "frmACRegistos",
         [&](PostoPartilhado &p) { escreveDireito(p.como<frmACRegistos>(), ana, QStringLiteral("22")); },
         [&](PostoPartilhado &p) { escreveDireito(p.como<frmACRegistos>(), bento, QStringLiteral("25")); }, nullptr,
         [&] {
             // group_concat promises no order by itself; the inner query sorts by id, so Ana's 22,
             // saved first, comes before Bento's 25.
             return guardado(QStringLiteral("SELECT group_concat(diasdeferias) FROM (SELECT diasdeferias FROM direitoaferias ORDER BY id)"))
                 .toText();
         },
         "22,25"},
        {"allowances: both type Ana's month", "frmAC", [&](PostoPartilhado &p) { escreveAjuda(p.como<frmAC>(), ana, QStringLiteral("50")); },
         [&](PostoPartilhado &p) { escreveAjuda(p.como<frmAC>(), ana, QStringLiteral("80"), false); }, "49,79",
         [&] { return guardado(QStringLiteral("SELECT group_concat(valorajuda) FROM ajudas")).toText(); },
         "49.79"},
        {"allowances: Ana's and Bento's months", "frmAC", [&](PostoPartilhado &p) { escreveAjuda(p.como<frmAC>(), ana, QStringLiteral("50")); },
         [&](PostoPartilhado &p) { escreveAjuda(p.como<frmAC>(), bento, QStringLiteral("80")); }, nullptr,
         [&] {
             // The window stores an adjusted amount and not the typed one: 50 goes in as 49.79 and
             // 80 as 79.66. The database's text has a point, while the messages and the grid show
             // a comma, hence "49,79" in the case above.
             return guardado(QStringLiteral("SELECT group_concat(valorajuda) FROM (SELECT valorajuda FROM ajudas ORDER BY Id)")).toText();
         },
         "49.79,79.66"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Emptied before the windows open, since a row left by the case before would be loaded by
        // both and change what each save is compared with.
        apaga(QStringLiteral("DELETE FROM Registos; DELETE FROM direitoaferias; DELETE FROM ajudas"));
        // Both load before either saves. If B were opened after A's step it would start from A's
        // value, and nothing would be refused.
        PostoPartilhado a = abre(c.forma), b = abre(c.forma);
        ASSERT_TRUE(a.janela && b.janela);
        c.a(a);
        // Queued after A's step, so that the refusal is awaited from B and cannot be met by A's
        // save.
        if (c.mensagem)
            scriptedHost().expectMessage(MsgAnswer::Ok, QString::fromUtf8(c.mensagem));
        c.b(b);
        EXPECT_TRUE(scriptedHost().drained());
        EXPECT_EQ(c.guardado(), QString::fromUtf8(c.esperado));
        if (c.mensagem) {
            // B was told which cell and shows the file as it is now; its next save goes in.
            ASSERT_FALSE(scriptedHost().asked().isEmpty());
            // back() is B's message, the latest one asked. The start of the text tells which
            // refusal it is, and the name below that it points at the right employee.
            EXPECT_TRUE(scriptedHost().asked().back().text.startsWith(Linguagens2::Traduz(7400).left(20)));
            EXPECT_TRUE(scriptedHost().asked().back().text.contains(QStringLiteral("Ana Silva")));
        }
    }

    // B, told, sees A's day and changes it from there.
    apaga(QStringLiteral("DELETE FROM Registos"));
    PostoPartilhado a = abre("frmACRegistos"), b = abre("frmACRegistos");
    escolheDia(a.como<frmACRegistos>(), ana, kPartilhadaSegunda, QStringLiteral("8"), kPartilhadaObraA);
    scriptedHost().expectMessage(MsgAnswer::Ok, diaAna);
    escolheDia(b.como<frmACRegistos>(), ana, kPartilhadaSegunda, QStringLiteral("Fjs-Falta Justificada"), {});
    const frmACRegistos &jb = b.como<frmACRegistos>();
    // A day cell shows the site's code above the hours, so A's 8 hours on "OBA-Obra A" read
    // "OBA\n8". Finding that in B's grid shows that the refusal also brought the cell up to date.
    EXPECT_EQ(jb.MSFG->TextMatrix(linhaDe(*jb.MSFG, 0, ana), RegistoMes::PrimeiraColunaDia + int(jb.mes().periodo.primeiroDia.daysTo(kPartilhadaSegunda))),
              QStringLiteral("OBA\n8"));
    // The same choice as before, now made from A's value, so no message is queued and it has to go
    // in.
    escolheDia(b.como<frmACRegistos>(), ana, kPartilhadaSegunda, QStringLiteral("Fjs-Falta Justificada"), {});
    EXPECT_TRUE(scriptedHost().drained());
    // One entry and not two: B's save replaced A's row for that day.
    EXPECT_EQ(dia(ana, kPartilhadaSegunda), QStringLiteral("Fjs@"));
}

TEST_F(GravacaoPartilhadaTest, ARowDeletedMeanwhileIsGoneAndNotMadeAgain)
{
    registo(ana, kPartilhadaSegunda, QStringLiteral("8"), kPartilhadaObraA);
    direito(ana, 2024, 22);
    feriado(QDate(2024, 5, 30));
    // In ajudas the column nome holds the employee's id, and the month is stored as its first day.
    db::Database::open(rh()).execute(fixtureDoor(), QStringLiteral("INSERT INTO ajudas (nome, dataajuda, valorajuda) VALUES (?, ?, 39.83)"),
                                     {ana, db::Value(QDate(2024, 5, 1))});
    // Rows are not put back between cases, so the order counts: the case that deletes Ana comes
    // last, because the others find their grid row or their data through her.
    const struct
    {
        const char *caso;
        const char *forma;
        const char *apaga;
        std::function<void(PostoPartilhado &)> b;
        const char *conta;
    } casos[] = {
        {"a day of the register", "frmACRegistos", "DELETE FROM Registos",
         [&](PostoPartilhado &p) { escolheDia(p.como<frmACRegistos>(), ana, kPartilhadaSegunda, QStringLiteral("Fjs-Falta Justificada"), {}); },
         "SELECT COUNT(*) FROM Registos"},
        {"a vacation right", "frmACRegistos", "DELETE FROM direitoaferias",
         [&](PostoPartilhado &p) { escreveDireito(p.como<frmACRegistos>(), ana, QStringLiteral("25")); }, "SELECT COUNT(*) FROM direitoaferias"},
        {"a month's allowance", "frmAC", "DELETE FROM ajudas", [&](PostoPartilhado &p) { escreveAjuda(p.como<frmAC>(), ana, QStringLiteral("80"), false); },
         "SELECT COUNT(*) FROM ajudas"},
        {"a holiday", "frmACRegistosFeriados", "DELETE FROM Feriados",
         [&](PostoPartilhado &p) { marcaFeriado(p.como<frmACRegistosFeriados>(), false); }, "SELECT COUNT(*) FROM Feriados"},
        {"the employee of a day", "frmACRegistos", "DELETE FROM funcionarios WHERE nome = 'Ana Silva'",
         [&](PostoPartilhado &p) { escolheDia(p.como<frmACRegistos>(), ana, kPartilhadaTerca, QStringLiteral("Fjs-Falta Justificada"), {}); },
         "SELECT COUNT(*) FROM Registos WHERE data >= '2024-05-07'"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        PostoPartilhado b = abre(c.forma);
        ASSERT_TRUE(b.janela);
        // The holiday window is told its day through this property; it is the day inserted above.
        // For the other windows the cast gives null and the step is passed over.
        if (auto *f = qobject_cast<frmACRegistosFeriados *>(b.janela.get()))
            f->setProperty("estadata", QDate(2024, 5, 30));
        // Deleted once B has loaded the row; the other way round B would open without it and have
        // nothing stale to save.
        apaga(QString::fromLatin1(c.apaga));
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7401));
        c.b(b);
        EXPECT_TRUE(scriptedHost().drained());
        // A count of 1 would mean that B's save had made the row again. For the deleted employee
        // the count starts at 07/05/2024, the Tuesday B tries to fill in.
        EXPECT_EQ(guardado(QString::fromLatin1(c.conta)).toLong(), 0);
    }
}

TEST_F(GravacaoPartilhadaTest, AnEscInOneWindowDoesNotCancelTheEditOpenInAnother)
{
    // Two allowance lists on Ana's month: B's value is typed and left open while the user goes
    // to A, opens an edit there and presses Esc; back in B, B's value is stored.
    PostoPartilhado a = abre("frmAC"), b = abre("frmAC");
    ASSERT_TRUE(a.janela && b.janela);
    frmAC &ja = a.como<frmAC>(), &jb = b.como<frmAC>();
    // Opens the box and leaves it open, unlike EscreveCelulaRH, so that two edits can stand open
    // at the same time.
    const auto abreEdicao = [](frmAC &j, int linha) {
        j.MSFG->select(linha, frmAC::ColValor, linha, frmAC::ColValor);
        int f2 = ui::vbKeyF2;
        j.MSFG_KeyDown(f2, 0);
    };
    const int linha = linhaDe(*jb.MSFG, frmAC::ColId, ana);
    abreEdicao(jb, linha);
    jb.TXT->setText(QStringLiteral("50"));
    abreEdicao(ja, linhaDe(*ja.MSFG, frmAC::ColId, ana));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(ja.TXT, &esc);
    // One flag serves both windows, so A's Esc has raised it while B's edit is still open. Without
    // this check the test could pass with no conflict to solve.
    ASSERT_TRUE(EdicaoCancelada);
    // B's window active again: its box has the focus back, and the user clicks its grid.
    QFocusEvent volta(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    // Must come before TXT_LostFocus. The test never lowers the flag itself, so B's value is
    // stored only if the window, on getting the focus back, no longer counts A's Esc as its own.
    QCoreApplication::sendEvent(jb.TXT, &volta);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6786).left(10));
    jb.TXT_LostFocus();
    EXPECT_TRUE(scriptedHost().drained());
    // The 50 typed in B, as the window adjusts it before storing.
    EXPECT_EQ(guardado(QStringLiteral("SELECT valorajuda FROM ajudas WHERE nome = ?"), {ana}).toDouble(), 49.79);
    EXPECT_EQ(jb.MSFG->TextMatrix(linha, frmAC::ColValor), QStringLiteral("49,79"));
    // A's cancelled edit wrote nothing of its own.
    EXPECT_EQ(guardado(QStringLiteral("SELECT COUNT(*) FROM ajudas")).toLong(), 1);
}
