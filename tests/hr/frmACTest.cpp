/*
 * Drives the allowance list, the employee record and its yearly summary through their own
 * handlers, then compares what they show with what the HR database holds. The fixture class opens
 * the list by its registered name, finds an employee's row by id and types into the value cell as
 * a user would. Messages, input boxes and modal windows are answered by a script, so each
 * expectation has to be queued before the click or handler that raises it, and drained() then
 * shows that none is left over. Stored values are read through a separate connection, not through
 * the window under test. Tests that build an editor without the list set the global PastaControlo
 * themselves first.
 */
#include "hr/FixtureRH.h"

#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "hr/employees/frmAC.h"
#include "hr/employees/frmACEditar.h"
#include "hr/employees/frmACEditar2.h"
#include "hr/data/RotuloObra.h"
#include "costcontrol/data/BaseControlo.h"
#include "common/FuncoesPublicasNumeros.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <memory>

using ui::MsgAnswer;

// Today is Friday 10/05/2024: the list opens on May 2024.
class frmACTest : public FixtureRH
{
protected:
    // Gives null when the registry refuses to create the window, because qobject_cast passes null
    // on; the rights test relies on this. Callers therefore assert the pointer before using it.
    std::unique_ptr<frmAC> abre()
    {
        std::unique_ptr<frmAC> j(qobject_cast<frmAC *>(WindowRegistry::create(QStringLiteral("frmAC"))));
        // The unique_ptr owns the window. With delete-on-close left on, closing it would free it
        // once and the pointer would free it a second time.
        if (j)
            j->setAttribute(Qt::WA_DeleteOnClose, false);
        return j;
    }
    // Opens a new read-only connection on each call, so the count is of rows already in the file
    // and the check itself cannot add one.
    qint64 linhasAjudas()
    {
        db::Database base = db::Database::open(rh(), db::Database::Mode::ReadOnly);
        return base.scalar(QStringLiteral("SELECT count(*) FROM ajudas")).toLong();
    }
    // The nome column of ajudas holds the employee's id, not a name. The query has no month
    // filter, so it suits tests that store one month per employee. With no row for the employee
    // the value is null, which the deleted-employee check uses.
    db::Value valor(qint64 id)
    {
        db::Database base = db::Database::open(rh(), db::Database::Mode::ReadOnly);
        return base.scalar(QStringLiteral("SELECT valorajuda FROM ajudas WHERE nome = ?"), {id});
    }
    // Searches by id because row numbers shift with inserts, deletes and rereads. It starts at 1,
    // since row 0 holds the headings, and returns -1 when the id is absent. A row hidden by the
    // month filter is still found; it only has height 0.
    static int linha(const frmAC &j, qint64 id)
    {
        for (int r = 1; r < j.MSFG->Rows(); ++r)
            if (j.MSFG->TextMatrix(r, frmAC::ColId).toLongLong() == id)
                return r;
        return -1;
    }
    // Replays a cell edit in the order the window sees it: select the cell, F2 to open the edit
    // box, the text, then loss of focus, which is when the value is stored. With esc set, the same
    // loss of focus must discard the text.
    static void escreve(frmAC &j, int r, const QString &texto, bool esc = false)
    {
        j.MSFG->select(r, frmAC::ColValor, r, frmAC::ColValor);
        int f2 = ui::vbKeyF2;
        j.MSFG_KeyDown(f2, 0);
        j.TXT->setText(texto);
        // EdicaoCancelada is global and is read when focus is lost, so it has to be set before
        // that call.
        EdicaoCancelada = esc;
        j.TXT_LostFocus();
        // Cleared again, or the next edit in the same test would count as cancelled too.
        EdicaoCancelada = false;
    }
};

