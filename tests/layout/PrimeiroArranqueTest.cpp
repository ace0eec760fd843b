#include "layout/DialogosComandos.h"
#include "layout/FigurasEstado.h"
#include "layout/FixtureJanelas.h"
#include "layout/InspeccaoJanela.h"
#include "layout/ObraExemplo.h"
#include "layout/PreparacaoJanelas.h"
#include "layout/TextosPorTraduzir.h"

#include "JanelasPrograma.h"
#include "app/main/MenuPrincipal.h"
#include "app/main/ModeloMenus.h"
#include "app/files/CopiaTabelas.h"
#include "app/main/ServicosExternos.h"
#include "app/startup/Module1.h"
#include "common/ChildWindow.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "common/frmLetra.h"
#include "common/grid/PopUp.h"
#include "commercial/data/EmissaoPagamentos.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "firm/BasesFirma.h"
#include "firm/EmpresaExemplo.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/fs/StoredPath.h"
#include "platform/settings/Settings.h"
#include "purchasing/orders/NotaEncomenda.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "support/ServidorBaseDados.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <algorithm>
#include <dlfcn.h>
#include <iostream>
#include <optional>

namespace {

// The menus of the works, the cost control, the commercial ledger and the quality system.
const char *const primeiroMenusModulos[] = {"mnugestaoobras", "mnuControledeCustos", "mnuf", "mnuEmpresa"};

// Items that open no window of a module: the re-budgeting switches.
const QSet<QString> &primeiroSemJanela()
{
    static const QSet<QString> nomes = {
        QStringLiteral("mnureorcamentacao"),
        QStringLiteral("reorc(1)"),
    };
    return nomes;
}

// The copy of an older firm's side files into its cost-control database: it says what it did, and
// asks before replacing a table, which the walk never lets it do.
const char *const primeiroCopiaTabelas = "mnucopiartabelas";

// The side files an older firm kept beside the example's databases, each table with a row naming
// it, made in the control folder once: the copy then reads them on files and on a server alike.
void primeiroFicheirosLado(const QString &pasta)
{
    for (const CopiaTabelas::Origem &o : CopiaTabelas::Origens()) {
        const QString caminho = fs::joinPath(pasta, o.ficheiro);
        if (QFile::exists(caminho))
            continue;
        db::Database::createFile(caminho, [&](db::Database &lado) {
            for (const QString &t : o.tabelas) {
                lado.createTable({t, {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::text(QStringLiteral("Nome"), 50)}, {}});
                lado.execute(db::NewRecord(), QStringLiteral("INSERT INTO %1 (Nome) VALUES (?)").arg(lado.quotedTable(t)), {t});
            }
        });
    }
}

// The rows of the side files' tables the copy brought into the firm's cost-control database, one
// line a row: the tables it holds with the side files' fields.
QStringList primeiroCopiadas()
{
    db::Database alvo = db::Database::open(BasesFirma::Base(PastaControlo, NomeBaseControlo), db::Database::Mode::ReadOnly);
    QStringList linhas;
    for (const CopiaTabelas::Origem &o : CopiaTabelas::Origens())
        for (const QString &t : o.tabelas) {
            const std::optional<db::TableDef> def = alvo.tableDef(t);
            if (!def || def->fields.size() != 2 || !def->field(QStringLiteral("Nome")))
                continue;
            for (db::Recordset rs = alvo.openTable(t, {}, {}, QStringLiteral("ID")); !rs.eof(); rs.moveNext())
                linhas << QStringLiteral("%1: %2 %3").arg(t, rs.value(QStringLiteral("ID")).toText(), rs.value(QStringLiteral("Nome")).toText());
        }
    return linhas;
}

// The menu a menu hangs in; nullptr on the menu bar.
const char *primeiroPai(const char *menu)
{
    for (const ModeloMenus::ItemMenu &i : ModeloMenus::ItensMenu())
        if (i.nome && qstrcmp(i.nome, menu) == 0)
            return i.pai;
    return nullptr;
}

bool primeiroNoMenu(const ModeloMenus::ItemMenu &item)
{
    for (const char *pai = item.pai; pai; pai = primeiroPai(pai))
        for (const char *menu : primeiroMenusModulos)
            if (qstrcmp(pai, menu) == 0)
                return true;
    return false;
}

// The modules of the example firm that must open on its figures: a grid or list with a filled
// line below its headings.
const QSet<QString> &primeiroComDados()
{
    static const QSet<QString> formas = {
        QStringLiteral("frmControle"),          QStringLiteral("frmControleMensalGlobal"), QStringLiteral("frmControleMensalGlobalPorObra"),
        QStringLiteral("frmControleEmpresa"),   QStringLiteral("frmControleOrcamMensal"),  QStringLiteral("frmControleListaFornec"),
        QStringLiteral("frmControleR1"),        QStringLiteral("frmAcoes"),                QStringLiteral("frmAcoesMelhoria"),
        QStringLiteral("frmACRegistos"),        QStringLiteral("frmAC"),                   QStringLiteral("frmGarantiasObras"),
        QStringLiteral("frmGarantiasLista"),    QStringLiteral("frmGarantiasEntidades"),   QStringLiteral("frmPlanosSemanalGlobal"),
        QStringLiteral("frmSGQTarefas5"),       QStringLiteral("frmFClientes2"),           QStringLiteral("frmFFornecimentos"),
        QStringLiteral("frmFFaturasClientes"),  QStringLiteral("frmFfornecedores"),
    };
    return formas;
}

bool primeiroTemLinhas(const QWidget &janela)
{
    for (const ui::FlexGrid *g : janela.findChildren<const ui::FlexGrid *>()) {
        if (!g->isVisible())
            continue;
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            for (int c = g->FixedCols(); c < g->Cols(); ++c)
                if (!g->TextMatrix(r, c).trimmed().isEmpty())
                    return true;
    }
    for (const QAbstractItemView *v : janela.findChildren<const QAbstractItemView *>())
        if (v->isVisible() && v->model() && v->model()->rowCount() > 0)
            return true;
    return false;
}

// Whether a window lists nothing: its grids show their headings alone, and no notice over them
// says why they are empty or how to start them. A window without a grid is a form, read by its
// words.
bool primeiroSoCabecalhos(const QWidget &janela)
{
    bool grelha = false;
    for (const ui::FlexGrid *g : janela.findChildren<const ui::FlexGrid *>())
        grelha = grelha || g->isVisible();
    for (const QLabel *aviso : janela.findChildren<const QLabel *>(QStringLiteral("AvisoGrelhaVazia")))
        if (aviso->isVisible() && !aviso->text().trimmed().isEmpty())
            return false;
    return grelha && !primeiroTemLinhas(janela);
}

// Whether a window shows any word at all: a caption, a heading, a cell, a label.
bool primeiroTemPalavras(const QWidget &janela)
{
    for (const ui::FlexGrid *g : janela.findChildren<const ui::FlexGrid *>())
        if (g->isVisible())
            for (int r = 0; r < g->Rows(); ++r)
                for (int c = 0; c < g->Cols(); ++c)
                    if (!g->TextMatrix(r, c).trimmed().isEmpty())
                        return true;
    for (const QLabel *l : janela.findChildren<const QLabel *>())
        if (l->isVisible() && !l->text().trimmed().isEmpty())
            return true;
    for (const QAbstractButton *b : janela.findChildren<const QAbstractButton *>())
        if (b->isVisible() && !b->text().trimmed().isEmpty())
            return true;
    return primeiroTemLinhas(janela);
}

// On a real display a window shown is drawn once the display has mapped it, a moment later;
// offscreen at once.
bool primeiroExposta(const QWidget &w)
{
    const QWindow *janela = w.window()->windowHandle();
    const QDeadlineTimer prazo(5000);
    while (janela && !janela->isExposed() && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return janela && janela->isExposed();
}

} // namespace

// Notes the widgets a paint reaches, as the screen shows them drawn.
class PrimeiroPinturas final : public QObject
{
public:
    PrimeiroPinturas() { QCoreApplication::instance()->installEventFilter(this); }
    ~PrimeiroPinturas() override { QCoreApplication::instance()->removeEventFilter(this); }
    PrimeiroPinturas(const PrimeiroPinturas &) = delete;
    PrimeiroPinturas &operator=(const PrimeiroPinturas &) = delete;

    void esquece() { m_pintados.clear(); }
    // Whether a paint reached the window or a widget inside it since the last esquece().
    bool chegouA(const QWidget &janela) const
    {
        if (m_pintados.contains(&janela))
            return true;
        const QList<QWidget *> dentro = janela.findChildren<QWidget *>();
        return std::any_of(dentro.cbegin(), dentro.cend(), [this](const QWidget *w) { return m_pintados.contains(w); });
    }

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (evento->type() == QEvent::Paint && alvo->isWidgetType())
            m_pintados.insert(static_cast<const QWidget *>(alvo));
        return false;
    }

private:
    QSet<const QWidget *> m_pintados;
};

// The program as a newcomer starts it with no firm's folders set: the example firm is made, and
// every module of the works, cost-control, commercial and quality menus opens on it from its menu
// item, as the user's click opens it, with something to read, no message of a failure and the
// main window drawing again; in English, no text the program writes is left as the Portuguese
// window shows it. Each window a module opens goes through verificaJanela. It goes through
// Portuguese and English, or the languages BREVANTIX_IDIOMAS names; with BREVANTIX_CAPTURAS set to
// a folder, a picture of the main window with each module is written there.
class PrimeiroArranque : public FixturePrincipal
{
protected:
    void SetUp() override
    {
        // The windows keep their sizes and choices in the user's settings as they close: what this
        // test leaves there must not be the next test's first start.
        QFile ficheiro(settings::settingsFilePath(QStringLiteral("VidAdud")));
        if (ficheiro.open(QIODevice::ReadOnly))
            definicoesAntes = ficheiro.readAll();
        // Figures read as a Portuguese firm reads them, so that a whole number stands out from
        // an amount with its cents.
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        FixturePrincipal::SetUp();
    }

