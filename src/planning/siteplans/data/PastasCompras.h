#pragma once

// A site's purchase folders: the site folder is the one under the works folder that holds the
// site's cost file (PastaObra::Procura); in it, "2.fornecimentos" holds a folder per purchase, named
// reference, "-", purchase name ("12-Betão", "A-12-Betão" once awarded). Every folder this
// program makes or renames lies directly in "2.fornecimentos", under a name checked first. No
// widget.

#include <QString>

#include <vector>

namespace planocompras {

extern const QString PastaFornecimentos; // "2.fornecimentos"
extern const QString PastaProcesso;      // "processo"
extern const QString FicheiroMapa;       // "Mapa Comparativo.mcp"

struct PastaCompra
{
    QString CaminhoPasta;
    QString NomePasta; // the name without award prefix and reference, spaces kept
    QString RefPasta;  // the reference as written; empty when the name has no separator
    bool PastaAssociada = false;
};

// The purchase folders a window knows: rebuilt by every load and every save of a purchase.
struct ListaPastas
{
    bool PastaObraEncontrada = false;
    QString PastaObra; // the site folder; the last one found when a later search finds none
    std::vector<PastaCompra> PastasCompras;
    qint64 MaiorRefPasta = 0;
};

// The entry a folder name gives: award prefix dropped, reference before the later of the first
// "-" and the first ".", name after it.
PastaCompra LePastaCompra(const QString &caminho);

// Rebuilds the list from the site folder's "2.fornecimentos", sorted by name ignoring case; an
// empty list when the site folder was not found.
void ProcuraPastaCompra(ListaPastas &lista);

// The first entry whose name equals nome ignoring case; null when none does.
PastaCompra *PastaDaCompra(ListaPastas &lista, const QString &nome);

// "k-nome", the name of a new purchase folder.
QString NomeNovaPasta(qint64 numero, const QString &nome);

// Whether caminho is a folder directly in the site folder's "2.fornecimentos" (compared part by
// part, the disk's spelling of either not mattering).
bool FilhoDeFornecimentos(const QString &pastaObra, const QString &caminho);

// The highest whole number that begins a folder name in the site's "2.fornecimentos", read
// from the disk now.
qint64 MaiorNumeroPastas(const QString &pastaObra);

enum class ResultadoPasta {
    Feito,
    NomeInvalido,   // the name cannot name a folder: nothing on disk
    ForaDaPasta,    // not directly in "2.fornecimentos": nothing on disk
    JaExiste,       // the target is there already: nothing on disk
    Falhou          // the disk refused: what was there stays
};

// Creates the folder "numero-nome" in the site's "2.fornecimentos" (made when missing), with its
// "processo" folder and an empty comparison map; each only when absent, so that an existing map
// is never emptied. caminho receives the folder's path.
ResultadoPasta CriaPastaCompra(const QString &pastaObra, qint64 numero, const QString &nome, QString *caminho = nullptr);

// Gives the folder actual, directly in the site's "2.fornecimentos", the name novoNome in the
// same place; a target already there is refused. novo receives the new path.
ResultadoPasta RenomeiaPastaCompra(const QString &pastaObra, const QString &actual, const QString &novoNome,
                                   QString *novo = nullptr);

} // namespace planocompras
