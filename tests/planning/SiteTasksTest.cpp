/*
 * Exercises the site task windows, the delay history and the reminder mail against a database
 * built in a temporary folder for each test. Tests put rows straight into the tables, open a
 * window, call its event handlers as the user's actions would, and read the result back over a new
 * connection. The control folder and the clock are globals, redirected before each test and
 * restored after it. Answers to message boxes are scripted, so an expected message must be queued
 * before the action that shows it.
 */
#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "costcontrol/data/BaseControlo.h"
#include "firm/BaseConfiguracao.h"
#include "mail/ServidoresCorreio.h"
#include "planning/JanelasPlaneamento.h"
#include "planning/sitetasks/ComprasCriticasTarefas.h"
#include "planning/sitetasks/ListaTarefas.h"
#include "planning/sitetasks/LembreteTarefas.h"
#include "planning/sitetasks/windows/frmControleComprasAcoes.h"
#include "planning/sitetasks/windows/frmControleComprasAcoes2.h"
#include "planning/sitetasks/windows/frmControleComprasAcoesEditar.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"
#include "support/CabecalhosCortados.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QSslConfiguration>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTextEdit>

#include <gtest/gtest.h>

using ui::MsgAnswer;

namespace {

// The grid's model gives no style for a cell that was never styled; a default style is returned
// then, so a check fails on its value instead of reading through a null pointer.
ui::FlexCellStyle estilo(const JanelaGrelha &j, int r, int c)
{
    const ui::FlexCellStyle *s = j.MSFG->model().style(r, c);
    return s ? *s : ui::FlexCellStyle{};
}

// A Wednesday.
const QDate kHoje(2026, 12, 16);

// Gives each test its own control database, with three sites and two responsible people, and a
// clock stopped on a Wednesday.
class SiteTasksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Linguagens2::CarregaTextos();
        // Kept before the folder is redirected below, since TearDown needs the former path.
        m_controlo = PastaControlo;
        Relogio::DefineAgora(QDateTime(kHoje, QTime(10, 0)));
        // The path ends in a slash because file names are appended to it directly, as the
        // requirements test does.
        PastaControlo = pasta.path(QStringLiteral("controlo")) + QLatin1Char('/');
        QDir().mkpath(PastaControlo);
        // The rows are added in the callback that receives the new database, so the file is
        // complete before a window opens it.
        BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(PastaControlo), [](db::Database &base) {
            // A active and planned, B inactive, C not under planning control.
            const char *obras[][3] = {{"A1", "1", "1"}, {"B2", "0", "1"}, {"C3", "1", "0"}};
            for (const auto &o : obras)
                base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra, Estado, controleplaneamento, donoobra) VALUES (?, ?, ?, ?)"),
                             {QString::fromLatin1(o[0]), QString::fromLatin1(o[1]) == QLatin1String("1"),
                              QString::fromLatin1(o[2]) == QLatin1String("1"), QStringLiteral("Ana Dias")});
            base.execute(fixtureDoor(), QStringLiteral("INSERT INTO responsaveis (nome, computador, email) VALUES (?, ?, ?)"),
                         {QStringLiteral("Ana Dias"), QStringLiteral("outro"), QStringLiteral("ana@exemplo.pt")});
            // The computer name is the current logon in upper case, so the program finds this
            // person only if it ignores case. The initials RS expected in the stamps come from
            // this row.
            base.execute(fixtureDoor(), QStringLiteral("INSERT INTO responsaveis (nome, computador, email) VALUES (?, ?, ?)"),
                         {QStringLiteral("Rui Sousa"), shell::currentUserName().toUpper(), QStringLiteral("rui@exemplo.pt")});
        });
    }
    void TearDown() override
    {
        // The clock and the folder are process-wide; left as they were, later tests would run on
        // this day and look for a folder that is gone.
        Relogio::DefineAgora(std::nullopt);
        PastaControlo = m_controlo;
    }
    // Opens a new connection at each call, so a check sees what is stored in the file and not what
    // a window holds in memory.
    db::Database base() { return db::Database::open(BaseControlo::CaminhoFicheiro(PastaControlo)); }

    // Stores a task without going through a window and returns its ID. A missing limit, type or
    // conclusion date is stored as null, and the writing date and the area are the same for all
    // tasks made here.
    qint64 tarefa(const QString &obra, const QString &descricao, std::optional<QDate> limite, qint64 ordem, bool concluida = false,
                  std::optional<qint64> tipo = std::nullopt, std::optional<QDate> conclusao = std::nullopt,
                  const QString &responsavel = QStringLiteral("Ana Dias"))
    {
        db::Database b = base();
        b.execute(fixtureDoor(), QStringLiteral("INSERT INTO AcoesObras (obra, data, descricao, datalimite, responsavel, concluido, conclusao_tipo, "
                                 "conclusao_data, area, ordem) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {obra, db::Value(QDate(2026, 11, 3)), descricao, limite ? db::Value(*limite) : db::Value(), responsavel, concluida,
                   tipo ? db::Value(*tipo) : db::Value(), conclusao ? db::Value(*conclusao) : db::Value(), QStringLiteral("2.Compras"),
                   ordem});
        // The last ID belongs to the connection that did the insert, so it has to be asked of b
        // and not of a new base().
        return b.lastInsertId();
    }
    std::unique_ptr<frmControleComprasAcoes> abre(const QString &obra)
    {
        auto j = std::make_unique<frmControleComprasAcoes>();
        // The unique_ptr owns the window. If closing also deleted it, the pointer would free it a
        // second time.
        j->setAttribute(Qt::WA_DeleteOnClose, false);
        // The site and its director are set before Form_Load, which builds the list and the title
        // from them.
        j->obra = obra;
        j->dirobra = QStringLiteral("Ana Dias");
        // An EXPECT and not an ASSERT: the fatal form returns without a value, which a function
        // returning a pointer does not allow.
        EXPECT_TRUE(j->Form_Load());
        return j;
    }
    // The whole database file, for tests that must show nothing at all was written.
    QByteArray bytes() const
    {
        QFile f(BaseControlo::CaminhoFicheiro(PastaControlo));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Edits a cell as a user does: select it, press F2 to open the text box, type, and leave the
    // box. The save happens on losing focus, so the handler is called directly. With esc the same
    // path runs as a cancelled edit.
    static void escreve(frmControleComprasAcoes &j, int r, int c, const QString &texto, bool esc = false)
    {
        j.MSFG->select(r, c, r, c);
        int f2 = ui::vbKeyF2;
        j.MSFG_KeyDown(f2, 0);
        j.TXT->setText(texto);
        // A global flag that must be set before the box loses focus and cleared afterwards, or the
        // next edit would count as cancelled too.
        EdicaoCancelada = esc;
        j.TXT_LostFocus();
        EdicaoCancelada = false;
        // Lets work the window queued for later finish before the caller looks at the result.
        QCoreApplication::processEvents();
    }
    // All fields of one task in the table's own order, so two readings can be compared position by
    // position.
    std::vector<db::Value> campos(qint64 id)
    {
        db::Database b = base();
        db::Recordset rs = b.openRecordset(QStringLiteral("SELECT * FROM AcoesObras WHERE ID = ?"), {id});
        std::vector<db::Value> v;
        for (int i = 0; i < rs.fieldCount(); ++i)
            v.push_back(rs.value(i));
        return v;
    }

    // The folder is a member, so it still exists while the test body and TearDown run and goes
    // with the fixture.
    TempDir pasta;
    QString m_controlo;
};

} // namespace

