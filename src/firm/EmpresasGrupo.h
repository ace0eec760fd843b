#pragma once

#include <QString>

#include <span>

// The four firms of the group, always in the same order (index 0 to 3), and the six data folders
// each firm keeps in the settings: once per firm under the folder's key followed by "-" and the
// firm's name, once more without suffix for the firm in use, and in a global of the running
// program.
namespace EmpresasGrupo {

constexpr int NumeroEmpresas = 4;

struct Empresa
{
    const char *nome;          // the stored name and the menu caption: "Tornevia"
    const char *maiusculas;    // printed by the documents: "TORNEVIA"
    const char *codigoDialogo; // the rights dialog's remembered selection
    const char *menu;          // the firm's item of the main window's firm menu
    const char *direito;       // the right to enter the firm
};

// The firm of that index; the index must lie within 0 to 3.
const Empresa &empresa(int indice);
// The index of the firm whose stored name is exactly nome (case included); -1 for none.
int IndicePorNome(const QString &nome);
// The index the rights dialog's code stands for; -1 for any other code.
int IndicePorCodigo(const QString &codigo);

struct TipoPasta
{
    const char *chave; // the active key; the per-firm key adds "-" and the firm's name
    QString *global;
};

// In the rights dialog's order: the outside program's company folder, the control folder, the
// works, the budgets, the budget templates and the supply templates.
std::span<const TipoPasta> TiposPasta();
// The per-firm key of a folder: "NomePastaObras-Tornevia".
QString ChavePastaEmpresa(const char *chave, int indice);
// The folder a firm keeps under that key; empty when none is stored.
QString LePastaEmpresa(const char *chave, int indice);
// A firm's control folder, where its configuration and cost-control databases live.
QString PastaControloEmpresa(int indice);

// The firm the program works on: setting "Autorizacoes" "CarveloTornevia", default "Carvelo".
QString EmpresaActiva();

} // namespace EmpresasGrupo
