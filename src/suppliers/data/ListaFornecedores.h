#pragma once

// The firm's registered suppliers as the register lists them, read from "Fornecedores" of the
// cost-control database in one query.

#include "platform/db/Database.h"

#include <QString>

#include <optional>
#include <vector>

namespace ListaFornecedores {

struct Linha
{
    std::optional<qint64> fornecedor; // nothing: a row without a code, listed but not opened
    QString nome;
    QString localidade; // "codigopostal": the postal code with its locality
    QString email;
    QString especialidades;
    bool excluida = false;
    bool encerrada = false;
};

// The suppliers by name; a name that is empty or only blanks is left out, and an empty field
// reads as an empty text. Fields an older file lacks read as empty (the marks as not set).
// Throws the layer's error when the table cannot be read.
std::vector<Linha> Le(db::Database &base);

} // namespace ListaFornecedores