TEST_F(SiteTasksTest, AllSitesListsThePlannedActiveSitesWithHeadingsDelaysAndDoneMarks)
{
    // A description ending in a colon makes a heading. It takes a place in the list but has no
    // dates and adds no delay.
    tarefa(QStringLiteral("A1"), QStringLiteral("Estrutura:"), std::nullopt, 1);
    const qint64 atrasada = tarefa(QStringLiteral("A1"), QStringLiteral("Betão"), kHoje.addDays(-3), 2);
    tarefa(QStringLiteral("A1"), QStringLiteral("Cofragem"), kHoje.addDays(4), 3);
    // Order 0 would put this task first; being done must send it to the end all the same.
    const qint64 feita = tarefa(QStringLiteral("A1"), QStringLiteral("Aço"), kHoje.addDays(-9), 0, true, 2, kHoje.addDays(-1));
    // The inactive site and the one outside planning control each get a task, and neither may
    // appear in the list.
    tarefa(QStringLiteral("B2"), QStringLiteral("Inactiva"), kHoje, 1);
    tarefa(QStringLiteral("C3"), QStringLiteral("Sem plano"), kHoje, 1);

    const db::Database leitura = base();
    // The counter runs for the whole process, so the load is measured as a difference. It must not
    // grow with the number of sites or tasks.
    const quint64 antes = db::statementsPrepared();
    const ListaTarefas::Lista l = ListaTarefas::Carrega(leitura, ListaTarefas::Seleccao::Todas(), kHoje);
    EXPECT_EQ(db::statementsPrepared() - antes, 1u) << "one query per load";
    // Three days late and four days still to go add up to -1. The heading and the done task count
    // for nothing.
    EXPECT_EQ(l.totalAtraso, 3 - 4);

    const auto j = abre(QStringLiteral("todas"));
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Tarefas: todas as obras"));
    // The header, the site's own row, the heading, two open tasks and the done one. Only undone
    // lists get a blank row added elsewhere, so none is expected here.
    ASSERT_EQ(j->MSFG->Rows(), 6);
    EXPECT_EQ(j->MSFG->TextMatrix(1, frmControleComprasAcoes::ColAccao), QStringLiteral("A1:"));
    EXPECT_TRUE(j->MSFG->TextMatrix(1, frmControleComprasAcoes::ColId).isEmpty());
    EXPECT_EQ(j->MSFG->TextMatrix(2, frmControleComprasAcoes::ColAccao), QStringLiteral("Estrutura:"));
    EXPECT_TRUE(j->MSFG->TextMatrix(2, frmControleComprasAcoes::ColLimite).isEmpty()) << "a heading has no dates";
    EXPECT_TRUE(j->MSFG->TextMatrix(2, frmControleComprasAcoes::ColAtraso).isEmpty());
    EXPECT_EQ(estilo(*j, 2, frmControleComprasAcoes::ColAccao).bold, 1);
    EXPECT_EQ(j->MSFG->TextMatrix(3, frmControleComprasAcoes::ColId).toLongLong(), atrasada);
    EXPECT_EQ(j->MSFG->TextMatrix(3, frmControleComprasAcoes::ColAtraso), QStringLiteral("3"));
    EXPECT_EQ(estilo(*j, 3, frmControleComprasAcoes::ColLimite).foreColor, RGB(255, 0, 0));
    EXPECT_EQ(j->MSFG->TextMatrix(4, frmControleComprasAcoes::ColAtraso), QStringLiteral("-4"));
    // Done last whatever its order: grey, struck, its conclusion date yellow for type 2.
    EXPECT_EQ(j->MSFG->TextMatrix(5, frmControleComprasAcoes::ColId).toLongLong(), feita);
    EXPECT_EQ(estilo(*j, 5, frmControleComprasAcoes::ColObra).strikethrough, 1);
    EXPECT_EQ(estilo(*j, 5, frmControleComprasAcoes::ColObra).backColor, RGB(160, 160, 160));
    EXPECT_EQ(estilo(*j, 5, frmControleComprasAcoes::ColDataConclusao).backColor, RGB(255, 255, 0));
    EXPECT_TRUE(j->MSFG->TextMatrix(5, frmControleComprasAcoes::ColAtraso).isEmpty());
    EXPECT_EQ(j->Label1->text(), QStringLiteral("total atraso: -1 d"));
    // The site filter: separators do nothing, a site switches to one site.
    QStringList itens;
    for (int i = 0; i < j->Combo2->count(); ++i)
        itens << j->Combo2->itemText(i);
    EXPECT_EQ(itens, QStringList({QStringLiteral("todas as obras"), QStringLiteral("--------------------------------------"),
                                  QStringLiteral("A1"), QStringLiteral("A1")}));
    // Entry 1 is the row of dashes and must leave the site unchanged; entry 2 is a real site.
    j->Combo2_Click(1);
    EXPECT_EQ(j->obra, QStringLiteral("todas"));
    j->Combo2_Click(2);
    EXPECT_EQ(j->obra, QStringLiteral("A1"));
    EXPECT_EQ(j->MSFG->Rows(), 5) << "no site row for one site";
    EXPECT_EQ(j->IniciaisUtilizador, QStringLiteral("RS")) << "the logon matched ignoring case";

    // The responsible filter hides the others' rows.
    j->Combo3_Click(j->Combo3->findText(QStringLiteral("Rui Sousa")));
    // Filtering sets the row's height to 0 and leaves it in the grid, so row numbers stay valid
    // while rows are hidden.
    EXPECT_EQ(j->MSFG->RowHeight(1), 0);
    j->Combo3_Click(0);
    EXPECT_GT(j->MSFG->RowHeight(1), 0);
}

