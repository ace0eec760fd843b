#pragma once

#include "printing/RegistoRelatorios.h"

#include <QString>
#include <QStringList>

#include <functional>

// The unit-price list of the open budget (frmArtigos) or of an extra-works proposal
// (frmArtigosTM): the sale list with chapter totals, deductions, VAT and notes, the list of
// descriptions, or the quantity map. The editor's grid is read as it shows it, through the
// child-window contract (grid MSFG, its labels, Actualizar, TMId), so any editor of that layout
// serves.
namespace ImprimirArtigos {

struct Variante
{
    bool comPrecos = true;
    bool comQuantidades = true;
    // The proposal's list (frmArtigosTM, with the dialog's TMId) instead of the budget's.
    bool trabalhosAMais = false;
};

void Imprimir(RegistoRelatorios::ContextoImpressao &contexto, const Variante &variante);

// A text cut into lines that fit between two column edges, measured by `medida`: every line
// begins with one space, a "linefeed" entry ends each paragraph but the last. A last paragraph
// whose first word has 30 characters or more cannot be laid out: the result is then empty and
// `palavraLonga` holds that paragraph.
QStringList DivideTexto(const QString &texto, long limite, const std::function<long(const QString &)> &medida,
                        QString *palavraLonga = nullptr);

// The entry that marks the end of a paragraph in DivideTexto's result.
inline const QString MarcaParagrafo = QStringLiteral("linefeed");

} // namespace ImprimirArtigos
