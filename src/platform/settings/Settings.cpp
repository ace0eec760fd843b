#include "platform/settings/Settings.h"

#include "platform/fs/WholeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QLockFile>
#include <QMutex>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#if !defined(Q_OS_WIN)
#include <sys/stat.h>
#endif
#include <map>
#include <optional>
#include <utility>

namespace settings {

namespace {

struct SettingsEntry
{
    QString key;
    QString value;
};

struct SettingsSection
{
    // A section of few keys is looked up by walking them; one of more keeps an index, which costs
    // more room than a few keys do: a file of many small sections takes room that grows with it.
    static constexpr std::size_t kIndexFrom = 16;

    QString name;
    std::vector<SettingsEntry> entries;
    // Each key's place in entries by its case-folded name, as the look-ups compare them: a file
    // of many keys is read and looked up in time that grows with its size.
    QHash<QString, std::size_t> index;

    void add(const QString &key, const QString &value)
    {
        entries.push_back({key, value});
        if (!index.isEmpty())
            index.insert(key.toCaseFolded(), entries.size() - 1);
        else if (entries.size() >= kIndexFrom)
            reindex();
    }
    void erase(std::size_t at)
    {
        entries.erase(entries.begin() + qsizetype(at));
        index.clear();
        if (entries.size() >= kIndexFrom)
            reindex();
    }
    void reindex()
    {
        index.clear();
        for (std::size_t i = 0; i < entries.size(); ++i)
            index.insert(entries[i].key.toCaseFolded(), i);
    }
};

// What tells us that another program rewrote the file since we read it. A save through a
// temporary file and a rename changes the metadata time even when size and mtime happen to match.
struct SettingsFileStamp
{
    bool exists = false;
    qint64 modified = 0; // nanoseconds since the epoch, as the file system keeps them
    qint64 metadataChanged = 0;
    qint64 size = -1;
    bool operator==(const SettingsFileStamp &) const = default;
};

struct SettingsDocument
{
    std::vector<SettingsSection> sections;
    // The bytes the sections were read from or last written as: a file read again whose bytes are
    // these is not parsed again (while its stamp is too recent to be trusted, every call reads it).
    QByteArray bytes;
    SettingsFileStamp stamp;
    qint64 readAt = 0; // when the stamp was taken, by the file system's clock, in nanoseconds
    bool loaded = false;
    // The file is larger than SettingsFileLimit: it was not read and is never written over.
    bool refused = false;
};

// File times move in clock ticks of a few milliseconds: another program that rewrites the file in
// the tick we read it, to the same size, leaves the stamp as it was. A stamp taken less than two
// seconds after the file's last change is therefore not trusted, and the file is read again.
bool settingsStampIsRacy(const SettingsDocument &doc)
{
    constexpr qint64 kDoisSegundos = qint64(2000) * 1000 * 1000;
    return doc.readAt - doc.stamp.modified < kDoisSegundos || doc.readAt - doc.stamp.metadataChanged < kDoisSegundos;
}

void settingsTakeStamp(SettingsDocument &doc, const SettingsFileStamp &stamp)
{
    doc.stamp = stamp;
    doc.readAt = QDateTime::currentMSecsSinceEpoch() * 1000 * 1000;
}

struct SettingsStore
{
    QMutex mutex;
    QString folder; // empty: the user's configuration folder
    std::map<QString, SettingsDocument> documents; // by file path
    std::vector<RefusedSettingsFile> refusedUntold; // files refused for a bound that nobody was told of yet
    QStringList refused;       // every file refused for a bound, told or not, until it is read
    std::vector<fs::WriteResult> unwrittenUntold; // saves that failed, nobody told of them yet
};

SettingsStore &settingsStore()
{
    static SettingsStore store;
    return store;
}

QString settingsDefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Brevantix");
}

QString settingsFolderLocked(const SettingsStore &store)
{
    return store.folder.isEmpty() ? settingsDefaultFolder() : store.folder;
}

QString settingsPathLocked(const SettingsStore &store, const QString &application)
{
    return settingsFolderLocked(store) + u'/' + application + QStringLiteral(".ini");
}

bool settingsSameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Escapes: backslash, CR and LF always; a space or tab at either end (lines are trimmed when
// read); in keys also '=' and a first character that would make the line a comment or a section.
QString settingsEncode(const QString &text, bool isKey)
{
    QString out;
    out.reserve(text.size() + 8);
    const qsizetype last = text.size() - 1;
    for (qsizetype i = 0; i <= last; ++i) {
        const QChar c = text.at(i);
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (((i == 0 || i == last) && c.isSpace())
                 || (isKey && (c == u'=' || (i == 0 && (c == u';' || c == u'#' || c == u'[')))))
            out += u'\\' + QString(c);
        else
            out += c;
    }
    return out;
}

// Undoes settingsEncode and drops the unescaped white space at both ends.
QString settingsDecode(QStringView raw)
{
    QString out;
    out.reserve(raw.size());
    qsizetype keep = 0;
    bool started = false;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c == u'\\' && i + 1 < raw.size()) {
            const QChar next = raw.at(++i);
            out += next == u'n' ? QChar(u'\n') : next == u'r' ? QChar(u'\r') : next;
            keep = out.size();
            started = true;
        } else if (c.isSpace()) {
            if (started)
                out += c;
        } else {
            out += c;
            keep = out.size();
            started = true;
        }
    }
    out.truncate(keep);
    return out;
}

