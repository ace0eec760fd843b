#include "common/FuncoesPublicasSistema.h"

#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/net/HttpClient.h"
#include "platform/shell/PrintJobDefaults.h"
#include "platform/ui/DialogHost.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>

namespace {

// How long, in milliseconds, a web service has to answer.
constexpr int sistemaTempoUrl = 15000;

// "Não foi possível aceder à pasta %1.", then "O servidor poderá não estar disponível. Deseja
// tentar novamente?" on a line of its own; after a wait in vain, "Ainda não foi possivel obter
// acesso ao servidor. Deseja tentar novamente?".
constexpr int kSistemaPastaInacessivel = 9962;
constexpr int kSistemaTentarNovamente = 9963;
constexpr int kSistemaAindaSemAcesso = 9964;

// Waits without blocking the screen's repainting, and without taking the user's input, so that
// no other command starts meanwhile.
void sistemaEspera(int ms)
{
    QEventLoop ciclo;
    QTimer::singleShot(ms, &ciclo, &QEventLoop::quit);
    ciclo.exec(QEventLoop::ExcludeUserInputEvents);
}

// The file is there now, and again after each of up to esperas waits of a second.
bool sistemaTentaAceder(const QString &path, int esperas)
{
    for (int i = 0; i < esperas && !QFileInfo::exists(path); ++i)
        sistemaEspera(1000);
    return QFileInfo::exists(path);
}

} // namespace

namespace Modulo_BrowseforFIle {

QString FiltroDialogo(const QString &filter)
{
    static const QRegularExpression separador(QStringLiteral("[|;]"));
    const QStringList partes = filter.split(separador);
    QStringList entradas;
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        const QString descricao = partes[i].trimmed();
        const QString padrao = partes[i + 1].trimmed();
        if (descricao.isEmpty() || padrao.isEmpty())
            continue;
        // The dialog takes the patterns from the parentheses that end an entry.
        const QString proprio = u'(' + padrao + u')';
        entradas << (descricao.endsWith(proprio) ? descricao : descricao + u' ' + proprio);
    }
    entradas << QStringLiteral("All Files (*)");
    return entradas.join(QStringLiteral(";;"));
}

QString ProcurarFicheiro(bool save, const QString &initialFolder, const QString &filter, const QString &title)
{
    const QString filtro = FiltroDialogo(filter);
    const std::optional<QString> escolhido = save ? ui::dialogHost().saveFile(title, initialFolder, filtro)
                                                  : ui::dialogHost().openFile(title, initialFolder, filtro);
    return escolhido.value_or(QString()).trimmed();
}

} // namespace Modulo_BrowseforFIle

namespace Impressora {

bool DefineCampoImpressora(const QString &printerName, int field, int value)
{
    if (!shell::printerExists(printerName))
        return false;
    return shell::setPrintJobDefault(printerName, field, value);
}

} // namespace Impressora

namespace ModuleIcon {

void DefineIconeJanela(QWidget *window, const QString &icon, bool alsoOwner)
{
    if (!window)
        return;
    QIcon imagem;
    for (const char *extensao : {".png", ".svg", ".ico"}) {
        const QString recurso = QStringLiteral(":/icons/") + icon + QLatin1String(extensao);
        if (QFileInfo::exists(recurso)) {
            imagem = QIcon(recurso);
            break;
        }
    }
    if (imagem.isNull())
        imagem = QApplication::windowIcon();
    if (imagem.isNull())
        return;
    if (alsoOwner) {
        QWidget *dono = window;
        while (dono->parentWidget())
            dono = dono->parentWidget();
        dono->window()->setWindowIcon(imagem);
    }
    window->setWindowIcon(imagem);
}

} // namespace ModuleIcon

namespace FuncoesPublicas {

QString RazaoPlanoNaoAberto(office::PlanOpen resultado, const QString &problema)
{
    switch (resultado) {
    case office::PlanOpen::Missing:
        return Linguagens2::Traduz(5975);
    case office::PlanOpen::NotXml:
        return Linguagens2::Traduz(5976);
    case office::PlanOpen::NotAPlan:
        return Linguagens2::Traduz(5977);
    case office::PlanOpen::BinaryPlan:
        return Linguagens2::Traduz(5978);
    case office::PlanOpen::TooLarge:
        return Linguagens2::Traduz(5979);
    case office::PlanOpen::NumberOutOfRange:
        return Linguagens2::Traduz(7440).arg(problema);
    case office::PlanOpen::Opened:
        break;
    }
    return {};
}

void PintaFundoBarra(QWidget *control, const QBrush &brush, int mode)
{
    if (!control)
        return;
    QWidget *alvo = nullptr;
    if (mode == 0)
        alvo = control;
    else if (mode == 1)
        alvo = control->findChild<QToolBar *>();
    if (!alvo)
        return;
    // A kind's palette holds for every widget of that kind, as a window class's brush did.
    QPalette paleta = QApplication::palette(alvo);
    paleta.setBrush(QPalette::Window, brush);
    QApplication::setPalette(paleta, alvo->metaObject()->className());
    alvo->setAutoFillBackground(true);
    alvo->setPalette(paleta);
}

std::optional<QString> ObtemTextoUrl(const QString &url)
{
    const net::HttpResponse resposta = net::httpGet(QUrl(url), sistemaTempoUrl);
    if (!resposta.ok())
        return std::nullopt;
    return resposta.text();
}

void AjustaAlturaListaCombo(QComboBox *combo, int rows)
{
    if (combo)
        combo->setMaxVisibleItems(qMax(1, rows));
}

bool VerificaAcessoPasta(const QString &path)
{
    if (QFileInfo::exists(path))
        return true;
    const QString pergunta = Linguagens2::Traduz(kSistemaPastaInacessivel).arg(QDir::toNativeSeparators(path))
                             + QLatin1Char('\n') + Linguagens2::Traduz(kSistemaTentarNovamente);
    if (MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::SimNao, QString()) != MsgBoxCentrada::Sim)
        return false;
    // Tested at once and after one, two, three and four seconds.
    if (sistemaTentaAceder(path, 4))
        return true;
    // Then as often as the user asks, three more seconds each time.
    while (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSistemaAindaSemAcesso), MsgBoxCentrada::SimNao, QString())
           == MsgBoxCentrada::Sim) {
        if (sistemaTentaAceder(path, 3))
            return true;
    }
    return false;
}

void RegistaTiposFicheiro(const QList<shell::FileType> &types)
{
    if (!shell::registerFileTypes(types, QCoreApplication::applicationFilePath()).isEmpty())
        shell::refreshFileTypeDatabases();
}

} // namespace FuncoesPublicas