TEST_F(frmACTest, ViewingWritesNothingAndTheMonthFilterHidesOthers)
{
    const qint64 ana = empregado({});
    // An exit on the last day of April is the nearest one that must already be missing from May.
    Empregado saiu;
    saiu.nome = QStringLiteral("Saiu");
    saiu.saida = db::Value(QDate(2024, 4, 30));
    const qint64 idSaiu = empregado(saiu);
    Empregado entra;
    entra.nome = QStringLiteral("Entra");
    entra.admissao = QDate(2024, 6, 1); // the first day of the next month: shown
    const qint64 idEntra = empregado(entra);
    Empregado depois;
    depois.nome = QStringLiteral("Depois");
    depois.admissao = QDate(2024, 6, 2);
    const qint64 idDepois = empregado(depois);

    auto j = abre();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->estadata, QDate(2024, 5, 1));
    EXPECT_EQ(j->MSFG->TextMatrix(0, frmAC::ColNome), QStringLiteral("Nome (2 funcionários)"));
    // The filter hides a row by giving it height 0 and does not remove it, so all four employees
    // keep a row and only the heights tell them apart.
    EXPECT_GT(j->MSFG->RowHeight(linha(*j, ana)), 0);
    EXPECT_EQ(j->MSFG->RowHeight(linha(*j, idSaiu)), 0);
    EXPECT_GT(j->MSFG->RowHeight(linha(*j, idEntra)), 0);
    EXPECT_EQ(j->MSFG->RowHeight(linha(*j, idDepois)), 0);
    EXPECT_EQ(j->MSFG->TextMatrix(linha(*j, ana), frmAC::ColSaida), QStringLiteral("---"));
    // Ticking the box lifts the month filter: the heading goes from 2 to 4 employees and the one
    // who left in April gets a height again.
    j->Check1->click();
    EXPECT_EQ(j->MSFG->TextMatrix(0, frmAC::ColNome), QStringLiteral("Nome (4 funcionários)"));
    EXPECT_GT(j->MSFG->RowHeight(linha(*j, idSaiu)), 0);

    // Back a month, on to June, and no further than the month after this one.
    j->VScroll1->setValue(j->VScroll1->value() - 1);
    EXPECT_EQ(j->estadata, QDate(2024, 4, 1));
    // Starting from April, the three steps ask for May, June and July. The last has no effect,
    // because June is the month after the current one.
    j->VScroll1->setValue(j->VScroll1->value() + 1);
    j->VScroll1->setValue(j->VScroll1->value() + 1);
    j->VScroll1->setValue(j->VScroll1->value() + 1);
    EXPECT_EQ(j->estadata, QDate(2024, 6, 1));
    EXPECT_EQ(linhasAjudas(), 0) << "months shown, no allowance row written";
}

TEST_F(frmACTest, TypedValuesAreFlooredToQuarterDays)
{
    const qint64 ana = empregado({});
    obra(QStringLiteral("Obra A"), true);
    // Three site days allow up to 3 x 39,83 = 119,49. Every amount stored for Ana in this test
    // stays below that, so no message about missing days comes up among the expected ones.
    for (int dia : {6, 7, 8})
        registo(ana, QDate(2024, 5, dia), QStringLiteral("8"), RotuloObra::Codifica(QStringLiteral("Obra A")));
    auto j = abre();
    ASSERT_TRUE(j);
    const int r = linha(*j, ana);
    escreve(*j, r, QStringLiteral("100"), true);
    EXPECT_EQ(linhasAjudas(), 0) << "Esc writes nothing";

    // escrito is what is typed, guardado what the table must hold, mostrado what the cell must
    // show afterwards.
    struct Caso
    {
        QString escrito;
        double guardado;
        QString mostrado;
    };
    // A quarter day is 39,83 / 4 = 9,9575. Typed 100 holds 10 whole quarters, 99,575, stored as
    // 99,58. The next two are themselves rounded amounts: 69,70 lies just under 7 quarters
    // (69,7025) and must still count as 7, not drop to 6. 5 is less than one quarter, so it
    // becomes 0 and the cell is blank.
    const Caso casos[] = {
        {QStringLiteral("100"), 99.58, QStringLiteral("99,58")},   // 2.5 days of 39,83
        {QStringLiteral("69,70"), 69.70, QStringLiteral("69,70")}, // 1.75 days exactly
        {QStringLiteral("19,92"), 19.92, QStringLiteral("19,92")}, // half a day, rounded from 19,915
        {QStringLiteral("5"), 0, QString()},
    };
    for (const Caso &c : casos) {
        escreve(*j, r, c.escrito);
        EXPECT_DOUBLE_EQ(valor(ana).toDouble(), c.guardado) << c.escrito.toStdString();
        EXPECT_EQ(j->MSFG->TextMatrix(r, frmAC::ColValor), c.mostrado) << c.escrito.toStdString();
    }
    // Puts 99,58 back after the last case left 0, so the refusals that follow have a value to
    // keep.
    escreve(*j, r, QStringLiteral("100"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6780).left(20));
    escreve(*j, r, QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(valor(ana).toDouble(), 99.58) << "a non-number keeps the stored value";
    // Several values were stored for the same employee and month, yet there is one row: a later
    // value replaces the earlier one.
    EXPECT_EQ(linhasAjudas(), 1);
    // An amount no money field holds: refused with the limit, the stored value kept.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(2402).arg(j->MSFG->TextMatrix(0, frmAC::ColValor).trimmed(),
                                                                         FuncoesPublicas::FormataNumero(FuncoesPublicas::MontanteMaximo, 0)));
    escreve(*j, r, QStringLiteral("99999999999999999"));
    EXPECT_DOUBLE_EQ(valor(ana).toDouble(), 99.58);

    // A daily amount that is not an amount asks for the setting and writes nothing.
    defineDefinicao(QStringLiteral("AjudasdeCusto"), QStringLiteral("0"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6781).left(20));
    escreve(*j, r, QStringLiteral("50"));
    EXPECT_DOUBLE_EQ(valor(ana).toDouble(), 99.58);

    // An employee deleted meanwhile: said, nothing written.
    const qint64 bento = empregado({QStringLiteral("Bento")});
    // The list must read Bento before he is deleted, otherwise there would be no row to type into.
    j->Actualizar();
    const int rb = linha(*j, bento);
    {
        db::Database base = db::Database::open(rh());
        base.execute(fixtureDoor(), QStringLiteral("DELETE FROM funcionarios WHERE id = ?"), {bento});
    }
    // A valid daily amount is restored first, so that the refusal can only come from the missing
    // employee and not from the setting.
    defineDefinicao(QStringLiteral("AjudasdeCusto"), QStringLiteral("39,83"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7401));
    escreve(*j, rb, QStringLiteral("50"));
    EXPECT_TRUE(valor(bento).isNull());
    EXPECT_TRUE(scriptedHost().drained());
}

