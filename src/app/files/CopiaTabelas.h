#pragma once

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

struct Resultado
{
    QStringList copiadas;
    QStringList ignoradas; // already in the target, and the user kept them
    QStringList falhadas;  // missing in their source (or the source missing), or refused by the target
};

// Copies every table of Origens() from the files in pasta (names matched ignoring case) into the
// database at destino, each table in one transaction. A missing target is made first, whole, by
// the cost-control creator, and its new empty tables are replaced without asking; in a target that
// was there, substituir is asked about each table it already holds: true replaces it, false keeps
// it. Throws the layer's error when the target cannot be made or opened.
Resultado Copiar(const QString &pasta, const QString &destino, const std::function<bool(const QString &tabela)> &substituir);

} // namespace CopiaTabelas
