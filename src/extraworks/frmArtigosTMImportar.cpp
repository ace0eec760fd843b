/*
 * Lists the budget's articles with their sale prices, lets the user mark rows by pressing and
 * dragging, and returns the marked ones in parallel lists. The first showing loads the grid, so
 * the caller must set EsteMapa before it. The grid and m_linhas share row numbers: the cells hold
 * what is displayed, m_linhas the mark, the chapter flag and the unrounded price. A press toggles
 * its row and sets ModoDesmarcar, selection changes apply that mode to the rows they cover, and
 * Ok_Click collects the result before closing.
 */
#include "extraworks/frmArtigosTMImportar.h"

#include "budget/engine/MotorPrecos.h"
#include "common/BarraBotoes.h"
#include "common/grid/ColunasValores.h"
#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/RowReader.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"
#include "storage/Ampulheta.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QPalette>
#include <QShowEvent>

#include <algorithm>

namespace {

// Grid columns in display order; the heading and width tables are indexed by the same values, so a
// new column needs an entry in both.
enum ColunaImportar { kImpId = 0, kImpArt, kImpDescricao, kImpUnidade, kImpQuantidade, kImpPreco, kImpDirecto, kImpBold, kImpColunas };

constexpr int kImpCorCapituloMarcado = RGB(57, 120, 200);
constexpr int kImpCorDesmarcada = RGB(220, 230, 180);

int importarCorMarca()
{
    const QColor c = QApplication::palette().color(QPalette::Highlight);
    return RGB(c.red(), c.green(), c.blue());
}

} // namespace