TEST_F(frmACTest, InsertAndDeleteKeepTheOtherRows)
{
    const qint64 ana = empregado({});
    obra(QStringLiteral("Obra Um"), true);
    registo(ana, QDate(2024, 5, 6), QStringLiteral("8"), QStringLiteral("OBU-Obra Um"));
    auto j = abre();
    ASSERT_TRUE(j);
    escreve(*j, linha(*j, ana), QStringLiteral("30"));

    ClicaBotao(j->Inserir);
    // The heading, Ana and the new employee. The new row also becomes the current one.
    ASSERT_EQ(j->MSFG->Rows(), 3);
    EXPECT_EQ(j->MSFG->Row(), 2);
    // Admission and exit both start as the first day of the month shown, here 1 May 2024.
    EXPECT_EQ(j->MSFG->TextMatrix(2, frmAC::ColAdmissao), QStringLiteral("01/05/2024"));
    EXPECT_EQ(j->MSFG->TextMatrix(2, frmAC::ColSaida), QStringLiteral("01/05/2024"));

    // Eliminar works on the current row, which after the insert is the new employee, so the
    // selection has to go back to Ana.
    j->MSFG->setRow(linha(*j, ana));
    // Answering No must leave all three rows; the same click answered Yes takes one away.
    scriptedHost().expectMessage(MsgAnswer::No, Linguagens2::Traduz(6788).arg(QStringLiteral("Ana Silva")));
    ClicaBotao(j->Eliminar);
    EXPECT_EQ(j->MSFG->Rows(), 3);
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Ana Silva"));
    ClicaBotao(j->Eliminar);
    EXPECT_EQ(j->MSFG->Rows(), 2);
    db::Database base = db::Database::open(rh(), db::Database::Mode::ReadOnly);
    // Deleting the employee leaves her day in the register and her allowance row in place; only
    // the employee goes.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT count(*) FROM Registos WHERE reffuncionario = ?"), {ana}).toLong(), 1);
    EXPECT_EQ(linhasAjudas(), 1);
}

TEST_F(frmACTest, WithoutTheHrRightTheListNeverOpens)
{
    concede(QStringLiteral("0"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6789).left(20));
    EXPECT_FALSE(abre());
}