qsizetype settingsFindSeparator(QStringView line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == u'\\')
            ++i;
        else if (line.at(i) == u'=')
            return i;
    }
    return -1;
}

SettingsSection *settingsFindSection(std::vector<SettingsSection> &sections, const QString &name)
{
    for (auto &section : sections) {
        if (settingsSameName(section.name, name))
            return &section;
    }
    return nullptr;
}

SettingsEntry *settingsFindEntry(SettingsSection &section, const QString &key)
{
    if (section.index.isEmpty()) {
        for (SettingsEntry &entry : section.entries)
            if (settingsSameName(entry.key, key))
                return &entry;
        return nullptr;
    }
    const auto at = section.index.constFind(key.toCaseFolded());
    return at == section.index.cend() ? nullptr : &section.entries[at.value()];
}

// The keys and sections a file made of these would hold.
qint64 settingsEntryCount(const std::vector<SettingsSection> &sections)
{
    qint64 n = 0;
    for (const auto &section : sections)
        if (!section.entries.empty())
            n += 1 + qint64(section.entries.size());
    return n;
}

// Reads what we write and what a person may have typed: comments (';' or '#'), blank lines, CRLF
// endings and spaces around the key. Of keys or sections written twice the first one holds.
// Nothing when the file holds more keys and sections than SettingsEntryLimit: it is given up the
// moment it goes past.
std::optional<std::vector<SettingsSection>> settingsParse(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    std::vector<SettingsSection> sections;
    QHash<QString, std::size_t> sectionIndex; // by the case-folded name
    std::size_t current = 0;
    bool inSection = false;
    qint64 made = 0;
    const QStringView all(text);
    for (qsizetype from = 0; from <= all.size();) {
        qsizetype end = all.indexOf(u'\n', from);
        if (end < 0)
            end = all.size();
        QStringView line = all.mid(from, end - from);
        from = end + 1;
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
            continue;
        if (trimmed.size() >= 2 && trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            const QString name = settingsDecode(trimmed.mid(1, trimmed.size() - 2));
            const QString folded = name.toCaseFolded();
            const auto found = sectionIndex.constFind(folded);
            if (found == sectionIndex.cend()) {
                if (++made > SettingsEntryLimit)
                    return std::nullopt;
                current = sections.size();
                sectionIndex.insert(folded, current);
                sections.push_back({name, {}, {}});
            } else
                current = found.value();
            inSection = true;
            continue;
        }
        const qsizetype separator = settingsFindSeparator(line);
        if (!inSection || separator < 0)
            continue;
        const QString key = settingsDecode(line.left(separator));
        if (key.isEmpty() || settingsFindEntry(sections[current], key))
            continue;
        if (++made > SettingsEntryLimit)
            return std::nullopt;
        sections[current].add(key, settingsDecode(line.mid(separator + 1)));
    }
    return sections;
}

