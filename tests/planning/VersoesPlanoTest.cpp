/*
 * Drives the planning windows and checks both what they show and what they store: the register of
 * plan versions, the link editor, the dialogs for teams and resources, and the purchases of a
 * task. Handlers are called directly, with answers to message boxes and modal dialogs queued
 * beforehand in scriptedHost. Plan 0 means the budget's own tables, while version n uses copies
 * named with PT in front and n behind, such as PTSucessoras3. The fixtures build on one another,
 * and a SetUp that extends its parent's runs the parent's first. They share globals such as
 * DbOrcamento, DbBaseDados and IdNovoRegisto.
 */
#include "FixturePlano.h"

#include "common/CommandB.h"
#include "common/WindowRegistry.h"
#include "planning/JanelasPlaneamento.h"
#include "budget/pricedb/SegurancaBaseDados.h"
#include "common/FuncoesPublicasNumeros.h"
#include "planning/chapterplan/dialogs/frmPlanoCapituloEquipasInserirRecursos.h"
#include "planning/chapterplan/dialogs/frmPlanoCapitulosCompras.h"
#include "planning/chapterplan/dialogs/frmPlanoCapitulosCriarNovaCompra.h"
#include "planning/chapterplan/dialogs/frmPlanoCapitulosCriarNovoEquipaRecurso.h"
#include "planning/chapterplan/dialogs/frmPlanoCapitulosEquipasEditar.h"
#include "planning/schedule/RegistoEquipas.h"
#include "platform/ui/DialogHost.h"
#include "planning/chapterplan/dialogs/frmPlanoCapitulosSucessoras.h"
#include "platform/db/RowReader.h"
#include "planning/chapterplan/frmPlaneamentos.h"
#include "planning/chapterplan/frmPlanoCapitulos.h"
#include "planning/schedule/VersoesPlano.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QLocale>
#include <QRadioButton>
#include <QScrollBar>

#include <memory>

using namespace planning;
using ui::MsgAnswer;

// A budget with two chapters linked, open in DbOrcamento.
class VersoesPlanoTest : public FixturePlano
{
protected:
    void SetUp() override
    {
        FixturePlano::SetUp();
        // The windows work on the global DbOrcamento, so it has to be set before one is opened.
        // orcamento remains the handle through which the tests prepare data and look at the
        // result.
        DbOrcamento = orcamento;
        preparaPlano();
        a = capitulo(1, QStringLiteral("Fundações"), QDate(2024, 3, 4), 5);
        b = capitulo(1, QStringLiteral("Paredes"), QDate(2024, 3, 11), 10);
        registerPlanningWindows();
    }

    void TearDown() override
    {
        // Windows go before the database: they are deleted while DbOrcamento is still set. The
        // registry is then emptied, so that a find in the next test starts from nothing.
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        WindowRegistry::clear();
        DbOrcamento = db::Database();
        FixturePlano::TearDown();
    }

    std::unique_ptr<frmPlaneamentos> registo()
    {
        auto j = std::make_unique<frmPlaneamentos>();
        j->show();
        return j;
    }

    // Row 0 is the header, so versions start at row 1. A line reads like 1|Planeamento
    // Geral|False: ID, name, active.
    QStringList linhas(const frmPlaneamentos &j) const
    {
        QStringList l;
        for (int r = 1; r < j.MSFG->Rows(); ++r)
            l << j.MSFG->TextMatrix(r, frmPlaneamentos::ColId) + QLatin1Char('|') + j.MSFG->TextMatrix(r, frmPlaneamentos::ColNome) +
                     QLatin1Char('|') + j.MSFG->TextMatrix(r, frmPlaneamentos::ColAtivo);
        return l;
    }

    qint64 conta(const QString &tabela) { return orcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toLong(); }

    IdNo a, b;
};

TEST_F(VersoesPlanoTest, TheRegisterIsMadeWithItsFirstVersionCopyingTheBudgetsPlan)
{
    ligacao(a, b, QStringLiteral("CI"), QStringLiteral("0d"));
    // Showing the window is what creates the register. The link is made beforehand, so
    // PTSucessoras1 has a row to be compared and the check does not rest on two empty tables.
    auto j = registo();
    ASSERT_EQ(j->MSFG->Rows(), 2);
    EXPECT_EQ(j->MSFG->TextMatrix(1, frmPlaneamentos::ColId), QStringLiteral("1"));
    EXPECT_EQ(j->MSFG->TextMatrix(1, frmPlaneamentos::ColRef), QStringLiteral("PG-01"));
    EXPECT_EQ(j->MSFG->TextMatrix(1, frmPlaneamentos::ColNome), QStringLiteral("Planeamento Geral"));
    EXPECT_EQ(j->MSFG->TextMatrix(1, frmPlaneamentos::ColMarca), QString(QChar(0x2714)));
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Gestão de Planos"));
    for (const QString &t : TabelasPlano::doPlaneamento(0).todas())
        EXPECT_EQ(conta(QStringLiteral("PT") + t + QLatin1Char('1')), conta(t)) << t.toStdString();
    // invokeMethod looks the name up at run time and returns false when the class has no such
    // invokable method, so the absence can be tested without a compile error.
    EXPECT_FALSE(QMetaObject::invokeMethod(j.get(), "Imprimir")) << "the register prints nothing";
}

