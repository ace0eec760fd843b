// The mouse on the plan grid: the purchase table's done ticks and lead times, the "Compra
// Associada" column, and Shift for the purchase change log.

#include "planning/chapterplan/frmPlanoCapitulos.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "planning/chapterplan/dialogs/AvisosPlano.h"
#include "planning/schedule/TabelasPlano.h"
#include "planning/siteplans/data/LinhasPlanoCompras.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QDir>
#include <QFileInfo>
#include <QScrollBar>
#include <QSignalBlocker>

using namespace planning;

namespace {

// These two columns hold the done ticks. A press on one turns its mark over, and row 0 of each
// supplies the field's title in the save message.
constexpr int kColConsulta = 11, kColAdjudicacao = 13;
constexpr int kColPrazoConsulta = 15, kColPrazoCompra = 16, kColCompraAssociada = 18;
constexpr int kTextoNaoAbre = 6176;
constexpr int kTextoCriarCompra = 6465;
// Lead times step by whole weeks, up to 30 of them.
constexpr int kPrazoMaximo = 210, kPassoPrazo = 7;
// In twips: the lead-time bar is narrower than its cell, so the number to its left stays readable.
constexpr int kLarguraBarraPrazo = 255;

void avisaComando(const QString &texto)
{
    MsgBoxCentrada::MostraMensagem(texto, MsgBoxCentrada::Ok);
}

} // namespace

void frmPlanoCapitulos::CriaControlosCompras()
{
    VScroll6 = new QScrollBar(Qt::Vertical, this);
    VScroll6->setObjectName(QStringLiteral("VScroll6"));
    // The bar's value is the lead time itself: the upper arrow shortens it by a week.
    VScroll6->setRange(0, kPrazoMaximo);
    // Arrow and page steps are both one week, so from 14 the lower arrow or the trough below the
    // handle gives 21.
    VScroll6->setSingleStep(kPassoPrazo);
    VScroll6->setPageStep(kPassoPrazo);
    VScroll6->hide();
    // valueChanged also fires when code sets the value, and VScroll6_Change writes to the budget.
    // Code that only positions the bar must therefore block its signals first.
    connect(VScroll6, &QScrollBar::valueChanged, this, [this] { VScroll6_Change(); });
}

// The base handler runs first and the current cell is read after it, so a cell change made there
// counts here. The later steps work on that current cell, not on x and y.
void frmPlanoCapitulos::MSFG_MouseDown(int Button, int Shift, double x, double y)
{
    JanelaGrelha::MSFG_MouseDown(Button, Shift, x, y);
    // The mask is compared whole: Shift held together with Ctrl or Alt does not open the log.
    if (Shift == ui::vbShiftMask)
        AbreRegistoCompras();
    const int linha = MSFG->Row(), coluna = MSFG->Col();
    const bool tabelaCompras = m_vista == VistaPlano::TabelaCompras;
    if (tabelaCompras && (coluna == kColConsulta || coluna == kColAdjudicacao))
        AlternaMarcaCompra(linha, coluna);
    if (tabelaCompras && (coluna == kColPrazoConsulta || coluna == kColPrazoCompra) && linha >= 1 && linha < MSFG->Rows()) {
        // Without the blocker, merely clicking a cell with another lead time would store a value.
        const QSignalBlocker bloqueio(VScroll6);
        // The bar sits against the cell's right edge: for a column at 5000 that is 900 wide, it
        // starts at 5000 + 900 - 255 = 5645 from the grid's left.
        tw::move(*VScroll6, tw::left(*MSFG) + MSFG->ColPos(coluna) + MSFG->ColWidth(coluna) - kLarguraBarraPrazo,
                 tw::top(*MSFG) + MSFG->RowPos(linha), kLarguraBarraPrazo, MSFG->RowHeight(linha));
        // Empty or non-numeric text gives 0, and the bar holds values to 0..210: a cell of 300
        // shows the bar at 210, while the cell and the stored value stay at 300 until a step.
        VScroll6->setValue(MSFG->TextMatrix(linha, coluna).toInt());
        VScroll6->show();
        VScroll6->raise();
    } else {
        // The bar must not outlive its cell, because VScroll6_Change writes to whichever cell is
        // current.
        VScroll6->hide();
    }
    if (coluna == kColCompraAssociada) {
        // Purchases are created in the purchase manager, which this plan does not reach.
        if (tabelaCompras)
            avisaComando(Linguagens2::Traduz(kTextoCriarCompra));
        else
            MSFG_DblClick();
    }
}

