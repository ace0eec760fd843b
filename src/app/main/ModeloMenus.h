#pragma once

#include <span>

// The main window's menus and toolbar as data: every item with its control name, its caption's
// text-table entry, where it hangs, its shortcut and the window it opens. The main window builds
// its menu bar and toolbar from these tables, and captions, language, enabling and rights act on
// what it built by the control names given here.
namespace ModeloMenus {

enum Opcao : unsigned {
    Nenhuma = 0,
    Submenu = 1u << 0,   // holds items; a top-level entry without it is a command on the menu bar
    Separador = 1u << 1,
    Marcavel = 1u << 2,  // carries a check mark
    Oculto = 1u << 3,    // hidden from the start, nothing shows it
    DoisEstados = 1u << 4, // toolbar: stays pressed or released between clicks
};

struct ItemMenu
{
    const char *nome;    // control name, the action's objectName; an array element as "reorc(1)"
    const char *pai;     // the menu it hangs in; nullptr on the menu bar
    unsigned opcoes;
    int texto;           // text-table entry of its caption; 0: the fixed caption in every language
    const char *legenda; // the caption as built, in Portuguese
    const char *atalho;  // key sequence, or nullptr
    const char *janela;  // form its command opens, or nullptr when the command is the frame's own
};

struct BotaoBarra
{
    const char *chave;   // the key the toolbar's dispatch compares; nullptr for a separator
    unsigned opcoes;
    const char *dica;    // the tooltip as built
    int textoDica;       // text-table entry of the tooltip set at start-up; 0 keeps the built one
    const char *sufixoDica; // fixed text after the translated tooltip
    const char *comando; // the menu item whose command the button runs, or nullptr for its own
};

// In menu order: a menu's items follow it, each menu after its parent.
std::span<const ItemMenu> ItensMenu();
// The 42 entries of tbToolBar, position 1 first.
std::span<const BotaoBarra> BotoesBarra();

// The items the re-budgeting menu gets at run time, indexes 2 to 10 of reorc: 0 marks a separator.
constexpr int TextosReorcamentacao[] = {0, 121, 122, 123, 0, 323, 125, 0, 332};

} // namespace ModeloMenus
