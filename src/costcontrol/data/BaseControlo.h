#pragma once

// The cost-control database of a firm: its creator, and the upkeep that brings an older file (and
// what the upkeep reaches of the firm's side files) up to the description of
// EsquemaControloCustos, adding each missing index, table or field whole, with its message.

#include "common/MensagensUtilizador.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace BaseControlo {

// The cost-control database of a control folder (a stored path accepted, the file's name matched
// ignoring case); empty when the folder is empty.
QString CaminhoFicheiro(const QString &pastaControlo);

// A side file of the firm in a control folder, found as CaminhoFicheiro finds the cost-control
// database; empty when the folder is empty.
QString CaminhoLateral(const QString &pastaControlo, EsquemaControloCustos::Base base);

// The day of a date as the files store it ("yyyy-MM-dd HH:mm:ss", read as text); nothing for any
// other text. Lists of many rows read their dates this way, a date value costing a time-zone
// lookup per row.
std::optional<QDate> DiaGuardado(const QString &texto);

// Opens the cost-control database of a control folder for a window's reads and writes, shared;
// read-only when the file is marked so, its writes then failing with ReadOnly. Never creates it:
// throws the layer's error (CantOpen for an empty folder or a missing file).
db::Database Abre(const QString &pastaControlo);

// A message for the user, as the window shows it: a plain box, a warning or an information. A
// notice the register would give at each opening (a side file it cannot reach) carries the key
// under which the window tells it once a session.
using MensagensUtilizador::Mensagem;

// Why an operation on the database file at caminho failed: the file may only be read and nothing
// was saved, another user is writing it (the shared save's words), it could not be opened, it
// lacks a table; else the program's general failure message.
// The windows tell it with AvisaFalha (costcontrol/AvisosControlo.h).
Mensagem MensagemFalha(const std::exception &erro, const QString &caminho);

// Makes a complete new cost-control database at caminho: every table of the description but those
// another area makes and fills once, each in its current form with its indexes; no message. Whole
// or nothing; throws the layer's error (Duplicate when caminho exists, CantOpen when its folder
// does not).
void CriaBaseControlo(const QString &caminho);
// The same, with preenche writing the first rows before the file is in place: a fill that fails
// leaves no file either.
void CriaBaseControlo(const QString &caminho, const std::function<void(db::Database &)> &preenche);

// Why a row of the description was not added.
enum class Motivo {
    TabelaDeOutraArea, // its table is made by another area, which has not made it yet: acts once it has
    FicheiroEmFalta,   // a side file, or its table, is missing: named in the messages
    SoLeitura,         // the file may only be read: the messages say what it lacks
    Falhou,            // the engine refused it: undone, named in the messages
    TabelaBaseEmFalta  // a core table, which no upkeep invents: nothing was written
};

struct Ignorado
{
    QString objecto; // as EsquemaControloCustos::Nome gives it
    Motivo motivo;
};

struct Relatorio
{
    // False: the caller stays closed, the messages saying why (no control folder, a file that
    // cannot be opened, missing core tables), or the file is missing.
    bool abre = true;
    // The works register's file is missing: abre is false and nothing was said; the window offers
    // to make it.
    bool ficheiroEmFalta = false;
    bool ficheiroCriado = false; // the file was missing and the user had it created
    QStringList acrescentados;   // in the order added: "table", "table.field", "table.index"
    std::vector<Ignorado> ignorados;
    // What the window tells the user, in this order, once the run is over (costcontrol/AvisosControlo.h).
    std::vector<Mensagem> mensagens;

    bool ignorado(const QString &objecto, Motivo motivo) const;
};

// The upkeep run every time the works register opens, before it loads: the steps on the
// cost-control file and the side files in their order, then every other row of the description
// the file lacks, in list order. Each addition is one transaction, logged after it is committed;
// one that fails is undone and named, and the sequence goes on. A file that may only be read is
// left as it is and named once, with what it lacks. An up-to-date file is only read.
//
// An empty folder or missing core tables leave abre false, with their message; a missing file
// leaves abre false and ficheiroEmFalta true, nothing made and nothing said.
Relatorio ActualizaBaseControlo(const QString &pastaControlo);

// The rows of one window's set, on the cost-control file and the side files of a control folder,
// in list order, as that window runs them each time it opens: each addition one transaction,
// logged. The file is never made here: a missing or unreadable one is named and abre is false. A
// file that may only be read is named once with what it lacks; a refused change is undone, named,
// and ends the run.
// What a set's field and index rows do on a table the file lacks: make the table first, or leave
// those rows to the window that owns the table (a window that only reads what that one writes).
enum class TabelasEmFalta { Cria, Salta };
Relatorio ActualizaConjunto(const QString &pastaControlo, EsquemaControloCustos::Conjunto conjunto,
                            TabelasEmFalta emFalta = TabelasEmFalta::Cria);

// The rows of one window's set that the open cost-control database lacks, added in list order
// as ActualizaBaseControlo adds them; a table another area makes is made here only by its own
// set. Missing core tables of the set: nothing written, named in the messages, abre false.
Relatorio AdicionaEmFalta(db::Database &base, EsquemaControloCustos::Conjunto conjunto);

} // namespace BaseControlo
