// The unit-price list's keyboard: view switches, the composition editor with a starting
// instruction, chapter levels, the plan link, and preparing a cell for the in-place edit.

#include "budget/list/frmArtigos.h"

#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/Globais.h"
#include "common/WindowRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"

#include <QFrame>
#include <QTabBar>

namespace {

// Ctrl alone: Ctrl+Shift or Ctrl+Alt with the same letter is no shortcut.
bool tecladoSoCtrl(int Shift)
{
    return Shift == ui::vbCtrlMask;
}

// The instruction each Ctrl letter gives the composition editor.
int tecladoInstrucao(int KeyCode)
{
    switch (KeyCode) {
    case ui::vbKeyQ: return 1; // activities of the budget
    case ui::vbKeyW: return 2; // activities of the price database
    case ui::vbKeyA: return 3; // resources of the budget
    case ui::vbKeyS: return 4; // resources of the price database
    case ui::vbKeyD: return 5; // a subcontract named after the article
    case ui::vbKeyE: return 6; // a material named after the article, with labour
    default: return 0;
    }
}

// A key that types a character into the box the grid opens.
bool tecladoEscreve(int KeyCode, int Shift)
{
    if (Shift & (ui::vbCtrlMask | ui::vbAltMask))
        return false;
    return KeyCode == ui::vbKeySpace || (KeyCode >= ui::vbKey0 && KeyCode <= ui::vbKey9)
           || (KeyCode >= ui::vbKeyA && KeyCode <= ui::vbKeyZ)
           || (KeyCode >= ui::vbKeyNumpad0 && KeyCode <= ui::vbKeyDivide);
}

} // namespace

void frmArtigos::MSFG_KeyDown(int &KeyCode, int Shift)
{
    msfg_keydown(KeyCode, Shift);
}

void frmArtigos::msfg_keydown(int KeyCode, int Shift)
{
    if (tecladoSoCtrl(Shift)) {
        switch (KeyCode) {
        case ui::vbKeyM:
            if (m_tracos.proposta)
                break; // the comparison maps are the budget's
            MostraMapasComparativos();
            return;
        case ui::vbKeyO:
            VistaExpandida();
            return;
        case ui::vbKeyI:
            VistaNormal();
            return;
        default:
            break;
        }
    }

    // Stops the long plan operations between their steps.
    if (KeyCode == ui::vbKeyEscape)
        InterromperOperacao = true;

    if (MSFG->Col() == ColPlanoNome && KeyCode == ui::vbKeyDelete && !m_tracos.proposta) {
        LimpaPlaneamento();
        return;
    }

    List1->hide();
    TabStrip1->hide();
    if (KeyCode == ui::vbKeyF12) {
        EliminarMudancaLinha();
        return;
    }

    if (tecladoSoCtrl(Shift)) {
        if (const int instrucao = tecladoInstrucao(KeyCode)) {
            InstrucaoComposicao = instrucao;
            MSFG_DblClick();
        }
        switch (KeyCode) {
        case ui::vbKey1:
            // The row remembered by the previous key or click.
            if (LinhaActual >= 1 && LinhaActual < MSFG->Rows() && !MSFG->TextMatrix(LinhaActual, ColPrecoUnitario).isEmpty())
                MSFG_DblClick();
            break;
        case ui::vbKey2:
            MostraActividades();
            break;
        case ui::vbKeyR:
            if (!ChamaOperacao(this, "DiminuiNivel"))
                AvisaNaoDisponivel();
            break;
        case ui::vbKeyT:
            if (!ChamaOperacao(this, "AumentaNivel"))
                AvisaNaoDisponivel();
            break;
        default:
            break;
        }
    }

    LinhaActual = MSFG->Row();
    LinhaFinalSeleccao = MSFG->RowSel();
    ColunaActual = MSFG->Col();

    if (ColunaActual == ColArt && ((KeyCode >= ui::vbKey0 && KeyCode <= ui::vbKeyF2) || KeyCode == ui::vbKeySpace)
        && KeyCode != ui::vbKeyC)
        RetiraMarcasArt(KeyCode, Shift);

    Frame1->hide();
    TXT2->hide();

    LinhaEdicao = MSFG->Row();
    LinhaSeleccao = MSFG->RowSel();
    ColunaEdicao = MSFG->Col();
    TextoAnterior = FuncoesPublicas::EditarCelulaTecla(*MSFG, *TXT, KeyCode, comprimentoMaximoColuna(ColunaActual),
                                                       PrimeiraColunaEditavel, UltimaColunaEditavel, ColunaExtra1,
                                                       ColunaExtra2);
    TextoAntesEdicao = TextoAnterior;
}


void frmArtigos::MostraActividades()
{
    if (!WindowRegistry::isRegistered(QStringLiteral("frmActividades"))) {
        AvisaNaoDisponivel();
    } else if (ChildWindow *actividades = WindowRegistry::open(QStringLiteral("frmActividades"))) {
        actividades->raise();
        if (auto *grelha = actividades->findChild<QWidget *>(QStringLiteral("MSFG")))
            grelha->setFocus(Qt::OtherFocusReason);
    }
}

// The code cell shows one mark per chapter level before the article's code; the box edits the
// bare code, and the commit puts the marks back.
void frmArtigos::RetiraMarcasArt(int KeyCode, int Shift)
{
    const LinhaArtigo *l = linhaArtigo(LinhaActual);
    if (!l || KeyCode == ui::vbKeyV)
        return;
    if (KeyCode != ui::vbKeyF2 && !tecladoEscreve(KeyCode, Shift))
        return;
    const QString texto = MSFG->TextMatrix(LinhaActual, ColArt);
    int marcas = 0;
    while (marcas < l->capitulo && marcas < texto.size() && texto.at(marcas) == QChar(0x00BB))
        ++marcas;
    MSFG->setTextMatrix(LinhaActual, ColArt, texto.mid(marcas));
}

// Delete on the planning column: the article is no longer linked to a task of the plan.
void frmArtigos::LimpaPlaneamento()
{
    const int linha = MSFG->Row();
    if (!linhaArtigo(linha))
        return;
    // A locked budget keeps its link, on screen as in the file.
    if (RecusaOrcamentoBloqueado())
        return;
    MSFG->setRedraw(false);
    for (int c = ColPlanoNome; c <= ColPlanoSub; ++c)
        MSFG->setTextMatrix(linha, c, QString());
    MSFG->model().changeStyles(linha, ColPlanoNome, linha, ColPlanoSub, [](ui::FlexCellStyle &s) { s.backColor = -1; });
    MSFG->setRedraw(true);
    GravaPlaneamentoArtigo(linha);
    // The row's marks and headings as its level gives them, its plan colours gone.
    FormataNivelCapitulo(linha);
}