TEST_F(frmACTest, WithoutTheHrRightNoWindowOfPersonalDataOpensByName)
{
    concede(QStringLiteral("0"));
    // Each window is asked for by name, past the list that normally leads to it, so the right has
    // to be checked on creation. drained() inside the loop ties one refusal to each name.
    for (const char *nome : {"frmACEditar", "frmACEditar2", "frmAC2", "frmACRegistosFeriados"}) {
        SCOPED_TRACE(nome);
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7600));
        std::unique_ptr<ChildWindow> janela(WindowRegistry::create(QString::fromLatin1(nome)));
        EXPECT_FALSE(janela);
        EXPECT_TRUE(scriptedHost().drained());
    }
    // The same call succeeds once the right is granted, which shows that the refusals came from
    // the right and not from an unknown name.
    concede(QStringLiteral("1"));
    EXPECT_TRUE(std::unique_ptr<ChildWindow>(WindowRegistry::create(QStringLiteral("frmACEditar"))));
}

TEST_F(frmACTest, RecordEditorWritesOnlyValidRecords)
{
    Empregado e;
    e.vliquido = 900.0;
    const qint64 ana = empregado(e);
    auto j = abre();
    ASSERT_TRUE(j);
    const int r = linha(*j, ana);
    j->MSFG->setRow(r);
    // The function runs inside MSFG_DblClick, while the record is open as a modal window, so it
    // must be queued before the double click. It captures the test's locals by reference and runs
    // before the test ends.
    scriptedHost().expectModal([&](QWidget &w) {
        auto &ed = dynamic_cast<frmACEditar &>(w);
        EXPECT_EQ(ed.Text1->text(), QStringLiteral("Ana Silva"));
        EXPECT_TRUE(ed.Check1->isChecked()) << "active";
        EXPECT_TRUE(ed.Check3->isChecked()) << "a worker";
        EXPECT_DOUBLE_EQ(ed.ano().feriasVencidas, 22);
        EXPECT_EQ(ed.Label6->text(), QStringLiteral("Férias vencidas em 1/Jan/2024 (férias-faltas-baixa):  (22-0-0)= 22"));

        // The pre-2017 figure: cancelled or not a number, nothing written.
        scriptedHost().expectInput(std::nullopt);
        ClicaBotao(ed.Command3);
        scriptedHost().expectInput(QStringLiteral("abc"));
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6787).left(20));
        ClicaBotao(ed.Command3);
        EXPECT_EQ(ed.Label8->text(), QStringLiteral("0"));

        // Well formed, but February has no 31st day. The record stays open after the refusal, so
        // the next attempt goes on in the same window.
        ed.Text2->setText(QStringLiteral("31/02/2020"));
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6785).arg(QStringLiteral("Data de Admissão")));
        ClicaBotao(ed.Ok);
        ed.Text2->setText(QStringLiteral("04/01/2010"));
        // Unticks active. Only then does the exit date matter, and the x typed there is refused.
        ed.Check1->click();
        ed.Text3->setText(QStringLiteral("x"));
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6785).arg(QStringLiteral("Data de Saída")));
        ClicaBotao(ed.Ok);
        ed.Text3->setText(QStringLiteral("30/04/2024"));
        ed.Text1->setText(QStringLiteral("Ana Sousa"));
        // No message is queued for this one: text that is not a number in the pay box does not
        // stop the save, and the stored 900 stays.
        ed.Text4->setText(QStringLiteral("abc"));
        ClicaBotao(ed.Ok);
        return 0;
    });
    j->MSFG_DblClick();
    EXPECT_TRUE(scriptedHost().drained());
    db::Database base = db::Database::open(rh(), db::Database::Mode::ReadOnly);
    // Neither the cancelled figure nor the invalid one created a row.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT count(*) FROM direitoaferias")).toLong(), 0);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT nome FROM funcionarios WHERE id = ?"), {ana}).toText(), QStringLiteral("Ana Sousa"));
    EXPECT_DOUBLE_EQ(base.scalar(QStringLiteral("SELECT vliquido FROM funcionarios WHERE id = ?"), {ana}).toDouble(), 900)
        << "a pay box without a number keeps the field";
    // The list was read again: the new name, and an exit before May hides her.
    EXPECT_EQ(j->MSFG->TextMatrix(r, frmAC::ColNome), QStringLiteral("Ana Sousa"));
    EXPECT_EQ(j->MSFG->RowHeight(r), 0);
}

