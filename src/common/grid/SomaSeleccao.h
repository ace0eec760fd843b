#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

namespace ui {
class FlexGrid;
}

// The running sum of the cells a user marks in a list grid: Ctrl+click marks one cell of a
// summable column, a drag over several rows of one such column marks those rows, and a plain
// press clears every mark. The sum shows in the main window's sum label.
//
// Marks belong to rows, by the ID each grid row carries as its RowData, so a reload that moves
// or drops rows never makes a mark count another row. The sum adds the list's own values (the
// Valor callback), never the formatted cell texts, and a money column is added in whole units
// of the display currency's last decimal. The list paints its own cells: the component tells it
// which rows to paint again (RepoeLinha) and answers whether a row is marked, so that the list's
// painter puts the mark in its place among the row's other colours.
class SomaSeleccao
{
public:
    enum class Formato {
        Numero, // two decimals
        Moeda,  // the display currency's decimals and symbol
    };
    struct ColunaSomavel
    {
        int coluna;
        Formato formato;
    };
    // The value of cell (linha, coluna), or none when the cell shows nothing.
    using Valor = std::function<std::optional<double>(int linha, int coluna)>;
    // Paints row linha again as the list draws it (marked or not, as Marcada says by then).
    using RepoeLinha = std::function<void(int linha)>;

    // The back colour of a marked cell.
    static constexpr int CorMarca = 0xFFE8CC; // RGB(204, 232, 255)

    // colunaMarca: a hidden grid column that shows "S" on the marked rows, or -1 for none.
    SomaSeleccao(ui::FlexGrid &grelha, std::vector<ColunaSomavel> colunas, Valor valor, RepoeLinha repoe,
                 int colunaMarca = -1);

    bool Somavel(int coluna) const;
    // The column being summed; 0 when no sum is in progress.
    int ColunaSoma() const { return m_coluna; }
    bool Activa() const { return m_activa; }
    bool Marcada(int linha) const;
    // The label's caption and whether the sum shows.
    QString Legenda() const { return m_legenda; }
    bool Visivel() const { return m_visivel; }

    // A press on the grid, after the grid moved to the pressed cell: hides the sum, then marks
    // the current cell when soCtrl (Ctrl alone) and the column can be summed now; otherwise
    // clears the marks of an active sum. True when the press marked a cell: it does nothing else.
    bool Pressao(bool soCtrl);
    // The separate steps of a press, for a list with rules of its own between them.
    void OcultaSoma();
    void AlargaIntervalo(int linha, int linhaSel);
    // Ctrl+click on cell (linha, coluna): false, changing nothing, when the column is not
    // summable or another column is being summed.
    bool MarcaCelula(int linha, int coluna);
    // Ctrl+click on a marked cell of the column being summed, for a list where a second click
    // takes the row out of the sum: the mark goes, the row is painted again and the sum shows
    // without it. False, changing nothing, when that cell is not marked.
    bool DesmarcaCelula(int linha, int coluna);
    // The grid's selection changed: a range of several rows within one summable column marks
    // those rows; a range over several columns hides the sum.
    void SeleccaoMudou();
    // Removes every mark, paints the rows it touched again and ends the sum; the label stays as
    // the press that cleared left it.
    void Limpa();
    // Adds the marked cells of the column and shows the caption.
    void Soma(int coluna);

private:
    const ColunaSomavel *somavel(int coluna) const;
    void marca(int linha, int coluna);

    ui::FlexGrid &m_grelha;
    std::vector<ColunaSomavel> m_colunas;
    Valor m_valor;
    RepoeLinha m_repoe;
    int m_colunaMarca;
    std::unordered_set<qint64> m_marcas; // row IDs
    int m_coluna = 0;
    bool m_activa = false;
    int m_primeira = 0; // the rows painted since the last clear; empty when m_primeira > m_ultima
    int m_ultima = -1;
    QString m_legenda;
    bool m_visivel = false;
};
