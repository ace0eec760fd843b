// The OKR panel along the top of the main window: the quarter shown, the scroll bar that steps
// it, and the recompute of the quarter's objectives rows from the quality-system indicators.

#include "app/main/frmMain.h"

#include "app/rights/AutorizacoesPrincipal.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "indicators/management/PainelOKR.h"
#include "platform/ui/Twips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

void frmMain::constroiPainelOKR()
{
    Text1 = new QLineEdit(Picture1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setFixedWidth(tw::toPixelsX(1200));
    HScroll3 = new QScrollBar(Qt::Horizontal, Picture1);
    HScroll3->setObjectName(QStringLiteral("HScroll3"));
    HScroll3->setRange(80, 105);
    HScroll3->setValue(100);
    HScroll3->setFixedWidth(tw::toPixelsX(1200));
    // The rows themselves are not shown here: the line says what the quarter's recompute found.
    LabelOKR = new QLabel(Picture1);
    LabelOKR->setObjectName(QStringLiteral("LabelOKR"));
    LabelOKR->setWordWrap(true);
    auto *linha = new QHBoxLayout(Picture1);
    linha->setContentsMargins(tw::toPixelsX(120), tw::toPixelsY(120), tw::toPixelsX(120), 0);
    linha->addWidget(Text1);
    linha->addWidget(HScroll3);
    linha->addSpacing(tw::toPixelsX(240));
    linha->addWidget(LabelOKR, 1);
    linha->setAlignment(Qt::AlignTop);
    connect(HScroll3, &QScrollBar::valueChanged, this, &frmMain::HScroll3_Change);
    connect(Command1, &QPushButton::clicked, this, &frmMain::Command1_Click);
}

namespace {

constexpr int kOkrSemObjetivos = 2252; // "%1: no objective recorded for this quarter"
constexpr int kOkrObjetivos = 2253;    // "%1: %2 objectives, %3 of them recomputed"
constexpr int kOkrSemDireito = 2254;   // "%1: results recomputed only with the right"

void mostraTrimestre(QLineEdit *texto, const QString &legenda, bool actual)
{
    texto->setText(legenda);
    QPalette paleta = texto->palette();
    paleta.setColor(QPalette::Text, actual ? QColor(0, 0, 255) : QColor(0, 0, 0));
    texto->setPalette(paleta);
    QFont letra = texto->font();
    letra.setBold(actual);
    texto->setFont(letra);
}

} // namespace

void frmMain::Command1_Click()
{
    if (!Picture1->isVisible()) {
        DefineTrimestreActual();
        CarregaPainelOKR();
    }
    Picture1->setVisible(!Picture1->isVisible());
}

void frmMain::DefineTrimestreActual()
{
    const auto t = FuncoesPublicas::TrimestreOKR::De(Relogio::Hoje());
    TrimestreOKR = TrimestreCorrenteOKR = t.trimestre;
    AnoOKR = AnoCorrenteOKR = t.ano;
    TextoTrimestreOKR = t.Texto();
    mostraTrimestre(Text1, TextoTrimestreOKR, true);
}

void frmMain::HScroll3_Change(int valor)
{
    if (ValorAnteriorHScroll3 == 0)
        ValorAnteriorHScroll3 = 100;
    FuncoesPublicas::TrimestreOKR t{TrimestreOKR, AnoOKR};
    // One quarter per change, however far the thumb moved.
    t = valor > ValorAnteriorHScroll3 ? t.Seguinte() : t.Anterior();
    ValorAnteriorHScroll3 = valor;
    TrimestreOKR = t.trimestre;
    AnoOKR = t.ano;
    TextoTrimestreOKR = t.Texto();
    mostraTrimestre(Text1, TextoTrimestreOKR, TrimestreOKR == TrimestreCorrenteOKR && AnoOKR == AnoCorrenteOKR);
    CarregaPainelOKR();
}

void frmMain::CarregaPainelOKR()
{
    if (TrimestreOKR < 1)
        return;
    const QString trimestre = FuncoesPublicas::TrimestreOKR{TrimestreOKR, AnoOKR}.Texto();
    // Seeing the panel is not editing the goals: only a user who may edit them writes results.
    if (!AutorizacoesPrincipal::OpcaoConcedida(QStringLiteral("Empresa"))) {
        LabelOKR->setText(Linguagens2::Traduz(kOkrSemDireito).arg(trimestre));
        return;
    }
    std::optional<QString> falha;
    FuncoesPublicas::ContagemOKR contagem;
    try {
        FuncoesPublicas::Contexto c = FuncoesPublicas::Contexto::DoPrograma();
        falha = FuncoesPublicas::RecalculaTrimestreOKR(c, {TrimestreOKR, AnoOKR}, &contagem);
        if (!falha && c.Falha())
            falha = *c.Falha();
    } catch (const std::exception &) {
        LabelOKR->setText(MsgOperacaoFalhou);
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Critico);
        return;
    }
    if (falha) {
        LabelOKR->setText(*falha);
        MsgBoxCentrada::MostraMensagem(*falha, MsgBoxCentrada::Aviso);
    } else if (contagem.objetivos == 0) {
        LabelOKR->setText(Linguagens2::Traduz(kOkrSemObjetivos).arg(trimestre));
    } else {
        LabelOKR->setText(Linguagens2::Traduz(kOkrObjetivos).arg(trimestre).arg(contagem.objetivos).arg(contagem.recalculados));
    }
}
