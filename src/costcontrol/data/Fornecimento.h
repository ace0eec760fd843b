#pragma once

// One supply or subcontract of a work: its row of Fornecimentos in the cost-control database,
// read once by its four-part key and kept by its ID, so that the editor holds no query open while
// the user works and writes back only what its user changed, checked against what it loaded.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"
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
    db::LoadedRecord carregado; // the row as read, which a save compares with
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
    // A new supply under a new order of its supplier: the number shown is kept unless another
    // order of the supplier in the work took it meanwhile, and then the next free one is taken,
    // inside the save, so two users adding at once never share one.
    bool encomendaNova = false;
};

// What a save did, with the row's ID and its order number once stored.
struct Gravado
{
    db::SaveResult resultado;
    qint64 id = 0;
    qint64 nEncomenda = 0;
    db::LoadedRecord registo; // saved: the row as it now stands for the next save to compare with
};

// The row of a key; none when no row has it.
std::optional<Registo> Le(db::Database &controlo, const Chave &chave);
// The row of an ID; none when it is gone.
std::optional<Registo> LePorId(db::Database &controlo, qint64 id);

// Writes a save in one transaction. Of a row loaded (carregado), only what differs from what
// was loaded is written, and only while the stored row still holds it; a row deleted meanwhile
// is Gone and never written again. Without carregado a new row is added, with the creation
// values under the save's own. The consultations mark and the planned award date keep their
// stored values; a postponement stored without a planned date is cleared.
Gravado Grava(db::Database &controlo, const Registo *carregado, const Gravacao &gravacao);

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
