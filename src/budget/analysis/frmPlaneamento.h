#pragma once

#include "budget/analysis/frmResumo.h"

#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <vector>

class BarrasGrelha;
class QToolButton;

// The budget summary with the groups of each chapter block and a bar per heading: after the
// articles of a block (from one heading up to the next, of any level), one row for each budget
// group those articles use through their own activities and resources, in group order. Group 1
// and groups named "n/a" are never listed; the block after the last heading gets no group rows.
// The bars show each heading's total against the largest; the picture beside the total draws them
// coloured by level.
class frmPlaneamento final : public frmResumo
{
    Q_OBJECT
    Q_PROPERTY(int NPic READ NPic)
    Q_PROPERTY(double Maximo READ Maximo)

public:
    explicit frmPlaneamento(QWidget *parent = nullptr);
    ~frmPlaneamento() override;

    QToolButton *Image1 = nullptr;

    int NPic() const;
    double Maximo() const { return m_maximo; }
    const BarrasGrelha &barras() const { return *m_barras; }

    Q_INVOKABLE void Actualizar() override;
    Q_INVOKABLE void MouseWheel(int keys, int rotation, int x, int y) override;
    void Image1_Click();

    // The group rows of a budget's lines, given the groups each line uses: for each block, the
    // groups its lines use, each once, in the order of grupos (ID, name); a block is closed by the
    // next heading, and the lines after the last heading are closed by none. Lines given in
    // budget order as (heading?, line ID); the result maps the position of each heading to the
    // group names listed just before it.
    static std::map<std::size_t, QStringList> GruposAntesDosCapitulos(const std::vector<std::pair<bool, qint64>> &linhas,
                                                                     const std::map<qint64, std::set<qint64>> &gruposLinha,
                                                                     const std::vector<std::pair<qint64, QString>> &grupos);

protected:
    void LeExtra() override;
    void PreencheGrelha() override;
    int CapituloDaLinha(int linha) const override;
    int AlinhamentoColunas() const override;
    void Form_Resize() override;

private:
    std::vector<std::pair<qint64, QString>> m_grupos;  // Grupos in ID order
    std::map<qint64, std::set<qint64>> m_gruposArtigo; // article -> the groups it uses
    std::vector<int> m_capitulos;                      // grid row - 1 -> heading index, -1 a group row
    BarrasGrelha *m_barras = nullptr;                  // a child of the grid
    double m_maximo = 0;
};
