/*
 * Turns path text as stored into paths of this machine and finds entries on the disk whatever
 * their case. localPath does the central work: it normalises the text, then walks it from the root
 * down, asking findInFolder for the real spelling of each part. pathInFolder, relativeInside and
 * joinPath pass their folder through it first, so they accept stored text as it is. Nothing is
 * created and no state is kept, so a result holds only as long as the disk stays the same.
 */
#include "platform/fs/StoredPath.h"

#include <QDir>
#include <QFileInfo>

namespace fs {

QString findInFolder(const QString &folder, const QString &name)
{
    // An empty name would otherwise yield the folder itself, which exists, as if it were an entry
    // in it.
    if (name.isEmpty())
        return {};
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    // Reached only when the exact spelling is missing. Where entries differ only in case, the
    // first one listed wins.
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return {};
}

QString pathInFolder(const QString &storedFolder, const QString &name)
{
    // Blank text must stop here: localPath would make it empty, and findInFolder would then search
    // the working directory.
    if (storedFolder.trimmed().isEmpty())
        return {};
    const QString folder = localPath(storedFolder);
    const QString found = findInFolder(folder, name);
    return found.isEmpty() ? joinPath(folder, name) : found;
}

std::optional<QString> relativeInside(const QString &storedFolder, const QString &path)
{
    const QString folder = QDir::cleanPath(localPath(storedFolder));
    const QString file = QDir::cleanPath(localPath(path));
    if (folder.isEmpty() || file.isEmpty())
        return std::nullopt;
    const QStringList folderParts = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QStringList parts = file.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // A file needs at least one part more than the folder, so the folder itself is not inside.
    // "/Obras/a" and "Obras/a" split into the same parts, hence the check on the leading slash.
    if (parts.size() <= folderParts.size() || folder.startsWith(QLatin1Char('/')) != file.startsWith(QLatin1Char('/')))
        return std::nullopt;
    for (qsizetype i = 0; i < folderParts.size(); ++i)
        if (folderParts[i].compare(parts[i], Qt::CaseInsensitive) != 0)
            return std::nullopt;
    // Folder "/Obras" and file "/obras/Casa/p.xml" have 1 and 3 parts; dropping the first leaves
    // "Casa/p.xml", spelt as localPath returned it.
    return parts.mid(folderParts.size()).join(QLatin1Char('/'));
}

QString joinPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    return QDir(localPath(folder)).filePath(name);
}

QString localPath(const QString &stored)
{
    QString p = stored.trimmed();
    if (p.isEmpty())
        return p;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A drive letter and its colon, alone or before the first separator.
    const bool hasDrive = p.size() >= 2 && p.at(1) == QLatin1Char(':') && p.at(0).isLetter() && p.at(0).unicode() < 0x80
                          && (p.size() == 2 || p.at(2) == QLatin1Char('/'));
#if !defined(Q_OS_WIN)
    // "P:/Obras/" goes on as "/Obras/", and "P:" alone as the root; "P:Obras" has no separator
    // after the colon and stays a relative name.
    if (hasDrive)
        p = p.mid(2);
    if (p.isEmpty())
        p = QStringLiteral("/");
#endif
    const bool absolute = p.startsWith(QLatin1Char('/')) || hasDrive;
    const bool trailing = p.size() > 1 && p.endsWith(QLatin1Char('/'));
    QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current;
#if defined(Q_OS_WIN)
    if (hasDrive)
        current = parts.takeFirst() + QLatin1Char('/');
    else
#endif
        current = absolute ? QStringLiteral("/") : QString();

    // A path that is there as it is written has every folder on the way spelt as the disk spells
    // it: one look at the whole instead of one at each of its parts.
    if (!parts.contains(QLatin1String(".")) && !parts.contains(QLatin1String(".."))) {
        const QString whole = current + parts.join(QLatin1Char('/'));
        if (!whole.isEmpty() && QFileInfo::exists(whole))
            return trailing && !whole.endsWith(QLatin1Char('/')) ? whole + QLatin1Char('/') : whole;
    }

    // The path grows in place, one part at a time: a path of many parts is made in time that grows
    // with its length, not with its length times its parts.
    const auto junta = [&current](QStringView part) {
        if (!current.isEmpty() && !current.endsWith(QLatin1Char('/')))
            current += QLatin1Char('/');
        current += part;
    };
    bool onDisk = true;
    for (const QString &part : parts) {
        if (onDisk && part != QLatin1String(".") && part != QLatin1String("..")) {
            const QString found = findInFolder(current.isEmpty() ? QStringLiteral(".") : current, part);
            if (!found.isEmpty()) {
                junta(QFileInfo(found).fileName());
                continue;
            }
            // Nothing can exist below a missing part, so the remaining ones are added without
            // listing folders.
            onDisk = false;
        }
        junta(part);
    }
    if (trailing && !current.endsWith(QLatin1Char('/')))
        current += QLatin1Char('/');
    return current;
}

bool isWritableFile(const QString &path)
{
    const QFileInfo info(path);
    // An administrator's account can pass isWritable() on a file of mode 0444; the owner's write
    // bit still tells that it is read-only. A missing file or a folder gives false.
    return info.isFile() && info.isWritable() && info.permissions().testFlag(QFileDevice::WriteOwner);
}

} // namespace fs
