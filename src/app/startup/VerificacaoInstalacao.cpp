#include "app/startup/VerificacaoInstalacao.h"

#include "app/main/MenuPrincipal.h"
#include "app/main/frmMain.h"
#include "app/startup/FicheirosPrograma.h"
#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/WindowRegistry.h"
#include "firm/DefinicoesPrograma.h"
#include "help/DocumentosAjuda.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/ui/ScriptedDialogHost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextDocument>

#include <cstdio>
#include <memory>

namespace VerificacaoInstalacao {

namespace {

constexpr const char *verificacaoIdiomas[] = {"pt", "en", "es", "fr"};

// A button clicked as the user clicks it, one of the program's own drawn buttons too.
void verificacaoCarrega(QWidget *botao)
{
    if (auto *b = qobject_cast<QAbstractButton *>(botao))
        b->click();
    else if (auto *c = qobject_cast<CommandB *>(botao))
        Q_EMIT c->Click(CommandB::RatoClick);
    QCoreApplication::processEvents();
}

// One language's round: what failed, empty when nothing did.
QStringList verificacaoIdioma(int idioma, const QString &pdf, ui::ScriptedDialogHost &perguntas)
{
    QStringList falhas;
    DefinicoesPrograma::GravaNumero(QStringLiteral("Linguagem"), idioma);
    frmMain principal;
    ui::setDialogParent(&principal);
    principal.MDIForm_Load();
    principal.show();
    QCoreApplication::processEvents();
    if (!DbOrcamento.isOpen()
        || QFileInfo(CaminhoOrcamento).fileName() != FicheirosPrograma::NomeOrcamentoExemplo(float(idioma)))
        falhas << QStringLiteral("the example budget is not open (%1)").arg(CaminhoOrcamento);

    // The articles' listing, printed from the list's own print command to a PDF file.
    if (ChildWindow *artigos = WindowRegistry::open(QStringLiteral("frmArtigos"))) {
        QMetaObject::invokeMethod(artigos, "Imprimir");
        QCoreApplication::processEvents();
        QWidget *dialogo = WindowRegistry::find(QStringLiteral("frmImprimir"));
        if (dialogo) {
            perguntas.expectSaveFile(pdf);
            perguntas.driveModals([](QWidget &janela) {
                verificacaoCarrega(janela.findChild<QWidget *>(QStringLiteral("Ok")));
                return 1;
            });
            verificacaoCarrega(dialogo->findChild<QWidget *>(QStringLiteral("PDF")));
            perguntas.driveModals({});
            if (QWidget *aberto = WindowRegistry::find(QStringLiteral("frmImprimir")))
                aberto->close();
        } else {
            falhas << QStringLiteral("the print dialog did not open");
        }
    } else {
        falhas << QStringLiteral("the articles' list did not open");
    }
    if (!QFileInfo(pdf).isFile() || QFileInfo(pdf).size() == 0)
        falhas << QStringLiteral("no PDF was printed");

    // The help, as F1 opens it, over the document of the language.
    principal.Menus->executa(QStringLiteral("mnuHelpContents"));
    QCoreApplication::processEvents();
    if (!WindowRegistry::find(QStringLiteral("Tutorial2")))
        falhas << QStringLiteral("the help did not open");
    if (DocumentosAjuda::Ajuda(idioma).isEmpty())
        falhas << QStringLiteral("the help of the language is empty");

    for (const ui::ScriptedDialogHost::Question &q : perguntas.asked())
        if (q.kind != ui::ScriptedDialogHost::Kind::SaveFile)
            falhas << QStringLiteral("it asked: ") + q.text.left(200);
    perguntas.reset();
    principal.MDIForm_Unload();
    ui::setDialogParent(nullptr);
    return falhas;
}

} // namespace

int Executa(const QString &pasta)
{
    QDir().mkpath(pasta);
    // Each language's round is a first start, on settings and a data folder of its own in the
    // check's folder: the running user's language, last budget, recent files, example files and
    // example firm stay as they were. Nothing is told to the user's desktop, and what the rounds
    // would hand it (each PDF printed) is kept from it.
    const QString definicoesUtilizador = settings::configFolder();
    settings::setConfigFolder(QDir(pasta).filePath(QStringLiteral("definicoes")));
    FicheirosPrograma::setPastaDados(QDir(pasta).filePath(QStringLiteral("dados")));
    FicheirosPrograma::DefineRegistoTipos(false);
    shell::setDocumentOpener([](const QString &) { return true; });
    auto host = std::make_unique<ui::ScriptedDialogHost>();
    ui::ScriptedDialogHost &perguntas = *host;
    QStringList inesperadas;
    perguntas.setFailureHandler([&inesperadas](const QString &porque) { inesperadas << porque; });
    ui::setDialogHost(std::move(host));
    bool tudo = true;
    for (int idioma = 1; idioma <= 4; ++idioma) {
        const QString codigo = QString::fromLatin1(verificacaoIdiomas[idioma - 1]);
        const QString pdf = QDir(pasta).filePath(codigo + QStringLiteral(".pdf"));
        QStringList falhas = verificacaoIdioma(idioma, pdf, perguntas);
        falhas << inesperadas;
        inesperadas.clear();
        tudo = tudo && falhas.isEmpty();
        std::printf("%s: %s\n", qPrintable(codigo), falhas.isEmpty() ? "ok" : qPrintable(falhas.join(QStringLiteral("; "))));
    }
    std::fflush(stdout);
    ui::setDialogHost(nullptr);
    shell::setDocumentOpener({});
    FicheirosPrograma::DefineRegistoTipos(true);
    FicheirosPrograma::setPastaDados(QString());
    settings::setConfigFolder(definicoesUtilizador);
    return tudo ? 0 : 1;
}

} // namespace VerificacaoInstalacao
