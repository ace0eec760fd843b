/*
 * Shows a read-only grid: a fixed block of heading and goal rows, then one row for each month that
 * di::Calcula() returns. The first show calls load(), which styles the window once and has
 * CarregaFlexGrid() build the contents. Each build starts again from the fixed block, reads the
 * goals and the ledger afresh, and paints last. A ledger that cannot be read is reported, and the
 * grid is left with its goals and no months.
 */
#include "indicators/quality/frmControlePagMensal.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "common/grid/TonsGrelha.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "firm/Metas.h"
#include "platform/ui/FlexGrid.h"

namespace di = IndicadoresDividas;

frmControlePagMensal::frmControlePagMensal(QWidget *parent)
    : JanelaIndicadores(QStringLiteral("frmControlePagMensal"), di::NumColunas, {"Controle2H", "Controle2W", 6000, 8200}, parent)
{
    setWindowTitle(Linguagens2::Traduz(8219));
    // A first column after the last makes an empty range, so no column is editable. GravaLinhas()
    // and MSFG_KeyPress() keep to the same rule.
    PrimeiraColunaEditavel = 1;
    UltimaColunaEditavel = 0;
    MSFG->setRows(Metas::PrimeiraLinhaMes);
    MSFG->setFixedRows(Metas::PrimeiraLinhaMes);
    ListaFornec = CommandB::Novo(Linguagens2::Traduz(7268), "ListaFornec", this);
    // Copied into the lambda by value, because the click comes long after the constructor has
    // returned.
    const QString nome = objectName();
    connect(ListaFornec, &CommandB::Click, this,
            [this, nome](int) { GuardaEvento(nome, "ListaFornec_Click", [&] { ListaFornec_Click(); }); });
    const QStringList titulos = di::Titulos();
    for (int c = 0; c < di::NumColunas; ++c)
        MSFG->setTextMatrix(0, c, titulos[c]);
    for (int c = 1; c <= 4; ++c)
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    MSFG->setTextMatrix(1, 1, Linguagens2::Traduz(8197));
    MSFG->setWordWrap(true);
    AlturaCabecalho = 1200;
    // Shares of the width that add up to 1. Column 0 and the last three get 0: they hold data but
    // take no room.
    Larguras = {0, 0.12, 0.08, 0.08, 0.08, 0.10, 0.10, 0.08, 0.08, 0.08, 0.10, 0.10, 0, 0, 0};
    DispoeJanela({ListaFornec});
}

void frmControlePagMensal::showEvent(QShowEvent *evento)
{
    JanelaIndicadores::showEvent(evento);
    if (!m_carregada)
        load();
}

void frmControlePagMensal::load()
{
    if (m_carregada)
        return;
    // Set before CarregaFlexGrid(), which may open a message box; a show event arriving meanwhile
    // then finds the load already begun.
    m_carregada = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    AjustaBotoes();
    Ok->setCaption(Linguagens2::Traduz(204));
    // The button works only where the supplier list window is registered; elsewhere it is greyed
    // and its tooltip says why.
    const bool lista = WindowRegistry::isRegistered(QStringLiteral("frmControleListaFornec"));
    ListaFornec->setEnabled(lista);
    ListaFornec->setToolTip(lista ? QString() : Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    CarregaFlexGrid();
}

void frmControlePagMensal::CarregaFlexGrid()
{
    const CargaGrelha carga(*MSFG);
    Label->hide();
    // Drops the months of the previous build, so a build that fails below cannot leave old figures
    // under new goals.
    MSFG->setRows(Metas::PrimeiraLinhaMes);
    const Metas::GoalStore metas = Metas::GoalStore::CarregaSeHouver(PastaControlo);
    TonsGrelha::EscreveLinhas(*MSFG, Metas::LinhasMetas(di::AreaMetas, metas, Relogio::Hoje().year(), MSFG->Cols()));
    // These goal rows are hidden by a height of 0 and not removed, so the months still begin at
    // PrimeiraLinhaMes.
    for (int r : {2, 3, 4, 6})
        MSFG->setRowHeight(r, 0);
    MSFG->setRowHeight(5, 600);
    const QString pasta = LancamentosLedgora::PastaEmpresa();
    std::vector<di::Mes> meses;
    // A folder with a known problem is reported without trying the calculation. Here, as after an
    // exception, meses stays empty and the build goes on.
    if (const std::optional<QString> problema = LancamentosLedgora::ProblemaPasta(pasta)) {
        MsgBoxCentrada::MostraMensagem(*problema, MsgBoxCentrada::Aviso);
    } else {
        try {
            meses = di::Calcula(pasta);
        } catch (const std::exception &erro) {
            MsgBoxCentrada::MostraMensagem(LancamentosLedgora::MensagemFalha(erro, pasta), MsgBoxCentrada::Aviso);
        }
    }
    // With 14 months the grid gets PrimeiraLinhaMes + 14 rows; with none, just the fixed block.
    MSFG->setRows(Metas::PrimeiraLinhaMes + int(meses.size()));
    for (std::size_t i = 0; i < meses.size(); ++i)
        for (int c = 0; c < di::NumColunas; ++c)
            MSFG->setTextMatrix(Metas::PrimeiraLinhaMes + int(i), c, meses[i].celulas[std::size_t(c)].texto);
    // The shading has to come first, because the goal colours are worked out from the tones the
    // grid has at that moment.
    DestacaColunas();
    TonsGrelha::Pinta(*MSFG, Metas::TonsMetas(TonsGrelha::DaGrelha(*MSFG), di::AreaMetas, metas));
}

// The goal row in blue, and the twelve-month columns shaded.
void frmControlePagMensal::DestacaColunas()
{
    for (int c = 3; c < MSFG->Cols(); ++c) {
        MSFG->setRow(1);
        MSFG->setCol(c);
        MSFG->setCellForeColor(RGB(0, 0, 255));
        MSFG->setCellFontBold(true);
    }
    // Without months the block selected below would end above its own first row.
    if (MSFG->Rows() <= Metas::PrimeiraLinhaMes)
        return;
    for (int c : {di::ColVendasAno, di::ColPrazoRecebimento, di::ColComprasAno, di::ColPrazoPagamento}) {
        MSFG->select(Metas::PrimeiraLinhaMes, c, MSFG->Rows() - 1, c);
        // With flexFillRepeat one colour setting covers the whole selection. The mode is put back
        // to single each time, or later cell settings would spread over the selection too.
        MSFG->setFillStyle(ui::FlexGrid::flexFillRepeat);
        MSFG->setCellBackColor(RGB(240, 240, 220));
        MSFG->setFillStyle(ui::FlexGrid::flexFillSingle);
    }
}

void frmControlePagMensal::ListaFornec_Click()
{
    // create() may give no window, and then the click does nothing.
    if (ChildWindow *lista = WindowRegistry::create(QStringLiteral("frmControleListaFornec"), WindowRegistry::Policy::New))
        WindowRegistry::show(lista);
}

void frmControlePagMensal::Copiar()
{
    CopiaBloco();
}

void frmControlePagMensal::Procurar()
{
    ProcuraTexto();
}

bool frmControlePagMensal::GravaLinhas(const std::vector<int> &, int, const QString &)
{
    return false;
}

// KeyAscii is passed by reference; setting it to 0 swallows the key, so typing does not start an
// edit.
void frmControlePagMensal::MSFG_KeyPress(int &KeyAscii)
{
    KeyAscii = 0;
}