TEST_F(VersoesPlanoTest, NewVersionsCopyTheNewestAndDeletingKeepsOneActive)
{
    auto j = registo();
    j->Inserir_Click();
    j->Inserir_Click();
    // Versions 1 and 3 remain; 3 has a link of its own.
    j->MSFG->setRow(2);
    // Removing ID 2 behind the window's back leaves a gap, so IDs and row numbers no longer agree:
    // once the grid is read again, row 2 is version 3.
    orcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Planeamentos WHERE ID = 2"));
    // The link is added after the three versions were copied, so it is in the budget's own table
    // and, through the next statement, in version 3, but not in version 1. A count of 1 in
    // PTSucessoras4 therefore tells which version was copied.
    ligacao(a, b, QStringLiteral("CI"), QStringLiteral("0d"));
    orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO PTSucessoras3 SELECT * FROM Sucessoras"));
    j->Actualizar();
    // Row 1 is made current to show that the source is the newest version, not the selected one.
    // The new ID is 4, one above the highest, although just two versions are left. The new version
    // becomes the active one and the current row.
    j->MSFG->setRow(1);
    j->Inserir_Click();
    EXPECT_EQ(linhas(*j), (QStringList{QStringLiteral("1|Planeamento Geral|False"), QStringLiteral("3|Planeamento geral (nova versão)|False"),
                                       QStringLiteral("4|Planeamento geral (nova versão)|True")}));
    EXPECT_EQ(j->MSFG->Row(), 3);
    EXPECT_EQ(conta(QStringLiteral("PTSucessoras4")), 1) << "a copy of version 3";

    // Not the last: refused. The last of three: asked, No keeps it, Yes deletes it.
    j->MSFG->setRow(2);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Apenas é possível eliminar a última versão"));
    j->Remover_Click();
    j->MSFG->setRow(3);
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("O planeamento ativo passará a ser o \"Planeamento geral (nova versão)\"."));
    j->Remover_Click();
    EXPECT_EQ(j->MSFG->Rows(), 4);
    j->MSFG->setRow(3);
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja eliminar o planeamento"));
    j->Remover_Click();
    EXPECT_EQ(linhas(*j), (QStringList{QStringLiteral("1|Planeamento Geral|False"), QStringLiteral("3|Planeamento geral (nova versão)|True")}));

    // The only one goes without a question, replaced by a fresh copy of the budget's plan.
    j->MSFG->setRow(2);
    scriptedHost().expectMessage(MsgAnswer::Yes);
    j->Remover_Click();
    // No answer is queued for this call, as the one remaining version is replaced without asking.
    // Version 1 held no link of its own, so a count equal to the budget's shows that the plan was
    // copied afresh. Column 0 holds the ID, which is also the suffix of the new table.
    j->MSFG->setRow(1);
    j->Remover_Click();
    ASSERT_EQ(j->MSFG->Rows(), 2);
    EXPECT_EQ(j->MSFG->TextMatrix(1, frmPlaneamentos::ColNome), nomeNovaVersao());
    EXPECT_TRUE(j->MSFG->TextMatrix(1, frmPlaneamentos::ColRef).isEmpty());
    EXPECT_EQ(j->MSFG->TextMatrix(1, frmPlaneamentos::ColAtivo), QStringLiteral("True"));
    EXPECT_EQ(conta(QStringLiteral("PTSucessoras") + j->MSFG->TextMatrix(1, 0)), conta(QStringLiteral("Sucessoras")));
}

TEST_F(VersoesPlanoTest, TwoRegistersOnOnePlanNeitherRenameNorDeleteWhatTheOtherChanged)
{
    auto um = registo();
    auto dois = registo();
    // Edits a cell the way a user would: make it current, narrow the selection to row 1, open the
    // box with F2, and leave it. Losing the focus is what stores the text.
    const auto escreve = [](frmPlaneamentos &j, int coluna, const QString &texto) {
        j.MSFG->setRow(1);
        j.MSFG->setCol(coluna);
        j.MSFG->setRowSel(1);
        int tecla = ui::vbKeyF2;
        j.MSFG_KeyDown(tecla, 0);
        j.TXT->setText(texto);
        j.TXT_LostFocus();
    };
    // One names it, the other gives it a reference: both stay.
    escreve(*um, frmPlaneamentos::ColNome, QStringLiteral("Geral de um"));
    // dois was loaded before um renamed the version, yet its write is accepted and the new name
    // survives. Writing the whole row from the grid would bring the old name back.
    escreve(*dois, frmPlaneamentos::ColRef, QStringLiteral("PG-02"));
    // Both name it: the second is refused with the first's name, and shows it.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("\"Geral de um\""));
    // The stored name now differs from the one dois had read, so this edit is a conflict: the
    // stored name wins and the grid takes it over.
    escreve(*dois, frmPlaneamentos::ColNome, QStringLiteral("Geral de dois"));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(versoesPlano(orcamento)[0].nome, QStringLiteral("Geral de um"));
    EXPECT_EQ(versoesPlano(orcamento)[0].ref, QStringLiteral("PG-02"));
    EXPECT_EQ(dois->MSFG->TextMatrix(1, frmPlaneamentos::ColNome), QStringLiteral("Geral de um"));

    // One adds a version; the other, still showing one, deletes "the last": nothing goes.
    um->Inserir_Click();
    // dois still lists one version, so row 1 looks like the last. The delete is checked against
    // the stored register, which has a newer version by now: the message names it, nothing is
    // removed, and dois ends up with the same rows as um.
    dois->MSFG->setRow(1);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7900).arg(nomeNovaVersao()));
    dois->Remover_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(versoesPlano(orcamento).size(), 2u);
    EXPECT_EQ(linhas(*dois), linhas(*um));
}