    void TearDown() override
    {
        ServicosExternos::DefineSubstitutos({});
        FixturePrincipal::TearDown();
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        // The modes the works menus set stay set until another command changes them.
        ModoObras = false;
        ModoControloCustos = false;
        ObraActual.clear();
        NomeObraActual.clear();
        UltimoAuto = 0;
        const QString caminho = settings::settingsFilePath(QStringLiteral("VidAdud"));
        if (!definicoesAntes) {
            QFile::remove(caminho);
            return;
        }
        QSaveFile ficheiro(caminho);
        if (ficheiro.open(QIODevice::WriteOnly)) {
            ficheiro.write(*definicoesAntes);
            ficheiro.commit();
        }
    }

    std::optional<QByteArray> definicoesAntes;

    // Notes each money column of a window that shows a whole number among amounts with cents,
    // once whatever the screen's size.
    void verificaMontantes(const QWidget &janela, const QString &idioma)
    {
        for (const QString &f : InspeccaoJanela::MontantesSemDecimais(janela))
            if (const QString linha = QStringLiteral("%1 \"%2\" (%3), %4").arg(janela.objectName(), janela.windowTitle(), idioma, f);
                !semCentimos.contains(linha))
                semCentimos << linha;
    }
    QStringList semCentimos;

    // Starts the program in a language with every window registered and the main window at a
    // screen's size, goes through the menus and closes it again.
    void percorre(int idioma, const QSize &ecra)
    {
        defineDefinicao(QStringLiteral("Linguagem"), QString::number(idioma));
        registerProgramWindows();
        frmMain &m = arranca();
        m.move(0, 0);
        m.resize(ecra - (m.frameGeometry().size() - m.size()));
        m.MDIArea->closeAllSubWindows();
        QCoreApplication::processEvents();
        db::serverWorkDone();
        if (!primeiroExposta(m))
            falhas << QStringLiteral("the main window was never shown on the screen");
        const QString medida = QStringLiteral("%1x%2").arg(ecra.width()).arg(ecra.height());
        lidos[QStringLiteral("frmMain, ") + medida][idioma] = InspeccaoJanela::TextosVisiveis(m) + InspeccaoJanela::TextosDeApoio(m);
        for (const ModeloMenus::ItemMenu &item : ModeloMenus::ItensMenu())
            if (item.nome && !(item.opcoes & (ModeloMenus::Submenu | ModeloMenus::Separador | ModeloMenus::Oculto)) && primeiroNoMenu(item)
                && !primeiroSemJanela().contains(QString::fromLatin1(item.nome)))
                abreModulo(m, item, idioma, medida);
        leMenuObras(m, idioma, medida);
        // The main window's own commands' dialogs and questions, read once a language.
        QElapsedTimer relogio;
        relogio.start();
        if (ecra.width() == 1024)
            DialogosComandos::le(m, idioma, lidos, falhas);
        msAcrescentados += relogio.elapsed();
        fechaPrograma();
        // Each module a command started as a program window of its own, with its toolbar.
        const QList<QStringList> pedidas = copiasModulo;
        copiasModulo.clear();
        relogio.restart();
        if (ecra.width() == 1024)
            for (const QStringList &argumentos : pedidas)
                if (!argumentos.isEmpty())
                    leCopia(argumentos, idioma, ecra);
        msAcrescentados += relogio.elapsed();
    }

    void fechaPrograma()
    {
        fecha();
        WindowRegistry::clear();
        for (db::Database *base : {&DbOrcamento, &DbBaseDados, &DbAutos})
            if (base->isOpen())
                base->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A copy of the program started for one module, as the command that asked for it starts it:
    // its main window, its toolbar and the module's window are read in the language.
    void leCopia(const QStringList &argumentos, int idioma, const QSize &ecra)
    {
        const QString nome = QStringLiteral("module copy \"%1\"").arg(argumentos.join(QLatin1Char(' ')));
        Module1::setArgumentos(argumentos);
        const auto semArgumentos = qScopeGuard([] { Module1::setArgumentos({}); });
        registerProgramWindows();
        frmMain &m = arranca();
        m.move(0, 0);
        m.resize(ecra - (m.frameGeometry().size() - m.size()));
        QCoreApplication::processEvents();
        lidos[nome + QStringLiteral(" (main window)")][idioma] = InspeccaoJanela::TextosVisiveis(m) + InspeccaoJanela::TextosDeApoio(m);
        int janelas = 0;
        QList<QWidget *> abertas;
        for (QMdiSubWindow *moldura : m.MDIArea->subWindowList())
            if (moldura->widget())
                abertas << moldura->widget();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<ChildWindow *>(w) && w->isVisible())
                abertas << w;
        for (QWidget *janela : abertas) {
            ++janelas;
            lidos[QStringLiteral("%1 %2").arg(nome, janela->objectName())][idioma] = InspeccaoJanela::TextosVisiveis(*janela)
                + InspeccaoJanela::TextosDasCelulas(*janela) + InspeccaoJanela::TextosDeApoio(*janela);
            for (const QString &f : InspeccaoJanela::RotulosCortados(*janela))
                falhas << QStringLiteral("%1 (%2): %3").arg(nome, nomeIdioma(idioma), f);
        }
        if (!janelas)
            falhas << QStringLiteral("%1 (%2): opened no window of its module").arg(nome, nomeIdioma(idioma));
        ++copiasLidas[idioma];
        fechaJanelas(m);
        fechaPrograma();
    }

    // The works' pop-up menu of the menu bar, read and dismissed; what the main window shows
    // after it (the work's tab) is the modules' to check.
    void leMenuObras(frmMain &m, int idioma, const QString &medida)
    {
        QAction *accao = m.Menus->accao(QStringLiteral("direcaoobra"));
        if (!accao || !accao->isVisible() || !accao->isEnabled()) {
            falhas << QStringLiteral("direcaoobra (%1, %2): hidden or disabled for a user with every right")
                          .arg(nomeIdioma(idioma), medida);
            return;
        }
        scriptedHost().reset();
        PopUp::DefineExecutorMenu([&](QMenu &menu) -> QAction * {
            lidos[QStringLiteral("direcaoobra, %1 pop-up menu %2").arg(medida, menu.objectName())][idioma] << textosMenu(menu);
            ++menusLidos[idioma];
            return nullptr;
        });
        // The window that owns the menu shows it once its showing has run, and closes with it.
        scriptedHost().driveModals([](QWidget &janela) {
            janela.show();
            QCoreApplication::sendPostedEvents(&janela, QEvent::MetaCall);
            return int(QDialog::Rejected);
        });
        accao->trigger();
        QCoreApplication::processEvents();
        scriptedHost().driveModals({});
        PopUp::DefineExecutorMenu({});
        scriptedHost().reset();
        m.MDIArea->closeAllSubWindows();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void abreModulo(frmMain &m, const ModeloMenus::ItemMenu &item, int idioma, const QString &medida)
    {
        const QString onde = QStringLiteral("%1, %2").arg(nomeIdioma(idioma), medida);
        const QString captura = QStringLiteral("%1-inicio-%2-%3").arg(nomeIdioma(idioma), QString::fromLatin1(item.nome), medida);
        const QString nome = QString::fromLatin1(item.nome) + QStringLiteral(" (") + onde + QLatin1Char(')');
        QAction *accao = m.Menus->accao(QString::fromLatin1(item.nome));
        if (!accao) {
            falhas << nome + QStringLiteral(": no menu item");
            return;
        }
        // A module not built yet says so on its item.
        if (accao->toolTip() == Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel))
            return;
        bool menusVisiveis = true;
        for (const char *pai = item.pai; pai; pai = primeiroPai(pai))
            if (const QAction *menu = m.Menus->accao(QString::fromLatin1(pai)); menu && !menu->isVisible())
                menusVisiveis = false;
        if (!menusVisiveis || !accao->isVisible() || !accao->isEnabled()) {
            falhas << nome + QStringLiteral(": hidden or disabled for a user with every right");
            return;
        }
        scriptedHost().reset();
        const bool copiaTabelas = qstrcmp(item.nome, primeiroCopiaTabelas) == 0;
        if (copiaTabelas)
            primeiroFicheirosLado(PastaControlo);
        bool modal = false;
        // A modal window returns only as it closes: what it leaves behind it is looked at while
        // it is open.
        scriptedHost().driveModals([&](QWidget &janela) {
            modal = true;
            lidos[QStringLiteral("%1, %2 %3").arg(QString::fromLatin1(item.nome), medida, janela.objectName())][idioma] =
                InspeccaoJanela::TextosVisiveis(janela) + InspeccaoJanela::TextosDasCelulas(janela) + InspeccaoJanela::TextosDeApoio(janela);
            verificaDesenhoComModal(m, janela, nome);
            return int(QDialog::Rejected);
        });
        const QList<QMdiSubWindow *> antes = m.MDIArea->subWindowList();
        const QWidgetList sozinhasAntes = QApplication::topLevelWidgets();
        const qsizetype copiasAntes = copias.size();
        pinturas.esquece();
        // A question asked while the command's busy frame holds the main window lets it draw, as
        // a modal window does.
        scriptedHost().observeQuestions([&](const ui::ScriptedDialogHost::Question &q) {
            if (!m.updatesEnabled() || JanelaPrincipal::DesenhoSuspensoEm(m))
                falhas << QStringLiteral("%1: while \"%2\" is asked, the main window does not draw").arg(nome, q.text.left(80));
        });
        // A pop-up menu the command shows is read and dismissed.
        PopUp::DefineExecutorMenu([&](QMenu &menu) -> QAction * {
            lidos[QStringLiteral("%1, %2 pop-up menu %3").arg(QString::fromLatin1(item.nome), medida, menu.objectName())][idioma]
                << textosMenu(menu);
            ++menusLidos[idioma];
            return nullptr;
        });
        accao->trigger();
        QCoreApplication::processEvents();
        // The command is done and the program waits for the user again, which ends any notice of
        // a wait for the database server, as the event loop's going idle does.
        db::serverWorkDone();
        PopUp::DefineExecutorMenu({});
        scriptedHost().observeQuestions({});
        scriptedHost().driveModals({});

        bool abriu = modal || copias.size() > copiasAntes;
        QList<InspeccaoJanela::TextoMostrado> &perguntas =
            lidos[QStringLiteral("%1, %2 (dialog host)").arg(QString::fromLatin1(item.nome), medida)][idioma];
        for (const ui::ScriptedDialogHost::Question &q : scriptedHost().asked()) {
            juntaPergunta(perguntas, q);
            if (q.kind == ui::ScriptedDialogHost::Kind::Modal) {
                abriu = true;
                continue;
            }
            // The notice that no outside program is set comes once, and says nothing failed.
            if (q.kind == ui::ScriptedDialogHost::Kind::Message && !avisoSemPrograma && q.text == Linguagens2::Traduz(7050)) {
                avisoSemPrograma = true;
                continue;
            }
            // A modal window that lists a folder's files begins by asking which folder.
            if (q.kind == ui::ScriptedDialogHost::Kind::Folder && modal)
                continue;
            // What the copy of the side files asked and said is what it shows of the firm's data.
            if (copiaTabelas && q.kind == ui::ScriptedDialogHost::Kind::Message) {
                abriu = true;
                textos[QStringLiteral("%1, %2 (dialog host)").arg(QString::fromLatin1(item.nome), medida)][idioma].append(
                    {ui::ScriptedDialogHost::kindName(q.kind), q.text.simplified(), false});
                continue;
            }
            // A printout got as far as the printer, which the test machine has none of.
            if (q.kind == ui::ScriptedDialogHost::Kind::Message && q.text == Linguagens2::Traduz(5703)) {
                abriu = true;
                continue;
            }
            falhas << QStringLiteral("%1: asked %2 \"%3\"").arg(nome, ui::ScriptedDialogHost::kindName(q.kind), q.text);
        }
        QList<QWidget *> janelas;
        for (QMdiSubWindow *moldura : m.MDIArea->subWindowList())
            if (!antes.contains(moldura) && moldura->widget())
                janelas << moldura->widget();
        QList<QWidget *> sozinhas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<ChildWindow *>(w) && w->isVisible() && !sozinhasAntes.contains(w))
                sozinhas << w;
        janelas << sozinhas;
        for (QWidget *janela : janelas) {
            abriu = true;
            QList<InspeccaoJanela::TextoMostrado> &mostrados =
                textos[QStringLiteral("%1, %2 %3").arg(QString::fromLatin1(item.nome), medida, janela->objectName())][idioma];
            mostrados = InspeccaoJanela::TextosVisiveis(*janela) + InspeccaoJanela::TextosDasCelulas(*janela);
            lidos[QStringLiteral("%1, %2 %3").arg(QString::fromLatin1(item.nome), medida, janela->objectName())][idioma] =
                mostrados + InspeccaoJanela::TextosDeApoio(*janela);
            verificaJanela(m, *janela, nome, onde);
        }
        // The main window's status strip, titles and tips with the module open.
        if (medida.startsWith(QLatin1String("1024x")) && !janelas.isEmpty())
            lidos[QStringLiteral("%1, %2 frmMain").arg(QString::fromLatin1(item.nome), medida)][idioma] =
                InspeccaoJanela::TextosVisiveis(m) + InspeccaoJanela::TextosDeApoio(m);
        if (!abriu && scriptedHost().asked().isEmpty())
            falhas << nome + QStringLiteral(": opened nothing and said nothing");
        abertos += abriu ? 1 : 0;

