#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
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
    QByteArray magic = {}; // the bytes such a file starts with, when its kind has them
    // The description in each language the system-wide package names ("en", "es", …).
    QList<QPair<QString, QString>> translations = {};
};

// The MIME type that names files of this extension: "application/x-<family>-<extension>".
QString mimeTypeName(const FileType &type);

// Writes, in the user's data folder (dataFolder, when given, stands for it), one MIME package
// per family with a type per extension, and for families that open a desktop entry that starts
// programPath with the file. A file already there is left as it is. Where the system already has
// the program's package nothing is written, and the user's files an earlier run wrote (naming only
// the program's own types) are removed. Returns the files written or removed.
QStringList registerFileTypes(const QList<FileType> &types, const QString &programPath,
                              const QString &dataFolder = {});

// The freedesktop MIME package that names every type, as a package installs it for the whole
// system; iconName, when given, is the icon theme's name of the types' picture.
QByteArray mimePackage(const QList<FileType> &types, const QString &iconName = {});

// Whether a system data folder (not the user's own) holds the MIME package named package
// ("brevantix": mime/packages/brevantix.xml), as the program's package installs it.
bool systemHasMimePackage(const QString &package);

// Asks the desktop to read its MIME and application folders again after registerFileTypes wrote
// something; nothing when the desktop's tools are not installed.
void refreshFileTypeDatabases(const QString &dataFolder = {});

// The Exec line of a desktop entry that starts program with one file.
QString desktopExecLine(const QString &program);

} // namespace shell
