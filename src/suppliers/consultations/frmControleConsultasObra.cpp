/*
 * Runs the modal list of suppliers asked for one comparison map, with a calendar that fills its
 * two date columns. The caller sets Especialidade and EspecialidadeNome before the first show,
 * which copies the ID into m_fonte; the lines are then loaded and added through that source.
 * Entering a date cell places the calendar beside it, and a click on a day writes the cell through
 * GravaCelula.
 */
#include "suppliers/consultations/frmControleConsultasObra.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "firm/DefinicoesPrograma.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tw = ui::twips;
namespace RC = RegistoConsultas;

namespace {

const QString kObraFormatoData = QStringLiteral("dd/MM/yyyy");

} // namespace

// The source starts with map 0 because the caller can set Especialidade only once the object
// exists; showEvent puts the real ID in.
frmControleConsultasObra::frmControleConsultasObra(QWidget *parent)
    : JanelaConsultas(QStringLiteral("frmControleConsultasObra"), RC::Fonte{qint64(0)}, parent)
{
    Calendar1 = new QCalendarWidget(this);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    // The calendar is in no layout: it floats over the grid and MSFG_EnterCell places it.
    Calendar1->hide();
    connect(Calendar1, &QCalendarWidget::clicked, this, [this](const QDate &d) { Calendar1_Click(d); });
    auto *janela = new QVBoxLayout(this);
    janela->addWidget(MSFG, 1);
    janela->addLayout(FaixaBotoes());
    // Run modally by the map register: "Sair" ends it, as Esc does; every change is stored already.
    DefineBotoesDialogo(Ok, Ok);
    resize(QSize(tw::toPixelsX(12000), tw::toPixelsY(8000)).expandedTo(minimumSizeHint()));
}

void frmControleConsultasObra::showEvent(QShowEvent *evento)
{
    JanelaConsultas::showEvent(evento);
    if (m_carregada)
        return;
    m_carregada = true;
    // Must come before CarregaFlexGrid, which would otherwise load for map 0.
    m_fonte.mapa = Especialidade;
    FuncoesPublicas::PintaCabecalhoEmpresa(*MSFG);
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    PastaControlo = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo"));
    PastaModelosFornecimentos = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaModelofornecimentos"));
    MSFG->setRowHeight(0, 1000);
    setWindowTitle(Linguagens2::Traduz(321) + QStringLiteral(" - ") + EspecialidadeNome);
    Ok->setCaption(Linguagens2::Traduz(204));
    Inserir->setCaption(Linguagens2::Traduz(588));
    Consulta->setCaption(Linguagens2::Traduz(589));
    CarregaFlexGrid();
    MSFG->setCol(RC::colFornecedor);
    Form_Resize();
}

void frmControleConsultasObra::Form_Resize()
{
    DistribuiColunas({0, 0, 0.36, 0.12, 0.12, 0.25, 0, 0.15});
    JanelaConsultas::Form_Resize();
}

void frmControleConsultasObra::Inserir_Click()
{
    if (RecusaEscrita())
        return;
    try {
        RC::AcrescentaLinhas(DbOrcamento, m_fonte, 1);
    } catch (const std::exception &erro) {
        falha(erro);
        return;
    }
    CarregaFlexGrid();
    const int ultima = MSFG->Rows() - 1;
    if (ultima >= 1) {
        MSFG->setRow(ultima);
        // Keeps six lines in view above the new one: for row 20 the top row becomes 14.
        if (ultima > 7)
            MSFG->setTopRow(ultima - 6);
        MSFG->setCol(RC::colFornecedor);
    }
    MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

RC::Colocacao frmControleConsultasObra::ColocaPedido(const PedidoCotacao::ResultadoConsulta &) const
{
    // The whole list is the map's block: after its last line holding a supplier.
    RC::Colocacao c;
    c.primeira = 1;
    for (int i = int(m_linhas.size()); i >= 1; --i)
        if (!m_linhas[std::size_t(i - 1)].fornecedor.trimmed().isEmpty()) {
            c.primeira = i + 1;
            break;
        }
    return c;
}

void frmControleConsultasObra::MSFG_EnterCell()
{
    JanelaConsultas::MSFG_EnterCell();
    const int coluna = MSFG->Col();
    if ((coluna != RC::colPedido && coluna != RC::colRecebido) || MSFG->Row() < 1 || !m_carregada) {
        Calendar1->hide();
        return;
    }
    const QDate data = QDate::fromString(MSFG->TextMatrix(MSFG->Row(), coluna), kObraFormatoData);
    // Empty or unreadable text gives an invalid date, and the calendar then opens on today.
    Calendar1->setSelectedDate(data.isValid() ? data : Relogio::Hoje());
    const QPoint canto = MSFG->mapTo(this, QPoint(tw::toPixelsX(MSFG->CellLeft() + 150),
                                                 tw::toPixelsY(MSFG->CellTop() + MSFG->CellHeight() + 50)));
    Calendar1->adjustSize();
    // The size has to be settled by adjustSize first. In a window 800 wide, a calendar 250 wide
    // wanted at 700 goes to 550. The inner max keeps the upper limit from falling below 0, which
    // std::clamp does not allow.
    Calendar1->move(std::clamp(canto.x(), 0, std::max(width() - Calendar1->width(), 0)),
                    std::clamp(canto.y(), 0, std::max(height() - Calendar1->height(), 0)));
    Calendar1->raise();
    Calendar1->show();
}

void frmControleConsultasObra::Calendar1_Click(const QDate &data)
{
    Calendar1->hide();
    // The current cell is still the date cell the calendar was shown for, since entering another
    // one moves or hides it. The text has the format MSFG_EnterCell reads back.
    GravaCelula(MSFG->Row(), MSFG->Col(), data.toString(kObraFormatoData));
}
