/*
 * Gives list windows built on a FlexGrid their common row editing, cell tips, row fitting and
 * budget-write messages. The functions keep no state of their own: each works on the grid, label
 * or window it is handed, and the budget ones also read the global lock flag and database. A write
 * is guarded twice, by RecusaOrcamentoBloqueado before it starts and by AvisaRecusa or
 * AvisaFalhaOrcamento once it has thrown.
 */
#include "budget/ListasGrelha.h"

#include "common/FuncoesPublicasJanelas.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/DbError.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QDebug>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

#include <algorithm>

namespace ListasGrelha {

namespace {

class DicaDaColuna final : public QObject
{
public:
    DicaDaColuna(ui::FlexGrid &grelha, int coluna, std::function<QString(int)> texto)
        : QObject(&grelha), m_grelha(grelha), m_coluna(coluna), m_texto(std::move(texto))
    {
    }

    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() != QEvent::ToolTip)
            return false;
        const auto *ajuda = static_cast<QHelpEvent *>(evento);
        // The event's position is relative to the viewport, where the filter sits, while the row
        // and column are looked up in the grid's own coordinates.
        const QPoint ponto = m_grelha.viewport()->mapTo(&m_grelha, ajuda->pos());
        const int linha = m_grelha.rowAt(ponto.y());
        if (linha < m_grelha.FixedRows() || m_grelha.colAt(ponto.x()) != m_coluna)
            return false;
        QString texto = m_texto(linha);
        if (texto.trimmed().isEmpty())
            return false;
        // A text of 5000 characters shows its first 4000 and an ellipsis.
        if (texto.size() > DicaMaxima)
            texto = texto.left(DicaMaxima) + QStringLiteral("…");
        QToolTip::showText(ajuda->globalPos(), texto, m_grelha.viewport());
        return true;
    }

private:
    ui::FlexGrid &m_grelha;
    int m_coluna;
    std::function<QString(int)> m_texto;
};

} // namespace

void DicaColuna(ui::FlexGrid &grelha, int coluna, std::function<QString(int linha)> texto)
{
    // The filter is a child of the grid and is deleted with it. A call for another column adds a
    // second filter; each returns false outside its own column, so the tip event reaches the
    // other.
    grelha.viewport()->installEventFilter(new DicaDaColuna(grelha, coluna, std::move(texto)));
}

void AcrescentaLinha(ui::FlexGrid &grelha, const std::vector<QString> &celulas, int coluna)
{
    const int r = grelha.Rows();
    grelha.setRows(r + 1);
    // Surplus cells are dropped when the grid has fewer columns, and columns without a cell are
    // not written.
    for (std::size_t c = 0; c < celulas.size() && int(c) < grelha.Cols(); ++c)
        grelha.setTextMatrix(r, int(c), celulas[c]);
    grelha.select(r, coluna, r, coluna);
    grelha.setTopRow(r);
    grelha.setFocus(Qt::OtherFocusReason);
}

bool RetiraLinha(ui::FlexGrid &grelha, int linha)
{
    if (linha < 1 || linha >= grelha.Rows())
        return false;
    // The last data row goes by shrinking the grid: with the header and one row, Rows() is 2 and
    // becomes 1.
    if (grelha.Rows() > 2)
        grelha.RemoveItem(linha);
    else
        grelha.setRows(1);
    grelha.setFocus(Qt::OtherFocusReason);
    return true;
}

void AjustaAlturaLinha(ui::FlexGrid &grelha, QLabel &label, int coluna, int linha)
{
    // A row of height 0 is hidden and stays so; fitting it would bring it back into view.
    if (coluna < 0 || linha < 1 || linha >= grelha.Rows() || grelha.RowHeight(linha) == 0)
        return;
    label.setFont(grelha.font());
    // The extra dots make the measured text slightly longer than the real one, so a text that
    // barely fits its last line gets room to wrap.
    label.setText(grelha.TextMatrix(linha, coluna) + QStringLiteral("...."));
    // The width is kept at 1 pixel or more, and a negative answer from heightForWidth counts as 0,
    // which leaves a row of 100 twips.
    const int largura = std::max(1, ui::twips::toPixelsX(grelha.ColWidth(coluna)));
    const int altura = ui::twips::fromPixelsY(std::max(label.heightForWidth(largura), 0)) + 100;
    if (altura != grelha.RowHeight(linha))
        grelha.setRowHeight(linha, altura);
}

void PrimeiraApresentacao(QWidget &janela, int textoTitulo)
{
    FuncoesPublicas::AplicaEstiloForm(&janela, FonteGeral, TamanhoFonteGeral);
    janela.setWindowTitle(Linguagens2::Traduz(textoTitulo));
    ui::twips::move(janela, 0, 0, LarguraPrincipal, AlturaPrincipal);
}

bool RecusaOrcamentoBloqueado()
{
    // The read-only state is asked only of an open database.
    if (!OrcamentoBloqueado && DbOrcamento.isOpen() && !DbOrcamento.isReadOnly())
        return false;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
    return true;
}

void AvisaFalhaOrcamento(const QString &janela, const std::exception &erro)
{
    qWarning() << janela << ": a write to the budget failed:" << erro.what();
    // A budget found to be read-only only during the write gets the same text 506 as one refused
    // beforehand.
    const auto *erroBase = dynamic_cast<const db::DbError *>(&erro);
    if (erroBase && erroBase->code() == db::ErrorCode::ReadOnly)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
    else
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
}

db::LoadedRecord RegistoLido(const QString &tabela, qint64 id, const std::vector<std::pair<QString, db::Value>> &lidos)
{
    return db::LoadedRecord::fromReadNoneAsZero(tabela, QStringLiteral("ID"), id, lidos);
}

bool AvisaRecusa(const std::exception &erro)
{
    // Ask this before AvisaFalhaOrcamento, which would report a refused save as a general failure
    // because it is not a DbError.
    const auto *recusa = dynamic_cast<const GravacaoRecusada *>(&erro);
    if (!recusa)
        return false;
    MensagemGravacao::Avisa(recusa->resultado, recusa->campos);
    return true;
}

} // namespace ListasGrelha
