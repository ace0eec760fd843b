/*
 * Builds the window for one improvement record and supplies the steps specific to this form that
 * the EditorAcao base leaves open. The constructor ties each box to a member of Acao, so moving
 * values between record and screen needs no code here. The overrides then fill a fresh record,
 * adjust it for saving, adapt the window for the weekly-plans mode and compose the announcement
 * from what the boxes show.
 */
#include "quality/actions/frmAcoesMelhoria2.h"

#include "common/BarraBotoes.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"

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

// Makes a group box with a bold caption and an empty form layout, and hands the layout back
// through formulario. The caller's pointer is re-aimed on each call, so rows added afterwards land
// in the newest frame.
QGroupBox *molduraNC(QWidget *pai, const char *nome, const QString &titulo, QFormLayout *&formulario)
{
    auto *g = new QGroupBox(titulo, pai);
    g->setObjectName(QString::fromLatin1(nome));
    QFont negrito = g->font();
    negrito.setBold(true);
    g->setFont(negrito);
    formulario = new QFormLayout(g);
    return g;
}

} // namespace

// The rows of a frame must be added before the next molduraNC call, because f is shared by the
// four frames. Boxes take their parent from the layout they are added to.
frmAcoesMelhoria2::frmAcoesMelhoria2(QWidget *parent)
    : EditorAcao(QStringLiteral("frmAcoesMelhoria2"), EsquemaQualidade::Ficheiro::AcoesMelhoria, parent)
{
    setWindowTitle(Linguagens2::Traduz(9114));
    const QString dataCurta = QStringLiteral("dd/MMM/yyyy");
    QFormLayout *f = nullptr;
    Frame1 = molduraNC(this, "Frame1", Linguagens2::Traduz(9115), f);
    f->addRow(Linguagens2::Traduz(6937), Label24);
    Text1 = CaixaData("Text1", &Acao::idData, QStringLiteral("dd/MM/yyyy"));
    f->addRow(Linguagens2::Traduz(8185), Text1);
    Text3 = CaixaLinha("Text3", &Acao::idArea);
    f->addRow(Linguagens2::Traduz(9116), Text3);
    Text4 = CaixaTexto("Text4", &Acao::idDescricao, 8, 0);
    f->addRow(Linguagens2::Traduz(8335), Text4);
    Text5 = CaixaTexto("Text5", &Acao::idResponsavel, 2);
    f->addRow(Linguagens2::Traduz(9117), Text5);

    Frame2 = molduraNC(this, "Frame2", Linguagens2::Traduz(9048), f);
    Text6 = CaixaTexto("Text6", &Acao::acDescricao, 3);
    f->addRow(Linguagens2::Traduz(9075), Text6);
    Text7 = CaixaLinha("Text7", &Acao::acPrazo);
    f->addRow(Linguagens2::Traduz(9076), Text7);
    Text9 = CaixaLinha("Text9", &Acao::acResponsavel);
    f->addRow(Linguagens2::Traduz(9118), Text9);
    Text8 = CaixaData("Text8", &Acao::acData, dataCurta);
    f->addRow(Linguagens2::Traduz(9078), Text8);

    Frame3 = molduraNC(this, "Frame3", Linguagens2::Traduz(9119), f);
    Text2 = CaixaTexto("Text2", &Acao::amCausas, 4, 0);
    f->addRow(Linguagens2::Traduz(9120), Text2);
    Text11 = CaixaTexto("Text11", &Acao::amMelhoria, 4, 0);
    f->addRow(Linguagens2::Traduz(9121), Text11);
    auto *nota = new QLabel(Linguagens2::Traduz(9122),
                            Frame3);
    nota->setWordWrap(true);
    f->addRow(nota);
    Text12 = CaixaTexto("Text12", &Acao::amObjetivo, 1);
    f->addRow(Linguagens2::Traduz(9123), Text12);

    Frame4 = molduraNC(this, "Frame4", Linguagens2::Traduz(9124), f);
    Text17 = CaixaData("Text17", &Acao::veData, dataCurta);
    f->addRow(Linguagens2::Traduz(9125), Text17);
    Text18 = CaixaLinha("Text18", &Acao::veResponsavel);
    f->addRow(Linguagens2::Traduz(9029), Text18);
    Text19 = CaixaTexto("Text19", &Acao::veEficaz, 3);
    f->addRow(Linguagens2::Traduz(9126), Text19);

    // The frames' captions are bold, their contents in the window's own type.
    for (QGroupBox *g : {Frame1, Frame2, Frame3, Frame4})
        for (QWidget *w : g->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // A child widget inherits the bold font of its group box, so this can only run once
            // the rows exist: a row added later would stay bold.
            QFont normal = w->font();
            normal.setBold(false);
            w->setFont(normal);
        }

    auto *grelha = new QGridLayout;
    grelha->addWidget(Frame1, 0, 0);
    grelha->addWidget(Frame2, 1, 0);
    grelha->addWidget(Frame3, 0, 1);
    grelha->addWidget(Frame4, 1, 1);
    // Spare width is shared 5 to 6, so of 1100 extra pixels the left column takes about 500 and
    // the right about 600.
    grelha->setColumnStretch(0, 5);
    grelha->setColumnStretch(1, 6);
    auto *botoes = BarraBotoes::Linha({Cancelar, Ok});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grelha, 1);
    layout->addLayout(botoes);
    // The window may grow here to fit its contents but does not shrink below the size it already
    // has.
    resize(size().expandedTo(minimumSizeHint()));
}

// Sets only the starting values; the remaining members keep what the caller's Acao holds. The date
// comes from Relogio, not from the system clock directly.
void frmAcoesMelhoria2::IniciaNovo(Acao &a) const
{
    a.idData = Relogio::Hoje();
    a.idProcesso = processo;
    // Every NC is an improvement action by training; these fields have no box.
    a.amTipo = QStringLiteral("AM");
    a.amPrazo = QStringLiteral(" ");
    a.amResponsavel = QStringLiteral(" ");
    a.amData = DadosAcoes::SemData();
    a.origem = QString();
}

void frmAcoesMelhoria2::CompletaGravacao(Acao &a) const
{
    if (a.id == 0)
        a.idProcesso = QStringLiteral(" ");
}

// In the normal mode nothing changes. Otherwise the frames are hidden rather than removed, so
// their boxes still exist for the code that reads and writes them.
void frmAcoesMelhoria2::Mostrada()
{
    if (!ModoPlanosSemanaisGlobal)
        return;
    for (QGroupBox *g : {Frame2, Frame3, Frame4})
        g->hide();
    FuncoesPublicas::AplicaLetraForm(this, FonteGeral, 14, 10);
    // This doubles the current minimum, so a second run on the same window would double it again.
    Text4->setMinimumWidth(Text4->minimumWidth() * 2);
}

// The text is read from the boxes, not from an Acao, so it must be called while they still show
// the new record. Lines end in CR LF, with an empty line after the introduction.
frmAcoesMelhoria2::Aviso frmAcoesMelhoria2::AvisoNovo() const
{
    const QString crlf = QStringLiteral("\r\n");
    Aviso a;
    a.destinatario = QStringLiteral("email_qualidade_nivel1");
    a.assunto = Linguagens2::Traduz(9127);
    a.corpo = Linguagens2::Traduz(9128) + crlf + crlf + Linguagens2::Traduz(4084)
              + Text1->text() + crlf + Linguagens2::Traduz(9129) + Text3->text() + crlf + Linguagens2::Traduz(9096)
              + Text4->toPlainText() + crlf + Linguagens2::Traduz(9130) + Text5->toPlainText() + crlf;
    return a;
}