frmArtigosTMImportar::frmArtigosTMImportar(QWidget *parent) : JanelaGrelha(QStringLiteral("frmArtigosTMImportar"), parent)
{
    Ok = new CommandB(this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Cancelar = new CommandB(this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    Ok->setCaption(Linguagens2::Traduz(221));
    Cancelar->setCaption(Linguagens2::Traduz(220));
    connect(Ok, &CommandB::Click, this, [this](int) { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this](int) { Cancelar_Click(); });
    MSFG->setCols(kImpColunas);
    MSFG->setRows(1);
    MSFG->setFixedCols(1);
    const int cabecalhos[] = {0, 3029, 3021, 3009, 3041, 3011, 339, 0};
    for (int c = 1; c < kImpColunas; ++c)
        MSFG->setTextMatrix(0, c, cabecalhos[c] ? Linguagens2::Traduz(cabecalhos[c]) : QStringLiteral("Bold"));
    // Slot 0 stands for the heading, so that a grid row number indexes m_linhas directly.
    m_linhas.resize(1);
    DefineBotoesDialogo(Ok, Cancelar);
    // Opened over the proposal's list at the size of the other article choices.
    resize(ui::twips::toPixelsX(12000), ui::twips::toPixelsY(8000));
}

void frmArtigosTMImportar::showEvent(QShowEvent *evento)
{
    // Later showings keep the rows and marks of the first.
    if (!m_carregada) {
        m_carregada = true;
        // The map's name as its caller gives it, after the words of the language.
        setWindowTitle(Linguagens2::Traduz(14001) + QStringLiteral(": ") + EsteMapa);
        CarregaArtigos();
    }
    JanelaGrelha::showEvent(evento);
}

// Appends one grid row and one Linha per article. A read failure shows a message and keeps the
// rows loaded so far; the lines after the catch still turn drawing and selection handling back on.
void frmArtigosTMImportar::CarregaArtigos()
{
    Ampulheta ampulheta;
    // Filling the grid moves its current cell: that marks nothing.
    m_aCarregar = true;
    MSFG->setRedraw(false);
    MSFG->setRows(1);
    m_linhas.assign(1, Linha{});
    try {
        // The budget's own articles and compositions, whatever the mode; one engine prices them.
        MotorPrecos motor(DbOrcamento, TabelasOrcamento::Conjunto::Base, MotorPrecos::Leitura::Completa);
        db::RowReader rs(DbOrcamento, QStringLiteral("SELECT ID, Art, Descricao, Unidade, Quantidade, Capitulo, Bold, "
                                                     "Margem, PrecoDirecto FROM Artigos ORDER BY Ordem, ID"));
        while (rs.next()) {
            const int r = MSFG->Rows();
            MSFG->setRows(r + 1);
            Linha l;
            // This is the repeat count of the level marks, so a negative level counts as 0; level
            // 2 with code 1.3 shows as »»1.3.
            l.nivel = int(std::max<qint64>(0, rs.toLong(5)));
            l.capitulo = rs.toBool(6);
            MSFG->setRowData(r, rs.toLong(0));
            MSFG->setTextMatrix(r, kImpId, QString::number(rs.toLong(0)));
            MSFG->setTextMatrix(r, kImpArt, QString(l.nivel, QChar(0x00BB)) + rs.toText(1).trimmed());
            MSFG->setTextMatrix(r, kImpDescricao, rs.toText(2));
            MSFG->setTextMatrix(r, kImpUnidade, rs.toText(3));
            const double q = rs.toDouble(4);
            MSFG->setTextMatrix(r, kImpQuantidade, q != 0 ? QString::number(q) : QString());
            const double custo = motor.CustoArtigo(rs.toLong(0), rs.value(8));
            // An article without cost keeps a blank cell and an empty preco rather than a price of
            // 0. A null margin counts as 1.0.
            if (custo != 0) {
                const double margem = rs.isNull(7) ? 1.0 : rs.toDouble(7);
                l.preco = MotorPrecos::PrecoVenda(custo, margem);
                MSFG->setTextMatrix(r, kImpPreco, FuncoesPublicas::FormataNumero(*l.preco, DecimaisMoeda));
            }
            MSFG->setTextMatrix(r, kImpBold, l.capitulo ? QStringLiteral("True") : QStringLiteral("False"));
            // Must come before Marca, which ignores a row that m_linhas does not hold yet and
            // would leave it unpainted.
            m_linhas.push_back(l);
            Marca(r, false);
        }
    } catch (const std::exception &e) {
        qWarning() << "frmArtigosTMImportar: the unit-price list could not be read:" << e.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
    }
    FuncoesPublicas::AjustaColunasValores(*MSFG, kImpDescricao, {kImpArt, kImpUnidade});
    MSFG->setRedraw(true);
    m_aCarregar = false;
}

void frmArtigosTMImportar::Form_Resize()
{
    namespace tw = ui::twips;
    const int altura = std::max(4000, tw::scaleHeight(*this));
    const int largura = tw::scaleWidth(*this);
    tw::setLeft(*MSFG, 30);
    tw::setTop(*MSFG, 30);
    tw::setWidth(*MSFG, std::max(0, largura - 60));
    // As altura is at least 4000, the grid never gets lower than 4000 - 880 - 30 = 3090 twips.
    tw::setHeight(*MSFG, std::max(0, altura - 880 - 30));
    // The buttons stay in view whether or not the main toolbar is.
    BarraBotoes::Coloca(*this, {Cancelar, Ok});
    const int w = std::max(0, tw::width(*MSFG) - 320);
    // Percentages of w that add up to 100, with no width for ID and Bold: a w of 10000 gives the
    // description 5000 before the adjustment below.
    const int partes[] = {0, 10, 50, 5, 10, 10, 15, 0};
    for (int c = 0; c < kImpColunas; ++c)
        MSFG->setColWidth(c, w * partes[c] / 100);
    FuncoesPublicas::AjustaColunasValores(*MSFG, kImpDescricao, {kImpArt, kImpUnidade});
}

// Stores the mark and repaints the row to match it. The heading and rows beyond m_linhas are
// ignored, so a selection that reaches row 0 does no harm.
void frmArtigosTMImportar::Marca(int r, bool marcada)
{
    if (r < 1 || r >= int(m_linhas.size()))
        return;
    Linha &l = m_linhas[std::size_t(r)];
    l.marcada = marcada;
    int fundo = kImpCorDesmarcada, texto = 0;
    bool negrito = false;
    if (marcada) {
        fundo = l.capitulo ? kImpCorCapituloMarcado : importarCorMarca();
        texto = RGB(255, 255, 255);
    } else if (l.capitulo) {
        // An unmarked chapter row looks as a chapter of its level does.
        fundo = CorCapitulo;
        negrito = true;
    }
    MSFG->model().changeStyles(r, 1, r, kImpColunas - 1, [&](ui::FlexCellStyle &s) {
        s.backColor = fundo;
        s.foreColor = texto;
        s.bold = negrito ? 1 : 0;
    });
    MSFG->viewport()->update();
}

bool frmArtigosTMImportar::Marcada(int linha) const
{
    return linha >= 1 && linha < int(m_linhas.size()) && m_linhas[std::size_t(linha)].marcada;
}

void frmArtigosTMImportar::MSFG_MouseDown(int Button, int Shift, double x, double y)
{
    JanelaGrelha::MSFG_MouseDown(Button, Shift, x, y);
    const int r = MSFG->Row();
    if (MSFG->Rows() <= 1 || r < 1)
        return;
    // If the base call moved the selection, MSFG_SelChange has already painted this row in the old
    // mode, so the mark saved there counts. Example: row 5 is unmarked and ModoDesmarcar is false;
    // the move marks it, and the saved false makes the press mark it too, whereas Marcada(5) would
    // now be true and the press would unmark it.
    const bool antes = r == m_linhaMovida ? m_marcaAntesMovida : Marcada(r);
    // Used once: a second press on the same row that moves nothing must read the row's present
    // mark.
    m_linhaMovida = -1;
    ModoDesmarcar = antes;
    Marca(r, !antes);
}

void frmArtigosTMImportar::MSFG_SelChange()
{
    if (m_aCarregar || MSFG->Rows() <= 1)
        return;
    const int r1 = std::min(MSFG->Row(), MSFG->RowSel()), r2 = std::max(MSFG->Row(), MSFG->RowSel());
    m_linhaMovida = MSFG->Row();
    // Has to be read before the loop below overwrites it.
    m_marcaAntesMovida = Marcada(m_linhaMovida);
    // Pressing unmarked row 4 and dragging to 7 marks 4 to 7; rows that a shrinking selection
    // leaves behind keep their mark.
    for (int r = r1; r <= r2; ++r)
        Marca(r, !ModoDesmarcar);
}

void frmArtigosTMImportar::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode == ui::vbKeyF3) {
        Procurar();
        return;
    }
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

void frmArtigosTMImportar::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, kImpDescricao, kImpDescricao);
}

