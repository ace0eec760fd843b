#pragma once

// The advances table: which client documents are advance payments, by the user's answer or, for
// a document first met, by a line that names an advance. What a work's credits make of it is
// CreditosObra's; this unit reads the marks and keeps the table in step with the documents: a
// document is recorded when it is written, changed or cancelled (the ledger's save, the import of
// the outside program's documents, the upkeep's sweep for documents another program wrote),
// never by a window that only looks.

#include "platform/db/LoadedRecord.h"

#include <QDateTime>
#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

class Adiantamentos
{
public:
    // The rows of the table as they stand (none when the file lacks it).
    static Adiantamentos Le(const db::Database &base);

    // The mark of document (fatura, tipo): its first row's (by ID; the type compared ignoring
    // case); nothing when the table holds no row of it. Reads only.
    std::optional<bool> MarcaDe(qint64 fatura, const QString &tipo) const;

    // Brings the table in step with the firm's own client documents, in one transaction: a
    // document not cancelled whose lines name an advance ("adiantam" in any case) and has no row
    // gets one, marked an advance, with the document's amount as stored (the sum of all its lines,
    // sign included) and its date; a row's document cancelled or gone marks it cancelled, and
    // valid again clears that; an advance whose document changed takes its amount again. Nothing
    // on a file that may only be read, or without the tables. Throws the layer's error, the
    // table then left as it was.
    static void Regista(db::Database &base);

    // One document's mark as its dialog reads it: the document's first row (by ID; the type
    // compared ignoring case); none when the table has no row of it, or no table.
    struct Marca
    {
        qint64 id = 0;             // 0: the document has no row
        bool adiantamento = false; // the row's answer; without a row, what the dialog showed
    };
    static std::optional<Marca> LeMarca(const db::Database &base, qint64 fatura, const QString &tipo);
    struct Documento
    {
        qint64 fatura = 0;
        QString tipo, cliente, obra;
        double valor = 0; // the document's, all its lines, as listed
        QDateTime data;
    };
    // Records whether the document is an advance, "Não" as well as "Sim", in one transaction,
    // against lida, the mark as the dialog read it: a row read is changed only while it still
    // holds what was read and, deleted meanwhile, is Gone, never made again; a document read
    // without a row gets one with the answer and the document's amount (all its lines, as
    // listed), unless another user recorded it meanwhile with other than what the dialog showed
    // (a Conflict).
    static db::SaveResult GravaMarca(db::Database &base, const Marca &lida, const Documento &documento, bool adiantamento);

private:
    struct Registo
    {
        qint64 id = 0;
        bool adiantamento = false;
    };
    using Chave = std::pair<qint64, QString>;

    std::vector<Registo> m_registos;         // by ID
    std::map<Chave, std::size_t> m_primeiro; // the first row of each document
};
