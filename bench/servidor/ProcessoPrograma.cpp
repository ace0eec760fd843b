#include "ProcessoPrograma.h"

#include "JanelasPrograma.h"
#include "app/main/MenuPrincipal.h"
#include "app/main/ServicosExternos.h"
#include "app/main/frmMain.h"
#include "app/startup/Module1.h"
#include "commercial/suppliers/frmFDadosFornecedor.h"
#include "common/ChildWindow.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/WindowRegistry.h"
#include "common/grid/JanelaGrelha.h"
#include "common/grid/PopUp.h"
#include "platform/ui/FlexGrid.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/works/frmControleObras.h"
#include "firm/DefinicoesPrograma.h"
#include "firm/EmpresaExemplo.h"
#include "firm/EmpresasGrupo.h"
#include "guarantees/windows/frmGarantiasEditar.h"
#include "platform/db/Database.h"
#include "platform/secrets/SecretStore.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ScriptedDialogHost.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocalSocket>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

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
// changed.
struct Editor
{
    const char *nome;
    const char *forma;
    std::function<bool(ChildWindow &)> prepara; // sets the record; false when the firm has none
    std::function<void(ChildWindow &)> grava;
};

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
    };
    return editores;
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
};

Estado *programaEstado = nullptr;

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

bool programaMostrado()
{
    const frmMain *m = programaPrincipal();
    return (m && m->isVisible()) || programaJanelas() > 0;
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
                               + QByteArray::number(db::serverExchanges() - e.trocas));
}

// The loop is about to wait for the user: the start, or the timed step, is done.
void programaParado()
{
    Estado &e = *programaEstado;
    if (e.aLer)
        return;
    if (e.fase == Fase::Arranque) {
        if (!programaMostrado())
            return;
        EscreveLinha(e.socket, "arrancou " + QByteArray::number(db::statementsPrepared()) + ' ' + QByteArray::number(db::serverExchanges()));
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
            e.abre = false;
            accao = [janela, n] {
                if (janela)
                    programaEditores()[std::size_t(n)].grava(*janela);
            };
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
    e.instrucoes = db::statementsPrepared();
    e.trocas = db::serverExchanges();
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
    // The server's password is kept as a workstation's keyring keeps it.
    secrets::setSecretStore(std::make_unique<secrets::MemorySecretStore>());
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
    programaEstado = nullptr;
    estado.reset();
    ui::setDialogHost(nullptr);
    return resultado;
}

} // namespace ProcessoPrograma