TEST_F(frmACTest, YearlySummaryFromTheRecord)
{
    Empregado e;
    e.admissao = QDate(2023, 7, 1);
    const qint64 id = empregado(e);
    PastaControlo = pasta; // as the list or the register leave it
    frmACEditar ed;
    ed.setFuncionarioID(id);
    EXPECT_EQ(ed.Label7->text(), QStringLiteral("Férias vencidas em 1/Jan/2024 suspensas: 18"));
    // Queued before Command1 is clicked, because the summary opens as a modal window inside that
    // click.
    scriptedHost().expectModal([&](QWidget &w) {
        auto &anos = dynamic_cast<frmACEditar2 &>(w);
        EXPECT_EQ(anos.MSFG->Rows(), 4);
        // The 18 suspended days of the record's label appear again here, and with a minus sign in
        // the row below.
        EXPECT_EQ(anos.MSFG->TextMatrix(2, 3), QStringLiteral("18"));
        EXPECT_EQ(anos.MSFG->TextMatrix(3, 3), QStringLiteral("-18"));
        EXPECT_EQ(anos.Label6->text(), QStringLiteral("Total de férias a que tem direito: ") +
                                           FuncoesPublicas::FormataNumero(anos.resumo().totalDireito, 0));
        anos.Text1->setText(QStringLiteral("Ana Sousa"));
        ClicaBotao(anos.Ok);
        return 0;
    });
    ClicaBotao(ed.Command1);
    db::Database base = db::Database::open(rh(), db::Database::Mode::ReadOnly);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT nome FROM funcionarios WHERE id = ?"), {id}).toText(), QStringLiteral("Ana Sousa"));
    // A rename from the summary must leave the admission date as it was.
    EXPECT_EQ(RegistoMes::DiaGuardado(base.scalar(QStringLiteral("SELECT dataadmissao FROM funcionarios WHERE id = ?"), {id})),
              QDate(2023, 7, 1));
}