TEST_F(VersoesPlanoTest, TheMarkOpensTheVersionWithin200TwipsOfItsCentre)
{
    auto j = registo();
    // The mark reacts within 200 twips of the middle of its column. 201 to the right is just
    // outside and opens nothing; 199 to the left is just inside. y lies 50 twips below the top of
    // row 1 for both clicks, so x alone makes the difference.
    const double centro = j->MSFG->ColPos(frmPlaneamentos::ColMarca) + j->MSFG->ColWidth(frmPlaneamentos::ColMarca) / 2.0;
    const double y = j->MSFG->RowPos(1) + 50;
    j->MSFG_MouseDown(1, 0, centro + 201, y);
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmPlanoCapitulos")), nullptr);
    j->MSFG_MouseDown(1, 0, centro - 199, y);
    ChildWindow *plano = WindowRegistry::find(QStringLiteral("frmPlanoCapitulos"));
    ASSERT_NE(plano, nullptr);
    EXPECT_EQ(plano->windowTitle(), QStringLiteral("Planeamento (PG-01)"));
    EXPECT_EQ(plano->property("PlaneamentoID").toInt(), 1);
}

TEST_F(VersoesPlanoTest, TypedNamesAreStoredByIdAndALockedBudgetShowsNoRegister)
{
    {
        auto j = registo();
        j->Inserir_Click();
        // A name typed over two selected rows goes to both, each by its ID; the marks stay.
        j->MSFG->setRow(1);
        j->MSFG->setCol(frmPlaneamentos::ColNome);
        // Row and RowSel span rows 1 and 2, so one edit reaches both versions. The reference and
        // the active marks are read back to show that columns outside the edit are untouched.
        j->MSFG->setRowSel(2);
        int tecla = ui::vbKeyF2;
        j->MSFG_KeyDown(tecla, 0);
        j->TXT->setText(QStringLiteral("Obra revista"));
        j->TXT_LostFocus();
        const std::vector<VersaoPlano> v = versoesPlano(orcamento);
        ASSERT_EQ(v.size(), 2u);
        EXPECT_EQ(v[0].nome, QStringLiteral("Obra revista"));
        EXPECT_EQ(v[1].nome, QStringLiteral("Obra revista"));
        EXPECT_FALSE(v[0].ativo);
        EXPECT_TRUE(v[1].ativo);
        EXPECT_EQ(v[0].ref, QStringLiteral("PG-01"));
    }

    // On an unlocked budget, opening the window would create this table, as in the first test; the
    // lock is what prevents it here. The snapshot is taken after both changes, so equal bytes mean
    // that opening the window wrote nothing.
    orcamento.execute(fixtureDoor(), QStringLiteral("DROP TABLE Planeamentos"));
    PropriedadesOrcamento::Gravar(orcamento, PropriedadesOrcamento::LinhaBloqueio, QStringLiteral("True"));
    const QByteArray antes = bytes();
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    auto j = registo();
    EXPECT_EQ(j->MSFG->Rows(), 1);
    EXPECT_FALSE(j->Inserir->isEnabled());
    EXPECT_FALSE(j->Remover->isEnabled());
    EXPECT_EQ(bytes(), antes);
}

// ---- The link editor ------------------------------------------------------------------------

class EditorLigacaoTest : public VersoesPlanoTest
{
protected:
    // PlaneamentoID and ID are set before show(), so that the link is known when the window loads.
    // Plan 0 edits the budget's own Sucessoras, plan 3 edits PTSucessoras3.
    std::unique_ptr<frmPlanoCapitulosSucessoras> editor(qint64 id, int plano = 0)
    {
        auto d = std::make_unique<frmPlanoCapitulosSucessoras>();
        d->PlaneamentoID = plano;
        d->ID = id;
        d->show();
        return d;
    }
    QString valor(qint64 id, const QString &tabela = QStringLiteral("Sucessoras"))
    {
        return orcamento.scalar(QStringLiteral("SELECT valor FROM %1 WHERE ID = ?").arg(tabela), {id}).toText();
    }
};

TEST_F(EditorLigacaoTest, TheLagBoxAndItsSpin)
{
    const qint64 id = ligacao(a, b, QStringLiteral("CI"), QStringLiteral("0d"));
    // Each case gives the typed text, a step of the spin, what the box then shows and what Ok
    // stores. A bare 5 gets the unit d on storing; abc and an empty box store 0d while the box
    // keeps what was typed. 30% steps to 31%, 100% stays at its ceiling, and 2,5d steps to 3,5d
    // with its decimal and unit kept.
    const struct
    {
        const char *texto;
        int passo; // -1 is the upper arrow
        const char *mostrado;
        const char *guardado;
    } casos[] = {{"5", 0, "5", "5d"},       {"abc", 0, "abc", "0d"},   {"30%", -1, "31%", "31%"},
                 {"100%", -1, "100%", "100%"}, {"2,5d", -1, "3,5d", "3,5d"}, {"", 0, "", "0d"}};
    for (const auto &c : casos) {
        orcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Sucessoras SET valor = '0d' WHERE ID = ?"), {id});
        auto d = editor(id);
        ASSERT_TRUE(d->carregado());
        EXPECT_EQ(d->Label1->text(), QStringLiteral("De: Fundações"));
        d->Text1->setText(QString::fromUtf8(c.texto));
        // A step of 0 leaves the bar alone, so those cases test typing by itself. The bar runs
        // against the number: lowering its value by 1 raises the lag in the box.
        if (c.passo != 0)
            d->VScroll1->setValue(d->VScroll1->value() + c.passo);
        EXPECT_EQ(d->Text1->text(), QString::fromUtf8(c.mostrado)) << c.texto;
        d->Ok_Click();
        EXPECT_EQ(valor(id), QString::fromUtf8(c.guardado)) << c.texto;
    }
}

