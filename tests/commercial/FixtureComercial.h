#pragma once

#include "commercial/JanelasComerciais.h"
#include "commercial/PreparacaoComercial.h"
#include "common/WindowRegistry.h"
#include "costcontrol/FixtureControlo.h"
#include "platform/db/RowReader.h"
#include "platform/shell/Shell.h"
#include "platform/xbase/TableWriter.h"

#include <QDate>
#include <QFileInfo>

// A firm's control folder made by the creator and the outside program's company folder beside
// it, with the outside tables a test writes.
class FixtureComercial : public FixtureControlo
{
protected:
    void SetUp() override
    {
        FixtureControlo::SetUp();
        if (IsSkipped())
            return;
        empresa = raiz.path(QStringLiteral("F001"));
        ASSERT_TRUE(QDir().mkpath(empresa));
    }

    QString ficheiro(const char *nome) const { return QDir(empresa).filePath(QString::fromLatin1(nome)); }

    // A table of the company folder: its columns, then its rows.
    void escreve(const char *nome, const std::vector<xbase::ColumnSpec> &colunas, const std::vector<std::vector<db::Value>> &linhas)
    {
        QFile::remove(ficheiro(nome));
        xbase::TableWriter w(ficheiro(nome), colunas);
        for (const auto &l : linhas)
            w.addRow(l);
        w.finish();
    }

    void escreveFornecedores(const std::vector<std::vector<db::Value>> &linhas)
    {
        std::vector<xbase::ColumnSpec> c = {{QStringLiteral("CODIGO"), 'C', 8}};
        for (const char *n : {"NOME1", "MORADA1", "MORADA2", "MORADA3", "CODPOSTAL", "NIB1", "NRCONT", "TEL1", "TEL2", "TEL3"})
            c.push_back({QString::fromLatin1(n), 'C', 30});
        escreve("FO01.DBF", c, linhas);
    }

    void escreveClientes(const std::vector<std::vector<db::Value>> &linhas)
    {
        std::vector<xbase::ColumnSpec> c = {{QStringLiteral("CODIGO"), 'C', 8}};
        for (const char *n : {"NOME1", "MORADA1", "MORADA2", "MORADA3", "CODPOSTAL", "NIB1", "NRCONT", "TEL1", "TEL2", "TEL3"})
            c.push_back({QString::fromLatin1(n), 'C', 30});
        escreve("CL01.DBF", c, linhas);
    }

    void escrevePagamentos(const std::vector<std::vector<db::Value>> &linhas)
    {
        escreve("REC01.DBF",
                {{QStringLiteral("TIPODOC"), 'C', 3}, {QStringLiteral("NRMOV"), 'C', 10}, {QStringLiteral("CODCF"), 'C', 10},
                 {QStringLiteral("NOME1"), 'C', 30}, {QStringLiteral("DATA"), 'D'}, {QStringLiteral("TOTAL"), 'N', 12, 2},
                 {QStringLiteral("DESCLIN"), 'N', 12, 2}, {QStringLiteral("ANULA"), 'L'}},
                linhas);
    }

    // rec02: TIPODOC, NRMOV, DATA, CODCF, DOCDES, DOCTP, DOCNR, DOCDATA, DOCVALOR, DOCPAGO, DOCCRED, DOCDSCV.
    void escreveLinhasPagamentos(const std::vector<std::vector<db::Value>> &linhas)
    {
        escreve("REC02.DBF",
                {{QStringLiteral("TIPODOC"), 'C', 3}, {QStringLiteral("NRMOV"), 'C', 10}, {QStringLiteral("DATA"), 'D'},
                 {QStringLiteral("CODCF"), 'C', 10}, {QStringLiteral("DOCDES"), 'C', 40}, {QStringLiteral("DOCTP"), 'C', 3},
                 {QStringLiteral("DOCNR"), 'C', 10}, {QStringLiteral("DOCDATA"), 'D'}, {QStringLiteral("DOCVALOR"), 'N', 12, 2},
                 {QStringLiteral("DOCPAGO"), 'N', 12, 2}, {QStringLiteral("DOCCRED"), 'N', 12, 2}, {QStringLiteral("DOCDSCV"), 'N', 12, 2}},
                linhas);
    }