TEST_F(frmACTest, AllowanceLinesComeFromTheRegistersSiteDays)
{
    obra(QStringLiteral("Obra A"), true);
    obra(QStringLiteral("Obra B"), true);
    {
        // The site's town and its no-allowance flag live in the cost-control database, not in the
        // HR one. The block closes this connection before the lines are read.
        db::Database base = db::Database::open(caminho());
        base.execute(fixtureDoor(), QStringLiteral("UPDATE Obras SET naoajudasdecusto = ? WHERE obra = ?"), {true, QStringLiteral("Obra B")});
        base.execute(fixtureDoor(), QStringLiteral("UPDATE Obras SET localidade = ? WHERE obra = ?"), {QStringLiteral("Braga"), QStringLiteral("Obra A")});
    }
    const qint64 ana = empregado({});
    const QString a = RotuloObra::Codifica(QStringLiteral("Obra A"));
    // Entered out of order on purpose: the lines must come back as 6, 7 and 8 May. The 4-hour day
    // counts like the full ones. The day at Obra B, the FER day and the April day give no line.
    registo(ana, QDate(2024, 5, 8), QStringLiteral("8"), a);
    registo(ana, QDate(2024, 5, 6), QStringLiteral("8"), a);
    registo(ana, QDate(2024, 5, 7), QStringLiteral("4"), a);
    registo(ana, QDate(2024, 5, 9), QStringLiteral("8"), RotuloObra::Codifica(QStringLiteral("Obra B")));
    registo(ana, QDate(2024, 5, 10), QStringLiteral("FER"), a);
    registo(ana, QDate(2024, 4, 30), QStringLiteral("8"), a); // the month before
    const qint64 sem = empregado({QStringLiteral("Sem Obra")});

    db::Database rhBase = db::Database::open(rh(), db::Database::Mode::ReadOnly);
    db::Database obras = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
    // The daily amount goes in as cents: 3983 is 39,83.
    const AjudasMes::DiasAjudas dias = AjudasMes::DiasEmObra(rhBase, obras, ana, QDate(2024, 5, 1), 3983);
    // An assert and not an expect, because the next checks index into the list.
    ASSERT_EQ(dias.linhas.size(), 3u);
    EXPECT_EQ(dias.linhas[0].data, QDate(2024, 5, 6));
    EXPECT_EQ(dias.linhas[2].data, QDate(2024, 5, 8));
    EXPECT_EQ(dias.linhas[0].obra, QStringLiteral("Obra A"));
    EXPECT_EQ(dias.linhas[0].localidade, QStringLiteral("Braga"));
    // Three days hold at most 3 x 3983 = 11949 cents, so 80,00 fits and 150,00 does not. With no
    // site days, not even 1,00 fits.
    EXPECT_TRUE(dias.cabe(8000));
    EXPECT_FALSE(dias.cabe(15000));
    EXPECT_FALSE(AjudasMes::DiasEmObra(rhBase, obras, sem, QDate(2024, 5, 1), 3983).cabe(100));

    // Typing tells at once when the value cannot be shown on a sheet; the value is kept.
    auto j = abre();
    ASSERT_TRUE(j);
    // 80 is floored to 8 quarters, 79,66, which is under 119,49, so no message is queued.
    escreve(*j, linha(*j, ana), QStringLiteral("80"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("(3 dias, no máximo 119,49)"));
    escreve(*j, linha(*j, ana), QStringLiteral("150"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("(0 dias"));
    escreve(*j, linha(*j, sem), QStringLiteral("40"));
    EXPECT_TRUE(scriptedHost().drained());
    // 150 / 9,9575 gives 15 whole quarters: 149,3625, stored as 149,36. The message informs and
    // does not block the save.
    EXPECT_DOUBLE_EQ(valor(ana).toDouble(), 149.36) << "3.75 days, kept though it does not fit";
}

TEST_F(frmACTest, TwoRecordsOfOneEmployeeKeepEachOthersChanges)
{
    PastaControlo = pasta;
    using Muda = std::function<void(frmACEditar &)>;
    // Returns a function that types v into the pay box. It copies only the pointer, which is fine
    // for the string literals used here.
    const auto salario = [](const char *v) { return [=](frmACEditar &e) { e.Text4->setText(QString::fromLatin1(v)); }; };
    const Muda diretor = [](frmACEditar &e) { e.Check2->setChecked(true); };
    // A change to different fields must end with both stored. A change to the same field must
    // leave the first save in place, with the second user told the value now stored: 1200 stays
    // and 1300 is not written.
    const struct
    {
        const char *caso;
        Muda a, b;            // A saves first; B was opened before A saved
        const char *mensagem; // part of what B is told; nothing: saved
        double vliquido;      // stored after both
        bool dirobra;
    } casos[] = {
        {"A's raise survives B's tick", salario("1200"), diretor, nullptr, 1200, true},
        {"both change the pay", salario("1200"), salario("1300"), "1200", 1200, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Empregado e;
        e.vliquido = 1000.0;
        const qint64 id = empregado(e);
        frmACEditar a, b;
        // Both records read the employee before either saves, so B still holds the old pay of 1000
        // when A stores 1200.
        a.setFuncionarioID(id);
        b.setFuncionarioID(id);
        c.a(a);
        a.Ok_Click();
        c.b(b);
        if (c.mensagem)
            scriptedHost().expectMessage(MsgAnswer::Ok, QString::fromLatin1(c.mensagem));
        b.Ok_Click();
        EXPECT_TRUE(scriptedHost().drained());
        db::Database base = db::Database::open(rh(), db::Database::Mode::ReadOnly);
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT vliquido FROM funcionarios WHERE id = ?"), {id}).toDouble(), c.vliquido);
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT dirobra FROM funcionarios WHERE id = ?"), {id}).toBool(), c.dirobra);
    }

    // An employee deleted meanwhile is said to be gone and is not made again.
    const qint64 id = empregado({});
    frmACEditar e;
    e.setFuncionarioID(id);
    // Shown first because a window that was never shown is not visible either, and the check below
    // would then prove nothing.
    e.show();
    db::Database::open(rh()).execute(fixtureDoor(), QStringLiteral("DELETE FROM funcionarios WHERE id = ?"), {id});
    e.Check2->setChecked(true);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7401));
    e.Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_FALSE(e.isVisible()) << "gone: the record closes, as every editor does";
    EXPECT_EQ(db::Database::open(rh()).scalar(QStringLiteral("SELECT COUNT(*) FROM funcionarios WHERE id = ?"), {id}).toLong(), 0);
}

TEST_F(frmACTest, TheDaysTakenBefore2017AreSavedAgainstTheFigureShown)
{
    PastaControlo = pasta;
    Empregado e;
    e.admissao = QDate(2012, 3, 1);
    const qint64 id = empregado(e);
    frmACEditar a, b;
    a.setFuncionarioID(id);
    b.setFuncionarioID(id);
    scriptedHost().expectInput(QStringLiteral("10"));
    a.Command3_Click();
    // B still shows none: told what A stored, shown it, and its next figure goes in.
    scriptedHost().expectInput(QStringLiteral("12"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("10"));
    // B's figure of 12 is not stored at this point. B is told of the 10 and its label takes A's
    // figure, which becomes the one its next attempt is checked against.
    b.Command3_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(b.Label8->text(), a.Label8->text());
    // group_concat joins every row of the employee, so a second row would show up as 10,12 where
    // one is expected. With no rows it gives null, read here as an empty text.
    const auto guardado = [&] {
        return db::Database::open(rh(), db::Database::Mode::ReadOnly)
            .scalar(QStringLiteral("SELECT group_concat(diasdeferias) FROM direitoaferias WHERE reffuncionario = ?"), {id})
            .toText();
    };
    EXPECT_EQ(guardado(), QStringLiteral("10"));
    scriptedHost().expectInput(QStringLiteral("12"));
    // The same figure now goes in, because B shows the 10 that is stored; it replaces the row and
    // adds none.
    b.Command3_Click();
    EXPECT_EQ(guardado(), QStringLiteral("12"));

    // Deleted meanwhile: said, and not made again.
    db::Database::open(rh()).execute(fixtureDoor(), QStringLiteral("DELETE FROM direitoaferias"));
    scriptedHost().expectInput(QStringLiteral("14"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7401));
    b.Command3_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(guardado(), QString());
}

TEST_F(frmACTest, TheYearlySummaryRenamesOnlyWhileTheNameIsTheOneRead)
{
    PastaControlo = pasta;
    const qint64 id = empregado({});
    frmACEditar2 anos;
    anos.setFuncionarioID(id);
    // Another user's change between the read and the save: the name, which the summary edits, and
    // the hourly pay, which it does not.
    db::Database::open(rh()).execute(fixtureDoor(), QStringLiteral("UPDATE funcionarios SET nome = 'Ana Costa', vhora = 9 WHERE id = ?"), {id});
    anos.Text1->setText(QStringLiteral("Ana Sousa"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("\"Ana Costa\""));
    ClicaBotao(anos.Ok);
    EXPECT_TRUE(scriptedHost().drained());
    // After the refusal the box shows the stored name, and the rename is checked against that name
    // next time.
    EXPECT_EQ(anos.Text1->text(), QStringLiteral("Ana Costa"));
    // Shown again, the new name goes in and the pay another user stored stays.
    anos.Text1->setText(QStringLiteral("Ana Sousa"));
    ClicaBotao(anos.Ok);
    db::Database base = db::Database::open(rh(), db::Database::Mode::ReadOnly);
    // The 9.0 shows that the save leaves the pay alone and does not write back the value read when
    // the window opened.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT nome || '|' || vhora FROM funcionarios WHERE id = ?"), {id}).toText(),
              QStringLiteral("Ana Sousa|9.0"));
}

TEST_F(frmACTest, AFailedReadSaysItsCauseInTheUsersLanguage)
{
    empregado({});
    auto j = abre();
    ASSERT_TRUE(j);
    {
        db::Database base = db::Database::open(rh());
        // Without the table, the list's next read fails, while the window itself is already open.
        base.execute(fixtureDoor(), QStringLiteral("DROP TABLE ajudas"));
    }
    for (const int idioma : {1, 2}) {
        SCOPED_TRACE(idioma);
        IdiomaActual = idioma;
        // The expected text is looked up after the language changes, so it is in that language. It
        // is cut at %1, where the cause is filled in.
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6784).section(QStringLiteral("%1"), 0, 0));
        j->Actualizar();
        // back() on an empty list is undefined, so the test has to stop here if no message came.
        ASSERT_FALSE(scriptedHost().asked().isEmpty());
        const QString texto = scriptedHost().asked().back().text;
        EXPECT_TRUE(texto.contains(Linguagens2::Traduz(7604))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("no such table"), Qt::CaseInsensitive)) << texto.toStdString();
    }
    // The language is global and would carry over into the tests that run after this one.
    IdiomaActual = 1;
}

