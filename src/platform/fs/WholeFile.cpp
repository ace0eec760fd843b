#include "platform/fs/WholeFile.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>

#include <cctype>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs {

namespace {

// Blocks passed on at once: a file smaller than this reaches the system only at the flush.
constexpr qint64 TamanhoBloco = qint64(64) << 10;

QMutex &mutexGancho()
{
    static QMutex m;
    return m;
}

WriteFaultHook &gancho()
{
    static WriteFaultHook h;
    return h;
}

WriteFault falhaPedida(WriteStep passo, const QString &alvo)
{
    QMutexLocker l(&mutexGancho());
    return gancho() ? gancho()(passo, alvo) : WriteFault{};
}

// The seam between the writer and the system: each call asks the tests' hook first.
int sistemaAbre(const QByteArray &caminho, const QString &alvo)
{
    if (const WriteFault f = falhaPedida(WriteStep::Open, alvo); f.error) {
        errno = f.error;
        return -1;
    }
    int fd;
    do
        fd = ::open(caminho.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Writes every byte at offset em or fails: a short write is followed by another for the rest, and a call
// that takes nothing is the disk refusing more.
bool sistemaEscreveTudo(int fd, const char *dados, qint64 tamanho, WriteStep passo, const QString &alvo, qint64 em)
{
    while (tamanho > 0) {
        qint64 pedido = tamanho;
        const WriteFault f = falhaPedida(passo, alvo);
        if (f.error) {
            errno = f.error;
            return false;
        }
        if (f.accept >= 0)
            pedido = std::min(pedido, f.accept);
        const ssize_t escritos = pedido > 0 ? ::pwrite(fd, dados, std::size_t(pedido), off_t(em)) : 0;
        if (escritos < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (escritos == 0 && f.accept != 0) {
            errno = ENOSPC;
            return false;
        }
        dados += escritos;
        tamanho -= escritos;
        em += escritos;
    }
    return true;
}

// A share that cannot set permissions may still have given the new file the same ones.
bool sistemaMudaPermissoes(int fd, mode_t modo, const QString &alvo)
{
    if (const WriteFault f = falhaPedida(WriteStep::Open, alvo); f.error) {
        errno = f.error;
        return false;
    }
    if (::fchmod(fd, modo) == 0)
        return true;
    const int erro = errno;
    struct stat tem{};
    if (::fstat(fd, &tem) == 0 && (tem.st_mode & 07777) == modo)
        return true;
    errno = erro;
    return false;
}

bool sistemaSincroniza(int fd, const QString &alvo)
{
    if (const WriteFault f = falhaPedida(WriteStep::Sync, alvo); f.error) {
        errno = f.error;
        return false;
    }
    int r;
    do
        r = ::fsync(fd);
    while (r != 0 && errno == EINTR);
    return r == 0;
}

bool sistemaRenomeia(const QByteArray &de, const QByteArray &para, const QString &alvo, bool soNovo)
{
    if (const WriteFault f = falhaPedida(WriteStep::Rename, alvo); f.error) {
        errno = f.error;
        return false;
    }
    if (!soNovo)
        return ::rename(de.constData(), para.constData()) == 0;
    if (::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, para.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    // A file system that cannot refuse to replace in the rename: a link, which never replaces.
    if (::link(de.constData(), para.constData()) == 0) {
        ::unlink(de.constData());
        return true;
    }
    if (errno == EEXIST)
        return false;
    struct stat ja{};
    if (::lstat(para.constData(), &ja) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(de.constData(), para.constData()) == 0;
}

// The folder's entry for the new name reaches the disk too, where the file system lets a
// folder be synced; where it does not, the rename stands as the system keeps it.
void sistemaSincronizaPasta(const QString &pasta)
{
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP)
        qWarning("Files: cannot sync the folder %s: %s", qPrintable(pasta), std::strerror(errno));
    ::close(fd);
}

WriteResult copiaInteira(const QString &source, const QString &target, const char *passo, Previous previous = Previous::Replace);

// The failure at step with the system's error number; one that gave none is still a failure.
void falhouEm(WriteResult &r, WriteStep step, int error)
{
    r.step = step;
    r.error = error;
    r.reason = reasonOf(error);
    if (r.reason == WriteReason::None)
        r.reason = WriteReason::Other;
}

// The file a link points to is the one replaced, so that the link stays a link.
QString alvoReal(const QString &alvo)
{
    const QFileInfo info(alvo);
    if (!info.isSymLink())
        return alvo;
    const QString destino = info.symLinkTarget();
    return destino.isEmpty() ? alvo : destino;
}


// The files made beside a target are ".<name>.<eight hex digits><suffix>": the writer's own new
// file (".novo") and the ".bak" as it was while a new one takes its place (".velho").
constexpr int SideDigits = 8;
const QString NewSuffix = QStringLiteral(".novo");
const QString OldSuffix = QStringLiteral(".velho");

// The start of the names beside a file called name: the name is cut, never inside a character,
// so that the whole name stays within the folder's limit on the bytes of a name.
QString sidePrefix(const QString &folder, QString name, const QString &suffix)
{
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    const qsizetype room = (limit > 0 ? limit : 255) - 2 - SideDigits - suffix.size();
    while (!name.isEmpty() && QFile::encodeName(name).size() > room)
        name.chop(name.size() > 1 && name.back().isLowSurrogate() ? 2 : 1);
    return QLatin1Char('.') + name + QLatin1Char('.');
}

QString sideName(const QString &folder, const QString &name, const QString &suffix)
{
    return QDir(folder).filePath(sidePrefix(folder, name, suffix)
                                 + QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), SideDigits, 16, QLatin1Char('0'))
                                 + suffix);
}

bool isSideName(const QString &entry, const QString &prefix, const QString &suffix)
{
    if (entry.size() != prefix.size() + SideDigits + suffix.size() || !entry.startsWith(prefix) || !entry.endsWith(suffix))
        return false;
    for (const QChar c : QStringView(entry).mid(prefix.size(), SideDigits))
        if (!std::isxdigit(c.unicode() < 128 ? c.unicode() : 'g'))
            return false;
    return true;
}

// Whether path still names the file open as fd.
bool stillNamed(int fd, const QByteArray &path)
{
    struct stat held{}, named{};
    return ::fstat(fd, &held) == 0 && ::lstat(path.constData(), &named) == 0 && held.st_ino == named.st_ino
           && held.st_dev == named.st_dev;
}

// A writer holds its file beside the target locked for as long as it works on it; one nobody
// holds was left by a writer that was killed.
bool holdSideFile(int fd, const QByteArray &path)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return errno == ENOLCK || errno == EINVAL || errno == ENOTSUP; // a share without locks
    // A cleaner may have removed the name between the open and the lock.
    return stillNamed(fd, path);
}

void removeIfNobodyHolds(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, path))
        ::unlink(path.constData());
    ::close(fd);
}

