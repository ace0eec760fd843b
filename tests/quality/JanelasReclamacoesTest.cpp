/*
 * Drives the quality department's complaint windows against a real complaints database: the
 * register of sites, one site's list, the single record and the dialog shown when a suspension is
 * lifted. The fixtures store rows straight in the file, open a window, act on its widgets and
 * handlers, and then check both the grid and the stored rows. Messages, questions and modal
 * windows are answered by a scripted host, so an expected answer must be queued before the action
 * that raises it. Several tests open two windows, or change the file behind an open one, to check
 * that a stale window does not overwrite what is stored.
 */
#include "FixtureTarefas.h"

#include "common/Cores.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "quality/JanelasQualidade.h"
#include "quality/complaints/frmControleR1.h"
#include "quality/complaints/frmControleR2.h"
#include "quality/complaints/frmControleR3.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

using R1 = frmControleR1;

// The complaints file of the control folder, made by its creator; today is 10/05/2025.
class JanelasReclamacoes : public FixtureTarefas
{
protected:
    // The base fixture goes first because the settings, the user right and the complaints file
    // written here rest on the folder and configuration it prepares. The registry is emptied
    // before the quality windows are registered, so nothing left from an earlier test stays in it.
    void SetUp() override
    {
        FixtureTarefas::SetUp();
        defineDefinicao(QStringLiteral("NomePastaDadosControlo"), pasta);
        defineDefinicao(QStringLiteral("NomePastaDadosControlo-Carvelo"), pasta);
        concede(QStringLiteral("Reclamacoes"), QStringLiteral("1"));
        EsquemaQualidade::CriaFicheiro(Ficheiro::Reclamacoes, rclm());
        WindowRegistry::clear();
        registerQualityWindows();
    }

    // Undoes SetUp in reverse: the registered windows go first, then the base fixture.
    void TearDown() override
    {
        WindowRegistry::clear();
        FixtureTarefas::TearDown();
    }

    // Stores a right for the current user. SetUp grants it with "1"; a test takes it away by
    // calling this again with "0" before opening a window.
    void concede(const QString &direito, const QString &valor)
    {
        db::Database c = db::Database::open(configuracao());
        FuncoesPublicas::GravaValorUtilizador(c, FuncoesPublicas::UtilizadorActual(), direito, valor);
        FuncoesPublicas::FechaConfiguracao();
    }

    QString rclm() const { return ficheiro(Ficheiro::Reclamacoes); }

    // Inserts one complaint directly, without going through a window, and returns its Id. The
    // conclusion is text in dd/MM/yyyy form while the day the client was told is a real date, null
    // by default; the two are set apart because a complaint can be concluded and not yet told.
    qint64 reclamacao(const QString &ref, const QString &obra, const QDate &data, const QString &conclusao = {},
                      const db::Value &comunicacao = {}, int nc = 0)
    {
        db::Database f = db::Database::open(rclm());
        return ::insere(f, QStringLiteral("Rclm"),
                        {{"obraref", ref}, {"obra", obra}, {"data", data}, {"dataconclusao", conclusao},
                         {"Datacomunicacao", comunicacao}, {"naoconformidade", nc}});
    }

    // Opens the register. estadata has to be set before show(), since the window loads its rows
    // for that date; left null, it shows the current state. The events are processed so that
    // whatever the window does on opening is finished when the test looks at it.
    std::unique_ptr<R1> abre(const QDate &estadata = {})
    {
        auto w = std::make_unique<R1>();
        w->estadata = estadata;
        w->resize(1200, 700);
        w->show();
        QApplication::processEvents();
        return w;
    }

    // Reads one column from row 1 down, as row 0 holds the headings. A register with no sites
    // gives an empty list.
    QStringList coluna(const R1 &w, int c) const
    {
        QStringList t;
        for (int r = 1; r < w.MSFG->Rows(); ++r)
            t << w.MSFG->TextMatrix(r, c);
        return t;
    }

    // Types a new reference as a user would: select the cell, press F2, fill the edit box, leave
    // it. With esc the edit is marked as cancelled, which must happen before the focus moves
    // because losing the focus is what commits.
    static void escreve(R1 &w, int linha, const QString &texto, bool esc = false)
    {
        w.MSFG->select(linha, R1::ColRef, linha, R1::ColRef);
        int f2 = ui::vbKeyF2;
        w.MSFG_KeyDown(f2, 0);
        w.TXT->setText(texto);
        EdicaoCancelada = esc;
        // The box commits once it has lost the focus, as when the user clicks the grid.
        w.MSFG->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        // A box still visible here did not get its focus event, so the handler is called directly.
        // The test on visibility keeps the same edit from being committed twice.
        if (w.TXT->isVisible())
            w.TXT_LostFocus();
        // The flag is shared by the windows, not owned by this one; left set, it would carry the
        // cancellation over to the next edit.
        EdicaoCancelada = false;
    }

