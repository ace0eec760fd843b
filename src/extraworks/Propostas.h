#pragma once

// The budget's extra-works proposals (TrabalhosAMais) as the register lists and changes them:
// no widget here, so that the list and its commands are tested without a window. Every write is
// one transaction and refuses a locked budget before touching the file.

#include "platform/db/LoadedRecord.h"
#include "platform/db/Value.h"

#include <QString>

#include <optional>
#include <vector>

namespace Propostas {

// The three marks of a listed proposal.
enum class Marca { Nenhuma, Cruz, Relogio, Visto };

struct Proposta
{
    qint64 id = 0;
    QString ref;
    QString nome;
    db::Value pasta;
    bool adjudicado = false;
    bool arquivado = false;
    Marca marcaPasta = Marca::Cruz;
    Marca marcaArtigos = Marca::Cruz;
    Marca marcaAutos = Marca::Cruz;
};

// The field a rename writes.
enum class Campo { Ref, Nome };

bool TabelaExiste();
// Creates the register and the extra-works tables it needs, in one transaction.
void CriaTabela();

// The proposals, not archived first, then by Ref; archived ones only when asked.
std::vector<Proposta> Lista(bool arquivados);
// One proposal as the list shows it; none when it is gone.
std::optional<Proposta> Le(qint64 id);

// The name of the next new proposal: "novo TM", then "novo TM (n)".
QString NomeNovo();
// Adds a proposal with its blank lines; answers its ID.
qint64 Cria();
// Writes one field of each proposal named, over what is stored.
void Renomeia(const std::vector<qint64> &ids, Campo campo, const QString &texto);
// What the register saves: one field of each proposal as it read them, only while each still
// holds what was read, in one transaction; the first refusal (another user's change, a proposal
// deleted meanwhile) writes nothing at all.
db::SaveResult RenomeiaLidas(const std::vector<Proposta> &lidas, Campo campo, const QString &texto);
// Copies a proposal's row (as a new name), its article lines and their compositions; answers the
// copy's ID. The folder, the flags and the measurement reports stay with the source.
qint64 Copia(qint64 id, const QString &nome);
// Removes the register's row only: the lines and the report table stay in the file.
void Remove(qint64 id);

db::Value Pasta(qint64 id);
void GuardaPasta(qint64 id, const QString &caminho);

// The measurement-report table of a proposal, as the file names it; empty when there is none.
QString TabelaAutos(qint64 id);

} // namespace Propostas
