// The server's engine: each connection one session of libpq's with the server, set up for the
// layer's rules (reads unless a transaction writes, dates in the stored form, the firm's schema
// first); every statement prepared once per connection under a name of its own, its values
// bound, its columns described by the server; the doors' checks made on the server's own plan of
// the statement; each exchange bounded in time, a link that stays silent given up as lost. The
// catalogue's answers (tables, keys, columns) are kept while the schema stays as it was.

#include "platform/db/server/ServerEngine.h"

#include "platform/db/Connection.h"
#include "platform/db/FieldTypes.h"
#include "platform/db/sqlite/EngineSetup.h"
#include "platform/db/server/ServerLibrary.h"
#include "platform/db/server/ServerTls.h"
#include "platform/secrets/SecretStore.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <utility>

namespace db {

namespace {

std::atomic<quint64> serverExchangesMade{0};
thread_local quint64 serverExchangesMadeHere = 0;
std::atomic<quint64> serverSessionsMade{0};

// The collation every text field compares and sorts with: case never matters, accents do, as in
// the files' own (compareText); the statements name it as the files' engine does (UNOCASE, and
// its ASCII-only NOCASE, which the server's serves as well).
const QString kServerTextCollation = QStringLiteral("bvx_texto");
const char *const kServerCollations[] = {"bvx_texto", "unocase", "nocase"};

QString serverText(const char *p)
{
    return QString::fromUtf8(p ? p : "");
}

DbError serverLostError()
{
    return DbError(ErrorCode::ConnectionLost, QStringLiteral("The connection to the database server was lost."));
}

bool serverIsLost(Connection &c)
{
    ServerLink &l = *c.server;
    if (!l.lost && pq.PQstatus(l.pg) == CONNECTION_BAD)
        l.lost = true;
    return l.lost;
}

// Throws the layer's error for what the server answered; r may be null (nothing came back).
[[noreturn]] void serverThrow(Connection &c, const PGresult *r, const QString &sql)
{
    ServerLink &l = *c.server;
    const char *state = r ? pq.PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const QString code = serverText(state);
    if (serverIsLost(c) || code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01")
        || code == QLatin1String("57P02") || code == QLatin1String("57P03")) {
        l.lost = true;
        throw serverLostError();
    }
    const QString msg = r ? serverText(pq.PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)) : serverText(pq.PQerrorMessage(l.pg)).trimmed();
    const QString text = sql.isEmpty() ? msg : msg + QStringLiteral(" [") + sql + QLatin1Char(']');
    const QString constraint = r ? serverText(pq.PQresultErrorField(r, PG_DIAG_CONSTRAINT_NAME)) : QString();
    const QString column = r ? serverText(pq.PQresultErrorField(r, PG_DIAG_COLUMN_NAME)) : QString();
    if (code == QLatin1String("23514")) {
        if (constraint.startsWith(QLatin1String("l:")))
            throw DbError(ErrorCode::TextTooLong, text, constraint.mid(2));
        if (constraint.startsWith(QLatin1String("z:")))
            throw DbError(ErrorCode::ZeroLength, text, constraint.mid(2));
        if (constraint.startsWith(QLatin1String("t:")))
            throw DbError(ErrorCode::WrongType, text, constraint.mid(2));
        throw DbError(ErrorCode::Other, text, constraint);
    }
    if (code == QLatin1String("23502"))
        throw DbError(ErrorCode::Required, text, column);
    if (code == QLatin1String("23505"))
        throw DbError(ErrorCode::Duplicate, text, constraint);
    if (code == QLatin1String("23503"))
        throw DbError(msg.contains(QLatin1String("still referenced")) ? ErrorCode::RelatedRecords : ErrorCode::MissingParent, text, constraint);
    // A database the server keeps for reading, or a role granted only reads: its user is told
    // that it may only read there.
    if (code == QLatin1String("25006"))
        throw DbError(ErrorCode::ReadOnly, text).withServerRefused(serverRefusedBy(l.address, ServerRefusal::ReadOnlyRole));
    // Another user's lock held past the busy timeout, or a write that met another's (which the
    // save that made it begins again, within the busy timeout): nothing was written, and the same
    // action again may pass, as with a file another user holds.
    if (code == QLatin1String("55P03"))
        throw DbError(ErrorCode::Busy, text).fromServer();
    if (code == QLatin1String("40001") || code == QLatin1String("40P01"))
        throw std::move(DbError(ErrorCode::Busy, text).markMetAnotherWrite()).fromServer();
    // A write refused to a role its administrator let read: it may only read.
    static const QRegularExpression writing(QStringLiteral("^\\s*(INSERT|UPDATE|DELETE)\\b"), QRegularExpression::CaseInsensitiveOption);
    if (code == QLatin1String("42501") && ((c.depth > 0 && !l.readTransaction) || writing.match(sql).hasMatch()))
        throw DbError(ErrorCode::NoRight, text).withServerRefused(serverRefusedBy(l.address, ServerRefusal::ReadOnlyRole));
    // The server had no room at that moment for what the transaction asked of it (its locks, or
    // another program's serializable transactions filling what the server keeps of them): the
    // server undid the transaction whole, and the same begun again passes once the room is back.
    if (code == QLatin1String("53200"))
        throw std::move(DbError(ErrorCode::Busy, text).markMetAnotherWrite()).fromServer();
    if (code == QLatin1String("42501"))
        throw DbError(ErrorCode::NoRight, text);
    // The check its first statement carried found the schema gone since the connection last saw
    // it: the open fails as an open of a schema the server lacks does.
    if (code == QLatin1String("42P01") && !l.address.schema.isEmpty() && l.catalogueMark.startsWith("0:"))
        throw DbError(ErrorCode::CantOpen, QStringLiteral("Could not open \"%1\".").arg(serverWhere(l.address)),
                      QStringLiteral("the server's database has no schema \"%1\"").arg(l.address.schema))
            .withServerRefused(serverRefusedBy(l.address, ServerRefusal::MissingSchema));
    if (code == QLatin1String("42P01"))
        throw DbError(ErrorCode::NoSuchTable, text);
    if (code == QLatin1String("42703"))
        throw DbError(ErrorCode::NoSuchField, text);
    if (code == QLatin1String("42601"))
        throw DbError(ErrorCode::Syntax, text);
    if (code == QLatin1String("42P07") || code == QLatin1String("42710"))
        throw DbError(ErrorCode::Duplicate, text);
    if (code == QLatin1String("22001"))
        throw DbError(ErrorCode::TextTooLong, text, column);
    if (code.startsWith(QLatin1String("22")))
        throw DbError(ErrorCode::WrongType, text, column);
    throw DbError(ErrorCode::Other, text);
}

struct ServerResult
{
    PGresult *r = nullptr;
    ~ServerResult()
    {
        if (r)
            pq.PQclear(r);
    }
    bool ok() const
    {
        const ExecStatusType s = pq.PQresultStatus(r);
        return r && (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK);
    }
};

void serverSendDeferred(Connection &c);

// One statement of the layer's own with values, read or written as the session stands, after the
// writes deferred before it.
void serverOwn(Connection &c, const QString &sql, ServerResult &out, const std::vector<QByteArray> &values = {})
{
    serverSendDeferred(c);
    std::vector<const char *> p;
    for (const QByteArray &v : values)
        p.push_back(v.constData());
    const QByteArray q = sql.toUtf8();
    out.r = serverSent(serverExecParams(*c.server, q.constData(), int(p.size()), p.data()));
    if (!out.ok())
        serverThrow(c, out.r, sql);
}

void serverSimple(Connection &c, const char *sql)
{
    ServerResult r;
    r.r = serverSent(serverExec(*c.server, sql));
    if (!r.ok())
        serverThrow(c, r.r, QString::fromLatin1(sql));
}

// The texts given to the server for the values: each in the form the server reads for any type
// the statement's place asks, so that one bound number reads as a number, a tick or a text.
void serverValueText(const Value &v, QByteArray &out, bool &null)
{
    null = false;
    switch (v.type()) {
    case Value::Type::Null: null = true; out.clear(); return;
    case Value::Type::Long: out = QByteArray::number(v.toLong()); return;
    case Value::Type::Double: out = QByteArray::number(v.toDouble(), 'g', 17); return;
    case Value::Type::Boolean: out = v.toBool() ? QByteArrayLiteral("1") : QByteArrayLiteral("0"); return;
    case Value::Type::Date:
    case Value::Type::Text: out = v.toText().toUtf8(); return;
    }
}

// Whether the word at i of sql is word, alone (case ignored).
bool serverWordAt(const QString &sql, qsizetype i, QLatin1String word)
{
    const auto letra = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    const qsizetype fim = i + word.size();
    return fim <= sql.size() && (i == 0 || !letra(sql[i - 1])) && QStringView(sql).mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0
           && (fim == sql.size() || !letra(sql[fim]));
}

// Where a quoted text, a quoted name or a comment that starts at i of sql ends; i when none does.
qsizetype serverPastQuoted(const QString &sql, qsizetype i)
{
    const qsizetype n = sql.size();
    const QChar ch = sql[i];
    if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
        qsizetype end = i + 1;
        while (end < n) {
            if (sql[end] == ch) {
                if (end + 1 < n && sql[end + 1] == ch) {
                    end += 2;
                    continue;
                }
                break;
            }
            ++end;
        }
        return std::min(end + 1, n);
    }
    if (QStringView(sql).mid(i, 2) == QLatin1String("--")) {
        const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
        return end < 0 ? n : end;
    }
    if (QStringView(sql).mid(i, 2) == QLatin1String("/*")) {
        const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    return i;
}

// Where the pattern of the LIKE whose word ends at i ends, when it names no ESCAPE of its own; -1
// when it does. The pattern takes in whatever binds tighter than LIKE (||, arithmetic, a cast, a
// call, brackets and a CASE closed again) and ends at what binds looser (AND, a comparison, IS,
// another LIKE), at a word that ends an expression, and at a comma or a bracket it did not open.
qsizetype serverLikePatternEnd(const QString &sql, qsizetype i)
{
    static const QStringList ends = {
        QStringLiteral("and"),    QStringLiteral("or"),     QStringLiteral("not"),       QStringLiteral("is"),
        QStringLiteral("isnull"), QStringLiteral("notnull"), QStringLiteral("between"),  QStringLiteral("in"),
        QStringLiteral("like"),   QStringLiteral("ilike"),  QStringLiteral("similar"),   QStringLiteral("glob"),
        QStringLiteral("then"),   QStringLiteral("else"),   QStringLiteral("end"),       QStringLiteral("when"),
        QStringLiteral("from"),   QStringLiteral("where"),  QStringLiteral("group"),     QStringLiteral("order"),
        QStringLiteral("having"), QStringLiteral("limit"),  QStringLiteral("offset"),    QStringLiteral("union"),
        QStringLiteral("except"), QStringLiteral("intersect"), QStringLiteral("asc"),    QStringLiteral("desc"),
        QStringLiteral("as"),     QStringLiteral("on"),     QStringLiteral("join"),      QStringLiteral("inner"),
        QStringLiteral("left"),   QStringLiteral("right"),  QStringLiteral("full"),      QStringLiteral("cross"),
        QStringLiteral("natural"), QStringLiteral("using"), QStringLiteral("window"),    QStringLiteral("returning"),
        QStringLiteral("escape"), QStringLiteral("set"),    QStringLiteral("values"),    QStringLiteral("select")};
    const auto letra = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    const qsizetype n = sql.size();
    qsizetype depth = 0;
    qsizetype last = i;
    qsizetype k = i;
    while (k < n) {
        const QChar ch = sql[k];
        if (ch.isSpace()) {
            ++k;
            continue;
        }
        if (const qsizetype past = serverPastQuoted(sql, k); past != k) {
            if (ch == QLatin1Char('\'') || ch == QLatin1Char('"'))
                last = past;
            k = past;
            continue;
        }
        if (letra(ch)) {
            qsizetype e = k;
            while (e < n && letra(sql[e]))
                ++e;
            const QString word = sql.mid(k, e - k).toLower();
            if (word == QLatin1String("case")) {
                ++depth;
            } else if (depth > 0 && word == QLatin1String("end")) {
                --depth;
            } else if (depth == 0 && ends.contains(word)) {
                return word == QLatin1String("escape") ? -1 : last;
            }
            k = last = e;
            continue;
        }
        if (ch == QLatin1Char('(')) {
            ++depth;
        } else if (ch == QLatin1Char(')')) {
            if (depth == 0)
                return last;
            --depth;
        } else if (depth == 0 && (ch == QLatin1Char(',') || ch == QLatin1Char(';') || ch == QLatin1Char('=') || ch == QLatin1Char('<')
                                  || ch == QLatin1Char('>') || (ch == QLatin1Char('!') && k + 1 < n && sql[k + 1] == QLatin1Char('=')))) {
            return last;
        }
        k = last = k + 1;
    }
    return last;
}

// The statement with the files' placeholders (?) written as the server's ($1, $2, …), read
// past strings, quoted names and comments, and its quoted names as the server keeps them. A LIKE
// that names no ESCAPE gets an empty one after its whole pattern, whether a value, a text or an
// expression that builds one ('%' || ?): a backslash in the pattern is then an ordinary
// character, as on the files, where the server's own would take it for an escape.
QString serverPlaceholders(const QString &sql, int &count)
{
    QString out;
    out.reserve(sql.size() + 8);
    count = 0;
    const qsizetype n = sql.size();
    std::vector<qsizetype> escapes; // where an ESCAPE '' goes, in the statement's own positions
    const auto escapesAt = [&](qsizetype i) {
        for (auto at = std::find(escapes.begin(), escapes.end(), i); at != escapes.end(); at = std::find(escapes.begin(), escapes.end(), i)) {
            out += QStringLiteral(" ESCAPE ''");
            escapes.erase(at);
        }
    };
    for (qsizetype i = 0; i < n;) {
        escapesAt(i);
        const QChar ch = sql[i];
        if (serverWordAt(sql, i, QLatin1String("like"))) {
            out += sql.mid(i, 4);
            i += 4;
            if (const qsizetype end = serverLikePatternEnd(sql, i); end >= 0)
                escapes.push_back(end);
            continue;
        }
        if (const qsizetype end = serverPastQuoted(sql, i); end != i) {
            // The server's tables and fields are named in lower case (serverName): a name quoted
            // in any case finds them, as it does on a file.
            out += ch == QLatin1Char('"') ? sql.mid(i, end - i).toLower() : sql.mid(i, end - i);
            i = end;
        } else if (ch == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++count);
            ++i;
        } else {
            out += ch;
            ++i;
        }
    }
    escapesAt(n);
    return out;
}

