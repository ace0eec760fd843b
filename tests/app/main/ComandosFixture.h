/*
 * Supplies the command tests with a real frmMain whose effects can be read back as lists of
 * strings. Commands sent through the menu or toolbar end in a JanelaGravadora, which notes the
 * operation called, or in one of the substitutes for external services, which note what would have
 * been started. SetUp puts the registry and the substitutes in place before the main window is
 * built, and TearDown destroys the window before taking them away. Tests add a budget or user
 * rights only when they need them.
 */
#pragma once

#include "app/FixtureApp.h"

#include "app/main/MenuPrincipal.h"
#include "app/main/ServicosExternos.h"
#include "app/main/frmMain.h"
#include "common/ChildWindow.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/WindowRegistry.h"
#include "storage/BasesDeDados.h"
#include "support/Fixture.h"

#include <QAction>
#include <QMdiArea>

#include <memory>

// A child window that records every public operation called on it, once per call.
class JanelaGravadora : public ChildWindow
{
    Q_OBJECT

public:
    explicit JanelaGravadora(const QString &nome)
        : ChildWindow(nome)
    {
    }

    // Kept in call order and never cleared by the window itself, so a test that checks several
    // steps clears it between them.
    QStringList chamadas;

    // Q_INVOKABLE puts these operations in the meta-object, where they are found by name. Spelling
    // and case therefore matter, as in colar and google, and a renamed method would make its
    // command unavailable.
    Q_INVOKABLE void Imprimir() { chamadas << QStringLiteral("Imprimir"); }
    Q_INVOKABLE void Actualizar() { chamadas << QStringLiteral("Actualizar"); }
    Q_INVOKABLE void AumentaNivel() { chamadas << QStringLiteral("AumentaNivel"); }
    Q_INVOKABLE void DiminuiNivel() { chamadas << QStringLiteral("DiminuiNivel"); }
    Q_INVOKABLE void Copiar() { chamadas << QStringLiteral("Copiar"); }
    Q_INVOKABLE void colar() { chamadas << QStringLiteral("colar"); }
    Q_INVOKABLE void VerMargens() { chamadas << QStringLiteral("VerMargens"); }
    Q_INVOKABLE void OcultarMargens() { chamadas << QStringLiteral("OcultarMargens"); }
    Q_INVOKABLE void VerPrecosDirectos() { chamadas << QStringLiteral("VerPrecosDirectos"); }
    Q_INVOKABLE void VerComposicao() { chamadas << QStringLiteral("VerComposicao"); }
    Q_INVOKABLE void Precoemfalta() { chamadas << QStringLiteral("Precoemfalta"); }
    Q_INVOKABLE void Procurar() { chamadas << QStringLiteral("Procurar"); }
    Q_INVOKABLE void google() { chamadas << QStringLiteral("google"); }
    Q_INVOKABLE void MSFG_DblClick() { chamadas << QStringLiteral("MSFG_DblClick"); }
    Q_INVOKABLE void VerificacaoOrtografica() { chamadas << QStringLiteral("VerificacaoOrtografica"); }
    Q_INVOKABLE void Planeamento() { chamadas << QStringLiteral("Planeamento"); }
    Q_INVOKABLE void AssinarPDF() { chamadas << QStringLiteral("AssinarPDF"); }
    Q_INVOKABLE void VistaExpandida() { chamadas << QStringLiteral("VistaExpandida"); }
    Q_INVOKABLE void VistaExpandida2() { chamadas << QStringLiteral("VistaExpandida2"); }
    Q_INVOKABLE void VistaNormal() { chamadas << QStringLiteral("VistaNormal"); }
    Q_INVOKABLE void artigosencolhidos(bool encolhidos)
    {
        // The argument is part of the entry, so a test can tell collapsing from expanding.
        chamadas << (encolhidos ? QStringLiteral("artigosencolhidos(true)") : QStringLiteral("artigosencolhidos(false)"));
    }
};

