#pragma once

// A supplier's standing from its evaluations of the firm's evaluation file ("carvelo.aval" in the
// control folder): how many of the last 1460 days, their overall average and their lowest single
// average on the 1-to-4 scale ("Bom" 4, "Suficiente" 3, "Não Aceite" 1). Every window that shows or
// picks a supplier asks here, so that the register, the cost sheet and the supply editor agree.

#include "platform/db/Value.h"

#include <QDate>
#include <QString>

#include <optional>
#include <unordered_map>

struct AvaliacaoFornecedor
{
    double MediaGlobal = 0;  // 0 when none was counted
    double MediaMinima = 4;  // 4 when none was counted
    qint32 NumeroAvaliacoes = 0;
    // The whole points behind the averages (five criteria each), on which the pass rule is
    // decided, so that 3.2 is never missed by a rounding of 16 / 5.
    qint64 PontosTotal = 0;
    int PontosMinimos = 20;
};

namespace AvaliacoesFornecedores {

// Evaluations this many days old or older no longer count.
constexpr int kDiasPeriodo = 1460;

// The points of one criterion code: 3 "Bom" 4, 2 "Suficiente" 3, 1 "Não Aceite" 1, any other code
// one more than itself.
int PontosCriterio(qint64 codigo);

// An evaluation's date as stored: a date, or the "dd/mm/yyyy" text (its last 10 characters) that
// files from before the date field hold; nothing when it reads as neither.
std::optional<QDate> DataAvaliacao(const db::Value &data);

// The minimum indices: lowest single average at least 3.0 and overall average at least 3.2, both
// inclusive. A supplier with nothing counted has nothing to fail on.
bool Cumpre(const AvaliacaoFornecedor &avaliacao);

// The evaluation file of a control folder; empty when the folder is empty.
QString CaminhoFicheiro(const QString &pastaControlo);

// The standing of every supplier of the file in the current control folder, by supplier code, in
// one query; a supplier without counted evaluations is absent. Empty when the file cannot be read.
std::unordered_map<qint64, AvaliacaoFornecedor> PorFornecedor();

} // namespace AvaliacoesFornecedores

namespace FuncoesPublicas {

// One supplier's standing in the file of the current control folder. The file is kept open
// between calls and opened again when the control folder changes. Rows whose date or criteria
// cannot be read are not counted, and a file that cannot be read counts nothing: this never throws.
AvaliacaoFornecedor VerificaAvaliacaoFornecedor(qint64 Fornecedor);
// The warning a window shows, as a critical message, for a standing that fails the minimum
// indices; nothing for one that passes.
std::optional<QString> AvisoAvaliacaoFornecedor(const AvaliacaoFornecedor &avaliacao);

} // namespace FuncoesPublicas
