// The unit-price list's right-click menu: one menu for a single row and one for a range. Each
// item runs a command of the list; an item whose command this version does not carry yet is
// shown greyed with the tip that says so, never left to do nothing; so is an item whose window is
// not part of the program yet, and the gestures that would open that window do nothing.

#include "budget/list/frmArtigos.h"

#include "common/ChildWindow.h"
#include "common/grid/PopUp.h"
#include "common/WindowRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"

namespace {

constexpr const char *menuArtigosEditor = "frmArtgActvRec";

struct ItemMenuArtigos
{
    const char *palavra;  // the keyword the menu answers
    const char *operacao; // the list's public operation it runs (no arguments), or nullptr
    int tecla;            // or the key it stands for, given to the grid's keyboard
    int shift;
    const char *janela;   // the window it opens, which must be part of the program, or nullptr
};

constexpr ItemMenuArtigos menuArtigosItens[] = {
    {"editar", "MSFG_DblClick", 0, 0, menuArtigosEditor},
    {"medicoes", "AbreMedicoes", 0, 0, "frmMedicoes"},
    {"editartexto", nullptr, ui::vbKeyF2, 0, nullptr},
    {"inserir", "InserirArtigo_Click", 0, 0, nullptr},
    {"remover", "Remover_Click", 0, 0, nullptr},
    {"mnuia", nullptr, ui::vbKeyQ, ui::vbCtrlMask, menuArtigosEditor},
    {"mnuir", nullptr, ui::vbKeyA, ui::vbCtrlMask, menuArtigosEditor},
    {"mnuatmo", nullptr, ui::vbKeyE, ui::vbCtrlMask, menuArtigosEditor},
    {"mnusub", nullptr, ui::vbKeyD, ui::vbCtrlMask, menuArtigosEditor},
    {"aumentanivel", "AumentaNivel", 0, 0, nullptr},
    {"diminuinivel", "DiminuiNivel", 0, 0, nullptr},
    {"copiar", "Copiar", 0, 0, nullptr},
    {"colar", "colar", 0, 0, nullptr},
    {"Nverrecursos", "verrecursos", 0, 0, "frmNArtigos"},
    {"Neliminar", "Remover_Click", 0, 0, nullptr},
    {"Nunirtexto", "UnirTexto", 0, 0, nullptr},
    {"EditarActvProject", "EditarActvProject", 0, 0, "frmEditarActvProject"},
};

bool menuArtigosJanela(const char *janela)
{
    return !janela || WindowRegistry::isRegistered(QString::fromLatin1(janela));
}

const ItemMenuArtigos *menuArtigosItem(const QString &palavra)
{
    for (const ItemMenuArtigos &item : menuArtigosItens)
        if (palavra == QLatin1String(item.palavra))
            return &item;
    return nullptr;
}

} // namespace

bool frmArtigos::ComandoMenuDisponivel(const QString &palavra) const
{
    const ItemMenuArtigos *item = menuArtigosItem(palavra);
    if (!item)
        return false;
    if (!menuArtigosJanela(item->janela))
        return false;
    return !item->operacao || TemOperacao(this, item->operacao);
}

void frmArtigos::MSFG_MouseUp(int Button, int Shift, double x, double y)
{
    // A drag across one row of more than 250 twips is a gesture into the composition editor: to
    // the right with the left button as it stands, with the right button for a sub-composition;
    // to the left with the right button for materials plus labour.
    const bool umaLinha = MSFG->RowSel() == MSFG->Row();
    const bool direita = x > XPressao + 250, esquerda = x < XPressao - 250;
    if (umaLinha && MSFG->Rows() > 1 && ((Button == 1 && direita) || (Button == 2 && (direita || esquerda)))) {
        if (!menuArtigosJanela(menuArtigosEditor))
            return;
        if (Button == 2)
            InstrucaoComposicao = direita ? 5 : 6;
        MSFG_DblClick();
        return;
    }
    if (Button == 2 && MSFG->Rows() > 1) {
        const QString palavra =
            PopUp::MostraPoPup(umaLinha ? QStringLiteral("Artigos_Autos") : QStringLiteral("Artigos_Autos_N"),
                               [this](const QString &p) { return ComandoMenuDisponivel(p); },
                               vista == 4 ? QStringList() : QStringList{QStringLiteral("EditarActvProject")});
        ExecutaComandoMenu(palavra);
    }
    JanelaGrelha::MSFG_MouseUp(Button, Shift, x, y);
}

void frmArtigos::ExecutaComandoMenu(const QString &palavra)
{
    const ItemMenuArtigos *item = menuArtigosItem(palavra);
    if (!item || !ComandoMenuDisponivel(palavra))
        return;
    if (item->operacao)
        ChamaOperacao(this, item->operacao);
    else
        msfg_keydown(item->tecla, item->shift);
}
