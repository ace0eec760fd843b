#pragma once

// The budget's properties: table Propriedades holds one text per row in Dados, and a property is
// the row at its position (first row = 1) in the order of the rows' IDs. Every reader and writer
// of a property goes through here.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QString>

#include <vector>

namespace PropriedadesOrcamento {

// Rows that hold the same property in every budget. Rows 5 and 13 hold nothing; row 17 + n holds
// the start date of chapter plan n.
enum Linha {
    LinhaObra = 1,
    LinhaLocalObra = 2,
    LinhaDonoObra = 3,
    LinhaReferencia = 4,
    LinhaPrimeiraMargem = 6, // the six margins, rows 6 to 11
    LinhaBloqueio = 12,      // the lock flag, "True" or "False"; "" counts as not locked
    LinhaPrazo = 14,
    LinhaDataProposta = 15,
    LinhaCaminhoPlano = 16, // the linked works plan; always this row, however many follow it
    LinhaInicioPlanos = 17,
};

// The rows a new budget has.
constexpr int kLinhasOrcamentoNovo = 16;

int NumeroLinhas(db::Database &orcamento);
// The row's value; Null when the row holds none or the table does not reach it.
db::Value Ler(db::Database &orcamento, int linha);
// Writes into a row the table has; a row beyond its end is refused (rows are only appended).
void Gravar(db::Database &orcamento, int linha, const db::Value &valor);
// Appends one row.
void Acrescentar(db::Database &orcamento, const db::Value &valor);
// Brings the table of an older layout up to the sixteen rows of a new budget, one layout after
// the other: 5 rows gain the six margin rows (empty), 11 rows the lock flag (not locked), and
// 12 to 15 rows empty rows up to 16. Other counts are left alone.
void Completar(db::Database &orcamento);
// The lock flag of row 12: set only when it is neither empty nor false.
bool Bloqueado(db::Database &orcamento);
// Whether a text of row 12 sets the lock: "True" (any case) or a number other than 0.
bool TextoBloqueia(const QString &valor);

// The works data the properties window edits and the printouts put in their headers: rows 1 to
// 4, 14 and 15, empty where the row holds nothing or the table does not reach it.
struct DadosObra
{
    QString obra, local, dono, referencia, prazo, dataProposta;
};
DadosObra LeDadosObra(db::Database &orcamento);

// One property as an editor read it and as its user left it.
struct Alteracao
{
    int linha = 0;
    QString lido, novo;
};
// What an editor saves: each property whose text differs from what it read, only while its row
// still holds that, in one transaction, appending the empty rows an older, shorter table lacks.
// A text another user changed meanwhile is a Conflict: nothing is written, and linha names the
// property.
struct GravacaoLidas
{
    db::SaveResult resultado;
    int linha = 0;
};
GravacaoLidas GravarLidas(db::Database &orcamento, const std::vector<Alteracao> &alteracoes);
// The works data saved as GravarLidas saves, over lidos, the data as the window read them; a
// Conflict names the row by its member ("obra", "local", "dono", "referencia", "prazo",
// "dataProposta").
db::SaveResult GravarDadosObra(db::Database &orcamento, const DadosObra &lidos, const DadosObra &dados);

} // namespace PropriedadesOrcamento
