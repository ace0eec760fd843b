// The budget's tools, the price database's security, the planning images folder, the firm's FTP
// folder and the help menu.
#include "app/main/frmMain.h"

#include "app/main/MenuPrincipal.h"
#include "app/main/ServicosExternos.h"
#include "common/ChildWindow.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "firm/BaseConfiguracao.h"
#include "firm/BasesFirma.h"
#include "help/DocumentosAjuda.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/fs/StoredPath.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QTextDocument>
#include <QUrl>

#include <exception>

namespace {

constexpr int ferramentasTextoPastaCriada = 5130;
constexpr int ferramentasTextoFtp = 5131;
constexpr int ferramentasTextoAjuda = 5132;
constexpr int ferramentasTextoPasta = 5133;

QString ferramentasDefinicao(const char *chave, const char *omissao)
{
    return settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QString::fromLatin1(chave),
                                QString::fromLatin1(omissao));
}

// The maker's addresses are settings, with these defaults.
QString ferramentasSitePortugues()
{
    return ferramentasDefinicao("EnderecoSitePT", "https://www.brevantix.com");
}

QString ferramentasSiteOutros()
{
    return ferramentasDefinicao("EnderecoSite", "https://www.brevantix.com/en");
}

QString ferramentasEmailSuporte()
{
    return ferramentasDefinicao("EnderecoEmailSuporte", "suporte@brevantix.com");
}

// The firm's FTP folder: its address and user from the firm's configuration. The password stays
// out of the address; the file manager asks for it.
QUrl ferramentasEnderecoFtp()
{
    const QString caminho = BaseConfiguracao::CaminhoFicheiro(PastaControlo);
    if (!BasesFirma::Existe(caminho))
        return {};
    db::Database configuracao = db::Database::open(caminho, db::Database::Mode::ReadOnly);
    db::Recordset rs = configuracao.openRecordset(QStringLiteral("SELECT * FROM configur"));
    if (rs.isEmpty())
        return {};
    rs.moveFirst();
    const QString endereco = rs.fieldIndex(QStringLiteral("ftp_URL")) >= 0 ? rs.value(QStringLiteral("ftp_URL")).toText().trimmed() : QString();
    const QString utilizador = rs.fieldIndex(QStringLiteral("filezilla_user")) >= 0
                                   ? rs.value(QStringLiteral("filezilla_user")).toText().trimmed()
                                   : QString();
    configuracao.close();
    if (endereco.isEmpty())
        return {};
    QUrl url(endereco.contains(QStringLiteral("://")) ? endereco : QStringLiteral("ftp://") + endereco);
    url.setPassword(QString());
    if (!utilizador.isEmpty() && url.userName().isEmpty())
        url.setUserName(utilizador);
    return url;
}

} // namespace

void frmMain::ligaComandosFerramentas()
{
    ligaGuardado(QStringLiteral("mnuAssinarPDF"), {}, [this] { ChamaOperacao(FormActivo(), "AssinarPDF"); });
    Menus->exigeOperacao(QStringLiteral("mnuAssinarPDF"), "AssinarPDF");
}

// The planning images live in a folder "Imagens" beside the price database.
void frmMain::mnuPastaImagens_Click()
{
    const QString pasta = QDir(QFileInfo(fs::localPath(CaminhoBaseDados)).absolutePath())
                              .filePath(QStringLiteral("Imagens"));
    if (!QFileInfo(pasta).isDir()) {
        if (!QDir().mkpath(pasta)) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(ferramentasTextoPasta) + QDir::toNativeSeparators(pasta));
            return;
        }
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(ferramentasTextoPastaCriada) + QDir::toNativeSeparators(pasta));
    }
    ServicosExternos::AbrePasta(pasta);
}

void frmMain::mnuAtalhos_Click()
{
    QStringList linhas;
    for (int texto = 4097; texto <= 4104; ++texto)
        linhas << Linguagens2::Traduz(texto);
    // These three were never translated.
    linhas << QStringLiteral("Ctrl+E - Cria preço composto Mat+Mo") << QStringLiteral("Ctrl+R - Diminui nível de capítulo ")
           << QStringLiteral("Ctrl+T - Aumenta nível de capítulo ") << QString();
    for (int texto = 4105; texto <= 4107; ++texto)
        linhas << Linguagens2::Traduz(texto);
    MsgBoxCentrada::MostraMensagem(linhas.join(QStringLiteral("\r\n")));
}

// The Portuguese interface gets the Portuguese site.
void frmMain::mnuHelpsite_Click()
{
    const bool portugues = Linguagens2::Traduz(101) == QLatin1String("Ficheiros");
    // With no browser or mail program to take the address, the user is told.
    if (!ServicosExternos::AbreEndereco(QUrl(portugues ? ferramentasSitePortugues() : ferramentasSiteOutros())))
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
}

void frmMain::mnuHelpMail_Click()
{
    QUrl correio;
    correio.setScheme(QStringLiteral("mailto"));
    correio.setPath(ferramentasEmailSuporte());
    if (!ServicosExternos::AbreEndereco(correio))
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
}

// The program's own help window stands in for the help viewer: it opens on the page of the window
// in front, or on the toolbar's when none is. F1 is the same command.
void frmMain::mnuHelpContents_Click()
{
    const int idioma = int(IdiomaActual);
    if (DocumentosAjuda::Ajuda(idioma).isEmpty()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(ferramentasTextoAjuda) + DocumentosAjuda::NomeFicheiro(idioma));
        return;
    }
    FormTutorial = FormActivo();
    WindowRegistry::open(QStringLiteral("Tutorial2"));
}

// The firm's FTP folder in the desktop's file manager, when the firm has one configured. The
// configured FTP program is not started: it would take the password on its command line.
void frmMain::AbreFTP()
{
    PastaControlo = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"),
                                         QStringLiteral("NomePastaDadosControlo"), QString());
    QUrl endereco;
    try {
        endereco = ferramentasEnderecoFtp();
    } catch (const std::exception &erro) {
        qWarning() << "The firm's configuration could not be read:" << erro.what();
    }
    if (endereco.isEmpty() || !ServicosExternos::AbreEndereco(endereco))
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(ferramentasTextoFtp));
}