TEST_F(EditorLigacaoTest, TypesGoneTasksVersionsAndDelete)
{
    // An unknown type stays; a gone predecessor shows "?"; a malformed lag shows 0d.
    const qint64 id = ligacao(a, b, QStringLiteral("XX"), QStringLiteral("zz"));
    orcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos WHERE ID = ?"), {a.id});
    {
        auto d = editor(id);
        EXPECT_EQ(d->Combo1->currentIndex(), -1);
        EXPECT_EQ(d->Label1->text(), QStringLiteral("De: ?"));
        EXPECT_EQ(d->Text1->text(), QStringLiteral("0d"));
        // Set by hand so that the next opening has something to clear: the flag is false once an
        // editor has loaded and turns true with Ok.
        SucessorasAlteradas = true;
        d->close();
        EXPECT_EQ(valor(id), QStringLiteral("zz")) << "the close box stores nothing";
        d = editor(id);
        EXPECT_FALSE(SucessorasAlteradas);
        // Ok without touching anything keeps the type XX, which has no entry in the list, but
        // replaces the malformed lag zz with the 0d on display.
        d->Ok_Click();
        EXPECT_EQ(orcamento.scalar(QStringLiteral("SELECT tipo FROM Sucessoras WHERE ID = ?"), {id}).toText(), QStringLiteral("XX"));
        EXPECT_EQ(valor(id), QStringLiteral("0d"));
        EXPECT_TRUE(SucessorasAlteradas);
    }

    // Version 3's own table; its delete, No then Yes, refreshes the plan that opened it.
    const IdNo c = capitulo(1, QStringLiteral("Cobertura"), QDate(2024, 3, 4), 3);
    const qint64 outra = ligacao(c, b, QStringLiteral("CI"), QStringLiteral("0d"));
    // The copy keeps the link IDs, so outra names one row in Sucessoras and another in
    // PTSucessoras3. Reading both by the same ID shows which table an edit reached.
    copiaPlano(orcamento, 0, 3);
    // Declared before d, so it is destroyed after it, and the pointer given to setPlano stays
    // valid for as long as the editor lives.
    frmPlanoCapitulos plano;
    plano.setPlaneamentoID(3);
    plano.show();
    ASSERT_TRUE(plano.carregada());
    // The links the plan window last read.
    auto ligacoes = [&] { return plano.planeamento().grafo().ligacoes().size(); };
    const std::size_t antes = ligacoes();
    auto d = editor(outra, 3);
    d->Combo1->setCurrentIndex(1);
    d->Ok_Click();
    EXPECT_EQ(orcamento.scalar(QStringLiteral("SELECT tipo FROM PTSucessoras3 WHERE ID = ?"), {outra}).toText(), QStringLiteral("II"));
    EXPECT_EQ(orcamento.scalar(QStringLiteral("SELECT tipo FROM Sucessoras WHERE ID = ?"), {outra}).toText(), QStringLiteral("CI"));
    d = editor(outra, 3);
    d->setPlano(&plano);
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("Eliminar esta ligação?"));
    d->Eliminar_Click();
    // Both links made above were copied, including the one whose predecessor is gone, hence 2
    // after No and 1 after Yes. The budget's Sucessoras keeps its 2 throughout.
    EXPECT_EQ(conta(QStringLiteral("PTSucessoras3")), 2);
    d = editor(outra, 3);
    d->setPlano(&plano);
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Eliminar esta ligação?"));
    d->Eliminar_Click();
    EXPECT_EQ(conta(QStringLiteral("PTSucessoras3")), 1);
    EXPECT_EQ(ligacoes(), antes - 1) << "the plan that opened the editor was refreshed";
    EXPECT_EQ(conta(QStringLiteral("Sucessoras")), 2);
}

// ---- A new team or planning resource of the price database ----------------------------------

class CriarEquipaRecursoTest : public VersoesPlanoTest
{
protected:
    void SetUp() override
    {
        VersoesPlanoTest::SetUp();
        // The Portuguese locale makes the comma the decimal sign, so 12,5 is read as 12.5 whatever
        // the machine's own settings are.
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        DbBaseDados = db::Database::open(CaminhoBaseDados);
        criaCatalogoPlaneamento();
        DefineModoAdministrador(true);
    }
    void TearDown() override
    {
        DefineModoAdministrador(false);
        DbBaseDados.close();
        DbBaseDados = db::Database();
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        VersoesPlanoTest::TearDown();
    }
    // tipo chooses the form of the dialog: 1 and 4 are resource types with an option button each,
    // 100 asks for a team. It is set before show() so that the dialog opens in that form.
    std::unique_ptr<frmPlanoCapitulosCriarNovoEquipaRecurso> dialogo(float tipo)
    {
        auto d = std::make_unique<frmPlanoCapitulosCriarNovoEquipaRecurso>();
        d->tiporecurso = tipo;
        d->show();
        return d;
    }
    qint64 recursos() { return DbBaseDados.scalar(QStringLiteral("SELECT COUNT(*) FROM RecursosPlaneamento")).toLong(); }
};

