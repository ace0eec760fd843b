/*
 * Builds a company folder under the test's root path, points the NomePastaDados setting at it and
 * fills it with small DBF tables made from a list of postings. A test calls escreve first, which
 * rewrites the tables and records their hashes in somas, then runs the code under test, then calls
 * verificaIntactas to compare the folder with those hashes. TearDown overwrites the setting, which
 * is stored outside the fixture object.
 */
#pragma once

#include "costcontrol/monthly/FixtureMensal.h"

#include "platform/settings/Settings.h"
#include "platform/xbase/TableWriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <map>

// The monthly results in the outside mode: a company folder of the outside program (postings,
// document lines, clients with accented names, sites and suppliers) written by each test, and
// the check that nothing in it was written meanwhile.
class FixtureLedgora : public FixtureMensal
{
protected:
    // One posting becomes one row in STKCC1.DBF and one in FACT02.DBF. Only nr and data lack a
    // default, so a test gives these two and then just the fields it is about.
    struct Posting
    {
        double nr;
        QDate data;
        const char *op = "S";
        double vunit = 10;
        double valor = 100;
        double codcf = 5;
        const char *cf = "C";
        const char *obra = "A1";
        double totallin = 1;
        QString descr = QStringLiteral("Fatura de obra");
    };

    void SetUp() override
    {
        // A skip in the base SetUp only returns from that function, so it has to be checked here
        // before raiz is used.
        FixtureMensal::SetUp();
        if (IsSkipped())
            return;
        empresa = raiz.path(QStringLiteral("Ledger"));
        ASSERT_TRUE(QDir().mkpath(empresa));
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDados"), empresa);
        // FixtureAnuais sets this flag to true after calling this SetUp, so the order of the two
        // matters.
        ModoControloCustos = false;
    }

    void TearDown() override
    {
        // GoogleTest runs TearDown even after a skipped or failed SetUp, so the setting is
        // overwritten in those cases too.
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDados"), QString());
        FixtureMensal::TearDown();
    }

    // Each call replaces the whole set of tables, so postings from an earlier call do not add up.
    // An empty list still writes all five tables, the first two without rows.
    void escreve(const std::vector<Posting> &ps)
    {
        for (const QString &f : QDir(empresa).entryList(QDir::Files))
            QFile::remove(QDir(empresa).filePath(f));
        xbase::TableWriter stk(ficheiro("STKCC1.DBF"), {{QStringLiteral("ID"), 'C', 10}, {QStringLiteral("CODIGO"), 'C', 10},
                                                        {QStringLiteral("CODCF"), 'N', 8}, {QStringLiteral("CF"), 'C', 1},
                                                        {QStringLiteral("DOC"), 'C', 2}, {QStringLiteral("NR"), 'N', 8},
                                                        {QStringLiteral("OP"), 'C', 1}, {QStringLiteral("VUNIT"), 'N', 12, 2},
                                                        {QStringLiteral("VALOR"), 'N', 12, 2}, {QStringLiteral("VIVA"), 'N', 12, 2},
                                                        {QStringLiteral("DATA"), 'D'}});
        xbase::TableWriter linhas(ficheiro("FACT02.DBF"), {{QStringLiteral("ID"), 'C', 10}, {QStringLiteral("NRMOV"), 'N', 8},
                                                           {QStringLiteral("TIPODOC"), 'C', 2}, {QStringLiteral("DESCR"), 'C', 40},
                                                           {QStringLiteral("DATA"), 'D'}, {QStringLiteral("TOTALLIN"), 'N', 12, 2},
                                                           {QStringLiteral("CODCF"), 'N', 8}});
        for (const Posting &p : ps) {
            // The same ID goes into both tables and ties a posting to its document line. With nr 7
            // it is "L7", and two postings with the same nr share it.
            const QString id = QStringLiteral("L%1").arg(p.nr);
            // Only an op starting with 'E' gives "NC"; the default "S" gives "FT".
            const QString doc = QString::fromLatin1(*p.op == 'E' ? "NC" : "FT");
            // VIVA is worked out as 23% of vunit times valor: the defaults 10 and 100 give 230.
            stk.addRow({id, QString::fromLatin1(p.obra), p.codcf, QString::fromLatin1(p.cf), doc, p.nr, QString::fromLatin1(p.op),
                        p.vunit, p.valor, p.vunit * p.valor * 0.23, QDateTime(p.data, QTime(0, 0))});
            // TOTALLIN comes from its own field and is not derived from vunit and valor, so a test
            // that needs them to agree must set it.
            linhas.addRow({id, p.nr, doc, p.descr, QDateTime(p.data, QTime(0, 0)), p.totallin, p.codcf});
        }
        stk.finish();
        linhas.finish();
        xbase::TableWriter clientes(ficheiro("CL01.DBF"), {{QStringLiteral("CODIGO"), 'N', 8}, {QStringLiteral("NOME1"), 'C', 40}});
        clientes.addRow({5.0, QStringLiteral("Construções Sá")});
        clientes.finish();
        xbase::TableWriter obras(ficheiro("STK01.DBF"), {{QStringLiteral("CODIGO"), 'C', 10}});
        for (const char *o : {"A1", "B2", "Évora 1"})
            obras.addRow({QString::fromUtf8(o)});
        obras.finish();
        xbase::TableWriter fo(ficheiro("FO01.DBF"), {{QStringLiteral("CODIGO"), 'N', 6}, {QStringLiteral("NOME1"), 'C', 80},
                                                     {QStringLiteral("NRCONT"), 'C', 20}});
        // The spaces around this NRCONT are part of the stored value, and the codes 40, 90 and 12
        // are not in ascending order.
        fo.addRow({40.0, QStringLiteral("Betões do Minho"), QStringLiteral(" 123456789 ")});
        fo.addRow({90.0, QStringLiteral("Apagado"), QStringLiteral("999")}, true);
        fo.addRow({12.0, QStringLiteral("Ferragens Sá"), QStringLiteral("500100200")});
        fo.finish();
        // Taken last, once every writer has finished, so the hashes cover the complete files.
        somas = checksums();
    }

    // Every file of the company folder with the hash of its bytes.
    std::map<QString, QByteArray> checksums() const
    {
        std::map<QString, QByteArray> s;
        for (const QString &f : QDir(empresa).entryList(QDir::Files)) {
            QFile ficheiro(QDir(empresa).filePath(f));
            // A file that cannot be opened gets no entry, so if it was readable when somas was
            // taken, the comparison fails.
            if (ficheiro.open(QIODevice::ReadOnly))
                s[f] = QCryptographicHash::hash(ficheiro.readAll(), QCryptographicHash::Sha256);
        }
        return s;
    }
    // Comparing whole maps also catches a file added to or removed from the folder, not only
    // changed bytes. Subfolders are not looked at.
    void verificaIntactas() const { EXPECT_EQ(checksums(), somas); }

    QString ficheiro(const char *nome) const { return QDir(empresa).filePath(QString::fromLatin1(nome)); }

    QString empresa;
    std::map<QString, QByteArray> somas;
};
