#include "platform/db/Database.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#if !defined(_WIN32)
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using namespace db;

// A small file with a flag row, as a locked budget carries one.
Database safetyFileWithFlag(const QString &path)
{
    Database d = Database::create(path);
    d.createTable({QStringLiteral("Propriedades"), {FieldDef::counter(QStringLiteral("ID")), FieldDef::text(QStringLiteral("Dados"))}, {}});
    Transaction t(d);
    for (int i = 0; i < 500; ++i)
        d.execute(fixtureDoor(), QStringLiteral("INSERT INTO Propriedades (Dados) VALUES (?)"), {QStringLiteral("row %1").arg(i)});
    d.execute(fixtureDoor(), QStringLiteral("UPDATE Propriedades SET Dados = 'True' WHERE ID = 12"));
    t.commit();
    return d;
}

QStringList safetyFolder(const TempDir &dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

TEST(FileSafety, AKilledCopyLeavesTheFinishedCopyOrNothing)
{
    TempDir dir;
    const QString source = dir.path(QStringLiteral("obra.bvx"));
    const QString copy = dir.path(QStringLiteral("obra - copia.bvx"));
    safetyFileWithFlag(source).close();
    const auto unlock = [](Database &c) {
        c.execute(fixtureDoor(), QStringLiteral("UPDATE Propriedades SET Dados = 'False' WHERE ID = 12"));
        killHereIfAsked("finishing");
    };
    for (const char *step : {"copied", "finishing", "before-rename"}) {
        EXPECT_TRUE(killedAtStep(step, [&] { Database::open(source, Database::Mode::ReadOnly).backupTo(copy, unlock); })) << step;
        EXPECT_FALSE(QFileInfo::exists(copy)) << step;
    }
    // The next copy finds the pieces the killed ones left and takes them away.
    Database::open(source, Database::Mode::ReadOnly).backupTo(copy, unlock);
    EXPECT_EQ(safetyFolder(dir), (QStringList{QStringLiteral("obra - copia.bvx"), QStringLiteral("obra.bvx")}));
    Database c = Database::open(copy, Database::Mode::ReadOnly);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Dados FROM Propriedades WHERE ID = 12")).toText(), QStringLiteral("False"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM Propriedades")).toLong(), 500);
}

TEST(FileSafety, AKilledCreateLeavesNothingTheNextCreateDoesNotRemove)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("Novo.bvx"));
    const auto build = [](Database &d) {
        d.createTable({QStringLiteral("T"), {FieldDef::counter(QStringLiteral("ID"))}, {}});
        d.execute(fixtureDoor(), QStringLiteral("INSERT INTO T DEFAULT VALUES"));
        killHereIfAsked("building");
    };
    for (const char *step : {"building", "before-rename", "building"})
        EXPECT_TRUE(killedAtStep(step, [&] { Database::createFile(path, build); })) << step;
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(safetyFolder(dir).isEmpty()) << "the killed creates leave their pieces";

    // A file being built by someone else stays.
    Database::createFile(path, [&](Database &d) {
        build(d);
        Database::removeLeftovers(dir.path());
        EXPECT_EQ(safetyFolder(dir).filter(QRegularExpression(QStringLiteral("\\.bvxtmp$"))).size(), 1);
    });
    EXPECT_EQ(safetyFolder(dir), QStringList{QStringLiteral("Novo.bvx")});
    EXPECT_EQ(Database::open(path).scalar(QStringLiteral("SELECT count(*) FROM T")).toLong(), 1);
}

