#pragma once

#include "purchasing/orders/ImprimirNotaEncomenda2.h"

#include "platform/db/Database.h"

class QWidget;

// The printout of a site supply's order: the map order's sheet with the firm's logos and footer
// from the control folder, our reference line with the order's reference, the supplier's taxpayer number
// and, on a contract, its licence from the supplier register. The supplier row and the firm's
// configuration are read once per printout.
namespace ImprimirNotaEncomenda {

struct Encomenda
{
    NotaEncomenda::DadosEncomenda dados; // fornecedor: the supplier's name as it is to print
    QString referencia;                  // the order's reference ("57-3/24")
    qint64 fornecedor = 0;               // the supplier number, the key of its register row
};

// Draws the order and sends it straight to the default printer. False, with the reason told,
// when nothing was printed because the supplier has no row in the register.
bool Imprimir(QWidget *owner, print::PrintSurface &superficie, db::Database &controlo, const QString &pastaControlo,
              const Encomenda &encomenda, const ImprimirNotaEncomenda2::Opcoes &opcoes);

// The first item's text: the name and, in brackets, its taxpayer number, in the program's
// language ("Betões SA (NIF 501234567)"); on a contract the licence two rows
// below ("Alvará " for type 1, else "Certificado "), or nothing more when there is none.
QString TextoFornecedor(const QString &nome, const db::Value &contribuinte, const db::Value &alvara,
                        const db::Value &alvaraTipo, bool contrato);

} // namespace ImprimirNotaEncomenda
