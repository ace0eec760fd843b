#include "reports/frmAutos2.h"

#include "reports/GrelhaAutos.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/grid/PopUp.h"
#include "common/WindowRegistry.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"
#include "reports/frmMostrarAutos2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>

#include <cmath>

namespace {

namespace tw = ui::twips;

} // namespace

void frmAutos2::AjustaColunas()
{
    GrelhaAutos::AjustaColunas(*MSFG, *MSFG2);
}

void frmAutos2::Form_Resize()
{
    if (JanelaACarregar || !m_carregada)
        return;
    MSFG->setRedraw(false);
    Check1->hide();
    const int altura = tw::scaleHeight(*this);
    // The grids start under the menu's line, which holds the report selector at its right.
    const int topoMenu = tw::fromPixelsY(std::max(BarraMenu->sizeHint().height(), Combo1->height() + 2));
    BarraMenu->setGeometry(0, 0, width(), BarraMenu->sizeHint().height());

    PosicionaGrelhas(topoMenu, 50);

    const int baixo = altura - AlturaBarraModo1, cima = altura - AlturaBarraModo2;
    for (QWidget *w : std::initializer_list<QWidget *>{Check1, NovoArtigo, Label1, Label6, Label8, Label3})
        tw::setTop(*w, baixo);
    for (QWidget *w : std::initializer_list<QWidget *>{InserirArtigo, Remover, Ok, Label2, Label5, Label7, Label4})
        tw::setTop(*w, cima);
    // The totals, from the right: report total, balance, accumulated, budget total; the commands
    // and the filter at the left of the strip keep their room.
    tw::setLeft(*InserirArtigo, 30);
    tw::setLeft(*Remover, tw::left(*InserirArtigo) + tw::width(*InserirArtigo) + 60);
    tw::setLeft(*Ok, tw::left(*Remover) + tw::width(*Remover));
    tw::setLeft(*NovoArtigo, 30);
    tw::setLeft(*Check1, tw::left(*NovoArtigo) + tw::width(*NovoArtigo) + 120);
    Check1->resize(std::max(Check1->width(), Check1->sizeHint().width()), Check1->height());
    const int comandos = std::max(tw::left(*Ok) + tw::width(*Ok), tw::left(*Check1) + tw::width(*Check1));
    PosicionaTotais(tw::left(*MSFG) + tw::width(*MSFG) - 250, comandos + 100);
    QFont letra = Combo1->font();
    letra.setPointSize(8);
    Combo1->setFont(letra);
    // The report selector stands at the right of the menu's line: the strip below the grid is
    // full with the commands, the filter's long caption and the totals.
    const int alturaMenu = tw::toPixelsY(topoMenu);
    Combo1->move(width() - Combo1->width() - 8, std::max(0, (alturaMenu - Combo1->height()) / 2));
    HScroll1->move(Combo1->x() - HScroll1->width() - 6, std::max(0, (alturaMenu - HScroll1->height()) / 2));
    HScroll1->raise();
    Combo1->raise();

    AjustaColunas();
    // Extra-works proposals and comparison maps each show in their own colours.
    if (estareferencia != 0) {
        MSFG->setBackColor(CorFundoTrabalhosMais);
        MSFG->setGridColor(CorGrelhaTrabalhosMais);
    }
    if (!empresaadjudicadanome.isEmpty()) {
        MSFG->setBackColor(RGB(230, 244, 251));
        MSFG->setGridColor(CorGrelhaTrabalhosMais);
    }
    FuncoesPublicas::AjustaAlturaLinhas(*MSFG, ColDescricao, *Label, &m_alturas);
    // In view before the strip is laid out, so that the strip makes room for it.
    Check1->show();
    FuncoesPublicas::PosicionaBotoes(this, true);
    MSFG->setRowHeight(0, 0);
    MSFG->setRowHeight(1, 0);
    MSFG->setRedraw(true);
    DesenhaMoldura();
}
