/*
 * Writes two dBase-style tables in step, one row in each per pass of a single loop, so that a
 * posting and its document line share the same id and number. The values come from the loop index
 * or from a generator with a fixed seed, so the same count gives the same rows on each run. A
 * folder that already holds both tables is answered at once and nothing is written. Both writers
 * are finished before the path is handed back.
 */
#include "GeradorLancamentos.h"

#include "platform/xbase/TableWriter.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>

namespace GeradorLancamentos {

// Postings as the outside program keeps them: a work code, the side, the operation, the two
// factors of the amount, and the columns the sums never read; each with its document line in
// "fact02.dbf", by id and number, as the work's credits join them.
QString Gera(const QString &pasta)
{
    return Gera(pasta, Lancamentos);
}

QString Gera(const QString &pasta, int lancamentos)
{
    const QString tabela = QDir(pasta).filePath(QStringLiteral("stkcc1.dbf"));
    const QString linhas = QDir(pasta).filePath(QStringLiteral("fact02.dbf"));
    // Only the presence of both files is checked, not their row count: a folder filled with 1,000
    // postings is answered as it is when 500,000 are asked for. Use a folder of its own for each
    // count.
    if (QFileInfo::exists(tabela) && QFileInfo::exists(linhas))
        return tabela;
    QFile::remove(tabela);
    std::fprintf(stderr, "Generating %d postings...\n", lancamentos);
    xbase::TableWriter documentos(linhas, {{QStringLiteral("ID"), 'C', 10},
                                           {QStringLiteral("NRMOV"), 'N', 10},
                                           {QStringLiteral("DATA"), 'D'},
                                           {QStringLiteral("DESCR"), 'C', 40},
                                           {QStringLiteral("TOTALLIN"), 'N', 14, 2}});
    xbase::TableWriter w(tabela, {{QStringLiteral("ID"), 'C', 10},
                                  {QStringLiteral("NR"), 'N', 10},
                                  {QStringLiteral("CODCF"), 'N', 8},
                                  {QStringLiteral("DOC"), 'C', 2},
                                  {QStringLiteral("CODIGO"), 'C', 10},
                                  {QStringLiteral("CF"), 'C', 1},
                                  {QStringLiteral("OP"), 'C', 3},
                                  {QStringLiteral("NRMOV"), 'N', 10},
                                  {QStringLiteral("DATA"), 'D'},
                                  {QStringLiteral("REF"), 'C', 18},
                                  {QStringLiteral("DESCR"), 'C', 40},
                                  {QStringLiteral("VUNIT"), 'N', 14, 4},
                                  {QStringLiteral("VALOR"), 'N', 14, 3}});
    // Each row draws five numbers in a fixed order: work, side, operation and the two factors.
    // Adding or moving a draw changes the rows that follow.
    QRandomGenerator aleatorio(86);
    for (int i = 0; i < lancamentos; ++i) {
        // bounded(400) gives 0 to 399, so the codes run from OB1 to OB400.
        const int obra = int(aleatorio.bounded(Obras)) + 1;
        const QString id = QString::number(i + 1);
        // Dates repeat every 1,800 rows: rows 0 and 1800 both fall on 1 January 2020.
        const QDate dia = QDate(2020, 1, 1).addDays(i % 1800);
        documentos.addRow({id, double(i + 1), dia, QStringLiteral("Betão C25/30 em pilares, lote %1").arg(i % 97), 1.0});
        // Draws 0 to 6 out of 0 to 9 give "C", about 70 % of the rows. The factors stay within
        // 0.00 to 999.99 and 0.000 to 49.999.
        w.addRow({id, double(i + 1), 1.0, QStringLiteral("FT"), QStringLiteral("OB%1").arg(obra), aleatorio.bounded(10) < 7 ? QStringLiteral("C") : QStringLiteral("F"),
                  aleatorio.bounded(2) ? QStringLiteral("E  ") : QStringLiteral("S  "), double(i + 1), QDate(2020, 1, 1).addDays(i % 1800),
                  QStringLiteral("R%1").arg(i % 9973), QStringLiteral("Betão C25/30 em pilares, lote %1").arg(i % 97),
                  double(aleatorio.bounded(100000)) / 100.0, double(aleatorio.bounded(50000)) / 1000.0},
                 i % 211 == 0);
    }
    w.finish();
    documentos.finish();
    return tabela;
}

} // namespace GeradorLancamentos
