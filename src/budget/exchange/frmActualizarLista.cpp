/*
 * Builds the dialog that shows one differing article next to its workbook row and turns the user's
 * choice into two public fields. The constructor creates the widgets once; Prepara then has to run
 * before each showing, because it resets the outcome and refills both columns. Each way out ends
 * in accept, so the dialog's result code says nothing about the choice. The caller reads
 * actualizarListaOpcao and NaoPerguntar instead.
 */
#include "budget/exchange/frmActualizarLista.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"
#include "platform/ui/Twips.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Takes position and size in twips and converts each to pixels on its own axis. It returns the
// same pointer with its concrete type, so a widget can be created, placed and stored in one
// expression.
template<class W>
W *actualizarColoca(W *w, int x, int y, int largura, int altura)
{
    w->setGeometry(ui::twips::toPixelsX(x), ui::twips::toPixelsY(y), ui::twips::toPixelsX(largura), ui::twips::toPixelsY(altura));
    return w;
}

QLabel *actualizarRotulo(QWidget *pai, int x, int y, int largura, int altura, bool alto = false)
{
    auto *l = actualizarColoca(new QLabel(pai), x, y, largura, altura);
    l->setWordWrap(alto);
    l->setAlignment(alto ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

// A zero quantity becomes an empty text, so a row without a quantity shows blank rather than "0".
// Fifteen significant digits hide binary noise: 0.1 + 0.2 shows as 0.3, with the decimal sign of
// the given locale.
QString actualizarQuantidade(double q, const QLocale &local)
{
    return q == 0 ? QString() : local.toString(q, 'g', 15);
}

} // namespace

frmActualizarLista::frmActualizarLista(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmActualizarLista"));
    setWindowTitle(Linguagens2::Traduz(17713));
    setModal(true);
    setFixedSize(ui::twips::toPixelsX(7995), ui::twips::toPixelsY(6720));

    actualizarRotulo(this, 360, 120, 3255, 255)->setText(QStringLiteral("Brevantix:"));
    actualizarRotulo(this, 4200, 120, 3255, 255)->setText(QStringLiteral("Excel:"));
    // The lv labels hold the article and the le labels the workbook row, in the same order: code,
    // description, unit, quantity. Each le label sits 3840 twips right of its partner (360 becomes
    // 4200, 1800 becomes 5640), so move them in pairs.
    lv0 = actualizarRotulo(this, 360, 600, 3735, 255);
    lv1 = actualizarRotulo(this, 360, 1080, 3600, 2655, true);
    lv2 = actualizarRotulo(this, 360, 4080, 1095, 375);
    lv3 = actualizarRotulo(this, 1800, 4080, 1095, 375);
    le0 = actualizarRotulo(this, 4200, 600, 3735, 255);
    le1 = actualizarRotulo(this, 4200, 1080, 3600, 2655, true);
    le2 = actualizarRotulo(this, 4200, 4080, 1095, 375);
    le3 = actualizarRotulo(this, 5640, 4080, 1095, 375);
    auto *linha1 = actualizarColoca(new QFrame(this), 4080, 0, 15, 4440);
    linha1->setFrameShape(QFrame::VLine);
    auto *linha2 = actualizarColoca(new QFrame(this), 0, 4440, 8040, 15);
    linha2->setFrameShape(QFrame::HLine);

    auto *grupo = new QButtonGroup(this);
    const auto opcao = [&](int texto, int y, int largura) {
        auto *o = actualizarColoca(new QRadioButton(Linguagens2::Traduz(texto), this), 240, y, largura, 375);
        grupo->addButton(o);
        return o;
    };
    Substituir = opcao(17727, 4560, 3015);
    Inserir = opcao(17728, 4920, 3015);
    Eliminar = opcao(17729, 5280, 3615);
    Manter = opcao(17730, 5640, 3735);
    Ignorar = opcao(17731, 6000, 1815);
    Substituir->setChecked(true);
    Check1 = actualizarColoca(new QCheckBox(Linguagens2::Traduz(17714), this), 4320, 4560, 3615, 255);
    Continuar = actualizarColoca(new QPushButton(Linguagens2::Traduz(5012), this), 4320, 6120, 1575, 375);
    Terminar = actualizarColoca(new QPushButton(Linguagens2::Traduz(17732), this), 6120, 6120, 1575, 375);
    Continuar->setDefault(true);
    Continuar->setAutoDefault(true);
    connect(Continuar, &QPushButton::clicked, this, &frmActualizarLista::Continuar_Click);
    connect(Terminar, &QPushButton::clicked, this, &frmActualizarLista::Terminar_Click);
}

void frmActualizarLista::Prepara(const ActualizacaoLista::Diferenca &d, bool naoPerguntar, const QLocale &local)
{
    using ActualizacaoLista::CampoCodigo, ActualizacaoLista::CampoDescricao, ActualizacaoLista::CampoUnidade,
        ActualizacaoLista::CampoQuantidade;
    // Starts from Terminar so that a choice left by an earlier row cannot survive into this one.
    actualizarListaOpcao = ActualizacaoLista::Terminar;
    NaoPerguntar = false;
    Check1->setChecked(naoPerguntar);
    const auto marca = [&d](QLabel *l, int campo) {
        // The empty style sheet matters as much as the red one: it clears the colour a previous
        // row may have left on the same label.
        l->setStyleSheet(d.campos & campo ? QStringLiteral("color: rgb(255, 0, 0);") : QString());
    };
    marca(lv0, CampoCodigo);
    marca(lv1, CampoDescricao);
    marca(lv2, CampoUnidade);
    marca(lv3, CampoQuantidade);
    if (d.artigo) {
        lv0->setText(d.artigo->codigo());
        lv1->setText(d.artigo->descricaoComparada());
        lv2->setText(d.artigo->unidadeComparada());
        lv3->setText(actualizarQuantidade(d.artigo->quantidade, local));
    } else {
        lv0->setText(Linguagens2::Traduz(17715));
        lv1->clear();
        lv2->clear();
        lv3->clear();
    }
    le0->setText(d.linha.codigo());
    le1->setText(d.linha.descricao());
    le2->setText(d.linha.unidade());
    le3->setText(actualizarQuantidade(d.linha.quantidade(), local));
    // With the list exhausted, Inserir, Manter and Ignorar stay available. Both states are set
    // each time, since an earlier call may have disabled the buttons. Checking one radio button
    // below unchecks the rest of the group.
    Substituir->setEnabled(!d.esgotada);
    Eliminar->setEnabled(!d.esgotada);
    (d.esgotada ? Inserir : Substituir)->setChecked(true);
    Continuar->setFocus(Qt::OtherFocusReason);
}

void frmActualizarLista::Continuar_Click()
{
    // Ignorar is the fall-through, so a sixth option would need its own test before it.
    actualizarListaOpcao = Substituir->isChecked() ? ActualizacaoLista::Substituir
                           : Inserir->isChecked()  ? ActualizacaoLista::Inserir
                           : Eliminar->isChecked() ? ActualizacaoLista::Eliminar
                           : Manter->isChecked()   ? ActualizacaoLista::Manter
                                                   : ActualizacaoLista::Ignorar;
    // An unticked box does not end the silent mode by itself.
    NaoPerguntar = Check1->isChecked();
    accept();
}

void frmActualizarLista::Terminar_Click()
{
    actualizarListaOpcao = ActualizacaoLista::Terminar;
    NaoPerguntar = false;
    // Must not become reject(): the override below calls this method, and the two would then call
    // each other without end.
    QDialog::accept();
}

// Qt brings Escape and the window's close button here, so both count as Terminar.
void frmActualizarLista::reject()
{
    Terminar_Click();
}
