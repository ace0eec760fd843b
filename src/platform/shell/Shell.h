#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// The desktop's services: opening folders, documents and web pages with the user's own programs,
// and who the user is.
namespace shell {

// Shows a folder in the file manager; false when it is not a folder or nothing could show it.
bool openFolder(const QString &path);
// Opens a document with the program the desktop gives its type. Programs and scripts are never
// started this way: false for them, as for a missing file.
bool openDocument(const QString &path);
// What openDocument and openFolder hand a document or folder to once it has passed its checks (the absolute path):
// the desktop unless a test puts a double in its place; an empty one restores the desktop.
using DocumentOpener = std::function<bool(const QString &absolutePath)>;
void setDocumentOpener(DocumentOpener opener);
// Opens an http or https page in the user's browser; false for any other address.
bool openWebPage(const QUrl &url);
// The file is something the system would run rather than open.
bool isProgram(const QString &path);

// The operating-system account running the program, its full login name; empty when the system
// cannot say.
QString currentUserName();

} // namespace shell
