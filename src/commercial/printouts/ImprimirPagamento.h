#pragma once

// The payment note of one supplier payment ("NOTA DE PAGAMENTO"): the firm's two logos and its
// letterhead lines, the supplier's name and address, the copy label, a reference box, the table of
// the documents the payment settles and, at the foot of the last page, the total paid. Each copy
// begins on a page of its own. The supplier and the letterhead are read once per note; nothing is
// written.

#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace print {
class PrintSurface;
}

namespace ImprimirPagamento {

struct Linha
{
    QString descricao;
    qint64 valor = 0;     // the document's amount, cents
    qint64 liquidado = 0; // settled before this payment, cents
    qint64 aPagar = 0;    // settled by this payment, cents
};

struct Nota
{
    qint64 fornecedor = 0;
    qint64 npagamento = 0;
    QDate data;
    std::vector<Linha> linhas;
    int copias = 1;
    bool directa = true; // printed at once; false: the preview
    double tamanhoLetra = 8;
};

enum class Resultado { Impressa, Vazia, SemFornecedor };

// Draws and prints the note; a note without lines or of a supplier not in the register prints
// nothing and says which. Throws the database layer's errors.
Resultado Imprimir(QWidget *owner, print::PrintSurface &superficie, db::Database &base, const Nota &nota);

// The supplier's name on two lines: a name over 40 characters breaks after the last space among
// its first 40 (none: the first line empty and the whole name on the second).
std::pair<QString, QString> LinhasNome(const QString &nome);

using Medida = std::function<long(const QString &)>;

// A description cut into pieces narrower than espaco, each beginning with a space; a word wider
// than the room stands alone on its piece.
QStringList DivideTexto(const QString &texto, double espaco, const Medida &largura);
// A piece widened one space a gap at a time, left to right, until with one space after it it is
// at least alvo wide; a piece without a gap is returned as it is.
QString AjustaTexto(const QString &peca, long alvo, const Medida &largura);

} // namespace ImprimirPagamento