TEST_F(SiteTasksTest, LookingWritesNothingAndTheBlankRowBecomesATaskAtItsFirstEdit)
{
    tarefa(QStringLiteral("A1"), QStringLiteral("Feita"), kHoje, 1, true, 1, kHoje);
    // Taken before the first window opens, so writes made on loading would show up too.
    const QByteArray antes = bytes();
    auto j = abre(QStringLiteral("A1"));
    ASSERT_EQ(j->MSFG->Rows(), 3) << "the done task and a blank row";
    EXPECT_TRUE(j->MSFG->TextMatrix(2, frmControleComprasAcoes::ColId).isEmpty());
    j->Combo2_Click(0); // a window for one site has no site list: nothing happens
    j->close();
    EXPECT_EQ(bytes(), antes) << "opening, looking and closing wrote nothing";

    j = abre(QStringLiteral("A1"));
    // The blank row has no ID; its first edit has to insert the task, with the fields the user did
    // not type filled from defaults.
    escreve(*j, 2, frmControleComprasAcoes::ColAccao, QStringLiteral("Encomendar caixilharia"));
    db::Database b = base();
    // The task stored at the start is done, so the undone ones are just the row created by the
    // edit.
    db::Recordset rs = b.openRecordset(QStringLiteral("SELECT * FROM AcoesObras WHERE concluido = ? ORDER BY ID"), {db::Value(false)});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(QStringLiteral("descricao")).toText(), QStringLiteral("Encomendar caixilharia"));
    EXPECT_EQ(rs.value(QStringLiteral("obra")).toText(), QStringLiteral("A1"));
    // The site's highest order was 1, so the new task takes 2.
    EXPECT_EQ(rs.value(QStringLiteral("ordem")).toLong(), 2) << "after the site's last order";
    // A task created this way falls due five days after today unless the user says otherwise.
    EXPECT_EQ(rs.value(QStringLiteral("datalimite")).toDate().date(), kHoje.addDays(5));
    EXPECT_EQ(rs.value(QStringLiteral("responsavel")).toText(), QStringLiteral("todos"));
    EXPECT_EQ(rs.value(QStringLiteral("area")).toText(), QStringLiteral("1.Aprovação de Materiais"));
    EXPECT_EQ(rs.value(QStringLiteral("observacoes")).toText(), QStringLiteral("RS"));

    // In all-sites mode the blank row waits for its site.
    db::Database(base()).execute(fixtureDoor(), QStringLiteral("UPDATE AcoesObras SET concluido = ?"), {db::Value(true)});
    auto todas = abre(QStringLiteral("todas"));
    // The blank row is the last one in the grid.
    const int branca = todas->MSFG->Rows() - 1;
    EXPECT_TRUE(todas->MSFG->TextMatrix(branca, frmControleComprasAcoes::ColId).isEmpty());
    // A task cannot be stored without a site, so the edit is answered with a message instead of an
    // insert.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6650));
    escreve(*todas, branca, frmControleComprasAcoes::ColAccao, QStringLiteral("Sem obra"));
    EXPECT_TRUE(scriptedHost().drained());
    // All stored tasks were marked done above, so an undone one could only come from the refused
    // edit.
    EXPECT_EQ(base().scalar(QStringLiteral("SELECT COUNT(*) FROM AcoesObras WHERE concluido = ?"), {db::Value(false)}).toLong(), 0);
}

TEST_F(SiteTasksTest, ASaveWritesOnlyTheEditedFieldAndTheStamp)
{
    const qint64 id = tarefa(QStringLiteral("A1"), QStringLiteral("Betão"), kHoje.addDays(-3), 1);
    tarefa(QStringLiteral("A1"), QStringLiteral("Outra"), kHoje, 2);
    auto j = abre(QStringLiteral("A1"));
    const int r = j->linhaTarefa(id);
    // Row 0 is the header and -1 means the task is not listed, so a usable row is above 0.
    ASSERT_GT(r, 0);
    // Read before the edit, to be compared field by field with the row after it.
    const std::vector<db::Value> antes = campos(id);
    escreve(*j, r, frmControleComprasAcoes::ColLimite, QStringLiteral("20/12/2026"));
    const std::vector<db::Value> depois = campos(id);
    db::Database b = base();
    const db::TableDef def = *b.tableDef(QStringLiteral("AcoesObras"));
    // Relies on SELECT * and the table definition giving the fields in the same order, so that
    // index i names the value being compared.
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        const QString nome = def.fields[i].name.toLower();
        // The edited date and the user's stamp are the two fields that may differ; a save that
        // rewrote the whole row could put back old values in the others.
        if (nome == QLatin1String("datalimite") || nome == QLatin1String("observacoes"))
            continue;
        EXPECT_EQ(antes[i].toText(), depois[i].toText()) << nome.toStdString();
    }
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT datalimite FROM AcoesObras WHERE ID = ?"), {id}).toDate().date(), QDate(2026, 12, 20));
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT observacoes FROM AcoesObras WHERE ID = ?"), {id}).toText(), QStringLiteral("RS"));

    // A day the calendar lacks: said, the stored date kept. Esc: nothing written, nothing stamped.
    b.execute(fixtureDoor(), QStringLiteral("UPDATE AcoesObras SET observacoes = NULL"));
    // The row is looked up by ID again, as the earlier save may have rebuilt the list.
    const int r2 = j->linhaTarefa(id);
    // The message has to quote the date as typed. February has no 31st day, so the text cannot
    // become a date.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("31/02/2026"));
    escreve(*j, r2, frmControleComprasAcoes::ColLimite, QStringLiteral("31/02/2026"));
    EXPECT_TRUE(scriptedHost().drained());
    // The last argument plays Esc: the text is in the box but must be thrown away when it loses
    // focus.
    escreve(*j, r2, frmControleComprasAcoes::ColAccao, QStringLiteral("Outra coisa"), true);
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT datalimite FROM AcoesObras WHERE ID = ?"), {id}).toDate().date(), QDate(2026, 12, 20));
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT descricao FROM AcoesObras WHERE ID = ?"), {id}).toText(), QStringLiteral("Betão"));
    // The stamp was emptied above, so it stays null only if neither the bad date nor the cancelled
    // edit reached the table.
    EXPECT_TRUE(b.scalar(QStringLiteral("SELECT observacoes FROM AcoesObras WHERE ID = ?"), {id}).isNull());
}

TEST_F(SiteTasksTest, ATaskAnotherWorkstationChangedKeepsWhatItStored)
{
    const qint64 id = tarefa(QStringLiteral("A1"), QStringLiteral("Betão"), kHoje.addDays(-3), 1);
    auto j = abre(QStringLiteral("A1"));
    // Another workstation renames the task after this list read it.
    base().execute(fixtureDoor(), QStringLiteral("UPDATE AcoesObras SET descricao = 'Betão da laje' WHERE ID = ?"), {id});
    // The window has to notice that the stored text is no longer the one it read, and the message
    // shows the text now stored.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("\"Betão da laje\""));
    escreve(*j, j->linhaTarefa(id), frmControleComprasAcoes::ColAccao, QStringLiteral("Cofragem"));
    EXPECT_TRUE(scriptedHost().drained());
    // The list shows the task as stored; another field of it is this user's to change.
    const int r = j->linhaTarefa(id);
    // The refused save must also refresh the row, so the user sees the other workstation's text
    // before editing again.
    EXPECT_EQ(j->MSFG->TextMatrix(r, frmControleComprasAcoes::ColAccao).trimmed(), QStringLiteral("Betão da laje"));
    // This change touches another field than the one edited next. The comparison goes by field, so
    // the edit of the limit date must succeed without a message.
    base().execute(fixtureDoor(), QStringLiteral("UPDATE AcoesObras SET area = 'Compras' WHERE ID = ?"), {id});
    escreve(*j, r, frmControleComprasAcoes::ColLimite, QStringLiteral("20/12/2026"));
    EXPECT_TRUE(scriptedHost().drained());
    db::Database b = base();
    // Joins both fields changed elsewhere in one value: a save that wrote the whole row from
    // memory would undo at least the area.
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT descricao || '|' || area FROM AcoesObras WHERE ID = ?"), {id}).toText(),
              QStringLiteral("Betão da laje|Compras"));
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT datalimite FROM AcoesObras WHERE ID = ?"), {id}).toDate().date(), QDate(2026, 12, 20));
}

