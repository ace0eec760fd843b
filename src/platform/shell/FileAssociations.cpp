#include "platform/shell/FileAssociations.h"

#include "platform/fs/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <map>

namespace shell {

namespace {

#if !defined(Q_OS_WIN)
QString associationsDataFolder(const QString &dataFolder)
{
    return dataFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                : dataFolder;
}

QString associationsExtension(const FileType &type)
{
    QString ext = type.extension.trimmed().toLower();
    while (ext.startsWith(u'.'))
        ext.remove(0, 1);
    return ext;
}

#endif

// A family name safe in a file name and a MIME type.
QString associationsFamily(const FileType &type)
{
    QString out;
    for (QChar c : type.className.trimmed().toLower())
        out += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' ? c : u'-';
    return out;
}

#if !defined(Q_OS_WIN)
// Writes a whole file or nothing.
bool associationsWrite(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return bool(fs::writeWhole(path, content));
}

// A value of a desktop entry: one line, its backslashes escaped.
QString associationsDesktopValue(const QString &value)
{
    QString out = value;
    out.replace(u'\\', QStringLiteral("\\\\"));
    out.replace(u'\n', QStringLiteral("\\n"));
    out.replace(u'\r', QStringLiteral("\\r"));
    out.replace(u'\t', QStringLiteral("\\t"));
    return out;
}

QByteArray associationsMimePackage(const std::vector<FileType> &types, const QString &iconName)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("mime-info"));
    w.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    for (const FileType &type : types) {
        w.writeStartElement(QStringLiteral("mime-type"));
        w.writeAttribute(QStringLiteral("type"), mimeTypeName(type));
        w.writeTextElement(QStringLiteral("comment"), type.description);
        for (const auto &[language, text] : type.translations) {
            w.writeStartElement(QStringLiteral("comment"));
            w.writeAttribute(QStringLiteral("xml:lang"), language);
            w.writeCharacters(text);
            w.writeEndElement();
        }
        if (!iconName.isEmpty()) {
            w.writeEmptyElement(QStringLiteral("icon"));
            w.writeAttribute(QStringLiteral("name"), iconName);
        }
        // A file's first bytes tell its kind where its name does not say it (a download without
        // its extension).
        if (!type.magic.isEmpty()) {
            w.writeStartElement(QStringLiteral("magic"));
            w.writeAttribute(QStringLiteral("priority"), QStringLiteral("50"));
            w.writeEmptyElement(QStringLiteral("match"));
            w.writeAttribute(QStringLiteral("type"), QStringLiteral("string"));
            w.writeAttribute(QStringLiteral("offset"), QStringLiteral("0"));
            w.writeAttribute(QStringLiteral("value"), QString::fromLatin1(type.magic));
            w.writeEndElement();
        }
        w.writeEmptyElement(QStringLiteral("glob"));
        w.writeAttribute(QStringLiteral("pattern"), QStringLiteral("*.") + associationsExtension(type));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

// Whether a per-user file the program may once have written holds only this family's types: an
// entry the user made or changed to name anything else is theirs, and stays.
bool associationsOnlyOwnTypes(const QStringList &named, const std::vector<FileType> &types)
{
    if (named.isEmpty())
        return false;
    QStringList own;
    for (const FileType &type : types)
        own << mimeTypeName(type);
    for (const QString &type : named) {
        if (!own.contains(type))
            return false;
    }
    return true;
}

bool associationsOwnMimePackage(const QString &path, const std::vector<FileType> &types)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader r(&f);
    QStringList named;
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("mime-type"))
            named << r.attributes().value(QLatin1String("type")).toString();
    }
    return !r.hasError() && associationsOnlyOwnTypes(named, types);
}

bool associationsOwnDesktopEntry(const QString &path, const std::vector<FileType> &types)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QStringList named;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("MimeType="))
            named = QString::fromUtf8(line.mid(9)).trimmed().split(u';', Qt::SkipEmptyParts);
    }
    return associationsOnlyOwnTypes(named, types);
}

// The entries an earlier run wrote for the user, once the system's package serves every user:
// left there, they would win over the package and start that run's copy of the program.
void associationsRemoveOwn(const std::map<QString, std::vector<FileType>> &families, const QDir &data,
                           QStringList &removed)
{
    for (const auto &[family, members] : families) {
        const QString package = data.filePath(QStringLiteral("mime/packages/brevantix-%1.xml").arg(family));
        if (associationsOwnMimePackage(package, members) && QFile::remove(package))
            removed << package;
        const QString entry = data.filePath(QStringLiteral("applications/brevantix-%1.desktop").arg(family));
        if (associationsOwnDesktopEntry(entry, members) && QFile::remove(entry))
            removed << entry;
    }
}

QByteArray associationsDesktopEntry(const std::vector<FileType> &types, const QString &programPath)
{
    const FileType &first = types.front();
    QStringList mimeTypes;
    for (const FileType &type : types)
        mimeTypes << mimeTypeName(type);
    QString entry = QStringLiteral("[Desktop Entry]\nType=Application\n");
    entry += QStringLiteral("Name=") + associationsDesktopValue(first.description) + u'\n';
    entry += QStringLiteral("Exec=") + desktopExecLine(programPath) + u'\n';
    if (!first.iconPath.isEmpty())
        entry += QStringLiteral("Icon=") + associationsDesktopValue(first.iconPath) + u'\n';
    entry += QStringLiteral("MimeType=") + mimeTypes.join(u';') + QStringLiteral(";\n");
    entry += QStringLiteral("NoDisplay=true\nTerminal=false\n");
    return entry.toUtf8();
}

