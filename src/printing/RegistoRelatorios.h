#pragma once

#include "platform/print/PrintSurface.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

// The reports the print dialog can print, by report key ("Resumo", "Artigos", ...). Each area
// registers the keys of its reports when the program starts; a key nobody registered prints
// nothing, and the print commands of the windows that use it stay disabled.
namespace RegistoRelatorios {

// What a report gets when the print dialog sends it to a surface.
struct ContextoImpressao
{
    // The print dialog: the owner of the preview; the report reads its option controls by name.
    QWidget *dialogo = nullptr;
    // The window that asked for the printout; null when it gave none.
    QPointer<QObject> origem;
    print::PrintSurface *superficie = nullptr;
    // Firm, firm line, works, location, owner, reference, date, 7 to 13 empty, deadline.
    std::array<QString, 15> cabecalho;
    // The print font size in points; a report may change it for the length of its printout.
    double tamanhoLetra = 0.0;
};

// Draws the printout and presents it (DoPrintPreview); one that stops early just returns. A
// failure is thrown: the dialog tells the user and drops a file begun for it.
using Relatorio = std::function<void(ContextoImpressao &)>;
// Whether the printout may go ahead now; one that refuses has told the user why.
using Guarda = std::function<bool()>;

// One report of a key. Keys whose report depends on an option of the dialog ("Artigos" by
// Option6 to Option9) register one variant per option, by the option's control name; a variant
// without an option serves when no other option is chosen.
struct Variante
{
    QString opcao;
    Relatorio relatorio;
    // The surface operations it calls that not every target offers ("ForeColor", ...).
    QStringList operacoes;
};

struct Entrada
{
    std::vector<Variante> variantes;
    // Checked at every printout; left empty, the key's usual guard serves.
    Guarda guarda;
};

// Registers or replaces a key; keys compare exactly (case and spaces count).
void Regista(const QString &chave, Entrada entrada);
bool Registada(const QString &chave);
// Every key registered, in order.
QStringList Chaves();
// The key's entry; null when nobody registered it.
const Entrada *Procura(const QString &chave);
// The variant whose option is chosen, else the one without an option; null when none fits.
const Variante *EscolheVariante(const Entrada &entrada, const std::function<bool(const QString &)> &escolhida);
// Runs the key's guard, and for the price database's keys the administrator mode's check
// whatever guard was registered. False for a key without an entry.
bool VerificaGuarda(const QString &chave);
// Forgets every key (tests).
void Limpa();

// The usual guards: a budget open; the price database open in its administrator mode.
bool GuardaOrcamentoAberto();
bool GuardaAdministradorBaseDados();

} // namespace RegistoRelatorios
