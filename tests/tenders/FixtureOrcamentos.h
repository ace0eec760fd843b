#pragma once

#include "firm/FixtureFirma.h"

#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "platform/db/Recordset.h"
#include "support/Fixture.h"
#include "support/MotorFirma.h"
#include "tenders/JanelasPropostas.h"
#include "tenders/data/ObrasAdjudicadas.h"
#include "tenders/data/RegistoOrcamentos.h"

#include <QDir>
#include <QFile>

#include <utility>
#include <vector>

using ui::MsgAnswer;

// A row's fields and values, as a test writes them.
using CamposOrcam = std::vector<std::pair<const char *, db::Value>>;

// A firm's control folder with the tender register's file and the awarded-works backlog made by
// their creators, a budgets folder, both named in the settings, and the day fixed at 18 June 2026.
// The folder's name holds a quote, so a path pasted into SQL text would break.
class FixtureOrcamentos : public FixtureFirma
{
protected:
    void SetUp() override
    {
        FixtureFirma::SetUp();
        motor.fixa();
        Relogio::DefineAgora(QDateTime(QDate(2026, 6, 18), QTime(10, 0)));
        pasta = raiz.path(QStringLiteral("Controlo d'Obra")) + QLatin1Char('/');
        orcamentos = raiz.path(QStringLiteral("Orçamentos")) + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(pasta));
        ASSERT_TRUE(QDir().mkpath(orcamentos));
        motores.coloca(motor, pasta);
        RegistoOrcamentos::CriaFicheiro(caminhoOrcam());
        ObrasAdjudicadas::CriaFicheiro(caminhoAdj());
        defineDefinicao(QStringLiteral("NomePastaDadosControlo"), pasta);
        defineDefinicao(QStringLiteral("NomePastaOrcamentos"), orcamentos);
        PastaControlo = pasta;
        WindowRegistry::clear();
        registerTendersWindows();
        scriptedHost().reset();
    }

    void TearDown() override
    {
        WindowRegistry::clear();
        Relogio::DefineAgora(std::nullopt);
        PastaControlo.clear();
        PastaOrcamentos.clear();
        PastaModelosOrcamento.clear();
        FixtureFirma::TearDown();
    }

    QString caminhoOrcam() const { return base(QStringLiteral("carvelo.orcam")); }
    QString caminhoAdj() const { return base(QStringLiteral("carvelo.obrasadj")); }
    // A firm database where the engine the test was told keeps it.
    QString base(const QString &nome) const { return motores.noServidor() ? motores.base(nome) : pasta + nome; }

    // A tender with the fields given; its id.
    qint64 orcamento(const CamposOrcam &campos)
    {
        db::Database base = db::Database::open(caminhoOrcam());
        QStringList nomes, marcas;
        db::Params valores;
        for (const auto &[nome, valor] : campos) {
            nomes << QString::fromLatin1(nome);
            marcas << QStringLiteral("?");
            valores.push_back(valor);
        }
        base.execute(fixtureDoor(), QStringLiteral("INSERT INTO orcam (%1) VALUES (%2)").arg(nomes.join(u','), marcas.join(u',')), valores);
        return base.lastInsertId();
    }

    // A field of a tender as stored; "<null>" for Null.
    QString campo(qint64 id, const char *nome)
    {
        db::Database base = db::Database::open(caminhoOrcam(), db::Database::Mode::ReadOnly);
        const db::Value v = base.scalar(QStringLiteral("SELECT %1 FROM orcam WHERE id = ?").arg(QString::fromLatin1(nome)), {id});
        return v.isNull() ? QStringLiteral("<null>") : v.toText();
    }

    void linhaAdj(const QDate &data, const QString &obra, double valor)
    {
        db::Database base = db::Database::open(caminhoAdj());
        ObrasAdjudicadas(base).Acrescenta(data, obra, valor);
    }

    // The backlog as "yyyy-MM-dd obra valor" lines, in Id order.
    QStringList carteira()
    {
        db::Database base = db::Database::open(caminhoAdj(), db::Database::Mode::ReadOnly);
        db::Recordset rs = base.openRecordset(QStringLiteral("SELECT data, obraadj, valoradj FROM obrasadj ORDER BY Id"));
        QStringList linhas;
        for (; !rs.eof(); rs.moveNext())
            linhas << QStringLiteral("%1 %2 %3").arg(rs.value(0).toDate().date().toString(Qt::ISODate), rs.value(1).toText(),
                                                      rs.value(2).toText());
        return linhas;
    }

    void pastaOrcamento(const QString &nome) { ASSERT_TRUE(QDir().mkpath(orcamentos + nome)); }

    static QStringList mensagensVistas()
    {
        QStringList textos;
        for (const auto &q : scriptedHost().asked())
            textos << q.text;
        return textos;
    }

    static QByteArray bytes(const QString &ficheiro)
    {
        QFile f(ficheiro);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TempDir raiz;
    QString pasta;
    // The engine the firm's databases are on, told in the constructor: where no server was started
    // a test told the server is skipped before any set-up runs.
    MotorEscolhido motor;
    MotorFirma motores;
    QString orcamentos;
};
