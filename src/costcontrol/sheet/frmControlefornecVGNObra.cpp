/*
 * Narrows the inherited list to the orders of one work, adds two captions under the grid and
 * remembers the window's size. The base class still drives the load and calls the overrides for
 * folders, orders and totals. estaobra has to be set before the first showing, because the title
 * and the query both use it then. The size is read in the constructor and written when the window
 * closes.
 */
#include "costcontrol/sheet/frmControlefornecVGNObra.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "firm/DefinicoesPrograma.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <algorithm>

namespace tw = ui::twips;

namespace {

const QString vgnObraApp = QStringLiteral("VidAdud");
const QString vgnObraSeccao = QStringLiteral("Settings");

} // namespace

frmControlefornecVGNObra::frmControlefornecVGNObra(QWidget *parent)
    : frmControlefornecVGN(QStringLiteral("frmControlefornecVGNObra"), parent)
{
    setTag(QString::fromLatin1(TagGestaoObras));
    LabelVGN = new QLabel(this);
    LabelVGN->setObjectName(QStringLiteral("LabelVGN"));
    soma = new QLabel(this);
    soma->setObjectName(QStringLiteral("soma"));
    soma->hide();
    DispoeGrelhaSobreBotoes({LabelVGN, soma}, Ok);
    // A size kept from a larger screen never opens past this one.
    QSize tamanho(tw::toPixelsX(int(settings::GetSettingNumber(vgnObraApp, vgnObraSeccao, QStringLiteral("VGNObraW"), 9000))),
                  tw::toPixelsY(int(settings::GetSettingNumber(vgnObraApp, vgnObraSeccao, QStringLiteral("VGNObraH"), 13000))));
    // The screen limit is applied first and the minimum size last, so the minimum wins when both
    // cannot hold.
    if (const QScreen *ecra = QGuiApplication::primaryScreen())
        tamanho = tamanho.boundedTo(ecra->availableGeometry().size());
    resize(tamanho.expandedTo(minimumSizeHint()));
}

void frmControlefornecVGNObra::LePastas()
{
    // Unlike the base class, this leaves PastaDadosEmpresa as it is.
    PastaControlo = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo"));
}

void frmControlefornecVGNObra::Form_Load()
{
    // Set here because estaobra is still empty in the constructor.
    setWindowTitle(Linguagens2::Traduz(8665) + estaobra);
    frmControlefornecVGN::Form_Load();
}

std::vector<GanhoNegociacao::Encomenda> frmControlefornecVGNObra::LeEncomendas(db::Database &base)
{
    return GanhoNegociacao::DaObra(base, estaobra);
}

void frmControlefornecVGNObra::MostraTotais()
{
    // Over the rows that show a gain only, summed before any rounding.
    double adjudicado = 0;
    double orcamentado = 0;
    for (const GanhoNegociacao::Encomenda &e : Encomendas()) {
        // Awards of 900 and 450 against budgets of 1000 and 400 give 1400 - 1350 = 50. Reading
        // orcamento unchecked relies on Vgn giving a value just for orders that have a budget.
        if (GanhoNegociacao::Vgn(e)) {
            adjudicado += e.adjudicacao;
            orcamentado += *e.orcamento;
        }
    }
    // With nothing awarded, as in an empty list, the caption is cleared.
    LabelVGN->setText(adjudicado != 0 ? Linguagens2::Traduz(8666) + FuncoesPublicas::FormataNumero(orcamentado - adjudicado, 0)
                                      : QString());
}

void frmControlefornecVGNObra::MSFG_SelChange()
{
    frmControlefornecVGN::MSFG_SelChange();
    const std::optional<QString> legenda = FuncoesPublicas::LegendaSomaSeleccao(*MSFG);
    soma->setText(legenda.value_or(QString()));
    soma->setVisible(legenda.has_value());
}

void frmControlefornecVGNObra::closeEvent(QCloseEvent *evento)
{
    frmControlefornecVGN::closeEvent(evento);
    // A refused close, a repeated close and a window that was not loaded write nothing.
    if (!evento->isAccepted() || m_tamanhoGuardado || !m_carregada)
        return;
    m_tamanhoGuardado = true;
    // Kept in twips, the unit the constructor converts from.
    settings::SaveSetting(vgnObraApp, vgnObraSeccao, QStringLiteral("VGNObraH"), QString::number(tw::height(*this)));
    settings::SaveSetting(vgnObraApp, vgnObraSeccao, QStringLiteral("VGNObraW"), QString::number(tw::width(*this)));
}
