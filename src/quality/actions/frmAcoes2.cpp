/*
 * Edits one action in four frames whose boxes are tied to the fields of Acao by member pointers.
 * The type is the exception: Combo1 has no field of its own, so Mostrada fills and selects it and
 * CompletaGravacao turns the choice back into a code. tipoacao separates the improvement plan from
 * the corrective and preventive one and shapes the form in Mostrada, since the constructor runs
 * before the property can be set. The notices are composed from the boxes as they stand, not from
 * the stored row.
 */
#include "quality/actions/frmAcoes2.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "quality/tasks/AvisosTarefas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

using DadosAcoes::Acao;

const QString crlf = QStringLiteral("\r\n");

// Creates a titled frame and points formulario at its new form layout. The constructor reuses one
// variable for this, so its addRow calls land in the frame made last.
QGroupBox *moldura(QWidget *pai, const char *nome, const QString &titulo, QFormLayout *&formulario)
{
    auto *g = new QGroupBox(titulo, pai);
    g->setObjectName(QString::fromLatin1(nome));
    formulario = new QFormLayout(g);
    return g;
}

} // namespace

frmAcoes2::frmAcoes2(QWidget *parent) : EditorAcao(QStringLiteral("frmAcoes2"), EsquemaQualidade::Ficheiro::Acoes, parent)
{
    setWindowTitle(Linguagens2::Traduz(9068));
    const QString dataCurta = QStringLiteral("dd/MMM/yyyy");
    QFormLayout *f = nullptr;
    Frame1 = moldura(this, "Frame1", Linguagens2::Traduz(8645), f);
    // Label24 is inherited, as are the Ok and Cancelar buttons placed below.
    f->addRow(Linguagens2::Traduz(6937), Label24);
    Text1 = CaixaData("Text1", &Acao::idData, QStringLiteral("dd/MM/yyyy"));
    f->addRow(Linguagens2::Traduz(8185), Text1);
    Text2 = CaixaLinha("Text2", &Acao::idProcesso);
    f->addRow(Linguagens2::Traduz(9070), Text2);
    Text3 = CaixaLinha("Text3", &Acao::idArea);
    f->addRow(Linguagens2::Traduz(9071), Text3);
    Text4 = CaixaTexto("Text4", &Acao::idDescricao, 4, 0);
    f->addRow(Linguagens2::Traduz(8335), Text4);
    Text13 = CaixaLinha("Text13", &Acao::origem);
    // Kept in a member, like Label10, so that Mostrada can hide the label along with its box.
    Label13 = new QLabel(Linguagens2::Traduz(9073), Frame1);
    f->addRow(Label13, Text13);
    Text5 = CaixaLinha("Text5", &Acao::idResponsavel);
    f->addRow(Linguagens2::Traduz(9074), Text5);

    Frame2 = moldura(this, "Frame2", Linguagens2::Traduz(9048), f);
    Text6 = CaixaTexto("Text6", &Acao::acDescricao, 3);
    f->addRow(Linguagens2::Traduz(9075), Text6);
    Text7 = CaixaLinha("Text7", &Acao::acPrazo);
    f->addRow(Linguagens2::Traduz(9076), Text7);
    Text9 = CaixaLinha("Text9", &Acao::acResponsavel);
    f->addRow(Linguagens2::Traduz(9077), Text9);
    Text8 = CaixaData("Text8", &Acao::acData, dataCurta);
    f->addRow(Linguagens2::Traduz(9078), Text8);

    Frame3 = moldura(this, "Frame3", Linguagens2::Traduz(9050), f);
    Text10 = CaixaTexto("Text10", &Acao::amCausas, 3, 0);
    Label10 = new QLabel(Linguagens2::Traduz(9079), Frame3);
    f->addRow(Label10, Text10);
    Text11 = CaixaTexto("Text11", &Acao::amMelhoria, 3, 0);
    f->addRow(Linguagens2::Traduz(9080), Text11);
    Text12 = CaixaTexto("Text12", &Acao::amObjetivo, 2);
    f->addRow(Linguagens2::Traduz(9081), Text12);
    // The type is chosen from the list only: a typed type could not be filed in either plan.
    Combo1 = new QComboBox(this);
    // Left empty here, because the entries depend on the plan, which is not known until tipoacao
    // has been set.
    Combo1->setObjectName(QStringLiteral("Combo1"));
    f->addRow(Linguagens2::Traduz(9082), Combo1);
    Text14 = CaixaLinha("Text14", &Acao::amPrazo);
    f->addRow(Linguagens2::Traduz(9083), Text14);
    Text15 = CaixaLinha("Text15", &Acao::amResponsavel);
    f->addRow(Linguagens2::Traduz(9029), Text15);
    Text16 = CaixaData("Text16", &Acao::amData, dataCurta);
    f->addRow(Linguagens2::Traduz(9084), Text16);

    Frame4 = moldura(this, "Frame4", Linguagens2::Traduz(9085), f);
    Text17 = CaixaData("Text17", &Acao::veData, dataCurta);
    f->addRow(Linguagens2::Traduz(9086), Text17);
    Text18 = CaixaLinha("Text18", &Acao::veResponsavel);
    f->addRow(Linguagens2::Traduz(9029), Text18);
    Text19 = CaixaTexto("Text19", &Acao::veEficaz, 2);
    f->addRow(Linguagens2::Traduz(9087), Text19);

    CommandB1 = BotaoTarefas(this, "CommandB1", Linguagens2::Traduz(9021));
    connect(CommandB1, &CommandB::Click, this, [this] { CommandB1_Click(); });

    auto *grelha = new QGridLayout;
    grelha->addWidget(Frame1, 0, 0);
    grelha->addWidget(Frame2, 1, 0);
    grelha->addWidget(Frame3, 0, 1);
    grelha->addWidget(Frame4, 1, 1);
    grelha->setColumnStretch(0, 1);
    grelha->setColumnStretch(1, 1);
    auto *botoes = BarraBotoes::Linha({Cancelar, Ok}, {CommandB1});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grelha, 1);
    layout->addLayout(botoes);
    resize(size().expandedTo(minimumSizeHint()));
}

