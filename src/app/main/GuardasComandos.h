#pragma once

#include "firm/Direitos.h"

#include <QString>
#include <QStringList>

#include <span>

// The guards of the main window's commands: the open documents and the rights each one needs, as
// its menu row (ModeloMenus) declares them.
// Every command checks its guard whenever it runs, from a menu, a toolbar button, a navigator
// node, a shortcut or the command line, so that a hidden or disabled item is never the only
// protection. Rights are read from the firm's rights store, never from the user's settings file.
namespace GuardasComandos {

// The rights themselves are read by the firm's rights reader; the guards and their callers name
// them here as well.
using Direitos::CumpreDireitos;
using Direitos::LeDireito;
using Direitos::TemAutorizacao;
using Direitos::TemAutorizacaoBooleana;

enum class Recusa { Nenhuma, SemOrcamento, SemBaseDados, SemDireito };

// What stops the command of that menu item now; Nenhuma for a command without a guard.
Recusa Verifica(const QString &comando);
// Nothing stops it.
bool Permite(const QString &comando);

// The menu item whose guard a single-module start with that keyword must pass; empty for a
// keyword that is not a module's.
QString ComandoDoModulo(const QString &palavraChave);
// Whether a copy started with that module keyword may show its module: the same rights as the
// menu item that opens the module.
bool PodeIniciarModulo(const QString &palavraChave);

// The menu item whose guard the command line must pass to open that window (a work's cost sheet,
// the action plan, the supplier list, the folder listing); empty for any other window.
QString ComandoDaJanelaLinhaComandos(const QString &janela);
// Whether the command line may open that window: the same rights as its menu item.
bool PodeAbrirDaLinhaComandos(const QString &janela);

// A pair of the side tables above: a module keyword or a window the command line opens, and the
// menu item whose guard it passes. A menu item no row of ModeloMenus has would guard nothing: the
// start and the command line refuse it, and the tests hold every pair to a row.
struct Par
{
    const char *chave;
    const char *comando;
};
std::span<const Par> ParesModulos();
std::span<const Par> ParesLinhaComandos();
// The pairs of pares, as "key -> item", whose menu item is no row of the menus.
QStringList ParesSemLinha(std::span<const Par> pares);

} // namespace GuardasComandos
