#pragma once

// The two consultation files of a purchase folder: the list "Controlo de Consultas.txt" (one line
// per consultation, "request date | supplier", Windows-1252, CR LF) that the purchase panel keeps
// in step with its consultations, and the workbook "PS02.01.R00 - Controlo de Consultas.xlsx"
// that someone may place there to be imported once. Also the copy of what is dropped on the
// folder's list. No widget.

#include "platform/fs/WholeFile.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace planocompras {

inline const QString FicheiroListaConsultas = QStringLiteral("Controlo de Consultas.txt");
inline const QString FicheiroLivroConsultas = QStringLiteral("PS02.01.R00 - Controlo de Consultas.xlsx");

// One grid row as the list file holds it.
struct LinhaListaConsultas
{
    QString pedido;
    QString fornecedor;
};

// The list file's bytes for the grid's rows, row 1 first: every row up to the last one with a
// supplier keeps its line (a row without one writes "date | ", a blank row " | "), so that each
// supplier reads back onto its own row; then one empty line.
QByteArray TextoListaConsultas(const std::vector<LinhaListaConsultas> &linhas);

// Writes the list file of pasta whole (a file with nothing in it is not made, an unchanged one is
// not rewritten); the writer's failure, with its reason, when it could not be written.
fs::WriteResult GravaListaConsultas(const QString &pasta, const std::vector<LinhaListaConsultas> &linhas);

// What one line of the list file puts into its row: nothing for a line shorter than two
// characters; the request date only when the line has a "|".
struct LinhaLida
{
    bool vazia = true;
    std::optional<QString> pedido;
    QString fornecedor;
};
// The lines of the list file in order, line n for grid row n; nothing when it cannot be read.
std::optional<std::vector<LinhaLida>> LeListaConsultas(const QString &pasta);
// One line as the reader splits it, at its last "|".
LinhaLida LeLinhaConsultas(const QString &linha);

// One entry of the consultation workbook: a blank worksheet row between two entries is an entry
// with nothing in it.
struct EntradaLivro
{
    QString fornecedor; // column B
    QString pedido;     // column C
    QString observacoes; // column E
};
// The entries of the workbook's first sheet from row 6 until two rows in a row have no supplier.
// Throws the workbook layer's error when it cannot be read.
std::vector<EntradaLivro> LeLivroConsultas(const QString &ficheiro);

// Copies what was dropped (files and folders, with their contents) into destino under their own
// names. An entry already there is replaced only when substitui(name) says so; an entry dropped
// onto itself is left alone; a folder is never copied into itself or below it. The names that
// could not be copied, each with why.
struct FalhaCopia
{
    QString nome;
    bool dentroDeSi = false; // a folder dropped into itself or one of its own folders
};
std::vector<FalhaCopia> CopiaEntradas(const QStringList &origens, const QString &destino,
                                      const std::function<bool(const QString &)> &substitui);

} // namespace planocompras
