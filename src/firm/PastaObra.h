#pragma once

#include <QString>
#include <QStringList>

// A work's files are not registered anywhere: its folder is the one under the works root that
// holds the work's cost file, the work code followed by ".custos", one or two levels down. Every
// window that looks for a work's folder asks Procura, so that a work found by one is found by all.
namespace PastaObra {

// The work's own budget, in its folder.
extern const QString NomeOrcamento;

struct LocalizacaoObra
{
    QString PastaSuperior; // the first-level folder when the work folder is one level deeper
    QString PastaDaObra;   // the folder that holds the cost file; empty when none does

    // The work's folder directly below the root, which holds its projects and quality documents:
    // the upper folder, or the work folder itself when it lies there.
    QString PastaPrimeiroNivel() const { return PastaSuperior.isEmpty() ? PastaDaObra : PastaSuperior; }
};

// A work code that can name a file: not empty nor ".", no path separators, no "..".
bool CodigoObraValido(const QString &codigo);

// Whether two names of files or folders are the same, letter case aside, whatever Unicode form
// they are stored in (file servers may hand back decomposed names).
bool MesmoNome(const QString &a, const QString &b);

// Looks for the cost file of codigo in the folders directly below raiz, and then one level
// deeper, in name order; a first-level folder's own cost file wins over its sub-folders'. A
// recycle bin's folders hold deleted works, never the work. Names are matched ignoring case;
// raiz may be a stored Windows path. A code that cannot name a file (empty, with a separator or
// "..") is found nowhere.
LocalizacaoObra Procura(const QString &raiz, const QString &codigo);

// The folders directly in pasta, as full paths, in name order ignoring case.
QStringList Subpastas(const QString &pasta);

// The entry of pasta named nome ignoring case, as a full path; empty when there is none.
QString Ficheiro(const QString &pasta, const QString &nome);

} // namespace PastaObra