TEST_F(CriarEquipaRecursoTest, ResourcesAndTeamsAreMadeAsTypedAndBadPricesRefused)
{
    auto d = dialogo(4);
    EXPECT_TRUE(d->Option2->isChecked());
    EXPECT_FALSE(d->EditarEquipa->isVisibleTo(d.get()));
    d->Option1->setChecked(true);
    d->Text4->setText(QStringLiteral("Pedreiro"));
    d->Text5->setText(QStringLiteral("hora-h"));
    d->Text6->setText(QStringLiteral("abc"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("«abc»"));
    d->Ok_Click();
    // The price is checked before anything is written: no resource exists yet, and the same dialog
    // can be corrected and accepted.
    EXPECT_EQ(recursos(), 0);
    EXPECT_TRUE(d->isVisible()) << "the dialog stays open";
    d->Text6->setText(QStringLiteral("12,5"));
    d->Ok_Click();
    ASSERT_GT(IdNovoRegisto, 0);
    EXPECT_EQ(TipoNovoRecurso, 1.0f);
    db::RowReader r(DbBaseDados, QStringLiteral("SELECT descricao, tipo, unidade, preco FROM RecursosPlaneamento WHERE ID = ?"), {qint64(IdNovoRegisto)});
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.toText(0), QStringLiteral("Pedreiro"));
    EXPECT_EQ(r.toLong(1), 1);
    // hora-h has six characters and the stored unit keeps the first five.
    EXPECT_EQ(r.toText(2), QStringLiteral("hora-"));
    EXPECT_DOUBLE_EQ(r.toDouble(3), 12.5);

    // A team with no name gets one blank; Cancelar afterwards reports nothing made.
    d = dialogo(100);
    EXPECT_FALSE(d->Text5->isVisibleTo(d.get()));
    d->Ok_Click();
    EXPECT_EQ(DbBaseDados.scalar(QStringLiteral("SELECT descricao FROM EquipasPlaneamento WHERE ID = ?"), {qint64(IdNovoRegisto)}).toText(),
              QStringLiteral(" "));
    d = dialogo(1);
    d->Text4->setText(QStringLiteral("Grua"));
    d->CommandB1_Click();
    // IdNovoRegisto still held the team's ID, so 0 here shows that cancelling resets it and a
    // caller cannot mistake an earlier record for a new one. Grua was typed but not stored.
    EXPECT_EQ(IdNovoRegisto, 0);
    EXPECT_EQ(recursos(), 1);
}

// ---- A team's make-up and the planning-resource picker --------------------------------------

class ComposicaoEquipaTest : public CriarEquipaRecursoTest
{
protected:
    void SetUp() override
    {
        CriarEquipaRecursoTest::SetUp();
        // Entered out of alphabetical order within each type, so a grid that shows them by name
        // must have sorted them and cannot just be repeating the order of entry.
        for (const auto &[nome, tipo] : {std::pair{"Servente", 1}, std::pair{"Pedreiro", 1}, std::pair{"Grua", 4}, std::pair{"Betoneira", 4},
                                         std::pair{"Carpinteiro", 1}})
            ids[QString::fromUtf8(nome)] = planning::criaRecursoBase(DbBaseDados, QString::fromUtf8(nome), tipo, QStringLiteral("h"), 10);
        equipa = equipaBase(QStringLiteral("Estruturas"), {{ids[QStringLiteral("Carpinteiro")], 2}});
    }
    // Picks the rows of the picker named, switching type as each needs, then Aceitar.
    static int escolhe(QWidget &janela, const QStringList &nomes)
    {
        auto &p = static_cast<frmPlanoCapituloEquipasInserirRecursos &>(janela);
        for (const QString &nome : nomes) {
            // Each name is looked for under both types, as the grid follows the chosen one. Picks
            // have to survive the switch, because one call may mix types.
            for (int tipo : {1, 4}) {
                p.Option_Click(tipo);
                for (int r = 1; r < p.MSFG->Rows(); ++r)
                    if (p.MSFG->TextMatrix(r, frmPlanoCapituloEquipasInserirRecursos::ColNome) == nome) {
                        p.MSFG->setRow(r);
                        p.MSFG->setCol(frmPlanoCapituloEquipasInserirRecursos::ColNome);
                        p.MSFG_MouseDown(1, 0, 0, 0);
                    }
            }
        }
        p.Ok_Click();
        return 1;
    }
    QMap<QString, qint64> ids;
    qint64 equipa = 0;
};

