#pragma once

// The printed current account of a supplier or a client: a line per movement (date, document,
// debit, credit, running balance) with a blank line between them, the caller's totals in bold
// two lines below, page after page under a header with the logo, the title, the holder and
// today's date; it ends in the preview. It reads no table.

#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace print {
class PrintSurface;
}

namespace ImprimirContaCorrente {

struct Linha
{
    QString tipo;  // the document's type code, which chooses the description's prefix
    QString texto; // its number and reference
    QString data;  // as the window shows it
    std::optional<qint64> debito;  // cents; none: an empty cell
    std::optional<qint64> credito;
    qint64 saldo = 0;              // the running balance after the line, cents
};

struct Conta
{
    bool fornecedor = true; // the title: a supplier's account or a client's
    QString titular;
    std::vector<Linha> linhas;
    qint64 totaldebito = 0;  // the caller's totals, of all its lines, cents
    qint64 totalcredito = 0;
    bool desdeUltimoZero = false; // only the lines after the last zero balance
    double tamanhoLetra = 10;
};

// The description printed for a line: a known type code (exact, case-sensitive) gives its prefix.
QString Descricao(const QString &tipo, const QString &texto);

// The first line printed: the one after the last zero balance, or 0.
std::size_t PrimeiraLinha(const Conta &conta);

void Imprimir(QWidget *owner, print::PrintSurface &superficie, const Conta &conta);

} // namespace ImprimirContaCorrente
