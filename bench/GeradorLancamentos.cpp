#include "GeradorLancamentos.h"

#include "platform/xbase/TableWriter.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>

namespace GeradorLancamentos {

// Postings as the outside program keeps them: a work code, the side, the operation, the two
// factors of the amount, and the columns the sums never read.
QString Gera(const QString &pasta)
{
    const QString tabela = QDir(pasta).filePath(QStringLiteral("stkcc1.dbf"));
    if (QFileInfo::exists(tabela))
        return tabela;
    std::fprintf(stderr, "Generating %d postings...\n", Lancamentos);
    xbase::TableWriter w(tabela, {{QStringLiteral("CODIGO"), 'C', 10},
                                  {QStringLiteral("CF"), 'C', 1},
                                  {QStringLiteral("OP"), 'C', 3},
                                  {QStringLiteral("NRMOV"), 'N', 10},
                                  {QStringLiteral("DATA"), 'D'},
                                  {QStringLiteral("REF"), 'C', 18},
                                  {QStringLiteral("DESCR"), 'C', 40},
                                  {QStringLiteral("VUNIT"), 'N', 14, 4},
                                  {QStringLiteral("VALOR"), 'N', 14, 3}});
    QRandomGenerator aleatorio(86);
    for (int i = 0; i < Lancamentos; ++i) {
        const int obra = int(aleatorio.bounded(Obras)) + 1;
        w.addRow({QStringLiteral("OB%1").arg(obra), aleatorio.bounded(10) < 7 ? QStringLiteral("C") : QStringLiteral("F"),
                  aleatorio.bounded(2) ? QStringLiteral("E  ") : QStringLiteral("S  "), double(i + 1), QDate(2020, 1, 1).addDays(i % 1800),
                  QStringLiteral("R%1").arg(i % 9973), QStringLiteral("Betão C25/30 em pilares, lote %1").arg(i % 97),
                  double(aleatorio.bounded(100000)) / 100.0, double(aleatorio.bounded(50000)) / 1000.0},
                 i % 211 == 0);
    }
    w.finish();
    return tabela;
}

} // namespace GeradorLancamentos