void frmPlanoCapitulos::AbreRegistoCompras()
{
    const QString registo = planocompras::FicheiroRegisto(PastaControlo);
    if (registo.isEmpty() || !QFileInfo(registo).isFile() || !shell::openDocument(registo))
        avisaComando(Linguagens2::Traduz(kTextoNaoAbre).arg(QDir::toNativeSeparators(registo.isEmpty() ? QStringLiteral("log.txt") : registo)));
}

void frmPlanoCapitulos::AlternaMarcaCompra(int linha, int coluna)
{
    // Row 0 is the heading and row r is entry r - 1, so row 1 is m_compras[0]. The row is checked
    // before the cast and before PodeGravar.
    if (linha < 1 || std::size_t(linha - 1) >= m_compras.size() || !AvisosPlano::PodeGravar(m_bloqueado))
        return;
    LinhaCompra &c = m_compras[std::size_t(linha - 1)];
    const bool consulta = coluna == kColConsulta;
    const QString campo = consulta ? QStringLiteral("consultaefetuada") : QStringLiteral("compraefetuada");
    // An empty mark stays empty: only a True or False turns over, as the table showed it.
    const db::Value lido = c.registo.loaded(campo);
    if (lido.isNull())
        return;
    const bool feita = !lido.toBool();
    c.registo.set(campo, feita);
    // After a false return c must not be touched: GravaCompra has reloaded the table, which can
    // replace the entries of m_compras. The new tick is kept in memory only once it is stored.
    if (!GravaCompra(c))
        return;
    (consulta ? c.consultaEfetuada : c.compraEfetuada) = feita;
    // The mark depends on the deadline and on today's date as well as on the tick, so it is worked
    // out again.
    const MarcaCompra marca = marcaCompra(feita, consulta ? c.limiteConsulta : c.limiteAdjudicacao, Relogio::Hoje());
    (consulta ? c.marcaConsulta : c.marcaAdjudicacao) = marca;
    MostraMarcaCompra(linha, coluna, marca);
}

bool frmPlanoCapitulos::GravaCompra(LinhaCompra &c)
{
    db::SaveResult gravado;
    try {
        gravado = c.registo.save(DbOrcamento);
    } catch (const std::exception &erro) {
        AvisosPlano::AvisaFalha("frmPlanoCapitulos", erro, orcamentoBloqueado(DbOrcamento));
        CarregaPlanoCompras();
        return false;
    }
    // The four fields are those its callers can set, each titled with its column heading as the
    // grid shows it.
    if (!MensagemGravacao::Avisa(gravado, {{QStringLiteral("prazoconsulta"), MSFG->TextMatrix(0, kColPrazoConsulta), {}},
                                           {QStringLiteral("prazocompra"), MSFG->TextMatrix(0, kColPrazoCompra), {}},
                                           {QStringLiteral("consultaefetuada"), MSFG->TextMatrix(0, kColConsulta), {}},
                                           {QStringLiteral("compraefetuada"), MSFG->TextMatrix(0, kColAdjudicacao), {}}})) {
        // The table shows the purchases as another window stored or deleted them.
        CarregaPlanoCompras();
        return false;
    }
    return true;
}

void frmPlanoCapitulos::VScroll6_Change()
{
    const int linha = MSFG->Row(), coluna = MSFG->Col();
    if (linha < 1 || std::size_t(linha - 1) >= m_compras.size() || (coluna != kColPrazoConsulta && coluna != kColPrazoCompra))
        return;
    LinhaCompra &c = m_compras[std::size_t(linha - 1)];
    // A reference into the entry: until the save succeeds it holds the last stored lead time,
    // which is what desfaz puts back on the bar.
    qint64 &prazo = coluna == kColPrazoConsulta ? c.prazoConsulta : c.prazoCompra;
    const auto desfaz = [&] {
        const QSignalBlocker bloqueio(VScroll6);
        VScroll6->setValue(int(prazo));
    };
    if (!AvisosPlano::PodeGravar(m_bloqueado)) {
        desfaz();
        return;
    }
    const int valor = VScroll6->value();
    c.registo.set(coluna == kColPrazoConsulta ? QStringLiteral("prazoconsulta") : QStringLiteral("prazocompra"), qint64(valor));
    // The reload inside GravaCompra can leave both c and prazo dangling, so this path only hides
    // the bar and leaves.
    if (!GravaCompra(c)) {
        VScroll6->hide();
        return;
    }
    // The deadlines that follow from the lead times are worked out at the table's next load.
    prazo = valor;
    MSFG->setTextMatrix(linha, coluna, QString::number(valor));
}
