#pragma once

// The referenced suppliers ("FornecedoresPot" of the cost-control database): firms purchasing may
// consult that are not registered suppliers yet. Their register lists them and their editor
// reads and writes one by its ID. Readers and writers throw the layer's error; every write is
// one transaction.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"
#include "platform/db/Value.h"

#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace FornecedoresPot {

// The fields the editor writes with "Sair", in the order of its boxes.
enum Campo { Nome, Localidade, Nif, Observacoes, Email1, Nome1, Email2, Nome2, Email3, Nome3, Email4, Nome4, Telefone, NumeroCampos };

QString NomeCampo(Campo campo);

struct Ficha
{
    std::array<db::Value, NumeroCampos> campos;
    db::Value especialidades;
    db::Value utilizador; // who last added a specialty
};

using Valores = std::vector<std::pair<Campo, db::Value>>;

std::optional<Ficha> Le(db::Database &base, qint64 id);

// A new supplier with these fields; its ID. Every other text starts empty.
qint64 Cria(db::Database &base, const Valores &valores);
// Writes these fields of the supplier's row, and nothing else, while each still holds what was
// read into lida: otherwise Conflict, and a supplier deleted meanwhile Gone, nothing written.
// confere runs inside the save and may refuse it (a taxpayer number taken meanwhile).
db::SaveResult Grava(db::Database &base, qint64 id, const Ficha &lida, const Valores &valores,
                     const db::LoadedRecord::Check &confere = {});

// A specialty added to the list as it stands in the file, stamped with the user; a supplier not
// written yet (id 0) is made by it. The supplier's ID; the list is left alone when it holds the
// specialty already.
qint64 AcrescentaEspecialidade(db::Database &base, qint64 id, qint64 especialidade, const QString &utilizador);
// True when the list held it.
bool RemoveEspecialidade(db::Database &base, qint64 id, qint64 especialidade);

// Who else holds a taxpayer number: another referenced supplier first, then a registered one.
struct Titular
{
    bool registado = false;
    QString nome;
};
std::optional<Titular> TitularNif(db::Database &base, const QString &nif, qint64 id);

// A taxpayer number as stored: every space taken out.
QString NifGuardado(const QString &nif);

struct Linha
{
    qint64 id = 0;
    QString nome, localidade, email, observacoes, especialidades;
    // The specialties by their names in the catalogue ("Grupo - Especialidade"), in the list's
    // order; an item the catalogue lacks as stored.
    QString nomesEspecialidades;
};
// Every referenced supplier by name (an empty name first), then by ID.
std::vector<Linha> Lista(db::Database &base);

} // namespace FornecedoresPot
