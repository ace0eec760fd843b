#include "app/FixturePrincipal.h"
#include "layout/FigurasEstado.h"
#include "layout/ObraExemplo.h"

#include "JanelasPrograma.h"
#include "app/main/MenuPrincipal.h"
#include "common/ChildWindow.h"
#include "common/Globais.h"
#include "common/FuncoesPublicasDatas.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "common/grid/PopUp.h"
#include "firm/EmpresaExemplo.h"
#include "platform/shell/Shell.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedDialogHost.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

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

// Presses a button of a window as the user does.
bool registosClica(QWidget &janela, const char *botao)
{
    QWidget *b = janela.findChild<QWidget *>(QString::fromLatin1(botao));
    if (auto *simples = qobject_cast<QAbstractButton *>(b))
        simples->click();
    else if (b)
        QMetaObject::invokeMethod(b, "Click", Q_ARG(int, 0));
    QCoreApplication::processEvents();
    return b != nullptr;
}

// The first row of a grid with a cell that reads texto; -1 when none does.
int registosLinha(const ui::FlexGrid &grelha, const QString &texto)
{
    for (int r = grelha.FixedRows(); r < grelha.Rows(); ++r)
        for (int c = 0; c < grelha.Cols(); ++c)
            if (grelha.TextMatrix(r, c).trimmed() == texto)
                return r;
    return -1;
}

// The example work's own folder, one level below the works folder, as the first start makes it.
QString registosPastaObra(const QString &dentro = {})
{
    const QString obra = QDir(EmpresaExemplo::Pasta()).filePath(QStringLiteral("Obras/") + EmpresaExemplo::CodigoObra);
    return QDir::cleanPath(dentro.isEmpty() ? obra : QDir(obra).filePath(dentro));
}

} // namespace

// The example is written as a user of the program would have made it: each of its records with an
// editor, opened from its register's row as the user opens it and saved as it stands, asks
// nothing, refuses nothing and writes nothing; and the register, as it opens, lists every one.
class RegistosExemplo : public FixturePrincipal
{
protected:
    // The modes the works commands set, and the measurement file a report window made current,
    // stay set until another command changes them: not into the next test's first start.
    void TearDown() override
    {
        FixturePrincipal::TearDown();
        ModoObras = false;
        ModoControloCustos = false;
        ModoReorcamentacao = false;
        CaminhoAutos.clear();
        UltimoAuto = 0;
        ObraActual.clear();
        NomeObraActual.clear();
    }

    struct Registo
    {
        const char *item;     // the menu item that opens the register; nullptr: the register by name
        const char *registo;  // the register that lists the records
        const char *editor;   // the record editor it opens
        const char *comando;  // the register's command that opens a row's record; nullptr: a double click
        bool comColuna;       // the command takes the row and a column
        bool todos;           // the register, as it opens, lists every record of the table
        const char *ficheiro; // the file and table of the records
        const char *tabela;
    };

