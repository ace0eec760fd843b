/*
 * Asks for a text and walks a grid's data rows for it, stopping at each match to ask whether to go
 * on. Both public searches are single calls into pesquisaExecuta, which settles the text, bounds
 * the columns, drives the walk and shows the closing message. For each row it gets a matching
 * column from pesquisaColunaComTexto and hands a hit to pesquisaMostraLinha, which moves and
 * colours the selection. The walk counts on its own row variable, so moving the current row to a
 * hit does not disturb it. TextoProcurado carries the text from one search to the next, whichever
 * kind they are.
 */
#include "common/grid/FuncoesPublicasPesquisa.h"

#include "common/Cores.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/ui/FlexGrid.h"

#include <algorithm>

namespace FuncoesPublicas {

QString TextoProcurado;

namespace {

// The first column of the range whose cell holds the text, or -1.
int pesquisaColunaComTexto(const ui::FlexGrid &grelha, int linha, int primeira, int ultima, const QString &texto)
{
    for (int coluna = primeira; coluna <= ultima; ++coluna) {
        if (grelha.textAt(linha, coluna).contains(texto, Qt::CaseInsensitive))
            return coluna;
    }
    return -1;
}

// Shows the found row: scrolled to the fourth visible row when there is room above it, and
// selected whole.
void pesquisaMostraLinha(ui::FlexGrid &grelha, int linha, int coluna, bool pintaCelula)
{
    // Row 10 puts row 7 at the top; rows 1 to 3 become the top row themselves.
    grelha.setTopRow(linha - 3 > 0 ? linha - 3 : linha);
    grelha.setRow(linha);
    grelha.setCol(coluna);
    if (pintaCelula) {
        // Painting must come before setCol(0) below, while the found cell is still current. Single
        // fill keeps the colour to that cell, and the grid's own fill style is put back.
        const int preenchimento = grelha.FillStyle();
        grelha.setFillStyle(ui::FlexGrid::flexFillSingle);
        grelha.setCellBackColor(RGB(128, 128, 0));
        grelha.setFillStyle(preenchimento);
    } else {
        grelha.setBackColorSel(RGB(128, 128, 0));
    }
    grelha.setCol(0);
    grelha.setColSel(grelha.Cols() - 1);
    grelha.setFocus(Qt::OtherFocusReason);
}

void pesquisaExecuta(ui::FlexGrid &grelha, int primeiraColuna, int ultimaColuna, int codigoTecla,
                     bool vistaLimitada, bool inserir)
{
    if (codigoTecla > 0) {
        if (codigoTecla < 48 || codigoTecla > 90)
            return;
        TextoProcurado = QString(QChar(codigoTecla));
    }
    const QString pergunta = inserir ? Linguagens2::Traduz(2003) : Linguagens2::Traduz(17704);
    TextoProcurado = MsgBoxCentrada::PedeTexto(pergunta, QString(), TextoProcurado);
    if (TextoProcurado.isEmpty())
        return;
    const QString texto = TextoProcurado;

    const int primeira = std::max(primeiraColuna, 0);
    // With first column 2, a last column of 0 gives 2 to 2 and one of 1 is raised to 2; the grid's
    // last column caps the result.
    const int ultima = std::min(ultimaColuna == 0 ? primeiraColuna : std::max(ultimaColuna, primeiraColuna),
                                grelha.Cols() - 1);
    const int fixas = grelha.FixedRows();
    const int linhasDados = grelha.Rows() - fixas;
    bool encontrou = false;

    if (linhasDados > 0 && primeira <= ultima) {
        const int ultimaLinha = grelha.Rows() - 1;
        // The data-row check above keeps clamp's bounds in order. With data rows 1 to 5 and row 3
        // current the walk goes 3, 4, 5, 1, 2, so fim is 2; from row 1 it is 5.
        const int inicio = std::clamp(grelha.Row(), fixas, ultimaLinha);
        const int fim = inicio == fixas ? ultimaLinha : inicio - 1;
        // Each data row once, from the current one, wrapping round after the last.
        int linha = inicio;
        for (int vistas = 0; vistas < linhasDados; ++vistas) {
            const int coluna = pesquisaColunaComTexto(grelha, linha, primeira, ultima, texto);
            if (coluna >= 0) {
                encontrou = true;
                pesquisaMostraLinha(grelha, linha, coluna, inserir);
                const QString mensagem = Linguagens2::Traduz(17765).arg(texto) + QStringLiteral("\n\n") + Linguagens2::Traduz(1039);
                if (MsgBoxCentrada::MostraMensagem(mensagem, MsgBoxCentrada::SimNao, QString()) == MsgBoxCentrada::Nao) {
                    // No on the last row of the walk still gets the message a completed walk ends
                    // with.
                    if (linha == fim)
                        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(494), MsgBoxCentrada::Ok, QString());
                    return;
                }
            }
            linha = linha == ultimaLinha ? fixas : linha + 1;
        }
    }

    if (encontrou) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(494), MsgBoxCentrada::Ok, QString());
    } else {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(495) + QStringLiteral(" '") + texto + QStringLiteral("'"),
                                       MsgBoxCentrada::Ok, QString());
        if (!inserir && vistaLimitada) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(17718), MsgBoxCentrada::Ok, QString());
        }
    }
    if (grelha.isVisible() && grelha.isEnabled())
        grelha.setFocus(Qt::OtherFocusReason);
}

} // namespace

void ProcurarTexto(ui::FlexGrid &grelha, int primeiraColuna, int ultimaColuna, int codigoTecla, bool vistaLimitada)
{
    pesquisaExecuta(grelha, primeiraColuna, ultimaColuna, codigoTecla, vistaLimitada, false);
}

void ProcurarTextoInserir(ui::FlexGrid &grelha, int primeiraColuna, int ultimaColuna, int codigoTecla)
{
    pesquisaExecuta(grelha, primeiraColuna, ultimaColuna, codigoTecla, false, true);
}

} // namespace FuncoesPublicas