// What killed writers of this file left beside it and beside its ".bak".
void removeLeftovers(const QString &real)
{
    const QFileInfo info(real);
    const QString folder = info.absolutePath(), name = info.fileName(), bak = name + QStringLiteral(".bak");
    const std::pair<QString, QString> kinds[] = {{sidePrefix(folder, name, NewSuffix), NewSuffix},
                                                 {sidePrefix(folder, bak, NewSuffix), NewSuffix},
                                                 {sidePrefix(folder, bak, OldSuffix), OldSuffix}};
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &entry : entries)
        for (const auto &[prefix, suffix] : kinds)
            if (isSideName(entry, prefix, suffix)) {
                removeIfNobodyHolds(QFile::encodeName(QDir(folder).filePath(entry)));
                break;
            }
}

} // namespace

QString WriteResult::detail() const
{
    return error ? QString::fromLocal8Bit(std::strerror(error)) : QString();
}

WriteReason reasonOf(int error)
{
    switch (error) {
    case 0: return WriteReason::None;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return WriteReason::NoRoom;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return WriteReason::NotAllowed;
    case ENOENT:
    case ENOTDIR: return WriteReason::NoFolder;
    case EISDIR: return WriteReason::IsFolder;
    default: return WriteReason::Other;
    }
}

struct WholeFileWriter::State
{
    QString target;      // as given, for the result
    QString real;        // the file replaced
    QString temporary;   // beside it
    Previous previous = Previous::Replace;
    int fd = -1;
    QByteArray buffer; // the bytes from passed on, not given to the system yet
    qint64 passed = 0;
    WriteResult result;
    bool committed = false;
    const char *stepBeforeRename = nullptr;
    // The ".bak" as it was, kept under a name beside it until the new file has its name.
    QString oldBak;
    int oldBakLock = -1;
    bool hadBak = false;
    bool bakReplaced = false;

