/*
 * Hands folders, documents and web pages to the desktop and finds the login name of the running
 * account. Folder and document requests are first checked against the file system, then go as
 * absolute paths to one opener shared by the whole process, or to QDesktopServices while that
 * opener is empty. Documents must also get past isProgram, which looks at the suffix and then at
 * the detected type. Web pages bypass the opener.
 */
#include "platform/shell/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>

#if defined(Q_OS_WIN)
#include <qt_windows.h>
#include <lmcons.h>
#else
#include <pwd.h>
#include <unistd.h>
#include <vector>
#endif

namespace shell {


bool isProgram(const QString &path)
{
    // Matched against the last suffix in lower case, without its dot: "Setup.EXE" gives "exe" and
    // matches, "a.tar.gz" gives "gz" and does not.
    static const char *const programSuffixes[] = {
        "exe", "com", "bat", "cmd", "msi", "msp", "scr", "pif", "cpl", "lnk", "vbs", "vbe", "js",
        "jse", "wsf", "wsh", "ps1", "hta", "jar", "sh", "desktop", "appimage", "run"};
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    for (const char *s : programSuffixes)
        if (suffix == QLatin1String(s))
            return true;
    static const char *const programTypes[] = {
        "application/x-executable", "application/x-sharedlib", "application/x-pie-executable",
        "application/x-shellscript", "application/x-msdownload", "application/x-ms-dos-executable",
        "application/x-desktop", "application/x-msi"};
    // Reached only when the suffix says nothing. The look-up may read the file's content, so a
    // script without a suffix can still be recognised; inherits also accepts types derived from a
    // listed one.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    for (const char *t : programTypes)
        if (type.inherits(QLatin1String(t)))
            return true;
    return false;
}

namespace {

DocumentOpener &documentOpener()
{
    // Built at the first call, so it exists however early the opener is set; returned by reference
    // because setDocumentOpener assigns through it.
    static DocumentOpener opener;
    return opener;
}

} // namespace

bool openFolder(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isDir())
        return false;
    if (documentOpener())
        return documentOpener()(info.absoluteFilePath());
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

void setDocumentOpener(DocumentOpener opener)
{
    documentOpener() = std::move(opener);
}

bool openDocument(const QString &path)
{
    const QFileInfo info(path);
    // isFile comes first, so a folder or a missing path is turned away before type detection.
    if (!info.isFile() || isProgram(path))
        return false;
    if (documentOpener())
        return documentOpener()(info.absoluteFilePath());
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool openWebPage(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // The host is required too: "https:page" has an accepted scheme but names no server.
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(url);
}

QString currentUserName()
{
#if defined(Q_OS_WIN)
    wchar_t name[UNLEN + 1];
    DWORD size = UNLEN + 1;
    if (!GetUserNameW(name, &size) || size == 0)
        return {};
    // The size returned counts the closing null, which is left out: 5 for a four-letter name.
    return QString::fromWCharArray(name, int(size) - 1);
#else
    // The account's name is looked up once for the account the process runs as: the list of
    // accounts is read from the system's files at every look-up, and a start asks it often.
    thread_local uid_t askedFor = uid_t(-1);
    // Kept per thread, so no lock is needed. The starting id of -1 belongs to no account, which
    // makes the first call look the name up.
    thread_local QString name;
    const uid_t uid = geteuid();
    if (uid == askedFor)
        return name;
    long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    if (bufferSize <= 0)
        bufferSize = 16384;
    std::vector<char> buffer(static_cast<size_t>(bufferSize));
    passwd entry{};
    passwd *found = nullptr;
    // A missing account is reported as success with found left null, so both are tested. The
    // entry's strings lie in buffer, hence the copy into name.
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_name)
        return {}; // not kept: the system may answer later
    askedFor = uid;
    name = QString::fromLocal8Bit(found->pw_name);
    return name;
#endif
}

} // namespace shell