// The five lists share one index, so a marked row without a price still adds an empty text and an
// empty optional. Precos keeps the full value where PUnitario has the formatted one.
void frmArtigosTMImportar::Ok_Click()
{
    Art.clear();
    descricao.clear();
    Un.clear();
    PUnitario.clear();
    Precos.clear();
    for (int r = 1; r < int(m_linhas.size()); ++r) {
        if (!m_linhas[std::size_t(r)].marcada)
            continue;
        Art << MSFG->TextMatrix(r, kImpArt).remove(QChar(0x00BB));
        descricao << MSFG->TextMatrix(r, kImpDescricao);
        Un << MSFG->TextMatrix(r, kImpUnidade);
        PUnitario << MSFG->TextMatrix(r, kImpPreco);
        Precos.push_back(m_linhas[std::size_t(r)].preco);
    }
    close();
}

void frmArtigosTMImportar::Cancelar_Click()
{
    close();
}

void frmArtigosTMImportar::closeEvent(QCloseEvent *evento)
{
    namespace tw = ui::twips;
    // Text, as every size key is kept.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("MapaCompSelecionarArtigosH"),
                          QString::number(tw::height(*this)));
    // The key ending in V holds the width, the one ending in H the height, both in twips.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("MapaCompSelecionarArtigosV"),
                          QString::number(tw::width(*this)));
    JanelaGrelha::closeEvent(evento);
}
