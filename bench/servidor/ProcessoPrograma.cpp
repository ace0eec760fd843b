#include "ProcessoPrograma.h"

#include "JanelasPrograma.h"
#include "app/main/MenuPrincipal.h"
#include "app/main/ServicosExternos.h"
#include "app/main/frmMain.h"
#include "app/startup/LinhaComandos.h"
#include "app/startup/Module1.h"
#include "commercial/payments/frmFPagamentos.h"
#include "commercial/suppliers/frmFDadosFornecedor.h"
#include "commercial/suppliers/frmFFornecimentos.h"
#include "commercial/suppliers/frmFListaFaturas.h"
#include "common/ChildWindow.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/WindowRegistry.h"
#include "common/grid/JanelaGrelha.h"
#include "common/grid/PopUp.h"
#include "commercial/suppliers/JanelaListaComercial.h"
#include "platform/ui/FlexGrid.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/monthly/frmCustosMaoObra.h"
#include "costcontrol/works/frmControleObras.h"
#include "firm/DefinicoesPrograma.h"
#include "firm/EmpresaExemplo.h"
#include "firm/EmpresasGrupo.h"
#include "guarantees/windows/frmGarantiasEditar.h"
#include "platform/db/Database.h"
#include "platform/secrets/SecretStore.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "quality/tasks/frmSGQTarefas2.h"
#include "support/ChaveiroEmFila.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocalSocket>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QThread>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace ProcessoPrograma {

namespace {

// The administrator's code of an installation that has stored none, which the rights window asks
// for first; the rights window itself is then closed by Cancel.
const QString kCodigoAdministrador = QStringLiteral("00000000");

// How long the process waits for the benchmark's next command.
constexpr int kEsperaComandoMs = 30 * 60 * 1000;

// An editor opened on a record, and saved as its OK button saves it, unchanged or with one field
// changed; a new record's editor shown and filled first, as the user types it before the key
// that saves.
struct Editor
{
    const char *nome;
    const char *forma;
    std::function<bool(ChildWindow &)> prepara; // sets the record; false when the firm has none
    std::function<void(ChildWindow &)> grava;
    std::function<bool(ChildWindow &)> enche = {}; // once shown, before the timed save; false: it cannot be
};

// A key pressed on a control, as the keyboard sends it.
void programaTecla(QWidget *alvo, Qt::Key tecla)
{
    QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(alvo, &e);
}

// A new supplier invoice of the first supplier, of one line on the first site, each run's its
// own reference.
bool programaEncheFatura(ChildWindow &j)
{
    auto &f = static_cast<frmFListaFaturas &>(j);
    static int vez = 0;
    QApplication::setActiveWindow(f.window());
    QCoreApplication::processEvents();
    f.Combo3->setCurrentIndex(f.Combo3->findData(QStringLiteral("FF")));
    f.Combo3_Click();
    if (f.Combo1->count() == 0)
        return false;
    f.Combo1->setCurrentIndex(0);
    f.Combo1_Click(0);
    f.Text2->setText(QStringLiteral("BENCH %1/%2").arg(QCoreApplication::applicationPid()).arg(++vez));
    f.MSFG->select(1, frmFListaFaturas::colObra, 1, frmFListaFaturas::colObra);
    f.MSFG_EnterCell();
    if (f.Combo4->count() < 2)
        return false;
    f.Combo4->setCurrentIndex(1);
    f.Combo4_LostFocus();
    f.MSFG->select(1, frmFListaFaturas::colSemIva, 1, frmFListaFaturas::colSemIva);
    int f2 = 113;
    f.MSFG_KeyDown(f2, 0);
    f.TXT->setText(QStringLiteral("100"));
    // The figure is taken as the box loses the focus, a moment after.
    f.MSFG->setFocus();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    return true;
}

// The example work's hours this month typed in their box (another figure than the one shown).
bool programaEncheHoras(ChildWindow &j)
{
    auto &w = static_cast<frmCustosMaoObra &>(j);
    for (int r = 2; r < w.MSFG->Rows(); ++r)
        if (w.MSFG->TextMatrix(r, frmCustosMaoObra::ColObra) == EmpresaExemplo::CodigoObra) {
            QApplication::setActiveWindow(w.window());
            QCoreApplication::processEvents();
            w.MSFG->select(r, frmCustosMaoObra::ColHoras, r, frmCustosMaoObra::ColHoras);
            w.MSFG->setFocus();
            programaTecla(w.MSFG, Qt::Key_F2);
            if (!w.TXT->isVisibleTo(&w))
                return false;
            const QString antes = w.MSFG->TextMatrix(r, frmCustosMaoObra::ColHoras);
            w.TXT->setText(antes == QLatin1String("7") ? QStringLiteral("8") : QStringLiteral("7"));
            w.TXT->setFocus();
            return true;
        }
    return false;
}

qint64 programaPrimeiro(const QString &sql)
{
    const QString pasta = EmpresasGrupo::PastaControloEmpresa(EmpresasGrupo::IndicePorNome(EmpresasGrupo::EmpresaActiva()));
    db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(pasta), db::Database::Mode::ReadOnly);
    return base.scalar(sql).toLong();
}