        if (const QString pasta = qEnvironmentVariable("BREVANTIX_CAPTURAS"); !pasta.isEmpty() && !janelas.isEmpty()) {
            QDir().mkpath(pasta);
            QWidget *alvo = sozinhas.isEmpty() ? static_cast<QWidget *>(&m) : sozinhas.front();
            // What the screen shows, not the window drawn anew for the picture: a window that
            // stopped drawing shows so.
            QPixmap imagem = alvo->screen() ? alvo->screen()->grabWindow(alvo->winId()) : QPixmap();
            if (imagem.isNull())
                imagem = alvo->grab();
            imagem.save(QDir(pasta).filePath(captura + QStringLiteral(".png")));
        }

        m.MDIArea->closeAllSubWindows();
        for (QWidget *w : sozinhas)
            if (w)
                w->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // What every window a module opened must show and do, checked as it stands after opening.
    void verificaJanela(frmMain &m, QWidget &janela, const QString &nome, const QString &onde)
    {
        if (!primeiroTemPalavras(janela))
            falhas << QStringLiteral("%1: %2 is an empty window without a word").arg(nome, janela.objectName());
        else if (primeiroComDados().contains(janela.objectName()) && !primeiroTemLinhas(janela))
            falhas << QStringLiteral("%1: %2 shows none of the example's figures").arg(nome, janela.objectName());
        else if (primeiroSoCabecalhos(janela))
            falhas << QStringLiteral("%1: %2 is an empty window without a word: its headings alone, and nothing says why").arg(nome, janela.objectName());
        verificaMontantes(janela, onde.section(QLatin1Char(','), 0, 0));
        falhas << FigurasEstado::SemIgualNaJanela(m, janela);
        for (const QString &f : InspeccaoJanela::RotulosCortados(janela))
            falhas << QStringLiteral("%1: %2").arg(nome, f);
        verificaBarraMenus(m, nome);
        verificaDicas(janela, nome);
        verificaDesenho(m, janela, nome);
    }

