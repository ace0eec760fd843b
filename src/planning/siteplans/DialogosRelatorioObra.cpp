/*
 * Three small dialogs of the site plans: choosing how the works report is mailed, showing the
 * general report with a button to send it, and picking a preparation state. The first two do not
 * send anything themselves; they call functions that other code hands in through the Define
 * functions, and their send buttons are disabled while none has been set. The last two wait for
 * their first showEvent to fill themselves, so the caller can set their public values between
 * construction and display. Results go back through those values or through the sender called.
 */
#include "planning/siteplans/DialogosRelatorioObra.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "firm/BaseConfiguracao.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace relatoriosobra {

namespace {

// Held in a function's static so that it exists on first use, even when a sender is registered
// while other statics are still being set up. Empty means that no sender has been registered.
EnvioRelatorioObras &envioObras()
{
    static EnvioRelatorioObras envio;
    return envio;
}

EnvioRelatorioSemanal &envioSemanal()
{
    static EnvioRelatorioSemanal envio;
    return envio;
}

// Message numbers: the first text takes the recipient, the second the reason for the failure.
constexpr int kEnviado = 6642;
constexpr int kNaoEnviado = 6643;

void mensagem(const QString &texto)
{
    MsgBoxCentrada::MostraMensagem(texto, MsgBoxCentrada::Ok);
}

// Despite the name, true enables the button. The tooltip tells the user why a disabled one does
// not respond.
void indisponivel(CommandB *botao, bool disponivel)
{
    botao->setEnabled(disponivel);
    botao->setToolTip(disponivel ? QString() : Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
}

} // namespace

// A later call replaces the sender. Dialogs already open keep the button state they got when
// built, which is why the click handlers test again.
void DefineEnvioRelatorioObras(EnvioRelatorioObras envio)
{
    envioObras() = std::move(envio);
}

void DefineEnvioRelatorioSemanal(EnvioRelatorioSemanal envio)
{
    envioSemanal() = std::move(envio);
}

bool EnvioRelatorioObrasDisponivel()
{
    return bool(envioObras());
}

bool EnvioRelatorioSemanalDisponivel()
{
    return bool(envioSemanal());
}

} // namespace relatoriosobra