// Starts a new action with today's date and the process the register passed in the property
// processo.
void frmAcoes2::IniciaNovo(Acao &a) const
{
    a.idData = Relogio::Hoje();
    a.idProcesso = processo;
    a.origem = QStringLiteral(" ");
}

// Sets the fields that the boxes do not settle. The type goes by list index, not by text, because
// the texts are translated: index 1 is "AP" and any other "AC", so the order must stay that of
// Mostrada. The improvement plan always stores "AM".
void frmAcoes2::CompletaGravacao(Acao &a) const
{
    if (melhoria())
        a.amTipo = QStringLiteral("AM");
    else
        a.amTipo = Combo1->currentIndex() == 1 ? QStringLiteral("AP") : QStringLiteral("AC");
    // With no origin to edit, the value read is put back, whatever the hidden box holds.
    if (!temOrigem())
        a.origem = lida().origem;
}

// Refuses to save, with a message, while the type shown is blank.
bool frmAcoes2::PodeGravar()
{
    if (!Combo1->currentText().trimmed().isEmpty())
        return true;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(9088), MsgBoxCentrada::Ok);
    return false;
}

// Adapts the form to the plan and selects the stored type.
void frmAcoes2::Mostrada()
{
    // Cleared first, so a repeated call does not double the entries.
    Combo1->clear();
    if (melhoria()) {
        // One fixed entry: it gives PodeGravar and the notice a type to read, and the user cannot
        // change it.
        Combo1->addItem(Linguagens2::Traduz(9067));
        Combo1->setEnabled(false);
        Frame1->setTitle(Linguagens2::Traduz(9089));
        Frame3->setTitle(Linguagens2::Traduz(9049));
        Frame2->hide();
        Text10->setEnabled(false);
        Text10->hide();
        Label10->hide();
        // Room for twelve lines in place of the hidden boxes: a line spacing of 15 pixels gives 15
        // * 12 + 12 = 192.
        Text11->setMinimumHeight(Text11->fontMetrics().lineSpacing() * 12 + 12);
    } else {
        Combo1->addItems({Linguagens2::Traduz(9065), Linguagens2::Traduz(9066)});
        // Any stored type other than "AP", an empty one included, selects the first entry.
        Combo1->setCurrentIndex(lida().amTipo == QLatin1String("AP") ? 1 : 0);
    }
    // A file without the field, or one only read, has no origin to show or keep.
    Text13->setVisible(temOrigem());
    Label13->setVisible(temOrigem());
}

// The parameter picks the subject and the opening sentence; the recipient is the same for both
// kinds. The rest comes from the boxes, so edits not saved yet are included, and the type line is
// the text of Combo1.
frmAcoes2::Aviso frmAcoes2::AvisoDoTipo(bool deMelhoriaAviso) const
{
    Aviso a;
    a.destinatario = QStringLiteral("email_qualidade_nivel2");
    a.assunto = deMelhoriaAviso ? Linguagens2::Traduz(9090) : Linguagens2::Traduz(9091);
    a.corpo = (deMelhoriaAviso ? Linguagens2::Traduz(9092)
                               : Linguagens2::Traduz(9093))
              + crlf + crlf + Linguagens2::Traduz(4084) + Text1->text() + crlf + Linguagens2::Traduz(9094) + Text2->text() + crlf
              + Linguagens2::Traduz(9095) + Text3->text() + crlf + Linguagens2::Traduz(9096) + Text4->toPlainText() + crlf
              + Linguagens2::Traduz(9097) + Text13->text() + crlf + Linguagens2::Traduz(9098)
              + Text5->text() + crlf + Linguagens2::Traduz(9099) + Combo1->currentText();
    return a;
}

// Goes by the plan of the form, where CommandB1_Click goes by the stored type once an action is
// saved.
frmAcoes2::Aviso frmAcoes2::AvisoNovo() const { return AvisoDoTipo(melhoria()); }

// Does nothing until an action is loaded. A saved action of type "AP" gets the corrective wording
// even if the form was opened with "AM".
void frmAcoes2::CommandB1_Click()
{
    if (!carregada())
        return;
    // A row not saved yet has no stored type: its plan says which notice it is.
    const bool am = lida().id > 0 ? lida().amTipo == QLatin1String("AM") : melhoria();
    EnviaAviso(AvisoDoTipo(am), false);
}