TEST_F(SiteTasksTest, DeleteAsksInsertShiftsTheOrdersAndTheArrowsSwapThem)
{
    const qint64 a = tarefa(QStringLiteral("A1"), QStringLiteral("Primeira"), kHoje, 1);
    const qint64 b = tarefa(QStringLiteral("A1"), QStringLiteral("Segunda"), kHoje, 2);
    const qint64 c = tarefa(QStringLiteral("A1"), QStringLiteral("Terceira"), kHoje, 3);
    // Same order as the insertion point but on another site, so a shift that forgot to filter by
    // site would move it.
    const qint64 outra = tarefa(QStringLiteral("C3"), QStringLiteral("Outra obra"), kHoje, 2);
    auto j = abre(QStringLiteral("A1"));
    // Reads the stored order each time, as the window's copy alone would not prove the change was
    // saved.
    const auto ordem = [&](qint64 id) { return base().scalar(QStringLiteral("SELECT ordem FROM AcoesObras WHERE ID = ?"), {id}).toLong(); };

    // Insert on order 2: the site's orders from 2 on move down, the other site's stay.
    j->MSFG->select(j->linhaTarefa(b), frmControleComprasAcoes::ColAccao, j->linhaTarefa(b), frmControleComprasAcoes::ColAccao);
    int tecla = ui::vbKeyInsert;
    j->MSFG_KeyDown(tecla, 0);
    EXPECT_EQ(ordem(a), 1);
    // Orders 2 and 3 become 3 and 4, which leaves 2 free for the new task; order 1 lies before the
    // insertion point and stays.
    EXPECT_EQ(ordem(b), 3);
    EXPECT_EQ(ordem(c), 4);
    EXPECT_EQ(ordem(outra), 2);
    // IDs grow with each insert, so the highest is the task just added.
    const qint64 nova = base().scalar(QStringLiteral("SELECT MAX(ID) FROM AcoesObras")).toLong();
    EXPECT_EQ(ordem(nova), 2);
    // The selection moves to the new row, where the user will type.
    EXPECT_EQ(j->MSFG->Row(), j->linhaTarefa(nova));

    // The down arrow exchanges the orders with the row below.
    j->MSFG->select(j->linhaTarefa(a), 3, j->linhaTarefa(a), 3);
    j->VScroll1_Change(101);
    // The task had order 1 and the new one below it had 2, so the two numbers change places and no
    // other row is touched.
    EXPECT_EQ(ordem(a), 2);
    EXPECT_EQ(ordem(nova), 1);
    // The selection follows the task and not the row number, so pressing the arrow again moves the
    // same task.
    EXPECT_EQ(j->MSFG->Row(), j->linhaTarefa(a));

    // Delete on a cell with text does nothing; on an empty cell it asks, No keeps, Yes deletes.
    const int r = j->linhaTarefa(c);
    j->MSFG->select(r, frmControleComprasAcoes::ColAccao, r, frmControleComprasAcoes::ColAccao);
    tecla = ui::vbKeyDelete;
    // No message is queued here: on a cell with text the key must not lead to the deletion of the
    // task.
    j->MSFG_KeyDown(tecla, 0);
    // This task has nothing in that column, and an empty cell is what makes the key mean the whole
    // task.
    j->MSFG->select(r, frmControleComprasAcoes::ColEmail, r, frmControleComprasAcoes::ColEmail);
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("Eliminar a tarefa 'Terceira'?"));
    j->MSFG_KeyDown(tecla, 0);
    EXPECT_EQ(base().scalar(QStringLiteral("SELECT COUNT(*) FROM AcoesObras WHERE ID = ?"), {c}).toLong(), 1);
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Eliminar a tarefa 'Terceira'?"));
    j->MSFG_KeyDown(tecla, 0);
    EXPECT_EQ(base().scalar(QStringLiteral("SELECT COUNT(*) FROM AcoesObras WHERE ID = ?"), {c}).toLong(), 0);
    EXPECT_TRUE(scriptedHost().drained());
    // A deleted task has no row, and the lookup says so with -1.
    EXPECT_EQ(j->linhaTarefa(c), -1);
}

