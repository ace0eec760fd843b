#pragma once

// What the supplier selector reads and writes in the cost-control database: the catalogue of
// specialties, and the registered and referenced suppliers offering the specialties ticked, one
// line per e-mail address. Readers and writers throw the layer's error.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QString>

#include <vector>

namespace SelecaoFornecedores {

struct Especialidade
{
    qint64 id = 0;
    QString grupo;
    QString nome;
    bool maoDeObra = false; // offered by labour suppliers
};

// Every specialty by group, then ID.
std::vector<Especialidade> Especialidades(db::Database &base);
// A new specialty with an empty group and name; its ID.
qint64 NovaEspecialidade(db::Database &base);
// Writes the fields of depois that differ from antes, and nothing when none does.
db::SaveResult GravaEspecialidade(db::Database &base, const Especialidade &antes, const Especialidade &depois);

enum class Tipo { Registado, Referenciado };

struct Linha
{
    qint64 codigo = 0; // supplier code of a registered supplier, ID of a referenced one
    Tipo tipo = Tipo::Registado;
    QString nome;
    QString localidade;
    QString email;
    QString observacoes; // the supplier's first line only
    bool primeira = true;
    bool excluida = false;
    bool encerrada = false;
};

// The suppliers offering any of these specialties, in their order: for each, its registered
// suppliers by name, then its referenced ones by ID; a supplier already listed under an earlier
// specialty is not listed again. Each supplier gives its first address, then one line per
// further address that is not blank.
std::vector<Linha> Fornecedores(db::Database &base, const std::vector<qint64> &especialidades);

} // namespace SelecaoFornecedores
