#pragma once

#include "common/MensagensUtilizador.h"
#include "firm/DefinicoesPrograma.h"

#include <QString>

// The files the program starts with: the budget and price database to open (the last ones used,
// or the example budget and test price database of the interface language), the example files
// themselves, and the registration of the program's file types with the desktop.
namespace FicheirosPrograma {

// The per-user data folder, kept with the program's settings.
using DefinicoesPrograma::PastaDados;
using DefinicoesPrograma::setPastaDados;

// The example budget and test price database of a language (1 to 4); empty for any other.
QString NomeOrcamentoExemplo(float idioma);
QString NomeBaseDadosTeste(float idioma);
// The part of a path after its last separator ("/" or "\").
QString NomeFicheiro(const QString &caminho);

// Chooses CaminhoOrcamento: the stored "NomeOrcamento", or the example budget of the language
// when that is missing, gone, or the example budget of any language; a non-empty command line
// (quoted path, made absolute) overrides it. Answers whether the recent-files menu must be loaded
// again (a budget path came on the command line). moverJanela: the marker argument came with it,
// which "moverjanela" records until the window shows.
bool DefineNomeOrcamento(const QString &linhaComando, bool moverJanela = false);
// Once the start tried to open CaminhoOrcamento: opened, it is the last budget ("NomeOrcamento");
// not, CaminhoOrcamento goes back to the last budget, which stays as it was.
void LembraOrcamento(bool aberto);
// Chooses CaminhoBaseDados the same way from "NomeBaseDados" and the test price database.
void DefineNomeBaseDados();

// Makes the example budget and test price database of the current language in PastaDados when
// they are missing, through the program's own creators; a file that cannot be made is left out
// (the start-up then finds no file there). The globals of the open files are left as they were.
// What the user is to be told: that PastaDados could not be made, and where it should be.
MensagensUtilizador::Mensagens CriaFicheirosExemplo();

// Sets up the example firm beside the example budget when no firm is set up (see
// EmpresaExemplo): its work gets a copy of the example budget of the language in force. What
// cannot be made is left out and logged; the start-up goes on. With a server given, the firm's
// shared databases are made there.
void CriaEmpresaExemplo();
// The database server's address (as db::ServerAddress writes one, with no password) a first start
// makes the example firm's shared databases on: the command line's "--servidor-exemplo <address>",
// or a test's; empty for the control folder's files.
void DefineServidorExemplo(const QString &endereco);

// The file to show for caminho in the language in force: the example budget or test price
// database of that language (made when missing) for the example or test file of any language in
// PastaDados, caminho itself for every other file or when the language has none.
QString FicheiroNoIdioma(const QString &caminho);

// Registers the program's file types with the desktop for the user: what opens budgets,
// measurement files, comparison maps and FIEBDC-3 files, and the icons of every file kind. Written
// once, when missing; where the system holds the program's package, what an earlier copy of the
// program registered for the user is removed instead.
void RegistaTiposFicheiro();
// Whether RegistaTiposFicheiro tells the desktop anything: the installed program's check leaves
// the user's desktop as it found it.
void DefineRegistoTipos(bool regista);

} // namespace FicheirosPrograma