    qint64 conta(const QString &sql, const db::Params &p = {})
    {
        db::Database f = db::Database::open(rclm());
        return f.scalar(sql, p).toLong();
    }
};

TEST_F(JanelasReclamacoes, TheRegisterShowsEachSiteAtTheEndOfAPastMonth)
{
    // A past month is judged by what was known on its last day. Site 10 was told on 02/04, after
    // 31/03, so it counts as open; site 20 was told on 12/02 and counts as closed; site 30 starts
    // on 01/04 and has no row.
    const QDate fim(2025, 3, 31);
    // Site 10: told after the month's end, so open then though concluded today; a non-conformity.
    reclamacao("10", "Escola", QDate(2025, 3, 1), "10/03/2025", QDate(2025, 4, 2), 1);
    // Site 20: concluded within the month.
    reclamacao("20", "Hospital", QDate(2025, 2, 1), "11/02/2025", QDate(2025, 2, 12));
    // Site 30: dated after the month, not selected.
    reclamacao("30", "Ponte", QDate(2025, 4, 1));

    auto w = abre(fim);
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("Reclamações    |    ")));
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("/2025")));
    EXPECT_EQ(coluna(*w, R1::ColObra), (QStringList{"Escola", "Hospital"}));
    EXPECT_EQ(coluna(*w, R1::ColAbertas), (QStringList{"1", "0"}));
    EXPECT_EQ(coluna(*w, R1::ColTotal), (QStringList{"1", "1"}));
    EXPECT_EQ(coluna(*w, R1::ColUltima), (QStringList{"01/03/2025", "01/02/2025"}));
    // Days from complaint to conclusion: 01/03 to 10/03 gives 9, and 01/02 to 11/02 gives 10. The
    // column for the current age stays empty for a past month.
    EXPECT_EQ(coluna(*w, R1::ColPonderado), (QStringList{"9", "10"}));
    EXPECT_EQ(coluna(*w, R1::ColActual), (QStringList{"", ""}));

    auto &m = w->MSFG->model();
    EXPECT_EQ(m.style(1, R1::ColObra)->foreColor, RGB(255, 0, 0));
    EXPECT_EQ(m.style(2, R1::ColObra)->backColor, RGB(160, 160, 160));
    EXPECT_EQ(m.style(2, R1::ColObra)->strikethrough, 1);
    // A site with nothing open keeps its row but at height 0, so row numbers do not shift when it
    // is hidden. Clearing Check1 gives the row its height back.
    EXPECT_EQ(w->MSFG->RowHeight(2), 0);
    w->Check1->setChecked(false);
    EXPECT_GT(w->MSFG->RowHeight(2), 0);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Tempo médio de resposta (reclamações em aberto): 0 dias."));
}

TEST_F(JanelasReclamacoes, TheLabelShowsTheAgeWeightedMeanOfTheUnresolved)
{
    // Ages are counted back from the application's own today, so the expected figures do not
    // depend on the day the test runs.
    const QDate hoje = Relogio::Hoje();
    for (int d : {10, 20, 30})
        reclamacao("10", "Escola", hoje.addDays(-d));
    auto w = abre();
    // Each age is weighted by itself: (10×10 + 20×20 + 30×30) / (10 + 20 + 30) = 1400 / 60 = 23.3,
    // shown as 23. Older complaints therefore pull the label up, while the grid column below shows
    // the plain mean, 60 / 3 = 20.
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Tempo médio de resposta (reclamações em aberto) : 23 dias."));
    EXPECT_EQ(coluna(*w, R1::ColActual), (QStringList{"20"}));
}

TEST_F(JanelasReclamacoes, AnOlderFileIsUpgradedWithItsMessagesAndAMissingOneOpensNoWindow)
{
    QFile::remove(rclm());
    // The older file is built from the current table definition less the suspensa field, so it
    // differs from an up-to-date file in that one column and follows later changes of the schema
    // by itself.
    db::TableDef t = EsquemaQualidade::Tabelas(Ficheiro::Reclamacoes).front();
    std::erase_if(t.fields, [](const db::FieldDef &c) { return c.name == QLatin1String("suspensa"); });
    db::Database::createFile(rclm(), [&t](db::Database &f) { f.createTable(t); });
    {
        auto w = abre();
        EXPECT_TRUE(w->aberta());
    }
    { auto w = abre(); } // up to date: no message

    // With no file at all the window names the file in a message and does not stay open. It must
    // not create an empty one either, which the last check confirms.
    QFile::remove(rclm());
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("carvelo.rclm"));
    auto w = abre();
    QApplication::processEvents();
    EXPECT_FALSE(w->aberta());
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(QFile::exists(rclm()));
}