// What a door that lets only some writes through finds in the server's plan of the statement,
// empty when it lets it through. A statement the server shows no plan of (a schema change) writes
// what no such door lets through; a plan the server fails to make is its error, as it says it.
// The plan is only made, never run.
QByteArray serverDoorPlan(const ServerPrepared &p)
{
    QByteArray args;
    for (int i = 0; i < p.parameters; ++i)
        args += i ? QByteArrayLiteral(", NULL") : QByteArrayLiteral("NULL");
    return QByteArrayLiteral("EXPLAIN (VERBOSE, FORMAT JSON) EXECUTE ") + p.name + (p.parameters ? '(' + args + ')' : QByteArray());
}

// The verdict on the plan the server answered (serverDoorPlan).
QString serverDoorVerdict(Connection &c, const PGresult *answer, const DoorCheck &door)
{
    QString plan;
    for (int i = 0; i < pq.PQntuples(answer); ++i)
        plan += serverText(pq.PQgetvalue(answer, i, 0));
    QString refused;
    const std::function<void(const QJsonValue &)> walk = [&](const QJsonValue &v) {
        if (!refused.isEmpty())
            return;
        if (v.isArray()) {
            for (const QJsonValue &e : v.toArray())
                walk(e);
            return;
        }
        if (!v.isObject())
            return;
        const QJsonObject o = v.toObject();
        if (o.value(QLatin1String("Node Type")).toString() == QLatin1String("ModifyTable")) {
            const QString op = o.value(QLatin1String("Operation")).toString();
            const QString table = o.value(QLatin1String("Relation Name")).toString();
            const QString schema = o.value(QLatin1String("Schema")).toString();
            const bool replaces = o.value(QLatin1String("Conflict Resolution")).toString() == QLatin1String("UPDATE");
            switch (door.kind) {
            case WriteDoor::Kind::NewRecord:
                if (op != QLatin1String("Insert"))
                    refused = (op == QLatin1String("Update") ? QStringLiteral("updates rows of \"%1\"") : QStringLiteral("deletes rows of \"%1\"")).arg(table);
                else if (replaces)
                    refused = QStringLiteral("can replace rows that exist in \"%1\"").arg(table);
                break;
            case WriteDoor::Kind::ConfirmedDelete:
                if (op != QLatin1String("Delete"))
                    refused = (op == QLatin1String("Insert") ? QStringLiteral("inserts rows into \"%1\"") : QStringLiteral("updates rows of \"%1\"")).arg(table);
                break;
            case WriteDoor::Kind::Scratch:
                if (!schema.startsWith(QLatin1String("pg_temp")))
                    refused = QStringLiteral("writes to the tables of \"%1\"").arg(c.server->address.database);
                break;
            default: break;
            }
        }
        for (auto it = o.begin(); it != o.end(); ++it)
            if (it.value().isArray() || it.value().isObject())
                walk(it.value());
    };
    const QJsonArray plans = QJsonDocument::fromJson(plan.toUtf8()).array();
    // A statement with no plan is a change of the schema, which the server explains without
    // showing what it changes.
    for (const QJsonValue &p : plans)
        if (!p.isObject() || !p.toObject().contains(QLatin1String("Plan")))
            return QStringLiteral("changes the schema of \"%1\"").arg(c.server->address.database);
    walk(plans);
    return refused;
}

QString serverDoorRefusal(Connection &c, const ServerPrepared &p, const DoorCheck &door, const QString &statement)
{
    ServerResult r;
    r.r = serverSent(serverExec(*c.server, serverDoorPlan(p).constData()));
    // The server could not say what the statement writes (a table gone since it was prepared, a
    // right missing): that is its own answer, and no verdict on the statement.
    if (!r.ok())
        serverThrow(c, r.r, statement);
    return serverDoorVerdict(c, r.r, door);
}

} // namespace

quint64 serverExchanges()
{
    return serverExchangesMade.load(std::memory_order_relaxed);
}

quint64 serverExchangesOnThisThread()
{
    return serverExchangesMadeHere;
}

namespace {
std::atomic<quint64> serverSchemaChangesMade{0};
} // namespace

quint64 serverSchemaChanges()
{
    return serverSchemaChangesMade.load(std::memory_order_relaxed);
}

void serverSchemaChangedHere()
{
    serverSchemaChangesMade.fetch_add(1, std::memory_order_relaxed);
}

quint64 serverConnectionsMade()
{
    return serverSessionsMade.load(std::memory_order_relaxed);
}

// Every statement or command sent to the server is one exchange with it, what a benchmark prints.
PGresult *serverSent(PGresult *r)
{
    serverExchangesMade.fetch_add(1, std::memory_order_relaxed);
    ++serverExchangesMadeHere;
    return r;
}

namespace {

std::atomic<int> serverSilenceBound{20000};

ServerWaitObserver *serverWaitObserver = nullptr;
std::function<qint64()> serverWaitClockForTests;

qint64 serverWaitClock()
{
    return serverWaitClockForTests ? serverWaitClockForTests() : busyClock();
}

// What the thread's waits for servers' answers have held it in each work not yet done, and the
// observer told of them with the server it was told of. A work is what one event of the thread's
// event loop runs: it is done when that loop is about to wait again (serverLoopWaits). A loop run
// inside it (the keyring's answer, a question's) makes works of its own of what its events run, and
// its waiting ends only those: the work around it goes on. A work made before any loop ran (the
// start) lasts until the program says it is done (serverWorkDone). Each has a number of its own.
struct ServerWork
{
    int loop = 0; // the depth of the event loop whose event it is
    qint64 ms = 0;
    quint64 number = 0;
};
struct ServerHeld
{
    std::vector<ServerWork> works; // the outermost first
    quint64 numbered = 0;
    ServerWaitObserver *told = nullptr;
    int toldLoop = 0; // the loop of the work the observer was told for
    std::optional<ServerAddress> server;
};
thread_local ServerHeld serverHeld;
// The work a thread asks for when it works for another thread's (a login begun ahead).
thread_local std::optional<ServerWorkMark> serverWorkingFor;

int serverLoopDepth()
{
    return QThread::currentThread()->loopLevel();
}

// The thread's work at the loop's depth: a work of a deeper loop still there (its loop ended
// while its event ran, as a modal window's Ok ends it) goes on as this one, its waits and its
// notice with it.
ServerWork &serverWorkAt(int loop)
{
    ServerHeld &h = serverHeld;
    qint64 deeper = 0;
    while (!h.works.empty() && h.works.back().loop > loop) {
        deeper += h.works.back().ms;
        h.works.pop_back();
    }
    if (h.works.empty() || h.works.back().loop < loop)
        h.works.push_back({loop, 0, ++h.numbered});
    h.works.back().ms += deeper;
    if (h.told && h.toldLoop > loop)
        h.toldLoop = loop;
    return h.works.back();
}

// One wait for an answer of the server's, from its sending to its answer or its link given up.
// Once the thread's waits since its work began have lasted, in all, what a user notices, however
// many short ones make it up, the observer is told which server the program waits on, once; the
// end is told when the work is done (serverLoopWaits, serverWorkDone), so that the waits in between
// show as one. The observer is in no wait of its own: a wait it caused would not be told.
class ServerWait
{
public:
    explicit ServerWait(const ServerLink &l) : ServerWait(l.address) {}
    explicit ServerWait(const ServerAddress &a) : m_address(a), m_start(serverWaitClock()) {}
    ~ServerWait()
    {
        if (!untold && !telling && serverWaitObserver)
            serverWorkAt(serverLoopDepth()).ms += std::max<qint64>(0, serverWaitClock() - m_start);
    }
    ServerWait(const ServerWait &) = delete;
    ServerWait &operator=(const ServerWait &) = delete;

    // Tells the observer once the thread has been held long enough; answers how long until it
    // has (-1: told already, or nobody to tell).
    qint64 check()
    {
        if (serverHeld.told || !serverWaitObserver || telling || untold)
            return -1;
        const int loop = serverLoopDepth();
        const qint64 left = kServerWaitNoticeMs - (serverWorkAt(loop).ms + serverWaitClock() - m_start);
        if (left > 0)
            return left;
        serverHeld.told = serverWaitObserver;
        serverHeld.toldLoop = loop;
        serverHeld.server = m_address;
        telling = true;
        serverHeld.told->serverWaitBegins(m_address);
        telling = false;
        return -1;
    }

    // The thread works for another, which tells the program of the wait itself.
    static thread_local bool untold;
    // The observer is being told: nothing it does is a wait of the program's.
    static thread_local bool telling;

private:
    const ServerAddress &m_address;
    const qint64 m_start;
};

thread_local bool ServerWait::telling = false;
thread_local bool ServerWait::untold = false;

// The works of loops at depth loop or deeper are done: what they held counts no more, and a
// notice told for one of them is told its end.
void serverWorksDone(int loop)
{
    ServerHeld &h = serverHeld;
    while (!h.works.empty() && h.works.back().loop >= loop)
        h.works.pop_back();
    if (!h.told || h.toldLoop < loop)
        return;
    ServerWaitObserver *told = std::exchange(h.told, nullptr);
    // The one told of the beginning, while it stays the program's.
    if (told == serverWaitObserver && h.server) {
        ServerWait::telling = true;
        told->serverWaitEnds(*h.server);
        ServerWait::telling = false;
    }
    h.server.reset();
}

// Waits for the server to say something, no longer than the link may stay silent; the notice of
// a long wait is given meanwhile, on time.
bool serverHeard(PGconn *pg, ServerWait &wait)
{
    pollfd socket{};
    socket.fd = pq.PQsocket(pg);
    socket.events = POLLIN;
    const qint64 bound = serverSilenceBound.load();
    const qint64 since = busyClock();
    for (;;) {
        const qint64 silent = busyClock() - since;
        const qint64 notice = wait.check();
        if (silent >= bound)
            return false;
        const qint64 timeout = notice < 0 ? bound - silent : std::min(bound - silent, notice);
        const int n = ::poll(&socket, 1, int(timeout));
        if (n < 0 && errno == EINTR)
            continue;
        if (n != 0) {
            wait.check();
            return true;
        }
    }
}

// The next result of what was sent, waited for within the link's bound; a link silent past it is
// cut, and the result is then the client library's own error.
PGresult *serverNextResult(PGconn *pg, ServerWait &wait)
{
    while (pq.PQisBusy(pg)) {
        if (!serverHeard(pg, wait))
            ::shutdown(pq.PQsocket(pg), SHUT_RDWR);
        if (!pq.PQconsumeInput(pg))
            break;
    }
    return pq.PQgetResult(pg);
}

// What was sent is answered, as libpq's own waiting calls answer it (the last result), or the link
// is given up: one silent past the bound is cut, and the connection is then lost as one the
// server closed (nothing of a transaction under way was committed). The wait is timed from
// before the statement is sent: an answer that comes before the waiting starts has still been
// waited for.
template<class Send>
PGresult *serverAnswer(ServerLink &l, Send send)
{
    serverPartsSettle(l);
    ServerWait wait(l);
    if (!send())
        return nullptr;
    PGconn *pg = l.pg;
    PGresult *last = nullptr;
    for (;;) {
        PGresult *r = serverNextResult(pg, wait);
        if (!r)
            return last;
        pq.PQclear(last);
        last = r;
        if (pq.PQstatus(pg) == CONNECTION_BAD) {
            while (PGresult *rest = pq.PQgetResult(pg))
                pq.PQclear(rest);
            return last;
        }
    }
}

} // namespace

ServerBatch::~ServerBatch()
{
    for (PGresult *r : m_answers)
        pq.PQclear(r);
}

int ServerBatch::command(QByteArray sql, int n, const char *const *values)
{
    m_texts.push_back(std::move(sql));
    const char *text = m_texts.back().constData();
    return add([this, text, n, values] { return pq.PQsendQueryParams(m_link.pg, text, n, nullptr, values, nullptr, nullptr, 0); });
}

int ServerBatch::prepare(const QByteArray &name, const QByteArray &sql, int n)
{
    return add([this, &name, &sql, n] { return pq.PQsendPrepare(m_link.pg, name.constData(), sql.constData(), n, nullptr); });
}

int ServerBatch::describe(const QByteArray &name)
{
    return add([this, &name] { return pq.PQsendDescribePrepared(m_link.pg, name.constData()); });
}

int ServerBatch::run(const QByteArray &name, int n, const char *const *values, bool binary)
{
    return add([this, &name, n, values, binary] {
        return pq.PQsendQueryPrepared(m_link.pg, name.constData(), n, values, nullptr, nullptr, binary ? 1 : 0);
    });
}

int ServerBatch::add(std::function<int()> send)
{
    m_sends.push_back(std::move(send));
    return int(m_sends.size()) - 1;
}

void ServerBatch::send(int open)
{
    serverPartsSettle(m_link);
    if (m_counted)
        serverSent(nullptr);
    PGconn *pg = m_link.pg;
    for (PGresult *r : m_answers)
        pq.PQclear(r);
    // What the connection owes of its check goes first, then what began or ended a transaction or
    // a part of one since the last exchange.
    const ServerCheckAhead ahead = serverCheckAhead(m_link);
    const char *const schema[] = {ahead.schema.constData(), ahead.known.constData()};
    std::vector<QByteArray> begin = std::exchange(m_link.controlUnsent, {});
    std::vector<std::function<int()>> sends;
    for (int i = 0; i < int(ahead.statements.size()); ++i)
        sends.push_back([&, i] {
            const int values = i == ahead.tables ? 2 : i == ahead.mark ? 1 : 0;
            return pq.PQsendQueryParams(pg, ahead.statements[std::size_t(i)].constData(), values, nullptr,
                                        values > 0 ? schema : nullptr, nullptr, nullptr, 0);
        });
    for (const QByteArray &b : begin)
        sends.push_back([&] { return pq.PQsendQueryParams(pg, b.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0); });
    sends.insert(sends.end(), m_sends.begin(), m_sends.end());
    std::vector<PGresult *> answers(sends.size(), nullptr);
    const std::size_t front = ahead.statements.size() + begin.size();
    // The answers to the batch's own statements, whatever else it carried: what failed of that is
    // told as the failure of the first, which it left unrun.
    const auto keep = [&] {
        if (!ahead.empty())
            serverCheckAnswered(m_link, ahead, answers);
        for (std::size_t i = 0; i < front; ++i) {
            const ExecStatusType st = pq.PQresultStatus(answers[i]);
            if (answers[i] && st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && front < answers.size()) {
                std::swap(answers[i], answers[front]);
                break;
            }
        }
        for (std::size_t i = 0; i < front; ++i)
            pq.PQclear(answers[i]);
        m_answers.assign(answers.begin() + std::ptrdiff_t(front), answers.end());
    };
    ServerWait wait(m_link);
    if (!pq.PQenterPipelineMode(pg))
        return keep();
    std::size_t sent = 0;
    while (sent < sends.size() && sends[sent]())
        ++sent;
    bool synced = pq.PQpipelineSync(pg) == 1;
    const std::size_t waited = open > 0 && sent == sends.size() ? sent - std::min(sent, std::size_t(open)) : sent;
    // Each statement's answers end with a null; the batch's with the mark of its end, once the
    // server has set aside whatever a failure left unrun.
    for (std::size_t i = 0; synced && i < waited; ++i) {
        while (PGresult *r = serverNextResult(pg, wait)) {
            pq.PQclear(answers[i]);
            answers[i] = r;
            if (pq.PQstatus(pg) == CONNECTION_BAD)
                return keep();
        }
    }
    if (synced && waited < sent)
        return keep();
    if (synced) {
        PGresult *end = serverNextResult(pg, wait);
        synced = pq.PQresultStatus(end) == PGRES_PIPELINE_SYNC;
        pq.PQclear(end);
    }
    // A batch whose end never came back leaves the connection half-way through it: it is given up
    // as lost, as a link that went silent is.
    if (!synced || !pq.PQexitPipelineMode(pg))
        ::shutdown(pq.PQsocket(pg), SHUT_RDWR);
    keep();
}

