#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QTextDocument;

// The help documents the program carries: the help pages of the windows, one document per
// language of the interface, and the how-to guide with its chapters and sections.
namespace DocumentosAjuda {

// The file the help pages of a language are kept in (IdiomaActual: 1 Portuguese, 2 English,
// 3 Spanish, 4 French; any other the Portuguese one), as the user may be told it.
QString NomeFicheiro(int idioma);
// The document of the language, read once; empty when its file could not be read.
const QTextDocument &Ajuda(int idioma);
const QTextDocument &ComoFazer();

// A stretch of a document, [inicio, fim) in its character positions.
struct Trecho
{
    int inicio = 0;
    int fim = 0;
};

// The window names that head sections, in the order the document holds them.
QStringList Seccoes(const QTextDocument &documento);
// The text of the section headed by nome (a paragraph holding only the name, in any case), up to
// the next section or the end; nullopt when the document has none for it.
std::optional<Trecho> Seccao(const QTextDocument &documento, const QString &nome);
// The name under which a window's help is kept: the works-phase comparison-map windows have their own.
QString NomeAjuda(const QString &janela, bool modoObras);

// One heading of the guide: a chapter ("\\T" on each side) or a section ("\T" on each side)
// followed by its text.
struct EntradaGuia
{
    bool capitulo = false;
    Trecho titulo;
    Trecho texto; // empty for a chapter
};
std::vector<EntradaGuia> Entradas(const QTextDocument &documento);

} // namespace DocumentosAjuda
