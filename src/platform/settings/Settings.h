#pragma once

#include "platform/fs/WholeFile.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

// The per-user settings store: one INI file per application in the user's configuration folder.
// Sections and keys match case-insensitively and keep the spelling they were first written with.
// Values are any text; numbers are written with a decimal point and read in either form.
namespace settings {

using KeyValueList = std::vector<std::pair<QString, QString>>;

// The largest settings file read. One past it is neither read nor written: the program works with
// the defaults, and the file stays as it is for its user to mend or remove.
inline constexpr qint64 SettingsFileLimit = qint64(8) << 20;
// The most keys and sections one file may hold, so that what a file under the size bound costs to
// read and keep stays in proportion to it: a file of more is treated as one past the size bound.
inline constexpr qint64 SettingsEntryLimit = 250000;
enum class SettingsRefusal {
    TooLarge,       // past SettingsFileLimit bytes
    TooManyEntries, // past SettingsEntryLimit keys and sections
};
struct RefusedSettingsFile
{
    QString path;
    SettingsRefusal why;
    bool operator==(const RefusedSettingsFile &) const = default;
};
// The settings files refused for a bound since the last call, each once, for the user to be told.
std::vector<RefusedSettingsFile> takeRefusedFiles();
// The saves that failed since the last call (the file left as it was), each with its reason, for
// the user to be told; a save that would take the file past SettingsFileLimit is one, TooLarge.
std::vector<fs::WriteResult> takeUnwrittenFiles();

// The folder that holds the INI files; tests point it at a temporary folder.
void setConfigFolder(const QString &folder);
QString configFolder();
// The INI file that holds an application's settings.
QString settingsFilePath(const QString &application);

// The stored text, or defaultValue when the key (or its section, or the file) is absent.
QString GetSetting(const QString &application, const QString &section, const QString &key,
                   const QString &defaultValue = {});
// Stores the text; false when the file could not be written (the stored settings stay as they were).
bool SaveSetting(const QString &application, const QString &section, const QString &key,
                 const QString &value);
// Removes a whole section.
bool DeleteSetting(const QString &application, const QString &section);
// Removes one key; an emptied section goes with it.
bool DeleteSetting(const QString &application, const QString &section, const QString &key);
// The section's keys and values in file order; empty when the section is absent.
KeyValueList GetAllSettings(const QString &application, const QString &section);
// Changes several keys of a section as one save: change is given the section's keys and values as
// the file holds them at that moment and returns whether it changed them, and what it leaves is
// stored in the same turn of the file's lock, so that another program's save meanwhile is neither
// lost nor undone. change may be called more than once. False when the file could not be written.
bool UpdateSection(const QString &application, const QString &section, const std::function<bool(KeyValueList &entries)> &change);

// A stored number written as "1.5" or "1,5"; defaultValue when absent, empty or unreadable.
double GetSettingNumber(const QString &application, const QString &section, const QString &key,
                        double defaultValue);
// Stores a number with a decimal point whatever the user's locale.
bool SaveSettingNumber(const QString &application, const QString &section, const QString &key,
                       double value);

} // namespace settings
