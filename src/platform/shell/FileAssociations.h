#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The program's file types made known to the desktop for the current user, so that its files
// show their kind and open in the program when double-clicked.
namespace shell {

struct FileType
{
    QString extension;   // ".bvx"
    QString className;   // the type's family: "brevantix"; types of one family share their entry
    QString description; // "ficheiro de orçamentos do Brevantix"
    QString iconPath;    // an image file; may be empty
    bool opens = false;  // double-clicking such a file starts the program with it
};

// The MIME type that names files of this extension: "application/x-<family>-<extension>".
QString mimeTypeName(const FileType &type);

// Writes, in the user's data folder (dataFolder, when given, stands for it), one MIME package
// per family with a type per extension, and for families that open a desktop entry that starts
// programPath with the file. A file already there is left as it is. Returns the files written.
QStringList registerFileTypes(const QList<FileType> &types, const QString &programPath,
                              const QString &dataFolder = {});

// Asks the desktop to read its MIME and application folders again after registerFileTypes wrote
// something; nothing when the desktop's tools are not installed.
void refreshFileTypeDatabases(const QString &dataFolder = {});

// The Exec line of a desktop entry that starts program with one file.
QString desktopExecLine(const QString &program);

} // namespace shell