QByteArray settingsSerialise(const std::vector<SettingsSection> &sections)
{
    QString text;
    for (const auto &section : sections) {
        if (section.entries.empty())
            continue;
        if (!text.isEmpty())
            text += u'\n';
        text += u'[' + settingsEncode(section.name, false) + QStringLiteral("]\n");
        for (const auto &entry : section.entries)
            text += settingsEncode(entry.key, true) + u'=' + settingsEncode(entry.value, false) + u'\n';
    }
    return text.toUtf8();
}

// One look at the file's metadata: every setting read asks it, hundreds of times at a start.
SettingsFileStamp settingsStampOf(const QString &path)
{
#if defined(Q_OS_WIN)
    QFileInfo info(path);
    if (!info.exists())
        return {};
    constexpr qint64 kPorMs = 1000 * 1000;
    return {true, info.lastModified().toMSecsSinceEpoch() * kPorMs, info.metadataChangeTime().toMSecsSinceEpoch() * kPorMs,
            info.size()};
#else
    struct stat estado{};
    if (::stat(QFile::encodeName(path).constData(), &estado) != 0)
        return {};
    constexpr qint64 kPorSegundo = 1000 * 1000 * 1000;
    return {true, qint64(estado.st_mtim.tv_sec) * kPorSegundo + estado.st_mtim.tv_nsec,
            qint64(estado.st_ctim.tv_sec) * kPorSegundo + estado.st_ctim.tv_nsec, qint64(estado.st_size)};
#endif
}

// The file's contents as they are on disk now, read again only when the file changed.
SettingsDocument &settingsLoadLocked(SettingsStore &store, const QString &path)
{
    SettingsDocument &doc = store.documents[path];
    // Stamp first, then read: a write in between makes the next call read again.
    const SettingsFileStamp stamp = settingsStampOf(path);
    if (doc.loaded && doc.stamp == stamp && (!stamp.exists || !settingsStampIsRacy(doc)))
        return doc;
    const bool wasRead = doc.loaded && !doc.refused;
    const bool wasRefused = doc.loaded && doc.refused;
    doc.refused = false;
    // A file past a bound is neither read nor written, and is told once until it is read again.
    const auto refuse = [&](SettingsRefusal why) {
        doc.sections.clear();
        doc.bytes.clear();
        if (!store.refused.contains(path)) {
            store.refused << path;
            store.refusedUntold.push_back({path, why});
            qWarning("Settings: %s holds more than %s and is not read", qPrintable(path),
                     why == SettingsRefusal::TooLarge ? qPrintable(QStringLiteral("%1 bytes").arg(SettingsFileLimit))
                                                      : qPrintable(QStringLiteral("%1 keys and sections").arg(SettingsEntryLimit)));
        }
        doc.refused = true;
    };
    if (stamp.exists && stamp.size > SettingsFileLimit) {
        refuse(SettingsRefusal::TooLarge);
    } else if (stamp.exists) {
        QFile file(path);
        // Read no further than the bound, should the file grow after its size was taken.
        if (file.open(QIODevice::ReadOnly)) {
            QByteArray bytes = fs::readBounded(file, SettingsFileLimit);
            // A file refused for its keys is kept as its bytes, not parsed again while they stay.
            std::optional<std::vector<SettingsSection>> read;
            if (wasRefused && !doc.bytes.isEmpty() && bytes == doc.bytes)
                read = std::nullopt;
            else if (!wasRead || bytes != doc.bytes)
                read = settingsParse(bytes);
            else
                read = std::move(doc.sections);
            if (!read) {
                refuse(SettingsRefusal::TooManyEntries);
                doc.bytes = std::move(bytes);
            } else {
                store.refused.removeAll(path);
                doc.sections = std::move(*read);
                doc.bytes = std::move(bytes);
            }
        } else {
            store.refused.removeAll(path);
            qWarning("Settings: cannot read %s: %s", qPrintable(path), qPrintable(file.errorString()));
            doc.sections.clear();
            doc.bytes.clear();
        }
    } else {
        doc.sections.clear();
        doc.bytes.clear();
    }
    settingsTakeStamp(doc, stamp);
    doc.loaded = true;
    return doc;
}