// Only what a build out of sight leaves goes: ".<file>.<eight hex digits>.bvxtmp", its journal,
// its log and its marker; names that only look like one stay.
TEST(FileSafety, LeftoversAreTheBuildsOwnFilesAndNothingThatLooksLikeThem)
{
    TempDir dir;
    const QStringList sobras{QStringLiteral(".obra.bvx.0123abcd.bvxtmp"), QStringLiteral(".obra.bvx.0123abcd.bvxtmp-journal"),
                             QStringLiteral(".obra.bvx.0123abcd.bvxtmp-wal"), QStringLiteral(".a.b.89abcdef.bvxtmp-journal"),
                             QStringLiteral(".x.00000000.bvxtmp-lock")};
    const QStringList outros{QStringLiteral(".obra.bvx.0123ABCD.bvxtmp"), QStringLiteral("obra.bvx.0123abcd.bvxtmp"),
                             QStringLiteral(".obra.0123abc.bvxtmp"),      QStringLiteral("..0123abcd.bvxtmp"),
                             QStringLiteral(".obra.bvx.0123abcd.bvxtmp.old"), QStringLiteral(".obra.bvx.0123abcdbvxtmp"),
                             QStringLiteral("Novo.bvx")};
    for (const QString &nome : sobras + outros) {
        QFile f(dir.path(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(nome);
    }
    Database::removeLeftovers(dir.path());
    QStringList ficam = outros;
    std::sort(ficam.begin(), ficam.end());
    EXPECT_EQ(safetyFolder(dir).join(QLatin1Char(' ')), ficam.join(QLatin1Char(' ')));
}

TEST(FileSafety, AFileWhoseFirstWriteWasUndoneDoesNotOpenAsEmpty)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("meio.bvx"));
    const QString sound = dir.path(QStringLiteral("inteiro.bvx"));
    safetyFileWithFlag(sound).close();
    QFile(path).open(QIODevice::WriteOnly); // the empty file a copy starts from
    // A first write killed half-way: pages on the disk, the journal saying the file was empty.
    EXPECT_TRUE(killedAtStep("written", [&] {
        Database m = Database::create(dir.path(QStringLiteral("outro.db")));
        m.attach(path, QStringLiteral("novo"));
        m.executeScript(fixtureDoor(), QStringLiteral("PRAGMA novo.journal_mode = DELETE; PRAGMA novo.cache_size = 2"));
        m.beginTrans();
        m.execute(fixtureDoor(), QStringLiteral("CREATE TABLE novo.t (x)"));
        for (int i = 0; i < 400; ++i)
            m.execute(fixtureDoor(), QStringLiteral("INSERT INTO novo.t VALUES (?)"), {QString(500, QLatin1Char('x'))});
        killHereIfAsked("written");
    }));
    ASSERT_TRUE(QFileInfo::exists(path + QStringLiteral("-journal")));
    // Its first page reached the disk too, so the file looks like a database until the engine
    // undoes the write.
    {
        QFile from(sound);
        QFile to(path);
        ASSERT_TRUE(from.open(QIODevice::ReadOnly) && to.open(QIODevice::ReadWrite));
        to.write(from.read(4096));
    }
    for (const Database::Mode mode : {Database::Mode::ReadOnly, Database::Mode::ReadWrite}) {
        try {
            Database::open(path, mode);
            ADD_FAILURE() << "opened";
        } catch (const DbError &e) {
            EXPECT_EQ(e.code(), ErrorCode::NotADatabase);
        }
    }
}

#if !defined(_WIN32)

// Another account, where the tests can become one: they run as the administrator.
struct SafetyAccount
{
    uid_t uid = 0;
    gid_t gid = 0;
};

bool safetyOtherAccount(SafetyAccount &account)
{
    if (geteuid() != 0)
        return false;
    const passwd *pw = getpwnam("nobody");
    if (!pw || pw->pw_uid == 0)
        return false;
    account.uid = pw->pw_uid;
    account.gid = pw->pw_gid;
    return true;
}

// Runs work as the other account in a child; its exit code is the answer. The child lets go of
// every file it inherited but the pipes it is given, so that it holds only what it opens.
pid_t safetyStartAs(const SafetyAccount &account, std::initializer_list<int> keep, const std::function<int()> &work)
{
    const pid_t child = fork();
    if (child == 0) {
        for (int fd = 3; fd < 1024; ++fd)
            if (std::find(keep.begin(), keep.end(), fd) == keep.end())
                close(fd);
        if (setgroups(0, nullptr) != 0 || setgid(account.gid) != 0 || setuid(account.uid) != 0)
            ::_exit(99);
        ::_exit(work());
    }
    return child;
}