bool ServerBatch::ok(int i) const
{
    const ExecStatusType s = pq.PQresultStatus(answer(i));
    return answer(i) && (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK);
}

int ServerBatch::failed() const
{
    for (int i = 0; i < int(m_sends.size()); ++i)
        if (!ok(i))
            return i;
    return -1;
}

PGresult *ServerBatch::take(int i)
{
    return std::exchange(m_answers[std::size_t(i)], nullptr);
}

namespace {

// Whether the connection owes something of its check before its next statements.
bool serverOwesCheck(const ServerLink &l)
{
    return (l.checkPending || l.resetPending || !l.sessionUnsent.empty()) && l.pg && pq.PQtransactionStatus(l.pg) == PQTRANS_IDLE;
}

} // namespace

PGresult *serverExec(ServerLink &l, const char *sql)
{
    // A text of several statements goes as one, which takes no values and runs as one transaction:
    // the check it owes (whose mark takes one) goes first, alone.
    serverPartsSettle(l);
    if (serverOwesCheck(l)) {
        ServerBatch b(l);
        b.send();
    }
    if (!l.controlUnsent.empty()) {
        QByteArray text;
        for (const QByteArray &b : std::exchange(l.controlUnsent, {}))
            text += b + QByteArrayLiteral("; ");
        text += sql;
        return serverAnswer(l, [&] { return pq.PQsendQuery(l.pg, text.constData()); });
    }
    return serverAnswer(l, [&] { return pq.PQsendQuery(l.pg, sql); });
}

PGresult *serverExecParams(ServerLink &l, const char *sql, int n, const char *const *values)
{
    serverPartsSettle(l);
    if (!l.controlUnsent.empty() || serverOwesCheck(l)) {
        ServerBatch b(l, false);
        b.command(sql, n, values);
        b.send();
        return b.take(0);
    }
    return serverAnswer(l, [&] { return pq.PQsendQueryParams(l.pg, sql, n, nullptr, values, nullptr, nullptr, 0); });
}

void serverCheckNow(Connection &c)
{
    ServerLink &l = *c.server;
    serverPartsSettle(l);
    if (!serverOwesCheck(l))
        return;
    serverEnsure(c);
    ServerBatch b(l);
    b.send();
    if (serverIsLost(c))
        throw serverLostError();
}

void setServerWaitObserver(ServerWaitObserver *observer)
{
    serverWaitObserver = observer;
    // What held the thread before anyone was there to tell is no work of the one told now.
    for (ServerWork &w : serverHeld.works)
        w.ms = 0;
}

void serverWorkDone()
{
    serverWorksDone(std::numeric_limits<int>::min());
}

void serverLoopWaits()
{
    serverWorksDone(serverLoopDepth());
}

ServerWorkMark serverWorkNow()
{
    if (serverWorkingFor)
        return *serverWorkingFor;
    return {std::this_thread::get_id(), serverWorkAt(serverLoopDepth()).number};
}

bool serverWorkGoesOn(const ServerWorkMark &work)
{
    // A thread working for another's work is in it while it works for it.
    if (serverWorkingFor)
        return work.number != 0 && serverWorkingFor->thread == work.thread && serverWorkingFor->number == work.number;
    if (work.number == 0 || work.thread != std::this_thread::get_id())
        return false;
    const std::vector<ServerWork> &works = serverHeld.works;
    return std::any_of(works.begin(), works.end(), [&](const ServerWork &w) { return w.number == work.number; });
}

ServerWorkingFor::ServerWorkingFor(const ServerWorkMark &work) : m_before(serverWorkingFor)
{
    serverWorkingFor = work;
}

ServerWorkingFor::~ServerWorkingFor()
{
    serverWorkingFor = m_before;
}

ServerWaitObserver *serverWaitObserverInstalled()
{
    return serverWaitObserver;
}

void setServerWaitClockForTests(std::function<qint64()> clock)
{
    serverWaitClockForTests = std::move(clock);
}

ServerWaitsUntold::ServerWaitsUntold() : m_before(ServerWait::untold)
{
    ServerWait::untold = true;
}

ServerWaitsUntold::~ServerWaitsUntold()
{
    ServerWait::untold = m_before;
}

void serverWaitOn(const ServerAddress &address, const std::function<bool(qint64)> &doneWithin)
{
    ServerWait wait(address);
    while (!doneWithin(wait.check())) {
    }
    wait.check();
}

void setServerSilenceForTests(int ms)
{
    serverSilenceBound.store(ms);
}

namespace {

// The bounds of the link itself, given to each connection as it is made (in place of the same
// settings given before): the system's checks of
// a link idle for a quarter of the bound, sent data unanswered for the whole of it, and a
// statement the server runs past most of it ended by the server, so that its answer comes first.
// A login the link does not answer is given up within the silence bound too (libpq waits two
// seconds at least).
int serverConnectSeconds()
{
    return std::clamp(serverSilenceBound.load() / 1000, 2, 10);
}

void serverAppendLinkBounds(std::vector<const char *> &keys, std::vector<const char *> &values, std::vector<QByteArray> &kept)
{
    const int bound = serverSilenceBound.load();
    const auto add = [&](const char *key, qint64 value) {
        kept.push_back(QByteArray::number(value));
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (std::strcmp(keys[i], key) == 0) {
                values[i] = kept.back().constData();
                return;
            }
        keys.push_back(key);
        values.push_back(kept.back().constData());
    };
    kept.reserve(kept.size() + 6);
    add("connect_timeout", serverConnectSeconds());
    add("keepalives", 1);
    add("keepalives_idle", std::max(1, bound / 4000));
    add("keepalives_interval", std::max(1, bound / 8000));
    add("keepalives_count", 3);
    add("tcp_user_timeout", bound);
}

// A login to the server at a that failed, as its caller is told it, before pg is finished: why in
// English, the layer's own refusal first, then the library's words as the connection's watch kept
// them, then its message as it stands.
DbError serverLoginError(const ServerAddress &a, const ServerLoginFailure &failure, pg_conn *pg)
{
    const QString why = !failure.refusal.isEmpty() ? failure.refusal
                        : !failure.said.isEmpty()   ? failure.said
                                                    : serverText(pq.PQerrorMessage(pg)).trimmed();
    DbError refused = DbError(ErrorCode::CantOpen, QStringLiteral("Could not open \"%1\".").arg(serverWhere(a)), why).fromServer();
    if (failure.kind != ServerRefusal::None)
        refused.withServerRefused(serverRefusedFor(a, failure));
    return refused;
}

} // namespace

std::optional<QString> serverPresentedCertificate(const ServerAddress &a)
{
    // A server a CA vouches for needs no certificate of its own kept, and a socket takes no TLS.
    if (serverOverSocket(a) || !a.caFile.isEmpty())
        return std::nullopt;
    serverLoadLibrary(serverWhere(a));
    const QByteArray host = a.host.toUtf8();
    const QByteArray port = QByteArray::number(a.port);
    const QByteArray database = a.database.toUtf8();
    const QByteArray user = a.user.toUtf8();
    std::vector<const char *> keys{"host", "port", "dbname", "user", "sslmode", "application_name"};
    std::vector<const char *> values{host.constData(), port.constData(), database.constData(), user.constData(), "require", "brevantix"};
    std::vector<QByteArray> bounds;
    serverAppendLinkBounds(keys, values, bounds);
    keys.push_back(nullptr);
    values.push_back(nullptr);
    ServerLoginFailure failure;
    pg_conn *pg = serverConnectGuarded(a, keys.data(), values.data(), serverConnectSeconds(), [] { return qint64(-1); }, failure, true);
    // Null: the server refused TLS where the firm allows it to, and presents no certificate.
    if (!pg)
        return std::nullopt;
    if (!failure.certificate.isEmpty()) {
        pq.PQfinish(pg);
        return failure.certificate;
    }
    const DbError refused = serverLoginError(a, failure, pg);
    pq.PQfinish(pg);
    throw refused;
}

QByteArray serverStatementBound()
{
    const int bound = serverSilenceBound.load();
    return QByteArrayLiteral(" -c statement_timeout=") + QByteArray::number(std::max(bound / 2, bound - 2000));
}

ServerLink::~ServerLink()
{
    if (pg)
        pq.PQfinish(pg);
}

void ServerLink::forgetSchema()
{
    // What other connections found under the mark this one was taken with no longer holds.
    serverForgetShared(*this);
    keptReads.clear();
    catalogueMark.clear();
    tables.clear();
    tableNames.clear();
    fieldNames.clear();
    tableNumbers.clear();
    tableDefs.clear();
    prepared.clear();
}

ServerStatement::~ServerStatement()
{
    if (connection && inParts)
        serverPartsDrop(*connection, *this);
    if (result)
        pq.PQclear(result);
}

namespace {

// The session every connection works in: reads unless a transaction says it writes, dates in the
// stored form, texts in UTF-8, another user's lock waited for no longer than the busy timeout.
void serverOpenSession(Connection &c, const std::optional<QByteArray> &given = std::nullopt)
{
    ServerLink &l = *c.server;
    const ServerAddress &a = l.address;
    serverLoadLibrary(serverWhere(a));
    const QByteArray host = a.host.toUtf8();
    const QByteArray port = QByteArray::number(a.port);
    const QByteArray database = a.database.toUtf8();
    const QByteArray user = a.user.toUtf8();
    const QByteArray ca = serverRootCertificate(a);
    QByteArray password;
    if (given)
        password = *given;
    else if (const std::optional<QString> kept = secrets::secretStore().read(a.secretKey()))
        password = kept->toUtf8();
    // The client library keeps the password it is given for as long as the connection lives.
    if (!password.isEmpty())
        secrets::holdPasswords();
    const QByteArray options = QByteArrayLiteral("-c default_transaction_read_only=on -c DateStyle=ISO,YMD -c lock_timeout=")
                               + QByteArray::number(busyTimeoutMs())
                               // The firm's schema before the server's own, so that its LIKE is the files'.
                               + QByteArrayLiteral(" -c search_path=") + (a.schema.isEmpty() ? QByteArrayLiteral("public") : a.schema.toLatin1())
                               + QByteArrayLiteral(",pg_catalog") + serverStatementBound()
                               // A read of a few hundred thousand rows passes the server's cost for
                               // compiling its plan, which then takes longer than the read itself:
                               // the firm's statements are short, and planned as they are.
                               + QByteArrayLiteral(" -c jit=off");
    const QByteArray sslmode = serverSslMode(a);
    std::vector<const char *> keys{"host", "port", "dbname", "sslmode", "client_encoding", "application_name", "connect_timeout", "options"};
    std::vector<const char *> values{host.constData(), port.constData(), database.constData(), sslmode.constData(),
                                     "UTF8", "brevantix", "10", options.constData()};
    if (!user.isEmpty()) {
        keys.push_back("user");
        values.push_back(user.constData());
    }
    if (!password.isEmpty()) {
        keys.push_back("password");
        values.push_back(password.constData());
    }
    if (!ca.isEmpty()) {
        keys.push_back("sslrootcert");
        values.push_back(ca.constData());
    }
    std::vector<QByteArray> bounds;
    serverAppendLinkBounds(keys, values, bounds);
    keys.push_back(nullptr);
    values.push_back(nullptr);
    if (l.pg)
        pq.PQfinish(l.pg);
    ServerLoginFailure failure;
    // Logging in waits on the server as a statement does, and is told as one wait.
    const auto login = [&] {
        ServerWait wait(l);
        return serverConnectGuarded(a, keys.data(), values.data(), serverConnectSeconds(), [&wait] { return wait.check(); }, failure);
    };
    l.pg = login();
    // No password kept (a computer without a keyring, in a new run): the user is asked, once; a
    // caller that gave the password asked already.
    if (!given && failure.refusal.isEmpty() && password.isEmpty() && pq.PQstatus(l.pg) != CONNECTION_OK && pq.PQconnectionNeedsPassword(l.pg)) {
        if (std::optional<QByteArray> typed = serverAskPassword(a)) {
            password = *typed;
            keys.back() = "password";
            values.back() = password.constData();
            keys.push_back(nullptr);
            values.push_back(nullptr);
            pq.PQfinish(l.pg);
            l.pg = login();
            if (pq.PQstatus(l.pg) != CONNECTION_OK && pq.PQconnectionUsedPassword(l.pg))
                serverForgetAskedPassword(a);
        }
    }
    l.keyringPassword = !password.isEmpty();
    l.lockTimeout = busyTimeoutMs();
    password.fill('\0');
    if (!failure.refusal.isEmpty() || pq.PQstatus(l.pg) != CONNECTION_OK) {
        const DbError refused = serverLoginError(a, failure, l.pg);
        pq.PQfinish(l.pg);
        l.pg = nullptr;
        throw refused;
    }
    serverSessionsMade.fetch_add(1, std::memory_order_relaxed);
    // The server's notices (a schema dropped that was not there) are for its own log, not stderr.
    pq.PQsetNoticeProcessor(l.pg, [](void *, const char *) {}, nullptr);
    l.prepared.clear();
    l.forgetSchema();
    l.lost = false;
    l.readTransaction = false;
    l.controlUnsent.clear();
    l.deferred.clear();
    // A new session has nothing of the last one's to put back or let go.
    l.resetPending = false;
    l.sessionUnsent.clear();
}

} // namespace

