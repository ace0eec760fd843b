/*
 * Lays out the language and currency dialog, fills it from the program's current settings and
 * applies what the user picks. The constructor builds the controls, joins their signals and ends
 * with Form_Load, which marks the current currency and has CarregaLinguagens select the language.
 * A pick in the list goes through Combo1_Click straight into the global IdiomaActual and reloads
 * the text table, while the radio buttons only hold their choice until Ok_Click applies and saves
 * it.
 */
#include "app/startup/frmMoeda.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "firm/DefinicoesPrograma.h"
#include "firm/MoedaPrograma.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

frmMoeda::frmMoeda(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMoeda"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));

    Moeda = new QGroupBox(this);
    Moeda->setObjectName(QStringLiteral("Moeda"));
    Option1 = new QRadioButton(QStringLiteral("($) Escudos"), Moeda);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("(€) Euros"), Moeda);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option3 = new QRadioButton(QStringLiteral("($) Dollars"), Moeda);
    Option3->setObjectName(QStringLiteral("Option3"));
    // The ids run from 1 while TipoMoeda counts from "0": Euros is id 2 here and "1" there.
    // Ok_Click hands on the id, not the TipoMoeda value.
    m_opcoes = new QButtonGroup(this);
    m_opcoes->addButton(Option1, 1);
    m_opcoes->addButton(Option2, 2);
    m_opcoes->addButton(Option3, 3);
    auto *caixaMoeda = new QHBoxLayout(Moeda);
    caixaMoeda->addWidget(Option1);
    caixaMoeda->addWidget(Option2);
    caixaMoeda->addWidget(Option3);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Label1 = new QLabel(QStringLiteral("1 Euro ="), Frame2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(Frame2);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setAlignment(Qt::AlignRight);
    Text1->setMaximumWidth(110);
    Label2 = new QLabel(QStringLiteral("$"), Frame2);
    Label2->setObjectName(QStringLiteral("Label2"));
    auto *caixaCotacao = new QHBoxLayout(Frame2);
    caixaCotacao->addWidget(Label1);
    caixaCotacao->addWidget(Text1);
    caixaCotacao->addWidget(Label2);
    caixaCotacao->addStretch();

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label4 = new QLabel(Frame1);
    Label4->setObjectName(QStringLiteral("Label4"));
    QFont simbolo = Label4->font();
    simbolo.setBold(true);
    simbolo.setPointSizeF(simbolo.pointSizeF() * 1.4);
    Label4->setFont(simbolo);
    Label5 = new QLabel(Frame1);
    Label5->setObjectName(QStringLiteral("Label5"));
    auto *caixaSistema = new QHBoxLayout(Frame1);
    caixaSistema->addWidget(Label4);
    caixaSistema->addWidget(Label5, 1);

    CommandB::Propriedades botao;
    botao.ForeColor = 0xFFFFFF;
    botao.BackColor = int(0x00C67200); // the status strip's blue
    Ok = new CommandB(botao, this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Cancelar = new CommandB(botao, this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    for (CommandB *b : {Ok, Cancelar})
        b->setFixedSize(96, 28);

    auto *linhaMoedas = new QHBoxLayout;
    linhaMoedas->addWidget(Frame2, 1);
    linhaMoedas->addWidget(Frame1, 1);
    auto *botoes = BarraBotoes::Linha({Cancelar, Ok});
    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(16, 16, 16, 14);
    principal->setSpacing(10);
    principal->addWidget(Combo1);
    principal->addWidget(Moeda);
    principal->addLayout(linhaMoedas);
    principal->addSpacing(4);
    principal->addLayout(botoes);

    // activated comes only from the user's own picks, not from setCurrentIndex, so selecting an
    // entry in code does not run the slot; CarregaLinguagens calls it itself.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });

    Form_Load();
}

void frmMoeda::Form_Load()
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    setWindowTitle(Linguagens2::Traduz(112));
    Moeda->setTitle(Linguagens2::Traduz(4036));
    Frame2->setTitle(Linguagens2::Traduz(4037));
    Cancelar->setCaption(Linguagens2::Traduz(220));
    Ok->setCaption(Linguagens2::Traduz(221));
    // Shown for reading only, in the regional number format; nothing here reads it back.
    Text1->setText(FuncoesPublicas::regionalSettings().toString(EscudosPorEuro));

    // An exclusive group does not let its checked button be unchecked, so the rule is lifted while
    // all three are cleared. A TipoMoeda other than "0", "1" or "2" then leaves none chosen.
    m_opcoes->setExclusive(false);
    for (QAbstractButton *b : m_opcoes->buttons())
        b->setChecked(false);
    m_opcoes->setExclusive(true);
    if (TipoMoeda == QLatin1String("0"))
        Option1->setChecked(true);
    else if (TipoMoeda == QLatin1String("1"))
        Option2->setChecked(true);
    else if (TipoMoeda == QLatin1String("2"))
        Option3->setChecked(true);

    CarregaLinguagens();

    Frame1->setTitle(Linguagens2::Traduz(4157));
    Label4->setText(FuncoesPublicas::ObtemSimboloMoeda());
    Label5->setText(Linguagens2::Traduz(4158));
}

void frmMoeda::CarregaLinguagens()
{
    // Emptied first, so a second call does not double the list. An entry's position plus 1 is its
    // language number, so the order of the entries matters.
    Combo1->clear();
    Combo1->addItem(QStringLiteral("PT - Português"));
    Combo1->addItem(QStringLiteral("EN - English"));
    Combo1->addItem(QStringLiteral("ES - Espagnol"));
    Combo1->addItem(QStringLiteral("FR - Français"));
    // A language outside the list (an edited settings file) selects English, the language the
    // start-up falls back to for any language it does not know.
    int indice = int(IdiomaActual) - 1;
    // The first test catches fractions: 2.5 gives indice 1, and 2 is not 2.5. The others catch
    // whole numbers out of range, such as 7, which gives 6.
    if (float(indice + 1) != IdiomaActual || indice < 0 || indice > 3)
        indice = 1;
    Combo1->setCurrentIndex(indice);
    // Brings IdiomaActual in line with the entry shown: after a 7 it becomes 2.
    Combo1_Click();
}

void frmMoeda::Combo1_Click()
{
    // With no entry selected the index is -1, which would make the language 0.
    if (Combo1->currentIndex() < 0)
        return;
    IdiomaActual = float(Combo1->currentIndex() + 1);
    Linguagens2::CarregaTextos();
}

void frmMoeda::Ok_Click()
{
    MoedaPrograma::AplicaOpcaoMoeda(m_opcoes->checkedId());
    // Saved after the option is applied, so the stored value is the one then in force.
    DefinicoesPrograma::GravaTexto(QStringLiteral("TipoCambio"), TipoMoeda);
    accept();
}

void frmMoeda::Cancelar_Click()
{
    // The currency needs no undoing: the dialog leaves TipoMoeda alone until Ok_Click.
    reject();
}
