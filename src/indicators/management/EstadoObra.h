#pragma once

// The planning status of one work (or, for "totaltodasasobras", of all works together) from the
// cost-control database: deviation from plan, late purchases and preparations, days to the
// deadline and the contract's end, negotiation gain and the average weekly PPC. Every text is
// "--" when its source is missing.

#include "indicators/management/ContextoIndicadores.h"

#include <QDate>
#include <QString>

namespace FuncoesPublicas {

struct EstadoObra
{
    QString DesvioActual = QStringLiteral("--");
    QString DesvioBase = QStringLiteral("--");
    QString ComprasAtrasadas = QStringLiteral("--");
    QString ListaCompras = QStringLiteral("--");
    QString ListaPreparacoes = QStringLiteral("--");
    QString DiasPrazo = QStringLiteral("--");
    QString FimPrazo = QStringLiteral("--");
    QString Vgn = QStringLiteral("--");
    QString PPCMedio = QStringLiteral("--");
    QString SemanasPPC;              // weeks in the average, empty when none
    QDate DataActualizacao;          // invalid when not known
    std::optional<double> ppcMedio;  // nothing when no week was averaged
};

EstadoObra CalculaEstadoObra(Contexto &c, const QString &obra);

} // namespace FuncoesPublicas
