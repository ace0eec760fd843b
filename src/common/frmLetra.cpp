/*
 * Lets the user choose or reset the general font, then runs an installed action on leaving. A
 * choice goes to the globals, the labels and the settings at once. A reset writes only the
 * settings, so it relies on the action to have them read again. The action is shared by every
 * instance of the dialog and can be installed before one exists.
 */
#include "common/frmLetra.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DialogHost.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Holds the action in a function-local static, built empty on the first call; the reference
// returned lets the setter replace it in place.
std::function<void()> &letraReconstroiInterface()
{
    static std::function<void()> accao;
    return accao;
}

void letraGrava(const QString &chave, const QString &valor)
{
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave, valor);
}

} // namespace

frmLetra::frmLetra(QWidget *parent) : ChildWindow(QStringLiteral("frmLetra"), parent)
{
    setWindowTitle(Linguagens2::Traduz(16772));

    Label1 = new QLabel(Linguagens2::Traduz(16773), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    imgCaution = new QLabel(this);
    imgCaution->setObjectName(QStringLiteral("imgCaution"));
    imgCaution->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));

    CommandB::Propriedades botao;
    botao.Caption = Linguagens2::Traduz(16774);
    UserControl11 = new CommandB(botao, this);
    UserControl11->setObjectName(QStringLiteral("UserControl11"));
    botao.Caption = Linguagens2::Traduz(16775);
    UserControl12 = new CommandB(botao, this);
    UserControl12->setObjectName(QStringLiteral("UserControl12"));
    botao.Caption = Linguagens2::Traduz(204);
    Ok = new CommandB(botao, this);
    Ok->setObjectName(QStringLiteral("Ok"));

    auto *aviso = new QHBoxLayout;
    aviso->addWidget(imgCaution, 0, Qt::AlignTop);
    aviso->addWidget(Label1, 1);
    auto *actual = new QGridLayout;
    actual->addWidget(Label2, 0, 0);
    actual->addWidget(Label3, 0, 1);
    actual->addWidget(UserControl11, 1, 0);
    actual->addWidget(UserControl12, 1, 1);
    auto *fim = BarraBotoes::Linha({Ok});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(aviso);
    layout->addLayout(actual);
    layout->addLayout(fim);

    connect(UserControl11, &CommandB::Click, this, [this] { UserControl11_Click(); });
    connect(UserControl12, &CommandB::Click, this, [this] { UserControl12_Click(); });
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });

    // Form_Load writes to Label2 and Label3, so it can only run once they have been created.
    Form_Load();
}

void frmLetra::setReconstroiInterface(std::function<void()> accao)
{
    letraReconstroiInterface() = std::move(accao);
}

void frmLetra::Form_Load()
{
    Label2->setText(FonteGeral);
    Label3->setText(QString::number(TamanhoFonteGeral));
}

void frmLetra::UserControl11_Click()
{
    QFont inicial(QStringLiteral("Kalinga"));
    // Qt accepts only point sizes above zero; with none set, the dialog starts from the font's
    // default size.
    if (TamanhoFonteGeral > 0)
        inicial.setPointSize(TamanhoFonteGeral);
    const std::optional<QFont> escolhida = ui::dialogHost().font(inicial, windowTitle());
    if (!escolhida)
        return;
    // Larger fonts do not fit the windows' fixed layouts.
    const double tamanho = std::min(escolhida->pointSizeF(), 12.0);
    FonteGeral = escolhida->family();
    // 10.5 gives 10 and 11.5 gives 12, while 14 was already cut to 12 above.
    TamanhoFonteGeral = int(std::nearbyint(tamanho)); // a half to the even size
    Label2->setText(FonteGeral);
    Label3->setText(QString::number(TamanhoFonteGeral));
    letraGrava(QStringLiteral("TamanhoLetraGeral"), QString::number(TamanhoFonteGeral));
    // The choice does not alter the small size; its current value is stored again beside the
    // general one.
    letraGrava(QStringLiteral("TamanhoLetraPequena"), QString::number(TamanhoFontePequena));
    letraGrava(QStringLiteral("FonteImpressaoGeral"), FonteGeral);
}

void frmLetra::UserControl12_Click()
{
    letraGrava(QStringLiteral("TamanhoLetraGeral"), QStringLiteral("8"));
    letraGrava(QStringLiteral("TamanhoLetraPequena"), QStringLiteral("7"));
    letraGrava(QStringLiteral("FonteImpressaoGeral"), QStringLiteral("MS Sans Serif"));
    Ok_Click();
}

void frmLetra::Ok_Click()
{
    // Runs a copy, so the function being executed stays alive even if the action installs another
    // in its place.
    const std::function<void()> accao = letraReconstroiInterface();
    // The action may destroy this dialog while it closes windows. The guarded pointer then becomes
    // null and close is not called on a deleted object.
    QPointer<frmLetra> estaJanela(this);
    if (accao)
        accao();
    if (estaJanela)
        close();
}