TEST_F(SiteTasksTest, TheStateDialogAnswersWhatWasChosen)
{
    // One run of the dialog: the state it opens with, the clicks made on it, and the state it must
    // hand back.
    struct Caso
    {
        const char *nome;
        frmControleComprasAcoesEditar::Estado entrada;
        std::function<void(frmControleComprasAcoesEditar &)> accao;
        bool concluida;
        int tipo;
        QDate data;
        // Tells the caller whether there is anything to save, so accepting an untouched dialog
        // must leave it false.
        bool alterada;
    };
    const QDate guardada(2026, 12, 1);
    const Caso casos[] = {
        {"done type 2 opens as stored, accepted untouched", {true, 2, guardada, false},
         [](frmControleComprasAcoesEditar &d) {
             // Type 2 is shown by Option4, so a stored type has to be matched to its button on
             // opening.
             EXPECT_TRUE(d.Option4->isChecked());
             EXPECT_EQ(d.Label1->text(), QStringLiteral("01/12/2026"));
             d.Ok_Click();
         },
         true, 2, guardada, false},
        {"done, open, done again: today", {true, 1, guardada, false},
         [](frmControleComprasAcoesEditar &d) {
             // Reopening and closing again gives the same type 1 but today's date. The stored date
             // is not brought back, and the state counts as changed.
             d.Option1->click();
             d.Option2->click();
             d.Ok_Click();
         },
         true, 1, kHoje, true},
        {"reopened keeps its date", {true, 3, guardada, false},
         [](frmControleComprasAcoesEditar &d) {
             // Only the done flag turns off; the type of 3 and the old date are returned as they
             // came in.
             d.Option1->click();
             d.Ok_Click();
         },
         false, 3, guardada, true},
        {"cancel gives the inputs back", {false, 1, guardada, false},
         [](frmControleComprasAcoesEditar &d) {
             // Both clicks change the dialog's state before Cancelar, which must discard them and
             // answer with the input.
             d.Option2->click();
             d.Option5->click();
             d.Cancelar_Click();
         },
         false, 1, guardada, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        frmControleComprasAcoesEditar d;
        // The dialog lives on the stack, so Qt must not delete it when it closes.
        d.setAttribute(Qt::WA_DeleteOnClose, false);
        // Loaded with the case's state before any click, as the buttons start from it.
        d.Form_Load(c.entrada);
        c.accao(d);
        const frmControleComprasAcoesEditar::Estado r = d.resultado();
        EXPECT_EQ(r.concluida, c.concluida);
        EXPECT_EQ(r.tipo, c.tipo);
        EXPECT_EQ(r.data, c.data);
        EXPECT_EQ(r.alterada, c.alterada);
    }
}

TEST_F(SiteTasksTest, DoubleClickClosesATaskAndStampsTheUser)
{
    const qint64 id = tarefa(QStringLiteral("A1"), QStringLiteral("Betão"), kHoje, 1);
    tarefa(QStringLiteral("A1"), QStringLiteral("Outra"), kHoje, 2);
    auto j = abre(QStringLiteral("A1"));
    j->MSFG->select(j->linhaTarefa(id), 3, j->linhaTarefa(id), 3);
    // On an open task the double click closes it as type 1 with today's date and stores the user's
    // initials, all in one action.
    j->MSFG_DblClick();
    db::Database b = base();
    db::Recordset rs = b.openRecordset(QStringLiteral("SELECT concluido, conclusao_tipo, conclusao_data, observacoes FROM AcoesObras "
                                                      "WHERE ID = ?"),
                                       {id});
    EXPECT_TRUE(rs.value(0).toBool());
    EXPECT_EQ(rs.value(1).toLong(), 1);
    EXPECT_EQ(rs.value(2).toDate().date(), kHoje);
    EXPECT_EQ(rs.value(3).toText(), QStringLiteral("RS"));
    // Closing a task can move it below the open ones, so its row is asked for again before reading
    // the style.
    const int r = j->linhaTarefa(id);
    // Type 1 colours the conclusion date green, where type 2 in the list test gives yellow.
    EXPECT_EQ(estilo(*j, r, frmControleComprasAcoes::ColDataConclusao).backColor, RGB(0, 255, 0));
}

TEST_F(SiteTasksTest, ADoneStateAnotherWorkstationChangedOrDeletedIsNotWrittenOver)
{
    const qint64 id = tarefa(QStringLiteral("A1"), QStringLiteral("Betão"), kHoje, 1);
    const qint64 outra = tarefa(QStringLiteral("A1"), QStringLiteral("Outra"), kHoje, 2);
    auto j = abre(QStringLiteral("A1"));
    // Another workstation closes the task as partly achieved after this list read it open: this
    // one's close (achieved) is refused, naming what it holds, and the list shows it done.
    base().execute(fixtureDoor(), QStringLiteral("UPDATE AcoesObras SET concluido = 1, conclusao_tipo = 2 WHERE ID = ?"), {id});
    // The message quotes the conclusion type now stored, which is what the user's own type 1 would
    // have replaced.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("\"2\""));
    j->MSFG->select(j->linhaTarefa(id), 3, j->linhaTarefa(id), 3);
    j->MSFG_DblClick();
    EXPECT_TRUE(scriptedHost().drained());
    // A separate connection reads the table, so the check does not depend on what the window
    // shows.
    db::Database b = base();
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT conclusao_tipo FROM AcoesObras WHERE ID = ?"), {id}).toLong(), 2);
    // The refusal also reloads the task, so the window's own list now holds it as done.
    EXPECT_TRUE(j->lista().tarefa(id)->concluido);
    // Another one deletes a task: closing it says so and stores no task again.
    b.execute(fixtureDoor(), QStringLiteral("DELETE FROM AcoesObras WHERE ID = ?"), {outra});
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7401));
    j->MSFG->select(j->linhaTarefa(outra), 3, j->linhaTarefa(outra), 3);
    j->MSFG_DblClick();
    EXPECT_TRUE(scriptedHost().drained());
    // Of the two tasks one was deleted. A close that inserted when it found no row to update would
    // bring the count back to 2.
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT COUNT(*) FROM AcoesObras")).toLong(), 1);
}

TEST_F(SiteTasksTest, TheDelayHistoryRunsOverTuesdaysAndEndsToday)
{
    // Written on Monday 30/11; due Thursday 3/12, done Thursday 10/12. Another due 1/12, open.
    // A heading counts in nothing.
    db::Database b = base();
    // Inserts with just the fields the history needs; a missing conclusion date is stored as null.
    const auto insere = [&](const char *descricao, QDate limite, bool feita, std::optional<QDate> conclusao) {
        b.execute(fixtureDoor(), QStringLiteral("INSERT INTO AcoesObras (obra, data, descricao, datalimite, concluido, conclusao_data) "
                                 "VALUES ('A1', ?, ?, ?, ?, ?)"),
                  {db::Value(QDate(2026, 11, 30)), QString::fromUtf8(descricao), db::Value(limite), feita,
                   conclusao ? db::Value(*conclusao) : db::Value()});
    };
    insere("Feita", QDate(2026, 12, 3), true, QDate(2026, 12, 10));
    insere("Aberta", QDate(2026, 12, 1), false, std::nullopt);
    // Its limit lies well before the first day of the history, so counting it would raise every
    // total.
    insere("Título:", QDate(2026, 11, 20), false, std::nullopt);
    const auto h = ComprasCriticasTarefas::HistoricoAtrasos(b, ListaTarefas::Seleccao::Obras({QStringLiteral("A1")}), kHoje);
    ASSERT_EQ(h.size(), 4u);
    EXPECT_EQ(h[0].dia, QDate(2026, 12, 1));
    EXPECT_EQ(h[1].dia, QDate(2026, 12, 8));
    EXPECT_EQ(h[2].dia, QDate(2026, 12, 15));
    // Today is a Wednesday, so the last entry breaks the weekly step: the series closes on the
    // current day.
    EXPECT_EQ(h[3].dia, kHoje);
    // On the second Tuesday the open task is 7 days past its limit. The other, closed two days
    // later, still counts as open and is 5 days past its own.
    EXPECT_EQ(h[1].atraso, 7 + 5);
    // A week on, the open task alone counts: 7 + 7 = 14.
    EXPECT_EQ(h[2].atraso, 14);
    // The closed task ended 7 days after its limit, and that amount is shown in the week it was
    // closed.
    EXPECT_EQ(h[2].concluidas, 7);
    EXPECT_EQ(h[3].concluidas, 7) << "the last line's week overlaps the Tuesday's";
    const QStringList linhas = ComprasCriticasTarefas::TextoHistorico(h).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 4);
    // One task falls due on this very day and the other two days later. A task not yet due adds 0,
    // where the list's total would take -2 for it.
    EXPECT_EQ(linhas[0], QStringLiteral("01/12 - 0 d (-0 + 0)"));
    // The brackets explain the step from the line before: 12 - 7 for the closed task + 9 new days
    // = 14.
    EXPECT_EQ(linhas[2], QStringLiteral("15/12 - 14 d (-7 + 9)"));
}