bool settingsWriteLocked(SettingsStore &store, SettingsDocument &doc, const QString &path)
{
    const QByteArray bytes = settingsSerialise(doc.sections);
    fs::WriteResult r;
    // A file its reader would refuse is not written: the one on disk stays readable.
    if (bytes.size() > SettingsFileLimit || settingsEntryCount(doc.sections) > SettingsEntryLimit) {
        r.path = path;
        r.reason = fs::WriteReason::TooLarge;
    } else {
        r = fs::writeWhole(path, bytes);
    }
    if (!r) {
        qWarning("Settings: cannot write %s: %s", qPrintable(path),
                 qPrintable(r.reason == fs::WriteReason::TooLarge ? QStringLiteral("past the bound its reader keeps") : r.detail()));
        // Told once for each file until the user hears it, however many saves met it meanwhile.
        if (std::none_of(store.unwrittenUntold.begin(), store.unwrittenUntold.end(),
                         [&path](const fs::WriteResult &u) { return u.path == path; }))
            store.unwrittenUntold.push_back(r);
        doc.loaded = false; // what is in memory was not stored: read the file again next time
        return false;
    }
    doc.bytes = bytes;
    settingsTakeStamp(doc, settingsStampOf(path));
    return true;
}

// Read, change and write under a lock file, so that two instances saving at once do not undo
// each other's change. change() returns false when it changed nothing.
template <typename Change>
bool settingsModify(const QString &application, const QString &section, Change change)
{
    if (application.isEmpty() || section.isEmpty()) {
        qWarning("Settings: an application and a section are needed");
        return false;
    }
    SettingsStore &store = settingsStore();
    QMutexLocker locker(&store.mutex);
    const QString path = settingsPathLocked(store, application);
    // What the file holds now already says so: nothing to write and no lock to take. The start-up
    // stores again many values it has just read, and each lock is a file made, synced and removed.
    {
        SettingsDocument &actual = settingsLoadLocked(store, path);
        if (actual.refused)
            return false;
        std::vector<SettingsSection> tentativa = actual.sections;
        if (!change(tentativa))
            return true;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        qWarning("Settings: cannot create the folder of %s", qPrintable(path));
        return false;
    }
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(2000))
        qWarning("Settings: %s is locked by another program; writing anyway", qPrintable(path));

    SettingsDocument &doc = settingsLoadLocked(store, path);
    // A file that was not read is not written over with only what this change holds.
    if (doc.refused)
        return false;
    if (!change(doc.sections))
        return true;
    return settingsWriteLocked(store, doc, path);
}

} // namespace

void setConfigFolder(const QString &folder)
{
    SettingsStore &store = settingsStore();
    QMutexLocker locker(&store.mutex);
    store.folder = folder;
    store.documents.clear();
}

QString configFolder()
{
    SettingsStore &store = settingsStore();
    QMutexLocker locker(&store.mutex);
    return settingsFolderLocked(store);
}

QString settingsFilePath(const QString &application)
{
    SettingsStore &store = settingsStore();
    QMutexLocker locker(&store.mutex);
    return settingsPathLocked(store, application);
}

QString GetSetting(const QString &application, const QString &section, const QString &key,
                   const QString &defaultValue)
{
    SettingsStore &store = settingsStore();
    QMutexLocker locker(&store.mutex);
    SettingsDocument &doc = settingsLoadLocked(store, settingsPathLocked(store, application));
    SettingsSection *found = settingsFindSection(doc.sections, section);
    const SettingsEntry *entry = found ? settingsFindEntry(*found, key) : nullptr;
    return entry ? entry->value : defaultValue;
}