TEST_F(ComposicaoEquipaTest, PicksAddOnceQuantitiesFillTheSelectionAndBadOnesAreRefused)
{
    auto e = std::make_unique<frmPlanoCapitulosEquipasEditar>();
    e->estaequipaID = equipa;
    e->nomeequipa = QStringLiteral("Estruturas");
    e->show();
    EXPECT_EQ(e->Label1->text(), Linguagens2::Traduz(454) + QStringLiteral(": Estruturas"));
    // Three new picks and one the team has: labour first, each type by name, the last pick current.
    scriptedHost().expectModal([](QWidget &w) { return escolhe(w, {QStringLiteral("Servente"), QStringLiteral("Grua"),
                                                                   QStringLiteral("Carpinteiro"), QStringLiteral("Pedreiro")}); });
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("'Carpinteiro' ") + Linguagens2::Traduz(1054));
    // The picker runs first and the message comes after it, in the order queued. Carpinteiro was
    // already in the team and keeps its quantity of 2, while the new members start at 1. Row 2 is
    // Pedreiro, the last name picked.
    e->Inserir_Click();
    QStringList nomes;
    for (int r = 1; r < e->MSFG->Rows(); ++r)
        nomes << e->MSFG->TextMatrix(r, 2) + QLatin1Char('=') + e->MSFG->TextMatrix(r, 3);
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("Carpinteiro=2"), QStringLiteral("Pedreiro=1"), QStringLiteral("Servente=1"),
                                  QStringLiteral("Grua=1")}));
    EXPECT_EQ(e->MSFG->Row(), 2);

    // "3" typed over rows 4 up to 1 fills all four; "abc" is refused and nothing changes.
    e->MSFG->setRow(4);
    e->MSFG->setCol(3);
    // RowSel above Row gives a selection that runs upwards, so the fill cannot assume that Row is
    // the smaller of the two.
    e->MSFG->setRowSel(1);
    int tecla = ui::vbKeyF2;
    e->MSFG_KeyDown(tecla, 0);
    e->TXT->setText(QStringLiteral("3"));
    e->TXT_LostFocus();
    EXPECT_EQ(DbBaseDados.scalar(QStringLiteral("SELECT COUNT(*) FROM EqRec WHERE equipa = ? AND quantidade = 3"), {equipa}).toLong(), 4);
    e->MSFG->setRow(1);
    e->MSFG->setRowSel(1);
    tecla = ui::vbKeyF2;
    e->MSFG_KeyDown(tecla, 0);
    e->TXT->setText(QStringLiteral("abc"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6428));
    e->TXT_LostFocus();
    EXPECT_EQ(DbBaseDados.scalar(QStringLiteral("SELECT COUNT(*) FROM EqRec WHERE equipa = ? AND quantidade = 3"), {equipa}).toLong(), 4);
    // Taking the current one off touches no other team.
    const qint64 outra = equipaBase(QStringLiteral("Alvenarias"), {{ids[QStringLiteral("Carpinteiro")], 1}});
    e->MSFG->setRow(1);
    e->Eliminar_Click();
    EXPECT_EQ(e->MSFG->Rows(), 4);
    EXPECT_EQ(DbBaseDados.scalar(QStringLiteral("SELECT COUNT(*) FROM EqRec WHERE equipa = ?"), {outra}).toLong(), 1);
}

TEST_F(ComposicaoEquipaTest, TheSeletorHandsBackItsPicksInOrderAndKeepsUsedResources)
{
    frmPlanoCapituloEquipasInserirRecursos p;
    p.show();
    EXPECT_EQ(p.MSFG->TextMatrix(0, 2), Linguagens2::Traduz(3016));
    escolhe(p, {QStringLiteral("Servente"), QStringLiteral("Pedreiro"), QStringLiteral("Grua")});
    // registos holds the IDs in the order of picking and across both types, so switching the list
    // for a later name has not lost the earlier picks.
    EXPECT_EQ(p.registos, (QList<qlonglong>{ids[QStringLiteral("Servente")], ids[QStringLiteral("Pedreiro")], ids[QStringLiteral("Grua")]}));

    frmPlanoCapituloEquipasInserirRecursos q;
    q.show();
    for (int r = 1; r < q.MSFG->Rows(); ++r)
        if (q.MSFG->TextMatrix(r, 2) == QStringLiteral("Carpinteiro"))
            q.MSFG->setRow(r);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(643).left(30));
    q.Eliminar_Click();
    EXPECT_GT(DbBaseDados.scalar(QStringLiteral("SELECT COUNT(*) FROM RecursosPlaneamento WHERE ID = ?"), {ids[QStringLiteral("Carpinteiro")]}).toLong(), 0);
    // A price typed as letters is refused; a negative one is stored as 0; Esc hands back nothing.
    q.MSFG->setCol(frmPlanoCapituloEquipasInserirRecursos::ColPreco);
    int tecla = ui::vbKeyF2;
    q.MSFG_KeyDown(tecla, 0);
    // The current row is still Carpinteiro, which the refused delete left in place. A negative
    // number does not bring up a message as letters would; it is stored as 0.
    q.TXT->setText(QStringLiteral("-5"));
    q.TXT_LostFocus();
    EXPECT_EQ(DbBaseDados.scalar(QStringLiteral("SELECT preco FROM RecursosPlaneamento WHERE ID = ?"), {ids[QStringLiteral("Carpinteiro")]}).toDouble(), 0.0);
    q.MSFG->setRow(1);
    q.MSFG->setCol(frmPlanoCapituloEquipasInserirRecursos::ColNome);
    // A pick is made before cancelling, so the empty list shows that it was discarded and not that
    // there was none.
    q.MSFG_MouseDown(1, 0, 0, 0);
    q.Cancelar_Click();
    EXPECT_TRUE(q.registos.isEmpty());
}

