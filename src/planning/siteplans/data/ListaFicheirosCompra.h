#pragma once

// The file commands of a purchase folder's list, as its context menu and keys run them: copy
// and paste by name, a new folder and a new text document under the first free name, delete
// into the trash and rename, each kept inside the list's root folder; and the folder's signature
// that tells the list's poll whether anything changed. No widget.

#include <QDateTime>
#include <QString>

namespace planocompras {

enum class ResultadoFicheiro {
    Feito,
    Nada,               // nothing to do (the copy's name is taken as well)
    OrigemDesaparecida, // the copied file is no longer there
    NomeInvalido,       // a name no file can have
    JaExiste,           // the new name is taken
    ForaDaRaiz,         // outside the list's root, or the ".." entry
    Falhou              // the file system refused
};

// The copy's name: " (c)" before the last "." ("Proposta (c).pdf"), or at the end of a name
// without one.
QString NomeCopia(const QString &nome);

// Copies the file nome of origem into destino: under its own name when free, else under its
// copy's name when that is free, else nothing. The name written in criado.
ResultadoFicheiro ColaFicheiro(const QString &origem, const QString &nome, const QString &destino, QString *criado = nullptr);

// "Nova Pasta", else "NovaPasta (1)", "NovaPasta (2)": the first name nothing in pasta holds.
QString NomePastaLivre(const QString &pasta);
// "Novo Documento de Texto.txt", else with " (1)", " (2)": the first name no file in pasta holds.
QString NomeDocumentoLivre(const QString &pasta);
ResultadoFicheiro CriaNovaPasta(const QString &pasta, QString *criado = nullptr);
// The document holds one empty line, CR LF.
ResultadoFicheiro CriaDocumentoTexto(const QString &pasta, QString *criado = nullptr);

// Moves the entry nome of pasta to the trash (a folder with all it holds); only inside raiz.
ResultadoFicheiro EliminaEntrada(const QString &raiz, const QString &pasta, const QString &nome);
// Renames the entry nome of pasta to novo, a name one folder entry can have; only inside raiz.
ResultadoFicheiro RenomeiaEntrada(const QString &raiz, const QString &pasta, const QString &nome, const QString &novo);

// What the poll compares: the folder's entries (not looking inside its sub-folders) and the
// folder's own last change.
struct AssinaturaPasta
{
    int entradas = -1; // -1: no folder
    QDateTime maisRecente;
    bool operator==(const AssinaturaPasta &) const = default;
};
AssinaturaPasta Assinatura(const QString &pasta);

} // namespace planocompras