// The reminder's dates are the program's language's, whatever the system's region says.
TEST_F(SiteTasksTest, TheRemindersDatesFollowTheProgramsLanguageNotTheSystemsRegion)
{
    // A copy of the default locale, kept so it can be put back before the checks.
    const QLocale sistema;
    // This locale writes the month first, so a date formatted with the default locale would come
    // out as 12/3/26.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    tarefa(QStringLiteral("A1"), QStringLiteral("Cofragem"), QDate(2026, 12, 3), 1);
    const ListaTarefas::Lista l = ListaTarefas::Carrega(base(), ListaTarefas::Seleccao::Obras({QStringLiteral("A1")}), kHoje);
    const LembreteTarefas::Mensagem m =
        LembreteTarefas::constroi(l, LembreteTarefas::Modo::Obra, QStringLiteral("Ana Dias"), QStringLiteral("A1"), {}, kHoje);
    // Restored before the expectations, so a failing check cannot leave the changed locale to
    // other tests.
    QLocale::setDefault(sistema);
    EXPECT_TRUE(m.html.contains(QStringLiteral("03/12/26"))) << m.html.toStdString();
    EXPECT_FALSE(m.html.contains(QStringLiteral("12/3/26"))) << m.html.toStdString();
}

TEST_F(SiteTasksTest, TheReminderEscapesItsTextsAndNumbersBySite)
{
    // Holds the characters that mean something in HTML; unescaped, the text would be read as a
    // tag.
    tarefa(QStringLiteral("A1"), QStringLiteral("a<b & c"), kHoje.addDays(-1), 1);
    tarefa(QStringLiteral("A1"), QStringLiteral("Hoje"), kHoje, 2);
    tarefa(QStringLiteral("A1"), QStringLiteral("Feita"), kHoje, 3, true, 1, kHoje);
    // An undone task of someone else: it has to be dropped by the responsible filter and must not
    // use up a number.
    tarefa(QStringLiteral("A1"), QStringLiteral("De outro"), kHoje, 4, false, std::nullopt, std::nullopt, QStringLiteral("Rui Sousa"));
    const ListaTarefas::Lista l = ListaTarefas::Carrega(base(), ListaTarefas::Seleccao::Obras({QStringLiteral("A1")}), kHoje);
    const LembreteTarefas::Mensagem m =
        LembreteTarefas::constroi(l, LembreteTarefas::Modo::Obra, QStringLiteral("Ana Dias"), QStringLiteral("A1"), QStringLiteral("ana@exemplo.pt"), kHoje);
    EXPECT_EQ(m.assunto, QStringLiteral("Tarefas a executar - Obra: | A1 |"));
    EXPECT_EQ(m.destinatarios, QStringLiteral("ana@exemplo.pt"));
    EXPECT_TRUE(m.html.contains(QStringLiteral("a&lt;b &amp; c")));
    EXPECT_FALSE(m.html.contains(QStringLiteral("a<b")));
    // One day late, so the line is red, and as the first task kept it gets number 1.
    EXPECT_TRUE(m.html.contains(QStringLiteral("<span style='color:#FF0000'><br>1-(")));
    EXPECT_TRUE(m.html.contains(QStringLiteral("<br>2-(")));
    EXPECT_FALSE(m.html.contains(QStringLiteral("Feita")));
    EXPECT_FALSE(m.html.contains(QStringLiteral("De outro"))) << "the responsible filter holds";
    EXPECT_TRUE(m.html.endsWith(QStringLiteral("</font>")));

    // All sites: a heading per site and the numbering started again under it.
    tarefa(QStringLiteral("Z9"), QStringLiteral("Zeta"), kHoje, 1);
    // The list of all sites takes only active sites under planning control, so the task just
    // stored needs a site row with both flags set.
    db::Database(base()).execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra, Estado, controleplaneamento) VALUES ('Z9', 1, 1)"));
    const ListaTarefas::Lista todas = ListaTarefas::Carrega(base(), ListaTarefas::Seleccao::Todas(), kHoje);
    const LembreteTarefas::Mensagem t = LembreteTarefas::constroi(todas, LembreteTarefas::Modo::Todas, {}, QStringLiteral("todas"), {}, kHoje);
    EXPECT_EQ(t.assunto, QStringLiteral("Tarefas a executar - todas as obras"));
    // The first site ended at a higher number, so the 1 under this heading shows that the count
    // starts again for each site.
    EXPECT_TRUE(t.html.contains(QStringLiteral("<b><br><br>Obra: Z9</b><br><br>1-(")));

    // No address for the director: said, nothing sent, no question asked.
    auto j = abre(QStringLiteral("A1"));
    // Nobody of this name is among the responsible people, so no address can be found and the
    // message has to give the name.
    j->dirobra = QStringLiteral("Ninguém");
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Ninguém"));
    j->EnviarEmailTarefas();
    EXPECT_TRUE(scriptedHost().drained());
}

TEST_F(SiteTasksTest, CriticalPurchasesShowInEveryOpenWindowOfTheSite)
{
    db::Database b = base();
    // The date is stored as text with a month name and the description has spaces around it, so
    // the window must parse one and trim the other.
    b.execute(fixtureDoor(), QStringLiteral("INSERT INTO registocomprascriticas (obra, compracritica, datacompracritica, estadocritico) "
                             "VALUES ('A1', '  Aço  ', '05/jan/2027', 1)"));
    tarefa(QStringLiteral("A1"), QStringLiteral("Betão"), kHoje, 1);
    // Two windows on the same site stay open together, to show that the notice reaches both and
    // not just the newest.
    auto um = abre(QStringLiteral("A1"));
    auto dois = abre(QStringLiteral("A1"));
    // The expected date is built with the program's own formatter, so the check holds in whatever
    // language is loaded.
    EXPECT_EQ(um->RTB2->toPlainText(), QStringLiteral("\n\n* (") + Linguagens2::FormataData(QDate(2027, 1, 5), QStringLiteral("dd/MMM"))
                                           + QStringLiteral(") Aço"));
    // This date cannot be read as one; it must be shown as it was typed instead of losing the
    // purchase.
    b.execute(fixtureDoor(), QStringLiteral("INSERT INTO registocomprascriticas (obra, compracritica, datacompracritica, estadocritico) "
                             "VALUES ('A1', 'Vidro', 'sem data', 1)"));
    // The row was inserted behind the windows' backs, and this call is what makes them read it.
    AvisoComprasCriticas::avisa(QStringLiteral("A1"));
    for (const auto *j : {um.get(), dois.get()})
        EXPECT_TRUE(j->RTB2->toPlainText().endsWith(QStringLiteral("* (sem data) Vidro")));
}

