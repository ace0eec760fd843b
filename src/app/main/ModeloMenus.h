#pragma once

#include "app/main/AberturaJanelas.h"

#include <QString>

#include <span>

class ChildWindow;
class frmMain;

// The main window's menus and toolbar as data: every item is one row, with its control name, its
// caption's text-table entry, where it hangs, its shortcut, the window it opens, the guard its
// command passes whenever it runs, the right that shows or enables it, and either how the main
// window opens its window by the row or the main window's handler that runs its command. The menu bar and toolbar are built from
// these rows, the guards and the rights read them, and captions, language and enabling act on
// what was built by the control names given here: a new command is one new row.
namespace ModeloMenus {

enum Opcao : unsigned {
    Nenhuma = 0,
    Submenu = 1u << 0,   // holds items; a top-level entry without it is a command on the menu bar
    Separador = 1u << 1,
    Marcavel = 1u << 2,  // carries a check mark
    Oculto = 1u << 3,    // hidden from the start, nothing shows it
    DoisEstados = 1u << 4, // toolbar: stays pressed or released between clicks
    SemAccao = 1u << 5,    // an item that does nothing, as the menus always had it: no window, no handler
};

// The documents a command needs open whenever it runs.
enum Documento : unsigned {
    SemDocumento = 0,
    ComOrcamento = 1u << 0,
    ComBaseDados = 1u << 1, // the price database
};

// What the user's rights leave of an item until its right (abertoPor) is granted.
enum class SemDireito { Aberto, Oculto, Inactivo };

// The steps the main window takes when it opens a row's window itself, in this order: the
// re-budgeting set, what the row sets before (Abertura::antes), the panel, the folders, the other
// windows and the frame, then the window, then the navigator.
enum Passo : unsigned {
    CopiasReorcamentacao = 1u << 8,  // the re-budgeting copies of the budget's tables made first
    EscondePainel = 1u << 0,   // hide the navigator panel
    MostraPainel = 1u << 9,    // show it
    LePastas = 1u << 1,        // refresh the company and control folders from the settings
    FechaJanelas = 1u << 2,    // close every child window first
    MolduraBloqueio = 1u << 3, // busy frame
    MolduraEventos = 1u << 4,  // busy frame, pending events run around the release
    MolduraCompleta = 1u << 5, // busy frame and a repaint of the whole main window
    Modal = 1u << 6,
    Frente = 1u << 7,
    Navegador = 1u << 10,      // the navigator rebuilt for the window now in front, inside the frame
};

// How the main window opens a row's window without a handler of its own.
struct Abertura
{
    bool pelaLinha = false; // false: a handler runs it (the row's comando, or a relay of the main window)
    AberturaJanelas::Instancia instancia = AberturaJanelas::Instancia::Partilhada;
    unsigned passos = 0;
    void (*antes)() = nullptr;                // application state set before the window loads
    void (*prepara)(ChildWindow &) = nullptr; // members of the window set before it is shown
};
// A window the main window opens by the row: the instance and the steps, ...
constexpr Abertura Abre(AberturaJanelas::Instancia instancia, unsigned passos = 0)
{
    return {.pelaLinha = true, .instancia = instancia, .passos = passos};
}
// ... or, with what it sets before, each named: Abre({.passos = Modal, .prepara = f}).
constexpr Abertura Abre(Abertura abertura)
{
    abertura.pelaLinha = true;
    return abertura;
}

// A window's mode, as its opening sets it before it shows: the preparation the window's own area
// gives for it (beside its registration, which knows the window's class) with the mode the row
// wants, both checked by the compiler: .prepara = NoModo<PreparaAccoes, TipoAccoes::Melhoria>.
template <auto prepara, auto modo>
void NoModo(ChildWindow &janela)
{
    prepara(janela, modo);
}

// A row names the fields it sets and leaves the rest to these defaults: a row that only opens a
// window gives its name, parent, caption's text entry and window, and the menus open that window
// through the registry once its guard (documentos, direitos) lets them, as for every other row.
struct ItemMenu
{
    const char *nome = nullptr;    // control name, the action's objectName; an array element as "reorc(1)"
    const char *pai = nullptr;     // the menu it hangs in; nullptr on the menu bar
    unsigned opcoes = Nenhuma;
    int texto = 0;                 // text-table entry of its caption; 0: legenda in every language
    const char *legenda = nullptr; // the fixed caption of a row without a text-table entry (a firm's name)
    char marca = 0;                // the letter Alt opens it by, found in its caption in each language
    const char *atalho = nullptr;  // key sequence, or nullptr
    const char *janela = nullptr;  // form its command opens, or nullptr when the command is the frame's own
    // The guard: the documents and the rights expression (see Direitos::CumpreDireitos) that
    // its command needs whenever it runs, from wherever it is run.
    unsigned documentos = SemDocumento;
    const char *direitos = nullptr;
    // What the rights make of the item: closed at every reset, opened when abertoPor (a rights
    // expression) is met; without abertoPor, a later step of the rights (the firms, the
    // commercial menu) opens it.
    SemDireito semDireito = SemDireito::Aberto;
    const char *abertoPor = nullptr;
    Abertura abertura{};
    // The main window's handler of a command that does more than open its window, named from the
    // row and kept in the part of the main window it serves (frmMainObras.cpp for the works).
    void (frmMain::*comando)() = nullptr;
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
// The row of that control name (case ignored, as the forms did); null when there is none.
const ItemMenu *Item(const QString &nome);
// The 42 entries of tbToolBar, position 1 first.
std::span<const BotaoBarra> BotoesBarra();

// The items the re-budgeting menu gets at run time, indexes 2 to 10 of reorc: 0 marks a separator.
constexpr int TextosReorcamentacao[] = {0, 121, 122, 123, 0, 323, 125, 0, 332};

} // namespace ModeloMenus