    // A button's balloon, shown as the pointer rests on it, holds a text: none is a box with a
    // title and an icon alone over what the user reads.
    void verificaDicas(QWidget &janela, const QString &nome)
    {
        for (CommandB *botao : janela.findChildren<CommandB *>()) {
            if (!botao->isVisible())
                continue;
            QMouseEvent movimento(QEvent::MouseMove, QPointF(2, 2), botao->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(botao, &movimento);
            botao->ToolTip().mostra();
            const std::optional<cToolTip::Janela> dica = botao->ToolTip().janela();
            if (botao->ToolTip().visivel() && dica && dica->text.trimmed().isEmpty())
                falhas << QStringLiteral("%1: %2's button %3 shows a balloon without a text").arg(nome, janela.objectName(), botao->objectName());
            botao->ToolTip().esconde();
        }
    }

    // Every menu of the bar stays on the bar with a window open in the work area: where the
    // screen is too narrow for them all, the file name a caption carries is shortened first, so
    // the overflow button shows only once such names are as short as they go.
    void verificaBarraMenus(frmMain &m, const QString &nome)
    {
        QCoreApplication::processEvents();
        const QMenuBar *barra = m.menuBar();
        const auto *mais = barra->findChild<QWidget *>(QStringLiteral("qt_menubar_ext_button"));
        if (!mais || mais->isHidden())
            return;
        QStringList longos;
        for (const QAction *a : barra->actions())
            if (a->isVisible() && a->text().contains(QStringLiteral(" [")) && !a->text().endsWith(QStringLiteral("[\u2026]")))
                longos << a->text();
        if (!longos.isEmpty())
            falhas << QStringLiteral("%1: menus sit behind the bar's overflow beside the whole name in %2")
                          .arg(nome, longos.join(QStringLiteral(", ")));
    }

    // The main window and every frame around the window draw again once it has opened: none is
    // held or has its drawing off, the opening reached the window on the screen, and so does a
    // repaint asked of it afterwards (a tab clicked, a figure changed).
    void verificaDesenho(frmMain &m, QWidget &janela, const QString &nome)
    {
        QList<QWidget *> cadeia;
        for (QWidget *w = &janela; w; w = w->parentWidget())
            cadeia << w;
        if (!cadeia.contains(&m))
            cadeia << &m;
        for (const QWidget *w : cadeia)
            if (!w->updatesEnabled() || JanelaPrincipal::DesenhoSuspensoEm(*w))
                falhas << QStringLiteral("%1: after %2 opened, %3 (%4) does not draw")
                              .arg(nome, janela.objectName(), w->objectName(), QString::fromLatin1(w->metaObject()->className()));
        if (!primeiroExposta(janela))
            falhas << QStringLiteral("%1: %2 was never shown on the screen").arg(nome, janela.objectName());
        QCoreApplication::processEvents();
        if (!pinturas.chegouA(janela))
            falhas << QStringLiteral("%1: %2 opened, but the screen does not show it").arg(nome, janela.objectName());
        pinturas.esquece();
        janela.update();
        QCoreApplication::processEvents();
        if (!pinturas.chegouA(janela))
            falhas << QStringLiteral("%1: after %2 opened, the main window no longer draws it").arg(nome, janela.objectName());
    }

    // While a modal window is open, the main window behind it draws: nothing holds it, and a
    // repaint asked of it (the modal window moved over it) reaches the screen.
    void verificaDesenhoComModal(frmMain &m, QWidget &modal, const QString &nome)
    {
        if (!primeiroExposta(modal))
            falhas << QStringLiteral("%1: %2 was never shown on the screen").arg(nome, modal.objectName());
        if (!m.updatesEnabled() || JanelaPrincipal::DesenhoSuspensoEm(m))
            falhas << QStringLiteral("%1: while %2 is open, the main window does not draw").arg(nome, modal.objectName());
        pinturas.esquece();
        m.update();
        QCoreApplication::processEvents();
        if (!pinturas.chegouA(m))
            falhas << QStringLiteral("%1: while %2 is open, a repaint of the main window does not reach the screen").arg(nome, modal.objectName());
    }

    // What each module's windows showed of the example's data in the language idioma: their grids'
    // cells and their texts that are not captions, with the main window's strip beside them, one
    // line a text, by menu item and window. The data folder a text names reads as one word.
    QMap<QString, QStringList> figurasMostradas(int idioma, const QString &pastaDados) const
    {
        const auto semPasta = [&](QString texto) {
            for (const QString &p : {pastaDados, QDir::toNativeSeparators(pastaDados)})
                texto.replace(p, QStringLiteral("<dados>"));
            return texto;
        };
        QMap<QString, QStringList> figuras;
        for (auto j = textos.cbegin(); j != textos.cend(); ++j)
            for (const InspeccaoJanela::TextoMostrado &t : j.value().value(idioma))
                if (!t.legenda)
                    figuras[j.key()] << t.chave + QStringLiteral(" = ") + semPasta(t.texto);
        for (auto j = lidos.cbegin(); j != lidos.cend(); ++j)
            if (j.key().endsWith(QLatin1String(" frmMain")) && !j.key().startsWith(QLatin1String("frmMain")))
                for (const InspeccaoJanela::TextoMostrado &t : j.value().value(idioma))
                    if (!t.legenda)
                        figuras[j.key()] << t.chave + QStringLiteral(" = ") + semPasta(t.texto);
        return figuras;
    }

    PrimeiroPinturas pinturas;
    QStringList falhas;
    QStringList copias;
    // What each module's windows showed, by menu item, screen and window, in each language.
    TextosJanelas textos;
    // The same with their tips and accessible names, the main window's, and what the dialog host
    // showed after each command.
    TextosJanelas lidos;
    int abertos = 0;
    // The copies of the program the commands started for a module, by their arguments, and how
    // many of them were read, by language.
    QList<QStringList> copiasModulo;
    QMap<int, int> copiasLidas;
    // What reading the main window's commands and the module copies took, in milliseconds.
    qint64 msAcrescentados = 0;
    // The pop-up menus the commands showed, by language.
    QMap<int, int> menusLidos;
    bool avisoSemPrograma = false;
};

TEST_F(PrimeiroArranque, EveryModuleOfTheMenusOpensOnTheExampleFirmWithItsFigures)
{
    scriptedHost().setFailureHandler([](const QString &) {});
    LancamentosLedgora::RepoeAvisoSemPrograma();
    // The modules that run in a copy of their own are started with their keyword, not run here.
    ServicosExternos::DefineSubstitutos({[this](const QString &, const QStringList &argumentos) {
                                             copias << argumentos;
                                             copiasModulo << argumentos;
                                             return true;
                                         },
                                         {}, {}});
    QList<int> idiomas;
    const QStringList pedidos = qEnvironmentVariable("BREVANTIX_IDIOMAS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int idioma = 1; idioma <= 4; ++idioma)
        if (pedidos.isEmpty() || pedidos.contains(nomeIdioma(idioma)))
            idiomas << idioma;
    for (const int idioma : idiomas)
        for (const QSize ecra : {QSize(1024, 768), QSize(1920, 1080)})
            percorre(idioma, ecra);
    scriptedHost().reset();
    const QStringList guardados = textosGuardados(dados.path());
    falhas << escritosPorTraduzir(textos, guardados);
    Lidos contagem;
    falhas << textosEmPortugues(lidos, guardados + PreparacaoJanelas::nomesGuardados(), &contagem);
    for (const int idioma : idiomas)
        std::cout << "Texts read in " << nomeIdioma(idioma).toStdString() << ": " << contagem.textos.value(idioma) << " in "
                  << contagem.janelas.value(idioma) << " windows, " << menusLidos.value(idioma)
                  << " pop-up menus, the dialog host's questions after each command and " << copiasLidas.value(idioma)
                  << " module copies\n";
    std::cout << "The main window's commands and the module copies were read in " << msAcrescentados << " ms\n";
    for (const int idioma : idiomas) {
        EXPECT_GT(menusLidos.value(idioma), 0) << "no command showed a pop-up menu in " << nomeIdioma(idioma).toStdString();
        EXPECT_GT(copiasLidas.value(idioma), 0) << "no module copy was read in " << nomeIdioma(idioma).toStdString();
    }
    EXPECT_TRUE(avisoSemPrograma) << "the notice that no outside program is set";
    EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " faults:\n" << falhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(semCentimos.isEmpty()) << semCentimos.size() << " amounts without their cents:\n"
                                       << semCentimos.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(abertos, 40 * int(idiomas.size()));
}

// The example firm made on the database server shows, module by module, what it shows made in
// files: every window's grids and data texts, the main window's strip beside each, and what the
// copy of the side files asks and says, in one language at one screen's size, connected as a
// plain role; every other check of the walk holds there too. Each first start has a data folder
// of its own. A suite of its own, which the test runner runs beside the walk's.
class PrimeiroArranqueServidor : public PrimeiroArranque
{
};

TEST_F(PrimeiroArranqueServidor, EveryModuleShowsTheSameFiguresWithTheExampleFirmOnAServer)
{
    BVX_PRECISA_SERVIDOR();
    scriptedHost().setFailureHandler([](const QString &) {});
    ServicosExternos::DefineSubstitutos({[this](const QString &, const QStringList &argumentos) {
                                             copias << argumentos;
                                             return true;
                                         },
                                         {}, {}});
    const QSize ecra(1024, 768);
    LancamentosLedgora::RepoeAvisoSemPrograma();
    percorre(1, ecra);
    const QMap<QString, QStringList> emFicheiros = figurasMostradas(1, dados.path());
    const QStringList copiadasEmFicheiros = primeiroCopiadas();
    const int abertosEmFicheiros = abertos;
    textos.clear();
    lidos.clear();
    abertos = 0;

    TempDir outra;
    ASSERT_TRUE(outra.isValid());
    FuncoesPublicas::FechaConfiguracao();
    DefinicoesPrograma::setPastaDados(outra.path());
    limpaDefinicoes();
    QStringList esquemas;
    for (const char *nome : BasesFirma::NomesBases())
        esquemas << BasesFirma::EsquemaDe(QString::fromLatin1(nome));
    servidorteste::esvaziaEsquemas(esquemas);
    FicheirosPrograma::DefineServidorExemplo(servidorteste::baseDoProcesso()->toText());
    const auto semServidor = qScopeGuard([] { FicheirosPrograma::DefineServidorExemplo(QString()); });
    LancamentosLedgora::RepoeAvisoSemPrograma();
    avisoSemPrograma = false;
    percorre(1, ecra);
    scriptedHost().reset();
    ASSERT_TRUE(BasesFirma::LugarEmpresa(0).noServidor()) << "the example firm was not made on the server";
    // As a firm's administrator has the program connect: the database's owner, no superuser.
    EXPECT_EQ(db::Database::open(BasesFirma::Base(PastaControlo, NomeBaseControlo))
                  .scalar(QStringLiteral("SELECT rolsuper FROM pg_catalog.pg_roles WHERE rolname = current_user")),
              db::Value(false));
    const QMap<QString, QStringList> noServidor = figurasMostradas(1, outra.path());
    EXPECT_EQ(primeiroCopiadas().join(QLatin1Char('\n')).toStdString(), copiadasEmFicheiros.join(QLatin1Char('\n')).toStdString());

    QStringList diferentes;
    for (const QString &janela : QSet<QString>(emFicheiros.keyBegin(), emFicheiros.keyEnd()) + QSet<QString>(noServidor.keyBegin(), noServidor.keyEnd())) {
        const QStringList a = emFicheiros.value(janela), b = noServidor.value(janela);
        if (a == b)
            continue;
        QStringList so;
        for (const QString &t : a)
            if (!b.contains(t))
                so << QStringLiteral("  files only: ") + t;
        for (const QString &t : b)
            if (!a.contains(t))
                so << QStringLiteral("  server only: ") + t;
        if (so.isEmpty())
            so << QStringLiteral("  the same texts in another order");
        diferentes << janela + QLatin1Char('\n') + so.mid(0, 12).join(QLatin1Char('\n'));
    }
    diferentes.sort();
    // The copy of the side files ran on both, and said what it copied.
    const QString copia = QStringLiteral("%1, 1024x768 (dialog host)").arg(QString::fromLatin1(primeiroCopiaTabelas));
    EXPECT_FALSE(emFicheiros.value(copia).isEmpty()) << "the copy of the side files said nothing on files";
    EXPECT_FALSE(copiadasEmFicheiros.isEmpty()) << "the copy of the side files brought no table";
    EXPECT_TRUE(diferentes.isEmpty()) << diferentes.size() << " windows differ on the server:\n" << diferentes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(abertos, abertosEmFicheiros);
    EXPECT_GT(emFicheiros.size(), 40);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " faults:\n" << falhas.join(QLatin1Char('\n')).toStdString();
}

// Answers every dialog and message the program's own host shows as a user closing it at once
// (Esc, the close box): each is closed once the window manager has made it the active window, as
// the user's key reaches it only then (or after a while, should the activation never come).
class PrimeiroFechaDialogos final : public QObject
{
public:
    PrimeiroFechaDialogos() { QCoreApplication::instance()->installEventFilter(this); }
    ~PrimeiroFechaDialogos() override { QCoreApplication::instance()->removeEventFilter(this); }
    PrimeiroFechaDialogos(const PrimeiroFechaDialogos &) = delete;
    PrimeiroFechaDialogos &operator=(const PrimeiroFechaDialogos &) = delete;

    QStringList fechados;
    // Set, each window is first dragged over the main window, which must draw behind it: the
    // windows over which it did not are noted.
    frmMain *principal = nullptr;
    PrimeiroPinturas *pinturas = nullptr;
    QStringList semDesenho;

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if ((evento->type() == QEvent::Show || evento->type() == QEvent::WindowActivate) && alvo->isWidgetType()) {
            auto *w = static_cast<QWidget *>(alvo);
            if (w->isWindow() && w->windowModality() != Qt::NonModal) {
                if (evento->type() == QEvent::WindowActivate)
                    fecha(w, 0);
                else
                    QTimer::singleShot(3000, this, [this, janela = QPointer<QWidget>(w)] {
                        if (janela)
                            fecha(janela, 0);
                    });
            }
        }
        return false;
    }

private:
    void fecha(QWidget *w, int tentativa)
    {
        QMetaObject::invokeMethod(
            this,
            [this, janela = QPointer<QWidget>(w), tentativa] {
                if (!janela || !janela->isVisible())
                    return;
                const QString nome = QString::fromLatin1(janela->metaObject()->className()) + QLatin1Char(' ') + janela->objectName();
                if (tentativa == 0 && principal && pinturas)
                    arrasta(*janela, nome);
                if (!janela)
                    return;
                fechados << nome;
                janela->close();
                // A window that asks before it closes has its question closed in turn; one that
                // will not close at all is put out of sight.
                if (janela && janela->isVisible()) {
                    if (tentativa < 20)
                        fecha(janela, tentativa + 1);
                    else
                        janela->hide();
                }
            },
            Qt::QueuedConnection);
    }

    // Moves the window as the user drags it by its title, and asks the main window behind it to
    // draw what the move uncovered.
    void arrasta(QWidget &janela, const QString &nome)
    {
        janela.move(janela.pos() + QPoint(60, 40));
        QCoreApplication::processEvents();
        pinturas->esquece();
        principal->update();
        // The display hands the repaint back a moment later, as it does with the move.
        const QDeadlineTimer prazo(2000);
        while (!pinturas->chegouA(*principal) && !prazo.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!principal->updatesEnabled() || JanelaPrincipal::DesenhoSuspensoEm(*principal))
            semDesenho << nome + QStringLiteral(" (its drawing held)");
        else if (!pinturas->chegouA(*principal))
            semDesenho << nome + QStringLiteral(" (no repaint reached it)");
    }
};

// After a dialog or a message closes, the tab in front is the one the user came from, or the
// window the command opened: the windows behind it, which read their figures again as the main
// window comes back, leave the front as it was. Each module of the menus, and the budget's
// properties, run with the program's own dialogs over a work area holding two windows; only a
// window manager moves the activation as a desktop does.
TEST_F(PrimeiroArranque, AfterEveryDialogTheTabInFrontIsTheOneTheUserCameFrom)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "the activation a closed dialog hands back is the window manager's: run on a display";
    scriptedHost().setFailureHandler([](const QString &) {});
    LancamentosLedgora::RepoeAvisoSemPrograma();
    ServicosExternos::DefineSubstitutos({[](const QString &, const QStringList &) { return true; }, {}, {}});
    defineDefinicao(QStringLiteral("Linguagem"), QStringLiteral("1"));
    registerProgramWindows();
    frmMain &m = arranca();
    m.move(0, 0);
    m.resize(QSize(1600, 1000) - (m.frameGeometry().size() - m.size()));
    m.MDIArea->closeAllSubWindows();
    QCoreApplication::processEvents();
    ASSERT_TRUE(primeiroExposta(m));
    const auto activa = [&m] {
        const QDeadlineTimer prazo(5000);
        while (!m.isActiveWindow() && !prazo.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::processEvents();
        return m.isActiveWindow();
    };
    const auto abreAtras = [&m](const char *comando) -> QPointer<QMdiSubWindow> {
        m.Menus->accao(QString::fromLatin1(comando))->trigger();
        QCoreApplication::processEvents();
        return m.MDIArea->currentSubWindow();
    };
    QPointer<QMdiSubWindow> atras, origem;
    // The user works in the second window, the first behind it.
    const auto preparaArea = [&] {
        if (!atras || !atras->isVisible())
            atras = abreAtras("mnutrabalhosamais");
        if (!origem || !origem->isVisible())
            origem = abreAtras("mnucurvaABC");
        m.activateWindow();
        activa();
        m.MDIArea->setActiveSubWindow(origem);
        if (origem && origem->widget())
            origem->widget()->setFocus();
        QCoreApplication::processEvents();
    };
    preparaArea();
    ASSERT_TRUE(atras && origem && atras != origem);

    QStringList comandos = {QStringLiteral("mnuPropriedadesRUD")};
    for (const ModeloMenus::ItemMenu &item : ModeloMenus::ItensMenu())
        if (item.nome && !(item.opcoes & (ModeloMenus::Submenu | ModeloMenus::Separador | ModeloMenus::Oculto)) && primeiroNoMenu(item)
            && !primeiroSemJanela().contains(QString::fromLatin1(item.nome)))
            comandos << QString::fromLatin1(item.nome);

    ui::setDialogHost(std::make_unique<ui::QtDialogHost>());
    QStringList falhas;
    int perguntas = 0;
    {
        PrimeiroFechaDialogos fechador;
        fechador.principal = &m;
        fechador.pinturas = &pinturas;
        for (const QString &comando : comandos) {
            QAction *accao = m.Menus->accao(comando);
            if (!accao || !accao->isEnabled() || accao->toolTip() == Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel))
                continue;
            preparaArea();
            const QList<QMdiSubWindow *> antes = m.MDIArea->subWindowList();
            const QWidgetList sozinhasAntes = QApplication::topLevelWidgets();
            const qsizetype fechadosAntes = fechador.fechados.size();
            const qsizetype semDesenhoAntes = fechador.semDesenho.size();
            accao->trigger();
            QCoreApplication::processEvents();
            for (const QString &janela : fechador.semDesenho.mid(semDesenhoAntes))
                falhas << QStringLiteral("%1: %2 dragged over the main window, which does not draw behind it").arg(comando, janela);
            if (fechador.fechados.size() > fechadosAntes) {
                ++perguntas;
                activa();
                QMdiSubWindow *frente = m.MDIArea->currentSubWindow();
                const bool nova = frente && !antes.contains(frente);
                const bool veio = frente == origem || (!frente && !origem);
                if (!nova && !veio)
                    falhas << QStringLiteral("%1 (after %2): %3 in front, not %4")
                                  .arg(comando, fechador.fechados.mid(fechadosAntes).join(QStringLiteral(", ")),
                                       frente && frente->widget() ? frente->widget()->objectName() : QStringLiteral("nothing"),
                                       origem && origem->widget() ? origem->widget()->objectName() : QStringLiteral("the window gone"));
            }
            for (QMdiSubWindow *moldura : m.MDIArea->subWindowList())
                if (!antes.contains(moldura))
                    moldura->close();
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<ChildWindow *>(w) && w->isVisible() && !sozinhasAntes.contains(w))
                    w->close();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    installScriptedHostForTests();
    scriptedHost().setFailureHandler([](const QString &) {});
    EXPECT_GT(perguntas, 5);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " faults:\n" << falhas.join(QLatin1Char('\n')).toStdString();
    scriptedHost().reset();
}

// Whatever mode a works command left set, each tab of the example work opens that work's window
// with nothing asked that a fresh start does not ask: the measurement reports' tab opens the
// work's own measurement file, as the tab gives it, rather than asking for one. In one run of the
// program, every works command before the tabs.
TEST_F(PrimeiroArranque, EachTabOfTheExampleWorkOpensItsWindowAfterEveryWorksCommand)
{
    scriptedHost().setFailureHandler([](const QString &) {});
    LancamentosLedgora::RepoeAvisoSemPrograma();
    ServicosExternos::DefineSubstitutos({[](const QString &, const QStringList &) { return true; }, {}, {}});
    registerProgramWindows();
    frmMain &m = arranca();
    ui::setDialogParent(&m);
    QStringList falhas;
    for (const char *comando : {"", "mnucontrolecustos", "mapascomparativos", "menuauto", "planosemanal2"}) {
        fechaJanelas(m);
        scriptedHost().reset();
        if (*comando) {
            scriptedHost().driveModals([](QWidget &) { return int(QDialog::Rejected); });
            m.Menus->accao(QString::fromLatin1(comando))->trigger();
            QCoreApplication::processEvents();
            scriptedHost().driveModals({});
            fechaJanelas(m);
        }
        const QString depois = *comando ? QString::fromLatin1(comando) : QStringLiteral("a fresh start");
        scriptedHost().reset();
        if (!EscolheObraExemplo(m)) {
            falhas << QStringLiteral("after %1: the example work could not be chosen").arg(depois);
            continue;
        }
        for (int separador = 1; separador <= m.TabStrip1->count(); ++separador) {
            const QString onde = QStringLiteral("after %1, tab %2 \"%3\"").arg(depois).arg(separador).arg(m.TabStrip1->tabText(separador - 1));
            fechaJanelas(m);
            scriptedHost().reset();
            QStringList modais;
            scriptedHost().driveModals([&modais](QWidget &janela) {
                modais << janela.objectName();
                return int(QDialog::Rejected);
            });
            {
                const QSignalBlocker bloqueio(m.TabStrip1);
                m.TabStrip1->setCurrentIndex(separador - 1);
            }
            m.TabStrip1_Click();
            QCoreApplication::processEvents();
            scriptedHost().driveModals({});
            for (const QString &modal : modais)
                falhas << QStringLiteral("%1: opened %2").arg(onde, modal);
            for (const ui::ScriptedDialogHost::Question &q : scriptedHost().asked())
                // The reports' own notice that they are now kept in the budget's file.
                if (!q.text.startsWith(QStringLiteral("A partir da versão 10")) && q.text != Linguagens2::Traduz(7050))
                    falhas << QStringLiteral("%1: asked %2 \"%3\"").arg(onde, ui::ScriptedDialogHost::kindName(q.kind), q.text);
            if (separador == 3) {
                const ChildWindow *autos = WindowRegistry::find(QStringLiteral("frmAutos"));
                if (!autos || !autos->isVisible() || !primeiroTemLinhas(*autos))
                    falhas << onde + QStringLiteral(": the work's measurement reports are not shown");
                else if (!CaminhoAutos.endsWith(QStringLiteral("Autos de medição.aut")))
                    falhas << QStringLiteral("%1: shows %2, not the work's measurement file").arg(onde, CaminhoAutos);
            }
        }
    }
    fechaJanelas(m);
    scriptedHost().reset();
    ui::setDialogParent(nullptr);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " faults:\n" << falhas.join(QLatin1Char('\n')).toStdString();
}

namespace {

// The display's own pointer, moved and clicked through the X server's test extension as a hand
// on the mouse does: the press and the release reach the program when the server sends them,
// whatever the program is doing then. Null where the display offers no such extension.
class PrimeiroRatoX
{
public:
    PrimeiroRatoX()
    {
        m_x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        m_xtst = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!m_x11 || !m_xtst)
            return;
        abre = reinterpret_cast<Abre>(dlsym(m_x11, "XOpenDisplay"));
        fecha = reinterpret_cast<Fecha>(dlsym(m_x11, "XCloseDisplay"));
        esvazia = reinterpret_cast<Fecha>(dlsym(m_x11, "XFlush"));
        move = reinterpret_cast<Move>(dlsym(m_xtst, "XTestFakeMotionEvent"));
        botao = reinterpret_cast<Botao>(dlsym(m_xtst, "XTestFakeButtonEvent"));
        if (abre && fecha && esvazia && move && botao)
            m_ecra = abre(nullptr);
    }
    ~PrimeiroRatoX()
    {
        if (m_ecra)
            fecha(m_ecra);
        if (m_xtst)
            dlclose(m_xtst);
        if (m_x11)
            dlclose(m_x11);
    }
    PrimeiroRatoX(const PrimeiroRatoX &) = delete;
    PrimeiroRatoX &operator=(const PrimeiroRatoX &) = delete;

