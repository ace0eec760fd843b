/*
 * Measures many threads saving into the same few records, and checks afterwards that what was
 * reported saved is really stored. The table is built with one counting field per writer, then
 * each thread, on its own connection, loads a record, adds one to its own field and saves it.
 * Outcomes go to shared atomic counters, while times and per-record counts go to slots that belong
 * to one thread alone. Once the threads are joined, the stored fields are read back through the
 * caller's connection and compared with those counts.
 */
#include "GravacoesPartilhadas.h"

#include "platform/db/LoadedRecord.h"

#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

namespace GravacoesPartilhadas {

namespace {

// The record step in the writers' loop, 7, must share no factor with this count, or a writer would
// not reach every record.
constexpr int kRegistos = 10;

double partilhadasMs(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

// Each writer owns one field of the shared records and counts its own saves in it: a save told
// saved and not stored shows as a count the field does not reach.
Resultado Mede(db::Database &base, const std::function<db::Database()> &abre, int escritores, int gravacoes, Forma forma)
{
    // The name carries the form and the number of writers, so runs that differ in either use
    // separate tables in the same database.
    const QString tabela = (forma == Forma::Campo ? QStringLiteral("Partilhados%1") : QStringLiteral("PartilhadosComLinha%1")).arg(escritores);
    const QString linhas = tabela + QStringLiteral("Linhas");
    db::TableDef t;
    t.name = tabela;
    t.fields = {db::FieldDef::counter(QStringLiteral("ID"))};
    for (int w = 0; w < escritores; ++w) {
        db::FieldDef f = db::FieldDef::longField(QStringLiteral("N%1").arg(w));
        // The inserts below name N0 alone; this default starts the other writers' fields at 0.
        f.defaultValue = 0;
        t.fields.push_back(f);
    }
    t.indexes = {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}};
    base.createTable(t);
    if (forma == Forma::ComLinha) {
        db::TableDef l;
        l.name = linhas;
        l.fields = {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::longField(QStringLiteral("Escritor")),
                    db::FieldDef::longField(QStringLiteral("Vez"))};
        l.indexes = {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}};
        base.createTable(l);
    }
    for (int i = 0; i < kRegistos; ++i)
        base.execute(db::NewRecord(), QStringLiteral("INSERT INTO %1 (N0) VALUES (0)").arg(tabela));
    // Records are addressed as this id plus 0 to 9, which relies on the ten inserts having taken
    // consecutive ids.
    const qint64 primeiro = base.scalar(QStringLiteral("SELECT min(ID) FROM %1").arg(tabela)).toLong();

    Resultado r;
    r.escritores = escritores;
    // Rounded down to a whole share per writer: 1,000 saves by 3 writers are 999. There must be at
    // least one save per writer, as the per-save figures divide by this.
    r.gravacoes = gravacoes / escritores * escritores;
    std::atomic<int> guardadas{0}, ocupadas{0}, falhas{0};
    std::vector<std::vector<double>> tempos(static_cast<std::size_t>(escritores));
    std::vector<std::vector<int>> contas(std::size_t(escritores), std::vector<int>(kRegistos, 0));
    // Every writer connects before the first save, as workstations already at work do.
    std::vector<db::Database> ligacoes;
    for (int w = 0; w < escritores; ++w)
        ligacoes.push_back(abre());
    // Read after the tables and connections are made, and compared before the checking queries, so
    // that only the writers' work is counted.
    const quint64 antes = db::statementsPrepared();
    const quint64 trocas = db::serverExchanges();
    QElapsedTimer total;
    total.start();
    std::vector<std::thread> fios;
    for (int w = 0; w < escritores; ++w) {
        fios.emplace_back([&, w] {
            db::Database &minha = ligacoes[std::size_t(w)];
            const QString campo = QStringLiteral("N%1").arg(w);
            for (int k = 0; k < gravacoes / escritores; ++k) {
                // Steps of 7 over 10 records visit all ten before repeating: writer 0 goes 0, 7,
                // 4, 1, 8, 5, 2, 9, 6, 3. Writers start one record apart.
                const int registo = (k * 7 + w) % kRegistos;
                QElapsedTimer relogio;
                relogio.start();
                // A save refused as busy is what its user is told ("Outro utilizador está a gravar…"):
                // counted, never tried again here; the layer's own wait is what is measured.
                try {
                    std::optional<db::LoadedRecord> l =
                        db::LoadedRecord::load(minha, tabela, QStringLiteral("ID"), primeiro + registo, {campo});
                    l->set(campo, l->loaded(campo).toLong() + 1);
                    const db::LoadedRecord::AlsoWrite linha = [&](db::Database &db, const db::Value &) {
                        // The pair (w, k) belongs to one save alone, so looking for it first keeps
                        // a single row per save even if this is called again.
                        if (db.scalar(QStringLiteral("SELECT ID FROM %1 WHERE Escritor = ? AND Vez = ?").arg(linhas), {w, k}).isNull())
                            db.execute(db::NewRecord(), QStringLiteral("INSERT INTO %1 (Escritor, Vez) VALUES (?, ?)").arg(linhas), {w, k});
                    };
                    if (l->save(minha, {}, forma == Forma::ComLinha ? linha : db::LoadedRecord::AlsoWrite()).saved()) {
                        ++guardadas;
                        ++contas[std::size_t(w)][std::size_t(registo)];
                    } else {
                        ++falhas;
                    }
                } catch (const db::DbError &e) {
                    ++(e.code() == db::ErrorCode::Busy ? ocupadas : falhas);
                }
                // Refused and failed saves are timed too, so the percentiles include the time
                // spent waiting before a refusal.
                tempos[std::size_t(w)].push_back(partilhadasMs(relogio));
            }
        });
    }
    // The plain vectors may be read only after every thread has ended.
    for (std::thread &f : fios)
        f.join();
    r.totalMs = partilhadasMs(total);
    r.instrucoes = double(db::statementsPrepared() - antes) / double(r.gravacoes);
    r.trocas = double(db::serverExchanges() - trocas) / double(r.gravacoes);
    ligacoes.clear();
    for (int w = 0; w < escritores; ++w)
        for (int i = 0; i < kRegistos; ++i) {
            const qint64 guardado =
                base.scalar(QStringLiteral("SELECT N%1 FROM %2 WHERE ID = ?").arg(w).arg(tabela), {primeiro + i}).toLong();
            // With 13 saves told saved and 12 in the field, one is lost. A field above its count
            // adds nothing and does not offset a loss elsewhere.
            r.perdidas += std::max(0, contas[std::size_t(w)][std::size_t(i)] - int(guardado));
        }
    // A save told saved whose row written along is not stored is lost too.
    if (forma == Forma::ComLinha)
        r.perdidas += std::max(0, guardadas.load() - int(base.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(linhas)).toLong()));
    std::vector<double> todos;
    for (const auto &v : tempos)
        todos.insert(todos.end(), v.begin(), v.end());
    std::sort(todos.begin(), todos.end());
    r.guardadas = guardadas.load();
    r.ocupadas = ocupadas.load();
    r.falhas = falhas.load();
    if (!todos.empty()) {
        r.p50Ms = todos[todos.size() / 2];
        // Of 1,000 sorted times this takes index 990, and the median index 500.
        r.p99Ms = todos[std::min(todos.size() - 1, todos.size() * 99 / 100)];
    }
    return r;
}

} // namespace GravacoesPartilhadas
