#pragma once

// The proposals of one comparison map (or the versions of the versions map): the rows of
// EmpresasMapaComparativo that belong to it. A proposal's name keys its price rows in
// PrecosMapaComparativo and PrecosLinhasAdicionais within the map, so a rename or a copy carries
// them along. Proposals are addressed by their ID; each operation reads what it needs, runs in one
// transaction and keeps nothing open, so a failure leaves the file as it was. Nothing here asks
// anything: the windows tell the user what an answer means.

#include "platform/db/Database.h"

#include <QString>

#include <vector>

namespace PropostasMapa {

struct Proposta
{
    qint64 id = 0;
    QString empresa;
    bool ativo = false;
    qint64 ordem = 0;
    bool adjudicada = false;
};

// The longest name a proposal takes.
constexpr int ComprimentoNome = 250;

// The map's proposals by Ordem, ID; Null flags read as false.
std::vector<Proposta> Lista(db::Database &orcamento, qint64 mapa);

// A name as it is stored: each apostrophe becomes a blank, and the blanks around it go.
QString NomeGuardado(const QString &nome);

enum class Resultado {
    Feito,
    SemAlteracao, // the same name, exactly: nothing written
    NomeExiste,   // another proposal of the map bears it (letter case and outer blanks aside)
    NomeLongo,    // over ComprimentoNome characters
    NomeVazio,    // nothing but blanks
};

// Renames proposal id of the map, and its price rows of this map with it. A name that differs
// from the proposal's own only in letter case is a rename too.
Resultado Renomeia(db::Database &orcamento, qint64 mapa, qint64 id, const QString &nome);

// Appends an active, not awarded proposal with the default name ("nova empresa", "nova versão"
// in the versions map) made unique; answers its ID.
qint64 Insere(db::Database &orcamento, qint64 mapa, bool versoes);

// Appends a copy of proposal id, active and not awarded, named after it with " (cópia)", with
// every price row of the source in this map (price and observation). Answers the new ID, or 0
// when the new name would be too long (nothing written).
qint64 Copia(db::Database &orcamento, qint64 mapa, qint64 id);

// Exchanges the place of proposal id with the one above (sentido -1) or below (+1); false when it
// is the first or last. Equal places are first made 1..n so that the exchange moves it.
bool Move(db::Database &orcamento, qint64 mapa, qint64 id, int sentido);

// The switches of the manager's flag columns: active alone; awarded, which takes the flag away
// from every other proposal of the map when it is set.
void MudaAtivo(db::Database &orcamento, qint64 id);
void MudaAdjudicada(db::Database &orcamento, qint64 mapa, qint64 id);

// Whether another proposal of the same map is awarded.
bool JaExisteAdjudicada(db::Database &orcamento, qint64 id);

// The flags dialog's save: an awarded proposal is always active; a second awarded one is refused
// (false) while the active flag is still saved.
bool GravaFlags(db::Database &orcamento, qint64 id, bool ativo, bool selecionada, bool jaExisteAdjudicada);

} // namespace PropostasMapa
