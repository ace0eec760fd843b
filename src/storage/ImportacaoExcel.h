#pragma once

#include "common/MensagensUtilizador.h"

#include <QString>

#include <functional>

namespace BasesDeDados {

// What an import tells its user: the message in its box; an empty message (the sheet not
// confirmed) tells nothing.
struct ResultadoImportacao
{
    bool importado = false;
    MensagensUtilizador::Mensagem mensagem;
};

// Appends the rows of the workbook's first worksheet (columns A to D: code, description, unit,
// quantity) to the open budget's Artigos, or to one extra-works proposal's lines in TMArtigos,
// after the lines already there, once confirma (given the sheet's name) has said yes. The rows go
// in together or not at all: a row that cannot be stored stops the import with its row number
// and cause, and nothing is added. The result says whether lines were imported and what the
// caller shows: the outcome, or why the workbook could not be read.
ResultadoImportacao ImportarArtigosExcel(const QString &caminho, bool trabalhosAMais, qint64 proposta,
                                         const std::function<bool(const QString &folha)> &confirma);

} // namespace BasesDeDados
