// The unit-price list's right-click menu: one menu for a single row and one for a range. Each
// item runs a command of the list; an item whose command this version does not carry yet is
// shown greyed with the tip that says so, never left to do nothing.

#include "budget/frmArtigos.h"

#include "common/ChildWindow.h"
#include "common/PopUp.h"
#include "common/WindowRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"

namespace {

struct ItemMenuArtigos
{
    const char *palavra;  // the keyword the menu answers
    const char *operacao; // the list's public operation it runs (no arguments), or nullptr
    int tecla;            // or the key it stands for, given to the grid's keyboard
    int shift;
    bool editor;          // runs through the composition editor
};

constexpr ItemMenuArtigos menuArtigosItens[] = {
    {"editar", "MSFG_DblClick", 0, 0, true},
    {"medicoes", "AbreMedicoes", 0, 0, false},
    {"editartexto", nullptr, ui::vbKeyF2, 0, false},
    {"inserir", "InserirArtigo_Click", 0, 0, false},
    {"remover", "Remover_Click", 0, 0, false},
    {"mnuia", nullptr, ui::vbKeyQ, ui::vbCtrlMask, true},
    {"mnuir", nullptr, ui::vbKeyA, ui::vbCtrlMask, true},
    {"mnuatmo", nullptr, ui::vbKeyE, ui::vbCtrlMask, true},
    {"mnusub", nullptr, ui::vbKeyD, ui::vbCtrlMask, true},
    {"aumentanivel", "AumentaNivel", 0, 0, false},
    {"diminuinivel", "DiminuiNivel", 0, 0, false},
    {"copiar", "Copiar", 0, 0, false},
    {"colar", "colar", 0, 0, false},
    {"Nverrecursos", "verrecursos", 0, 0, false},
    {"Neliminar", "Remover_Click", 0, 0, false},
    {"Nunirtexto", "UnirTexto", 0, 0, false},
};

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
    if (item->editor && !WindowRegistry::isRegistered(QStringLiteral("frmArtgActvRec")))
        return false;
    return !item->operacao || TemOperacao(this, item->operacao);
}

void frmArtigos::MSFG_MouseUp(int Button, int Shift, double x, double y)
{
    if (Button == 2 && MSFG->Rows() > 1) {
        const bool umaLinha = MSFG->RowSel() == MSFG->Row();
        const QString palavra =
            PopUp::MostraPoPup(umaLinha ? QStringLiteral("Artigos_Autos") : QStringLiteral("Artigos_Autos_N"),
                               [this](const QString &p) { return ComandoMenuDisponivel(p); });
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