bool programaPreparaFornecedor(ChildWindow &j)
{
    const qint64 n = programaPrimeiro(QStringLiteral("SELECT min(fornecedor) FROM Fornecedores"));
    j.setProperty("NFornecedor", n);
    j.setProperty("PesquisaDesligada", true);
    return n > 0;
}

bool programaPreparaGarantia(ChildWindow &j)
{
    const qint64 n = programaPrimeiro(QStringLiteral("SELECT min(ID) FROM garantias"));
    j.setProperty("Id", n);
    return n > 0;
}

const std::vector<Editor> &programaEditores()
{
    static const std::vector<Editor> editores = {
        {"a work's record", "frmControleObras",
         [](ChildWindow &j) {
             j.setProperty("CODIGOOBRA", EmpresaExemplo::CodigoObra);
             return true;
         },
         [](ChildWindow &j) { static_cast<frmControleObras &>(j).Ok_Click(); }},
        {"a supplier's record", "frmFDadosFornecedor", programaPreparaFornecedor,
         [](ChildWindow &j) { static_cast<frmFDadosFornecedor &>(j).Ok_Click(); }},
        {"a guarantee", "frmGarantiasEditar", programaPreparaGarantia,
         [](ChildWindow &j) { static_cast<frmGarantiasEditar &>(j).Ok_Click(); }},
        // Each run saves another value than the one it found, so that every save writes.
        {"a supplier's address", "frmFDadosFornecedor", programaPreparaFornecedor,
         [](ChildWindow &j) {
             auto &f = static_cast<frmFDadosFornecedor &>(j);
             const QString morada = QStringLiteral("Rua do Ensaio 1");
             f.Text2->setText(f.Text2->text() == morada ? QStringLiteral("Rua do Ensaio 2") : morada);
             f.Ok_Click();
         }},
        {"a guarantee's amount", "frmGarantiasEditar", programaPreparaGarantia,
         [](ChildWindow &j) {
             // The initial value: the guarantee and its year's change are written.
             auto &g = static_cast<frmGarantiasEditar &>(j);
             g.Text5->setText(FuncoesPublicas::FormataNumero(FuncoesPublicas::LeNumero(g.Text5->text().trimmed()).value_or(0) + 1, 2));
             g.Ok_Click();
         }},
        // The saves the user makes most besides: a supplier invoice's Aceitar, a work's monthly
        // hours ended by Enter, a new quality task's Ok; each typed first, untimed.
        {"a supplier invoice (Aceitar)", "frmFListaFaturas",
         [](ChildWindow &j) {
             j.setProperty("ECliente", false);
             j.setProperty("nfornecimento", qint64(0));
             j.setProperty("nomefornecedor", QString());
             return true;
         },
         [](ChildWindow &j) { static_cast<frmFListaFaturas &>(j).Ok_Click(); }, programaEncheFatura},
        {"a work's monthly hours (Enter)", "frmCustosMaoObra", [](ChildWindow &) { return true; },
         [](ChildWindow &j) {
             // Enter moves on, and the figure is stored as the box loses the focus, a moment after.
             programaTecla(static_cast<frmCustosMaoObra &>(j).TXT, Qt::Key_Return);
             for (int i = 0; i < 5; ++i)
                 QCoreApplication::processEvents();
         },
         programaEncheHoras},
        {"a new quality task (Ok)", "frmSGQTarefas2",
         [](ChildWindow &j) {
             j.setProperty("NOVATAREFA", true);
             return true;
         },
         [](ChildWindow &j) { static_cast<frmSGQTarefas2 &>(j).Ok_Click(); },
         [](ChildWindow &j) {
             static_cast<frmSGQTarefas2 &>(j).Proc->setText(QStringLiteral("PR07"));
             return true;
         }},
    };
    return editores;
}