bool SaveSetting(const QString &application, const QString &section, const QString &key,
                 const QString &value)
{
    if (key.isEmpty()) {
        qWarning("Settings: a key is needed");
        return false;
    }
    return settingsModify(application, section, [&](std::vector<SettingsSection> &sections) {
        SettingsSection *found = settingsFindSection(sections, section);
        if (!found) {
            sections.push_back({section, {}, {}});
            found = &sections.back();
        }
        if (SettingsEntry *entry = settingsFindEntry(*found, key)) {
            if (entry->value == value)
                return false;
            entry->value = value;
        } else {
            found->add(key, value);
        }
        return true;
    });
}

bool DeleteSetting(const QString &application, const QString &section)
{
    return settingsModify(application, section, [&](std::vector<SettingsSection> &sections) {
        const auto it = std::find_if(sections.begin(), sections.end(), [&](const SettingsSection &s) {
            return settingsSameName(s.name, section);
        });
        if (it == sections.end())
            return false;
        sections.erase(it);
        return true;
    });
}

bool DeleteSetting(const QString &application, const QString &section, const QString &key)
{
    return settingsModify(application, section, [&](std::vector<SettingsSection> &sections) {
        SettingsSection *found = settingsFindSection(sections, section);
        if (!found)
            return false;
        const SettingsEntry *entry = settingsFindEntry(*found, key);
        if (!entry)
            return false;
        found->erase(std::size_t(entry - found->entries.data()));
        return true;
    });
}

bool UpdateSection(const QString &application, const QString &section, const std::function<bool(KeyValueList &entries)> &change)
{
    return settingsModify(application, section, [&](std::vector<SettingsSection> &sections) {
        SettingsSection *found = settingsFindSection(sections, section);
        KeyValueList entries;
        if (found)
            for (const auto &entry : found->entries)
                entries.emplace_back(entry.key, entry.value);
        if (!change(entries))
            return false;
        if (!found) {
            sections.push_back({section, {}, {}});
            found = &sections.back();
        }
        found->entries.clear();
        found->index.clear();
        for (const auto &[key, value] : entries)
            if (!key.isEmpty() && !settingsFindEntry(*found, key))
                found->add(key, value);
        return true;
    });
}

std::vector<RefusedSettingsFile> takeRefusedFiles()
{
    SettingsStore &store = settingsStore();
    QMutexLocker locker(&store.mutex);
    return std::exchange(store.refusedUntold, {});
}

std::vector<fs::WriteResult> takeUnwrittenFiles()
{
    SettingsStore &store = settingsStore();
    QMutexLocker locker(&store.mutex);
    return std::exchange(store.unwrittenUntold, {});
}

KeyValueList GetAllSettings(const QString &application, const QString &section)
{
    SettingsStore &store = settingsStore();
    QMutexLocker locker(&store.mutex);
    SettingsDocument &doc = settingsLoadLocked(store, settingsPathLocked(store, application));
    KeyValueList result;
    if (SettingsSection *found = settingsFindSection(doc.sections, section)) {
        result.reserve(found->entries.size());
        for (const auto &entry : found->entries)
            result.emplace_back(entry.key, entry.value);
    }
    return result;
}

double GetSettingNumber(const QString &application, const QString &section, const QString &key,
                        double defaultValue)
{
    QString text = GetSetting(application, section, key).trimmed();
    // Older files hold numbers in the writer's locale: one decimal separator of either kind and
    // no grouping. Anything else is not a number we can trust.
    if (text.isEmpty() || (text.contains(u'.') && text.contains(u',')))
        return defaultValue;
    text.replace(u',', u'.');
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    return ok && std::isfinite(value) ? value : defaultValue;
}

bool SaveSettingNumber(const QString &application, const QString &section, const QString &key,
                       double value)
{
    return SaveSetting(application, section, key,
                       QString::number(value, 'f', QLocale::FloatingPointShortest));
}

} // namespace settings