TEST_F(ComposicaoEquipaTest, TheSeletoresPricesAreShownAndReadInTheRegionalForm)
{
    const auto preco = [&](const char *nome) {
        return DbBaseDados.scalar(QStringLiteral("SELECT preco FROM RecursosPlaneamento WHERE ID = ?"), {ids[QString::fromUtf8(nome)]}).toDouble();
    };
    DbBaseDados.execute(fixtureDoor(), QStringLiteral("UPDATE RecursosPlaneamento SET preco = ? WHERE ID = ?"), {12.5, ids[QStringLiteral("Servente")]});
    // A third has no finite decimal form: the grid shows it with six decimals as 0,333333, while
    // the database holds the double that was bound.
    DbBaseDados.execute(fixtureDoor(), QStringLiteral("UPDATE RecursosPlaneamento SET preco = ? WHERE ID = ?"), {1.0 / 3, ids[QStringLiteral("Pedreiro")]});
    frmPlanoCapituloEquipasInserirRecursos p;
    p.show();
    QHash<QString, int> linha;
    for (int r = 1; r < p.MSFG->Rows(); ++r)
        linha[p.MSFG->TextMatrix(r, frmPlanoCapituloEquipasInserirRecursos::ColNome)] = r;
    EXPECT_EQ(p.MSFG->TextMatrix(linha[QStringLiteral("Servente")], frmPlanoCapituloEquipasInserirRecursos::ColPreco), QStringLiteral("12,5"));
    EXPECT_EQ(p.MSFG->TextMatrix(linha[QStringLiteral("Pedreiro")], frmPlanoCapituloEquipasInserirRecursos::ColPreco), QStringLiteral("0,333333"));
    // The shown price edited as it stands and a typed one are both taken, with no message.
    const struct
    {
        const char *nome, *escrito;
        double guardado;
        const char *mostrado;
    } casos[] = {{"Servente", nullptr, 12.5, "12,5"}, {"Pedreiro", "7,25", 7.25, "7,25"}};
    for (const auto &c : casos) {
        p.MSFG->setRow(linha[QString::fromUtf8(c.nome)]);
        p.MSFG->setCol(frmPlanoCapituloEquipasInserirRecursos::ColPreco);
        int tecla = ui::vbKeyF2;
        p.MSFG_KeyDown(tecla, 0);
        // With no text given, what F2 put in the box is committed as it stands. The shown 12,5 has
        // to be read back as 12.5, so display and reading must agree on the decimal sign.
        if (c.escrito)
            p.TXT->setText(QString::fromUtf8(c.escrito));
        p.TXT_LostFocus();
        EXPECT_DOUBLE_EQ(preco(c.nome), c.guardado) << c.nome;
        EXPECT_EQ(p.MSFG->TextMatrix(linha[QString::fromUtf8(c.nome)], frmPlanoCapituloEquipasInserirRecursos::ColPreco),
                  QString::fromUtf8(c.mostrado));
    }
}

// ---- Purchases of a task --------------------------------------------------------------------

class ComprasTarefaTest : public CriarEquipaRecursoTest
{
protected:
    void SetUp() override
    {
        CriarEquipaRecursoTest::SetUp();
        // The parent's SetUp leaves the administrator mode on. Here it goes off again, and a test
        // that needs it turns it on before opening the window.
        DefineModoAdministrador(false);
        DbBaseDados.executeScript(fixtureDoor(), QStringLiteral(
            "CREATE TABLE IF NOT EXISTS ComprasPlaneamento (ID INTEGER PRIMARY KEY AUTOINCREMENT, descricao TEXT, grupo INTEGER, "
            "prazoconsulta INTEGER, prazocompra INTEGER);"));
        DbBaseDados.execute(fixtureDoor(), QStringLiteral("INSERT INTO Grupos (Nome) VALUES ('Betão')"));
        const qint64 betao = DbBaseDados.lastInsertId();
        // The same word in another case: groups are matched by exact name, so this one must not be
        // taken for the price database's Betão.
        orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Grupos (Nome) VALUES ('betão')"));
        DbBaseDados.execute(fixtureDoor(), QStringLiteral("INSERT INTO ComprasPlaneamento (descricao, grupo, prazoconsulta, prazocompra) VALUES ('Betão pronto', ?, 14, 7)"),
                            {betao});
        compra = DbBaseDados.lastInsertId();
    }
    std::unique_ptr<frmPlanoCapitulosCompras> janela(int plano = 0)
    {
        auto j = std::make_unique<frmPlanoCapitulosCompras>();
        j->PlaneamentoID = plano;
        j->tarefaID = b.id;
        j->nometarefa = QStringLiteral("Paredes");
        j->show();
        return j;
    }
    qint64 compra = 0;
};

