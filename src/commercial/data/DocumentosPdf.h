#pragma once

// The PDF files of supplier documents, kept in the folder "FF" of the control folder: the main
// file is the number followed by ".pdf", further files the number, a hyphen, any text and ".pdf"
// (".pdf" in any case). Only regular files directly in that folder count, and only when their
// real path stays inside it; "123.pdf" never counts for document 12.

#include <QSet>
#include <QString>
#include <QStringList>

namespace DocumentosPdf {

// The folder of the files, under the control folder.
QString Pasta(const QString &pastaControlo);

// The files of one document, as absolute paths: the main file first, then the further files by name.
QStringList Ficheiros(const QString &pasta, qint64 numero);

// The numbers that have at least one file, from one listing of the folder.
QSet<qint64> Numeros(const QString &pasta);

} // namespace DocumentosPdf
