/*
 * Builds a fixed-size window of seven captioned figures and exposes their texts as one string
 * list. setValores writes the list into the value labels by position and valores reads the same
 * labels back, so the labels are the only store of the figures. Nothing is kept beside them, and
 * the window can be filled again at any time.
 */
#include "budget/list/frmNArtigos.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/ui/Twips.h"

#include <QFrame>
#include <QLabel>

namespace {

// The longer side gives the direction: 15 by 3100 makes a vertical rule, 4200 by 15 a horizontal
// one. The parent owns the frame.
QFrame *naLinha(QWidget *pai, int esquerda, int topo, int largura, int altura)
{
    auto *linha = new QFrame(pai);
    linha->setFrameShape(largura > altura ? QFrame::HLine : QFrame::VLine);
    ui::twips::move(*linha, esquerda, topo, largura, altura);
    return linha;
}

} // namespace

frmNArtigos::frmNArtigos(QWidget *parent)
    : ChildWindow(QStringLiteral("frmNArtigos"), parent)
{
    namespace tw = ui::twips;
    setWindowTitle(Linguagens2::Traduz(4009));
    setTag(QString::fromLatin1(TagSemSeparador));
    setFixedSize(ui::twips::toPixelsX(4650), ui::twips::toPixelsY(4335));
    // Caption label, its text and where it stands.
    struct Legenda
    {
        const char *nome;
        int texto, esquerda, topo;
    };
    // Row i captions the figure in Label1[i], so this order is the order the opener must send. The
    // table needs a row for each entry of Label1, since the loop below runs over Label1 and not
    // over the table.
    const Legenda legendas[] = {{"Materiais", 3015, 600, 600}, {"Label2", 3016, 600, 960},   {"Label4", 3017, 600, 1320},
                                {"Label3", 3018, 600, 1680},    {"Label5", 3019, 600, 2040}, {"Label8", 3042, 960, 2400},
                                {"Label12", 4038, 960, 2880}};
    for (std::size_t i = 0; i < Label1.size(); ++i) {
        auto *legenda = new QLabel(Linguagens2::Traduz(legendas[i].texto), this);
        legenda->setObjectName(QLatin1String(legendas[i].nome));
        tw::move(*legenda, legendas[i].esquerda, legendas[i].topo, 1600, 255);
        auto *valor = new QLabel(this);
        valor->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tw::move(*valor, 2280, legendas[i].topo, 975 + 1000, 255);
        Label1[i] = valor;
    }
    auto *cabecalho = new QLabel(Linguagens2::Traduz(4038), this);
    cabecalho->setObjectName(QStringLiteral("Label15"));
    tw::move(*cabecalho, 2400, 120, 1900, 255);
    naLinha(this, 2200, 120, 15, 3100);
    naLinha(this, 240, 480, 4200, 15);
    naLinha(this, 240, 2760, 4200, 15);
    naLinha(this, 240, 3240, 4200, 15);
    Cancelar = new CommandB(this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    Cancelar->setCaption(Linguagens2::Traduz(414));
    BarraBotoes::Coloca(*this, {Cancelar});
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    DefineBotoesDialogo(Cancelar, Cancelar);
}

QStringList frmNArtigos::valores() const
{
    QStringList v;
    for (const QLabel *l : Label1)
        v << l->text();
    return v;
}

void frmNArtigos::setValores(const QStringList &valores)
{
    // The loop walks the labels, not the list: three figures fill the first three labels and blank
    // the other four, so no text of an earlier call stays behind.
    for (std::size_t i = 0; i < Label1.size(); ++i)
        Label1[i]->setText(i < std::size_t(valores.size()) ? valores[qsizetype(i)] : QString());
}

void frmNArtigos::Cancelar_Click()
{
    close();
}