    bool existe() const { return m_ecra != nullptr; }

    // A click of the left button on a point of the screen, in device pixels.
    void clica(QPoint global)
    {
        move(m_ecra, -1, global.x(), global.y(), 0);
        botao(m_ecra, 1, 1, 0);
        botao(m_ecra, 1, 0, 0);
        esvazia(m_ecra);
    }

private:
    using Abre = void *(*)(const char *);
    using Fecha = int (*)(void *);
    using Move = int (*)(void *, int, int, int, unsigned long);
    using Botao = int (*)(void *, unsigned int, int, unsigned long);
    void *m_x11 = nullptr;
    void *m_xtst = nullptr;
    void *m_ecra = nullptr;
    Abre abre = nullptr;
    Fecha fecha = nullptr;
    Fecha esvazia = nullptr;
    Move move = nullptr;
    Botao botao = nullptr;
};

PrimeiroRatoX &primeiroRato()
{
    static PrimeiroRatoX rato;
    return rato;
}

// A click of the mouse's left button on a point of a widget.
void primeiroClica(QWidget &w, QPoint ponto)
{
    const QPoint global = w.mapToGlobal(ponto);
    primeiroRato().clica(global * w.devicePixelRatio());
}

// Answers the measurement reports' notice as the user does, one click on its OK once the window
// manager has made it the active window; any other modal window is closed and named. A notice
// still up, or its loop still running, a while after its click is noted and closed.
class PrimeiroRespondeAviso final : public QObject
{
public:
    PrimeiroRespondeAviso()
    {
        QCoreApplication::instance()->installEventFilter(this);
        // Checked from inside the notice's own loop too, which is where a stuck notice keeps the program.
        connect(&m_vigia, &QTimer::timeout, this, [this] { vigia(); });
        m_vigia.start(250);
    }
    ~PrimeiroRespondeAviso() override { QCoreApplication::instance()->removeEventFilter(this); }
    PrimeiroRespondeAviso(const PrimeiroRespondeAviso &) = delete;
    PrimeiroRespondeAviso &operator=(const PrimeiroRespondeAviso &) = delete;