int safetyExitCode(pid_t child)
{
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// The other account holding the file open to read, from the moment start returns (true once it
// read the file's rows) until finish, which answers whether it ended well.
class SafetyReader
{
public:
    bool start(const SafetyAccount &account, const QString &path)
    {
        if (pipe(m_ready) != 0 || pipe(m_done) != 0)
            return false;
        m_child = safetyStartAs(account, {m_ready[1], m_done[0]}, [&] {
            try {
                Database theirs = Database::open(path, Database::Mode::ReadOnly);
                char c = theirs.scalar(QStringLiteral("SELECT count(*) FROM Propriedades")).toLong() == 500 ? 1 : 0;
                if (write(m_ready[1], &c, 1) != 1 || read(m_done[0], &c, 1) != 1)
                    return 2;
                return 0;
            } catch (...) {
                return 3;
            }
        });
        char c = 0;
        return read(m_ready[0], &c, 1) == 1 && c == 1;
    }
    bool finish()
    {
        const char c = 1;
        return write(m_done[1], &c, 1) == 1 && safetyExitCode(m_child) == 0;
    }
    ~SafetyReader()
    {
        for (int fd : {m_ready[0], m_ready[1], m_done[0], m_done[1]})
            if (fd >= 0)
                close(fd);
    }

private:
    int m_ready[2] = {-1, -1};
    int m_done[2] = {-1, -1};
    pid_t m_child = -1;
};

TEST(FileSafety, TheInUseMarkerIsSeenFromEveryAccountThatCanReadTheFile)
{
    SafetyAccount other;
    if (!safetyOtherAccount(other))
        GTEST_SKIP() << "needs the administrator's account and an unprivileged one to switch to";
    TempDir dir;
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString path = dir.path(QStringLiteral("partilhado.bvx"));
    safetyFileWithFlag(path).close();
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0644), 0);

    // Held here, with a umask that would keep everyone else out of a file made the usual way.
    const mode_t mask = umask(077);
    Database mine = Database::open(path);
    umask(mask);
    EXPECT_EQ(safetyExitCode(safetyStartAs(other, {}, [&] { return Database::isInUseElsewhere(path) ? 1 : 0; })), 1);

    // Held by the other account, which may only read the file: still seen here after our own
    // handle has gone, and the marker is not taken away from under it.
    SafetyReader holder;
    ASSERT_TRUE(holder.start(other, path));
    mine.close();
    EXPECT_TRUE(Database::isInUseElsewhere(path));
    EXPECT_TRUE(holder.finish());
    EXPECT_FALSE(Database::isInUseElsewhere(path));
}

TEST(FileSafety, AReaderWhoCannotWriteTheFolderStillKeepsMaintenanceAway)
{
    SafetyAccount other;
    if (!safetyOtherAccount(other))
        GTEST_SKIP() << "needs the administrator's account and an unprivileged one to switch to";
    TempDir dir;
    // The other account may read the folder and the file, and write neither: it cannot make the
    // marker beside the file.
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString path = dir.path(QStringLiteral("partilhado.bvx"));
    safetyFileWithFlag(path).close();
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0644), 0);

    SafetyReader reader;
    ASSERT_TRUE(reader.start(other, path)) << "the other account reads the file";
    // Seen before and beside our own handle, and once it has gone, as maintenance asks before it
    // starts.
    EXPECT_TRUE(Database::isInUseElsewhere(path));
    Database mine = Database::open(path);
    EXPECT_TRUE(Database::isInUseElsewhere(path, &mine));
    mine.close();
    EXPECT_TRUE(Database::isInUseElsewhere(path));
    EXPECT_TRUE(reader.finish());
    EXPECT_FALSE(Database::isInUseElsewhere(path));
}

TEST(FileSafety, EveryHandleCountsButTheOneThatAsksAndAskingDropsNoLockOfTheEngine)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("obra.bvx"));
    safetyFileWithFlag(path).close();
    EXPECT_FALSE(Database::isInUseElsewhere(path));
    Database a = Database::open(path, Database::Mode::ReadOnly);
    Database b = Database::open(path, Database::Mode::ReadOnly);
    EXPECT_TRUE(Database::isInUseElsewhere(path, &a));
    b.close();
    EXPECT_FALSE(Database::isInUseElsewhere(path, &a));
    EXPECT_TRUE(Database::isInUseElsewhere(path));

    // A write under way keeps the engine's lock on the file while other handles come, go and ask:
    // another process still finds it there.
    Database c = Database::open(path);
    c.beginTrans();
    c.execute(fixtureDoor(), QStringLiteral("UPDATE Propriedades SET Dados = 'x' WHERE ID = 1"));
    Database::isInUseElsewhere(path);
    a.close();
    Database::open(path, Database::Mode::ReadOnly).close();
    const pid_t child = fork();
    if (child == 0) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        struct flock fl = {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = 0x40000001; // the engine's reserved-lock byte
        fl.l_len = 1;
        ::_exit(fd >= 0 && fcntl(fd, F_GETLK, &fl) == 0 && fl.l_type != F_UNLCK ? 1 : 0);
    }
    EXPECT_EQ(safetyExitCode(child), 1);
    c.commitTrans();
    c.close();
    EXPECT_FALSE(Database::isInUseElsewhere(path));
}

#endif

} // namespace
