#pragma once

#include "common/MensagensUtilizador.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Gathers tables kept in the firm's side databases into its cost-control database: each table
// whole, its fields and rows, under its own name.
namespace CopiaTabelas {

struct Origem
{
    QString ficheiro;
    QStringList tabelas; // in the order they are copied
};
// The side databases in the order they are read.
const std::vector<Origem> &Origens();

// A table that could not be copied, and why, in the user's language.
struct Falha
{
    QString tabela;
    QString causa;
};

struct Resultado
{
    QStringList copiadas;
    QStringList ignoradas; // already in the target, and the user kept them
    // Side files the folder does not hold: a firm that never had one has nothing to copy from it,
    // which is no error.
    QStringList ausentes;
    std::vector<Falha> falhadas; // a side file that cannot be read, a table it lacks, or one the target refused
};

// Copies every table of Origens() from the files in pasta (names matched ignoring case) into the
// database at destino, each table in one transaction. A missing target is made first, whole, by
// the cost-control creator, and its new empty tables are replaced without asking; in a target that
// was there, substituir is asked about each table it already holds: true replaces it, false keeps
// it. Throws the layer's error when the target cannot be made or opened.
Resultado Copiar(const QString &pasta, const QString &destino, const std::function<bool(const QString &tabela)> &substituir);

// What the user is told of a copy: the counts, the side files that were not there, and each table
// that failed with its cause; a warning only when one failed.
MensagensUtilizador::Mensagem Relatorio(const Resultado &resultado);

} // namespace CopiaTabelas