TEST_F(JanelasReclamacoes, WithoutTheRightNoComplaintsWindowOpens)
{
    // The right is withdrawn before either window is made. The register and the site's list each
    // check it for themselves, so each raises its own message and ends up hidden.
    concede(QStringLiteral("Reclamacoes"), QStringLiteral("0"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("autorização"));
    auto w = abre();
    QApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
    auto l = std::make_unique<frmControleR2>();
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("autorização"));
    l->show();
    QApplication::processEvents();
    EXPECT_FALSE(l->isVisible());
}

TEST_F(JanelasReclamacoes, AReferenceChangeRewritesEveryComplaintOfTheSiteAndEscWritesNothing)
{
    // The apostrophe in the name would end a quoted literal if the name were pasted into the SQL
    // text, so it checks that the rewrite copes with such names.
    reclamacao("10", "Casa d'Ana", QDate(2025, 5, 1));
    reclamacao("10", "Casa d'Ana", QDate(2025, 6, 1)); // after the month shown
    reclamacao("20", "Outra", QDate(2025, 5, 2));
    auto w = abre();

    // A cancelled edit comes first, while the site still has its old reference, so a count of 0
    // proves that nothing was written.
    escreve(*w, 1, QStringLiteral("99"), true);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Rclm WHERE obraref = '99'")), 0);
    escreve(*w, 1, QStringLiteral("10")); // unchanged
    escreve(*w, 1, QStringLiteral("99"));
    // Both complaints of the site change, also the one of 01/06 that the register does not show;
    // changing just the visible one would split the site in two. Site 20 is untouched.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Rclm WHERE obraref = '99'")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Rclm WHERE obraref = '20'")), 1);
    // The register is reloaded in order of reference, so the edited site moves from row 1 to below
    // site 20.
    EXPECT_EQ(coluna(*w, R1::ColRef), (QStringList{"20", "99"}));
}

