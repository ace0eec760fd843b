/*
 * Shows the installed version beside the one published on the update server and says in words what
 * the comparison means. The first show runs Form_Load, which blanks parts of the main window and
 * goes on to IniciaInstalacao. That either reports that no address is set or sends the request,
 * whose answer comes back later through MostraResposta. Closing gives the main window back what
 * escondePrincipal(true) took, so the two calls of escondePrincipal must stay paired.
 */
#include "help/frmActualizarVersao.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace tw = ui::twips;

namespace {

constexpr int versaoTextoNaoVerificada = 6084;
constexpr int versaoTextoObter = 6085;

// Finds the main window by its object name among the top-level widgets. Gives null when there is
// none, and escondePrincipal then does nothing.
QWidget *versaoJanelaPrincipal()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmMain"))
            return w;
    return nullptr;
}

} // namespace

frmActualizarVersao::frmActualizarVersao(const VersaoPublicada::Versao &instalada, QWidget *parent)
    : ChildWindow(QStringLiteral("frmActualizarVersao"), parent)
    , m_instalada(instalada)
{
    setTag(QString::fromLatin1(TagSemSeparador));
    setWindowTitle(Linguagens2::Traduz(9522));

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto *coluna = new QVBoxLayout(Picture1);
    Label1 = new QLabel(Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(Picture1);
    Label2->setObjectName(QStringLiteral("Label2"));
    lblAction = new QLabel(Picture1);
    lblAction->setObjectName(QStringLiteral("lblAction"));
    lblAction->setWordWrap(true);
    lblAction->setMinimumHeight(tw::toPixelsY(900));
    CommandB::Propriedades botao;
    botao.BackColor = RGB(228, 232, 237);
    cmdCancel = new CommandB(botao, Picture1);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setFixedSize(tw::toPixelsX(1400), tw::toPixelsY(420));
    coluna->addWidget(Label1);
    coluna->addWidget(Label2);
    coluna->addWidget(lblAction);
    coluna->addLayout(BarraBotoes::Linha({cmdCancel}));
    auto *externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->addWidget(Picture1);
    resize(tw::toPixelsX(6600), tw::toPixelsY(2700));

    connect(cmdCancel, &CommandB::Click, this, [this] { cmdCancel_Click(); });
    DefineBotoesDialogo(cmdCancel, cmdCancel);
}

void frmActualizarVersao::showEvent(QShowEvent *event)
{
    ChildWindow::showEvent(event);
    // Qt sends a show event again when a hidden window is shown anew. A second Form_Load would
    // save the status texts already blanked and the panel already hidden, and closing could no
    // longer restore them.
    if (!m_carregada) {
        m_carregada = true;
        Form_Load();
    }
}

void frmActualizarVersao::Form_Load()
{
    move(tw::toPixelsX(LarguraPrincipal / 2) - width() / 2, tw::toPixelsY(AlturaPrincipal / 2) - height() / 2);
    escondePrincipal(true);

    QFont letra(QStringLiteral("Arial"));
    letra.setPointSize(9);
    for (QWidget *w : findChildren<QWidget *>()) {
        // Buttons and their direct children keep their own colours and font; the rest gets the
        // window's light background.
        if (qobject_cast<CommandB *>(w) || qobject_cast<CommandB *>(w->parentWidget()))
            continue;
        QPalette paleta = w->palette();
        paleta.setColor(QPalette::Window, QColor(250, 250, 247));
        w->setPalette(paleta);
        w->setAutoFillBackground(true);
        w->setFont(letra);
    }
    cmdCancel->setCaption(Linguagens2::Traduz(220));
    IniciaInstalacao();
}

void frmActualizarVersao::IniciaInstalacao()
{
    VersaoActual = m_instalada.Texto();
    Label1->setText(Linguagens2::Traduz(9523) + VersaoActual);
    // VersaoDisponivel is still empty on the first pass, so the label shows its caption alone
    // until a valid answer comes.
    Label2->setText(Linguagens2::Traduz(9524) + VersaoDisponivel);
    if (VersaoPublicada::Endereco().isEmpty()) {
        lblAction->setText(Linguagens2::Traduz(6086));
        return;
    }
    lblAction->clear();
    // The answer runs later on the UI thread. Passing this as the context keeps the lambda from
    // running on a destroyed window.
    VersaoPublicada::Pede(this, [this](const net::HttpResponse &resposta) { MostraResposta(resposta); });
}

void frmActualizarVersao::MostraResposta(const net::HttpResponse &resposta)
{
    const VersaoPublicada::Resultado resultado = VersaoPublicada::Avalia(resposta, m_instalada);
    if (resultado.publicada)
        VersaoDisponivel = resultado.publicada->Texto();
    Label2->setText(Linguagens2::Traduz(9524) + VersaoDisponivel);
    switch (resultado.estado) {
    case VersaoPublicada::Estado::NaoVerificada:
        lblAction->setText(Linguagens2::Traduz(versaoTextoNaoVerificada));
        // Leaves the method, not just the switch: publicada is unset in this state and is
        // dereferenced below. There, 9.4.0 installed with 10.1.0 published stores the setting,
        // while 11.0.0 published does not.
        return;
    case VersaoPublicada::Estado::Actualizada:
        lblAction->setText(Linguagens2::Traduz(9525));
        break;
    case VersaoPublicada::Estado::MaisRecente:
        lblAction->setText(Linguagens2::Traduz(9526).arg(VersaoActual)
                           + QStringLiteral("\r\n") + Linguagens2::Traduz(versaoTextoObter));
        break;
    }
    // The measurement-report editor explains what changed in its reports after the step to 10.
    if (m_instalada.maior == 9 && resultado.publicada->maior == 10)
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("AvisaAutos"),
                              QStringLiteral("1"));
}

void frmActualizarVersao::cmdCancel_Click()
{
    close();
}

void frmActualizarVersao::closeEvent(QCloseEvent *event)
{
    escondePrincipal(false);
    ChildWindow::closeEvent(event);
}

// The navigator panel and the status strip make way for the window while it is open.
void frmActualizarVersao::escondePrincipal(bool esconde)
{
    QWidget *principal = versaoJanelaPrincipal();
    if (!principal)
        return;
    // The labels are looked up on both calls, while the panel is kept from hiding to showing in a
    // QPointer, which turns null if the panel is deleted meanwhile.
    auto *estado1 = principal->findChild<QLabel *>(QStringLiteral("LabelPicS1"));
    auto *estado2 = principal->findChild<QLabel *>(QStringLiteral("LabelPicS2"));
    if (esconde) {
        m_navegador = principal->findChild<QWidget *>(QStringLiteral("Picture3"));
        // A panel that was already hidden stays hidden on closing.
        m_navegadorVisivel = m_navegador && m_navegador->isVisible();
        if (m_navegador)
            m_navegador->setVisible(false);
        if (estado1) {
            m_estado1 = estado1->text();
            estado1->clear();
        }
        if (estado2) {
            m_estado2 = estado2->text();
            estado2->clear();
        }
        return;
    }
    if (m_navegador && m_navegadorVisivel)
        m_navegador->setVisible(true);
    m_navegador.clear();
    // A text written to the strip while the window was open stays; the saved one fills the label
    // only if it is still blank.
    if (estado1 && estado1->text().isEmpty())
        estado1->setText(m_estado1);
    if (estado2 && estado2->text().isEmpty())
        estado2->setText(m_estado2);
}
