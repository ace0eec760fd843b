/*
 * Prepares a control database and a set of global values so that tests of monthly figures start
 * from the same site, clock and number format. SetUp extends the parent fixture and ends by adding
 * site A1, which the insert helpers write to unless a test names another. A document becomes a
 * header row and a line row that share number, type, party and date, so figures can be traced from
 * either table. TearDown lifts the locale and clock overrides before the parent cleans up.
 */
#pragma once

#include "costcontrol/FixtureJanelasControlo.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Relogio.h"

#include <QDateTime>

// A control folder with the document tables a site's months read, Portuguese regional settings,
// the clock stopped on 15 January 2026 and the deferral days at their start-up values. Site "A1"
// charges 10% of indirect costs.
class FixtureMensal : public FixtureJanelasControlo
{
protected:
    void SetUp() override
    {
        FixtureJanelasControlo::SetUp();
        // A skip raised in the parent's SetUp only returns from that function, so it has to be
        // tested here before the database is touched.
        if (IsSkipped())
            return;
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        Relogio::DefineAgora(QDateTime(QDate(2026, 1, 15), QTime(9, 0)));
        // With 25 and 7, a month's client window opens on the 26th and its supplier window on the
        // 8th. These are globals, so each SetUp assigns them again in case an earlier test changed
        // them.
        DiferimentoClientes = 25;
        DiferimentoFornecedores = 7;
        ModoControloCustos = true;
        {
            // The inner block destroys this database object before obra inserts its row.
            db::Database base = controlo();
            for (const char *t : {"Faturas", "ListaFornecimentos", "FaturasClientes", "ListaFornecimentosClientes"})
                criaDeclarada(base, QString::fromLatin1(t));
        }
        obra(QStringLiteral("A1"), QStringLiteral("10"));
    }

    void TearDown() override
    {
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        Relogio::DefineAgora(std::nullopt);
        FixtureJanelasControlo::TearDown();
    }

    // An empty indiretos is stored as null rather than as text, which gives a site with no
    // percentage set.
    void obra(const QString &codigo, const QString &indiretos)
    {
        insere(QStringLiteral("Obras"), {{"obra", codigo}, {"CustosIndiretos", indiretos.isEmpty() ? db::Value() : db::Value(indiretos)}});
    }

    // A client document of one line.
    void cliente(qint64 fatura, const QString &tipo, const QDateTime &data, double valor, const QString &descricao = QStringLiteral("Auto"),
                 bool anulada = false, const QString &codigo = QStringLiteral("A1"))
    {
        insere(QStringLiteral("FaturasClientes"), {{"nfatura", fatura}, {"tipo", tipo}, {"cliente", qint64(5)},
                                                    {"nomecliente", QStringLiteral("Dono")}, {"data", data}, {"anulada", anulada}});
        // The line repeats the header's number, type, client and date; valoriva is 23% of the
        // value, so 1000 stores 230.
        insere(QStringLiteral("ListaFornecimentosClientes"), {{"nfornecimento", fatura}, {"cliente", qint64(5)}, {"obra", codigo},
                                                              {"tipodocumento", tipo},
                                                              {"descricao", descricao}, {"data", data}, {"valorsemiva", valor},
                                                              {"valoriva", valor * 0.23}});
    }

    // A supplier invoice of one line.
    void fornecedor(qint64 fatura, qint64 quem, const QDateTime &data, double valor, bool anulada = false)
    {
        // The supplier's name is built from its number: quem 1 is stored as "F1".
        insere(QStringLiteral("Faturas"), {{"nfatura", fatura}, {"tipo", QStringLiteral("FF")}, {"fornecedor", quem},
                                           {"nomefornecedor", QStringLiteral("F%1").arg(quem)}, {"data", data}, {"anulada", anulada}});
        insere(QStringLiteral("ListaFornecimentos"), {{"nfornecimento", fatura}, {"fornecedor", quem}, {"obra", QStringLiteral("A1")},
                                                      {"tipodocumento", QStringLiteral("FF")},
                                                      {"descricao", QStringLiteral("Betão")}, {"data", data}, {"valorsemiva", valor},
                                                      {"valoriva", valor * 0.23}});
    }

    void correcao(const QDateTime &data, double valor, const QString &descricao)
    {
        insere(QStringLiteral("correcaoclientes"), {{"obra", QStringLiteral("A1")}, {"data", data}, {"valor", valor}, {"descricao", descricao}});
    }

    void mesObra(const QDate &data, double maoObra, double equipamentos, const QString &codigo = QStringLiteral("A1"))
    {
        insere(QStringLiteral("ObrasMensal"), {{"obra", codigo}, {"data", data}, {"custosmo", maoObra}, {"custoseq", equipamentos}});
    }

    static QDateTime dia(int a, int m, int d, int h = 0) { return QDateTime(QDate(a, m, d), QTime(h, 0)); }

    qint64 conta(const QString &sql)
    {
        // Opens the database anew on each call, so a count taken after a window has written
        // includes those rows.
        db::Database base = controlo();
        return base.scalar(sql).toLong();
    }
};