TEST_F(SiteTasksTest, AnOlderTaskTableGainsItsFieldsOnceWithOneMessage)
{
    {
        // The block closes the connection before the window opens and changes the same table.
        db::Database b = base();
        b.execute(fixtureDoor(), QStringLiteral("DROP TABLE AcoesObras"));
        // The table as it was without the type, the conclusion date, the stamp, the area and the
        // order, which opening the list must add.
        b.execute(fixtureDoor(), QStringLiteral("CREATE TABLE AcoesObras (ID INTEGER PRIMARY KEY AUTOINCREMENT, Obra TEXT, Data TEXT, Descricao TEXT, "
                                 "Datalimite TEXT, Responsavel TEXT, Concluido INTEGER)"));
        b.execute(fixtureDoor(), QStringLiteral("INSERT INTO AcoesObras (Obra, Descricao, Concluido) VALUES ('A1', 'Antiga', 0)"));
    }
    auto j = abre(QStringLiteral("A1"));
    EXPECT_TRUE(scriptedHost().drained());
    // The fields are looked for in the file on a new connection, so adding them only to the
    // window's own view would not pass.
    for (const char *campo : {"conclusao_tipo", "conclusao_data", "observacoes", "area", "ordem"})
        EXPECT_TRUE(base().hasField(QStringLiteral("AcoesObras"), QString::fromLatin1(campo))) << campo;
    // The old row has no order, so the list falls back on its ID, which is 1 for the first row of
    // a new table.
    EXPECT_EQ(j->MSFG->TextMatrix(1, frmControleComprasAcoes::ColOrdem), QStringLiteral("1")) << "no order: its ID";
    abre(QStringLiteral("A1")); // up to date: no message
}

TEST_F(SiteTasksTest, TheMenuOpensAWindowOfItsOwn)
{
    // The registry can create a window only after its name has been registered.
    registerPlanningWindows();
    ASSERT_TRUE(WindowRegistry::isRegistered(QStringLiteral("frmControleComprasAcoes")));
    ChildWindow *j = WindowRegistry::create(QStringLiteral("frmControleComprasAcoes"));
    ASSERT_TRUE(j);
    // The registry returns the base class, which does not know the site, so it is set by property
    // name. It has to be set before show, as the title depends on it.
    j->setProperty("obra", QStringLiteral("todas"));
    WindowRegistry::show(j);
    EXPECT_TRUE(j->isWindow());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Tarefas: todas as obras"));
    j->close();
    QCoreApplication::processEvents();
}

TEST_F(SiteTasksTest, AtItsOpeningSizeTheColumnsFillTheGridAndNoHeadingOrDateIsCutInAnyLanguage)
{
    registerPlanningWindows();
    // A done task with both dates filled, so the date columns have real content to measure in each
    // pass.
    tarefa(QStringLiteral("A1"), QStringLiteral("Betonagem"), QDate(2026, 12, 22), 1, true, 1, QDate(2026, 12, 28));
    // A first start: no size kept yet, so the window opens as it does on a 1024 x 768 screen.
    for (const char *chave : {"ControleAcoesW", "ControleAcoesH"})
        settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QString::fromLatin1(chave));
    for (const int idioma : {1, 2, 3, 4}) {
        // The language is a global read when the window builds its headings, so it is set before
        // the window is created.
        IdiomaActual = float(idioma);
        // Both modes are measured, since the site column is shown in one and its room is shared
        // out in the other.
        for (const char *obra : {"todas", "A1"}) {
            SCOPED_TRACE(testing::Message() << obra << ", language " << idioma);
            ChildWindow *w = WindowRegistry::create(QStringLiteral("frmControleComprasAcoes"));
            ASSERT_TRUE(w);
            w->setProperty("obra", QString::fromLatin1(obra));
            WindowRegistry::show(w);
            // The layout settles in queued events; widths read before them could be those of an
            // unshown window.
            QCoreApplication::processEvents();
            if (idioma == 2) {
                EXPECT_EQ(w->windowTitle(), qstrcmp(obra, "todas") == 0 ? QStringLiteral("Tasks: all works") : QStringLiteral("Tasks: A1"));
            }
            // The cast holds because the registry made the window under this class's name just
            // above.
            const ui::FlexGrid &g = *static_cast<frmControleComprasAcoes *>(w)->MSFG;
            // Added over all columns, in twips; a hidden one has width 0 and changes nothing.
            int soma = 0;
            for (int c = 0; c < g.Cols(); ++c)
                soma += g.ColWidth(c);
            // The shown columns end at the grid's right edge, less the room of its scroll bar.
            EXPECT_NEAR(soma, ui::twips::width(g) - 320, 30);
            // Compared as one text, so a failure names the headings that are cut.
            EXPECT_EQ(CabecalhosCortados(g, 0).join(QStringLiteral(", ")).toStdString(), "");
            // A date is read whole: its day's first digit is never cut at the cell's edge.
            const QFontMetrics letra(g.font());
            for (int r = 1; r < g.Rows(); ++r)
                for (const int c : {int(frmControleComprasAcoes::ColData), int(frmControleComprasAcoes::ColLimite)}) {
                    const QString data = g.TextMatrix(r, c);
                    // The text is measured in pixels and the column in twips, so the width is
                    // converted first. The cell's margin counts once on each side.
                    EXPECT_LE(letra.horizontalAdvance(data) + 2 * ui::FlexGrid::MargemTextoCelula, ui::twips::toPixelsX(g.ColWidth(c)))
                        << data.toStdString() << " in column " << c;
                }
            // A QPointer turns null if closing destroyed the window. The delete below then does
            // nothing, and otherwise frees a window that was merely hidden.
            const QPointer<ChildWindow> aberta = w;
            w->close();
            QCoreApplication::processEvents();
            delete aberta.data();
        }
    }
    // Language and window size are shared with other tests, so both are put back to a first start.
    IdiomaActual = 1;
    for (const char *chave : {"ControleAcoesW", "ControleAcoesH"})
        settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QString::fromLatin1(chave));
}

