/*
 * Lets the user choose between normal user (Option1) and administrator (Option2) and set the
 * administrator's password. On first showing, Form_Load marks the current mode and LePassword
 * reads the password file into m_password, which the later checks use. Choosing Option2 asks for
 * the password and falls back to Option1 unless it matches. The choice takes effect in Ok_Click,
 * which hands the state of Option2 to DefineModoAdministrador. An unreadable password file is kept
 * apart from a missing one throughout: it is neither written over nor accepted for becoming
 * administrator.
 */
#include "budget/pricedb/frmSeguranca.h"

#include "budget/pricedb/SegurancaBaseDados.h"
#include "common/AutorizacoesPedeSegredo.h"
#include "common/BarraBotoes.h"
#include "common/gravacao/FalhaEscrita.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kTextoPasswordIlegivel = 5310;
constexpr int kTextoConfirmePassword = 5311;
constexpr int kTextoPasswordsDiferentes = 5312;
constexpr int kTextoPasswordNaoGravada = 5313;
const QString kQuebra = QStringLiteral("\r\n");

} // namespace

frmSeguranca::frmSeguranca(QWidget *parent)
    : ChildWindow(QStringLiteral("frmSeguranca"), parent)
{
    setTag(QString::fromLatin1(TagSemSeparador));
    setWindowFlag(Qt::Window, true);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Option1 = new QRadioButton(this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(this);
    Option2->setObjectName(QStringLiteral("Option2"));
    // The group is exclusive, so checking one option clears the other; the code below therefore
    // only ever checks, and never unchecks.
    auto *opcoes = new QButtonGroup(this);
    opcoes->addButton(Option1);
    opcoes->addButton(Option2);
    Option1->setChecked(true);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    DefinirPassword = new QPushButton(this);
    DefinirPassword->setObjectName(QStringLiteral("DefinirPassword"));
    Ok = new QPushButton(this);
    Ok->setObjectName(QStringLiteral("Ok"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Option1);
    layout->addWidget(Option2);
    layout->addWidget(Label2);
    auto *botoes = BarraBotoes::Linha({Ok}, {DefinirPassword});
    layout->addLayout(botoes);

    // Only a click by the user asks for the password; the window's own choice at opening does not.
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    connect(DefinirPassword, &QPushButton::clicked, this, [this] { DefinirPassword_Click(); });
    connect(Ok, &QPushButton::clicked, this, [this] { Ok_Click(); });
    DefineBotoesDialogo(Ok, nullptr);
}

void frmSeguranca::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    // A window can be shown more than once, and loading again would reset the user's choice and
    // might ask for a first password again.
    if (!m_carregada) {
        m_carregada = true;
        Form_Load();
    }
}

void frmSeguranca::Form_Load()
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    setWindowTitle(Linguagens2::Traduz(145));
    Label1->setText(Linguagens2::Traduz(4047));
    Option1->setText(Linguagens2::Traduz(4050));
    Option2->setText(Linguagens2::Traduz(4051));
    Label2->setText(Linguagens2::Traduz(4048));
    DefinirPassword->setText(Linguagens2::Traduz(4049));
    Ok->setText(Linguagens2::Traduz(221));

    // While this is set, Option2_Click stops after its notice and asks for no password, since the
    // mode being shown is already active.
    m_aCarregar = true;
    m_caminhoPassword = FicheiroPassword::Caminho(CaminhoBaseDados);
    if (ModoAdministradorActivo()) {
        Option2->setChecked(true);
        // setChecked does not emit clicked, so the handler is called by hand to give the notice
        // for test and demonstration databases.
        Option2_Click();
    } else {
        Option1->setChecked(true);
    }
    // Comes after the options are set, because an unreadable file must be able to move the choice
    // back to Option1.
    LePassword();
    m_aCarregar = false;
}

void frmSeguranca::AvisaFicheiroIlegivel()
{
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoPasswordIlegivel) + kQuebra
                                       + QFileInfo(m_caminhoPassword).fileName(),
                                   MsgBoxCentrada::Aviso);
}

void frmSeguranca::LePassword()
{
    m_password = FicheiroPassword::Le(m_caminhoPassword);
    using Forma = FicheiroPassword::Conteudo::Forma;
    if (m_password.forma == Forma::Ilegivel) {
        // A file we cannot read is never taken for a missing one: no first password over it,
        // and no administrator on it.
        Option1->setChecked(true);
        AvisaFicheiroIlegivel();
        return;
    }
    // A password already on file needs nothing more. With no file, a first one is asked for; if
    // that is cancelled or refused, nothing is written and the file stays missing.
    if (m_password.forma != Forma::Inexistente)
        return;
    if (const std::optional<QString> nova = PedeNovaPassword(Linguagens2::Traduz(2000)))
        GravaPassword(*nova);
}

