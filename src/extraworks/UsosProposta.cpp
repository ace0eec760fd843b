/*
 * Counts, with one SQL query per table, the proposal lines, re-budgeting articles and re-budgeting
 * activities that name an activity or a resource, and puts the three counts into a removal
 * question. The flag actividade picks the tables and the column.
 */
#include "extraworks/UsosProposta.h"

#include "common/Linguagens2.h"

#include <QStringList>

namespace UsosProposta {

namespace {

constexpr int kTextoUsosProposta = 5962;

// A placeholder can stand for a value but not for a table or column, so those names go into the
// SQL text, from the literals in Conta; the ID is bound.
qint64 upConta(db::Database &o, const char *tabela, const char *campo, qint64 id)
{
    return o.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(o.quotedTable(QLatin1String(tabela)), QLatin1String(campo)),
                    {id})
        .toLong();
}

} // namespace

Usos Conta(db::Database &o, bool actividade, qint64 id)
{
    Usos u;
    if (actividade) {
        u.linhasPropostas = upConta(o, "TMArtgActividades", "Actividade", id);
        u.artigos = upConta(o, "ROArtgActividades", "Actividade", id);
        u.actividades = upConta(o, "ROActvActv", "Actividade2", id);
    } else {
        u.linhasPropostas = upConta(o, "TMArtgRecursos", "Recurso", id);
        u.artigos = upConta(o, "ROArtgRecursos", "Recurso", id);
        u.actividades = upConta(o, "ROActvRecursos", "Recurso", id);
    }
    return u;
}

QString Pergunta(int texto, const Usos &u)
{
    // Each arg fills the lowest-numbered marker left in the text, so the order here is part of its
    // wording.
    return Linguagens2::Traduz(texto) + QStringLiteral("\r\n\r\n")
           + Linguagens2::Traduz(kTextoUsosProposta).arg(u.linhasPropostas).arg(u.artigos).arg(u.actividades);
}

QStringList TabelasLinhas(bool actividade)
{
    return actividade ? QStringList{QStringLiteral("TMArtgActividades"), QStringLiteral("ROArtgActividades")}
                      : QStringList{QStringLiteral("TMArtgRecursos"), QStringLiteral("ROArtgRecursos"), QStringLiteral("ROActvRecursos")};
}

} // namespace UsosProposta