    // fact01: CF, TIPODOC, NRMOV, VNR, CODCF, NOME1, DATA, TOTILIQ, TOTIVA, TOTAL, DATAV, ANULA.
    void escreveCabecalhos(const std::vector<std::vector<db::Value>> &linhas)
    {
        escreve("FACT01.DBF",
                {{QStringLiteral("CF"), 'C', 1}, {QStringLiteral("TIPODOC"), 'C', 3}, {QStringLiteral("NRMOV"), 'C', 10},
                 {QStringLiteral("VNR"), 'C', 10}, {QStringLiteral("CODCF"), 'C', 10}, {QStringLiteral("NOME1"), 'C', 30},
                 {QStringLiteral("DATA"), 'D'}, {QStringLiteral("TOTILIQ"), 'N', 12, 2}, {QStringLiteral("TOTIVA"), 'N', 12, 2},
                 {QStringLiteral("TOTAL"), 'N', 12, 2}, {QStringLiteral("DATAV"), 'D'}, {QStringLiteral("ANULA"), 'L'}},
                linhas);
    }

    // fact02: CF, NRMOV, DATA, CODCF, DESCR, CODSTK, TIPODOC, TOTALLIN, VALIVA.
    void escreveLinhas(const std::vector<std::vector<db::Value>> &linhas)
    {
        escreve("FACT02.DBF",
                {{QStringLiteral("CF"), 'C', 1}, {QStringLiteral("NRMOV"), 'C', 10}, {QStringLiteral("DATA"), 'D'},
                 {QStringLiteral("CODCF"), 'N', 8}, {QStringLiteral("DESCR"), 'C', 30}, {QStringLiteral("CODSTK"), 'C', 10},
                 {QStringLiteral("TIPODOC"), 'C', 3}, {QStringLiteral("TOTALLIN"), 'N', 12, 2}, {QStringLiteral("VALIVA"), 'N', 12, 2}},
                linhas);
    }

    // Every outside table with no rows.
    void escreveVazias()
    {
        escreveFornecedores({});
        escreveClientes({});
        escrevePagamentos({});
        escreveLinhasPagamentos({});
        escreveCabecalhos({});
        escreveLinhas({});
    }

    // The windows' ground: the folder settings on this firm, the ledger made ready with nothing
    // to fill, and the commercial windows registered.
    void preparaJanelas()
    {
        for (const char *chave : {"NomePastaDadosControlo", "NomePastaDadosControlo-Carvelo"})
            defineDefinicao(QString::fromLatin1(chave), pasta);
        for (const char *chave : {"NomePastaDados", "NomePastaDados-Carvelo"})
            defineDefinicao(QString::fromLatin1(chave), empresa);
        escreveVazias();
        scriptedHost().setFailureHandler([](const QString &) {});
        PreparacaoComercial::Garante(pasta, empresa);
        scriptedHost().reset();
        scriptedHost().setFailureHandler({});
        WindowRegistry::clear();
        registerCommercialWindows();
    }

    // The opening, expecting exactly these messages.
    bool abre(const QStringList &mensagens)
    {
        return comMensagens(mensagens, [&] { return PreparacaoComercial::Garante(pasta, empresa); });
    }

    // A table's rows in key order, each as its fields joined by "|", one a line.
    std::string linhas(const QString &tabela, const QString &campos)
    {
        db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
        if (!base.hasTable(tabela))
            return "<missing>";
        db::RowReader r(base, QStringLiteral("SELECT %1 FROM %2 ORDER BY ID").arg(campos, tabela));
        QStringList out;
        while (r.next()) {
            QStringList v;
            for (int c = 0; c < r.columnCount(); ++c)
                v << (r.isNull(c) ? QStringLiteral("<null>") : r.value(c).toText());
            out << v.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n')).toStdString();
    }

    // Empty files of these names in the control folder's PDF folder; from then on the shell
    // records in abertos the names of the documents it is asked to open.
    void criaPdfs(std::initializer_list<const char *> nomes)
    {
        const QString ff = pasta + QStringLiteral("FF");
        ASSERT_TRUE(QDir().mkpath(ff));
        for (const char *nome : nomes) {
            QFile f(QDir(ff).filePath(QString::fromLatin1(nome)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        shell::setDocumentOpener([this](const QString &c) {
            abertos << QFileInfo(c).fileName();
            return true;
        });
    }

    QString empresa;
    QStringList abertos;
};
