#pragma once

#include <QString>

#include <optional>

// Paths kept in settings and files were often written on Windows machines ("P:\Obras\2024\",
// mixed case, backslashes). These turn them into paths of this machine.
namespace fs {

// Backslashes become slashes; a leading drive letter is kept where drives exist and dropped
// elsewhere; then every part of the path that exists is matched case-insensitively against the
// disk, so "P:\OBRAS\Casa" finds "/Obras/casa". The part that does not exist is kept as written.
QString localPath(const QString &stored);

// The entry of folder whose name equals name ignoring case, the exact spelling first; empty when
// there is none.
QString findInFolder(const QString &folder, const QString &name);

// The file name of a stored folder: the entry found as findInFolder finds it, else where it
// would be made; empty when the folder text is empty.
QString pathInFolder(const QString &storedFolder, const QString &name);

// The path of a file inside a stored folder, relative to it ("2024/Casa/plano.xml"): both made
// local, then compared part by part ignoring case, so that a folder's name showing up in the
// middle of another path, or a folder whose name only begins like it, does not count. Nothing
// when the file lies outside the folder.
std::optional<QString> relativeInside(const QString &storedFolder, const QString &path);

// folder and name joined with one separator, whether or not the folder text ends in one.
QString joinPath(const QString &folder, const QString &name);

// Whether a file may be written: a file marked read-only stays so, whoever runs the program (an
// administrator's account included).
bool isWritableFile(const QString &path);

} // namespace fs
