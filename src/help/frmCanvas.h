#pragma once

#include "common/ChildWindow.h"
#include "help/Canvas.h"
#include "platform/db/Database.h"

#include <array>

class CommandB;
class QLabel;
class QTextEdit;
namespace print {
class PrintSurface;
}

// "Canvas": the firm's business model on one page, nine blocks and its risks and opportunities,
// kept in the goals file of the control folder.
class frmCanvas final : public ChildWindow
{
    Q_OBJECT

public:
    explicit frmCanvas(QWidget *parent = nullptr);

    // The blocks in stored row order (rows 10 and 11: key resources, distribution channels).
    std::array<QTextEdit *, Canvas::NumeroBlocos> Caixas{};
    std::array<QLabel *, Canvas::NumeroBlocos> Titulos{};
    QLabel *Cabecalho = nullptr;
    CommandB *Imprimir = nullptr;
    CommandB *Cancelar = nullptr;
    CommandB *Ok = nullptr;

    // False, with the user told why, when the goals file cannot be used: the window then closes.
    bool Form_Load();
    bool Grava();
    void Ok_Click();
    void Cancelar_Click();
    void Imprimir_Click();
    // Draws the page as it shows, with the header in place of the buttons.
    void ImprimePagina(print::PrintSurface &superficie);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Lays the page's blocks out over the window's size, the texts keeping their height.
    void Dispoe();

    std::array<QLabel *, Canvas::NumeroBlocos> m_perguntas{};
    bool m_carregada = false;
    QString m_caminho;
    Canvas::Conteudo m_conteudo;
};
