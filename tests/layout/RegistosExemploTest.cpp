#include "app/FixturePrincipal.h"
#include "layout/FigurasEstado.h"

#include "JanelasPrograma.h"
#include "app/main/MenuPrincipal.h"
#include "common/ChildWindow.h"
#include "common/Globais.h"
#include "common/FuncoesPublicasDatas.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "common/grid/PopUp.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedDialogHost.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QDir>

namespace {

// Every row of a table as text, to show that saving unchanged writes nothing.
QStringList registosLinhas(const QString &ficheiro, const QString &tabela)
{
    db::Database base = db::Database::open(ficheiro, db::Database::Mode::ReadOnly);
    db::Recordset rs = base.openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(base.quotedTable(tabela)));
    QStringList linhas;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList campos;
        for (int c = 0; c < rs.fieldCount(); ++c)
            campos << rs.value(c).toText();
        linhas << campos.join(QLatin1Char('|'));
    }
    return linhas;
}

} // namespace

// The example is written as a user of the program would have made it: each of its records with an
// editor, opened from its register's row as the user opens it and saved as it stands, asks
// nothing, refuses nothing and writes nothing; and the register, as it opens, lists every one.
class RegistosExemplo : public FixturePrincipal
{
protected:
    // Closes every window the last command opened, in the work area or on its own.
    static void fechaJanelas(frmMain &m)
    {
        m.MDIArea->closeAllSubWindows();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<ChildWindow *>(w) && w->isVisible())
                w->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    struct Registo
    {
        const char *registo;  // the register that lists the records
        const char *editor;   // the record editor it opens
        const char *comando;  // the register's command that opens a row's record
        bool comColuna;       // the command takes the row and a column
        const char *ficheiro; // the file and table of the records
        const char *tabela;
    };

    // Opens the record of each row of the register in its editor, presses Ok there and says what
    // went wrong: a question, a message, an editor that stayed open or did not open at all.
    QStringList guardaCadaLinha(const Registo &r, int esperadas)
    {
        QStringList falhas;
        // The works register's notice that the example has no outside program says nothing failed.
        scriptedHost().setFailureHandler([&falhas](const QString &porque) {
            if (!porque.contains(Linguagens2::Traduz(7050)))
                falhas << porque;
        });
        ChildWindow *registo = WindowRegistry::create(QString::fromLatin1(r.registo));
        if (!registo)
            return {QStringLiteral("%1 is not registered").arg(QLatin1String(r.registo))};
        WindowRegistry::show(registo);
        QCoreApplication::processEvents();
        auto *grelha = registo->findChild<ui::FlexGrid *>(QStringLiteral("MSFG"));
        if (grelha->Rows() - 1 != esperadas)
            falhas << QStringLiteral("%1 lists %2 of the example's %3 records").arg(QLatin1String(r.registo)).arg(grelha->Rows() - 1).arg(esperadas);
        for (int linha = 1; linha < grelha->Rows(); ++linha) {
            scriptedHost().reset();
            bool aberto = false;
            scriptedHost().expectModal(
                [&](QWidget &janela) {
                    aberto = janela.objectName() == QLatin1String(r.editor);
                    janela.show();
                    QCoreApplication::processEvents();
                    // The editor's own Ok button, as the user presses it.
                    QWidget *ok = janela.findChild<QWidget *>(QStringLiteral("Ok"));
                    if (auto *botao = qobject_cast<QAbstractButton *>(ok))
                        botao->click();
                    else if (ok)
                        QMetaObject::invokeMethod(ok, "Click", Q_ARG(int, 0));
                    else
                        falhas << QStringLiteral("%1 has no Ok").arg(janela.objectName());
                    return 0;
                },
                QString::fromLatin1(r.editor));
            if (r.comColuna)
                QMetaObject::invokeMethod(registo, r.comando, Q_ARG(int, linha), Q_ARG(int, 1));
            else
                QMetaObject::invokeMethod(registo, r.comando, Q_ARG(int, linha));
            QCoreApplication::processEvents();
            if (!aberto)
                falhas << QStringLiteral("%1, row %2: no %3").arg(QLatin1String(r.registo)).arg(linha).arg(QLatin1String(r.editor));
            for (const ui::ScriptedDialogHost::Question &q : scriptedHost().asked())
                if (q.kind != ui::ScriptedDialogHost::Kind::Modal)
                    falhas << QStringLiteral("%1, row %2 \"%3\": %4 \"%5\"")
                                  .arg(QLatin1String(r.editor))
                                  .arg(linha)
                                  .arg(grelha->TextMatrix(linha, 1), ui::ScriptedDialogHost::kindName(q.kind), q.text);
        }
        registo->close();
        QCoreApplication::processEvents();
        scriptedHost().reset();
        reportDialogFailuresToTest();
        return falhas;
    }
};