TEST_F(ComprasTarefaTest, AttachCopiesOnceLeadTimesStepByWeeksAndOnlyTheVersionIsTouched)
{
    auto j = janela();
    EXPECT_FALSE(j->CommandB2->isEnabled()) << "the price database's purchases need the administrator mode";
    ASSERT_EQ(j->MSFG2->Rows(), 2);
    j->MSFG2->setRow(1);
    // Attaching copies the purchase from the price database into the budget under the same ID,
    // which is why compra finds it in both databases.
    j->Image1_Click();
    ASSERT_EQ(j->MSFG->Rows(), 2);
    // "Betão" has no namesake in the budget ("betão" differs in case): no group.
    EXPECT_TRUE(orcamento.scalar(QStringLiteral("SELECT grupo FROM ComprasPlaneamento WHERE ID = ?"), {compra}).isNull());
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("A compra 'Betão pronto' ") + Linguagens2::Traduz(642));
    j->Image1_Click();
    EXPECT_EQ(orcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM TarefasCompras")).toLong(), 1);

    // Entering the lead time writes nothing; the arrows step it by a week and write it.
    const QByteArray antes = bytes();
    j->MSFG->setRow(1);
    j->MSFG->setCol(frmPlanoCapitulosCompras::ColPrazoConsulta);
    j->MSFG_EnterCell();
    EXPECT_EQ(bytes(), antes);
    EXPECT_EQ(j->VScroll1->value(), 14);
    // One step is a week: 14 becomes 21, and two steps back give 7. triggerAction moves the bar by
    // its own single step, so the size of that step is tested as well.
    j->VScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(orcamento.scalar(QStringLiteral("SELECT prazoconsulta FROM ComprasPlaneamento WHERE ID = ?"), {compra}).toLong(), 21);
    j->VScroll1->triggerAction(QAbstractSlider::SliderSingleStepSub);
    j->VScroll1->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(orcamento.scalar(QStringLiteral("SELECT prazoconsulta FROM ComprasPlaneamento WHERE ID = ?"), {compra}).toLong(), 7);
    // A typed lead time that is no whole number is refused, the stored one kept.
    int tecla = ui::vbKeyF2;
    j->MSFG_KeyDown(tecla, 0);
    j->TXT->setText(QStringLiteral("1,5"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("«1,5»"));
    j->TXT_LostFocus();
    EXPECT_EQ(orcamento.scalar(QStringLiteral("SELECT prazoconsulta FROM ComprasPlaneamento WHERE ID = ?"), {compra}).toLong(), 7);

    // Version 3 has tables of its own.
    copiaPlano(orcamento, 0, 3);
    // The version was copied after the purchase had been attached to the budget's plan. Emptying
    // the table leaves it with no purchases, so the count of 1 below comes from the click in this
    // window, while the 1 in TarefasCompras dates from before.
    orcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM PTTarefasCompras3"));
    // ID and lead time of the budget's purchases as one text. The budget now holds 7 and the price
    // database was filled with 14, so a copy written to the budget's table instead of the
    // version's would show as a difference.
    const QByteArray base = orcamento.scalar(QStringLiteral("SELECT group_concat(ID || ':' || prazoconsulta) FROM ComprasPlaneamento")).toText().toUtf8();
    auto v = janela(3);
    EXPECT_EQ(v->MSFG->Rows(), 1);
    v->MSFG2->setRow(1);
    v->Image1_Click();
    EXPECT_EQ(orcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM PTTarefasCompras3")).toLong(), 1);
    EXPECT_EQ(orcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM TarefasCompras")).toLong(), 1);
    EXPECT_EQ(orcamento.scalar(QStringLiteral("SELECT group_concat(ID || ':' || prazoconsulta) FROM ComprasPlaneamento")).toText().toUtf8(), base);
}

TEST_F(ComprasTarefaTest, ANewPurchaseStoresTheChosenGroupAndBecomesCurrent)
{
    DefineModoAdministrador(true);
    // A second group of the same name: the entry chosen is the one stored.
    DbBaseDados.execute(fixtureDoor(), QStringLiteral("INSERT INTO Grupos (Nome) VALUES ('Betão')"));
    const qint64 segundo = DbBaseDados.lastInsertId();
    auto j = janela();
    // Runs inside Inserir_Click, so the locals captured by reference are still alive. An
    // unreadable lead time is refused first and the dialog stays usable; the second Ok, with the
    // box cleared, is accepted.
    scriptedHost().expectModal([&](QWidget &w) {
        auto &d = static_cast<frmPlanoCapitulosCriarNovaCompra &>(w);
        EXPECT_EQ(d.Text4->text(), QStringLiteral("nova compra"));
        d.Text5->setText(QStringLiteral("abc"));
        scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("«abc»"));
        d.Ok_Click();
        d.Text5->clear();
        d.VScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        // findText gives the first Betão, and the entry after it is its namesake. Looking the
        // group up by name again on storing could not tell the two apart, so the choice has to be
        // kept by ID.
        d.Combo1->setCurrentIndex(d.Combo1->findText(QStringLiteral("Betão"), Qt::MatchExactly) + 1);
        d.Ok_Click();
        return 1;
    });
    j->Inserir_Click();
    ASSERT_GT(IdNovoRegisto, 0);
    db::RowReader r(DbBaseDados, QStringLiteral("SELECT grupo, descricao, prazoconsulta, prazocompra FROM ComprasPlaneamento WHERE ID = ?"),
                    {qint64(IdNovoRegisto)});
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.toLong(0), segundo);
    EXPECT_EQ(r.toText(1), QStringLiteral("nova compra"));
    // The cleared box is stored as null and not as 0, so a lead time left blank stays distinct
    // from one of zero.
    EXPECT_TRUE(r.isNull(2));
    EXPECT_EQ(r.toLong(3), 21);
    // After the dialog the new purchase is the current row of the price database's list, found by
    // the ID left in IdNovoRegisto.
    EXPECT_EQ(j->MSFG2->TextMatrix(j->MSFG2->Row(), frmPlanoCapitulosCompras::ColId).toLongLong(), IdNovoRegisto);
}