#else
// The user's own classes, which the shell reads before the machine's.
void associationsWriteRegistry(const std::map<QString, std::vector<FileType>> &families,
                               const QString &programPath, QStringList &written)
{
    QSettings classes(QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes"), QSettings::NativeFormat);
    for (const auto &[family, types] : families) {
        const FileType &first = types.front();
        for (const FileType &type : types) {
            const QString extKey = u'.' + associationsExtension(type);
            if (classes.contains(extKey + QStringLiteral("/Default")))
                continue;
            classes.setValue(extKey + QStringLiteral("/Default"), type.className);
            written << extKey;
        }
        if (classes.contains(first.className + QStringLiteral("/Default")))
            continue;
        classes.setValue(first.className + QStringLiteral("/Default"), first.description);
        if (!first.iconPath.isEmpty())
            classes.setValue(first.className + QStringLiteral("/DefaultIcon/Default"),
                             QDir::toNativeSeparators(first.iconPath));
        if (first.opens)
            classes.setValue(first.className + QStringLiteral("/Shell/Open/Command/Default"),
                             u'"' + QDir::toNativeSeparators(programPath) + QStringLiteral("\" \"%1\""));
        written << first.className;
    }
}
#endif

} // namespace

QString mimeTypeName(const FileType &type)
{
    return QStringLiteral("application/x-") + associationsFamily(type) + u'-' + associationsExtension(type);
}

QString desktopExecLine(const QString &program)
{
    // Inside the quotes ", `, $ and \ take a backslash; the value's own escaping then doubles
    // every backslash, and % is doubled because Exec reads it as a field code.
    QString quoted;
    for (QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    quoted.replace(u'%', QStringLiteral("%%"));
    return u'"' + quoted + QStringLiteral("\" %f");
}

QStringList registerFileTypes(const QList<FileType> &types, const QString &programPath, const QString &dataFolder)
{
    std::map<QString, std::vector<FileType>> families;
    for (const FileType &type : types) {
        if (associationsExtension(type).isEmpty() || associationsFamily(type).isEmpty())
            continue;
        families[associationsFamily(type)].push_back(type);
    }
    QStringList written;
#if defined(Q_OS_WIN)
    Q_UNUSED(dataFolder);
    associationsWriteRegistry(families, programPath, written);
#else
    const QDir data(associationsDataFolder(dataFolder));
    // The installed package's own types, menu entry and icons serve every user already.
    if (systemHasMimePackage(QStringLiteral("brevantix"))) {
        associationsRemoveOwn(families, data, written);
        return written;
    }
    for (const auto &[family, members] : families) {
        const QString package = data.filePath(QStringLiteral("mime/packages/brevantix-%1.xml").arg(family));
        if (!QFileInfo::exists(package) && associationsWrite(package, associationsMimePackage(members, {})))
            written << package;
        const QString entry = data.filePath(QStringLiteral("applications/brevantix-%1.desktop").arg(family));
        // A kind that no longer opens in the program keeps no entry an earlier run wrote for it.
        if (!members.front().opens) {
            if (associationsOwnDesktopEntry(entry, members) && QFile::remove(entry))
                written << entry;
            continue;
        }
        if (!QFileInfo::exists(entry) && associationsWrite(entry, associationsDesktopEntry(members, programPath)))
            written << entry;
    }
#endif
    return written;
}

QByteArray mimePackage(const QList<FileType> &types, const QString &iconName)
{
#if defined(Q_OS_WIN)
    Q_UNUSED(types);
    Q_UNUSED(iconName);
    return {};
#else
    std::vector<FileType> all;
    for (const FileType &type : types) {
        if (!associationsExtension(type).isEmpty() && !associationsFamily(type).isEmpty())
            all.push_back(type);
    }
    return associationsMimePackage(all, iconName);
#endif
}

bool systemHasMimePackage(const QString &package)
{
#if defined(Q_OS_WIN)
    Q_UNUSED(package);
    return false;
#else
    const QString own = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    const QString name = QStringLiteral("mime/packages/") + package + QStringLiteral(".xml");
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        if (QDir::cleanPath(folder) != own && QFileInfo(QDir(folder).filePath(name)).isFile())
            return true;
    }
    return false;
#endif
}

void refreshFileTypeDatabases(const QString &dataFolder)
{
#if defined(Q_OS_WIN)
    Q_UNUSED(dataFolder);
#else
    const QDir data(associationsDataFolder(dataFolder));
    const QString mime = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (!mime.isEmpty())
        QProcess::startDetached(mime, {data.filePath(QStringLiteral("mime"))});
    const QString desktop = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (!desktop.isEmpty())
        QProcess::startDetached(desktop, {data.filePath(QStringLiteral("applications"))});
#endif
}

} // namespace shell
