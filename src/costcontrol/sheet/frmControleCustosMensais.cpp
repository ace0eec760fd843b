/*
 * Fills a grid with one row per month: credits, debits, their difference and the running balance.
 * The constructor sets up the button and the headings, the first show reads the months through
 * ControloCustosCompras::Mensais and writes them as text, and Form_Resize then shares out the
 * width. Later shows keep the rows already there, so an open window does not follow changes made
 * meanwhile. Each change of selection goes on to frmControleMensal::MostraSomaSeleccao.
 */
#include "costcontrol/sheet/frmControleCustosMensais.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "costcontrol/monthly/frmControleMensal.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QShowEvent>

#include <cmath>

namespace tw = ui::twips;

namespace {

// The monthly values are shown, and added, in cents.
constexpr int kMensaisDecimais = 2;
// Shares of the usable width by column. The five visible ones add up to 1.00; the first and last
// columns get no width. With 8000 twips to share, the month takes 2400 and the balance 1600.
constexpr double mensaisLarguras[frmControleCustosMensais::NumColunas] = {0, 0.30, 0.15, 0.15, 0.20, 0.20, 0};

} // namespace

frmControleCustosMensais::frmControleCustosMensais(QWidget *parent)
    : ListaObra(QStringLiteral("frmControleCustosMensais"), NumColunas, parent)
{
    setTag(QString::fromLatin1(TagSemSeparador));
    setWindowTitle(Linguagens2::Traduz(438));
    Ok = CommandB::Novo(Linguagens2::Traduz(204), "Ok", this);
    const QString nome = objectName();
    connect(Ok, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Ok_Click", [&] { Ok_Click(); }); });
    DispoeGrelhaSobreBotoes({}, Ok);
    DefineBotoesDialogo(Ok, nullptr);
    MSFG->setTextMatrix(0, ColId, QStringLiteral("ID"));
    MSFG->setTextMatrix(0, ColMes, Linguagens2::Traduz(443));
    MSFG->setTextMatrix(0, ColCreditos, Linguagens2::Traduz(434));
    MSFG->setTextMatrix(0, ColDebitos, Linguagens2::Traduz(435));
    MSFG->setTextMatrix(0, ColDiferenca, Linguagens2::Traduz(434) + QLatin1Char('-') + Linguagens2::Traduz(435));
    MSFG->setTextMatrix(0, ColSaldo, Linguagens2::Traduz(444));
    for (int c = ColMes; c <= ColSaldo; ++c)
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    MSFG->setWordWrap(true);
    MSFG->setRowHeight(0, 600);
    resize(QSize(tw::toPixelsX(9000), tw::toPixelsY(6000)).expandedTo(minimumSizeHint()));
}

// Gives labels such as "março/2024" under Portuguese settings. A date in 1980 still counts as
// undated; 1981 is the first year to show its month.
QString frmControleCustosMensais::TextoMes(const std::optional<QDate> &mes)
{
    if (!mes || mes->year() <= 1980)
        return Linguagens2::Traduz(9725);
    return FuncoesPublicas::regionalSettings().standaloneMonthName(mes->month(), QLocale::LongFormat) + QLatin1Char('/')
           + QString::number(mes->year());
}

void frmControleCustosMensais::showEvent(QShowEvent *evento)
{
    ListaObra::showEvent(evento);
    if (m_carregada)
        return;
    // Set before the load, so that showing the window again neither reads nor styles anything a
    // second time.
    m_carregada = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    Ok->setCaption(Linguagens2::Traduz(204));
    CarregaValoresMensais();
    Form_Resize();
}

void frmControleCustosMensais::CarregaValoresMensais()
{
    const CargaGrelha carga(*MSFG);
    // Cut back to the heading row before the read: a failed read leaves no months on show, and a
    // repeated call does not append to the old rows.
    MSFG->setRows(1);
    std::vector<ControloCustosCompras::Mes> meses;
    try {
        meses = ControloCustosCompras::Mensais(DbOrcamento, kMensaisDecimais);
    } catch (const std::exception &erro) {
        qWarning() << "frmControleCustosMensais: the invoices could not be read:" << erro.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
        return;
    }
    const auto n = [](double v) { return FuncoesPublicas::FormataNumero(v, kMensaisDecimais); };
    for (const ControloCustosCompras::Mes &m : meses) {
        // Rows() counts the heading too, so it is the index of the row about to be added: the
        // first month finds 1 and goes to row 1.
        const int r = MSFG->Rows();
        MSFG->setRows(r + 1);
        MSFG->setTextMatrix(r, ColMes, TextoMes(m.mes));
        MSFG->setTextMatrix(r, ColCreditos, n(m.creditos));
        MSFG->setTextMatrix(r, ColDebitos, n(m.debitos));
        MSFG->setTextMatrix(r, ColDiferenca, n(m.creditos - m.debitos));
        MSFG->setTextMatrix(r, ColSaldo, n(m.saldo));
    }
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
}

void frmControleCustosMensais::Form_Resize()
{
    const int w = tw::width(*MSFG) - 320;
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setColWidth(c, int(std::lround(mensaisLarguras[c] * w)));
    MSFG->setRowHeight(0, 600);
    ListaObra::Form_Resize();
}

void frmControleCustosMensais::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, ColMes, ColMes);
}

void frmControleCustosMensais::MSFG_KeyPress(int &KeyAscii)
{
    // The empty body keeps typed characters away from the base class's handling.
    Q_UNUSED(KeyAscii);
}

void frmControleCustosMensais::MSFG_SelChange()
{
    ListaObra::MSFG_SelChange();
    frmControleMensal::MostraSomaSeleccao(*MSFG);
}