std::shared_ptr<Connection> serverConnect(const ServerAddress &address, const std::optional<QByteArray> &password)
{
    auto c = std::make_shared<Connection>();
    c->engine = &serverEngine();
    c->server = std::make_unique<ServerLink>();
    c->server->address = address;
    c->path = address.toText();
    serverUnreachedStill(address);
    try {
        serverOpenSession(*c, password);
    } catch (const DbError &e) {
        serverUnreachedNote(address, e);
        throw;
    }
    return c;
}

void serverEnsure(Connection &c)
{
    if (!serverIsLost(c))
        return;
    // A transaction the server lost is lost whole: nothing more runs until its owner ends it.
    if (c.depth > 0)
        throw serverLostError();
    try {
        serverOpenSession(c);
    } catch (const DbError &) {
        c.server->lost = true;
        c.server->pg = nullptr;
        throw serverLostError();
    }
}

namespace {

// The statements the connection keeps prepared stay a few hundred: past that, those no statement
// in use holds are let go on the server.
void serverTrimPrepared(Connection &c)
{
    ServerLink &l = *c.server;
    if (l.prepared.size() < 400)
        return;
    QByteArray sql;
    for (auto it = l.prepared.begin(); it != l.prepared.end();) {
        if (it->use_count() == 1) {
            sql += QByteArrayLiteral("DEALLOCATE ") + (*it)->name + QByteArrayLiteral("; ");
            it = l.prepared.erase(it);
        } else {
            ++it;
        }
    }
    if (!sql.isEmpty())
        serverSimple(c, sql.constData());
}

} // namespace

namespace {

// What the server's description of a prepared statement says of its values and its columns.
void serverDescribe(ServerPrepared &p, const PGresult *d)
{
    p.parameters = pq.PQnparams(d);
    const int n = pq.PQnfields(d);
    for (int i = 0; i < n; ++i) {
        p.types.push_back(pq.PQftype(d, i));
        p.tables.push_back(pq.PQftable(d, i));
        p.tableColumns.push_back(pq.PQftablecol(d, i));
        p.names.push_back(serverText(pq.PQfname(d, i)));
    }
    p.binary = serverBinaryReadable(p.types);
}

// What the server's description of a statement not yet sent says, kept as the connection's.
void serverTakeDescription(ServerLink &l, const ServerStatement &s, const PGresult *d)
{
    serverDescribe(*s.unsent, d);
    l.prepared.insert(s.sql, std::move(s.unsent));
    s.unsent.reset();
}

// A statement whose columns are asked before it runs is prepared and described then, in one
// exchange; one the server refuses is refused as it names it.
const ServerPrepared &serverDescribed(const ServerStatement &s)
{
    if (s.unsent) {
        Connection &c = *s.connection;
        serverEnsure(c);
        ServerBatch b(*c.server);
        b.prepare(s.unsent->name, s.unsentText, s.unsent->parameters);
        const int described = b.describe(s.unsent->name);
        b.send();
        if (const int f = b.failed(); f >= 0)
            serverThrow(c, b.answer(f), s.sql);
        serverTakeDescription(*c.server, s, b.answer(described));
    }
    return *s.prepared;
}

} // namespace

void serverPrepare(Connection &c, ServerStatement &s, DoorCheck *door)
{
    serverEnsure(c);
    ServerLink &l = *c.server;
    s.connection = &c;
    // Another firm database the statement names is followed as the transaction's own.
    serverTakeTurnsNamed(c, s.sql);
    // A write deferred inside a transaction that writes has its door's verdict asked with the
    // transaction's next exchange, beside those of the other writes deferred (serverJudgeDeferred):
    // one exchange for them all, still before any of them runs.
    const bool judgedLater = door && c.deferredDoor && c.deferredPlace && c.depth > 0 && !l.readTransaction;
    // What a connection prepared before it was lent again may have been described under another
    // schema: until its check's answer says the schema is the same, the statement is prepared anew
    // with its run, at no exchange more, and the old one let go in front of it.
    if (const auto it = l.prepared.find(s.sql); it != l.prepared.end() && l.checkPending) {
        if (it->use_count() == 1)
            l.sessionUnsent.push_back(QByteArrayLiteral("DEALLOCATE ") + (*it)->name);
        l.prepared.erase(it);
    }
    const auto deferredAlike = std::find_if(l.deferred.begin(), l.deferred.end(), [&](const std::unique_ptr<ServerStatement> &w) {
        return w->sql == s.sql && w->planOwed;
    });
    if (const auto it = l.prepared.constFind(s.sql); it != l.prepared.constEnd()) {
        s.prepared = *it;
    } else if (judgedLater && deferredAlike != l.deferred.end()) {
        // The same statement deferred before, not sent yet: prepared once, under its name.
        s.prepared = (*deferredAlike)->prepared;
    } else {
        serverTrimPrepared(c);
        auto made = std::make_shared<ServerPrepared>();
        const QString text = serverPlaceholders(s.sql, made->parameters);
        made->name = QByteArrayLiteral("bvx") + QByteArray::number(++l.nextName);
        s.unsentText = text.toUtf8();
        s.prepared = made;
        s.unsent = made;
        // Sent at once where no run follows to carry it: a door's verdict comes before the
        // statement runs (its plan asked for in the same exchange), and a look at what a statement
        // would write only prepares it.
        if ((door && !judgedLater) || c.writesSeen) {
            ServerBatch b(l);
            b.prepare(made->name, s.unsentText, made->parameters);
            const int described = b.describe(made->name);
            const int planned = door ? b.command(serverDoorPlan(*made)) : -1;
            b.send();
            const int f = b.failed();
            if (f >= 0 && (f < planned || !door))
                serverThrow(c, b.answer(f), s.sql);
            serverTakeDescription(l, s, b.answer(described));
            // The server could not say what the statement writes: that is its own answer, and no
            // verdict on the statement.
            if (door && f == planned)
                serverThrow(c, b.answer(planned), s.sql);
            if (door)
                made->doorVerdicts.insert(int(door->kind), serverDoorVerdict(c, b.answer(planned), *door));
        }
    }
    if (door) {
        const ServerPrepared &p = *s.prepared;
        const int kind = int(door->kind);
        if (!p.doorVerdicts.contains(kind) && judgedLater) {
            s.planOwed = ServerStatement::PlanOwed{door->kind, c.deferredDoor->why(), *c.deferredPlace};
            return;
        }
        if (!p.doorVerdicts.contains(kind))
            p.doorVerdicts.insert(kind, serverDoorRefusal(c, p, *door, s.sql));
        const QString refused = p.doorVerdicts.value(kind);
        if (!refused.isEmpty()) {
            door->refused = refused;
            throw DbError(ErrorCode::Other, refused);
        }
    }
}

namespace {

// The session reads unless a transaction says it writes: the server tells the client of every
// change to that, which a statement may make (set_config) whatever it is.
bool serverStillReadsOnly(const ServerLink &l)
{
    const char *now = pq.PQparameterStatus(l.pg, "default_transaction_read_only");
    return !now || std::strcmp(now, "on") == 0;
}

// The same asked inside a batch, right after the statement: it fails (a division by zero) once the
// statement turned the session's reading off, so that what follows it (a commit) is left unrun.
const char *const kServerStillReads = "SELECT 1 / pg_catalog.current_setting('default_transaction_read_only')::boolean::integer";

DbError serverSwitchedToWrite(const ServerStatement &s)
{
    return DbError(ErrorCode::Other, QStringLiteral("A statement may not change whether the session writes: %1 [%2]")
                                         .arg(s.readPath ? placeOf(*s.readPath) : QStringLiteral("a write"), s.sql));
}

// The places in a batch of the writes deferred (serverDefer), and what their values are given by.
struct ServerDeferredRuns
{
    std::vector<std::vector<const char *>> values;
    std::vector<int> described; // -1 for a statement the connection has prepared already
    std::vector<int> ran;
};

// Adds the deferred writes to b, in order, each prepared and described first when new to the
// connection.
ServerDeferredRuns serverAddDeferred(ServerBatch &b, const std::vector<std::unique_ptr<ServerStatement>> &writes)
{
    ServerDeferredRuns r;
    for (const std::unique_ptr<ServerStatement> &w : writes) {
        std::vector<const char *> p(w->values.size());
        for (std::size_t i = 0; i < w->values.size(); ++i)
            p[i] = w->nulls[i] ? nullptr : w->values[i].constData();
        r.values.push_back(std::move(p));
        const std::vector<const char *> &kept = r.values.back();
        r.described.push_back(w->unsent ? (b.prepare(w->unsent->name, w->unsentText, w->unsent->parameters), b.describe(w->unsent->name)) : -1);
        r.ran.push_back(b.run(w->prepared->name, int(kept.size()), kept.data()));
    }
    return r;
}

// What the deferred writes' exchange answered: the descriptions of those new to the connection
// kept, the rows each changed counted, and the first that failed thrown as its own run would have
// thrown it (the transaction is left as that failure leaves it).
void serverTakeDeferred(Connection &c, ServerBatch &b, const std::vector<std::unique_ptr<ServerStatement>> &writes,
                        const ServerDeferredRuns &r)
{
    ServerLink &l = *c.server;
    for (std::size_t k = 0; k < writes.size(); ++k)
        if (writes[k]->unsent && b.ok(r.described[k]))
            serverTakeDescription(l, *writes[k], b.answer(r.described[k]));
    const int f = b.failed();
    for (std::size_t k = 0; k < writes.size(); ++k) {
        if (f >= 0 && f <= r.ran[k])
            serverThrow(c, b.answer(f), writes[k]->sql);
        l.changes = std::atoll(pq.PQcmdTuples(b.answer(r.ran[k])));
        l.totalChanges += l.changes;
    }
}

// The doors' verdicts the writes deferred so far still owe (ServerStatement::planOwed), asked in
// one exchange, each statement new to the connection prepared and described there too: a write its
// door refuses is refused as its door would have refused it at once, naming the caller's place, and
// nothing of the transaction's writes has run.
void serverJudgeDeferred(Connection &c)
{
    ServerLink &l = *c.server;
    struct Owed
    {
        ServerStatement *w;
        int described = -1;
        int planned = -1;
    };
    std::vector<Owed> owed;
    std::vector<QByteArray> plans;
    for (const std::unique_ptr<ServerStatement> &w : l.deferred)
        if (w->planOwed)
            owed.push_back({w.get()});
    if (owed.empty())
        return;
    plans.reserve(owed.size());
    ServerBatch b(l);
    QHash<const ServerPrepared *, int> plannedOnce;
    for (Owed &o : owed) {
        ServerStatement &w = *o.w;
        if (w.unsent) {
            b.prepare(w.unsent->name, w.unsentText, w.unsent->parameters);
            o.described = b.describe(w.unsent->name);
        }
        if (const auto at = plannedOnce.constFind(w.prepared.get()); at != plannedOnce.constEnd()) {
            o.planned = *at;
            continue;
        }
        plans.push_back(serverDoorPlan(*w.prepared));
        o.planned = b.command(plans.back());
        plannedOnce.insert(w.prepared.get(), o.planned);
    }
    b.send();
    // The server could not prepare a statement, or say what it writes: that is its own answer.
    if (const int f = b.failed(); f >= 0)
        for (const Owed &o : owed)
            if (f <= o.planned)
                serverThrow(c, b.answer(f), o.w->sql);
    for (Owed &o : owed) {
        ServerStatement &w = *o.w;
        const ServerStatement::PlanOwed p = *std::exchange(w.planOwed, std::nullopt);
        if (w.unsent)
            serverTakeDescription(l, w, b.answer(o.described));
        const int kind = int(p.kind);
        if (!w.prepared->doorVerdicts.contains(kind))
            w.prepared->doorVerdicts.insert(kind, serverDoorVerdict(c, b.answer(o.planned), DoorCheck{p.kind, {}}));
        if (const QString refused = w.prepared->doorVerdicts.value(kind); !refused.isEmpty())
            throw doorRefusal(p.kind, p.why, refused, p.where, w.sql);
    }
}

// The writes deferred so far, sent in an exchange of their own, before what could read them.
void serverSendDeferred(Connection &c)
{
    ServerLink &l = *c.server;
    if (l.deferred.empty())
        return;
    serverJudgeDeferred(c);
    const std::vector<std::unique_ptr<ServerStatement>> writes = std::exchange(l.deferred, {});
    ServerBatch b(l);
    const ServerDeferredRuns r = serverAddDeferred(b, writes);
    b.send();
    serverTakeDeferred(c, b, writes, r);
    if (!serverStillReadsOnly(l)) {
        serverSimple(c, "SET default_transaction_read_only = on");
        throw serverSwitchedToWrite(*writes.back());
    }
}

// Reads sent ahead in a batch (serverReadAhead, or after a commit): each prepared and described
// there when new to the connection, and their answers kept on the link for the statements that
// ask them next. The batch holds the names, texts and values by reference: every one is made
// before the first is added.
class ServerAheadReads
{
public:
    ServerAheadReads(ServerLink &l, const std::vector<AheadRead> &reads) : m_link(l), m_ahead(reads.size())
    {
        QHash<QString, std::shared_ptr<ServerPrepared>> madeHere;
        for (std::size_t i = 0; i < reads.size(); ++i) {
            Ahead &a = m_ahead[i];
            a.kept.sql = reads[i].sql;
            a.kept.values.resize(reads[i].params.size());
            a.kept.nulls.resize(reads[i].params.size());
            for (std::size_t v = 0; v < reads[i].params.size(); ++v) {
                bool null = false;
                serverValueText(reads[i].params[v], a.kept.values[v], null);
                a.kept.nulls[v] = null;
            }
            if (const auto it = l.prepared.constFind(a.kept.sql); it != l.prepared.constEnd()) {
                a.kept.prepared = *it;
            } else if (const auto here = madeHere.constFind(a.kept.sql); here != madeHere.constEnd()) {
                a.fresh = *here;
            } else {
                a.fresh = std::make_shared<ServerPrepared>();
                a.fresh->name = QByteArrayLiteral("bvx") + QByteArray::number(++l.nextName);
                madeHere.insert(a.kept.sql, a.fresh);
            }
            if (a.fresh) {
                a.text = serverPlaceholders(a.kept.sql, a.fresh->parameters).toUtf8();
                a.kept.prepared = a.fresh;
            }
            for (std::size_t v = 0; v < a.kept.values.size(); ++v)
                a.values.push_back(a.kept.nulls[v] ? nullptr : a.kept.values[v].constData());
        }
    }