    // Opens the record of each row of the register in its editor, presses Ok there and says what
    // went wrong: a question, a message, an editor that stayed open or did not open at all.
    QStringList guardaCadaLinha(frmMain &m, const Registo &r, int esperadas)
    {
        QStringList falhas;
        // The works register's notice that the example has no outside program says nothing failed.
        scriptedHost().setFailureHandler([&falhas](const QString &porque) {
            if (!porque.contains(Linguagens2::Traduz(7050)))
                falhas << porque;
        });
        const QString nome = QString::fromLatin1(r.registo);
        ChildWindow *registo = nullptr;
        if (r.item) {
            fechaJanelas(m);
            scriptedHost().reset();
            m.Menus->accao(QString::fromLatin1(r.item))->trigger();
            QCoreApplication::processEvents();
            registo = WindowRegistry::find(nome);
        } else if ((registo = WindowRegistry::create(nome))) {
            WindowRegistry::show(registo);
            QCoreApplication::processEvents();
        }
        if (!registo)
            return {QStringLiteral("%1 did not open").arg(nome)};
        auto *grelha = registo->findChild<ui::FlexGrid *>(QStringLiteral("MSFG"));
        // The rows that show a record; a blank row below them is the register's place for a new one.
        QList<int> linhas;
        for (int linha = grelha->FixedRows(); linha < grelha->Rows(); ++linha)
            for (int c = grelha->FixedCols(); c < grelha->Cols(); ++c)
                if (!grelha->TextMatrix(linha, c).trimmed().isEmpty()) {
                    linhas << linha;
                    break;
                }
        if (r.todos && linhas.size() != esperadas)
            falhas << QStringLiteral("%1 lists %2 of the example's %3 records").arg(nome).arg(linhas.size()).arg(esperadas);
        if (linhas.isEmpty())
            falhas << QStringLiteral("%1 lists none of the example's records").arg(nome);
        for (const int linha : linhas) {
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
            const QString texto = grelha->TextMatrix(linha, 1);
            if (!r.comando) {
                grelha->select(linha, 1, linha, 1);
                Q_EMIT grelha->DblClick();
            } else if (r.comColuna) {
                QMetaObject::invokeMethod(registo, r.comando, Q_ARG(int, linha), Q_ARG(int, 1));
            } else {
                QMetaObject::invokeMethod(registo, r.comando, Q_ARG(int, linha));
            }
            QCoreApplication::processEvents();
            if (!aberto)
                falhas << QStringLiteral("%1, row %2: no %3").arg(nome).arg(linha).arg(QLatin1String(r.editor));
            for (const ui::ScriptedDialogHost::Question &q : scriptedHost().asked())
                if (q.kind != ui::ScriptedDialogHost::Kind::Modal)
                    falhas << QStringLiteral("%1, row %2 \"%3\": %4 \"%5\"")
                                  .arg(QLatin1String(r.editor))
                                  .arg(linha)
                                  .arg(texto, ui::ScriptedDialogHost::kindName(q.kind), q.text);
            // The register may have reloaded: the row is read from it afresh.
            grelha = registo->findChild<ui::FlexGrid *>(QStringLiteral("MSFG"));
        }
        registo->close();
        QCoreApplication::processEvents();
        scriptedHost().reset();
        reportDialogFailuresToTest();
        return falhas;
    }
};

