#include "platform/fs/StagingFolder.h"

#include "platform/fs/WholeFile.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace fs {

namespace {

// Long enough for another start to finish the same files, short enough for a start to go on
// without them when a process keeps the lock for good.
constexpr int kStagingWaitMs = 60000;

std::filesystem::path stagingNative(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

StagingFolder::StagingFolder(const QString &folder, const QString &name)
    : m_folder(folder), m_path(QDir(folder).filePath(QStringLiteral(".%1.bvxstaging").arg(name)))
{
    if (!QFileInfo(folder).isDir())
        throw std::runtime_error("the folder " + folder.toStdString() + " does not exist");
    // Taken with no write and no sync: a start that finds what it would build already whole
    // waits on the disk for nothing.
    m_lock = takeLockFile(m_path + QStringLiteral(".lock"), kStagingWaitMs);
    if (m_lock < 0)
        throw std::runtime_error("another process holds " + m_path.toStdString());
    // Whatever is here was left by a process that stopped before it moved it into place.
    std::error_code error;
    std::filesystem::remove_all(stagingNative(m_path), error);
    if (error || !QDir().mkpath(m_path)) {
        releaseLock();
        throw std::runtime_error("the folder " + m_path.toStdString() + " could not be made");
    }
}

StagingFolder::~StagingFolder()
{
    std::error_code error;
    std::filesystem::remove_all(stagingNative(m_path), error);
    releaseLock();
}

void StagingFolder::releaseLock()
{
    releaseLockFile(m_path + QStringLiteral(".lock"), m_lock);
    m_lock = -1;
}

QString StagingFolder::filePath(const QString &name) const
{
    return QDir(m_path).filePath(name);
}

void StagingFolder::moveIntoPlace(const QString &name) const
{
    const QString target = QDir(m_folder).filePath(name);
    // A rename would put a file over another one: what is already there stays.
    if (QFileInfo::exists(target))
        throw std::runtime_error(target.toStdString() + " already exists");
    std::error_code error;
    std::filesystem::rename(stagingNative(filePath(name)), stagingNative(target), error);
    if (error)
        throw std::runtime_error(target.toStdString() + " could not take its name: " + error.message());
}

} // namespace fs
