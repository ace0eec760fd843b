#pragma once

// The advances table: which client documents are advance payments, by the user's answer or, for
// a document first met, by a line that names an advance. What a work's credits make of it is
// CreditosObra's; this unit reads the marks and keeps the table in step with the documents: a
// document is recorded when it is written, changed or cancelled (the ledger's save, the import of
// the outside program's documents, the upkeep's sweep for documents another program wrote),
// never by a window that only looks.

#include "common/MensagensUtilizador.h"
#include "costcontrol/data/ChaveDocumento.h"
#include "platform/db/LoadedRecord.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class Adiantamentos
{
public:
    // The rows of the table as they stand (none when the file lacks it).
    static Adiantamentos Le(const db::Database &base);
    // The read Le makes first, as it makes it, for a load that says its reads ahead.
    static std::vector<db::AheadRead> LeiturasLe(const db::Database &base);

    // A client document's identity as the marks are keyed: the client (as the rows keep it, the
    // number as text), the type (compared ignoring case), the number and the year of its date.
    ChaveDocumento Chave(const QString &cliente, const QString &tipo, qint64 fatura, const QDate &data) const;
    // A document a reader meets, before it asks any mark: a row that does not name its client or
    // its year (written by an older program) is the mark of the one document it fits among them.
    void Conhece(const ChaveDocumento &documento);
    // The mark of the document: the first row (by ID) of its client, type, number and year; else
    // the first row that names no client or no year and fits it, unless that row fits several of
    // the documents met, when it is applied to none (and said once, in Avisos). Nothing when no
    // row names it. Reads only.
    std::optional<bool> MarcaDe(const ChaveDocumento &documento) const;
    // What the user is told of the marks: each row that fits several documents, once a session.
    MensagensUtilizador::Mensagens Avisos() const;
    // Whether a row names no client or no year: only then does a document met change a mark.
    bool ComIncompletas() const { return !m_incompletos.empty(); }
    // Whether the table holds no row: then no document has a mark.
    bool SemRegistos() const { return m_registos.empty(); }
    // The numbers the rows name, in order, each once: a document of another number has no mark.
    std::vector<qint64> Numeros() const;
    // Whether a row that names no client or no year names number numero: only a document of such
    // a number changes a mark when met.
    bool NumeroDeIncompleta(qint64 numero) const
    {
        // Most numbers asked lie beyond the few such rows name: they are told by the ends alone.
        return !m_numerosIncompletos.empty() && numero >= m_numerosIncompletos.front() && numero <= m_numerosIncompletos.back()
            && std::binary_search(m_numerosIncompletos.begin(), m_numerosIncompletos.end(), numero);
    }

    // Brings the table in step with the firm's own client documents, in one transaction: a
    // document not cancelled whose lines name an advance ("adiantam" in any case) and has no row
    // gets one, marked an advance, with the document's amount as stored (the sum of all its lines,
    // sign included) and its date; a row's document cancelled or gone marks it cancelled, and
    // valid again clears that; an advance whose document changed takes its amount again. Nothing
    // on a file that may only be read, or without the tables. Throws the layer's error, the
    // table then left as it was.
    static void Regista(db::Database &base);

    // One document's mark as its dialog reads it, by its client, type, number and year: the row
    // MarcaDe answers it by (the first whole row of the four, else an older row that fits only
    // this document); none when the table has no row of it, or no table.
    struct Marca
    {
        qint64 id = 0;             // 0: the document has no row
        bool adiantamento = false; // the row's answer; without a row, what the dialog showed
    };
    static std::optional<Marca> LeMarca(const db::Database &base, const QString &cliente, const QString &tipo, qint64 fatura,
                                        const QDate &data);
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
        ChaveDocumento chave; // parte -1: the row names no client; ano 0: no date
        QString tipo;
        bool primeira = false; // the first row of what it names
    };
    // Regista's pass: whether the table is out of step with the documents; with grava, brings it
    // in step (inside the caller's transaction).
    static bool Acompanha(db::Database &base, bool campoAnulada, bool grava);
    // What a row holds beside its mark, as the sweep compares it with its document.
    struct Linha
    {
        QString tipo;
        QString cliente;
        double valor = 0;
        bool anulada = false;
    };
    // Le, and with linhas each row's Linha, in the same read.
    static Adiantamentos LeRegistos(const db::Database &base, std::map<qint64, Linha> *linhas, bool campoAnulada);
    static ChaveDocumento SemParteNemAno(ChaveDocumento k);
    bool Serve(const Registo &r, const ChaveDocumento &documento) const;
    // Whether a row that names no client or no year fits the document, whatever else it fits.
    bool ServeIncompleta(const ChaveDocumento &documento) const;
    // The row that holds the document's mark, as MarcaDe says; none for none.
    const Registo *RegistoDe(const ChaveDocumento &documento) const;
    // The rows that name no client or no year of the document's number and type, by ID; none
    // when there are none.
    const std::vector<std::size_t> *IncompletasDoNumero(const ChaveDocumento &documento) const;
    // Fills m_documentos of the incomplete rows from the documents met, once asked.
    void Coloca() const;

    std::vector<Registo> m_registos;                 // by ID
    QHash<ChaveDocumento, std::size_t> m_primeiro;   // the first whole row of each document
    std::vector<std::size_t> m_incompletos;          // rows without client or year, by ID
    // The same rows by the number and type they name: a reader asks of hundreds of thousands of
    // documents, and only a row of the document's number and type can fit it.
    QHash<ChaveDocumento, std::vector<std::size_t>> m_incompletosPorNumero;
    std::vector<qint64> m_numerosIncompletos; // the numbers they name, in order, each once

    mutable TiposDocumento m_tipos;
    // The client Chave read last, as the number it names.
    mutable bool m_clienteLido = false;
    mutable QString m_ultimoCliente;
    mutable qint64 m_ultimaParte = -1;
    QHash<ChaveDocumento, QList<ChaveDocumento>> m_conhecidos; // by number and type alone
    mutable bool m_colocados = false;
    mutable std::map<std::size_t, int> m_documentos; // of each incomplete row: how many it fits
};