    int avisos = 0;
    QStringList outros;
    QStringList presos;
    QString onde; // what the user was doing, named in what is noted

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (evento->type() != QEvent::WindowActivate || !alvo->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(alvo);
        if (!w->isWindow() || w->windowModality() == Qt::NonModal)
            return false;
        QMetaObject::invokeMethod(
            this,
            [this, janela = QPointer<QWidget>(w)] {
                if (!janela || !janela->isVisible() || janela == m_clicada)
                    return;
                auto *caixa = qobject_cast<QMessageBox *>(janela.data());
                if (caixa && caixa->windowTitle() == Linguagens2::Traduz(13721) && caixa->button(QMessageBox::Ok)) {
                    ++avisos;
                    m_clicada = caixa;
                    m_clique = QDeadlineTimer(5000);
                    QAbstractButton *ok = caixa->button(QMessageBox::Ok);
                    primeiroClica(*ok, ok->rect().center());
                    return;
                }
                outros << QString::fromLatin1(janela->metaObject()->className()) + QLatin1Char(' ') + janela->windowTitle();
                janela->close();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    // The notice lives as long as its loop runs: five seconds after the click it is gone.
    void vigia()
    {
        if (!m_clicada || !m_clique.hasExpired())
            return;
        presos << QStringLiteral("%1: the notice %2 five seconds after its OK was clicked")
                      .arg(onde, m_clicada->isVisible() ? QStringLiteral("still up") : QStringLiteral("gone but its loop still running"));
        QPointer<QMessageBox> caixa = m_clicada;
        m_clicada.clear();
        caixa->done(QMessageBox::Ok);
    }

    QTimer m_vigia;
    QPointer<QMessageBox> m_clicada;
    QDeadlineTimer m_clique;
};

// The orders a user takes the example work's tabs in: the budget's and the comparison maps' tabs
// before the measurement reports' (the budget's opens in a copy of its own and hands the front
// back to the tab before it), the measurement reports' first and then every other, and one walk
// that goes from each tab to every other tab once.
QList<QList<int>> primeiroOrdensSeparadores(int separadores)
{
    QList<QList<int>> ordens;
    QList<int> daEsquerda, autosPrimeiro = {3};
    for (int s = 1; s <= separadores; ++s) {
        daEsquerda << s;
        if (s != 3)
            autosPrimeiro << s;
    }
    ordens << daEsquerda << autosPrimeiro;
    // Every step from one tab to another, once each: a tour of the complete graph of the tabs,
    // each tab left by each step in turn (Hierholzer's walk).
    QList<QList<int>> saidas(separadores + 1);
    for (int de = 1; de <= separadores; ++de)
        for (int para = separadores; para >= 1; --para)
            if (para != de)
                saidas[de] << para;
    QList<int> pilha = {1}, passeio;
    while (!pilha.isEmpty()) {
        const int s = pilha.last();
        if (saidas[s].isEmpty()) {
            passeio.prepend(s);
            pilha.removeLast();
        } else {
            pilha << saidas[s].takeLast();
        }
    }
    ordens << passeio;
    return ordens;
}

} // namespace

// On a desktop the measurement reports' tab of the example work tells its notice when it opens
// the work's file: one click on its OK and the user goes on, each tab opening its window at its
// own click, whichever tab came before it.
TEST_F(PrimeiroArranque, TheMeasurementNoticeGoesWithOneClickAndEveryTabOfTheWorkOpensInEveryOrder)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "the activation a closed notice hands back is the window manager's: run on a display";
    if (!primeiroRato().existe())
        GTEST_SKIP() << "the display offers no pointer to click with";
    scriptedHost().setFailureHandler([](const QString &) {});
    LancamentosLedgora::RepoeAvisoSemPrograma();
    // The budget's tab starts a copy of the program, whose window comes up over this one a moment
    // later and takes the front, as another program's does, until the user closes it.
    std::unique_ptr<QWidget> copia;
    QObject vigente; // what the copy's start waits on goes with the test
    const auto fechaCopia = qScopeGuard([&copia] {
        ServicosExternos::DefineSubstitutos({[](const QString &, const QStringList &) { return true; }, {}, {}});
        copia.reset();
    });
    ServicosExternos::DefineSubstitutos({[&copia, &vigente](const QString &, const QStringList &) {
                                             QTimer::singleShot(300, &vigente, [&copia] {
                                                 copia = std::make_unique<QWidget>();
                                                 copia->setWindowTitle(QStringLiteral("Brevantix (copy)"));
                                                 copia->resize(900, 600);
                                                 copia->show();
                                                 copia->activateWindow();
                                             });
                                             return true;
                                         },
                                         {},
                                         {}});
    registerProgramWindows();
    frmMain &m = arranca();
    m.move(0, 0);
    m.resize(QSize(1600, 900) - (m.frameGeometry().size() - m.size()));
    ASSERT_TRUE(primeiroExposta(m));
    ui::setDialogParent(&m);
    const auto semPai = qScopeGuard([] { ui::setDialogParent(nullptr); });

    const auto espera = [](int ms) {
        const QDeadlineTimer prazo(ms);
        while (!prazo.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    // The copy's window, once up and in front, closed by the user: false when none came.
    const auto copiaFechada = [&copia, &espera] {
        const QDeadlineTimer prazo(3000);
        while (!(copia && copia->isActiveWindow()) && !prazo.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const bool veio = copia != nullptr;
        copia.reset();
        espera(700);
        return veio;
    };
    // The window each tab leaves in front of the work area.
    const char *const janelas[] = {nullptr, "frmMapasComparativos", "frmAutos", "frmControle2", "frmPlanoGeral",
                                   "frmPlanoCompras2", "frmPlanoSemanal", "frmPlanoObjetivosObras2", nullptr};
    QStringList falhas;
    for (const QList<int> &ordem : primeiroOrdensSeparadores(m.TabStrip1->count())) {
        QStringList passos;
        for (const int s : ordem)
            passos << QString::number(s);
        const QString nomeOrdem = passos.join(QLatin1Char(','));
        // Each order from a fresh choice of the work, as the works menu starts it.
        fechaJanelas(m);
        scriptedHost().reset();
        if (!EscolheObraExemplo(m)) {
            falhas << QStringLiteral("order %1: the example work could not be chosen").arg(nomeOrdem);
            continue;
        }
        // The works menu opens the work on the tab stored, the budget's at a first start.
        copiaFechada();
        scriptedHost().reset();
        ui::setDialogHost(std::make_unique<ui::QtDialogHost>());
        int avisos = 0;
        {
            PrimeiroRespondeAviso respondedor;
            for (int passo = 0; passo < ordem.size(); ++passo) {
                const int separador = ordem[passo];
                const QString nome = m.TabStrip1->tabText(separador - 1);
                const QString onde = QStringLiteral("order %1, step %2, tab %3 \"%4\"").arg(nomeOrdem).arg(passo + 1).arg(separador).arg(nome);
                respondedor.onde = onde;
                if (QWidget *modal = QApplication::activeModalWidget()) {
                    falhas << QStringLiteral("%1: \"%2\" still up over it").arg(onde, modal->windowTitle());
                    modal->close();
                    espera(300);
                }
                // The user brings the main window to the front before clicking its tab: a window
                // of its own a tab opened (the site's tasks) stands centred over it, its title
                // bar over the tabs.
                m.raise();
                m.activateWindow();
                for (const QDeadlineTimer prazo(2000); !m.isActiveWindow() && !prazo.hasExpired();)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                primeiroClica(*m.TabStrip1, m.TabStrip1->tabRect(separador - 1).center());
                // Long enough for a notice shown again to come back.
                espera(separador == 3 ? 1500 : 700);
                if (separador == 1 && !copiaFechada())
                    falhas << onde + QStringLiteral(": the copy of the program was not started");
                const char *form = janelas[separador - 1];
                const ChildWindow *janela = form ? WindowRegistry::find(QString::fromLatin1(form)) : nullptr;
                // A loaded machine may bring the window up later: it is given a while more before
                // it is said not to have opened.
                for (const QDeadlineTimer mais(5000); form && !(janela && janela->isVisible()) && !mais.hasExpired();) {
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                    janela = WindowRegistry::find(QString::fromLatin1(form));
                }
                if (form && (!janela || !janela->isVisible())) {
                    // What stood where the tab was clicked, and what was in front, say why.
                    const QPoint alvo = m.TabStrip1->mapToGlobal(m.TabStrip1->tabRect(separador - 1).center());
                    const QWidget *sob = QApplication::widgetAt(alvo);
                    const QWidget *activa = QApplication::activeWindow();
                    falhas << QStringLiteral("%1: %2 did not open (tab in front %3, under the click %4 of \"%5\", active \"%6\", found %7)")
                                  .arg(onde, QString::fromLatin1(form))
                                  .arg(m.TabStrip1->currentIndex() + 1)
                                  .arg(sob ? QString::fromLatin1(sob->metaObject()->className()) + QLatin1Char(' ') + sob->objectName() : QStringLiteral("nothing"),
                                       sob ? sob->window()->windowTitle() : QString(), activa ? activa->windowTitle() : QString(),
                                       janela ? QStringLiteral("hidden") : QStringLiteral("none"));
                }
            }
            espera(500);
            avisos = respondedor.avisos;
            falhas << respondedor.presos;
            for (const QString &outro : respondedor.outros)
                falhas << QStringLiteral("order %1: opened %2").arg(nomeOrdem, outro);
        }
        installScriptedHostForTests();
        scriptedHost().setFailureHandler([](const QString &) {});
        if (avisos < 1)
            falhas << QStringLiteral("order %1: the measurement notice was never told").arg(nomeOrdem);
    }
    fechaJanelas(m);
    scriptedHost().reset();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " faults:\n" << falhas.join(QLatin1Char('\n')).toStdString();
}

// On a desktop of any size from 1024x768 up, every window the example work's tabs open lies whole
// on the screen inside the main window as the first start sizes it, whichever tab came before it:
// its frame within the work area, its buttons within reach, its texts and figures whole, and the
// work's tabs all in sight.
TEST_F(PrimeiroArranque, EveryWindowOfTheWorkOpensWholeOnTheScreenInEveryOrder)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "where a frame lies is the window manager's: run on a display";
    scriptedHost().setFailureHandler([](const QString &) {});
    LancamentosLedgora::RepoeAvisoSemPrograma();
    ServicosExternos::DefineSubstitutos({[](const QString &, const QStringList &) { return true; }, {}, {}});
    defineDefinicao(QStringLiteral("Linguagem"), QStringLiteral("2"));
    registerProgramWindows();
    frmMain &m = arranca();
    ASSERT_TRUE(primeiroExposta(m));
    ui::setDialogParent(&m);
    const auto semPai = qScopeGuard([] { ui::setDialogParent(nullptr); });
    const QRect ecra = m.screen()->availableGeometry();
    const QString medida = QStringLiteral("%1x%2").arg(m.screen()->size().width()).arg(m.screen()->size().height());
    const auto espera = [](int ms) {
        const QDeadlineTimer prazo(ms);
        while (!prazo.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    QSet<QString> falhas;
    const auto verifica = [&](const QString &onde) {
        if (!ecra.contains(m.frameGeometry()))
            falhas << QStringLiteral("%1: the main window's frame (%2,%3 %4x%5) leaves the screen")
                          .arg(onde).arg(m.frameGeometry().x()).arg(m.frameGeometry().y()).arg(m.frameGeometry().width()).arg(m.frameGeometry().height());
        for (int t = 0; t < m.TabStrip1->count(); ++t)
            if (!m.TabStrip1->rect().contains(m.TabStrip1->tabRect(t)))
                falhas << QStringLiteral("%1: the work's tab \"%2\" is out of sight").arg(onde, m.TabStrip1->tabText(t));
        const QRect area = m.MDIArea->viewport()->rect();
        QList<QWidget *> janelas;
        for (QMdiSubWindow *moldura : m.MDIArea->subWindowList()) {
            if (!moldura->isVisible() || !moldura->widget())
                continue;
            janelas << moldura;
            if (const QSize menor = moldura->minimumSizeHint(); !moldura->isMinimized() && (moldura->width() < menor.width() || moldura->height() < menor.height()))
                falhas << QStringLiteral("%1: %2's frame (%3x%4) is squeezed below its smallest size (%5x%6)")
                              .arg(onde, moldura->widget()->objectName())
                              .arg(moldura->width()).arg(moldura->height()).arg(menor.width()).arg(menor.height());
            if (!area.contains(moldura->geometry()))
                falhas << QStringLiteral("%1: %2's frame (%3,%4 %5x%6) leaves the work area (%7x%8)")
                              .arg(onde, moldura->widget()->objectName())
                              .arg(moldura->x()).arg(moldura->y()).arg(moldura->width()).arg(moldura->height())
                              .arg(area.width()).arg(area.height());
        }
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<ChildWindow *>(w) && w->isVisible()) {
                janelas << w;
                if (!ecra.contains(w->frameGeometry()))
                    falhas << QStringLiteral("%1: %2's frame (%3,%4 %5x%6) leaves the screen")
                                  .arg(onde, w->objectName())
                                  .arg(w->frameGeometry().x()).arg(w->frameGeometry().y()).arg(w->frameGeometry().width()).arg(w->frameGeometry().height());
            }
        for (QWidget *janela : std::as_const(janelas)) {
            const QWidget *conteudo = qobject_cast<QMdiSubWindow *>(janela) ? static_cast<QMdiSubWindow *>(janela)->widget() : janela;
            const QString nome = QStringLiteral("%1: %2").arg(onde, conteudo->objectName());
            for (const QStringList &lista : {InspeccaoJanela::ForaDaJanela(*janela), InspeccaoJanela::BotoesInalcancaveis(*janela),
                                             InspeccaoJanela::Sobrepostos(*janela), InspeccaoJanela::GrelhasCortadas(*janela),
                                             InspeccaoJanela::RotulosCortados(*janela), InspeccaoJanela::CardinaisEmValores(*janela)})
                for (const QString &f : lista)
                    falhas << QStringLiteral("%1: %2").arg(nome, f);
        }
    };
    // Each tab first after the works menu opened the work (on the budget's tab, whose copy hands
    // the front back to the tab before it), then the orders of the walk above.
    QList<QList<int>> ordens;
    for (int s = 2; s <= m.TabStrip1->count(); ++s)
        ordens << QList<int>{s};
    ordens << primeiroOrdensSeparadores(m.TabStrip1->count());
    for (const QList<int> &ordem : std::as_const(ordens)) {
        fechaJanelas(m);
        scriptedHost().reset();
        if (!EscolheObraExemplo(m)) {
            falhas << QStringLiteral("%1: the example work could not be chosen").arg(medida);
            continue;
        }
        int anterior = 1;
        for (const int separador : ordem) {
            const QString onde = QStringLiteral("%1, tab %2 \"%3\" after tab %4").arg(medida).arg(separador).arg(m.TabStrip1->tabText(separador - 1)).arg(anterior);
            scriptedHost().reset();
            scriptedHost().driveModals([](QWidget &) { return int(QDialog::Rejected); });
            {
                const QSignalBlocker bloqueio(m.TabStrip1);
                m.TabStrip1->setCurrentIndex(separador - 1);
            }
            m.TabStrip1_Click();
            scriptedHost().driveModals({});
            espera(separador == 9 ? 300 : 30);
            verifica(onde);
            anterior = separador;
        }
    }
    fechaJanelas(m);
    scriptedHost().reset();
    QStringList lista(falhas.cbegin(), falhas.cend());
    lista.sort();
    EXPECT_TRUE(lista.isEmpty()) << lista.size() << " faults:\n" << lista.join(QLatin1Char('\n')).toStdString();
}

// The example work's weekly board opens on the week it plans (the coming one from Wednesday on)
// with the example's plans, whatever the day of the first start.
TEST_F(PrimeiroArranque, TheExampleWorksWeeklyBoardShowsItsPlansOnEveryDayOfAFirstStart)
{
    scriptedHost().setFailureHandler([](const QString &) {});
    LancamentosLedgora::RepoeAvisoSemPrograma();
    // The budget's tab, which the works menu opens first, runs in a copy of its own: not here.
    ServicosExternos::DefineSubstitutos({[](const QString &, const QStringList &) { return true; }, {}, {}});
    QStringList falhas;
    for (int d = 0; d < 7; ++d) {
        // From a Monday to the Sunday after it, each a first start in a data folder of its own.
        const QDate dia = QDate(2026, 12, 28).addDays(d);
        const QString quando = QLocale::c().toString(dia, QStringLiteral("dddd yyyy-MM-dd"));
        TempDir pasta;
        FuncoesPublicas::FechaConfiguracao();
        DefinicoesPrograma::setPastaDados(pasta.path());
        limpaDefinicoes();
        Relogio::DefineAgora(QDateTime(dia, QTime(10, 0)));
        registerProgramWindows();
        frmMain &m = arranca();
        ui::setDialogParent(&m);
        scriptedHost().reset();
        if (!EscolheObraExemplo(m)) {
            falhas << quando + QStringLiteral(": the example work could not be chosen");
        } else {
            fechaJanelas(m);
            {
                const QSignalBlocker bloqueio(m.TabStrip1);
                m.TabStrip1->setCurrentIndex(6);
            }
            m.TabStrip1_Click();
            QCoreApplication::processEvents();
            const ChildWindow *quadro = WindowRegistry::find(QStringLiteral("frmPlanoSemanal"));
            bool plano = false;
            for (const ui::FlexGrid *g : quadro ? quadro->findChildren<const ui::FlexGrid *>() : QList<const ui::FlexGrid *>())
                for (int r = g->FixedRows(); r < g->Rows(); ++r)
                    for (int c = 0; c < g->Cols(); ++c)
                        plano = plano || g->TextMatrix(r, c).contains(QStringLiteral("Alvenarias exteriores"));
            if (!quadro)
                falhas << quando + QStringLiteral(": the weekly board did not open");
            else if (!plano)
                falhas << quando + QStringLiteral(": the weekly board shows none of the example's plans");
        }
        fechaJanelas(m);
        ui::setDialogParent(nullptr);
        fecha();
        WindowRegistry::clear();
        for (db::Database *base : {&DbOrcamento, &DbBaseDados, &DbAutos})
            if (base->isOpen())
                base->close();
        ObraActual.clear();
        NomeObraActual.clear();
    }
    Relogio::DefineAgora(std::nullopt);
    FuncoesPublicas::FechaConfiguracao();
    DefinicoesPrograma::setPastaDados(dados.path());
    scriptedHost().reset();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
}

// The OKR button stands on the toolbar clear of its buttons, whole, at every screen's size, and
// the panel it opens says what the quarter shown holds.
TEST_F(PrimeiroArranque, TheOkrButtonStandsClearOfTheToolbarsButtonsAndItsPanelSaysWhatItShows)
{
    scriptedHost().setFailureHandler([](const QString &) {});
    ServicosExternos::DefineSubstitutos({[](const QString &, const QStringList &) { return true; }, {}, {}});
    registerProgramWindows();
    frmMain &m = arranca();
    ui::setDialogParent(&m);
    ASSERT_TRUE(m.Command1->isVisible()) << "the example firm's user sees the OKR button";
    // On a first start, and with the work's measurement reports and their selector on the toolbar.
    const auto verifica = [&m](const QSize &ecra) {
        SCOPED_TRACE(ecra.width());
        m.resize(ecra - (m.frameGeometry().size() - m.size()));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const QRect botao = m.Command1->geometry();
        EXPECT_TRUE(m.tbToolBar->rect().contains(botao)) << "on the toolbar";
        EXPECT_GE(botao.width(), m.Command1->fontMetrics().horizontalAdvance(m.Command1->text()) + 4) << "its caption whole";
        for (QAction *a : m.tbToolBar->actions())
            if (a->isVisible() && !a->isSeparator()) {
                const QRect lugar = m.tbToolBar->actionGeometry(a);
                EXPECT_FALSE(lugar.isValid() && lugar.intersects(botao)) << "over " << a->objectName().toStdString();
            }
        for (const char *nome : {"Picture6", "Combo1", "HScroll1"}) {
            const QWidget *outro = m.tbToolBar->findChild<const QWidget *>(QString::fromLatin1(nome));
            EXPECT_TRUE(outro && !(outro->isVisible() && outro->geometry().intersects(botao))) << nome;
        }
    };
    for (const QSize ecra : {QSize(1024, 768), QSize(1920, 1080)})
        verifica(ecra);
    ASSERT_TRUE(EscolheObraExemplo(m));
    fechaJanelas(m);
    {
        const QSignalBlocker bloqueio(m.TabStrip1);
        m.TabStrip1->setCurrentIndex(2);
    }
    m.TabStrip1_Click();
    QCoreApplication::processEvents();
    m.Timer1_Timer();
    ASSERT_TRUE(m.Combo1->isVisible()) << "the reports' selector";
    for (const QSize ecra : {QSize(1024, 768), QSize(1920, 1080)})
        verifica(ecra);
    fechaJanelas(m);
    ObraActual.clear();
    if (m.Picture1->isVisible())
        m.Command1->click();
    scriptedHost().reset();
    m.Command1->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(m.Picture1->isVisible());
    EXPECT_TRUE(m.LabelOKR->isVisible());
    EXPECT_TRUE(m.LabelOKR->text().startsWith(m.Text1->text() + QLatin1Char(':'))) << m.LabelOKR->text().toStdString();
    EXPECT_GT(m.LabelOKR->text().size(), m.Text1->text().size() + 10) << m.LabelOKR->text().toStdString();
    for (const ui::ScriptedDialogHost::Question &q : scriptedHost().asked())
        ADD_FAILURE() << ui::ScriptedDialogHost::kindName(q.kind).toStdString() << ": " << q.text.toStdString();
    m.Command1->click();
    scriptedHost().reset();
    ui::setDialogParent(nullptr);
}

// The example work's cost sheet and monthly values, opened from its row of the works register as
// the register's commands open them, show its documents with nothing failing.
TEST_F(PrimeiroArranque, TheExampleWorksCostSheetAndMonthlyValuesShowItsFigures)
{
    scriptedHost().setFailureHandler([](const QString &) {});
    LancamentosLedgora::RepoeAvisoSemPrograma();
    registerProgramWindows();
    frmMain &m = arranca();
    m.MDIArea->closeAllSubWindows();
    m.Menus->accao(QStringLiteral("mnuControleEncomendas"))->trigger();
    QCoreApplication::processEvents();
    ChildWindow *registo = WindowRegistry::find(QStringLiteral("frmControle"));
    ASSERT_TRUE(registo);
    for (const auto &[comando, forma] : {std::pair{"EditarFornecimentos", "frmControle2"}, std::pair{"analiseMensal", "frmControleMensal"}}) {
        SCOPED_TRACE(comando);
        scriptedHost().reset();
        registo->findChild<ui::FlexGrid *>(QStringLiteral("MSFG"))->select(1, 1, 1, 1);
        QMetaObject::invokeMethod(registo, comando, Q_ARG(int, 1), Q_ARG(int, 1));
        QCoreApplication::processEvents();
        const ChildWindow *janela = WindowRegistry::find(QString::fromLatin1(forma));
        ASSERT_TRUE(janela);
        EXPECT_TRUE(primeiroTemLinhas(*janela));
        verificaMontantes(*janela, nomeIdioma(1));
        for (const ui::ScriptedDialogHost::Question &q : scriptedHost().asked())
            ADD_FAILURE() << ui::ScriptedDialogHost::kindName(q.kind).toStdString() << ": " << q.text.toStdString();
    }
    scriptedHost().reset();
    EXPECT_TRUE(semCentimos.isEmpty()) << semCentimos.join(QLatin1Char('\n')).toStdString();
}

// A row label, a state or a marker the code writes into a grid and leaves in Portuguese fails the
// first start's check of written texts; what reads alike in every language for a reason passes:
// the firm's stored names and words, figures, dates, a text the table gives in that language.
TEST(EscritosPorTraduzir, FailsATextLeftInPortugueseAndPassesTheFirmsData)
{
    struct Caso
    {
        int idioma;
        const char *texto;
        bool porTraduzir;
    };
    const Caso casos[] = {
        {2, "SALDO NO FIM DO MÊS:", true},  // a row label the table does not know
        {2, "s/ lançamentos", true},        // a marker the table translates
        {4, "Sim", true},                   // a yes/no word
        {2, "Betões do Vale, Lda.", false}, // a stored name
        {2, "Exemplo 12", false},           // stored words beside a figure
        {3, "Gestor da Qualidade", false},
        {2, "1 234,00", false},
        {2, "25/11/2026", false},
        {2, "jan/2026", false},             // the month label in the regional settings' language
        {2, "FF", false},                   // a document type: no word of three letters
        {3, "SALDO ACUMULADO:", false},     // Spanish says it as Portuguese does
    };
    const QStringList guardados = {QStringLiteral("Betões do Vale, Lda."), QStringLiteral("Exemplo"),
                                   QStringLiteral("Gestor da Qualidade")};
    FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
    // Each text as the label of a grid's row, read from the grid as the check reads a window.
    TextosJanelas textos;
    for (int i = 0; i < int(std::size(casos)); ++i) {
        QWidget janela;
        janela.resize(400, 200);
        auto *grelha = new ui::FlexGrid(&janela);
        grelha->setObjectName(QStringLiteral("MSFG"));
        grelha->resize(400, 200);
        grelha->setRows(2);
        grelha->setCols(2);
        grelha->setFixedRows(1);
        grelha->setFixedCols(1);
        grelha->setTextMatrix(1, 0, QString::fromUtf8(casos[i].texto));
        const QList<InspeccaoJanela::TextoMostrado> lidos = InspeccaoJanela::TextosDasCelulas(janela);
        ASSERT_EQ(lidos.size(), 1) << casos[i].texto;
        EXPECT_TRUE(lidos.front().legenda);
        const QString nome = QStringLiteral("frmCaso%1").arg(i);
        textos[nome][1] = lidos;
        textos[nome][casos[i].idioma] = lidos;
    }
    const QStringList falhas = escritosPorTraduzir(textos, guardados);
    FuncoesPublicas::setRegionalSettings(std::nullopt);
    for (int i = 0; i < int(std::size(casos)); ++i) {
        const QString janela = QStringLiteral("frmCaso%1 (").arg(i);
        const bool falhou = std::any_of(falhas.cbegin(), falhas.cend(), [&](const QString &f) { return f.startsWith(janela); });
        EXPECT_EQ(falhou, casos[i].porTraduzir) << casos[i].texto << "\n" << falhas.join(QLatin1Char('\n')).toStdString();
    }
}

// What the commands write themselves, away from any window the walk opens: the order note's
// refusals and its date, the payment note's lines, the Font window, and the file dialogs' words
// Qt's catalogues give wrong. Each reads in the user's language, not as the Portuguese one does.
TEST(TextosDosComandos, WhatTheHandlersWriteReadsInTheUsersLanguage)
{
    const auto repoe = qScopeGuard([] {
        IdiomaActual = 1;
        Linguagens2::CarregaTextos();
    });
    const auto escritos = [] {
        QStringList t;
        for (const bool fornecimento : {true, false})
            for (const auto falta : {NotaEncomenda::Falta::Obra, NotaEncomenda::Falta::Fornecimento,
                                     NotaEncomenda::Falta::Fornecedor, NotaEncomenda::Falta::NIF})
                t << NotaEncomenda::MensagemFalta(falta, fornecimento);
        t << NotaEncomenda::DataPorExtenso(QDate(2026, 3, 5));
        for (const char *tipo : {"FF", "CF", "FD", "XX"})
            t << EmissaoPagamentos::Descricao(QString::fromLatin1(tipo), 12, QStringLiteral("A-45"));
        frmLetra letra;
        t << letra.windowTitle() << letra.Label1->text() << letra.UserControl11->Caption() << letra.UserControl12->Caption()
          << letra.Ok->Caption();
        t << QCoreApplication::translate("QFileDialog", "Files of type:");
        return t;
    };
    IdiomaActual = 1;
    Linguagens2::CarregaTextos();
    const QStringList portugues = escritos();
    EXPECT_EQ(portugues.last(), QStringLiteral("Ficheiros do tipo:"));
    EXPECT_EQ(portugues[8], QStringLiteral("05 março 2026"));
    EXPECT_EQ(portugues[9], QStringLiteral("Fatura de Fornecedor nº 12 (V/ Refª A-45)"));
    for (const int idioma : {2, 3, 4}) {
        IdiomaActual = idioma;
        Linguagens2::CarregaTextos();
        const QStringList textos = escritos();
        ASSERT_EQ(textos.size(), portugues.size());
        for (qsizetype i = 0; i < textos.size(); ++i) {
            EXPECT_NE(textos[i], portugues[i]) << "language " << idioma << ": " << textos[i].toStdString();
        }
    }
}
