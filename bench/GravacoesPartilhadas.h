#pragma once

#include "platform/db/Database.h"

#include <functional>

// The shared save of loaded values (LoadedRecord) by many writers at once, each on a connection of
// its own, as workstations save one firm's records: what the database benchmarks print on both
// engines.
namespace GravacoesPartilhadas {

struct Resultado
{
    int escritores = 0;
    int gravacoes = 0;
    double totalMs = 0;
    int guardadas = 0; // told saved
    int ocupadas = 0;  // refused as busy: what the user is told, never tried again by the benchmark
    int falhas = 0;    // refused for another reason, or not saved
    int perdidas = 0;  // told saved and not stored
    double p50Ms = 0;
    double p99Ms = 0;
    double instrucoes = 0; // statements handed to the engine, per save
    double trocas = 0;     // exchanges with a server, per save
};

// What each save writes: the record's own field alone (the shared save of a record's fields), or
// with a row of the writer's written along, found first by fields without an index (a save of
// several statements in one transaction, as a guarantee's with its year's row).
enum class Forma { Campo, ComLinha };

// gravacoes saves by escritores writers over a few shared records of a table made for this run in
// base; abre gives each writer its own new connection to the same database.
Resultado Mede(db::Database &base, const std::function<db::Database()> &abre, int escritores, int gravacoes, Forma forma = Forma::Campo);

} // namespace GravacoesPartilhadas