std::optional<QString> frmSeguranca::PedeNovaPassword(const QString &prompt)
{
    const QString inicial = PasswordZero() ? QStringLiteral("0") : QString();
    const std::optional<QString> resposta = AutorizacoesSegredo::PedeSegredo(prompt, {}, inicial);
    // A cancelled question and an answer that is not a valid number both end up empty here, and
    // both get the same message.
    const std::optional<QString> canonico = resposta ? FicheiroPassword::NumeroCanonico(*resposta) : std::nullopt;
    if (!canonico) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1021), MsgBoxCentrada::Aviso);
        return std::nullopt;
    }
    const std::optional<QString> confirmacao =
        AutorizacoesSegredo::PedeSegredo(Linguagens2::Traduz(kTextoConfirmePassword), {}, inicial);
    // Cancelling the confirmation ends quietly, with the password left as it was.
    if (!confirmacao)
        return std::nullopt;
    // The canonical forms are compared, not the typed texts. An invalid confirmation gives an
    // empty value, which cannot equal canonico, known to be filled at this point.
    if (FicheiroPassword::NumeroCanonico(*confirmacao) != canonico) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoPasswordsDiferentes), MsgBoxCentrada::Aviso);
        return std::nullopt;
    }
    return canonico;
}

bool frmSeguranca::GravaPassword(const QString &canonico)
{
    // On failure the reason is shown with the file's name, and m_password keeps what was last
    // read.
    if (const fs::WriteResult r = FicheiroPassword::Grava(m_caminhoPassword, canonico); !r) {
        MsgBoxCentrada::MostraMensagem(FalhaEscrita::ComRazao(Linguagens2::Traduz(kTextoPasswordNaoGravada) + kQuebra
                                                                  + QFileInfo(m_caminhoPassword).fileName(), r),
                                       MsgBoxCentrada::Aviso);
        return false;
    }
    // Read back from the file instead of kept from the typed answer, so later checks go by what
    // was actually stored.
    m_password = FicheiroPassword::Le(m_caminhoPassword);
    return true;
}

bool frmSeguranca::PasswordZero() const
{
    return FicheiroPassword::Confere(m_password, QStringLiteral("0"));
}

void frmSeguranca::Option2_Click()
{
    const QString nome = QFileInfo(CaminhoBaseDados).fileName();
    // The endings are compared with case: "Obra - TESTE.bdd" gets the notice, "Obra - teste.bdd"
    // does not. It is given at opening too, when administrator mode is already active.
    if (nome.endsWith(QLatin1String("- TESTE.bdd")) || nome.endsWith(QLatin1String("- DEMO.bdd"))) {
        const QString duas = kQuebra + kQuebra;
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1024) + duas + Linguagens2::Traduz(1025) + kQuebra
                                           + Linguagens2::Traduz(1026) + kQuebra + Linguagens2::Traduz(1027) + duas
                                           + Linguagens2::Traduz(1028),
                                       MsgBoxCentrada::Aviso);
    }
    if (m_aCarregar)
        return;
    if (m_password.forma == FicheiroPassword::Conteudo::Forma::Ilegivel) {
        // The click has already marked Option2, so it has to be taken back before leaving.
        Option1->setChecked(true);
        AvisaFicheiroIlegivel();
        return;
    }
    const QString prompt = Linguagens2::Traduz(2000) + QLatin1Char('\r') + Linguagens2::Traduz(2001) + QLatin1Char('\r')
                           + Linguagens2::Traduz(1999);
    const std::optional<QString> resposta =
        AutorizacoesSegredo::PedeSegredo(prompt, {}, PasswordZero() ? QStringLiteral("0") : QString());
    const std::optional<QString> canonico = resposta ? FicheiroPassword::NumeroCanonico(*resposta) : std::nullopt;
    // A cancelled question, an invalid number and a wrong password all end at Option1. That holds
    // as well when Option2 was already chosen and is clicked again.
    if (canonico && FicheiroPassword::Confere(m_password, *canonico))
        Option2->setChecked(true);
    else
        Option1->setChecked(true);
}

void frmSeguranca::DefinirPassword_Click()
{
    // Changing the password needs Option2 to be checked, which means the password was accepted in
    // this window or administrator mode was active when it opened.
    if (Option1->isChecked()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1022) + QLatin1Char('\r') + Linguagens2::Traduz(1023), MsgBoxCentrada::Ok);
        return;
    }
    if (m_password.forma == FicheiroPassword::Conteudo::Forma::Ilegivel) {
        AvisaFicheiroIlegivel();
        return;
    }
    const QString prompt = Linguagens2::Traduz(2000) + QLatin1Char('\r') + Linguagens2::Traduz(2001);
    if (const std::optional<QString> nova = PedeNovaPassword(prompt))
        GravaPassword(*nova);
}

void frmSeguranca::Ok_Click()
{
    // Works in both directions: with Option1 checked, an active administrator mode is switched
    // off. Closing the window in another way does not reach this line and leaves the mode alone.
    DefineModoAdministrador(Option2->isChecked());
    close();
}
