#pragma once

// The choice of report lines to print, as the selection windows of both report editors hold it:
// one entry per row of the editor's grid, paired with its line by ID, and the rules that choose
// the chapters and parent articles above a chosen article.

#include <QString>

#include <vector>

namespace db {
class Database;
}

namespace SelecaoAutos {

struct Linha
{
    qint64 id = 0;
    bool escolhida = false;
    bool capitulo = false;
    int nivel = 0;
    bool guardada = false; // the stored mark as read (an empty one counts as not chosen)
    QString numero;        // the article number as the grid shows it, level marks included
};

// Every chapter above a chosen article whose depth is below the last depth reached is chosen, up
// to depth 0; an article at depth 0 chooses none.
void MarcaCapitulos(std::vector<Linha> &linhas);

// The parent key of an article number: cut before its last "." and then, when something stands
// before it, before its last ",". A number with neither is its own key.
QString ChavePai(const QString &numero);

// From every chosen article, the rows above it within its chapter (up to the first chapter row)
// whose number is its parent key are chosen, then theirs, and so on. Each row's parent is found
// once, in one pass down the rows, so a long flat chapter costs no more than its length.
void MarcaArtigosPai(std::vector<Linha> &linhas);

// The stored marks of field campo (a checked name) by line ID, read from table tabela (checked).
void LeMarcas(db::Database &base, const QString &tabela, const QString &campo, std::vector<Linha> &linhas);

// Writes the marks that differ from the stored ones, by ID, in one transaction (1 chosen, 0 not);
// on success the stored marks become the chosen ones. Throws on a failed write, the file as it was.
void GravaMarcas(db::Database &base, const QString &tabela, const QString &campo, std::vector<Linha> &linhas);

} // namespace SelecaoAutos