namespace {

// A net or hourly pay no money field holds is refused naming the box and the limit; the record
// stays as stored.
TEST_F(frmACTest, APayPastWhatTheFieldHoldsIsRefusedWithTheLimit)
{
    PastaControlo = pasta;
    Empregado e;
    e.vliquido = 1000.0;
    const qint64 id = empregado(e);
    // The two pay boxes take the same path: false types into the net pay, true into the hourly
    // pay, and the refusal must name the box that was used.
    for (const bool hora : {false, true}) {
        SCOPED_TRACE(hora ? "hourly" : "net");
        frmACEditar ed;
        ed.setFuncionarioID(id);
        (hora ? ed.Text5 : ed.Text4)->setText(QStringLiteral("99999999999999999999"));
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(2402).arg(Linguagens2::Traduz(hora ? 9177 : 9176),
                                                                             FuncoesPublicas::FormataNumero(FuncoesPublicas::MontanteMaximo, 0)));
        ed.Ok_Click();
        EXPECT_TRUE(scriptedHost().drained());
        db::Database base = db::Database::open(rh(), db::Database::Mode::ReadOnly);
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT vliquido FROM funcionarios WHERE id = ?"), {id}).toDouble(), 1000.0);
        // This employee was given no hourly pay of its own, so the check is only that the huge
        // amount did not get in.
        EXPECT_TRUE(base.scalar(QStringLiteral("SELECT vhora FROM funcionarios WHERE id = ?"), {id}).toDouble() < 1e13);
    }
}

} // namespace

