#pragma once

// The order of a comparison map, kept in the map's row of MapasComparativos: its kind (supply,
// subcontract, subcontract contract), the texts ne1 … ne9 of the order note, the supplier's
// name and taxpayer number. No widget here: the order windows read and write through these.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace NotaEncomenda {

// What an empty item of a saved order holds, so that the printed form shows the blank was seen.
inline const QString Tracos = QStringLiteral("----------");

// One map's order as stored. A Null item is kept apart from an empty one: the window leaves the
// box of a Null item as it was.
struct NotaMapa
{
    bool tipoDefinido = false;
    bool eFornecedor = true;
    bool contrato = false;
    db::Value fornecedor, nif;
    std::array<db::Value, 9> ne; // ne1 … ne9
};

// The map's order; nothing when the map's row is gone.
std::optional<NotaMapa> Le(db::Database &orcamento, qint64 mapa);
// Whether the kind of the map's order was chosen; false also when the row is gone.
bool TipoDefinido(db::Database &orcamento, qint64 mapa);
// Stores the kind the chooser took, over lida, the map's row as the chooser read it: a supply is
// never a contract. Gone when the row is; a Conflict when another user chose another kind
// meanwhile (the same kind is no conflict).
db::SaveResult DefineTipo(db::Database &orcamento, qint64 mapa, const NotaMapa &lida, bool fornecimento, bool contrato);
struct Gravacao
{
    db::SaveResult resultado;
    std::optional<NotaMapa> nota; // saved: the order as stored now
};
// Writes the items of ne1 … ne9, the supplier and the taxpayer number that differ from lida, the
// order as the window read it, while each still holds what was read; one transaction. A map
// deleted meanwhile is Gone; an item another user changed meanwhile is a Conflict: nothing is
// written.
Gravacao Grava(db::Database &orcamento, qint64 mapa, const NotaMapa &lida, const std::array<QString, 9> &textos,
               const QString &fornecedor, const QString &nif);
// Deletes the order: the kind is to be chosen again and ne3 … ne9 are emptied; the works and
// supply names, the supplier and the kind flags stay. One transaction; false when the row is gone.
bool Elimina(db::Database &orcamento, qint64 mapa);

// The text without its hyphens: a box of hyphens alone counts as blank.
QString SemTracos(const QString &texto);

// An item blank to the user (empty, or hyphens alone) is stored as hyphens once an order is
// saved, so a blank is no change between two users: a blank read stands for the blank stored
// now (lido takes it), and a blank left in a box keeps what another user stored since (texto
// takes it).
void ConciliaBrancos(db::Value &lido, const db::Value &guardado, QString &texto);

// The first thing an order lacks before it can be saved or printed.
enum class Falta { Nenhuma, Obra, Fornecimento, Fornecedor, NIF };
// textos are the boxes Text1 … Text9.
Falta Verifica(const std::array<QString, 9> &textos, const QString &fornecedor, const QString &nif);
// The message for what is missing, in the wording of a supply or of a subcontract.
QString MensagemFalta(Falta falta, bool fornecimento);

// The date of an order: day, the month's name and the year, in the language the order is written
// in, the interface's.
QString DataPorExtenso(const QDate &data);

// The order's reference: the budget's reference (its properties' "Ref:"), "/", the map's number.
QString Referencia(db::Database &orcamento, qint64 mapa);

// What an order printout prints: handed over by the order window, read by nothing else.
struct DadosEncomenda
{
    QString referenciaMapa; // the order's reference
    QString textoInicial;   // the opening clause of the first page
    QString fornecedor;
    QString nif;
    std::array<QString, 9> textos; // Text1 … Text9: works, supply, value, proposal, dates,
                                   // payment, remarks, date of the order, person responsible
    bool eFornecedor = true;       // the labels of a supply, else of a subcontract
};

} // namespace NotaEncomenda
