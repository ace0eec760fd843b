#pragma once

// The quarters of the OKR panel and the recompute of a quarter's objectives rows (table okr of
// "carvelo.okr" in the control folder): each row that takes its result from the quality system
// gets the indicator's value and its progress from the starting value to the goal.

#include "indicators/management/ContextoIndicadores.h"

#include <QDate>
#include <QString>

#include <optional>

namespace FuncoesPublicas {

struct TrimestreOKR
{
    int trimestre = 1; // 1..4
    int ano = 0;

    static TrimestreOKR De(const QDate &dia);
    TrimestreOKR Seguinte() const;
    TrimestreOKR Anterior() const;
    // "T2/2025", as the rows store their quarter.
    QString Texto() const;
    bool operator==(const TrimestreOKR &) const = default;
};

// Progress of resultado from meta0 (0) to meta (1), within 0..1; 0 when the two are equal.
double CalculaProgressoMeta(double resultado, double meta, double meta0);

// What a recompute found: the quarter's rows, and those it recomputed.
struct ContagemOKR
{
    int objetivos = 0;
    int recalculados = 0;
};

// Recomputes the rows of the quarter whose resultadodosgq is set, whose process and indicator
// are named and whose meta and meta0 read as numbers: resultado takes the indicator's value and
// classificacao its progress, both Null when the indicator has no value. Every row is written in
// one transaction. The translated message when the file, its table or a field is missing or the
// write failed (nothing is written then); nothing when all went well. contagem, when given,
// receives what was found.
std::optional<QString> RecalculaTrimestreOKR(Contexto &c, const TrimestreOKR &t, ContagemOKR *contagem = nullptr);

} // namespace FuncoesPublicas
