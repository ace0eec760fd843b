// The unit-price list's selection sum: Ctrl+click on a quantity or a line total marks it, a drag
// down one of those columns marks its rows, and a plain press clears the marks.

#include "budget/list/frmArtigos.h"

#include "common/grid/SomaSeleccao.h"
#include "common/WindowRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"

#include <QTabBar>

void frmArtigos::SomaSeleccao(int coluna)
{
    m_soma->Soma(coluna);
}

void frmArtigos::LimpaSeleccao()
{
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);
    m_soma->Limpa();
    MSFG->setRedraw(redraw);
}

void frmArtigos::MSFG_MouseDown(int Button, int Shift, double x, double y)
{
    JanelaGrelha::MSFG_MouseDown(Button, Shift, x, y);
    const bool soCtrl = Shift == ui::vbCtrlMask;
    // Ctrl with the right button carries a price to the article's other occurrences: no sum.
    if (Button == 2 && soCtrl) {
        CopiaPrecoOcorrencias();
        return;
    }
    if (MSFG->Col() == ColComposicao) {
        if (WindowRegistry::isRegistered(QStringLiteral("frmArtgActvRec")))
            MSFG_DblClick();
        return;
    }
    List1->hide();
    TabStrip1->hide();
    m_soma->OcultaSoma();
    m_soma->AlargaIntervalo(MSFG->Row(), MSFG->RowSel());
    // Ctrl on another column opens the measurement sheet, a click on the reviewer's column sets
    // or takes back the mark: both leave the sum's marks alone.
    // A proposal's lines have no measurement sheet: there Ctrl on another column is a plain press.
    if (soCtrl && !m_soma->Somavel(MSFG->Col()) && !m_tracos.proposta) {
        if (WindowRegistry::isRegistered(QStringLiteral("frmMedicoes")))
            AbreMedicoes();
        return;
    }
    if (MSFG->Col() == ColVerificadoPor) {
        MarcaVerificado();
        return;
    }
    if (soCtrl && m_soma->MarcaCelula(MSFG->Row(), MSFG->Col()))
        return;
    if (m_soma->Activa())
        LimpaSeleccao();
}
