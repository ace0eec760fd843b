#pragma once

// The tender register's file "carvelo.orcam" in the firm's control folder: its table orcam, the
// fields and indexes the register adds when it opens, the list's query, one record, a new tender,
// and how the texts users typed into it read as numbers, codes and dates.

#include "costcontrol/data/BaseControlo.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace RegistoOrcamentos {

// The fields of orcam, in the table's order.
enum class Campo {
    id, ref, obra, donoobra, tipoconcurso, precobase, dataproposta, propostaentregue, valorproposta, valorcusto,
    resultado_nconcorrentes, resultado_classificacao, resultado_propostamaisbaixa, resultado_concorrentemaisbaixo,
    resultado_adjudicada, resultado_dataadjudicacao, resultado_excluida, resultado_motivoexclusao,
    analise_valiatecnica, analise_classificacaofinal, analise_adjudicatario, dataenviodr, prazoentrega,
    dataesclarecimentos, dataerrosomissoes, dataentregainicial, horaentrega, Plataforma, prazoexecucao,
    criteriopreco, criteriovt, criterioprazo, custoprocesso, respconsultas, respmedicoes, respproposta,
    plataformalink, analise_data, analiseprevia, analiseprevia_nome
};
constexpr int NumeroCampos = int(Campo::analiseprevia_nome) + 1;

// The field's name as the table spells it.
const QString &NomeCampo(Campo campo);

// A number kept as text (or as a number): nothing for Null, a blank or a text that is no number.
std::optional<double> Numero(const db::Value &valor);
// A code of a choice list ("0", 0, "1"...): its whole number, else nothing.
std::optional<int> Codigo(const db::Value &valor);
// The award date as written ("2024-03-15", with or without an hour) or as older versions typed it
// ("15/03/2024"), or a date value; nothing for anything else.
std::optional<QDate> LeData(const db::Value &valor);
// The award date as it is written.
QString EscreveData(const QDate &dia);

// One row of orcam, every field by name (Null where the table lacks it).
struct Registo
{
    std::array<db::Value, NumeroCampos> valores;

    const db::Value &operator[](Campo c) const { return valores[std::size_t(c)]; }
    db::Value &operator[](Campo c) { return valores[std::size_t(c)]; }
    // The field as text; empty for Null.
    QString texto(Campo c) const;
    std::optional<double> numero(Campo c) const { return Numero((*this)[c]); }
    std::optional<int> codigo(Campo c) const { return Codigo((*this)[c]); }
};

// The file of a control folder (a stored path accepted, the name matched ignoring case); empty
// when the folder is empty.
QString CaminhoFicheiro(const QString &pastaControlo);

// Makes a new file with the table in its current form (completa) or as the oldest versions left
// it, without the three later fields and the two indexes. Tests and new firms use it; the register
// never does. Throws the layer's error (Duplicate when the path exists).
void CriaFicheiro(const QString &caminho, bool completa = true);

// Opens the file for a window's reads and writes; never creates it. Throws the layer's error
// (CantOpen for an empty folder or a missing file).
db::Database Abre(const QString &pastaControlo);

// The register's opening: whether it opened, and what the window tells, in order.
struct Actualizacao
{
    bool aberta = false;
    std::vector<BaseControlo::Mensagem> mensagens;
};

// What the register adds to an older table when it opens: each field and index looked up on its
// own, everything missing added in one transaction, and each addition logged, in order, after
// the commit. A missing file or table, a file that may only be read and lacks
// something, or one another user holds: one message, nothing is written, and the register stays
// closed.
Actualizacao Actualiza(const QString &pastaControlo);

// The register's list, highest reference first: every tender, or the awarded ones and those whose
// reference starts with the last two digits of anoActual or of the two years before.
std::vector<Registo> Lista(db::Database &base, bool ultimosTresAnos, int anoActual);

// Every tender by id; only the fields given, when given (the others Null).
std::vector<Registo> Todos(db::Database &base, const std::vector<Campo> &campos = {});
// Every tender by proposal date (the undated first), then by id.
std::vector<Registo> PorDataProposta(db::Database &base);

// One record; nothing when there is no row with that id.
std::optional<Registo> Le(db::Database &base, qint64 id);

// Adds a tender with the next reference over the whole table (the highest one that reads as a
// whole number, plus one) in one transaction: every text field empty, the dates and the
// preliminary analysis Null. Returns its id and reference.
struct Novo
{
    qint64 id = 0;
    qint64 ref = 0;
};
Novo AcrescentaNovo(db::Database &base);

// Whether another record than id holds that reference.
bool ReferenciaDeOutro(db::Database &base, const QString &ref, qint64 id);

} // namespace RegistoOrcamentos
