#pragma once

// Which client documents are advance payments, and the upkeep of table adiantamentos that comes
// with asking. A load reads the table once, answers every document in memory and, when it ends
// well, writes what it learnt in one transaction: new advances found from their descriptions,
// and the cancelled mark cleared on the documents still listed (set, within the sweep a list
// asks for, on those no longer listed). A load that fails writes nothing; a file that may only be
// read is never written.

#include "platform/db/LoadedRecord.h"

#include <QDateTime>
#include <QString>

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class Adiantamentos
{
public:
    // The rows of the table as they stand (none when the file lacks it).
    static Adiantamentos Le(const db::Database &base);

    // Whether document (fatura, tipo) is an advance payment. A document the table holds answers
    // its first row's mark (by ID; the type compared ignoring case) and is no longer cancelled.
    // One it does not hold is an advance when its description holds "adiantam" in any case:
    // it is recorded once, its amount negated unless its type is "ND" or "FT".
    bool Verifica(qint64 fatura, const QString &tipo, const QString &cliente, const QString &obra,
                  const QString &descricao, double valor, const QDateTime &data);

    // The sweep of a site's list: every row of the site (and of the client, when one is given)
    // that no Verifica of this load names ends cancelled.
    void Varre(const QString &obra, const std::optional<QString> &cliente = std::nullopt);

    // Whether anything is to be written.
    bool Pendente() const;
    // Writes the load's findings in one transaction; nothing on a file that may only be read.
    // Throws the layer's error, the table then left as it was.
    void Aplica(db::Database &base) const;

    // One document asked on its own: read, answered and written at once.
    static bool VerificaAdiantamento(db::Database &base, qint64 fatura, const QString &tipo, qint64 cliente,
                                     const QString &obra, const QString &descricao, double valor, const QDateTime &data);

    // The amount an advance of that type is recorded with.
    static double ValorRegistado(const QString &tipo, double valor);

    // One document's mark as its dialog reads it: the document's first row (by ID; the type
    // compared ignoring case); none when the table has no row of it, or no table.
    struct Marca
    {
        qint64 id = 0;
        bool adiantamento = false;
    };
    static std::optional<Marca> LeMarca(const db::Database &base, qint64 fatura, const QString &tipo);
    struct Documento
    {
        qint64 fatura = 0;
        QString tipo, cliente, obra;
        double valor = 0; // as listed
        QDateTime data;
    };
    // Records whether the document is an advance, in one transaction, against lida, the mark as the
    // dialog read it: a row read is changed only while it still holds what was read (a Conflict
    // otherwise) and, deleted meanwhile, is Gone, never made again; a document without a row gets
    // one only when it is an advance, its amount signed as ValorRegistado gives it.
    static db::SaveResult GravaMarca(db::Database &base, const std::optional<Marca> &lida, const Documento &documento,
                                     bool adiantamento);

private:
    struct Registo
    {
        qint64 id = 0;
        QString obra;
        QString cliente;
        bool adiantamento = false;
        bool anulada = false;
    };
    struct Novo
    {
        qint64 fatura = 0;
        QString tipo, cliente, obra;
        double valor = 0;
        QDateTime data;
    };
    using Chave = std::pair<qint64, QString>;

    // A list asks with the same type and description row after row: the last of each is read once.
    const QString &minusculas(const QString &tipo);
    bool nomeiaAdiantamento(const QString &descricao);

    bool m_tabela = false;
    bool m_campoAnulada = false;
    std::vector<Registo> m_registos;          // by ID
    std::map<Chave, std::size_t> m_primeiro;  // the first row of each document
    std::set<Chave> m_novosVistos;
    std::vector<Novo> m_novos;
    std::set<std::size_t> m_vistos;           // rows a Verifica named
    std::vector<std::pair<QString, std::optional<QString>>> m_varrimentos;
    QString m_ultimoTipo, m_ultimoTipoMinusculas;
    QString m_ultimaDescricao;
    bool m_ultimaNomeia = false;
};