    // The reads added to b; answers whether any was.
    bool add(ServerBatch &b)
    {
        QSet<const ServerPrepared *> preparedHere;
        bool any = false;
        for (Ahead &a : m_ahead) {
            // A read given other than the values its statement takes is asked as given, and refused then.
            if (int(a.values.size()) != a.kept.prepared->parameters)
                continue;
            if (a.fresh && !preparedHere.contains(a.fresh.get())) {
                preparedHere.insert(a.fresh.get());
                a.prepares = true;
                b.prepare(a.fresh->name, a.text, a.fresh->parameters);
                a.described = b.describe(a.fresh->name);
            }
            // Only reads are sent ahead: each asks in binary as its own run would (serverAsksBinary).
            a.kept.binary = a.fresh ? !serverReadsAsText(a.kept.sql) : a.kept.prepared->binary;
            a.ran = b.run(a.kept.prepared->name, int(a.values.size()), a.values.data(), a.kept.binary);
            any = true;
        }
        return any;
    }

    // What the batch answered: the statements new to the connection kept prepared, and the
    // answers of the reads before the first statement of the batch that failed (failed, -1 for
    // none) kept for their asking.
    void keep(ServerBatch &b, int failed)
    {
        ServerLink &l = m_link;
        for (Ahead &a : m_ahead)
            if (a.prepares && b.ok(a.described)) {
                serverDescribe(*a.fresh, b.answer(a.described));
                l.prepared.insert(a.kept.sql, a.fresh);
            }
        for (Ahead &a : m_ahead) {
            if (a.ran < 0)
                continue;
            if (failed >= 0 && a.ran >= failed)
                break;
            // An answer in binary with a column not read so is not kept: its statement runs as
            // text when asked.
            if (a.kept.binary && !a.kept.prepared->binary) {
                serverKeepReadingAsText(a.kept.sql);
                continue;
            }
            a.kept.answer = {b.take(a.ran), [](pg_result *r) { pq.PQclear(r); }};
            l.keptReads.push_back(std::move(a.kept));
        }
    }

private:
    struct Ahead
    {
        ServerKeptRead kept;
        std::shared_ptr<ServerPrepared> fresh; // new to the connection
        bool prepares = false;                 // its batch's first of the statement: prepared and described there
        QByteArray text;
        std::vector<const char *> values;
        int described = -1;
        int ran = -1;
    };
    ServerLink &m_link;
    std::vector<Ahead> m_ahead;
};

// The writes deferred so far, sent with the commit, the check that they left the session reading
// between them, in one exchange: the first that fails leaves the commit unrun, and the transaction
// is undone before its failure is told as its own run would have told it.
void serverCommitDeferred(Connection &c)
{
    ServerLink &l = *c.server;
    serverJudgeDeferred(c);
    const std::vector<std::unique_ptr<ServerStatement>> writes = std::exchange(l.deferred, {});
    ServerBatch b(l);
    const ServerDeferredRuns r = serverAddDeferred(b, writes);
    const int checked = b.command(kServerStillReads);
    const int committed = b.command("COMMIT");
    // The reads asked right after the commit go with it, outside the transaction.
    ServerAheadReads after(l, std::exchange(l.readsAtCommit, {}));
    after.add(b);
    b.send();
    const int failed = b.failed();
    if (failed < 0 || failed > committed) {
        after.keep(b, failed);
        if (!serverIsLost(c) && !serverStillReadsOnly(l)) {
            l.keptReads.clear();
            serverSimple(c, "SET default_transaction_read_only = on");
        }
    }
    const int f = failed > committed ? -1 : failed;
    if (f >= 0 && !serverIsLost(c) && pq.PQtransactionStatus(l.pg) != PQTRANS_IDLE)
        pq.PQclear(serverSent(serverExec(l, "ROLLBACK")));
    serverTakeDeferred(c, b, writes, r);
    // With no writes of its own the check fails only with the link: told as lost below.
    if (f == checked && !writes.empty()) {
        if (!serverIsLost(c) && !serverStillReadsOnly(l))
            serverSimple(c, "SET default_transaction_read_only = on");
        throw serverSwitchedToWrite(*writes.back());
    }
    if (f >= 0)
        serverThrow(c, b.answer(f), QStringLiteral("COMMIT"));
}

// The answer kept for s when it was read ahead, taken as its run's: false when none was kept for
// it, every answer still kept then dropped (serverReadAhead).
bool serverTakeKeptRead(ServerLink &l, ServerStatement &s)
{
    if (l.keptReads.empty())
        return false;
    const auto kept = !s.readPath || s.writes ? l.keptReads.end() : std::find_if(l.keptReads.begin(), l.keptReads.end(), [&](const ServerKeptRead &k) {
        return k.sql == s.sql && k.values == s.values && k.nulls == s.nulls;
    });
    if (kept == l.keptReads.end()) {
        l.keptReads.clear();
        return false;
    }
    // The statement as the batch prepared it, with the columns its answer has.
    s.prepared = kept->prepared;
    s.unsent.reset();
    pq.PQclear(s.result);
    s.result = kept->answer.release();
    s.binary = kept->binary;
    l.keptReads.erase(kept);
    l.changes = 0;
    return true;
}

// Whether a read asks for its rows in their binary forms: one the connection has described when
// its columns are all of types read so, one new to it unless an earlier run found otherwise. Only
// a read on the read path does, which the server lets write nothing, so that one met with a
// column of another type can run again as text.
bool serverAsksBinary(const ServerStatement &s)
{
    if (s.writes || !s.readPath)
        return false;
    return s.unsent ? !serverReadsAsText(s.sql) : s.prepared->binary;
}

void serverExecute(Connection &c, ServerStatement &s)
{
    serverEnsure(c);
    serverSendDeferred(c);
    ServerLink &l = *c.server;
    if (serverTakeKeptRead(l, s))
        return;
    // A write outside a transaction runs in one of its own; a read inside a transaction that
    // writes runs in a part of it the server lets only read, undone once it has answered. Either
    // goes with the statement, its preparing when it is new to the connection and the check that
    // it left the session reading, in one exchange.
    const bool ownTransaction = s.writes && c.depth == 0;
    const bool readInWrite = !s.writes && s.readPath && c.depth > 0 && !l.readTransaction;
    std::vector<const char *> p(s.values.size());
    for (std::size_t i = 0; i < s.values.size(); ++i)
        p[i] = s.nulls[i] ? nullptr : s.values[i].constData();
    ServerBatch b(l);
    if (ownTransaction && c.readOnly)
        b.command("BEGIN READ ONLY");
    if (ownTransaction && !c.readOnly) {
        b.command("BEGIN ISOLATION LEVEL READ COMMITTED READ WRITE");
        for (QByteArray &turn : serverTurnsAtBegin(c, false, s.sql))
            b.command(std::move(turn));
    }
    if (readInWrite) {
        b.command("SAVEPOINT bvx_read");
        b.command("SET LOCAL transaction_read_only = on");
    }
    const bool isNew = bool(s.unsent);
    const int described = isNew ? (b.prepare(s.unsent->name, s.unsentText, s.unsent->parameters), b.describe(s.unsent->name)) : -1;
    const bool binary = serverAsksBinary(s);
    const int ran = b.run(s.prepared->name, int(p.size()), p.data(), binary);
    const int checked = ownTransaction || readInWrite ? b.command(kServerStillReads) : -1;
    const int ending = ownTransaction ? b.command("COMMIT") : readInWrite ? b.command("ROLLBACK TO SAVEPOINT bvx_read") : -1;
    if (readInWrite)
        b.command("RELEASE SAVEPOINT bvx_read");
    // A new record written in a transaction of its own is most often followed by the asking of
    // its counter's value: asked in the same exchange, after the commit, where its failure (a
    // table without a counter) touches nothing written.
    const int counter = ownTransaction && s.sql.startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive) ? b.command("SELECT lastval()") : -1;
    l.lastIdKept.reset();
    b.send();
    if (isNew && b.ok(described))
        serverTakeDescription(l, s, b.answer(described));
    int f = b.failed();
    if (counter >= 0 && f == counter) {
        const char *state = pq.PQresultErrorField(b.answer(counter), PG_DIAG_SQLSTATE);
        if (state && qstrcmp(state, "55000") == 0)
            l.lastIdKept = std::pair<quint64, qint64>(serverExchanges(), 0);
        f = -1;
    } else if (counter >= 0 && f < 0 && pq.PQntuples(b.answer(counter)) > 0) {
        l.lastIdKept = std::pair<quint64, qint64>(serverExchanges(), std::atoll(pq.PQgetvalue(b.answer(counter), 0, 0)));
    }
    pq.PQclear(s.result);
    s.result = b.take(ran);
    s.binary = binary;
    if (f >= 0) {
        if (!serverIsLost(c)) {
            // What the batch opened and its failure left open is undone: the statement's own
            // transaction, or the part of one it read in (made, and not yet rolled back to).
            if (ownTransaction && pq.PQtransactionStatus(l.pg) != PQTRANS_IDLE)
                pq.PQclear(serverSent(serverExec(l, "ROLLBACK")));
            if (readInWrite && f > 0 && f < ending)
                pq.PQclear(serverSent(serverExec(l, "ROLLBACK TO SAVEPOINT bvx_read; RELEASE SAVEPOINT bvx_read")));
        }
        if (f == checked) {
            // Undone with the statement's own transaction or part of one; set back otherwise.
            if (!serverIsLost(c) && !serverStillReadsOnly(l))
                serverSimple(c, "SET default_transaction_read_only = on");
            throw serverSwitchedToWrite(s);
        }
        const PGresult *answer = f == ran ? s.result : b.answer(f);
        const QString state = serverText(answer ? pq.PQresultErrorField(answer, PG_DIAG_SQLSTATE) : nullptr);
        if (f == ran && s.readPath && state == QLatin1String("25006"))
            throw DbError(ErrorCode::Other, QStringLiteral("The read path refuses a statement that writes: %1 [%2]")
                                                .arg(placeOf(*s.readPath), s.sql));
        serverThrow(c, answer, ownTransaction && f == ending ? QStringLiteral("COMMIT") : s.sql);
    }
    if (!serverStillReadsOnly(l)) {
        serverSimple(c, "SET default_transaction_read_only = on");
        throw serverSwitchedToWrite(s);
    }
    if (binary && !s.prepared->binary) {
        // Its description shows a column of a type not read in binary: it runs again as text,
        // as every later run of it does.
        serverKeepReadingAsText(s.sql);
        serverExecute(c, s);
        return;
    }
    l.changes = 0;
    if (s.writes) {
        l.changes = std::atoll(pq.PQcmdTuples(s.result));
        l.totalChanges += l.changes;
    }
}

// The next answer of a read in parts: a row (or, where the client library did not take the read
// row by row, all of them), its end, or what it met; null once its answers are done, the end of
// its exchange read and the connection out of pipeline mode. Every answer the caller's to clear.
PGresult *serverPartsNext(ServerLink &l)
{
    ServerParts &w = *l.parts;
    // A row already come is taken without a wait: most are.
    if (!l.lost && !w.owed.empty() && w.owed.front() == ServerParts::kRows && !pq.PQisBusy(l.pg)) {
        if (PGresult *r = pq.PQgetResult(l.pg))
            return r;
        w.owed.pop_front();
    }
    ServerWait wait(l);
    while (!w.owed.empty()) {
        if (!l.lost && pq.PQstatus(l.pg) == CONNECTION_BAD)
            l.lost = true;
        if (l.lost) {
            w.owed.clear();
            break;
        }
        if (w.owed.front() == ServerParts::kSync) {
            w.owed.pop_front();
            PGresult *end = serverNextResult(l.pg, wait);
            const bool synced = pq.PQresultStatus(end) == PGRES_PIPELINE_SYNC;
            pq.PQclear(end);
            if (!synced || !pq.PQexitPipelineMode(l.pg)) {
                ::shutdown(pq.PQsocket(l.pg), SHUT_RDWR);
                l.lost = true;
            }
            continue;
        }
        if (PGresult *r = serverNextResult(l.pg, wait))
            return r;
        w.owed.pop_front();
    }
    return nullptr;
}

// Begins a read in parts where it can: false where the read runs whole instead (inside a
// transaction, with anything of the connection's own to send first, or where its exchange did not
// go as asked: run whole, it meets that again and tells it as it always does).
bool serverPartsBegin(Connection &c, ServerStatement &s)
{
    if (!s.inParts || s.writes || !s.readPath || c.depth > 0)
        return false;
    serverEnsure(c);
    serverSendDeferred(c);
    ServerLink &l = *c.server;
    serverPartsSettle(l);
    if (l.readTransaction || !l.controlUnsent.empty() || !l.deferred.empty() || !l.keptReads.empty())
        return false;
    std::vector<const char *> p(s.values.size());
    for (std::size_t i = 0; i < s.values.size(); ++i)
        p[i] = s.nulls[i] ? nullptr : s.values[i].constData();
    const bool isNew = bool(s.unsent);
    const bool binary = serverAsksBinary(s);
    ServerBatch b(l);
    const int described = isNew ? (b.prepare(s.unsent->name, s.unsentText, s.unsent->parameters), b.describe(s.unsent->name)) : -1;
    b.run(s.prepared->name, int(p.size()), p.data(), binary);
    // Its rows are left on the wire, taken one by one as they come.
    b.send(1);
    l.parts = std::make_unique<ServerParts>();
    l.parts->reader = &s;
    l.parts->owed = {ServerParts::kRows, ServerParts::kSync};
    bool sound = !serverIsLost(c);
    for (int i = 0; sound && i < described + 1; ++i)
        sound = b.ok(i);
    if (sound)
        pq.PQsetSingleRowMode(l.pg);
    if (sound && isNew)
        serverTakeDescription(l, s, b.answer(described));
    if (!sound || (binary && !s.prepared->binary)) {
        l.parts->reader = nullptr;
        serverPartsSettle(l);
        // A column of a type not read in binary: the read runs whole as text, as every later run of it.
        if (sound)
            serverKeepReadingAsText(s.sql);
        return false;
    }
    pq.PQclear(s.result);
    s.result = nullptr;
    s.binary = binary;
    s.rows = 0;
    l.changes = 0;
    return true;
}

// The next row of a read in parts: the current part's, else the first of the next, taken from
// those kept or off the wire. What the read met is told where it comes, as the read run whole
// tells it; a link lost before its end is told as lost, never as the end of its rows.
bool serverPartsStep(Connection &c, ServerStatement &s)
{
    ++s.row;
    while (s.row >= s.rows) {
        ServerLink &l = *c.server;
        PGresult *next = nullptr;
        if (!s.partsKept.empty()) {
            next = s.partsKept.front();
            s.partsKept.pop_front();
            if (!next)
                throw serverLostError();
        } else if (l.parts && l.parts->reader == &s) {
            next = serverPartsNext(l);
            if (!next) {
                const bool lost = l.lost;
                l.parts.reset();
                if (lost)
                    throw serverLostError();
                if (!serverStillReadsOnly(l)) {
                    serverSimple(c, "SET default_transaction_read_only = on");
                    throw serverSwitchedToWrite(s);
                }
                return false;
            }
        } else {
            return false;
        }
        pq.PQclear(s.result);
        s.result = next;
        s.row = 0;
        s.rows = pq.PQntuples(next);
        const ExecStatusType st = pq.PQresultStatus(next);
        if (st != PGRES_SINGLE_TUPLE && st != PGRES_TUPLES_OK) {
            s.rows = 0;
            serverPartsDrop(c, s);
            serverThrow(c, s.result, s.sql);
        }
    }
    return true;
}

} // namespace