// A step in a long list the user does once it is open: the list opened by its menu row first,
// untimed, and the step then timed to its rows painted.
struct PassoLista
{
    const char *nome;
    const char *linha; // the menu row
    const char *forma;
    std::function<void(JanelaListaComercial &)> faz;
};

const std::vector<PassoLista> &programaPassosLista()
{
    static const std::vector<PassoLista> passos = {
        // A key that keeps the documents of one supplier in five of the generated firm's.
        {"supplier documents: a filter key", "mnufornecimentos", "frmFFornecimentos",
         [](JanelaListaComercial &j) {
             j.AbreFiltro('7');
             j.Text1_KeyDown('7');
         }},
        {"supplier documents: only to pay", "mnufornecimentos", "frmFFornecimentos",
         [](JanelaListaComercial &j) { static_cast<frmFFornecimentos &>(j).Check2->click(); }},
        {"supplier documents: sort", "mnufornecimentos", "frmFFornecimentos",
         [](JanelaListaComercial &j) { j.OrdenaCabecalho(frmFFornecimentos::colNumero); }},
        {"payments: sort", "mnupagamentos", "frmFPagamentos", [](JanelaListaComercial &j) { j.OrdenaCabecalho(frmFPagamentos::colNumero); }},
    };
    return passos;
}

// Where the process stands towards the benchmark.
enum class Fase {
    Arranque, // starting: told once the window is shown and the loop waits
    Accao,    // a command is queued, or running
    Espera,   // a timed step ran: told done once the loop waits
};

struct Estado
{
    QLocalSocket socket;
    ui::ScriptedDialogHost *perguntas = nullptr;
    Fase fase = Fase::Arranque;
    bool aLer = false;
    // The timed step: the windows shown before it, whether it showed a modal one, the row it
    // opens, and the layer's counts at its start.
    int antes = 0;
    qsizetype previsoes = 0;
    bool feitoDito = false; // the step's end was told (by a modal window, once shown)
    bool codigoDado = false;
    QByteArray linha;
    bool abre = true;
    quint64 instrucoes = 0;
    quint64 trocas = 0;
    int avisos = 0; // the notices shown before the step
};

Estado *programaEstado = nullptr;

// The main window's notice of waits, as the user sees it, counted: how many times it showed.
class AvisosContados final : public db::ServerWaitObserver
{
public:
    explicit AvisosContados(db::ServerWaitObserver &principal) : m_principal(principal) {}
    void serverWaitBegins(const db::ServerAddress &s) noexcept override
    {
        ++mostrados;
        m_principal.serverWaitBegins(s);
    }
    void serverWaitEnds(const db::ServerAddress &s) noexcept override { m_principal.serverWaitEnds(s); }
    db::ServerWaitObserver &principal() { return m_principal; }
    int mostrados = 0;

private:
    db::ServerWaitObserver &m_principal;
};
std::unique_ptr<AvisosContados> programaAvisos;

int programaMostrados()
{
    return programaAvisos ? programaAvisos->mostrados : 0;
}

frmMain *programaPrincipal()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = dynamic_cast<frmMain *>(w))
            return m;
    return nullptr;
}

