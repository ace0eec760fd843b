/*
 * Fills the outside company folder with small DBF files and builds the requests that point at it.
 * escrevePostings replaces the whole content of empresa, the folder the base fixture's SetUp
 * makes, so a test hands over all its data in one call rather than piece by piece. Check rows and
 * supplier documents go to the cost-control database instead. impressaoEmpresa, taken before and
 * after a read, shows whether the read changed the folder.
 */
#pragma once

#include "costcontrol/FixtureFolha.h"
#include "costcontrol/data/ConferenciaFaturas.h"
#include "platform/xbase/TableWriter.h"

#include <QCryptographicHash>
#include <QDirIterator>

// The outside company folder of the checks: supplier and client postings with their document
// lines, the suppliers and the documents' descriptions, each written whole by a test.
class FixtureConferencias : public FixtureFolha
{
protected:
    // One posting, which escrevePostings splits into a STKCC1 row and a FACT02 row sharing id. The
    // const char * members go through fromLatin1, so they suit plain ASCII; accented text belongs
    // in the QString members, as descr shows.
    struct Posting
    {
        QString id;
        const char *obra;
        double codcf;
        const char *cf;
        const char *doc;
        double nr;
        const char *op;
        double vunit;
        double valor = 1;
        QDate data = QDate(2024, 2, 1);
        QString descr = QStringLiteral("Betão");
        // Written to TOTALLIN as given, not worked out: vunit 10 with valor 3 still stores 1
        // unless the test sets it.
        double totallin = 1;
    };

    void escrevePostings(const std::vector<Posting> &ps, const std::vector<std::pair<double, QString>> &fornecedores = {},
                         const std::vector<std::tuple<const char *, double, QString>> &movimentos = {})
    {
        // Files left by an earlier call go first, so a second call can't mix two sets of data.
        for (const QString &f : QDir(empresa).entryList(QDir::Files))
            QFile::remove(QDir(empresa).filePath(f));
        // STK01.DBF is created with zero bytes: the name is there, but no header and no rows.
        QFile stk(QDir(empresa).filePath(QStringLiteral("STK01.DBF")));
        ASSERT_TRUE(stk.open(QIODevice::WriteOnly));
        stk.close();
        xbase::TableWriter stkcc1(QDir(empresa).filePath(QStringLiteral("STKCC1.DBF")),
                                  {{QStringLiteral("ID"), 'C', 30},
                                   {QStringLiteral("CODIGO"), 'C', 10},
                                   {QStringLiteral("CODCF"), 'N', 8},
                                   {QStringLiteral("CF"), 'C', 1},
                                   {QStringLiteral("DOC"), 'C', 2},
                                   {QStringLiteral("NR"), 'N', 8},
                                   {QStringLiteral("OP"), 'C', 1},
                                   {QStringLiteral("VUNIT"), 'N', 12, 2},
                                   {QStringLiteral("VALOR"), 'N', 12, 2}});
        xbase::TableWriter fact02(QDir(empresa).filePath(QStringLiteral("FACT02.DBF")),
                                  {{QStringLiteral("ID"), 'C', 30},
                                   {QStringLiteral("NRMOV"), 'N', 8},
                                   {QStringLiteral("DATA"), 'D', 8},
                                   {QStringLiteral("DESCR"), 'C', 60},
                                   {QStringLiteral("TOTALLIN"), 'N', 12, 2}});
        for (const Posting &p : ps) {
            stkcc1.addRow({p.id, QString::fromLatin1(p.obra), p.codcf, QString::fromLatin1(p.cf), QString::fromLatin1(p.doc), p.nr,
                           QString::fromLatin1(p.op), p.vunit, p.valor});
            // NRMOV repeats the posting's nr. The values carry no names, so their order must
            // follow the columns declared above.
            fact02.addRow({p.id, p.nr, QDateTime(p.data, QTime(0, 0)), p.descr, p.totallin});
        }
        stkcc1.finish();
        fact02.finish();
        xbase::TableWriter cl01(QDir(empresa).filePath(QStringLiteral("CL01.DBF")),
                                {{QStringLiteral("CODIGO"), 'N', 8}, {QStringLiteral("NOME1"), 'C', 40}});
        // Finished without a row, so the clients table has its columns but no client.
        cl01.finish();
        xbase::TableWriter fo01(QDir(empresa).filePath(QStringLiteral("FO01.DBF")),
                                {{QStringLiteral("CODIGO"), 'N', 8}, {QStringLiteral("NOME1"), 'C', 60}});
        for (const auto &[codigo, nome] : fornecedores)
            fo01.addRow({codigo, nome});
        fo01.finish();
        xbase::TableWriter formov1(QDir(empresa).filePath(QStringLiteral("FORMOV1.DBF")),
                                   {{QStringLiteral("TPDOC"), 'C', 2}, {QStringLiteral("TPNRMOV"), 'N', 8},
                                    {QStringLiteral("DESCRICAO"), 'C', 40}});
        for (const auto &[tipo, numero, descricao] : movimentos)
            formov1.addRow({QString::fromLatin1(tipo), numero, descricao});
        formov1.finish();
    }

    // A check row as stored.
    void conferencia(const QString &id, const char *tipo, qint64 numero, const QString &data = {}, const QString &obs = {})
    {
        // The caller supplies the ID here, and data is passed on as the text given, with no date
        // conversion.
        insere(QStringLiteral("Conferencias"), {{"ID", id}, {"tipodoc", QString::fromLatin1(tipo)}, {"nrmov", numero},
                                                {"conferencia", data}, {"utilizador", QString()}, {"observacoes", obs}});
    }

    // Every file of the company folder with its contents' digest: what a read must leave as it was.
    QMap<QString, QByteArray> impressaoEmpresa() const
    {
        QMap<QString, QByteArray> r;
        QDirIterator it(empresa, QDir::Files);
        while (it.hasNext()) {
            QFile f(it.next());
            // A file that can't be opened gets no entry, so it shows as a missing key when two
            // results are compared.
            if (f.open(QIODevice::ReadOnly))
                r.insert(it.fileName(), QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256));
        }
        return r;
    }

    // The first supplier document of that number and supplier.
    qint64 idFatura(qint64 fornecedor, qint64 numero)
    {
        // The document type isn't in the filter, so this suits tests where number and supplier
        // name a single document.
        return db::Database::open(caminho())
            .scalar(QStringLiteral("SELECT ID FROM Faturas WHERE fornecedor = ? AND nfatura = ?"), {fornecedor, numero})
            .toLong();
    }

    // The work is fixed to OB1. pastaControlo ends in a slash, as SetUp leaves pasta, while
    // pastaEmpresa has none.
    ConferenciaFaturas::Pedido pedidoDocumentos(qint64 codigo, bool fornecedor, bool modo = true) const
    {
        ConferenciaFaturas::Pedido p;
        p.obra = QStringLiteral("OB1");
        p.codigo = codigo;
        p.fornecedor = fornecedor;
        p.modoControloCustos = modo;
        p.pastaControlo = pasta;
        p.pastaEmpresa = empresa;
        return p;
    }
};