    bool fail(WriteStep step, int error)
    {
        if (result)
            falhouEm(result, step, error);
        return false;
    }
    void discard()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        if (!temporary.isEmpty())
            ::unlink(QFile::encodeName(temporary).constData());
        temporary.clear();
        putBakBack();
    }
    bool keepOldBak();
    void putBakBack();
    void dropOldBak();
};

// Keeps the ".bak" as it is under a name beside it (a link, or a copy where the share has no
// links), so that a rename refused after the ".bak" was replaced can put it back.
bool WholeFileWriter::State::keepOldBak()
{
    const QString bak = real + QStringLiteral(".bak");
    const QByteArray bakName = QFile::encodeName(bak);
    struct stat there{};
    hadBak = ::lstat(bakName.constData(), &there) == 0;
    if (!hadBak)
        return errno == ENOENT || fail(WriteStep::Backup, errno);
    const QFileInfo info(bak);
    for (int attempt = 0; attempt < 16 && oldBakLock < 0; ++attempt) {
        oldBak = sideName(info.absolutePath(), info.fileName(), OldSuffix);
        const QByteArray name = QFile::encodeName(oldBak);
        if (::link(bakName.constData(), name.constData()) != 0) {
            if (errno == EEXIST)
                continue;
            if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EMLINK)
                break;
            const WriteResult copy = copyWhole(bak, oldBak, Previous::MustBeNew);
            if (!copy) {
                errno = copy.error ? copy.error : EIO;
                if (copy.error == EEXIST)
                    continue;
                break;
            }
        }
        const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0 && holdSideFile(fd, name)) {
            oldBakLock = fd;
            return true;
        }
        if (fd >= 0)
            ::close(fd);
        errno = EAGAIN;
    }
    const int error = errno;
    oldBak.clear();
    return fail(WriteStep::Backup, error);
}

void WholeFileWriter::State::putBakBack()
{
    const QByteArray bak = QFile::encodeName(real + QStringLiteral(".bak"));
    if (bakReplaced && !oldBak.isEmpty()) {
        if (::rename(QFile::encodeName(oldBak).constData(), bak.constData()) == 0)
            oldBak.clear();
        else
            qWarning("Files: cannot put %s back: %s", bak.constData(), std::strerror(errno));
    } else if (bakReplaced && !hadBak) {
        ::unlink(bak.constData());
    }
    bakReplaced = false;
    dropOldBak();
}

void WholeFileWriter::State::dropOldBak()
{
    if (!oldBak.isEmpty())
        ::unlink(QFile::encodeName(oldBak).constData());
    oldBak.clear();
    if (oldBakLock >= 0)
        ::close(oldBakLock);
    oldBakLock = -1;
}

WholeFileWriter::WholeFileWriter(const QString &target, Previous previous) : m(std::make_unique<State>())
{
    m->target = target;
    m->real = alvoReal(target);
    m->previous = previous;
    m->result.path = target;
}

WholeFileWriter::~WholeFileWriter()
{
    if (!m->committed)
        m->discard();
}

const WriteResult &WholeFileWriter::result() const
{
    return m->result;
}

bool WholeFileWriter::open(OpenMode mode)
{
    if (isOpen() || !(mode & WriteOnly) || (mode & ReadOnly) || m->target.isEmpty())
        return m->fail(WriteStep::Open, EINVAL);
    const QByteArray real = QFile::encodeName(m->real);
    struct stat antes{};
    const bool existe = ::stat(real.constData(), &antes) == 0;
    if (existe && S_ISDIR(antes.st_mode))
        return m->fail(WriteStep::Open, EISDIR);
    if (existe && m->previous == Previous::MustBeNew)
        return m->fail(WriteStep::Open, EEXIST);
    // A read-only file is not replaced, though its folder would let the rename through.
    if (existe && ::access(real.constData(), W_OK) != 0)
        return m->fail(WriteStep::Open, errno);
    const QFileInfo info(m->real);
    const QString pasta = info.absolutePath();
    removeLeftovers(m->real);
    for (int tentativa = 0; tentativa < 16 && m->fd < 0; ++tentativa) {
        m->temporary = sideName(pasta, info.fileName(), NewSuffix);
        const QByteArray nome = QFile::encodeName(m->temporary);
        m->fd = sistemaAbre(nome, m->target);
        if (m->fd < 0 && errno != EEXIST) {
            m->temporary.clear();
            return m->fail(WriteStep::Open, errno);
        }
        if (m->fd >= 0 && !holdSideFile(m->fd, nome)) {
            ::close(m->fd);
            m->fd = -1;
        }
    }
    if (m->fd < 0) {
        m->temporary.clear();
        return m->fail(WriteStep::Open, EEXIST);
    }
    // The file replaced keeps its permissions; a new one has the umask's, as the open gave it.
    if (existe && !sistemaMudaPermissoes(m->fd, antes.st_mode & 07777, m->target)) {
        m->fail(WriteStep::Open, errno);
        m->discard();
        return false;
    }
    return QIODevice::open(WriteOnly | Unbuffered);
}

