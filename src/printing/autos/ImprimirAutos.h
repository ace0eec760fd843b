#pragma once

#include "printing/RegistoRelatorios.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

// The measurement-report printouts: one report (portrait), its balance map (landscape: proposal,
// report, accumulated and balance as quantity, share and amount) and the summary by chapter with
// shares. The report editor ("Autos2", "Autos") or its summary ("ResumoAutos") is read through the
// child-window contract: grid MSFG by name, the report shown (AutoMostrado), the numeric totals
// and Actualizar. Every printout is drawn in "Arial Narrow", whatever the user's print font.
namespace ImprimirAutos {

enum class Tipo { Auto, MapaSaldo, Resumo };

struct LinhaImpressao
{
    bool Negrito = false;
    // Chapter totals are bold on white whatever the language; other bold lines stand on grey.
    bool TotalCapitulo = false;
    int Nivel = 0;
    // Texto[1] to Texto[15]; [0] is not used.
    std::array<QString, 16> Texto{};
};

// Column edges in 145ths of the page width, edge 1 first.
std::vector<double> Bordas(Tipo tipo, bool quantidadeTotal, bool moedaLocal);

// A text cut into lines that fit `limite` (measured by `medida`), each beginning with one space,
// a "linefeed" entry after each paragraph but the last. A last paragraph whose first word has 30
// characters or more is not laid out: `recusado` is set and the entries end with the text that
// stands in its place.
QStringList DivideTexto(const QString &texto, long limite, const std::function<long(const QString &)> &medida,
                        bool *recusado = nullptr);

// The printout of the report window that asked (resumo: of its summary window).
void Imprimir(RegistoRelatorios::ContextoImpressao &contexto, bool resumo);

// Registers "Autos2", "Autos" and "ResumoAutos" with the print dialog.
void Regista();

} // namespace ImprimirAutos
