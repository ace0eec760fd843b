#pragma once

// The proposals of one comparison map (or the versions of the versions map): the rows of
// EmpresasMapaComparativo that belong to it. A proposal's name keys its price rows in
// PrecosMapaComparativo and PrecosLinhasAdicionais within the map, so a rename or a copy carries
// them along. Proposals are addressed by their ID; each operation reads what it needs, runs in one
// transaction and keeps nothing open, so a failure leaves the file as it was. Nothing here asks
// anything: the windows tell the user what an answer means.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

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

// What the proposals manager saves, from the proposal as it read it: a rename, with the price
// rows of this map following, only while the proposal still bears the name read (the name's
// checks as Renomeia's, the one taken by another proposal read again inside the save). resultado
// is Feito when the rules let it through, and then gravacao says whether it was stored.
struct Renomeacao
{
    Resultado resultado = Resultado::Feito;
    db::SaveResult gravacao;
};
Renomeacao RenomeiaLida(db::Database &orcamento, qint64 mapa, const Proposta &lida, const QString &nome);
// A flag set to what the user asked (the other value than the one the window shows): the active
// flag alone; the awarded one, which takes the flag away from every other proposal of the map
// when it is set. A flag already holding it is left as it is; a proposal deleted meanwhile is
// Gone.
db::SaveResult DefineAtivo(db::Database &orcamento, const Proposta &lida, bool ativo);
db::SaveResult DefineAdjudicada(db::Database &orcamento, qint64 mapa, const Proposta &lida, bool adjudicada);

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

// Whether another proposal of the same map is awarded.
bool JaExisteAdjudicada(db::Database &orcamento, qint64 id);

// The flags dialog's save, from the flags as it read them (a proposal's id, ativo and
// adjudicada), each written only while it still holds what was read: an awarded proposal is
// always active; a second awarded one is refused (segundaAdjudicada) while the active flag is
// still saved. Whether another proposal is awarded is read inside the save.
struct GravacaoFlags
{
    db::SaveResult gravacao;
    bool segundaAdjudicada = false;
};
GravacaoFlags GravaFlagsLidas(db::Database &orcamento, const Proposta &lida, bool ativo, bool selecionada);

} // namespace PropostasMapa
