#pragma once

#include "platform/xbase/TableWriter.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

// The outside program's stock postings of a company folder as its readers join them: each
// posting (stkcc1) with its document line (fact02) under the same id and number.
struct PostingExterno
{
    QString codigo;
    double codcf = 0;
    QString cf = QStringLiteral("C");
    QString op = QStringLiteral("S");
    double vunit = 0;
    double valor = 1;
    QDate data = QDate(2024, 2, 1);
    QString descr = QStringLiteral("Betão");
    QString doc = QStringLiteral("FT");
    double nr = 0; // 0: the posting's place in the list

    // A posting of work codigo to party codcf on side cf ("C", "F"), operation op, of vunit × valor.
    static PostingExterno De(const char *codigo, double codcf, const char *cf, const char *op, double vunit, double valor)
    {
        PostingExterno p;
        p.codigo = QString::fromLatin1(codigo);
        p.codcf = codcf;
        p.cf = QString::fromLatin1(cf);
        p.op = QString::fromLatin1(op);
        p.vunit = vunit;
        p.valor = valor;
        return p;
    }
};

// Writes STKCC1.DBF and FACT02.DBF into pasta, and the clients' names as CL01.DBF, replacing
// any there. The document lines are written in the postings' order, or in the reverse order with
// linhasInvertidas.
inline void EscrevePostingsExternos(const QString &pasta, const std::vector<PostingExterno> &postings,
                                    const std::vector<std::pair<double, QString>> &clientes = {}, bool linhasInvertidas = false)
{
    const QDir dir(pasta);
    for (const QString &nome : dir.entryList({QStringLiteral("stkcc1.dbf"), QStringLiteral("fact02.dbf"), QStringLiteral("cl01.dbf")},
                                             QDir::Files))
        QFile::remove(dir.filePath(nome));
    xbase::TableWriter cl01(dir.filePath(QStringLiteral("CL01.DBF")), {{QStringLiteral("CODIGO"), 'N', 8}, {QStringLiteral("NOME1"), 'C', 40}});
    for (const auto &[codigo, nome] : clientes)
        cl01.addRow({codigo, nome});
    cl01.finish();
    xbase::TableWriter stk(dir.filePath(QStringLiteral("STKCC1.DBF")),
                           {{QStringLiteral("ID"), 'C', 10},
                            {QStringLiteral("CODIGO"), 'C', 10},
                            {QStringLiteral("CODCF"), 'N', 8},
                            {QStringLiteral("CF"), 'C', 1},
                            {QStringLiteral("DOC"), 'C', 2},
                            {QStringLiteral("NR"), 'N', 8},
                            {QStringLiteral("OP"), 'C', 3},
                            {QStringLiteral("VUNIT"), 'N', 14, 4},
                            {QStringLiteral("VALOR"), 'N', 14, 3},
                            {QStringLiteral("DATA"), 'D', 8}});
    xbase::TableWriter fact02(dir.filePath(QStringLiteral("FACT02.DBF")),
                              {{QStringLiteral("ID"), 'C', 10},
                               {QStringLiteral("NRMOV"), 'N', 8},
                               {QStringLiteral("DATA"), 'D', 8},
                               {QStringLiteral("DESCR"), 'C', 60},
                               {QStringLiteral("TOTALLIN"), 'N', 14, 2}});
    std::vector<std::vector<db::Value>> linhas;
    int n = 0;
    for (const PostingExterno &p : postings) {
        const QString id = QString::number(++n);
        const double nr = p.nr != 0 ? p.nr : double(n);
        const QDateTime dia(p.data, QTime(0, 0));
        stk.addRow({id, p.codigo, p.codcf, p.cf, p.doc, nr, p.op, p.vunit, p.valor, dia});
        linhas.push_back({id, nr, dia, p.descr, 1.0});
    }
    if (linhasInvertidas)
        std::reverse(linhas.begin(), linhas.end());
    for (const std::vector<db::Value> &linha : linhas)
        fact02.addRow(linha);
    stk.finish();
    fact02.finish();
}