void serverReadInParts(ServerStatement &s)
{
    s.inParts = true;
}

void serverPartsSettle(ServerLink &l)
{
    if (!l.parts)
        return;
    ServerStatement *reader = l.parts->reader;
    bool failed = false;
    // The rows its reader has not taken yet wait for it, up to what the read met.
    while (PGresult *r = serverPartsNext(l)) {
        if (reader && !failed && (pq.PQresultStatus(r) != PGRES_TUPLES_OK || pq.PQntuples(r) > 0)) {
            failed = pq.PQresultStatus(r) != PGRES_SINGLE_TUPLE && pq.PQresultStatus(r) != PGRES_TUPLES_OK;
            reader->partsKept.push_back(r);
        } else {
            pq.PQclear(r);
        }
    }
    // Rows that never came: the read meets the lost connection after those that did.
    if (reader && l.lost && !failed)
        reader->partsKept.push_back(nullptr);
    l.parts.reset();
}

void serverPartsDrop(Connection &c, ServerStatement &s)
{
    for (PGresult *r : std::exchange(s.partsKept, {}))
        pq.PQclear(r);
    if (!c.server || !c.server->parts || c.server->parts->reader != &s)
        return;
    c.server->parts->reader = nullptr;
    serverPartsSettle(*c.server);
}

void serverBind(Connection &c, ServerStatement &s, const Params &params)
{
    if (s.prepared->parameters != int(params.size()))
        throw DbError(ErrorCode::Other, QStringLiteral("The statement takes %1 values, %2 given [%3]")
                                            .arg(s.prepared->parameters).arg(params.size()).arg(s.sql));
    s.values.resize(params.size());
    s.nulls.resize(params.size());
    for (std::size_t i = 0; i < params.size(); ++i) {
        bool null = false;
        serverValueText(params[i], s.values[i], null);
        s.nulls[i] = null;
    }
    s.failed = nullptr;
    // A read new to the connection runs as soon as its values are bound, in the exchange that
    // prepares and describes it: its reader asks its columns before its first step, and would
    // otherwise wait for the description alone first. A refusal of the statement itself is told
    // here, as its preparing would; what its run met, at its first step.
    if (s.unsent && s.readPath && !s.writes && !s.executed) {
        try {
            if (!serverPartsBegin(c, s))
                serverExecute(c, s);
            s.executed = true;
            s.row = -1;
        } catch (const DbError &) {
            if (s.unsent)
                throw;
            s.failed = std::current_exception();
        }
    }
}

bool serverStep(Connection &c, ServerStatement &s)
{
    if (s.failed)
        std::rethrow_exception(std::exchange(s.failed, nullptr));
    if (!s.executed) {
        serverPartsDrop(c, s);
        if (!serverPartsBegin(c, s))
            serverExecute(c, s);
        s.executed = true;
        s.row = -1;
    }
    if (s.inParts && (!s.partsKept.empty() || (c.server->parts && c.server->parts->reader == &s)))
        return serverPartsStep(c, s);
    ++s.row;
    s.rows = pq.PQntuples(s.result);
    return s.row < s.rows;
}

void serverDefer(Connection &c, ServerStatement &s)
{
    serverEnsure(c);
    // A transaction that only reads refuses the write at once, as a run of its own would.
    if (c.depth == 0 || c.server->readTransaction) {
        while (serverStep(c, s)) {
        }
        return;
    }
    auto w = std::make_unique<ServerStatement>();
    w->sql = s.sql;
    w->prepared = s.prepared;
    w->unsent = std::exchange(s.unsent, nullptr);
    w->unsentText = s.unsentText;
    w->connection = &c;
    w->values = s.values;
    w->nulls = s.nulls;
    w->writes = true;
    w->planOwed = std::exchange(s.planOwed, std::nullopt);
    // What was read ahead of it is not what the reads asked after it see.
    c.server->keptReads.clear();
    c.server->deferred.push_back(std::move(w));
}

namespace {

// Whether every read of reads is kept unasked on the link, with the same values.
bool serverReadsKept(const ServerLink &l, const std::vector<AheadRead> &reads)
{
    if (l.keptReads.empty() || reads.empty())
        return false;
    for (const AheadRead &r : reads) {
        std::vector<QByteArray> values(r.params.size());
        std::vector<bool> nulls(r.params.size());
        for (std::size_t v = 0; v < r.params.size(); ++v) {
            bool null = false;
            serverValueText(r.params[v], values[v], null);
            nulls[v] = null;
        }
        if (std::none_of(l.keptReads.begin(), l.keptReads.end(), [&](const ServerKeptRead &k) {
                return k.sql == r.sql && k.values == values && k.nulls == nulls;
            }))
            return false;
    }
    return true;
}

} // namespace

void serverReadAhead(Connection &c, const std::vector<AheadRead> &reads)
{
    serverEnsure(c);
    ServerLink &l = *c.server;
    // Said again outside a transaction while a login's answers to them wait unasked (it read them
    // with its check a moment ago, for this open): nothing ran on the connection since.
    if (l.keptForTaker && c.depth == 0 && l.deferred.empty() && l.writesAhead.empty() && serverReadsKept(l, reads))
        return;
    l.keptReads.clear();
    l.keptForTaker = false;
    if (reads.empty())
        return;
    // Inside a transaction that writes, what it wrote so far is what the reads see, and another
    // firm database they name is followed as the transaction's own.
    serverSendDeferred(c);
    for (const AheadRead &r : reads)
        serverTakeTurnsNamed(c, r.sql);
    serverTrimPrepared(c);
    ServerAheadReads ahead(l, reads);
    const bool inTransaction = c.depth > 0;
    // In a transaction that writes the reads run in a part of it the server lets only read, as a
    // read asked there alone does, undone once they have answered.
    const bool inWrite = inTransaction && !l.readTransaction;
    const std::vector<QByteArray> control = l.controlUnsent;
    ServerBatch b(l);
    if (inTransaction)
        b.command("SAVEPOINT bvx_ahead");
    if (inWrite)
        b.command("SET LOCAL transaction_read_only = on");
    if (!ahead.add(b))
        return;
    if (inWrite)
        b.command("ROLLBACK TO SAVEPOINT bvx_ahead");
    if (inTransaction)
        b.command("RELEASE SAVEPOINT bvx_ahead");
    // The writes said ahead, prepared and judged after the reads, in a part of their own that a
    // statement the server refuses leaves the transaction standing from.
    struct Judged
    {
        QString sql;
        WriteDoor::Kind kind;
        std::shared_ptr<ServerPrepared> fresh;
        QByteArray text;
        QByteArray plan;
        int described = -1;
        int planned = -1;
    };
    std::vector<Judged> judged;
    for (const ServerLink::WriteAhead &w : std::exchange(l.writesAhead, {})) {
        const auto known = l.prepared.constFind(w.sql);
        if (!inWrite || (known != l.prepared.constEnd() && (*known)->doorVerdicts.contains(int(w.kind))))
            continue;
        Judged j{w.sql, w.kind, {}, {}, {}};
        if (known == l.prepared.constEnd()) {
            j.fresh = std::make_shared<ServerPrepared>();
            j.fresh->name = QByteArrayLiteral("bvx") + QByteArray::number(++l.nextName);
            j.text = serverPlaceholders(w.sql, j.fresh->parameters).toUtf8();
            j.plan = serverDoorPlan(*j.fresh);
        } else {
            j.plan = serverDoorPlan(**known);
        }
        judged.push_back(std::move(j));
    }
    const int judging = judged.empty() ? -1 : b.command("SAVEPOINT bvx_plan");
    for (Judged &j : judged) {
        if (j.fresh) {
            b.prepare(j.fresh->name, j.text, j.fresh->parameters);
            j.described = b.describe(j.fresh->name);
        }
        j.planned = b.command(j.plan);
    }
    if (!judged.empty())
        b.command("RELEASE SAVEPOINT bvx_plan");
    b.send();
    if (serverIsLost(c))
        return;
    for (Judged &j : judged) {
        if (j.fresh && b.ok(j.described)) {
            serverDescribe(*j.fresh, b.answer(j.described));
            l.prepared.insert(j.sql, j.fresh);
        }
        if (const std::shared_ptr<const ServerPrepared> p = l.prepared.value(j.sql); p && b.ok(j.planned))
            p->doorVerdicts.insert(int(j.kind), serverDoorVerdict(c, b.answer(j.planned), DoorCheck{j.kind, {}}));
    }
    if (const int f = b.failed(); judging >= 0 && f > judging) {
        // What the server refused of them is met again at the write, as it would be alone.
        ahead.keep(b, -1);
        serverSimple(c, "ROLLBACK TO SAVEPOINT bvx_plan; RELEASE SAVEPOINT bvx_plan");
        return;
    }
    // What the batch's beginning failed on is the first read's to meet, as it would alone.
    const int failed = b.failed();
    if (failed == 0 && !control.empty()) {
        ahead.keep(b, 0);
        // A transaction that writes and could not take its turn (another user's held past the
        // busy timeout) is told so here, the transaction standing unsent as before.
        if (inWrite && pq.PQtransactionStatus(l.pg) != PQTRANS_IDLE) {
            pq.PQclear(serverSent(serverExec(l, "ROLLBACK")));
            l.controlUnsent = control;
            serverThrow(c, b.answer(0), QString());
        }
        l.controlUnsent = control;
        return;
    }
    ahead.keep(b, failed);
    if (failed >= 0 && inTransaction)
        serverSimple(c, "ROLLBACK TO SAVEPOINT bvx_ahead; RELEASE SAVEPOINT bvx_ahead");
    // A read that turned the session's reading off is refused when it is asked, as it is alone.
    if (!serverStillReadsOnly(l)) {
        l.keptReads.clear();
        serverSimple(c, "SET default_transaction_read_only = on");
    }
}

void serverPrepareWriteAhead(Connection &c, WriteDoor::Kind kind, const QString &sql)
{
    if (c.depth > 0 && !c.server->readTransaction)
        c.server->writesAhead.push_back({sql, kind});
}

void serverReadAheadAtCommit(Connection &c, const std::vector<AheadRead> &reads)
{
    serverEnsure(c);
    if (c.depth == 0 || c.server->readTransaction) {
        serverReadAhead(c, reads);
        return;
    }
    c.server->readsAtCommit = reads;
}

void serverReset(ServerStatement &s)
{
    if (s.connection && s.inParts)
        serverPartsDrop(*s.connection, s);
    s.executed = false;
    s.row = -1;
    s.failed = nullptr;
}

int serverColumnCount(const ServerStatement &s)
{
    return int(serverDescribed(s).types.size());
}

QString serverColumnName(const ServerStatement &s, int i)
{
    return serverDescribed(s).names[std::size_t(i)];
}

ColumnKind serverColumnKind(const ServerStatement &s, int i)
{
    switch (serverCellOf(serverDescribed(s).types[std::size_t(i)])) {
    case ServerCell::Boolean: return ColumnKind::Boolean;
    case ServerCell::Date: return ColumnKind::Date;
    default: return ColumnKind::Plain;
    }
}

ServerCell serverCellOf(unsigned type)
{
    switch (type) {
    case kServerBool: return ServerCell::Boolean;
    case kServerInt2:
    case kServerInt4:
    case kServerInt8: return ServerCell::Integer;
    case kServerFloat4:
    case kServerFloat8:
    case kServerNumeric: return ServerCell::Real;
    case kServerDate:
    case kServerTimestamp:
    case kServerTimestampTz: return ServerCell::Date;
    default: return ServerCell::Text;
    }
}

std::optional<qint64> serverInteger(std::string_view text)
{
    qint64 v = 0;
    const auto [fim, erro] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (erro != std::errc() || fim != text.data() + text.size())
        return std::nullopt;
    return v;
}

