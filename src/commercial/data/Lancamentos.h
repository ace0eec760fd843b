#pragma once

// The supplier documents of one year as journal entries: each line of a document that is not
// cancelled is one entry with its net amount, and a line with VAT adds an entry with the VAT, on
// the same side as its net amount; a cancelled document, or one without lines, is one empty
// entry. Read in one query, by document ID and then line ID.

#include "platform/db/Database.h"

#include <QString>

#include <vector>

namespace Lancamentos {

struct Lancamento
{
    qint64 documento = 0; // the document's ID
    QString data;         // short dates of the regional settings; empty for none
    QString vencimento;
    QString descritivo;
    QString debito;       // the amount of an entry whose net amount is below zero, as a plain number
    QString credito;      // the amount of the others, with two decimals
    QString centroCusto;
    QString codigoIva;    // "IVA" on a VAT entry, in the interface language
    bool vazio = false;   // a cancelled document or one without lines
};

// The documents dated in that year. Throws the layer's errors.
std::vector<Lancamento> DoAno(db::Database &base, int ano);

} // namespace Lancamentos