qint64 WholeFileWriter::readData(char *, qint64)
{
    return -1;
}

qint64 WholeFileWriter::size() const
{
    return m->passed + m->buffer.size();
}

qint64 WholeFileWriter::writeData(const char *data, qint64 size)
{
    if (!m->result || m->fd < 0)
        return -1;
    const qint64 pedidos = size;
    qint64 em = pos();
    // Bytes already passed on and written again (a header mended at the end) go in their place.
    if (em < m->passed) {
        const qint64 antes = std::min(size, m->passed - em);
        if (!sistemaEscreveTudo(m->fd, data, antes, WriteStep::Write, m->target, em)) {
            m->fail(WriteStep::Write, errno);
            m->discard();
            return -1;
        }
        data += antes;
        size -= antes;
        em += antes;
    }
    const qsizetype dentro = qsizetype(em - m->passed);
    if (dentro > m->buffer.size())
        m->buffer.resize(dentro, '\0');
    m->buffer.replace(dentro, std::min(qsizetype(size), m->buffer.size() - dentro), data, qsizetype(size));
    // Whole blocks are passed on; what is left over waits for more, or for the flush.
    if (const qint64 blocos = m->buffer.size() / TamanhoBloco * TamanhoBloco; blocos > 0) {
        if (!sistemaEscreveTudo(m->fd, m->buffer.constData(), blocos, WriteStep::Write, m->target, m->passed)) {
            m->fail(WriteStep::Write, errno);
            m->discard();
            return -1;
        }
        m->buffer.remove(0, qsizetype(blocos));
        m->passed += blocos;
    }
    return pedidos;
}

bool WholeFileWriter::commit()
{
    if (m->committed)
        return bool(m->result);
    if (!isOpen() || m->fd < 0) {
        if (m->result)
            m->fail(WriteStep::Open, EBADF);
        m->discard();
        return false;
    }
    QIODevice::close();
    const auto falha = [this](WriteStep passo) {
        m->fail(passo, errno);
        m->discard();
        return false;
    };
    if (!m->result) {
        m->discard();
        return false;
    }
    if (!sistemaEscreveTudo(m->fd, m->buffer.constData(), m->buffer.size(), WriteStep::Flush, m->target, m->passed))
        return falha(WriteStep::Flush);
    m->buffer.clear();
    if (!sistemaSincroniza(m->fd, m->target))
        return falha(WriteStep::Sync);
    const int fd = m->fd;
    m->fd = -1;
    if (::close(fd) != 0 && errno != EINTR)
        return falha(WriteStep::Sync);
    if (!m->stepBeforeRename)
        db::stepReached("office-new-written");
    if (m->previous == Previous::KeepAsBak && QFileInfo::exists(m->real)) {
        if (!m->keepOldBak()) {
            m->discard();
            return false;
        }
        const WriteResult copia = copiaInteira(m->real, m->real + QStringLiteral(".bak"), "office-backup-written");
        if (!copia) {
            m->fail(WriteStep::Backup, copia.error ? copia.error : EIO);
            m->discard();
            return false;
        }
        m->bakReplaced = true;
        db::stepReached("office-backup-kept");
    }
    if (m->stepBeforeRename)
        db::stepReached(m->stepBeforeRename);
    if (!sistemaRenomeia(QFile::encodeName(m->temporary), QFile::encodeName(m->real), m->target, m->previous == Previous::MustBeNew))
        return falha(WriteStep::Rename);
    m->temporary.clear();
    m->committed = true;
    m->bakReplaced = false;
    m->dropOldBak();
    sistemaSincronizaPasta(QFileInfo(m->real).absolutePath());
    return true;
}

