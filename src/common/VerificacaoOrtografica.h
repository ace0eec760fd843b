#pragma once

// The spelling check of a window's text column, in the interface language, with the user's
// personal word list. Any window offers it by handing over a target: the quantity map, the
// measurement reports, the maps and the extra-works list as well as the unit-price list.

#include <QString>

// What a window lets the check read and store: the rows of its text column.
class AlvoOrtografia
{
public:
    virtual ~AlvoOrtografia() = default;
    virtual int primeiraLinha() const = 0; // the first data row (the grid's fixed rows before it)
    virtual int numeroLinhas() const = 0;  // the grid's row count
    virtual QString texto(int linha) const = 0;
    // Stores a corrected text through the window's own commit, as a typed edit would (one undo
    // step); false when it was refused, and the window has said why.
    virtual bool grava(int linha, const QString &texto) = 0;
    // Brings the row into view while it is checked.
    virtual void mostra(int) {}
    // The document cannot be written: the check does not start.
    virtual bool bloqueado() const { return false; }
};

namespace VerificacaoOrtografica {

// The dictionary's language for the interface language.
QString LinguaActual();
// The personal word list in the user's configuration folder.
QString DicionarioPessoal();
// Asks, then checks every row from the first data row to the last; only rows whose text changed
// are stored. Cancel in the spelling question ends the check and stores nothing of that row.
void Verifica(AlvoOrtografia &alvo);

} // namespace VerificacaoOrtografica