TEST_F(RegistosExemplo, EveryExampleRecordSavesUnchangedInItsEditorWithoutAMessage)
{
    registerProgramWindows();
    arranca();
    const Registo registos[] = {
        {"frmControleOrcam", "frmControleOrcam2", "editarDados", false, "carvelo.orcam", "orcam"},
        {"frmControle", "frmControleObras", "editarDados", true, "BREVANTIX.CCUSTOS", "Obras"},
    };
    for (const Registo &r : registos) {
        SCOPED_TRACE(r.registo);
        const QString ficheiro = QDir(PastaControlo).filePath(QString::fromLatin1(r.ficheiro));
        const QStringList antes = registosLinhas(ficheiro, QString::fromLatin1(r.tabela));
        ASSERT_FALSE(antes.isEmpty());
        EXPECT_EQ(guardaCadaLinha(r, int(antes.size())).join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_EQ(registosLinhas(ficheiro, QString::fromLatin1(r.tabela)), antes) << "a save of what was not changed wrote";
    }
}

// The example work's measurement reports open from its tab as the site direction opens them: the
// measurement file of two reports, priced from the budget beside it, with nothing said but the
// window's own notice that reports are now kept in the budget's file.
TEST_F(RegistosExemplo, TheExampleWorksMeasurementReportsOpenFromItsTab)
{
    registerProgramWindows();
    frmMain &m = arranca();
    scriptedHost().reset();
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("A partir da versão 10"));
    m.PopDirecaoObraAbreAutos(QStringLiteral("Exemplo"));
    QCoreApplication::processEvents();
    for (const ui::ScriptedDialogHost::Question &q : scriptedHost().asked())
        if (!q.text.startsWith(QStringLiteral("A partir da versão 10")))
            ADD_FAILURE() << ui::ScriptedDialogHost::kindName(q.kind).toStdString() << ": " << q.text.toStdString();
    const ChildWindow *autos = WindowRegistry::find(QStringLiteral("frmAutos"));
    ASSERT_TRUE(autos);
    EXPECT_EQ(UltimoAuto, 2);
    EXPECT_TRUE(CaminhoAutos.endsWith(QStringLiteral("Autos de medição.aut"))) << CaminhoAutos.toStdString();
    UltimoAuto = 0;
    CaminhoAutos.clear();
    ObraActual.clear();
}

