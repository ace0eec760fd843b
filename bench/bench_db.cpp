// The database layer on its two engines, beside each other: a file, and a database server over
// its Unix socket. For each: a copy of 100,000 rows into a table and their load through a row
// reader, a save of one loaded record (the median of 200), and 1,000 shared saves by 8 writers at
// once, each on its own connection, with how many were saved, refused as busy and tried again,
// lost (told saved and not stored), and their median and 99th-percentile times; beside each
// figure, the statements it handed to the engine.
//
// The server is the one BREVANTIX_TEST_DB_SERVER names (scripts/db-server start prints it), or
// --servidor ADDRESS; without one only the file is measured, and the output says so.
#include "GravacoesPartilhadas.h"

#include "platform/db/LoadedRecord.h"
#include "platform/db/RowReader.h"
#include "platform/db/RowWriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr int kLinhas = 100000;
constexpr int kEscritores = 8;
constexpr int kGravacoesPartilhadas = 1000;

struct Motor
{
    const char *nome;
    std::function<db::Database()> abre; // a new connection to the engine's database
};

db::TableDef benchTabela(const QString &nome, const std::vector<db::FieldDef> &campos)
{
    db::TableDef t;
    t.name = nome;
    t.fields = {db::FieldDef::counter(QStringLiteral("ID"))};
    t.fields.insert(t.fields.end(), campos.begin(), campos.end());
    t.indexes = {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}};
    return t;
}

double benchMs(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

void benchCarga(db::Database &base)
{
    base.createTable(benchTabela(QStringLiteral("Linhas"), {db::FieldDef::text(QStringLiteral("Nome"), 50), db::FieldDef::doubleField(QStringLiteral("Valor")),
                                                            db::FieldDef::date(QStringLiteral("Data")), db::FieldDef::boolean(QStringLiteral("Fechada"))}));
    const QDateTime dia(QDate(2026, 1, 5), QTime(0, 0));
    quint64 antes = db::statementsPrepared();
    quint64 trocas = db::serverExchanges();
    QElapsedTimer t;
    t.start();
    {
        db::Transaction tr(base);
        db::RowWriter w(base, db::Replacement::creator("the benchmark's rows"), QStringLiteral("Linhas"),
                        {QStringLiteral("Nome"), QStringLiteral("Valor"), QStringLiteral("Data"), QStringLiteral("Fechada")});
        for (int i = 0; i < kLinhas; ++i)
            w.insert({QStringLiteral("Linha %1").arg(i), i * 1.25, dia.addDays(i % 400), i % 3 == 0});
        tr.commit();
    }
    std::printf("  copy of %d rows (one row writer, one transaction): %9.1f ms, %llu statements, %llu exchanges with a server\n", kLinhas,
                benchMs(t), static_cast<unsigned long long>(db::statementsPrepared() - antes),
                static_cast<unsigned long long>(db::serverExchanges() - trocas));
    antes = db::statementsPrepared();
    trocas = db::serverExchanges();
    t.restart();
    double soma = 0;
    int lidas = 0;
    db::RowReader r(base, QStringLiteral("SELECT ID, Nome, Valor, Data, Fechada FROM Linhas ORDER BY ID"));
    while (r.next()) {
        soma += r.toDouble(2) + double(r.toText(1).size()) + (r.toBool(4) ? 1 : 0) + r.toDay(3).day();
        ++lidas;
    }
    std::printf("  load of %d rows (a row reader):                   %9.1f ms, %llu statements, %llu exchanges with a server (sum %.0f)\n",
                lidas, benchMs(t), static_cast<unsigned long long>(db::statementsPrepared() - antes),
                static_cast<unsigned long long>(db::serverExchanges() - trocas), soma);
}

void benchUmaGravacao(db::Database &base)
{
    const qint64 id = base.scalar(QStringLiteral("SELECT min(ID) FROM Linhas")).toLong();
    std::vector<double> tempos;
    const quint64 antes = db::statementsPrepared();
    const quint64 trocas = db::serverExchanges();
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer t;
        t.start();
        std::optional<db::LoadedRecord> r = db::LoadedRecord::load(base, QStringLiteral("Linhas"), QStringLiteral("ID"), id,
                                                                   {QStringLiteral("Nome"), QStringLiteral("Valor")});
        r->set(QStringLiteral("Valor"), double(i));
        if (!r->save(base).saved())
            std::printf("  a save was not saved\n");
        tempos.push_back(benchMs(t));
    }
    std::sort(tempos.begin(), tempos.end());
    std::printf("  load and save of one record (median of 200):    %9.2f ms, %.1f statements, %.1f exchanges with a server each\n",
                tempos[tempos.size() / 2], double(db::statementsPrepared() - antes) / 200.0, double(db::serverExchanges() - trocas) / 200.0);
}

void benchPartilhadas(const Motor &m, db::Database &base)
{
    const GravacoesPartilhadas::Resultado r = GravacoesPartilhadas::Mede(base, m.abre, kEscritores, kGravacoesPartilhadas);
    std::printf("  %d shared saves at %d writers:                  %9.1f ms in all, %d saved, %d busy and tried again, %d failed, "
                "%d lost, median %.2f ms, p99 %.2f ms, %.1f statements and %.1f exchanges with a server each\n",
                r.gravacoes, r.escritores, r.totalMs, r.guardadas, r.ocupadas, r.falhas, r.perdidas, r.p50Ms, r.p99Ms, r.instrucoes,
                r.trocas);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString servidor = qEnvironmentVariable("BREVANTIX_TEST_DB_SERVER");
    const QStringList args = app.arguments();
    if (const qsizetype i = args.indexOf(QStringLiteral("--servidor")); i >= 0 && i + 1 < args.size())
        servidor = args[i + 1];

    QTemporaryDir pasta;
    const QString ficheiro = pasta.filePath(QStringLiteral("firma.dados"));
    db::Database::create(ficheiro).close();
    std::vector<Motor> motores = {{"file", [&] { return db::Database::open(ficheiro); }}};
    if (!servidor.isEmpty()) {
        db::ServerAddress a = db::ServerAddress::fromText(servidor);
        a.schema = QStringLiteral("bench_db");
        db::ServerAddress dono = a;
        dono.schema.clear();
        db::Database::openServer(dono).executeScript(db::Replacement::creator("the benchmark's own schema"),
                                                     QStringLiteral("DROP SCHEMA IF EXISTS bench_db CASCADE; CREATE SCHEMA bench_db"));
        motores.push_back({"server (Unix socket)", [a] { return db::Database::openServer(a); }});
    }
    for (const Motor &m : motores) {
        std::printf("%s:\n", m.nome);
        db::Database base = m.abre();
        benchCarga(base);
        benchUmaGravacao(base);
        benchPartilhadas(m, base);
    }
    if (servidor.isEmpty())
        std::printf("server: not measured (no server given: start one with scripts/db-server and pass BREVANTIX_TEST_DB_SERVER or --servidor)\n");
    return 0;
}