std::optional<double> serverReal(std::string_view text)
{
    // Most are amounts, "-1234.5600": digits whose whole is below 2^53, at most 22 of them after
    // the point, are that whole divided by a power of ten that is exact, one correctly rounded
    // division, as an exact reading rounds.
    static constexpr double kPotencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char *p = text.data();
    const char *const ate = p + text.size();
    const bool negativo = p < ate && *p == '-';
    if (negativo)
        ++p;
    quint64 inteiro = 0;
    int algarismos = 0;
    int decimais = -1; // digits after the point; -1 before it
    for (; p < ate && algarismos <= 18; ++p) {
        if (*p >= '0' && *p <= '9') {
            inteiro = inteiro * 10 + quint64(*p - '0');
            ++algarismos;
            if (decimais >= 0)
                ++decimais;
        } else if (*p == '.' && decimais < 0) {
            decimais = 0;
        } else {
            break;
        }
    }
    if (p == ate && algarismos > 0 && decimais != 0 && algarismos <= 18 && inteiro <= (quint64(1) << 53) && decimais <= 22) {
        const double v = double(inteiro) / kPotencias[std::max(decimais, 0)];
        return negativo ? -v : v;
    }
    // Qt reads NaN, the infinities and a number out of range as 0, where from_chars gives them
    // as they are or refuses them: only a finite number read whole is the same either way.
    double v = 0;
    const auto [fim, erro] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (erro != std::errc() || fim != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

Value serverCellValue(ServerCell cell, std::string_view text, ColumnKind kind)
{
    switch (cell) {
    case ServerCell::Boolean: return Value(!text.empty() && text[0] == 't');
    case ServerCell::Integer: {
        const std::optional<qint64> lido = serverInteger(text);
        const qint64 v = lido ? *lido : std::atoll(std::string(text).c_str());
        return kind == ColumnKind::Boolean ? Value(v != 0) : Value(v);
    }
    case ServerCell::Real: {
        const std::optional<double> lido = serverReal(text);
        const double v = lido ? *lido : QByteArray(text.data(), qsizetype(text.size())).toDouble();
        return kind == ColumnKind::Boolean ? Value(v != 0) : Value(v);
    }
    case ServerCell::Date: {
        // A stamp's fraction of a second and its zone are not the layer's: its day and time are
        // read as written.
        const QDateTime d = Value::dateFromText(QString::fromLatin1(text.data(), qsizetype(std::min<std::size_t>(text.size(), 19))));
        return d.isValid() ? Value(d) : Value(QString::fromUtf8(text.data(), qsizetype(text.size())));
    }
    case ServerCell::Text: break;
    }
    const QString t = QString::fromUtf8(text.data(), qsizetype(text.size()));
    if (kind == ColumnKind::Date) {
        const QDateTime d = Value::dateFromText(t);
        if (d.isValid())
            return Value(d);
    }
    return Value(t);
}

Value serverColumn(const ServerStatement &s, int i, ColumnKind kind)
{
    const std::optional<std::string_view> b = serverCellBytes(s, i);
    if (!b)
        return Value();
    const unsigned type = s.prepared->types[std::size_t(i)];
    const ServerCell cell = serverCellOf(type);
    if (s.binary) {
        // A flag and a number straight from their bytes, as their texts would read.
        if (cell == ServerCell::Boolean)
            return Value(!b->empty() && (*b)[0] != 0);
        if (const std::optional<qint64> v = serverBinaryInteger(type, *b))
            return kind == ColumnKind::Boolean ? Value(*v != 0) : Value(*v);
        if (const std::optional<double> v = serverBinaryReal(type, *b))
            return kind == ColumnKind::Boolean ? Value(*v != 0) : Value(*v);
        return serverCellValue(cell, serverBinaryText(type, *b, s.written), kind);
    }
    return serverCellValue(cell, *b, kind);
}

std::optional<std::string_view> serverCellBytes(const ServerStatement &s, int i)
{
    if (!s.result || s.row < 0 || s.row >= s.rows)
        return std::nullopt;
    // A long read asks this of every cell: only an empty one can be Null.
    const int n = pq.PQgetlength(s.result, s.row, i);
    if (n == 0 && pq.PQgetisnull(s.result, s.row, i))
        return std::nullopt;
    return std::string_view(pq.PQgetvalue(s.result, s.row, i), std::size_t(n));
}

std::optional<std::string_view> serverCellText(const ServerStatement &s, int i)
{
    const std::optional<std::string_view> b = serverCellBytes(s, i);
    if (!b || !s.binary)
        return b;
    return serverBinaryText(s.prepared->types[std::size_t(i)], *b, s.written);
}

std::optional<std::string_view> serverStoredText(const ServerStatement &s, int i)
{
    if (serverCellOf(s.prepared->types[std::size_t(i)]) != ServerCell::Text)
        return std::nullopt;
    return serverCellText(s, i);
}

namespace {

// What the catalogue is asked of a table: its name, its columns and its key, for the table whose
// number the statement writes as which.
std::vector<QByteArray> serverTableAsked(const QByteArray &which)
{
    return {"SELECT relname, relpersistence = 't', relkind IN ('r', 'p') AND pg_catalog.pg_table_is_visible(oid) FROM pg_catalog.pg_class "
            "WHERE oid = " + which,
            "SELECT attnum, attname FROM pg_catalog.pg_attribute WHERE attrelid = " + which + " AND attnum > 0 AND NOT attisdropped",
            "SELECT a.attname, a.atttypid FROM pg_catalog.pg_index i JOIN pg_catalog.pg_attribute a "
            "ON a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey) WHERE i.indrelid = " + which + " AND i.indisprimary"};
}

// Sends what is asked, each statement with the one value given, in one exchange; the first the
// server refuses is told as it names it.
void serverAskCatalogue(Connection &c, ServerBatch &b, const std::vector<QByteArray> &asked, const char *const *values)
{
    for (const QByteArray &sql : asked)
        b.command(sql, 1, values);
    b.send();
    if (const int f = b.failed(); f >= 0)
        serverThrow(c, b.answer(f), QString::fromUtf8(asked[std::size_t(f)]));
}

// The table of number oid as the answers of serverTableAsked from first on describe it, kept for
// the connection and shared under its mark.
const ServerTable &serverKeepTable(ServerLink &l, unsigned oid, const ServerBatch &b, int first)
{
    ServerTable t;
    if (const PGresult *r = b.answer(first); pq.PQntuples(r) > 0) {
        t.name = serverText(pq.PQgetvalue(r, 0, 0));
        t.temporary = pq.PQgetvalue(r, 0, 1)[0] == 't';
    }
    const PGresult *columns = b.answer(first + 1);
    for (int i = 0; i < pq.PQntuples(columns); ++i)
        t.columns.insert(std::atoi(pq.PQgetvalue(columns, i, 0)), serverText(pq.PQgetvalue(columns, i, 1)));
    if (const PGresult *r = b.answer(first + 2); pq.PQntuples(r) == 1) {
        const unsigned type = unsigned(std::atol(pq.PQgetvalue(r, 0, 1)));
        if (type == kServerInt2 || type == kServerInt4 || type == kServerInt8)
            t.key = serverText(pq.PQgetvalue(r, 0, 0));
    }
    if (!t.temporary && !t.name.isEmpty()) {
        serverShareTable(l, oid, t);
        // A table the schema shows by its name is the one its name finds: a read's table found
        // by its number answers the asking of its key by name that follows, with no exchange.
        if (const PGresult *r = b.answer(first); pq.PQntuples(r) > 0 && pq.PQgetvalue(r, 0, 2)[0] == 't') {
            l.tableNumbers.insert(t.name, oid);
            serverShareTableNumber(l, t.name, oid);
        }
    }
    return *l.tables.insert(oid, t);
}

} // namespace

void serverKeepSchemaTables(ServerLink &l, const PGresult *r)
{
    const int n = pq.PQntuples(r);
    for (int i = 0; i < n;) {
        const unsigned oid = unsigned(std::atol(pq.PQgetvalue(r, i, 0)));
        ServerTable t;
        t.name = serverText(pq.PQgetvalue(r, i, 1));
        t.temporary = pq.PQgetvalue(r, i, 2)[0] == 't';
        const bool visible = pq.PQgetvalue(r, i, 3)[0] == 't';
        int keys = 0;
        QString key;
        unsigned type = 0;
        for (; i < n && unsigned(std::atol(pq.PQgetvalue(r, i, 0))) == oid; ++i) {
            t.columns.insert(std::atoi(pq.PQgetvalue(r, i, 4)), serverText(pq.PQgetvalue(r, i, 5)));
            if (pq.PQgetvalue(r, i, 7)[0] == 't') {
                ++keys;
                key = serverText(pq.PQgetvalue(r, i, 5));
                type = unsigned(std::atol(pq.PQgetvalue(r, i, 6)));
            }
        }
        // As serverKeepTable has it: the one integer column of the table's key.
        if (keys == 1 && (type == kServerInt2 || type == kServerInt4 || type == kServerInt8))
            t.key = key;
        if (t.temporary || t.name.isEmpty())
            continue;
        serverShareTable(l, oid, t);
        l.tables.insert(oid, t);
        if (visible) {
            l.tableNumbers.insert(t.name, oid);
            serverShareTableNumber(l, t.name, oid);
        }
    }
}

namespace {

const ServerTable &serverTable(Connection &c, unsigned oid)
{
    serverCheckNow(c);
    ServerLink &l = *c.server;
    if (const auto it = l.tables.constFind(oid); it != l.tables.constEnd())
        return *it;
    if (std::optional<ServerTable> shared = serverSharedTable(l, oid))
        return *l.tables.insert(oid, *shared);
    const QByteArray id = QByteArray::number(oid);
    const char *values[] = {id.constData()};
    ServerBatch b(l);
    serverAskCatalogue(c, b, serverTableAsked("$1::oid"), values);
    return serverKeepTable(l, oid, b, 0);
}

unsigned serverTableOid(Connection &c, const QString &table)
{
    serverCheckNow(c);
    if (const auto it = c.server->tableNumbers.constFind(table); it != c.server->tableNumbers.constEnd())
        return *it;
    // A new connection asks the catalogue nothing another one found under the same mark (the
    // program makes no tables of a session's own, which would hide the schema's of their name).
    if (const unsigned shared = serverSharedTableNumber(*c.server, table)) {
        c.server->tableNumbers.insert(table, shared);
        return shared;
    }
    // Whoever asks a table's number asks what it is next: both are asked in one exchange.
    const QByteArray number = "SELECT c.oid FROM pg_catalog.pg_class c WHERE c.relname = $1 AND c.relkind IN ('r', 'p') "
                              "AND pg_catalog.pg_table_is_visible(c.oid)";
    std::vector<QByteArray> asked = serverTableAsked("(" + number + ")");
    asked.insert(asked.begin(), number);
    const QByteArray name = table.toUtf8();
    const char *values[] = {name.constData()};
    ServerBatch b(*c.server);
    serverAskCatalogue(c, b, asked, values);
    const PGresult *r = b.answer(0);
    const unsigned oid = pq.PQntuples(r) > 0 ? unsigned(std::atol(pq.PQgetvalue(r, 0, 0))) : 0;
    if (oid) {
        c.server->tableNumbers.insert(table, oid);
        serverShareTableNumber(*c.server, table, oid);
        serverKeepTable(*c.server, oid, b, 1);
    }
    return oid;
}

} // namespace

std::pair<QString, QString> serverColumnOrigin(Connection &c, const ServerStatement &s, int i)
{
    const ServerPrepared &p = serverDescribed(s);
    const unsigned oid = p.tables[std::size_t(i)];
    const int column = p.tableColumns[std::size_t(i)];
    if (oid == 0 || column <= 0)
        return {};
    const ServerTable &t = serverTable(c, oid);
    return {t.name, t.columns.value(column)};
}

QString serverTableKey(Connection &c, const QString &table)
{
    const unsigned oid = serverTableOid(c, table);
    return oid ? serverTable(c, oid).key : QString();
}

namespace {

// Whether the transaction under way is one whose beginning is not sent yet.
bool serverTransactionUnsent(const ServerLink &l)
{
    return !l.controlUnsent.empty() && l.controlUnsent.front().startsWith("BEGIN");
}

} // namespace

void serverControl(Connection &c, const QString &sql)
{
    serverEnsure(c);
    ServerLink &l = *c.server;
    l.keptReads.clear();
    QByteArray q = sql.toUtf8();
    // A part undone may undo a schema made in it; a database dropped drops its schemas.
    std::optional<ServerSchemaChanging> changing;
    if (!q.startsWith("SAVEPOINT ") && !q.startsWith("RELEASE "))
        changing.emplace();
    // The writes deferred came after every part begun or ended before: those go first, and are
    // undone with whichever part is undone. A part that ends keeps them deferred, its parent's
    // from then on: no part begun after them can be undone without them.
    if (q.startsWith("ROLLBACK TO "))
        l.deferred.clear();
    else if (!q.startsWith("RELEASE "))
        serverSendDeferred(c);
    // A part of a transaction begins where nothing has run since, and ends (released) where nothing
    // can fail that was not told already: either goes with the next exchange. One undone before any
    // exchange undoes nothing.
    if (q.startsWith("SAVEPOINT ") || q.startsWith("RELEASE ")) {
        const QByteArray begun = QByteArrayLiteral("SAVEPOINT ") + q.mid(q.indexOf(' ') + 1);
        if (q.startsWith("RELEASE ") && !l.controlUnsent.empty() && l.controlUnsent.back() == begun)
            l.controlUnsent.pop_back();
        else
            l.controlUnsent.push_back(std::move(q));
        return;
    }
    if (q.startsWith("ROLLBACK TO ")) {
        // What began or ended since the savepoint is undone with it, unsent; a savepoint itself
        // unsent was never there to go back to.
        const QByteArray begun = QByteArrayLiteral("SAVEPOINT ") + q.mid(12, q.indexOf(';') - 12);
        const auto at = std::find(l.controlUnsent.begin(), l.controlUnsent.end(), begun);
        const bool unsent = at != l.controlUnsent.end();
        l.controlUnsent.erase(unsent ? at : l.controlUnsent.begin(), l.controlUnsent.end());
        if (unsent)
            return;
    }
    serverSimple(c, q.constData());
}

void serverRunScript(Connection &c, const QString &sql)
{
    const ServerSchemaChanging changing;
    serverEnsure(c);
    serverSendDeferred(c);
    c.server->keptReads.clear();
    // A script outside a transaction is one of its own that may write, whole or not at all.
    const QString text = c.depth == 0 ? QStringLiteral("BEGIN READ WRITE; %1; COMMIT").arg(sql) : sql;
    ServerResult r;
    const QByteArray q = text.toUtf8();
    r.r = serverSent(serverExec(*c.server, q.constData()));
    if (!r.ok()) {
        if (c.depth == 0 && !serverIsLost(c))
            pq.PQclear(serverSent(serverExec(*c.server, "ROLLBACK")));
        serverThrow(c, r.r, sql);
    }
    c.server->forgetSchema();
    c.server->prepared.clear();
}

void serverBegin(Connection &c, bool readOnly, bool guarded)
{
    serverEnsure(c);
    ServerLink &l = *c.server;
    l.keptReads.clear();
    // Sent with the transaction's first exchange: the server takes its snapshot at its first
    // statement all the same, and a transaction that sends nothing costs nothing.
    if (readOnly) {
        l.controlUnsent = {QByteArrayLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")};
    } else {
        // Writers follow one another as they do on a file (serverTurnsAtBegin), the turn waited for
        // within the busy timeout.
        l.controlUnsent = {QByteArrayLiteral("BEGIN ISOLATION LEVEL READ COMMITTED READ WRITE"),
                         QByteArrayLiteral("SET LOCAL lock_timeout = ") + QByteArray::number(busyTimeoutMs())};
        for (QByteArray &turn : serverTurnsAtBegin(c, guarded))
            l.controlUnsent.push_back(std::move(turn));
    }
    l.readTransaction = readOnly;
}

void serverBeginGuarded(Connection &c)
{
    // Each statement sees what was committed before it; a write that waits for another guarded
    // save's to the same row applies to the row as that one left it, where its own condition still
    // holds.
    serverBegin(c, false, true);
}

void serverTakeTurnOf(Connection &c, const QString &schema)
{
    serverEnsure(c);
    ServerLink &l = *c.server;
    if (c.depth == 0 || l.readTransaction)
        return;
    const QByteArray turn = serverTurnOf(l, schema);
    if (turn.isEmpty())
        return;
    // With the transaction's beginning when that is not sent yet; at once otherwise, before
    // anything of that schema is read.
    if (serverTransactionUnsent(l))
        l.controlUnsent.push_back(turn);
    else
        serverSimple(c, turn.constData());
}

void serverCommit(Connection &c)
{
    serverEnsure(c);
    ServerLink &l = *c.server;
    l.keptReads.clear();
    l.writesAhead.clear();
    if (serverTransactionUnsent(l) && l.deferred.empty()) {
        l.controlUnsent.clear();
        l.readTransaction = false;
        // Nothing of it was sent: the reads asked after it are read ahead now.
        if (const std::vector<AheadRead> after = std::exchange(l.readsAtCommit, {}); !after.empty())
            serverReadAhead(c, after);
        return;
    }
    // The server ends a transaction a statement failed in as a rollback, even when told to commit:
    // that is no commit, and is never reported as one.
    if (pq.PQtransactionStatus(l.pg) == PQTRANS_INERROR) {
        l.controlUnsent.clear();
        l.deferred.clear();
        l.readsAtCommit.clear();
        pq.PQclear(serverSent(serverExec(l, "ROLLBACK")));
        l.readTransaction = false;
        throw DbError(ErrorCode::Other, QStringLiteral("A statement of the transaction failed: nothing was written."));
    }
    l.readTransaction = false;
    // The commit goes with the writes deferred, or alone, and the reads asked after it with it.
    serverCommitDeferred(c);
}

void serverRollback(Connection &c)
{
    ServerLink &l = *c.server;
    l.keptReads.clear();
    l.readsAtCommit.clear();
    l.writesAhead.clear();
    l.readTransaction = false;
    const bool unsent = serverTransactionUnsent(l);
    l.controlUnsent.clear();
    l.deferred.clear();
    if (unsent || serverIsLost(c))
        return;
    serverSimple(c, "ROLLBACK");
}

// The tables the session's search path shows: looked for among what depends on the path's schemas
// (a table depends on its own, a session's temporary ones on its temporary schema), not by asking
// each table of the server's catalogue whether the path shows it.
const char *const kServerTableList =
    "SELECT c.relname FROM pg_catalog.pg_depend d JOIN pg_catalog.pg_class c ON c.oid = d.objid "
    "WHERE d.refclassid = 'pg_catalog.pg_namespace'::pg_catalog.regclass AND d.refobjid = ANY (ARRAY(SELECT n.oid "
    "FROM pg_catalog.pg_namespace n WHERE n.nspname = ANY (pg_catalog.current_schemas(true)))) AND d.refobjsubid = 0 "
    "AND d.classid = 'pg_catalog.pg_class'::pg_catalog.regclass AND c.relkind IN ('r', 'p') "
    "AND pg_catalog.pg_table_is_visible(c.oid) AND c.relnamespace <> 'pg_catalog'::regnamespace "
    "AND c.relname <> 'bvx_relations' ORDER BY c.relname COLLATE \"C\"";

void serverKeepTableNames(ServerLink &l, const PGresult *list)
{
    for (int i = 0; i < pq.PQntuples(list); ++i) {
        const QString t = serverText(pq.PQgetvalue(list, i, 0));
        l.tableNames.insert(t.toLower(), t);
    }
}

QStringList serverTableNames(Connection &c)
{
    serverEnsure(c);
    ServerResult r;
    serverOwn(c, QString::fromLatin1(kServerTableList), r);
    // What the look-ups find from then on, too.
    serverKeepTableNames(*c.server, r.r);
    QStringList out;
    for (int i = 0; i < pq.PQntuples(r.r); ++i)
        out << serverText(pq.PQgetvalue(r.r, i, 0));
    return out;
}

QString serverFindTable(Connection &c, const QString &name)
{
    // What the connection found before it was lent again holds only under the mark it was found under.
    serverCheckNow(c);
    ServerLink &l = *c.server;
    const QString key = name.toLower();
    if (const auto it = l.tableNames.constFind(key); it != l.tableNames.constEnd())
        return *it;
    serverTableNames(c);
    return l.tableNames.value(key);
}

QString serverFindField(Connection &c, const QString &table, const QString &field)
{
    serverCheckNow(c);
    ServerLink &l = *c.server;
    const auto find = [&](const QStringList &names) {
        for (const QString &n : names)
            if (n.compare(field, Qt::CaseInsensitive) == 0)
                return n;
        return QString();
    };
    if (const auto it = l.fieldNames.constFind(table); it != l.fieldNames.constEnd())
        if (const QString found = find(*it); !found.isEmpty())
            return found;
    const QStringList names = serverFieldNames(c, table);
    l.fieldNames.insert(table, names);
    return find(names);
}

QStringList serverFieldNames(Connection &c, const QString &table)
{
    const unsigned oid = serverTableOid(c, table);
    if (!oid)
        return {};
    const ServerTable &t = serverTable(c, oid);
    QList<int> numbers = t.columns.keys();
    std::sort(numbers.begin(), numbers.end());
    QStringList out;
    for (int n : numbers)
        out << t.columns.value(n);
    return out;
}

namespace {

QString serverLiteral(const Value &v, FieldType type)
{
    if (type == FieldType::Boolean)
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return literalOf(v);
}

QString serverCheck(const QString &kind, const QString &field, const QString &expr)
{
    return QStringLiteral(" CONSTRAINT ") + Database::quoteIdentifier(kind + field) + QStringLiteral(" CHECK (") + expr + QLatin1Char(')');
}

// The collations of the text fields and the functions the statements call, made once in the
// server's schema by whoever first makes a table there.
void serverEnsureCollation(Connection &c)
{
    ServerResult r;
    serverOwn(c, QStringLiteral("SELECT 1 FROM pg_catalog.pg_collation WHERE collname = $1 AND pg_catalog.pg_collation_is_visible(oid)"), r, {kServerTextCollation.toUtf8()});
    if (pq.PQntuples(r.r) > 0)
        return;
    QString script;
    for (const char *name : kServerCollations)
        script += QStringLiteral("CREATE COLLATION IF NOT EXISTS %1 (provider = icu, locale = 'und-u-ks-level2', deterministic = false); ")
                      .arg(Database::quoteIdentifier(QString::fromLatin1(name)));
    // The files' engine's functions the statements call, as the server's own: instr(text, part),
    // the first position of part in text by its characters as stored, 0 when none.
    script += QStringLiteral("CREATE OR REPLACE FUNCTION instr(text, text) RETURNS integer LANGUAGE sql IMMUTABLE STRICT "
                             "AS 'SELECT strpos($1 COLLATE \"C\", $2 COLLATE \"C\")'; ");
    // LIKE as the files' engine has it: case never matters, accents do. The server's own refuses
    // the text fields' collation; the schema's operator, found first (serverOpenSession), is used.
    script += QStringLiteral(
        "CREATE OR REPLACE FUNCTION bvx_like(text, text) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT AS "
        "'SELECT pg_catalog.textlike(pg_catalog.lower($1 COLLATE \"und-x-icu\"), pg_catalog.lower($2 COLLATE \"und-x-icu\"))'; "
        "CREATE OR REPLACE FUNCTION bvx_not_like(text, text) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT AS "
        "'SELECT NOT pg_catalog.textlike(pg_catalog.lower($1 COLLATE \"und-x-icu\"), pg_catalog.lower($2 COLLATE \"und-x-icu\"))'; ");
    // Each operator names its negator in the schema being made: unqualified, the name finds the
    // server's own first, which only its owner (a superuser) may change, and would change.
    ServerResult schema;
    serverOwn(c, QStringLiteral("SELECT pg_catalog.current_schema()"), schema);
    // Where the address's schema is missing the server would make them among its own.
    const QString current = serverText(pq.PQgetvalue(schema.r, 0, 0));
    if (current.isEmpty() || current == QLatin1String("pg_catalog"))
        throw DbError(ErrorCode::CantOpen, QStringLiteral("Could not open \"%1\".").arg(serverWhere(c.server->address)),
                      QStringLiteral("the server's database has no schema \"%1\" to make tables in").arg(c.server->address.schema));
    script += QStringLiteral("CREATE OPERATOR ~~ (LEFTARG = text, RIGHTARG = text, FUNCTION = bvx_like, NEGATOR = OPERATOR(%1.!~~)); "
                             "CREATE OPERATOR !~~ (LEFTARG = text, RIGHTARG = text, FUNCTION = bvx_not_like, NEGATOR = OPERATOR(%1.~~))")
                  .arg(Database::quoteIdentifier(current));
    serverRunScript(c, script);
}

} // namespace

// The server keeps a name as written when quoted and folds it to lower case when not; the
// statements the areas write name tables and fields without quotes and in any case, as the files
// allow: the server's tables and fields are named in lower case, so that both ways find them.
QString serverName(const QString &name)
{
    return name.toLower();
}

QString serverColumnDefinition(const FieldDef &f, const QString &primaryName)
{
    const QString q = Database::quoteIdentifier(serverName(f.name));
    const FieldTypeRow &row = fieldTypeRow(f.type);
    QString sql = q + QLatin1Char(' ') + QLatin1String(row.serverType);
    if (f.type == FieldType::Counter) {
        sql += QStringLiteral(" GENERATED BY DEFAULT AS IDENTITY NOT NULL");
        if (!primaryName.isEmpty())
            sql += QStringLiteral(" CONSTRAINT ") + Database::quoteIdentifier(primaryName);
        return sql + QStringLiteral(" PRIMARY KEY");
    }
    if (f.type == FieldType::Text || f.type == FieldType::Memo)
        sql += QStringLiteral(" COLLATE ") + (f.binary ? QStringLiteral("\"C\"") : Database::quoteIdentifier(kServerTextCollation));
    if (f.required)
        sql += QStringLiteral(" NOT NULL");
    if (!f.defaultValue.isNull())
        sql += QStringLiteral(" DEFAULT ") + serverLiteral(f.defaultValue, f.type);
    if (row.hasRange() && row.serverChecksRange)
        sql += serverCheck(QStringLiteral("t:"), f.name, QStringLiteral("%1 BETWEEN %2 AND %3").arg(q).arg(row.low).arg(row.high));
    if (f.type == FieldType::Text)
        sql += serverCheck(QStringLiteral("l:"), f.name, QStringLiteral("char_length(%1) <= %2").arg(q).arg(f.effectiveSize()));
    if ((f.type == FieldType::Text || f.type == FieldType::Memo) && !f.allowZeroLength)
        sql += serverCheck(QStringLiteral("z:"), f.name, QStringLiteral("%1 COLLATE \"C\" <> ''").arg(q));
    return sql;
}

namespace {

// The statements that make a table on the server, the spellings of its names kept beside.
QString serverCreateTableScript(const TableDef &table, const QString &keyIndexName)
{
    const FieldDef *counter = nullptr;
    for (const auto &f : table.fields)
        if (f.type == FieldType::Counter)
            counter = &f;
    // An index's name belongs to the schema on a server: the key's carries its table's, as every
    // other index's does.
    const QString keyName = serverName(table.name) + QLatin1Char('.') + (keyIndexName.isEmpty() ? QStringLiteral("key") : keyIndexName)
                            + QStringLiteral("!pk");
    const QString name = Database::quoteIdentifier(serverName(table.name));
    QStringList cols;
    QStringList script = {QString()};
    for (const auto &f : table.fields) {
        cols << serverColumnDefinition(f, &f == counter ? keyName : QString());
        script << serverSpelling("COLUMN", name + QLatin1Char('.') + Database::quoteIdentifier(serverName(f.name)), f.name);
    }
    script << serverSpelling("TABLE", name, table.name);
    script.front() = QStringLiteral("CREATE TABLE %1 (%2)").arg(name, cols.join(QStringLiteral(", ")));
    script.removeAll(QString());
    return script.join(QStringLiteral("; "));
}

} // namespace

void serverCreateTable(Connection &c, const TableDef &table, const QString &keyIndexName)
{
    serverEnsureCollation(c);
    serverRunScript(c, serverCreateTableScript(table, keyIndexName));
}

void serverCreateTables(Connection &c, const std::vector<NewTable> &tables)
{
    if (tables.empty())
        return;
    serverEnsureCollation(c);
    QStringList script;
    for (const NewTable &t : tables) {
        script << serverCreateTableScript(t.table, t.keyIndexName);
        const QString table = Database::quoteIdentifier(serverName(t.table.name));
        for (const NewIndex &i : t.indexes) {
            QStringList fields;
            for (const QString &f : i.fields)
                fields << Database::quoteIdentifier(serverName(f));
            const QString name = Database::quoteIdentifier(serverName(i.name));
            script << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                          .arg(i.index.unique || i.index.primary ? QStringLiteral("UNIQUE ") : QString(), name, table,
                               fields.join(QStringLiteral(", ")));
            if (const QString spelling = serverSpelling("INDEX", name, i.index.name); !spelling.isEmpty())
                script << spelling;
        }
    }
    // Making tables changes nothing the connection found of the schema's others: it keeps their
    // names, and learns the new ones' and their fields' from what made them, so that a copy into
    // them asks the catalogue nothing more.
    ServerLink &l = *c.server;
    const QHash<QString, QString> names = l.tableNames;
    serverRunScript(c, script.join(QStringLiteral("; ")));
    l.tableNames = names;
    for (const NewTable &t : tables) {
        const QString name = serverName(t.table.name);
        l.tableNames.insert(name, name);
        QStringList fields;
        for (const FieldDef &f : t.table.fields)
            fields << serverName(f.name);
        l.fieldNames.insert(name, fields);
    }
}

// The server folds the names to lower case; a table's, a field's and an index's as their creator
// spelled them are kept beside, as their comments, for a copy back to files to spell them so again.
QString serverSpelling(const char *kind, const QString &target, const QString &name)
{
    if (name == serverName(name))
        return {};
    return QStringLiteral("COMMENT ON %1 %2 IS %3").arg(QLatin1String(kind), target, literalOf(Value(name)));
}

qint64 serverLastInsertId(Connection &c)
{
    // Asked only when a caller needs it: the counter's value this session took last, none before.
    serverEnsure(c);
    // The value its insert's own exchange asked, while nothing was sent since.
    if (const std::optional<std::pair<quint64, qint64>> kept = std::exchange(c.server->lastIdKept, std::nullopt);
        kept && kept->first == serverExchanges() && c.server->deferred.empty())
        return kept->second;
    serverSendDeferred(c);
    ServerResult r;
    r.r = serverSent(serverExec(*c.server, "SELECT lastval()"));
    if (!r.ok()) {
        // No counter taken yet this session, as a file answers before its first insert; any
        // other failure is the server's to say.
        const char *state = r.r ? pq.PQresultErrorField(r.r, PG_DIAG_SQLSTATE) : nullptr;
        if (state && qstrcmp(state, "55000") == 0)
            return 0;
        serverThrow(c, r.r, QStringLiteral("SELECT lastval()"));
    }
    return pq.PQntuples(r.r) > 0 ? std::atoll(pq.PQgetvalue(r.r, 0, 0)) : 0;
}

} // namespace db
