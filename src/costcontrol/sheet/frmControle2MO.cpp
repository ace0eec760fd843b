/*
 * Lists the labour cost of one work month by month, with the total below the grid. The constructor
 * only builds the controls; the first show runs Form_Load, which sets the headings, lays the
 * window out and then reads the costs. The work must therefore be in obra before the window is
 * shown. CarregaFlexGrid keeps what it read in m_custos and fills the grid and the total from it.
 */
#include "costcontrol/sheet/frmControle2MO.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "costcontrol/data/BaseControlo.h"
#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QDebug>
#include <QLabel>
#include <QShowEvent>

#include <exception>

namespace tw = ui::twips;

frmControle2MO::frmControle2MO(QWidget *parent)
    : ListaObra(QStringLiteral("frmControle2MO"), NumColunas, parent)
{
    CommandB::Propriedades botao;
    botao.Caption = Linguagens2::Traduz(204);
    Ok = new CommandB(botao, this);
    Ok->setObjectName(QStringLiteral("Ok"));
    tw::move(*Ok, 0, 0, 975, 300);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
}

void frmControle2MO::showEvent(QShowEvent *evento)
{
    // The base class handles every show, while the loading below happens once.
    ListaObra::showEvent(evento);
    if (m_carregada)
        return;
    // Set before Form_Load, so a show event arriving while it runs, for instance under a message
    // box, does not start a second load.
    m_carregada = true;
    Form_Load();
}

void frmControle2MO::Form_Load()
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    setWindowTitle(Linguagens2::Traduz(8057));
    tw::move(*this, 0, 0, 6500, 6000);
    MSFG->setColAlignment(ColMes, ui::FlexGrid::flexAlignLeftCenter);
    MSFG->setColAlignment(ColCusto, ui::FlexGrid::flexAlignRightCenter);
    MSFG->setTextMatrix(0, ColId, Linguagens2::Traduz(3006));
    MSFG->setTextMatrix(0, ColMes, Linguagens2::Traduz(443));
    MSFG->setTextMatrix(0, ColCusto, Linguagens2::Traduz(8028));
    Ok->setCaption(Linguagens2::Traduz(204));
    Label2->setText(Linguagens2::Traduz(228));
    // The layout is done before the read, so the columns already have their widths when a failure
    // message appears over the window.
    Form_Resize();
    CarregaFlexGrid();
}

// Reads the months and rebuilds the rows. A failed read empties m_custos, which leaves the header
// row and a blank total instead of figures from an earlier load. The failure text is kept and
// shown only at the end, once drawing and the cursor are restored.
void frmControle2MO::CarregaFlexGrid()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);
    QString falha;
    try {
        const db::Database base =
            db::Database::open(BaseControlo::CaminhoFicheiro(PastaControlo), db::Database::Mode::ReadOnly);
        m_custos = FolhaCustos::CustosMaoObra(base, obra);
    } catch (const std::exception &erro) {
        qWarning() << "frmControle2MO: the months of" << obra << "could not be read:" << erro.what();
        m_custos = {};
        falha = FolhaCustos::DescreveFalha(erro, PastaControlo);
    }
    // One row more than there are months, for the header: 3 months give 4 rows, and row 1 shows
    // meses[0].
    MSFG->setRows(1 + int(m_custos.meses.size()));
    const QLocale regiao = FuncoesPublicas::regionalSettings();
    for (int r = 1; r < MSFG->Rows(); ++r) {
        const FolhaCustos::MesMaoObra &m = m_custos.meses[std::size_t(r - 1)];
        MSFG->setTextMatrix(r, ColMes, regiao.monthName(m.mes.month(), QLocale::ShortFormat) + QLatin1Char('/')
                                           + QString::number(m.mes.year()));
        MSFG->setTextMatrix(r, ColCusto, FuncoesPublicas::FormataNumero(m.custo, 0));
    }
    // A total that has no value is shown as blank, not as zero.
    Label1->setText(m_custos.total ? FuncoesPublicas::FormataNumero(*m_custos.total, 0) : QString());
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    MSFG->setRedraw(redraw);
    QApplication::restoreOverrideCursor();
    if (!falha.isEmpty())
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(6163).arg(obra, falha), MsgBoxCentrada::Aviso);
}

// Places everything from the right edge. With an inner width of 6500 the button starts at 5465,
// the total at 3465 and its caption at 1465. The top is 375 above the bottom edge, so the 300 high
// controls leave 75 below them.
void frmControle2MO::Form_Resize()
{
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);
    const int largura = tw::scaleWidth(*this);
    const int altura = tw::scaleHeight(*this);
    tw::setTop(*MSFG, 0);
    FuncoesPublicas::PosicionaGrelha(largura, altura, MSFG, nullptr, 1, 1, true);
    // "Sair" at the right, the total left of it, its caption left of the total.
    const int topo = altura - 450 + 75;
    const int ok = largura - 975 - 60;
    tw::move(*Ok, ok, topo, 975, 300);
    tw::move(*Label1, ok - 200 - 1800, topo, 1800, 300);
    tw::move(*Label2, ok - 200 - 1800 - 100 - 1900, topo, 1900, 300);
    FuncoesPublicas::PosicionaBotoes(this, false);
    const int w = tw::width(*MSFG) - 320;
    // The identifier and mark columns stay in the grid at zero width. The two visible ones share w
    // as 60 and 40 percent: 5000 gives 3000 and 2000.
    MSFG->setColWidth(ColId, 0);
    MSFG->setColWidth(ColMes, int(0.6 * w));
    MSFG->setColWidth(ColCusto, int(0.4 * w));
    MSFG->setColWidth(ColMarca, 0);
    MSFG->setRedraw(redraw);
    ListaObra::Form_Resize();
}

// The key is ignored and the base handler is not called, so typing in this grid starts nothing
// from here.
void frmControle2MO::MSFG_KeyPress(int &KeyAscii)
{
    Q_UNUSED(KeyAscii);
}

void frmControle2MO::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, ColMes, ColMes);
}

void frmControle2MO::Copiar()
{
    CopiaSeleccao();
}