TEST_F(JanelasReclamacoes, TwoRegistersKeepTheReferenceAnotherGaveTheSite)
{
    reclamacao("10", "Casa d'Ana", QDate(2025, 5, 1));
    reclamacao("10", "Casa d'Ana", QDate(2025, 5, 3));
    // Both registers are opened before either writes, so each holds 10 as the site's reference.
    auto a = abre();
    auto b = abre();
    escreve(*a, 1, QStringLiteral("11"));
    // B still shows 10: told what the site holds now, and shown it.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("\"11\""));
    // Refused, because the stored reference is 11 and no longer the 10 that this register loaded.
    // The refusal also reloads the grid, as the check of the column shows.
    escreve(*b, 1, QStringLiteral("12"));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Rclm WHERE obraref = '11'")), 2);
    EXPECT_EQ(coluna(*b, R1::ColRef), (QStringList{"11"}));
    // The same edit now succeeds: the register has 11 on screen and 11 is what is stored.
    escreve(*b, 1, QStringLiteral("12"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Rclm WHERE obraref = '12'")), 2);

    // A site whose complaints were all deleted meanwhile is said to be gone.
    db::Database::open(rclm()).execute(fixtureDoor(), QStringLiteral("DELETE FROM Rclm"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(7401));
    // The deleted site must not come back through the edit, so the count stays at 0 after the
    // message.
    escreve(*a, 1, QStringLiteral("13"));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Rclm")), 0);
}

TEST_F(JanelasReclamacoes, InsertingASiteAsksBothQuestionsAndAnEmptyAnswerInsertsNothing)
{
    auto w = abre();
    // The first argument is the answer given and the second a part of the question it belongs to.
    // The reference is left empty here, yet the name is still asked for; nothing is stored
    // although a name was given.
    scriptedHost().expectInput(QString(), QStringLiteral("referência"));
    scriptedHost().expectInput(QStringLiteral("Escola"), QStringLiteral("nome"));
    w->Inserir_Click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Rclm")), 0);

    scriptedHost().expectInput(QStringLiteral("40"), QStringLiteral("referência"));
    scriptedHost().expectInput(QStringLiteral("Escola"), QStringLiteral("nome"));
    w->Inserir_Click();
    // A new site exists only through its first complaint, so inserting one stores a complaint
    // dated today, not a non-conformity and still open.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Rclm WHERE obraref = '40' AND naoconformidade = 0 AND data = ?"),
                    {Relogio::Hoje()}),
              1);
    EXPECT_EQ(coluna(*w, R1::ColObra), (QStringList{"Escola"}));
    EXPECT_EQ(coluna(*w, R1::ColAbertas), (QStringList{"1"}));
    EXPECT_EQ(w->MSFG->Row(), 1);
    // The site's list opens on the row's reference and name, and the register reloads after it.
    scriptedHost().expectModal([](QWidget &d) {
        auto &r2 = static_cast<frmControleR2 &>(d);
        EXPECT_EQ(r2.obraref, QStringLiteral("40"));
        EXPECT_EQ(r2.obra, QStringLiteral("Escola"));
        // Adds a second complaint from inside the modal list, so the register's total can only
        // reach 2 if it reloads once the list has closed.
        r2.Inserir_Click();
        r2.close();
        return 0;
    }, QStringLiteral("frmControleR2"));
    w->MSFG_DblClick();
    EXPECT_EQ(coluna(*w, R1::ColTotal), (QStringList{"2"}));
}


// One site's list and the complaint record.
class ListaReclamacoes : public JanelasReclamacoes
{
protected:
    // The site's reference and name must be set before show(), as the list loads its complaints
    // and builds its title from them.
    std::unique_ptr<frmControleR2> lista(const QString &ref = QStringLiteral("10"), const QString &obra = QStringLiteral("Escola"))
    {
        auto w = std::make_unique<frmControleR2>();
        w->obraref = ref;
        w->obra = obra;
        w->show();
        QApplication::processEvents();
        return w;
    }

    // The record is always opened as one of site 10, so the Id passed should belong to a complaint
    // of that site.
    std::unique_ptr<frmControleR3> registo(qint64 id)
    {
        auto w = std::make_unique<frmControleR3>();
        w->Id = id;
        w->obraref = QStringLiteral("10");
        w->show();
        QApplication::processEvents();
        return w;
    }

    // Reads a column of the site's list, again skipping the heading row. By the C++ rules on names
    // it hides the inherited function of the same name, so a register's column cannot be read
    // through the unqualified name in this fixture.
    static QStringList coluna(const frmControleR2 &w, int c)
    {
        QStringList t;
        for (int r = 1; r < w.MSFG->Rows(); ++r)
            t << w.MSFG->TextMatrix(r, c);
        return t;
    }

    // The result is dereferenced without a check, so the Id must be one that is stored. To test
    // for a deleted complaint, count the rows instead.
    Reclamacoes::Reclamacao le(qint64 id)
    {
        db::Database f = db::Database::open(rclm());
        return *Reclamacoes::Le(f, id);
    }

    // Changes one field behind the windows' backs, as another user would. The column name goes
    // into the SQL text because a name cannot be bound as a parameter; the value and the Id are
    // bound.
    void altera(qint64 id, const char *campo, const db::Value &valor)
    {
        db::Database f = db::Database::open(rclm());
        f.execute(fixtureDoor(), QStringLiteral("UPDATE Rclm SET %1 = ? WHERE Id = ?").arg(QLatin1String(campo)), {valor, id});
    }
};

TEST_F(ListaReclamacoes, TheSitesListShowsResponseTimesUpToTodayAndTheirPlainMean)
{
    {
        // A site without complaints has just the heading row, and the label stops at the colon:
        // there is no mean to show, not a mean of 0.
        auto vazia = lista();
        EXPECT_EQ(vazia->MSFG->Rows(), 1);
        EXPECT_EQ(vazia->Label2->text(), QStringLiteral("Tempo médio de resposta à data atual:"));
    }
    const QDate hoje = Relogio::Hoje();
    // The conclusion is a single blank, which must count as not concluded: the age runs up to
    // today and gives 10 days.
    const qint64 a = reclamacao("10", "Escola", hoje.addDays(-10), " ");
    const qint64 b = reclamacao("10", "Escola", QDate(2024, 1, 1), "04/01/2024", QDate(2024, 1, 5), 1);
    const qint64 c = reclamacao("10", "Escola", hoje.addDays(-1), "", QDate(2024, 1, 5));
    const qint64 d = reclamacao("10", "Escola", hoje.addDays(-2));
    reclamacao("20", "Outra", hoje);
    altera(d, "suspensa", true);
    altera(d, "descricao", "Fissura\r\n\r\nparede\r\n\r\n\r\nfim");
    altera(a, "acaocorretiva", "1");

    auto w = lista();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Reclamações: 10-Escola   |   DATA ATUAL"));
    // Not yet told first (by Id), then by the day the client was told (same day: by Id).
    EXPECT_EQ(coluna(*w, frmControleR2::ColId),
              (QStringList{QString::number(a), QString::number(d), QString::number(b), QString::number(c)}));
    // In grid order a, d, b, c: a and the suspended d run up to today (10 and 2), b ends at its
    // conclusion, 01/01 to 04/01 (3), and c runs up to today (1), because it was told but never
    // concluded.
    EXPECT_EQ(coluna(*w, frmControleR2::ColTempo), (QStringList{"10", "2", "3", "1"}));
    EXPECT_EQ(coluna(*w, frmControleR2::ColNC), (QStringList{"N", "N", "S", "N"}));
    EXPECT_EQ(coluna(*w, frmControleR2::ColAC), (QStringList{"S", "N", "N", "N"}));
    // Line breaks become separators so that the text fits one cell, and a pair of breaks counts as
    // one: the two after "Fissura" give one separator, the three after "parede" give two.
    EXPECT_EQ(w->MSFG->TextMatrix(2, frmControleR2::ColDescricao), QStringLiteral("Fissura| parede| | fim"));
    // Here each complaint weighs the same, open or not: (10 + 2 + 3 + 1) / 4 = 4. The register's
    // label weights by age instead.
    EXPECT_EQ(w->Label2->text(), QStringLiteral("Tempo médio de resposta à data atual (todas as reclamações): 4 dias."));
    auto &m = w->MSFG->model();
    // Row 3 is the concluded complaint, grey and struck out. Row 2 is the suspended one, in a
    // lighter grey and without the line, as it is not finished.
    EXPECT_EQ(m.style(3, 4)->backColor, RGB(160, 160, 160));
    EXPECT_EQ(m.style(3, 4)->strikethrough, 1);
    EXPECT_EQ(m.style(2, 4)->backColor, RGB(222, 222, 222));
    EXPECT_NE(m.style(2, 4)->strikethrough, 1);
}

TEST_F(ListaReclamacoes, ComplaintsAreAddedDeletedByTheirSiteAndTheClaimantFillsSeveralRows)
{
    reclamacao("10", "Escola", QDate(2025, 5, 1));
    auto w = lista();
    w->Inserir_Click();
    // The heading, the complaint stored at the start and the new one. The new row becomes the
    // current one, dated today and therefore 0 days old.
    ASSERT_EQ(w->MSFG->Rows(), 3);
    EXPECT_EQ(w->MSFG->Row(), 2);
    EXPECT_EQ(w->MSFG->TextMatrix(2, frmControleR2::ColData), Relogio::Hoje().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(w->MSFG->TextMatrix(2, frmControleR2::ColTempo), QStringLiteral("0"));

    // Both rows take the claimant typed once.
    w->MSFG->select(1, frmControleR2::ColReclamante, 2, frmControleR2::ColReclamante);
    int f2 = ui::vbKeyF2;
    w->MSFG_KeyDown(f2, 0);
    w->TXT->setText(QStringLiteral("Dono d'Obra"));
    w->MSFG->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    if (w->TXT->isVisible())
        w->TXT_LostFocus();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Rclm WHERE reclamante = ?"), {"Dono d'Obra"}), 2);
    EXPECT_EQ(coluna(*w, frmControleR2::ColReclamante), (QStringList{"Dono d'Obra", "Dono d'Obra"}));

    w->MSFG->setRow(1);
    // Answering No leaves both complaints stored.
    scriptedHost().expectMessage(ui::MsgAnswer::No, QStringLiteral("Deseja eliminar"));
    w->Eliminar_Click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Rclm")), 2);
    // Another site's complaint of the same Id cannot be reached from this list.
    {
        db::Database f = db::Database::open(rclm());
        // Moves the complaint of row 1 to another site while the list still shows it. The entry at
        // index 0 belongs to row 1, since the grid counts its heading as row 0.
        f.execute(fixtureDoor(), QStringLiteral("UPDATE Rclm SET obraref = '99' WHERE Id = ?"), {w->reclamacoes()[0].id});
    }
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("Deseja eliminar"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("eliminado"));
    // The deletion is tied to the site as well as to the Id, so it finds nothing and the user is
    // told the complaint is gone. Both rows remain stored, and the reloaded list keeps the heading
    // and one complaint.
    w->Eliminar_Click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Rclm")), 2);
    EXPECT_EQ(w->MSFG->Rows(), 2);
}

TEST_F(ListaReclamacoes, TwoListsOfOneSiteKeepEachOthersClaimants)
{
    // Claimant typed in A's rows, then in B's (B opened before A wrote): B's goes in, or is
    // refused naming what A stored, with nothing of it written.
    const auto escreve = [](frmControleR2 &w, int de, int ate, const char *texto) {
        w.MSFG->select(de, frmControleR2::ColReclamante, ate, frmControleR2::ColReclamante);
        int f2 = ui::vbKeyF2;
        w.MSFG_KeyDown(f2, 0);
        w.TXT->setText(QString::fromUtf8(texto));
        w.MSFG->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        if (w.TXT->isVisible())
            w.TXT_LostFocus();
    };
    // Each case gives the rows A edits, the rows B edits, the message B gets and the claimants
    // stored at the end. In the second case B selects both rows but just the first clashes; the
    // second stays empty too, so an edit of several rows is stored whole or not at all.
    const struct
    {
        const char *caso;
        int deA, ateA;
        int deB, ateB;
        const char *mensagem; // part of what B is told; nothing: written
        QStringList guardados;
    } casos[] = {
        {"both type the first's", 1, 1, 1, 1, "\"Ana\"", {"Ana", ""}},
        {"the first's, then both from B", 1, 1, 1, 2, "\"Ana\"", {"Ana", ""}},
        {"the first's and the second's", 1, 1, 2, 2, nullptr, {"Ana", "Rui"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        db::Database::open(rclm()).execute(fixtureDoor(), QStringLiteral("DELETE FROM Rclm"));
        const qint64 primeira = reclamacao("10", "Escola", QDate(2025, 5, 1));
        const qint64 segunda = reclamacao("10", "Escola", QDate(2025, 5, 2));
        // Both lists are loaded before A types, so B still believes that both claimants are empty.
        auto a = lista(), b = lista();
        escreve(*a, c.deA, c.ateA, "Ana");
        if (c.mensagem)
            scriptedHost().expectMessage(ui::MsgAnswer::Ok, QString::fromUtf8(c.mensagem));
        escreve(*b, c.deB, c.ateB, "Rui");
        EXPECT_TRUE(scriptedHost().drained());
        EXPECT_EQ((QStringList{le(primeira).reclamante, le(segunda).reclamante}), c.guardados);
        // Written or refused, B shows what is stored.
        EXPECT_EQ(coluna(*b, frmControleR2::ColReclamante), c.guardados);
    }

    // A complaint deleted meanwhile is said to be gone and is not made again.
    auto w = lista();
    // The last case left Ana in row 1 and Rui in row 2, so this deletes the complaint that row 1
    // of the open list still shows. The one counted at the end is Rui's.
    db::Database::open(rclm()).execute(fixtureDoor(), QStringLiteral("DELETE FROM Rclm WHERE reclamante = 'Ana'"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(7401));
    escreve(*w, 1, 1, "Rui");
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Rclm")), 1);
}

TEST_F(ListaReclamacoes, ConcludingASuspensionStoresBothComplaintsAtOnce)
{
    {
        db::Database f = db::Database::open(rclm());
        ::insere(f, QStringLiteral("Rclm"), {{"Id", 12}, {"obraref", "10"}, {"obra", "Escola"}, {"data", QDate(2025, 3, 1)},
                                           {"reclamante", "Ana"}, {"descricao", "Infiltração"}, {"Observacoes", "Impermeabilizado"},
                                           {"dataconclusao", "20/03/2025"}, {"naoconformidade", 1}, {"suspensa", true}});
        ::insere(f, QStringLiteral("Rclm"), {{"Id", 29}, {"obraref", "20"}, {"obra", "Outra"}, {"data", QDate(2025, 3, 1)}});
    }
    auto w = registo(12);
    EXPECT_TRUE(w->Check4->isChecked());
    EXPECT_EQ(w->Label2->text(), QStringLiteral("Data de suspensão:"));
    EXPECT_FALSE(w->Text7->isEnabled());
    // Stands in for the user in the dialog: the first option is preselected, and the second, which
    // goes on with a new complaint, is chosen and confirmed.
    scriptedHost().expectModal([](QWidget &d) {
        auto &r4 = static_cast<frmControleR4 &>(d);
        EXPECT_TRUE(r4.Option1->isChecked());
        r4.Option2->setChecked(true);
        r4.Ok_Click();
        return 1;
    }, QStringLiteral("frmControleR4"));
    // Clearing the box opens the dialog and stores the outcome at once, without waiting for Ok on
    // the record.
    w->Check4->setChecked(false);

    const Reclamacoes::Reclamacao antiga = le(12);
    EXPECT_EQ(antiga.observacoes, QStringLiteral("Impermeabilizado\r\n(Reclamação substituída pela reclamação ID 30)"));
    EXPECT_EQ(antiga.dataconclusao, QStringLiteral("20/03/2025"));
    // The day the client was told is filled in from the date in the conclusion field, 20/03/2025.
    EXPECT_EQ(antiga.datacomunicacao, QDate(2025, 3, 20));
    EXPECT_FALSE(antiga.suspensa);
    // The new Id is one above the highest in the table, 29, which belongs to another site;
    // counting from 12 would give 13.
    const Reclamacoes::Reclamacao nova = le(30);
    EXPECT_EQ(nova.observacoes, QStringLiteral("(reclamação retomada da ID 12)"));
    EXPECT_EQ(nova.data, Relogio::Hoje());
    EXPECT_EQ(nova.obraref, QStringLiteral("10"));
    EXPECT_EQ(nova.reclamante, QStringLiteral("Ana"));
    EXPECT_EQ(nova.naoconformidade, 1);
    EXPECT_FALSE(nova.suspensa);
    // The copy takes over the claimant and the non-conformity but starts as open: no conclusion,
    // client not told and not suspended.
    EXPECT_TRUE(nova.dataconclusao.isEmpty());
    EXPECT_FALSE(nova.datacomunicacao);
    EXPECT_TRUE(w->Text4->toPlainText().endsWith(QStringLiteral("(Reclamação substituída pela reclamação ID 30)")));

    // Cancel afterwards writes nothing more.
    w->Text2->setText(QStringLiteral("Outro"));
    // Cancel drops the claimant typed above but does not take back what the dialog stored:
    // complaint 12 is as read before, and the table holds 12, 29 and 30.
    ClicaBotao(w->Cancelar);
    EXPECT_EQ(le(12), antiga);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Rclm")), 3);
}

TEST_F(ListaReclamacoes, ConcludingASuspensionAnotherUserChangedOrDeletedStoresNothing)
{
    QString rotulo = Linguagens2::Traduz(8650).trimmed();
    // Messages name a field by its caption without the colon. The later trim also drops a blank
    // left before the colon, so "Nome :" becomes "Nome".
    rotulo.chop(rotulo.endsWith(QLatin1Char(':')) ? 1 : 0);
    const struct
    {
        const char *caso;
        const char *outro; // what another user does to the complaint meanwhile
        QString mensagem;
        qint64 restam; // complaints stored after
    } casos[] = {
        {"the notes changed", "UPDATE Rclm SET Observacoes = 'de outro'", Linguagens2::Traduz(7400).arg(rotulo.trimmed(), QStringLiteral("de outro")), 1},
        {"deleted", "DELETE FROM Rclm", Linguagens2::Traduz(7401), 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        db::Database::open(rclm()).execute(fixtureDoor(), QStringLiteral("DELETE FROM Rclm"));
        {
            db::Database f = db::Database::open(rclm());
            ::insere(f, QStringLiteral("Rclm"), {{"Id", 12}, {"obraref", "10"}, {"obra", "Escola"}, {"data", QDate(2025, 3, 1)},
                                               {"Observacoes", "Impermeabilizado"}, {"dataconclusao", "20/03/2025"}, {"suspensa", true}});
        }
        auto w = registo(12);
        // Must come after the record has loaded: the conflict is between what the window read and
        // what is stored now.
        db::Database::open(rclm()).execute(fixtureDoor(), QString::fromLatin1(c.outro));
        scriptedHost().expectModal([](QWidget &d) {
            auto &r4 = static_cast<frmControleR4 &>(d);
            r4.Option2->setChecked(true);
            r4.Ok_Click();
            return 1;
        }, QStringLiteral("frmControleR4"));
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, c.mensagem);
        // Neither half may be stored: closing the old complaint without its successor, or the
        // reverse, would leave the two out of step.
        w->Check4->setChecked(false);
        EXPECT_TRUE(scriptedHost().drained());
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Rclm")), c.restam) << "no resuming complaint stored";
        if (c.restam) {
            // Shown as stored: still suspended, with the other user's notes.
            EXPECT_TRUE(w->Check4->isChecked());
            EXPECT_EQ(w->Text4->toPlainText(), QStringLiteral("de outro"));
            EXPECT_TRUE(le(12).suspensa);
        } else {
            EXPECT_FALSE(w->isVisible()) << "gone: the record closes, as every editor does";
        }
        // Starts the next case with no answers left over from this one.
        scriptedHost().reset();
    }
}

TEST_F(ListaReclamacoes, TheRecordsFlagsSuspensionAndASaveThatFails)
{
    const qint64 id = reclamacao("10", "Escola", QDate(2025, 5, 1));
    auto w = registo(id);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("Data da conclusão:"));
    // Check1 can be used only while Check3 is ticked. It also excludes Check2: ticking it clears
    // Check2 and the text in Text10.
    EXPECT_FALSE(w->Check1->isEnabled());
    w->Check3->setChecked(true);
    w->Check2->setChecked(true);
    w->Text10->setText(QStringLiteral("01/05"));
    w->Check1->setChecked(true);
    EXPECT_FALSE(w->Check2->isChecked());
    EXPECT_TRUE(w->Text10->text().isEmpty());
    w->Check3->setChecked(false);
    // Clearing Check3 disables Check1 but leaves its tick, and that tick is still saved further
    // down.
    EXPECT_FALSE(w->Check1->isEnabled());
    EXPECT_TRUE(w->Check1->isChecked());

    // Suspending puts today's date in Text6. Leaving the dialog through its other button then
    // lifts the suspension without a second complaint, and the date is emptied again.
    w->Check4->setChecked(true);
    EXPECT_EQ(w->Text6->text(), Relogio::Hoje().toString(QStringLiteral("dd/MM/yyyy")));
    scriptedHost().expectModal([](QWidget &d) {
        static_cast<frmControleR4 &>(d).CommandB1_Click();
        return 0;
    }, QStringLiteral("frmControleR4"));
    w->Check4->setChecked(false);
    EXPECT_TRUE(w->Text6->text().isEmpty());
    EXPECT_TRUE(w->Text7->text().isEmpty());

    // February has no day 31, so the box is emptied. setText does not emit editingFinished, which
    // Qt keeps for the user's own editing, so the test emits it.
    w->Text7->setText(QStringLiteral("31/02/2025"));
    emit w->Text7->editingFinished();
    EXPECT_TRUE(w->Text7->text().isEmpty());

    // Making the file read-only forces the save to fail. The message names the file and the record
    // stays open, so the user keeps what was typed and can try again.
    QFile::setPermissions(rclm(), QFileDevice::ReadOwner);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("carvelo.rclm"));
    w->Ok_Click();
    EXPECT_TRUE(w->isVisible());
    QFile::setPermissions(rclm(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    w->Ok_Click();
    EXPECT_FALSE(w->isVisible());
    const Reclamacoes::Reclamacao r = le(id);
    EXPECT_EQ(r.acaocorretiva, QStringLiteral("1"));
    EXPECT_EQ(r.naoconformidade, 0);
    // An analysis left empty is stored as a single blank, not as an empty text.
    EXPECT_EQ(r.analise, QStringLiteral(" "));
    EXPECT_FALSE(r.suspensa);

    // A complaint deleted meanwhile says so on saving.
    auto outra = registo(id);
    outra->Text2->setText(QStringLiteral("X"));
    {
        db::Database f = db::Database::open(rclm());
        f.execute(fixtureDoor(), QStringLiteral("DELETE FROM Rclm WHERE Id = ?"), {id});
    }
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("eliminado"));
    outra->Ok_Click();
    EXPECT_FALSE(outra->isVisible()) << "gone: the record closes, as every editor does";
}

TEST_F(ListaReclamacoes, TheRecordNamesAFieldAnotherUserChangedByItsCaption)
{
    const qint64 id = reclamacao("10", "Escola", QDate(2025, 5, 1));
    // Each box against another user's change of its field: named as the label beside it reads.
    const struct
    {
        const char *campo;
        // A pointer to a member, so that the table can name the box before any window exists; it
        // is applied to each case's own window below.
        QLineEdit *frmControleR3::*caixa;
        int rotulo;
    } casos[] = {
        {"reclamante", &frmControleR3::Text2, 8647},
        {"refacaomelhoria", &frmControleR3::Text10, 8659},
    };
    // Both cases use the same complaint. The first save is refused, so the second record loads "de
    // outro" as claimant and only the field of its own case is in conflict.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo);
        auto w = registo(id);
        w->Check2->setChecked(true);
        // Done while the record is open. Before registo() the window would load this value itself
        // and there would be no conflict to report.
        altera(id, c.campo, QStringLiteral("de outro"));
        (w.get()->*c.caixa)->setText(QStringLiteral("deste"));
        QString rotulo = Linguagens2::Traduz(c.rotulo).trimmed();
        rotulo.chop(rotulo.endsWith(QLatin1Char(':')) ? 1 : 0);
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(7400).arg(rotulo.trimmed(), QStringLiteral("de outro")));
        w->Ok_Click();
        EXPECT_TRUE(scriptedHost().drained());
        scriptedHost().reset();
    }
}

} // namespace