// The main window as built, without the start-up, with what it would start outside the program
// recorded instead, and the firm's rights store in a temporary folder.
class ComandosTest : public FixtureApp
{
protected:
    void SetUp() override
    {
        FixtureApp::SetUp();
        WindowRegistry::clear();
        // Program, folder and address, in that order. Returning true reports a successful start,
        // so the commands carry on as if it had happened.
        ServicosExternos::DefineSubstitutos({
            [this](const QString &programa, const QStringList &argumentos) {
                // Joined with spaces, so a start without arguments is recorded as the bare program
                // path.
                copias << (QStringList{programa} + argumentos).join(QLatin1Char(' '));
                return true;
            },
            [this](const QString &pasta) {
                pastas << pasta;
                return true;
            },
            [this](const QUrl &endereco) {
                enderecos << endereco.toString();
                return true;
            },
        });
        // The windows the print and composition-view relays need besides the window in front.
        registaGravadora(QStringLiteral("frmImprimir"));
        registaGravadora(QStringLiteral("frmArtgActvRec3"));
        // Built only now, so that the registry and the substitutes are ready for whatever its
        // construction uses.
        principal = std::make_unique<frmMain>();
        principal->show();
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        principal->MDIArea->closeAllSubWindows();
        // Runs the deletions that closing windows put off with deleteLater, while the main window
        // still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        principal.reset();
        WindowRegistry::clear();
        // The substitutes hold a pointer to this fixture and must not outlive it.
        ServicosExternos::DefineSubstitutos({});
        FuncoesPublicas::FechaConfiguracao();
        // These modes and paths are globals. One left set would change which commands work in the
        // next test.
        ModoReorcamentacao = false;
        ModoObras = false;
        ModoControloCustos = false;
        TutorialActivo = false;
        VistaRevisor = false;
        ImpressaoDirecta = false;
        PastaDadosEmpresa.clear();
        PastaControlo.clear();
        FixtureApp::TearDown();
    }

    // A form whose windows record the calls they get; New makes one per opening.
    static void registaGravadora(const QString &nome, WindowRegistry::Policy politica = WindowRegistry::Policy::Shared)
    {
        // The name is captured by value because the registry calls the lambda long after this
        // function has returned.
        WindowRegistry::registerWindow(nome, QString(), politica, [nome] { return new JanelaGravadora(nome); });
    }

    // Registers the form and opens it. The events are processed so that the window is the one in
    // front when the caller goes on, and the result is null if the opened window is not a
    // recorder.
    JanelaGravadora *abreGravadora(const QString &nome)
    {
        registaGravadora(nome);
        auto *janela = qobject_cast<JanelaGravadora *>(WindowRegistry::open(nome));
        QCoreApplication::processEvents();
        return janela;
    }

    int abertas(const QString &nome) const { return int(WindowRegistry::loaded(nome).size()); }

    // A new budget (and the price database it reads) made by the program's creators and opened.
    void abreOrcamento(bool comCapitulo)
    {
        // Each path is set before its creator runs, since the creators take no arguments.
        CaminhoBaseDados = dados.path(QStringLiteral("Base.bdd"));
        BasesDeDados::CriarBaseDados();
        DbBaseDados = db::Database::open(CaminhoBaseDados);
        CaminhoOrcamento = dados.path(QStringLiteral("Obra.bvx"));
        BasesDeDados::CriarOrcamento();
        DbOrcamento = db::Database::open(CaminhoOrcamento);
        // The flag goes into Bold, which makes the line a chapter when true and a plain article
        // when false. Capitulo is 1 either way.
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Ordem, Art, Descricao, Capitulo, Bold) VALUES (1, '1', 'Muros', 1, ?)"),
                            {db::Value(comCapitulo)});
    }

    // The user's rights, stored in the firm's configuration database as the rights dialog would
    // (a user's first row brings the default rows with it).
    void concede(std::initializer_list<const char *> direitos, const char *valor = "1")
    {
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"),
                              QStringLiteral("NomePastaDadosControlo-Carvelo"), controlo.path());
        // Drops the configuration already open, so that the next reading of rights goes to the
        // folder just set.
        FuncoesPublicas::FechaConfiguracao();
        const QString caminho = controlo.path(QStringLiteral("carvelo.configur"));
        // A second call in the same test adds to the rights given before, because an existing file
        // is opened and not created anew.
        db::Database c = QFile::exists(caminho) ? db::Database::open(caminho) : db::Database::create(caminho);
        FuncoesPublicas::CriaTabelaConfUtilizadores(c);
        for (const char *direito : direitos)
            FuncoesPublicas::GravaValorUtilizador(c, FuncoesPublicas::UtilizadorActual(), QString::fromLatin1(direito),
                                                  QString::fromLatin1(valor));
        // Closed before the commands read the rights through their own connection.
        c.close();
    }

    frmMain &m() { return *principal; }
    // False means the command was refused, for instance because the window in front lacks the
    // operation.
    bool executa(const char *nome) { return principal->Menus->executa(QString::fromLatin1(nome)); }

    std::unique_ptr<frmMain> principal;
    TempDir controlo;
    // What the commands would have started outside the program: program copies, folders and
    // addresses, each in order of request.
    QStringList copias;
    QStringList pastas;
    QStringList enderecos;
};