void WholeFileWriter::cancel()
{
    if (isOpen())
        QIODevice::close();
    if (m->result) {
        m->result.reason = WriteReason::GaveUp;
        m->result.error = 0;
    }
    m->discard();
}

WriteResult writeWhole(const QString &target, const QByteArray &bytes, Previous previous)
{
    return writeWhole(target, [&bytes](QIODevice &saida) { return saida.write(bytes) == bytes.size(); }, previous);
}

WriteResult writeWhole(const QString &target, const std::function<bool(QIODevice &)> &write, Previous previous)
{
    WholeFileWriter saida(target, previous);
    if (!saida.open())
        return saida.result();
    if (!write(saida)) {
        if (saida.result())
            saida.cancel();
        return saida.result();
    }
    saida.commit();
    return saida.result();
}

void WholeFileWriter::setStepBeforeRename(const char *step)
{
    m->stepBeforeRename = step;
}

WriteResult copyWhole(const QString &source, const QString &target, Previous previous)
{
    return copiaInteira(source, target, nullptr, previous);
}

WriteResult appendWhole(const QString &target, const QByteArray &bytes)
{
    WriteResult r;
    r.path = target;
    const auto falha = [&r](WriteStep passo) {
        falhouEm(r, passo, errno);
        return r;
    };
    if (const WriteFault f = falhaPedida(WriteStep::Open, target); f.error) {
        errno = f.error;
        return falha(WriteStep::Open);
    }
    const int fd = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0)
        return falha(WriteStep::Open);
    // With O_APPEND every write lands at the end, whatever the offset given.
    const bool escrito = sistemaEscreveTudo(fd, bytes.constData(), bytes.size(), WriteStep::Flush, target, 0);
    if (!escrito || !sistemaSincroniza(fd, target)) {
        const int erro = errno;
        ::close(fd);
        errno = erro;
        return falha(escrito ? WriteStep::Sync : WriteStep::Flush);
    }
    if (::close(fd) != 0 && errno != EINTR)
        return falha(WriteStep::Sync);
    return r;
}

namespace {

// A source that cannot be read is the copy's failure at its opening, with what the system said.
WriteResult unreadableSource(const QString &target, int error)
{
    WriteResult r;
    r.path = target;
    r.step = WriteStep::Open;
    r.error = error;
    r.reason = WriteReason::Other;
    return r;
}

// Reads a whole block from fd, or fails with the system's error in errno; empty at the end.
bool readBlock(int fd, QByteArray &block)
{
    block.resize(1 << 20);
    ssize_t got;
    do
        got = ::read(fd, block.data(), std::size_t(block.size()));
    while (got < 0 && errno == EINTR);
    if (got < 0)
        return false;
    block.resize(qsizetype(got));
    return true;
}

WriteResult copiaInteira(const QString &source, const QString &target, const char *passo, Previous previous)
{
    int fd;
    do
        fd = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return unreadableSource(target, errno);
    const std::unique_ptr<int, void (*)(int *)> closes(&fd, [](int *f) { ::close(*f); });
    WholeFileWriter saida(target, previous);
    saida.setStepBeforeRename(passo);
    if (!saida.open())
        return saida.result();
    QByteArray bloco;
    for (;;) {
        if (!readBlock(fd, bloco)) {
            const int error = errno;
            saida.cancel();
            return unreadableSource(target, error);
        }
        if (bloco.isEmpty())
            break;
        if (saida.write(bloco) != bloco.size())
            return saida.result();
    }
    saida.commit();
    return saida.result();
}

} // namespace

bool canWriteIn(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    for (int tentativa = 0; tentativa < 16; ++tentativa) {
        const QByteArray ensaio = QFile::encodeName(QDir(folder).filePath(
            QStringLiteral(".ensaio.%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))));
        const int fd = ::open(ensaio.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(ensaio.constData());
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

void setWriteFaultHookForTests(WriteFaultHook hook)
{
    QMutexLocker l(&mutexGancho());
    gancho() = std::move(hook);
}

} // namespace fs