namespace {

// Days recorded in March: an admission after them or an exit before them would take the worker
// and his hours out of the month's register; each is refused naming the days, a date that keeps
// them is saved.
TEST_F(frmACTest, ADateThatHidesRecordedDaysIsRefusedNamingThem)
{
    PastaControlo = pasta;
    Empregado e;
    e.admissao = QDate(2020, 1, 1);
    const qint64 id = empregado(e);
    registo(id, QDate(2026, 3, 2), QStringLiteral("8"));
    registo(id, QDate(2026, 3, 3), QStringLiteral("8"));
    // The column name is put into the text because SQL cannot bind a name as a parameter; the
    // calls pass only fixed names. The id is bound as usual.
    const auto guardado = [&](const char *campo) {
        db::Database base = db::Database::open(rh(), db::Database::Mode::ReadOnly);
        return base.scalar(QStringLiteral("SELECT %1 FROM funcionarios WHERE id = ?").arg(QLatin1String(campo)), {id}).toText();
    };
    // The dates as stored before any attempt; every refused case is compared with them.
    const QString admissao = guardado("dataadmissao"), saida = guardado("datasaida");
    const struct
    {
        const char *admissao, *saida; // typed; no exit: active
        int rotulo;                   // the box the refusal names; 0: saved
        int dias;
        const char *primeiro, *ultimo; // the recorded days it names
    } casos[] = {
        {"01/01/9999", nullptr, 9133, 2, "02/03/2026", "03/03/2026"},
        {"03/03/2026", nullptr, 9133, 1, "02/03/2026", "02/03/2026"},
        {"01/01/2020", "01/03/2026", 9134, 2, "02/03/2026", "03/03/2026"},
        {"02/03/2026", "03/03/2026", 0, 0, nullptr, nullptr},
    };
    // An admission on 3 March leaves only 2 March outside, so one day is named; an exit on 1 March
    // leaves both. In the last case admission and exit fall on the first and last recorded days
    // and are accepted, as both limits are inclusive. That case must stay last: it changes the
    // stored dates the others are compared with.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.admissao);
        frmACEditar ed;
        ed.setFuncionarioID(id);
        ed.Text2->setText(QString::fromLatin1(c.admissao));
        if (c.saida) {
            // Unticking active makes the exit date count; without it the employee has no exit.
            ed.Check1->setChecked(false);
            ed.Text3->setText(QString::fromLatin1(c.saida));
        }
        // The message names the box, the date typed in it, how many days would be hidden, and the
        // first and last of them. Label 9133 goes with the admission date, the other with the exit
        // date.
        if (c.rotulo)
            scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(2403).arg(
                                                            Linguagens2::Traduz(c.rotulo), QString::fromLatin1(c.rotulo == 9133 ? c.admissao : c.saida),
                                                            QString::number(c.dias), QString::fromLatin1(c.primeiro), QString::fromLatin1(c.ultimo)));
        ed.Ok_Click();
        EXPECT_TRUE(scriptedHost().drained());
        if (c.rotulo) {
            EXPECT_EQ(guardado("dataadmissao"), admissao);
            EXPECT_EQ(guardado("datasaida"), saida);
        } else {
            // Only the start is compared, so a time stored after the date would not matter.
            EXPECT_TRUE(guardado("dataadmissao").startsWith(QStringLiteral("2026-03-02")));
        }
    }
}

} // namespace