// Windows that opened on the example with their headings alone now show what the example holds:
// each opened from its menu item or from the example work's tab as the user opens it, with a
// figure or name of the example in a grid or list; the outside program's works, which a first
// start has none of, say so over the empty list.
TEST_F(RegistosExemplo, TheExampleFillsTheWindowsThatOpenedEmpty)
{
    registerProgramWindows();
    frmMain &m = arranca();
    scriptedHost().setFailureHandler([](const QString &) {});
    // The work's tab strip opens on the weekly plan: the budget's tab starts another copy of the
    // program.
    defineDefinicao(QStringLiteral("VistaPlanoSemanal"), QStringLiteral("7"));
    const struct
    {
        const char *item;  // the menu item, or nullptr for a tab of the example work
        int separador;     // the work's tab, counted from 1
        const char *texto; // what a line, a list or the notice over an empty list begins with
    } casos[] = {
        {"mnuIVA", 0, "23"},
        {"mnudadosempresa", 0, "Construções Exemplo, Lda."},
        {"mnuespecialidades", 0, "Betão pronto"},
        {"mnuMarketing", 0, "365"},
        {"mnuPS03", 0, "4,0"},
        {"mnupotenciais", 0, "Alumínios do Norte, Lda."},
        {"mnutarefasob", 0, "Pedir a aprovação das caixilharias"},
        {"mnupagamentos", 0, "Betões do Vale, Lda."},
        {"mnuFObras", 0, "Esta lista mostra as obras do programa comercial externo"},
        {nullptr, 8, "Betonar a laje do piso 2"},
        {nullptr, 9, "Pedir a aprovação das caixilharias"},
    };
    // The works menu's list makes the work chosen current on the main window, as the program's
    // start has made it the parent of every question.
    ui::setDialogParent(&m);
    PopUp::DefineExecutorMenu([](QMenu &menu) -> QAction * {
        for (QAction *a : menu.actions())
            if (a->text() == QLatin1String("Exemplo"))
                return a;
        return nullptr;
    });
    bool obraEscolhida = false;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.item ? c.item : "tab");
        SCOPED_TRACE(c.separador);
        fechaJanelas(m);
        QCoreApplication::processEvents();
        const QString procurado = QString::fromUtf8(c.texto);
        QStringList vistos;
        bool achado = false;
        const auto procura = [&](QWidget &janela) {
            for (const ui::FlexGrid *g : janela.findChildren<const ui::FlexGrid *>())
                for (int r = g->FixedRows(); r < g->Rows(); ++r)
                    for (int col = 0; col < g->Cols(); ++col)
                        achado = achado || g->TextMatrix(r, col).trimmed().startsWith(procurado);
            for (const QListWidget *l : janela.findChildren<const QListWidget *>())
                for (int i = 0; i < l->count(); ++i)
                    achado = achado || l->item(i)->text().contains(procurado);
            for (const QLabel *aviso : janela.findChildren<const QLabel *>(QStringLiteral("AvisoGrelhaVazia")))
                achado = achado || (aviso->isVisible() && aviso->text().startsWith(procurado));
            vistos << janela.objectName();
        };
        // A window the item opens modal is looked at while it is open.
        scriptedHost().reset();
        scriptedHost().expectModal([&](QWidget &janela) {
            janela.show();
            QCoreApplication::processEvents();
            procura(janela);
            return 0;
        });
        if (c.item) {
            QAction *accao = m.Menus->accao(QString::fromLatin1(c.item));
            ASSERT_TRUE(accao);
            accao->trigger();
        } else {
            // The work is chosen once from the works menu's list, as the site director chooses it.
            if (!obraEscolhida) {
                obraEscolhida = true;
                m.Menus->accao(QStringLiteral("direcaoobra"))->trigger();
                QCoreApplication::processEvents();
                ASSERT_EQ(ObraActual, QStringLiteral("Exemplo"));
                fechaJanelas(m);
            }
            m.TabStrip1->setCurrentIndex(c.separador - 1);
        }
        QCoreApplication::processEvents();
        for (QMdiSubWindow *moldura : m.MDIArea->subWindowList())
            if (moldura->widget())
                procura(*moldura->widget());
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<ChildWindow *>(w) && w->isVisible())
                procura(*w);
        scriptedHost().reset();
        EXPECT_TRUE(achado) << "in " << vistos.join(QStringLiteral(", ")).toStdString();
    }

    // The general plan: each task with the finish the chapter plan gives it, and the tasks the
    // site has finished by today at 100 %.
    fechaJanelas(m);
    m.TabStrip1->setCurrentIndex(4);
    QCoreApplication::processEvents();
    const ChildWindow *geral = WindowRegistry::find(QStringLiteral("frmPlanoGeral"));
    ASSERT_TRUE(geral);
    const ui::FlexGrid *plano = geral->findChild<const ui::FlexGrid *>(QStringLiteral("MSFG"));
    ASSERT_TRUE(plano);
    EXPECT_EQ(plano->Rows() - 1, 16);
    int concluidas = 0;
    for (int r = 1; r < plano->Rows(); ++r) {
        SCOPED_TRACE(plano->TextMatrix(r, 1).toStdString());
        const QDate inicio = QDate::fromString(plano->TextMatrix(r, 2), QStringLiteral("dd/MM/yyyy"));
        const QDate fim = QDate::fromString(plano->TextMatrix(r, 3), QStringLiteral("dd/MM/yyyy"));
        ASSERT_TRUE(inicio.isValid() && fim.isValid()) << plano->TextMatrix(r, 3).toStdString();
        EXPECT_EQ(fim, FuncoesPublicas::SomaDiasUteis(plano->TextMatrix(r, 4).toLongLong() / 480, inicio));
        const QString feito = plano->TextMatrix(r, 5);
        // A summary shows no percentage of its own (column 13 counts its tasks).
        if (fim < Relogio::Hoje() && plano->TextMatrix(r, 13) == QLatin1String("0")) {
            EXPECT_EQ(feito, QStringLiteral("100"));
        }
        concluidas += feito == QLatin1String("100") ? 1 : 0;
    }
    EXPECT_GT(concluidas, 0);
    // The months of the plan follow the window's 21 columns.
    EXPECT_GT(plano->Cols(), 21) << "the plan's months";

    PopUp::DefineExecutorMenu({});
    ui::setDialogParent(nullptr);
    fechaJanelas(m);
    scriptedHost().reset();
    reportDialogFailuresToTest();
    // The work chosen stays current until another is chosen.
    ObraActual.clear();
    NomeObraActual.clear();
}

// The example work's cost sheet, opened from its row of the works register, tells on the status
// strip the credits, debits and contract value it shows itself.
TEST_F(RegistosExemplo, TheCostSheetsStatusStripShowsTheSheetsOwnFigures)
{
    registerProgramWindows();
    frmMain &m = arranca();
    // Wide enough for the whole strip.
    m.resize(1920, 1000);
    scriptedHost().setFailureHandler([](const QString &) {});
    m.MDIArea->closeAllSubWindows();
    m.Menus->accao(QStringLiteral("mnuControleEncomendas"))->trigger();
    QCoreApplication::processEvents();
    ChildWindow *registo = WindowRegistry::find(QStringLiteral("frmControle"));
    ASSERT_TRUE(registo);
    registo->findChild<ui::FlexGrid *>(QStringLiteral("MSFG"))->select(1, 1, 1, 1);
    QMetaObject::invokeMethod(registo, "EditarFornecimentos", Q_ARG(int, 1), Q_ARG(int, 1));
    QCoreApplication::processEvents();
    ChildWindow *folha = WindowRegistry::find(QStringLiteral("frmControle2"));
    ASSERT_TRUE(folha);
    EXPECT_EQ(FigurasEstado::SemIgualNaJanela(m, *folha, registo).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_TRUE(m.LabelPicS2->text().contains(QStringLiteral(" % de "))) << m.LabelPicS2->text().toStdString();
    fechaJanelas(m);
    scriptedHost().reset();
    reportDialogFailuresToTest();
}
