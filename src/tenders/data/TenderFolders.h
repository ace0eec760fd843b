#pragma once

// The budget folders' former names, kept for the register window still written against them
// until it takes the new ones; then this goes.

#include "tenders/data/PastasOrcamentos.h"

struct TenderFolders : PastasOrcamentos
{
    using PastasOrcamentos::PastasOrcamentos;
    static Nome parse(const QString &nome) { return Le(nome); }
    QString locate(const QString &ref) const { return Localiza(ref); }
};