frmControleEmail::frmControleEmail() : ChildWindow(QStringLiteral("frmControleEmail"))
{
    setWindowTitle(Linguagens2::Traduz(8037));
    Option1 = new QRadioButton(Linguagens2::Traduz(8255), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(Linguagens2::Traduz(8256), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Check1 = new QCheckBox(Linguagens2::Traduz(8257), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    // The dialog opens on Option1 with the confirmation ticked but disabled. setChecked does not
    // emit clicked, so Option1_Click does not run here and the box has to be disabled by hand.
    Option1->setChecked(true);
    Check1->setChecked(true);
    Check1->setEnabled(false);
    Ok = CommandB::Novo(Linguagens2::Traduz(221), "Ok", this, true);
    Cancelar = CommandB::Novo(Linguagens2::Traduz(220), "Cancelar", this, true);
    relatoriosobra::indisponivel(Ok, relatoriosobra::EnvioRelatorioObrasDisponivel());

    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(Option1);
    coluna->addWidget(Option2);
    auto *recuo = new QHBoxLayout;
    recuo->addSpacing(ui::twips::toPixelsX(300));
    recuo->addWidget(Check1);
    coluna->addLayout(recuo);
    coluna->addStretch(1);
    coluna->addLayout(BarraBotoes::Linha({Ok, Cancelar}));
    connect(Option1, &QRadioButton::clicked, this, &frmControleEmail::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &frmControleEmail::Option2_Click);
    connect(Ok, &CommandB::Click, this, &frmControleEmail::Ok_Click);
    connect(Cancelar, &CommandB::Click, this, &frmControleEmail::Cancelar_Click);
    DefineBotoesDialogo(Ok, Cancelar);
    // The height of 0 gives way to the layout's minimum, so only the width is chosen here: 4500
    // twips are 300 pixels at 96 dpi.
    resize(QSize(ui::twips::toPixelsX(4500), 0).expandedTo(minimumSizeHint()));
}

void frmControleEmail::Option1_Click()
{
    Check1->setEnabled(false);
}

void frmControleEmail::Option2_Click()
{
    Check1->setEnabled(true);
}

// Both choices are read before the dialog closes, and the sender runs after that with the two
// values alone, so it does not depend on the dialog's controls.
void frmControleEmail::Ok_Click()
{
    if (!relatoriosobra::EnvioRelatorioObrasDisponivel())
        return;
    const bool geral = Option1->isChecked();
    // The tick counts even while the box is disabled.
    const bool confirma = Check1->isChecked();
    close();
    relatoriosobra::envioObras()(geral, confirma);
}

void frmControleEmail::Cancelar_Click()
{
    close();
}

frmControleRelatorioGeral::frmControleRelatorioGeral() : ChildWindow(QStringLiteral("frmControleRelatorioGeral"))
{
    setWindowTitle(Linguagens2::Traduz(8036));
    WebBrowser1 = new QTextBrowser(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    // A report is read, not browsed: links go nowhere and nothing is fetched.
    WebBrowser1->setOpenLinks(false);
    WebBrowser1->setOpenExternalLinks(false);
    CommandB1 = CommandB::Novo(Linguagens2::Traduz(8134), "CommandB1", this, true);
    Ok = CommandB::Novo(Linguagens2::Traduz(116), "Ok", this, true);
    relatoriosobra::indisponivel(CommandB1, relatoriosobra::EnvioRelatorioSemanalDisponivel());
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(WebBrowser1, 1);
    coluna->addLayout(BarraBotoes::Linha({CommandB1, Ok}));
    connect(CommandB1, &CommandB::Click, this, &frmControleRelatorioGeral::CommandB1_Click);
    connect(Ok, &CommandB::Click, this, &frmControleRelatorioGeral::Ok_Click);
    // Enter and Esc both leave: nothing is sent without its own button.
    DefineBotoesDialogo(Ok, Ok);
    resize(QSize(ui::twips::toPixelsX(12000), ui::twips::toPixelsY(8000)).expandedTo(minimumSizeHint()));
}

// A window gets a show event each time it is shown again, so the flag limits the loading to the
// first. It cannot happen in the constructor, where the caller has not yet set mensagem.
void frmControleRelatorioGeral::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    if (m_carregado)
        return;
    m_carregado = true;
    Form_Load();
}

// The member mensagem is the report's HTML. Inside this class it hides the function of the same
// name, which is why that one is called with its namespace.
void frmControleRelatorioGeral::Form_Load()
{
    WebBrowser1->setHtml(mensagem);
}

void frmControleRelatorioGeral::CommandB1_Click()
{
    if (!relatoriosobra::EnvioRelatorioSemanalDisponivel())
        return;
    // The recipient is read at each click, so a changed setting counts without reopening the
    // dialog. A missing or null setting reaches the sender as an empty text.
    const std::optional<db::Value> guardado = BaseConfiguracao::LeParametro(PastaControlo, QStringLiteral("DestinatarioRelatorioGeral"));
    const QString destinatario = guardado && !guardado->isNull() ? guardado->toText().trimmed() : QString();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A value here means failure: no value is success, an empty text is a failure the sender has
    // already explained, and other text is the reason to show.
    const std::optional<QString> falha = relatoriosobra::envioSemanal()(mensagem, destinatario);
    QApplication::restoreOverrideCursor();
    if (falha) {
        // The page stays, so that the user can try again.
        if (!falha->isEmpty())
            relatoriosobra::mensagem(Linguagens2::Traduz(relatoriosobra::kNaoEnviado).arg(*falha));
        return;
    }
    relatoriosobra::mensagem(Linguagens2::Traduz(relatoriosobra::kEnviado).arg(destinatario));
    close();
}

void frmControleRelatorioGeral::Ok_Click()
{
    close();
}

frmControlePreparacaoEditar::frmControlePreparacaoEditar() : ChildWindow(QStringLiteral("frmControlePreparacaoEditar"))
{
    setWindowTitle(QStringLiteral("Form1"));
    // Builds one option with its object name and translated caption, so that the four differ only
    // in those two.
    const auto opcao = [this](const char *nome, int texto) {
        auto *o = new QRadioButton(Linguagens2::Traduz(texto), this);
        o->setObjectName(QString::fromLatin1(nome));
        return o;
    };
    Option1 = opcao("Option1", 8136);
    Option2 = opcao("Option2", 8258);
    Option3 = opcao("Option3", 8129);
    Option4 = opcao("Option4", 8143);
    Ok = CommandB::Novo(Linguagens2::Traduz(221), "Ok", this, true);
    Cancelar = CommandB::Novo(Linguagens2::Traduz(220), "Cancelar", this, true);
    auto *coluna = new QVBoxLayout(this);
    for (QRadioButton *o : {Option1, Option2, Option3, Option4})
        coluna->addWidget(o);
    coluna->addStretch(1);
    coluna->addLayout(BarraBotoes::Linha({Ok, Cancelar}));
    connect(Ok, &CommandB::Click, this, &frmControlePreparacaoEditar::Ok_Click);
    connect(Cancelar, &CommandB::Click, this, &frmControlePreparacaoEditar::Cancelar_Click);
    DefineBotoesDialogo(Ok, Cancelar);
    resize(QSize(ui::twips::toPixelsX(3500), 0).expandedTo(minimumSizeHint()));
}

void frmControlePreparacaoEditar::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    if (m_carregado)
        return;
    m_carregado = true;
    Form_Load();
}

// A state that matches none of the three texts, an empty one included, selects Option1.
// EstadoPreparacao starts as the state received, so leaving with Cancelar hands back the same text
// even when it is not one of the four.
void frmControlePreparacaoEditar::Form_Load()
{
    QRadioButton *escolha = Option1;
    if (estaatividadeestado == QStringLiteral("Em Execução"))
        escolha = Option2;
    else if (estaatividadeestado == QStringLiteral("Concluída"))
        escolha = Option3;
    else if (estaatividadeestado == QStringLiteral("Não Aplicável"))
        escolha = Option4;
    escolha->setChecked(true);
    EstadoPreparacao = estaatividadeestado;
}

// The texts must stay identical, accents included, to those Form_Load compares with, or a saved
// state would come back as Option1. Opening with "Concluída" and choosing Option1 gives "Por
// Executar".
void frmControlePreparacaoEditar::Ok_Click()
{
    if (Option2->isChecked())
        EstadoPreparacao = QStringLiteral("Em Execução");
    else if (Option3->isChecked())
        EstadoPreparacao = QStringLiteral("Concluída");
    else if (Option4->isChecked())
        EstadoPreparacao = QStringLiteral("Não Aplicável");
    else
        EstadoPreparacao = QStringLiteral("Por Executar");
    close();
}

// EstadoPreparacao is left alone, so it still holds what Form_Load put there.
void frmControlePreparacaoEditar::Cancelar_Click()
{
    close();
}
