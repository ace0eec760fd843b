#pragma once

// One supply or subcontract of a work: its row of Fornecimentos in the cost-control database,
// read once by its four-part key and kept by its ID, so that the editor holds no query open while
// the user works and writes back only what changed.

#include "platform/db/Database.h"
#include "platform/db/Value.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace Fornecimento {

struct Chave
{
    QString obra;
    qint64 fornecedor = 0; // 0: no supplier chosen
    qint64 nEncomenda = 1;
    QString fornecimento;
};

struct Registo
{
    qint64 id = 0; // 0: not stored yet
    Chave chave;
    db::Value dataadj; // kept as stored: the editor never shows it
    db::Value adiar;
    db::Value valororcamento;
    db::Value valoradjudicacao;
    QString observacoes;
    bool terminado = false;
    bool eFornecedor = false; // False or Null: a subcontract or equipment
    bool fornecedordemo = false;
    bool consultas = false;
    int seguranca = 0; // 1 presented, 2 subcontract concluded, 3 not applicable
    int qualidade = 0; // 1 presented, 2 not applicable
    QString autorizacaonome;
    QString autorizacaodata;
};

// What a save writes. An amount or the authorisation left unset keeps its stored value; so does a
// supply name left unset.
struct Gravacao
{
    Chave chave;
    std::optional<QString> fornecimento;
    std::optional<double> valororcamento;
    std::optional<double> valoradjudicacao;
    QString observacoes;
    bool terminado = false;
    bool eFornecedor = false;
    bool fornecedordemo = false;
    int seguranca = 0;
    int qualidade = 0;
    // (name, date); empty texts clear the authorisation.
    std::optional<std::pair<QString, QString>> autorizacao;
};

// The row of a key; none when no row has it.
std::optional<Registo> Le(db::Database &controlo, const Chave &chave);

// Writes a save in one transaction: the row of id (0: a new row, which receives the creation
// values before the save's own) and answers the row's ID. A row deleted meanwhile is inserted
// again under its key. The consultations mark and the planned award date keep their stored
// values; a postponement stored without a planned date is cleared.
qint64 Grava(db::Database &controlo, qint64 id, const Gravacao &gravacao);

// Deletes the row of id; false when there was none.
bool Elimina(db::Database &controlo, qint64 id);

// The orders of a supplier in a work: how many rows, and the number the next one takes (the
// highest stored plus one; none when there is no row).
struct Encomendas
{
    qint64 quantas = 0;
    std::optional<qint64> proxima;
};
Encomendas EncomendasFornecedor(db::Database &controlo, const QString &obra, qint64 fornecedor);

// The supplier register in name order: code and the name cut to its first 40 characters.
std::vector<std::pair<qint64, QString>> Fornecedores(db::Database &controlo);

// A supplier's contractor permit: none when the supplier has no row, else the stored text (empty
// for Null).
std::optional<QString> Alvara(db::Database &controlo, qint64 fornecedor);
// A supplier's stored name; empty when it has no row.
QString NomeFornecedor(db::Database &controlo, qint64 fornecedor);

// An amount as the editor shows it: empty for 0 or Null, else two decimals with grouping.
QString MostraValor(const db::Value &valor);

} // namespace Fornecimento
