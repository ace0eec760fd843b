#pragma once

#include "common/MensagensUtilizador.h"
#include "platform/print/PrintSurface.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The printouts the works register runs over its flagged works, one document or one per work:
// the production report, last week's analysis, the detailed and the five-week plans and the
// purchase plan. The site planning draws them and sets them here at start-up; while a kind is not
// set, the command that would print it stays disabled.
namespace ImpressoesObras {

enum class Tipo {
    Producao,       // one line per work under the objectives' head, the closing means on page 1
    SemanaAnterior, // the analysis of the week before the planning week, straight to the printer
    PlanoDetalhado, // the week's plan beside its look-ahead, to the preview
    CincoSemanas,   // the five-week plan, straight to the printer
    Compras,        // the purchase plan of the work's plan file, straight to the printer
};

// A work as the run hands it over, read from its Obras record.
struct Obra
{
    QString codigo;
    QString link;     // the plan file as stored (linkproject); empty when none
    QString director; // donoobra
};

// The company's tender and purchase figures the production report's head prints; nothing for a
// figure that is not available.
struct FigurasEmpresa
{
    std::optional<double> valorAdjPropostas;
    std::optional<double> melhoriaClassificacao;
    std::optional<double> vgnPercentagem;
    QString periodoVgn;
};

// The company's figures worked out now by the areas that compute them (IndicadoresEmpresa): the
// tenders' first, then entreIndicadores (a run's bar moving on), then the purchases'.
FigurasEmpresa CalculaFigurasEmpresa(const std::function<void()> &entreIndicadores = {});

// One document of a run on the surface it was made with.
class Documento
{
public:
    virtual ~Documento() = default;
    // Before the first work: every work the run will hand over, in order, so that a document can
    // read what it needs of them all at once. Nothing is read here.
    virtual void Prepara(const std::vector<Obra> &) {}
    // Draws the work: primeira begins the document, ultima ends it. Throws std::exception, with
    // why, when the work could not be drawn.
    virtual void Imprime(const Obra &obra, bool primeira, bool ultima) = 0;
    // After the last work: whatever the run still owes the document (the production report's
    // closing means and its printing). False when nothing was printed; RetiraAvisos says why.
    virtual bool Termina() { return true; }
    // What the document has to tell the user since the run last took it, in order (a work's
    // delay warning, why nothing was printed): the run shows it after each step.
    MensagensUtilizador::Mensagens RetiraAvisos() { return std::exchange(m_avisos, {}); }

protected:
    MensagensUtilizador::Mensagens m_avisos;
};

// A document of tipo on documento; the figures are those of the production report's head.
using Fabrica = std::function<std::unique_ptr<Documento>(Tipo tipo, print::PrintSurface &documento, const FigurasEmpresa &empresa)>;
// Whether the fabric draws that kind.
using Oferece = std::function<bool(Tipo tipo)>;

// The planning sets them at start-up; empty functions take them away.
void Define(Fabrica fabrica, Oferece oferece);
bool Disponivel(Tipo tipo);
// Null when the kind is not available.
std::unique_ptr<Documento> Cria(Tipo tipo, print::PrintSurface &documento, const FigurasEmpresa &empresa = {});

} // namespace ImpressoesObras
