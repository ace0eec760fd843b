#pragma once

// One registered supplier as its detail shows and edits it: its contacts, telephone, notes and
// marks in "Fornecedores" (by the supplier code), its specialty list, the works it supplied and
// its evaluations. Readers and writers throw the layer's error; every write is one transaction.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace FichaFornecedor {

// The fields the detail edits, in the order of its boxes.
enum Campo { Email1, Nome1, Email2, Nome2, Email3, Nome3, Email4, Nome4, Telefone, Observacoes, Excluida, Encerrada, NumeroCampos };

QString NomeCampo(Campo campo);

struct Ficha
{
    // Each field as stored; nothing for a field the file does not have.
    std::array<std::optional<db::Value>, NumeroCampos> campos;
    db::Value especialidades;
    bool temEspecialidades = false; // the file has the specialty field
};

// The supplier's row (the first, should there be several); nothing when the register has none.
std::optional<Ficha> Le(db::Database &base, qint64 fornecedor);

// Writes these fields of the supplier's row, and nothing else, while each still holds what was
// read into lida: otherwise Conflict, and a supplier deleted meanwhile Gone, nothing written.
db::SaveResult Grava(db::Database &base, qint64 fornecedor, const Ficha &lida, const std::vector<std::pair<Campo, db::Value>> &valores);

// A specialty added to, or taken from, the list as it stands in the file when the change is
// made (another user may have changed it since it was shown). True when the row was written.
bool AcrescentaEspecialidade(db::Database &base, qint64 fornecedor, qint64 id);
bool RemoveEspecialidade(db::Database &base, qint64 fornecedor, qint64 id);

// An address the detail stores: no space, an "@", and its last "." after its first "@".
bool EnderecoValido(const QString &endereco);

struct Avaliacao
{
    QString obra;
    std::array<db::Value, 5> criterios;
    db::Value obs;
};

// The supplier's evaluations in an evaluation file, in the file's order.
std::vector<Avaliacao> Avaliacoes(db::Database &avaliacoes, qint64 fornecedor);

// The works the supplier supplied, one row per work and supply: "obra   (supply)", or the work
// alone when it has no named supply.
QStringList Obras(db::Database &base, qint64 fornecedor);

struct Especialidade
{
    qint64 id = 0;
    std::optional<QString> texto; // "Grupo - Especialidade"; nothing for an ID the catalogue lacks
};

// The whole catalogue, by group.
std::vector<Especialidade> Catalogo(db::Database &base);

// The specialties of a list, in its order.
std::vector<Especialidade> DaLista(db::Database &base, const db::Value &lista);

} // namespace FichaFornecedor