// The program's windows on screen: the main window's documents, and the windows of their own
// (a module's copy shows its window alone).
int programaJanelas()
{
    int n = 0;
    if (frmMain *m = programaPrincipal(); m && m->MDIArea)
        for (const QMdiSubWindow *s : m->MDIArea->subWindowList())
            n += s->isVisible() ? 1 : 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if ((dynamic_cast<ChildWindow *>(w) || qobject_cast<QDialog *>(w)) && w->isVisible())
            ++n;
    return n;
}

// The start is over and its window shown: the main window, or in a copy of the program its
// module's window, painted with its rows.
bool programaMostrado()
{
    const frmMain *m = programaPrincipal();
    if (!m || !m->ArranqueMostrado())
        return false;
    if (const LinhaComandos::ModuloSGQ *modulo = LinhaComandos::Modulo(Module1::LinhaComando())) {
        QWidget *janela = WindowRegistry::find(modulo->janela);
        if (!janela || !janela->isVisible())
            return false;
        janela->repaint();
        return true;
    }
    return m->isVisible() || programaJanelas() > 0;
}

} // namespace

void FechaJanelas()
{
    if (frmMain *m = programaPrincipal(); m && m->MDIArea)
        m->MDIArea->closeAllSubWindows();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (dynamic_cast<ChildWindow *>(w) && w->isVisible())
            w->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

namespace {

void programaExecuta(const QByteArray &comando);

// Waits for the benchmark's next command and queues it; the loop may be about to wait.
void programaProximo()
{
    Estado &e = *programaEstado;
    e.aLer = true;
    const std::optional<QByteArray> comando = LeLinha(e.socket, kEsperaComandoMs);
    e.aLer = false;
    e.fase = Fase::Accao;
    if (!comando || *comando == "fim") {
        // The main window's own notice is given back before it goes.
        if (programaAvisos && db::serverWaitObserverInstalled() == programaAvisos.get())
            db::setServerWaitObserver(&programaAvisos->principal());
        QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        return;
    }
    QMetaObject::invokeMethod(qApp, [c = *comando] { programaExecuta(c); }, Qt::QueuedConnection);
}

// The timed step is done: whether it opened a window, and what it asked of the server.
void programaFeito(bool aberta)
{
    Estado &e = *programaEstado;
    e.feitoDito = true;
    EscreveLinha(e.socket, "feito " + QByteArray(aberta ? "1 " : "0 ") + QByteArray::number(db::statementsPrepared() - e.instrucoes) + ' '
                               + QByteArray::number(db::serverExchanges() - e.trocas) + ' ' + QByteArray::number(programaMostrados() - e.avisos));
}

// The loop is about to wait for the user: the start, or the timed step, is done. A loop run inside
// the work (the keyring's answer, a question's) waits for no user.
void programaParado()
{
    Estado &e = *programaEstado;
    if (e.aLer || QThread::currentThread()->loopLevel() > 1)
        return;
    if (e.fase == Fase::Arranque) {
        if (!programaMostrado())
            return;
        EscreveLinha(e.socket, "arrancou " + QByteArray::number(db::statementsPrepared()) + ' ' + QByteArray::number(db::serverExchanges()) + ' '
                                   + QByteArray::number(programaMostrados()));
        // From here on the notices the main window shows are counted step by step.
        if (db::ServerWaitObserver *principal = db::serverWaitObserverInstalled(); principal && !programaAvisos) {
            programaAvisos = std::make_unique<AvisosContados>(*principal);
            db::setServerWaitObserver(programaAvisos.get());
        }
    } else if (e.fase == Fase::Espera) {
        if (e.perguntas)
            e.perguntas->driveModals({});
        // A printout's window is its preview, asked of the dialog host (which draws none here).
        const bool previsao = e.perguntas && e.perguntas->previews().size() > e.previsoes;
        if (!e.feitoDito)
            programaFeito(!e.abre || previsao || programaJanelas() > e.antes);
    } else {
        return;
    }
    programaProximo();
}

// What the row's command does, as the menus do it.
void programaAbreLinha(const QByteArray &linha)
{
    frmMain *m = programaPrincipal();
    if (QAction *a = m && m->Menus ? m->Menus->accao(QString::fromLatin1(linha)) : nullptr) {
        a->setEnabled(true);
        a->trigger();
    } else {
        WindowRegistry::open(QString::fromLatin1(linha));
    }
}

void programaExecuta(const QByteArray &comando)
{
    Estado &e = *programaEstado;
    FechaJanelas();
    const QList<QByteArray> partes = comando.split(' ');
    std::function<void()> accao;
    e.abre = true;
    ChildWindow *editor = nullptr;
    if (partes.size() == 2 && partes[0] == "abre") {
        e.linha = partes[1];
        accao = [linha = partes[1]] { programaAbreLinha(linha); };
    } else if (partes.size() == 2 && partes[0] == "obra") {
        // The works register opened first, untimed: the command on its first work's row is timed.
        e.linha = partes[1];
        programaAbreLinha("mnuobras");
        QCoreApplication::processEvents();
        const QPointer<ChildWindow> registo(WindowRegistry::find(QStringLiteral("frmControle")));
        // The row the user clicked is the grid's current one.
        if (auto *grelha = dynamic_cast<JanelaGrelha *>(registo.data()); grelha && grelha->MSFG && grelha->MSFG->Rows() > 1)
            grelha->MSFG->setRow(1);
        if (registo)
            accao = [registo, metodo = partes[1]] {
                if (registo)
                    QMetaObject::invokeMethod(registo, metodo.constData(), Q_ARG(int, 1), Q_ARG(int, 1));
            };
    } else if (partes.size() == 2 && partes[0] == "lista") {
        const int n = partes[1].toInt();
        if (n >= 0 && n < NumeroPassosLista()) {
            const PassoLista &p = programaPassosLista()[std::size_t(n)];
            e.linha = p.linha;
            programaAbreLinha(p.linha);
            QCoreApplication::processEvents();
            const QPointer<JanelaListaComercial> lista(qobject_cast<JanelaListaComercial *>(WindowRegistry::find(QString::fromLatin1(p.forma))));
            if (lista) {
                lista->repaint();
                e.abre = false;
                accao = [lista, n] {
                    if (!lista)
                        return;
                    programaPassosLista()[std::size_t(n)].faz(*lista);
                    lista->repaint();
                };
            }
        }
    } else if (partes.size() == 3 && partes[0] == "editor") {
        // Made and given its record before the timed step: its opening, or its save, is timed.
        const int n = partes[1].toInt();
        if (n >= 0 && n < NumeroEditores())
            editor = WindowRegistry::create(QString::fromLatin1(programaEditores()[std::size_t(n)].forma));
        if (editor && !programaEditores()[std::size_t(n)].prepara(*editor)) {
            delete editor;
            editor = nullptr;
        }
        const QPointer<ChildWindow> janela(editor);
        if (janela && partes[2] == "abre") {
            accao = [janela] {
                if (janela)
                    WindowRegistry::show(janela);
            };
        } else if (janela) {
            WindowRegistry::show(janela);
            QCoreApplication::processEvents();
            const Editor &ed = programaEditores()[std::size_t(n)];
            if (ed.enche && !ed.enche(*janela)) {
                // Nothing to type it on: the row says it saved nothing.
                delete janela.data();
            } else {
                e.abre = false;
                accao = [janela, n] {
                    if (janela)
                        programaEditores()[std::size_t(n)].grava(*janela);
                };
            }
        }
    }
    EscreveLinha(e.socket, "marca");
    if (LeLinha(e.socket, kEsperaComandoMs) != QByteArray("vai")) {
        QCoreApplication::exit(0);
        return;
    }
    e.antes = programaJanelas();
    e.previsoes = e.perguntas ? e.perguntas->previews().size() : 0;
    e.feitoDito = false;
    e.codigoDado = false;
    // What was done before is one act, the step the next: the notice counts the step's waits alone.
    db::serverWorkDone();
    e.instrucoes = db::statementsPrepared();
    e.trocas = db::serverExchanges();
    e.avisos = programaMostrados();
    // Every window run modally is shown, painted and closed by Cancel: the rights window's code is
    // given first.
    if (e.perguntas)
        e.perguntas->driveModals([](QWidget &caixa) {
            Estado &s = *programaEstado;
            if (auto *codigo = caixa.findChild<QLineEdit *>(QStringLiteral("TXT")); codigo && s.linha == "mnuConfigurar" && !s.codigoDado) {
                codigo->setText(kCodigoAdministrador);
                s.codigoDado = true;
                return int(QDialog::Accepted);
            }
            // Its opening ends once it is shown and painted: what its caller does after it closes
            // (a list read again) is no part of it.
            QCoreApplication::processEvents();
            if (!s.feitoDito)
                programaFeito(true);
            return int(QDialog::Rejected);
        });
    if (accao)
        accao();
    else
        e.abre = true;
    e.fase = Fase::Espera;
}

} // namespace

bool EPrograma()
{
    return !qEnvironmentVariableIsEmpty(VariavelCanal);
}

std::optional<QByteArray> LeLinha(QLocalSocket &socket, int ms)
{
    QElapsedTimer relogio;
    relogio.start();
    while (!socket.canReadLine()) {
        const qint64 falta = ms - relogio.elapsed();
        if (falta <= 0 || socket.state() != QLocalSocket::ConnectedState || !socket.waitForReadyRead(int(falta)))
            if (!socket.canReadLine())
                return std::nullopt;
    }
    return socket.readLine().trimmed();
}

void EscreveLinha(QLocalSocket &socket, const QByteArray &linha)
{
    socket.write(linha + '\n');
    socket.flush();
    socket.waitForBytesWritten(10000);
}

int NumeroPassosLista()
{
    return int(programaPassosLista().size());
}

const char *NomePassoLista(int n)
{
    return programaPassosLista()[std::size_t(n)].nome;
}

int NumeroEditores()
{
    return int(programaEditores().size());
}

const char *NomeEditor(int n)
{
    return programaEditores()[std::size_t(n)].nome;
}

int Corre(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevantix"));
    QApplication::setOrganizationName(QStringLiteral("Brevantix"));
    QApplication::setDesktopFileName(QStringLiteral("brevantix"));
    // The run's own settings and data, never the user's.
    settings::setConfigFolder(qEnvironmentVariable(VariavelDefinicoes));
    DefinicoesPrograma::setPastaDados(qEnvironmentVariable(VariavelDados));
    // The server's password is kept as a workstation's keyring keeps it, which answers queued,
    // as the system's does: each session the pool lends asks it in an event loop of its own.
    secrets::setSecretStore(std::make_unique<ChaveiroEmFila>());
    if (const QString endereco = qEnvironmentVariable(VariavelEndereco); !endereco.isEmpty())
        secrets::secretStore().write(db::ServerAddress::fromText(endereco).secretKey(), qEnvironmentVariable("BREVANTIX_TEST_DB_PASSWORD"));
    auto dialogos = std::make_unique<ui::ScriptedDialogHost>();
    dialogos->setFailureHandler([](const QString &) {});
    ui::ScriptedDialogHost *perguntas = dialogos.get();
    ui::setDialogHost(std::move(dialogos));
    // A copy of the program starts as the menu starts it; nothing else outside is opened.
    ServicosExternos::DefineSubstitutos({{}, [](const QString &) { return true; }, [](const QUrl &) { return true; }});
    // A menu a window pops up is shown, painted and left as Escape leaves it.
    PopUp::DefineExecutorMenu([](QMenu &menu) {
        menu.popup(QPoint(100, 100));
        QCoreApplication::processEvents();
        menu.hide();
        return static_cast<QAction *>(nullptr);
    });
    registerProgramWindows();

    auto estado = std::make_unique<Estado>();
    programaEstado = estado.get();
    estado->perguntas = perguntas;
    estado->socket.connectToServer(qEnvironmentVariable(VariavelCanal));
    if (!estado->socket.waitForConnected(10000)) {
        std::fprintf(stderr, "the benchmark's socket could not be reached\n");
        return 3;
    }
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, qApp, programaParado);
    const int resultado = Module1::Main();
    programaAvisos.reset();
    programaEstado = nullptr;
    estado.reset();
    ui::setDialogHost(nullptr);
    return resultado;
}

} // namespace ProcessoPrograma