TEST_F(SiteTasksTest, TheRequirementsWindowAddsItsFieldsSilentlyAndStoresAChosenRequirement)
{
    const qint64 id = tarefa(QStringLiteral("A1"), QStringLiteral("Betão"), kHoje, 1);
    tarefa(QStringLiteral("A1"), QStringLiteral("Feita"), kHoje, 2, true, 1, kHoje);
    {
        // The two columns are dropped and the connection closed before the window opens, which has
        // to add them again without a message.
        db::Database b = base();
        b.execute(fixtureDoor(), QStringLiteral("ALTER TABLE AcoesObras DROP COLUMN requisitos"));
        b.execute(fixtureDoor(), QStringLiteral("ALTER TABLE AcoesObras DROP COLUMN dataconclusao"));
    }
    QFile f(PastaControlo + QStringLiteral("requisitos.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Four lines with mixed endings, of which one is empty and one only spaces. Just two are
    // requirements, and a final line break must not add a third.
    f.write("  R1 Segurança\r\n\r\n   \nR2 Qualidade\n");
    f.close();
    auto j = std::make_unique<frmControleComprasAcoes2>();
    j->setAttribute(Qt::WA_DeleteOnClose, false);
    j->obra = QStringLiteral("A1");
    ASSERT_TRUE(j->Form_Load()); // no message: the fields come silently
    EXPECT_TRUE(base().hasField(QStringLiteral("AcoesObras"), QStringLiteral("requisitos")));
    ASSERT_EQ(j->Combo5->count(), 2);
    // Spaces in front are kept: blank lines are skipped, but the others are not trimmed.
    EXPECT_EQ(j->Combo5->itemText(0), QStringLiteral("  R1 Segurança"));
    // Row 2 is the done task, kept in the grid with height 0.
    EXPECT_EQ(j->MSFG->RowHeight(2), 0) << "done tasks hidden";
    EXPECT_FALSE(j->UserControl11->isEnabled());
    EXPECT_EQ(j->MSFG->ColWidth(frmControleComprasAcoes2::ColObra), 0) << "one site: no site column";

    const int r = j->linhaTarefa(id);
    // The combo writes to the selected row, so the task's cell is selected before the choice.
    j->MSFG->select(r, frmControleComprasAcoes2::ColRequisito, r, frmControleComprasAcoes2::ColRequisito);
    // Index 1 is the second requirement in the file, counting from 0 and without the blank lines.
    j->Combo5_Click(1);
    EXPECT_EQ(base().scalar(QStringLiteral("SELECT requisitos FROM AcoesObras WHERE ID = ?"), {id}).toText(), QStringLiteral("R2 Qualidade"));
    EXPECT_TRUE(base().scalar(QStringLiteral("SELECT observacoes FROM AcoesObras WHERE ID = ?"), {id}).isNull()) << "no stamp here";

    // Every task done: one word after opening.
    db::Database(base()).execute(fixtureDoor(), QStringLiteral("UPDATE AcoesObras SET concluido = ?"), {db::Value(true)});
    auto outra = std::make_unique<frmControleComprasAcoes2>();
    outra->setAttribute(Qt::WA_DeleteOnClose, false);
    outra->obra = QStringLiteral("A1");
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6658));
    // The return value is not checked; what matters is the message that no open task is left.
    outra->Form_Load();
    EXPECT_TRUE(scriptedHost().drained());
}

TEST_F(SiteTasksTest, TheReminderGoesToTheDirectorOverTheLoopbackServer)
{
    // A mail server running in the test itself, so the message goes through a real SMTP
    // conversation without leaving the machine.
    ServidorSmtpReal servidor(true, QStringLiteral("obra"), QStringLiteral("segredo"));
    ASSERT_TRUE(servidor.arrancou()) << servidor.erro().toStdString();
    // The server's certificate comes from its own authority. Unless that is added to the default
    // configuration, the client would reject the encrypted connection.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    ASSERT_TRUE(tls.addCaCertificates(servidor.certificadoAutoridade()));
    QSslConfiguration::setDefaultConfiguration(tls);
    // The sending reads its server and account from the firm's configuration database, which is
    // therefore created in the same temporary folder.
    BaseConfiguracao::CriaFicheiro(BaseConfiguracao::CaminhoFicheiro(PastaControlo), [](db::Database &b) {
        // An UPDATE changes nothing in an empty table, so a row is made first if there is none.
        if (b.scalar(QStringLiteral("SELECT COUNT(*) FROM configur")).toLong() == 0)
            b.execute(fixtureDoor(), QStringLiteral("INSERT INTO configur (smtp) VALUES (NULL)"));
        b.execute(fixtureDoor(), QStringLiteral("UPDATE configur SET smtp = ?, smtp_utilizador = ?, smtp_password = ?, email_qualidade_nivel1 = ?"),
                  {QStringLiteral("localhost"), QStringLiteral("obra"), QStringLiteral("segredo"), QStringLiteral("qualidade@firm.test")});
    });
    // The sender's address comes from the settings and not from the database; it must turn up in
    // the envelope below.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("EmailRemetenteSGQ"),
                          QStringLiteral("sgq@firm.test"));
    tarefa(QStringLiteral("A1"), QStringLiteral("a<b & c"), kHoje.addDays(-1), 1);
    tarefa(QStringLiteral("A1"), QStringLiteral("Segunda"), kHoje, 2);
    const ListaTarefas::Lista l = ListaTarefas::Carrega(base(), ListaTarefas::Seleccao::Obras({QStringLiteral("A1")}), kHoje);

    // As the window sends it: it asks the question and shows what the sending says.
    const auto envia = [&] {
        // The question is passed in as a function and the port as a number, so the test can script
        // the answer and point the sending at its own server.
        const LembreteTarefas::Envio e = LembreteTarefas::EnviaComConfirmacao(
            PastaControlo, l, LembreteTarefas::Modo::Obra, {}, QStringLiteral("A1"), QStringLiteral("Ana Dias"),
            [](const QString &pergunta) { return MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::SimNao) == MsgBoxCentrada::Sim; },
            servidor.porta());
        // The sending returns its messages instead of showing them, so the caller displays them,
        // and the scripted host sees them here.
        MsgBoxCentrada::MostraMensagens(e.mensagens);
        return e.enviado;
    };

    // No sends nothing.
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("ana@exemplo.pt"));
    // After No the function reports that nothing was sent, and the server's empty list confirms it
    // from the other side.
    EXPECT_FALSE(envia());
    EXPECT_TRUE(servidor.mensagens().isEmpty());

    // Queued in the order they appear: first the question, which quotes the subject, then the
    // notice that the mail has gone.
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Tarefas a executar - Obra: | A1 |"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6655));
    EXPECT_TRUE(envia());
    EXPECT_TRUE(scriptedHost().drained());
    const QList<ServidorSmtpReal::Mensagem> m = servidor.mensagens();
    ASSERT_EQ(m.size(), 1);
    // The envelope holds the sender first and then the recipients, so this also proves that there
    // is a single recipient.
    EXPECT_EQ(m.first().envelope, QStringList({QStringLiteral("sgq@firm.test"), QStringLiteral("ana@exemplo.pt")}));
    // The raw message is decoded by a separate mail reader, so the checks cover what a recipient
    // would see and not the encoded text. An empty result means it could not be read.
    const QJsonObject lida = lidaPorUmLeitor(m.first().conteudo);
    ASSERT_FALSE(lida.isEmpty());
    EXPECT_EQ(lida[QStringLiteral("subject")].toString(), QStringLiteral("Tarefas a executar - Obra: | A1 |"));
    const QString corpo = lida[QStringLiteral("body")].toString();
    // The escaped characters must survive the mail's own encoding as well.
    EXPECT_TRUE(corpo.contains(QStringLiteral("a&lt;b &amp; c"))) << corpo.toStdString();
    EXPECT_TRUE(corpo.contains(QStringLiteral("<br>2-("))) << corpo.toStdString();
    // This setting is not part of the temporary folder, so it is emptied for the tests that
    // follow.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("EmailRemetenteSGQ"), QString());
}
