#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class MenuPrincipal;
class QWidget;

// What the user's rights make of the main window: which menus show, which items are enabled,
// the planning button, the OKR button and panel, and the firms the user may switch to. Rights
// come from the users' table of the first firm's configuration database alone: a right without a
// row, or with the file out of reach, opens nothing.
namespace AutorizacoesPrincipal {

struct Controlos
{
    MenuPrincipal &menus;
    QWidget *botaoOKR = nullptr;  // the toolbar's "OKR" button
    QWidget *painelOKR = nullptr; // the OKR panel
};

// Every control a right shows or enables, hidden or disabled: the state a user with no rights
// sees. Runs first whenever rights are applied, whether or not the configuration file is there.
void RepoeEstado(Controlos &controlos);

// A right is granted when its stored value is the whole number 1 ("1"; not "2", "-1" or text).
bool DireitoConcedido(const QString &chave);
// A firm's right, an OKR flag or the commercial menu is granted by any non-zero number.
bool OpcaoConcedida(const QString &chave);
bool EmpresaConcedida(int indice);

// The controls the user's rights open (menus, planning and OKR buttons).
void AplicaDireitos(Controlos &controlos);
// The commercial menu.
void AplicaGestaoComercial(Controlos &controlos);
// The firm menu and its items, and MostraProcedimentos.
void AplicaEmpresas(Controlos &controlos);

// Makes a firm the one the program works on: runs the rights dialog unseen with that firm
// selected and stores it (its six folders become the active ones, the rights are stored again),
// then marks the firm's item, captions the firm menu with its name and sets NomeEmpresaActiva.
// The menus may be absent (no main window).
void AplicaEmpresa(int indice, MenuPrincipal *menus);

// Whether the OKR panel opens at this moment: the user opens it at start-up and it last opened
// more than three hours ago (setting "UltimaDataAbrirOKR"); the moment is then stored.
bool AbrePainelOKR(const QDateTime &agora);

// The controls the reset covers: menu items, then toolbar keys.
QStringList MenusControlados();
QStringList BotoesControlados();

} // namespace AutorizacoesPrincipal