// The example's records: each table of the firm's files that the example fills is walked through
// the register that lists it and the editor its rows open, or named here with why it has no
// record editor to walk.
TEST_F(RegistosExemplo, EveryExampleRecordSavesUnchangedInItsEditorWithoutAMessage)
{
    registerProgramWindows();
    frmMain &m = arranca();
    const Registo registos[] = {
        {nullptr, "frmControleOrcam", "frmControleOrcam2", "editarDados", false, true, "carvelo.orcam", "orcam"},
        {nullptr, "frmControle", "frmControleObras", "editarDados", true, true, "BREVANTIX.CCUSTOS", "Obras"},
        {"mnuAcoes", "frmAcoes", "frmAcoes2", nullptr, false, false, "carvelo.acoes", "Acoes"},
        {"mnuAcoesMelhoriaSistema", "frmAcoes", "frmAcoes2", nullptr, false, false, "carvelo.acoes", "Acoes"},
        {"mnuAcoesMelhoria", "frmAcoesMelhoria", "frmAcoesMelhoria2", nullptr, false, true, "carvelo.acoesmelhoria", "Acoes"},
        {"mnuReclamacoes", "frmControleR1", "frmControleR2", nullptr, false, true, "carvelo.rclm", "Rclm"},
        {"mnuListaFornecedores", "frmControleListaFornec", "frmControleListaFornecDetalhe", nullptr, false, true, "BREVANTIX.CCUSTOS", "Fornecedores"},
        {"mnupotenciais", "frmControleListaFornecPot", "frmControleListaFornecDetalhePot", nullptr, false, true, "BREVANTIX.CCUSTOS", "FornecedoresPot"},
        {"mnuAc", "frmAC", "frmACEditar", nullptr, false, true, "carvelo.ajudascusto", "funcionarios"},
        {"mnulistagemgarantias", "frmGarantiasLista", "frmGarantiasEditar", nullptr, false, true, "BREVANTIX.CCUSTOS", "garantias"},
        {"mnuClientes", "frmFClientes2", "frmFDadosFornecedor", nullptr, false, true, "BREVANTIX.CCUSTOS", "Clientes"},
        {"mnufornecedores", "frmFfornecedores", "frmFDadosFornecedor", nullptr, false, true, "BREVANTIX.CCUSTOS", "Fornecedores"},
        {"mnufornecimentos", "frmFFornecimentos", "frmFListaFaturas", nullptr, false, true, "BREVANTIX.CCUSTOS", "Faturas"},
        {"mnufaturasclientes", "frmFFaturasClientes", "frmFListaFaturas", nullptr, false, true, "BREVANTIX.CCUSTOS", "FaturasClientes"},
    };
    // Tables the example fills whose rows no record editor opens, and why.
    const struct
    {
        const char *ficheiro, *tabela, *porque;
    } semEditor[] = {
        {"BREVANTIX.CCUSTOS", "AcoesObras", "the site tasks are edited in their list, cell by cell"},
        {"BREVANTIX.CCUSTOS", "ObjetivosObra", "the month's objectives are edited in their grid"},
        {"BREVANTIX.CCUSTOS", "ObjetivosObra2", "the month's sheet of objectives is edited in its grid"},
        {"BREVANTIX.CCUSTOS", "PlanoSemanaB", "the weekly plan is edited in its board"},
        {"BREVANTIX.CCUSTOS", "PlanoSemanasA", "the weekly look-ahead is edited in its board"},
        {"BREVANTIX.CCUSTOS", "DadosEmpresa", "the letterhead items are edited in their list"},
        {"BREVANTIX.CCUSTOS", "TaxasIVA", "the rates of VAT are edited in their list"},
        {"BREVANTIX.CCUSTOS", "Especialidades", "the specialties are edited in their catalogue's list"},
        {"BREVANTIX.CCUSTOS", "Responsaveis", "the cost control's users are edited in their list"},
        {"BREVANTIX.CCUSTOS", "ImportacoesIniciais", "the marks of the ledger's fills, which no window edits"},
        {"BREVANTIX.CCUSTOS", "garantiasanos", "a guarantee's yearly values, written by the guarantee's editor"},
        {"BREVANTIX.CCUSTOS", "garantiasentidades", "the guarantees' entities are edited in their list"},
        {"BREVANTIX.CCUSTOS", "ListaPagamentos", "a payment's lines, written with the payment"},
        {"BREVANTIX.CCUSTOS", "Pagamentos", "a saved payment is cancelled or recovered, never edited"},
        {"BREVANTIX.CCUSTOS", "ListaFornecimentos", "a supplier document's lines, written with the document"},
        {"BREVANTIX.CCUSTOS", "ListaFornecimentosClientes", "a client document's lines, written with the document"},
        {"carvelo.ajudascusto", "Registos", "the labour register is edited in its grid, day by day"},
        {"carvelo.configur", "ConfUtilizadores", "the users' rights, edited in the rights window"},
        {"carvelo.configur", "configur", "the firm's configuration, edited in the options"},
        {"carvelo.listaeq", "listaeq", "the equipment list is edited in its grid"},
        {"carvelo.metas", "metas", "the goals are edited in their grid"},
        {"carvelo.outros", "outros", "the firm's monthly figures are edited in their grid"},
        {"carvelo.obrasadj", "obrasadj", "the backlog is written by the tender editor's award"},
        {"carvelo.tarefas", "tarefas", "the quality tasks' definitions are edited in their grid"},
        {"carvelo.tarefas", "tarefasobras", "the site tasks' definitions are edited in their grid"},
        {"carvelo.aval", "Avaliacao", "a supplier's evaluation is written when a supply is concluded"},
    };
    // Every table the example filled in the firm's files is walked or named.
    for (const QFileInfo &f : QDir(PastaControlo).entryInfoList(QDir::Files)) {
        std::optional<db::Database> base;
        try {
            base = db::Database::open(f.filePath(), db::Database::Mode::ReadOnly);
        } catch (const std::exception &) {
            continue; // a lock file, no database
        }
        for (const QString &tabela : base->tableNames()) {
            if (base->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(base->quotedTable(tabela))).toLong() == 0)
                continue;
            const auto e = [&](const char *ficheiro, const char *t) {
                return f.fileName() == QLatin1String(ficheiro) && tabela.compare(QLatin1String(t), Qt::CaseInsensitive) == 0;
            };
            const bool coberta = std::any_of(std::begin(registos), std::end(registos), [&](const Registo &r) { return e(r.ficheiro, r.tabela); })
                                 || std::any_of(std::begin(semEditor), std::end(semEditor), [&](const auto &s) { return e(s.ficheiro, s.tabela); });
            EXPECT_TRUE(coberta) << f.fileName().toStdString() << " " << tabela.toStdString()
                                 << ": the example fills it, and it is neither walked nor named with why it has no editor";
        }
    }
    for (const Registo &r : registos) {
        SCOPED_TRACE(r.item ? r.item : r.registo);
        const QString ficheiro = QDir(PastaControlo).filePath(QString::fromLatin1(r.ficheiro));
        const QStringList antes = registosLinhas(ficheiro, QString::fromLatin1(r.tabela));
        ASSERT_FALSE(antes.isEmpty());
        EXPECT_EQ(guardaCadaLinha(m, r, int(antes.size())).join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_EQ(registosLinhas(ficheiro, QString::fromLatin1(r.tabela)), antes) << "a save of what was not changed wrote";
    }
    fechaJanelas(m);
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

// The example budget and the copy of it its measurement file holds show one total: the copy keeps
// the prices the budget's list shows, in the currency the user reads them in.
TEST_F(RegistosExemplo, TheExampleBudgetAndItsMeasurementCopyShowOneTotal)
{
    registerProgramWindows();
    frmMain &m = arranca();
    scriptedHost().setFailureHandler([](const QString &) {});
    m.Menus->accao(QStringLiteral("mnuArtigos"))->trigger();
    QCoreApplication::processEvents();
    const ChildWindow *lista = WindowRegistry::find(QStringLiteral("frmArtigos"));
    ASSERT_TRUE(lista);
    const QString doOrcamento = lista->findChild<QLabel *>(QStringLiteral("Label1"))->text();
    m.PopDirecaoObraAbreAutos(QStringLiteral("Exemplo"));
    QCoreApplication::processEvents();
    const ChildWindow *autos = WindowRegistry::find(QStringLiteral("frmAutos"));
    ASSERT_TRUE(autos);
    const QString daCopia = autos->findChild<QLabel *>(QStringLiteral("Label1"))->text();
    EXPECT_FALSE(doOrcamento.isEmpty());
    // The list writes the currency after the figure; the report's label the figure alone.
    const auto figura = [](QString t) {
        t.remove(QRegularExpression(QStringLiteral("[^0-9,.-]")));
        return t.toStdString();
    };
    EXPECT_EQ(figura(daCopia), figura(doOrcamento)) << doOrcamento.toStdString() << " / " << daCopia.toStdString();
    UltimoAuto = 0;
    CaminhoAutos.clear();
    ObraActual.clear();
    scriptedHost().reset();
}

// Windows that open on the start-up budget with nothing to list say over their grid what they
// list and how to begin; the enquiries' file list says where its files would be.
TEST_F(RegistosExemplo, EmptyWindowsOfTheStartUpBudgetSayWhatTheyShowAndWhyTheyAreEmpty)
{
    registerProgramWindows();
    frmMain &m = arranca();
    scriptedHost().setFailureHandler([](const QString &) {});
    const std::pair<const char *, const char *> casos[] = {{"mnuControleConsultas", "frmControleConsultas"},
                                                           {"planosemanal2", "frmPlanoSemanalObra"}};
    for (const auto &[comando, forma] : casos) {
        SCOPED_TRACE(comando);
        m.Menus->accao(QString::fromLatin1(comando))->trigger();
        QCoreApplication::processEvents();
        const ChildWindow *janela = WindowRegistry::find(QString::fromLatin1(forma));
        ASSERT_TRUE(janela);
        const QLabel *aviso = janela->findChild<QLabel *>(QStringLiteral("AvisoGrelhaVazia"));
        ASSERT_TRUE(aviso);
        EXPECT_TRUE(aviso->isVisible());
        EXPECT_FALSE(aviso->text().trimmed().isEmpty());
        if (qstrcmp(forma, "frmControleConsultas") == 0) {
            const QLabel *pasta = janela->findChild<QLabel *>(QStringLiteral("Label7"));
            ASSERT_TRUE(pasta);
            EXPECT_TRUE(pasta->text().contains(QStringLiteral("3.Cotações"))) << pasta->text().toStdString();
        }
        fechaJanelas(m);
        QCoreApplication::processEvents();
    }
    scriptedHost().reset();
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

// The example work's new order goes all the way to its order note through the program alone:
// from the work's costs and orders, a new supply makes its folder from the template, takes it,
// takes a supplier and opens the order note with them.
TEST_F(RegistosExemplo, TheExampleWorksNewOrderReachesItsOrderNoteThroughTheProgramAlone)
{
    registerProgramWindows();
    frmMain &m = arranca();
    scriptedHost().reset();
    QStringList falhas;
    scriptedHost().setFailureHandler([&falhas](const QString &porque) {
        if (!porque.contains(Linguagens2::Traduz(7050)))
            falhas << porque;
    });
    m.PopDirecaoObraPlanoCompras1(QStringLiteral("Exemplo"));
    QCoreApplication::processEvents();
    ChildWindow *folha = WindowRegistry::find(QStringLiteral("frmControle2"));
    ASSERT_TRUE(folha);
    scriptedHost().reset();
    const QString pastaNova = QDir(QDir(EmpresaExemplo::Pasta()).filePath(QStringLiteral("Obras/Exemplo/2.fornecimentos"))).filePath(QStringLiteral("01 - Cofragem"));
    QVariantMap nota;
    bool editor = false;
    scriptedHost().expectModal(
        [&](QWidget &janela) {
            editor = true;
            janela.show();
            QCoreApplication::processEvents();
            // A folder of its own, made from the template, then chosen: the supply takes its name.
            scriptedHost().expectInput(QStringLiteral("01 - Cofragem"), QStringLiteral("Nome da nova pasta"));
            registosClica(janela, "UserControl15");
            if (!QFileInfo(pastaNova).isDir())
                falhas << QStringLiteral("no supply folder was made");
            scriptedHost().expectFolder(pastaNova, QStringLiteral("Selecione a pasta do fornecimento"));
            registosClica(janela, "UserControl13");
            auto *fornecedores = janela.findChild<QComboBox *>(QStringLiteral("Combo1"));
            if (!fornecedores || !fornecedores->isEnabled() || fornecedores->count() < 2) {
                falhas << QStringLiteral("the supplier list is not open to a choice");
                return 0;
            }
            fornecedores->setCurrentIndex(1);
            Q_EMIT fornecedores->activated(1);
            QCoreApplication::processEvents();
            // A supply, not a subcontract.
            if (auto *fornecimento = janela.findChild<QAbstractButton *>(QStringLiteral("Option1")))
                fornecimento->click();
            scriptedHost().expectModal(
                [&nota](QWidget &ordem) {
                    for (const char *membro : {"Fornecedor", "estapasta", "obra"})
                        nota[QString::fromLatin1(membro)] = ordem.property(membro);
                    // The supply's box of the note, as the user finds it.
                    ordem.show();
                    QCoreApplication::processEvents();
                    if (const auto *fornecimento = ordem.findChild<const QLineEdit *>(QStringLiteral("Text2")))
                        nota[QStringLiteral("Text2")] = fornecimento->text();
                    return int(QDialog::Rejected);
                },
                QStringLiteral("frmNotaEncomenda"));
            registosClica(janela, "NotaEncomenda");
            return 0;
        },
        QStringLiteral("frmControleForn"));
    ASSERT_TRUE(registosClica(*folha, "NovoFornecimento"));
    EXPECT_TRUE(editor) << "the new supply did not open";
    EXPECT_FALSE(nota.isEmpty()) << "the order note did not open";
    EXPECT_EQ(nota.value(QStringLiteral("obra")).toString(), QStringLiteral("Exemplo"));
    EXPECT_EQ(QDir::cleanPath(nota.value(QStringLiteral("estapasta")).toString()), QDir::cleanPath(pastaNova));
    EXPECT_FALSE(nota.value(QStringLiteral("Fornecedor")).toString().isEmpty());
    EXPECT_EQ(nota.value(QStringLiteral("Text2")).toString().toStdString(), "Cofragem") << "the note names its supply";
    for (const ui::ScriptedDialogHost::Question &q : scriptedHost().asked())
        if (q.kind != ui::ScriptedDialogHost::Kind::Modal && q.kind != ui::ScriptedDialogHost::Kind::Input
            && q.kind != ui::ScriptedDialogHost::Kind::Folder)
            falhas << QStringLiteral("%1 \"%2\"").arg(ui::ScriptedDialogHost::kindName(q.kind), q.text);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
    fechaJanelas(m);
    QDir(pastaNova).removeRecursively();
}

// The example work lies one level below the works folder, as the first start builds it: every
// window that looks for a work's folder finds it there and goes on to the step it was asked for.
class PastasExemplo : public RegistosExemplo
{
protected:
    void SetUp() override
    {
        RegistosExemplo::SetUp();
        shell::setDocumentOpener([this](const QString &caminho) {
            abertos << QDir::cleanPath(caminho);
            return true;
        });
    }
    void TearDown() override
    {
        EXPECT_TRUE(falhas.isEmpty()) << "asked what the test did not expect:\n" << falhas.join(QLatin1Char('\n')).toStdString();
        shell::setDocumentOpener({});
        PopUp::DefineExecutorMenu({});
        ui::setDialogParent(nullptr);
        RegistosExemplo::TearDown();
    }

    // The first start, with the example work made current from the works menu's list, as the site
    // director chooses it; the notice that the example has no outside program says nothing failed.
    frmMain &arrancaNaObra()
    {
        registerProgramWindows();
        frmMain &m = arranca();
        scriptedHost().setFailureHandler([this](const QString &porque) {
            if (!porque.contains(Linguagens2::Traduz(7050)))
                falhas << porque;
        });
        ui::setDialogParent(&m);
        // The work's tab strip opens on the weekly plan: the budget's tab starts another copy of
        // the program.
        defineDefinicao(QStringLiteral("VistaPlanoSemanal"), QStringLiteral("7"));
        EXPECT_TRUE(EscolheObraExemplo(m));
        fechaJanelas(m);
        scriptedHost().reset();
        return m;
    }

    // The work's tab, counted from 1, as the user clicks it.
    ChildWindow *separador(frmMain &m, int numero, const char *janela)
    {
        m.TabStrip1->setCurrentIndex(numero - 1);
        QCoreApplication::processEvents();
        return WindowRegistry::find(QString::fromLatin1(janela));
    }

    // What the user was told, beside what went wrong.
    QString conversa()
    {
        QStringList ditos = falhas;
        for (const ui::ScriptedDialogHost::Question &q : scriptedHost().asked())
            ditos << QStringLiteral("%1 \"%2\"").arg(ui::ScriptedDialogHost::kindName(q.kind), q.text);
        return ditos.join(QLatin1Char('\n'));
    }

    QStringList abertos, falhas;
};

// The works register's "Open Folder" on the example work's row opens the work's folder.
TEST_F(PastasExemplo, TheWorksRegisterOpensTheExampleWorksFolder)
{
    frmMain &m = arrancaNaObra();
    ChildWindow *registo = WindowRegistry::create(QStringLiteral("frmControle"));
    ASSERT_TRUE(registo);
    WindowRegistry::show(registo);
    QCoreApplication::processEvents();
    auto *grelha = registo->findChild<ui::FlexGrid *>(QStringLiteral("MSFG"));
    ASSERT_TRUE(grelha);
    const int linha = registosLinha(*grelha, EmpresaExemplo::CodigoObra);
    ASSERT_GT(linha, 0) << "the register does not list the example work";
    grelha->select(linha, 1, linha, 1);
    PopUp::DefineExecutorMenu([](QMenu &menu) -> QAction * {
        for (QAction *a : menu.actions())
            if (a->objectName() == QLatin1String("mnuabrepasta"))
                return a;
        return nullptr;
    });
    // A right click on the row, and the menu's "Open Folder".
    const QPoint ponto = grelha->cellRect(linha, 1).center() - grelha->viewport()->geometry().topLeft();
    for (const QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent clique(tipo, QPointF(ponto), grelha->viewport()->mapToGlobal(QPointF(ponto)), Qt::RightButton,
                           tipo == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grelha->viewport(), &clique);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(abertos.join(u'\n').toStdString(), registosPastaObra().toStdString()) << conversa().toStdString();
    fechaJanelas(m);
}

// The purchase plan makes a purchase's folder in the example work's supplies, and the purchase's
// comparison map then opens from it.
TEST_F(PastasExemplo, TheExampleWorksPurchasePlanMakesAPurchasesFolderAndOpensItsComparisonMap)
{
    frmMain &m = arrancaNaObra();
    ChildWindow *plano = separador(m, 6, "frmPlanoCompras2");
    ASSERT_TRUE(plano);
    auto *grelha = plano->findChild<ui::FlexGrid *>(QStringLiteral("MSFG2"));
    ASSERT_TRUE(grelha);
    const QString compra = QStringLiteral("Caixilharias de alumínio");
    const int linha = registosLinha(*grelha, compra);
    ASSERT_GT(linha, 0) << "the plan does not list the purchase";
    grelha->select(linha, 1, linha, 1);
    QCoreApplication::processEvents();
    scriptedHost().reset();
    const QString pastaCompra = registosPastaObra(QStringLiteral("2.fornecimentos/1-") + compra);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(6624).arg(QFileInfo(pastaCompra).fileName()));
    ASSERT_TRUE(registosClica(*plano, "pasta"));
    EXPECT_TRUE(scriptedHost().drained()) << conversa().toStdString();
    EXPECT_TRUE(QFileInfo(pastaCompra + QStringLiteral("/processo")).isDir());
    scriptedHost().reset();
    ASSERT_TRUE(registosClica(*plano, "MapaComparativo"));
    EXPECT_EQ(abertos.join(u'\n').toStdString(), QString(pastaCompra + QStringLiteral("/Mapa Comparativo.mcp")).toStdString()) << conversa().toStdString();
    fechaJanelas(m);
}

// The weekly plans of every work open the example work's projects, kept in its own folder.
TEST_F(PastasExemplo, TheWeeklyPlansOfEveryWorkOpenTheExampleWorksProjects)
{
    frmMain &m = arrancaNaObra();
    const QString projetos = registosPastaObra(QStringLiteral("2.Projetos"));
    ASSERT_TRUE(QDir().mkpath(projetos));
    m.Menus->accao(QStringLiteral("mnucontroleproducao"))->trigger();
    QCoreApplication::processEvents();
    ChildWindow *planos = WindowRegistry::find(QStringLiteral("frmPlanosSemanalGlobal"));
    ASSERT_TRUE(planos);
    auto *grelha = planos->findChild<ui::FlexGrid *>(QStringLiteral("MSFG"));
    ASSERT_TRUE(grelha);
    const int linha = registosLinha(*grelha, EmpresaExemplo::CodigoObra);
    ASSERT_GT(linha, 0) << "the weekly plans do not list the example work";
    grelha->select(linha, 1, linha, 1);
    scriptedHost().reset();
    ASSERT_TRUE(registosClica(*planos, "AbrirPasta"));
    EXPECT_EQ(abertos.join(u'\n').toStdString(), projetos.toStdString()) << conversa().toStdString();
    fechaJanelas(m);
}

// The work's purchase control, opened from its costs and orders, opens the quality document of
// the example work's own quality folder.
TEST_F(PastasExemplo, TheExampleWorksPurchaseControlOpensItsQualityDocuments)
{
    frmMain &m = arrancaNaObra();
    const QString qualidade = registosPastaObra(QStringLiteral("4.Qualidade"));
    ASSERT_TRUE(QDir().mkpath(qualidade));
    const QString documento = qualidade + QStringLiteral("/Aprovação de materiais.pdf");
    ASSERT_TRUE(QFile(documento).open(QIODevice::WriteOnly));
    ChildWindow *folha = separador(m, 4, "frmControle2");
    ASSERT_TRUE(folha);
    ASSERT_TRUE(registosClica(*folha, "UserControl11"));
    ChildWindow *compras = WindowRegistry::find(QStringLiteral("frmControleCompras"));
    ASSERT_TRUE(compras);
    scriptedHost().reset();
    ASSERT_TRUE(registosClica(*compras, "procedimento3"));
    EXPECT_EQ(abertos.join(u'\n').toStdString(), documento.toStdString()) << conversa().toStdString();
    fechaJanelas(m);
}
