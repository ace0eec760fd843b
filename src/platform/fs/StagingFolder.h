#pragma once

#include <QString>

namespace fs {

// A hidden folder beside the place where files are to appear, on the same file system, in which
// they are made out of sight and then moved into place, each whole, in one rename. Only one
// process at a time holds the staging folder of a name (a lock file beside it, which a process
// that died no longer holds), so what a process stopped half-way left in it is removed by the
// next one before it builds anything.
class StagingFolder
{
public:
    // folder: where the files are to appear (it must exist); name: what is built, the name the
    // hidden folder and its lock are named after. Waits some seconds for another process that
    // holds it; throws std::runtime_error when it cannot be taken or made.
    StagingFolder(const QString &folder, const QString &name);
    // Removes whatever was built and not moved into place.
    ~StagingFolder();
    StagingFolder(const StagingFolder &) = delete;
    StagingFolder &operator=(const StagingFolder &) = delete;

    // The hidden folder where the files are made.
    QString path() const { return m_path; }
    QString filePath(const QString &name) const;
    // Moves the file or folder made at filePath(name) to folder/name in one rename; refuses a name
    // already taken there (throws std::runtime_error, leaving both as they were).
    void moveIntoPlace(const QString &name) const;

private:
    void releaseLock();

    QString m_folder;
    QString m_path;
    int m_lock = -1; // the lock file (fs::takeLockFile), held while the folder is ours
};

} // namespace fs
