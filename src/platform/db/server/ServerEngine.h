#pragma once

// Internal to platform/db: a firm's shared databases on a database server, behind the same
// Connection and Statement as the files. Every statement goes to the server prepared, with its
// values bound; a connection's session reads by default, so the server itself refuses a write on
// the read path, and a write runs inside a transaction that may write.

#include "platform/db/Database.h"
#include "platform/db/Value.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QTime>

#include <chrono>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct pg_conn;
struct pg_result;

namespace db {

struct Connection;
struct DoorCheck;
struct NewTable;
struct ServerStatement;
enum class ColumnKind;
class RowCells;

// What the server said of a statement prepared once on the connection: its name there, how many
// values it takes and what its columns are.
struct ServerPrepared
{
    QByteArray name;
    int parameters = 0;
    std::vector<unsigned> types;      // each column's type, as the server numbers types
    std::vector<unsigned> tables;     // the table each column comes from, 0 for a computed one
    std::vector<int> tableColumns;    // its column number in that table
    std::vector<QString> names;
    // Every column is of a type whose binary form the layer reads (serverBinaryReadable): its
    // reads ask for their rows in that form.
    bool binary = false;
    // What each checking door found in the statement's plan, once: the plan stays the statement's.
    mutable QHash<int, QString> doorVerdicts;
};

// A table as the server's catalogue describes it, kept while the schema stays as it was.
struct ServerTable
{
    QString name;
    QHash<int, QString> columns; // column number → name
    QString key;                 // the table's one integer key column, empty when it has none
    bool temporary = false;      // a table of the session's own, which no other connection sees
};

// The answer of a read sent ahead of its asking (serverReadAhead), its statement's text and the
// texts of its values, and what the server prepared the statement as; kept on its link until a
// statement takes it or it is dropped.
struct ServerKeptRead
{
    QString sql;
    std::vector<QByteArray> values;
    std::vector<bool> nulls;
    std::shared_ptr<const ServerPrepared> prepared;
    std::unique_ptr<pg_result, void (*)(pg_result *)> answer{nullptr, nullptr};
    bool binary = false; // the answer's rows came in their binary forms
};

// A read whose rows come in parts (serverStep of a statement asked to read so), one row at a time
// as the server sends them: what of its exchange is not read yet, in order. The statement reading
// it; null once that has let it go, its answers still to be read and let go.
struct ServerParts
{
    ServerStatement *reader = nullptr;
    // kRows: the read's answers, its rows one by one and then its end; kSync: its exchange's end.
    static constexpr int kRows = 1;
    static constexpr int kSync = 0;
    std::deque<int> owed;
};

// A work of a thread's, as its waits are counted (serverLoopWaits): what was asked for it stands,
// as a handle kept open over it would, until it is done, however long the machine takes over it.
struct ServerWorkMark
{
    std::thread::id thread;
    quint64 number = 0;
};

struct ServerLink
{
    pg_conn *pg = nullptr;
    ServerAddress address;
    // Statement text → what the server keeps of it; a statement in use holds its own share.
    QHash<QString, std::shared_ptr<const ServerPrepared>> prepared;
    int nextName = 0;
    QHash<unsigned, ServerTable> tables;
    // What the look-ups found, by the name asked in lower case: kept while this connection leaves
    // the schema as it is; a name not found is asked again, in case another user added it.
    QHash<QString, QString> tableNames;
    QHash<QString, QStringList> fieldNames; // a table's own name → its fields' names in order
    QHash<QString, unsigned> tableNumbers;  // a table's own name → the server's number for it
    QHash<QString, TableDef> tableDefs;     // a table's own name → its definition, as tableDef read it
    qint64 changes = 0;      // rows the last statement changed
    qint64 totalChanges = 0; // rows every write of this connection has changed
    bool readTransaction = false; // the transaction open is one that only reads
    // The schemas whose writers' turn the transaction under way holds, its own among them.
    QStringList turnsTaken;
    // What began a transaction or began or released a part of one and is not sent yet: it goes
    // before the next exchange's own statements, in that exchange; a transaction or a part of one
    // that ends before any exchange is never sent.
    std::vector<QByteArray> controlUnsent;
    // The writes of the transaction under way whose answers nobody waits for (serverDefer), in
    // order: they go in an exchange of their own before anything that could read them, or with
    // the commit; undone unsent with the transaction or the part of it they came after.
    std::vector<std::unique_ptr<ServerStatement>> deferred;
    // The answers of the reads sent ahead and not yet asked (serverReadAhead).
    std::vector<ServerKeptRead> keptReads;
    // They were read by a login begun ahead, with its check, for the open that takes the session
    // (beginLoginsAhead): they outlive a handle that ran nothing on it, and stand for the open of
    // the work that began the login (keptFor).
    bool keptForTaker = false;
    ServerWorkMark keptFor;
    // The reads asked right after the transaction under way commits (serverReadAheadAtCommit).
    std::vector<AheadRead> readsAtCommit;
    // The writes the transaction under way may make next, whose doors' verdicts go with its next
    // reads said ahead (serverPrepareWriteAhead).
    struct WriteAhead
    {
        QString sql;
        WriteDoor::Kind kind;
    };
    std::vector<WriteAhead> writesAhead;
    // A read in parts under way: the rest of it is taken off the wire before anything else is
    // sent (serverPartsSettle).
    std::unique_ptr<ServerParts> parts;
    bool lost = false;            // the server is gone: the next action connects again
    // Kept for the next open of its address once its last handle closes (serverGiveBack).
    bool reusable = false;
    bool keyringPassword = false; // the keyring gave the password it logged in with
    int lockTimeout = 0;          // the session's wait for another user's lock, in ms
    // What the server's catalogue showed of the address's schema when this connection's check was
    // last answered: one answered under another mark forgets what it found and prepared.
    QByteArray catalogueMark;
    std::chrono::steady_clock::time_point idleSince;
    // The program's count of exchanges (serverExchanges) when an open took this connection: the
    // same at its give-back, nothing was sent on it (nor on any other) that could have changed its
    // session, and it waits again as it was, without the reset's exchange.
    quint64 exchangesWhenTaken = ~quint64(0);
    // Given back after its user sent something: its session is put back as it was before the
    // next user's statements run, in front of them in their exchange.
    bool resetPending = false;
    // Taken from the pool or newly made, the connection owes the server's catalogue mark (and, new,
    // the tables' names) with its next exchange: it is asked in front of that exchange's own
    // statements, in the same exchange, and acted on when its answer comes (serverCheckAnswered).
    bool checkPending = false;
    bool listPending = false;
    // The program's count of exchanges (serverExchanges) when its check was last answered, when
    // that was, and the program's count of its own schema changes then (serverSchemaChanges).
    quint64 checkedAt = ~quint64(0);
    qint64 checkedWhen = 0; // on the layer's clock of recent answers
    quint64 checkedSchemaChanges = 0;
    // The counter's value a new record's own exchange asked after its commit, with the count of
    // exchanges it was asked at: it answers lastInsertId while no exchange came since.
    std::optional<std::pair<quint64, qint64>> lastIdKept;
    // What the session is to be set to before the next statements (a wait for locks, statements
    // of an old schema let go): sent in front of the next exchange with the check.
    std::vector<QByteArray> sessionUnsent;

    ~ServerLink();
    // After a change of the schema: what the catalogue said, and what the statements prepared
    // under the old one answer, is asked again.
    void forgetSchema();
};

// One statement of a server connection.
struct ServerStatement
{
    QString sql;
    std::shared_ptr<const ServerPrepared> prepared;
    // A statement new to the connection goes to the server with its first run, prepared,
    // described and run in one exchange (described alone when its columns are asked first): until
    // then what the description fills in, and the text the server is given.
    mutable std::shared_ptr<ServerPrepared> unsent;
    QByteArray unsentText;
    Connection *connection = nullptr;
    std::vector<QByteArray> values;
    std::vector<bool> nulls;
    bool writes = false;                   // passes a door or is the layer's own write
    std::optional<Place> readPath;         // the read path's caller: the server's refusal names it
    pg_result *result = nullptr;
    // The result's rows came in their types' binary forms; a cell's text is then written here as
    // the server would have written it (serverCellText).
    bool binary = false;
    mutable std::string written;
    int row = -1;
    int rows = 0; // the result's, as the last step found
    bool executed = false;
    // A read run as its values were bound, its columns being asked before its first step: what
    // that run met is told at the step, where the run would have met it.
    std::exception_ptr failed;
    // Its reader takes its rows in parts as they come (serverReadInParts); the parts another
    // exchange took off the wire first wait here, in order.
    bool inParts = false;
    std::deque<pg_result *> partsKept;
    // A deferred write (serverDefer) whose door's verdict on its plan is asked with the
    // transaction's next exchange, before that exchange runs any write: the door's kind and
    // reason, and the caller's place its refusal names.
    struct PlanOwed
    {
        WriteDoor::Kind kind;
        const char *why;
        Place where;
    };
    std::optional<PlanOwed> planOwed;

    ~ServerStatement();
};

bool isServerAddress(const QString &path);
ServerAddress parseServerAddress(const QString &path);
// The address as messages name it: user@host:port/database, never a password.
QString serverWhere(const ServerAddress &a);
// Who the server at a turned away and how, as the layer's error carries it to a message.
ServerRefused serverRefusedBy(const ServerAddress &a, ServerRefusal kind);

// Counts one exchange with the server, what benchmarks print; answers r. Statements sent together
// and answered together are one exchange.
pg_result *serverSent(pg_result *r);
// Statements sent to the server together and answered together: one exchange however many they
// are. The server runs them in turn as if each came alone, up to the first that fails: those after
// it are left unrun (their answers say so) and the connection is then as that failure alone would
// leave it, inside a transaction or not. Each statement's answer is the last of its results; the
// names, texts and values given by reference stay the caller's until the batch is sent.
class ServerBatch
{
public:
    // A batch sent as part of an exchange counted elsewhere is not counted again.
    explicit ServerBatch(ServerLink &l, bool counted = true) : m_link(l), m_counted(counted) {}
    ~ServerBatch();
    ServerBatch(const ServerBatch &) = delete;
    ServerBatch &operator=(const ServerBatch &) = delete;

    // Each answers the statement's place in the batch. A statement's own text is kept by the batch.
    int command(QByteArray sql, int n = 0, const char *const *values = nullptr);
    int prepare(const QByteArray &name, const QByteArray &sql, int n);
    int describe(const QByteArray &name);
    // A run asks for its rows in their binary forms when binary says so.
    int run(const QByteArray &name, int n, const char *const *values, bool binary = false);
    int size() const { return int(m_sends.size()); }
    // The one exchange, counted once (serverSent), waited for and bounded as serverExec's are.
    // With open > 0 the answers of the last open statements and the exchange's end are left on the
    // wire, in pipeline mode, for the caller to read (a read in parts); theirs stay null here.
    void send(int open = 0);
    pg_result *answer(int i) const { return i >= 0 && i < int(m_answers.size()) ? m_answers[std::size_t(i)] : nullptr; }
    bool ok(int i) const;
    // The first statement that did not run as asked, -1 when every one did.
    int failed() const;
    // The answer, the caller's to clear from then on.
    pg_result *take(int i);

private:
    int add(std::function<int()> send);

    ServerLink &m_link;
    const bool m_counted;
    std::vector<std::function<int()>> m_sends;
    std::deque<QByteArray> m_texts;
    std::vector<pg_result *> m_answers;
};

// What a connection owes the server in front of its next statements (the reset of its last user's
// session, the settings due, the catalogue's mark and the tables' names): sent first in the next
// exchange, as a transaction of its own, so that neither the statements after it nor their failure
// undo it; empty when it owes nothing. The mark takes the schema as its one value.
struct ServerCheckAhead
{
    std::vector<QByteArray> statements;
    int mark = -1; // the mark's place among them, -1 when not asked
    int list = -1; // the tables' names'
    int tables = -1; // every table's columns and key (serverSchemaTablesAsked)
    QByteArray schema;
    QByteArray known; // the mark the process knows the schema's tables under, empty when none
    bool empty() const { return statements.empty(); }
};
ServerCheckAhead serverCheckAhead(ServerLink &l);
// Acts on the answers to what serverCheckAhead gave (the first of answers, in order): a check that
// failed gives the connection up as lost.
void serverCheckAnswered(ServerLink &l, const ServerCheckAhead &ahead, const std::vector<pg_result *> &answers);
// Sends what the connection owes alone, for a look-up that needs the mark or the tables' names
// before any statement; nothing when it owes nothing. Throws the lost connection's error when the
// check failed.
void serverCheckNow(Connection &c);

// libpq's exchanges as its waiting calls make them (the last result; null when nothing came back),
// each answered within the link's bound or the link given up as lost; a transaction begun and not
// yet sent goes first, in the same exchange. A wait that lasts is told to the program's observer of
// waits (setServerWaitObserver).
pg_result *serverExec(ServerLink &l, const char *sql);
pg_result *serverExecParams(ServerLink &l, const char *sql, int n, const char *const *values);
// While one lives on a thread, the waits of that thread's connections are told to nobody: the
// thread works for another, which tells the program of the wait itself (serverWaitOn).
class ServerWaitsUntold
{
public:
    ServerWaitsUntold();
    ~ServerWaitsUntold();
    ServerWaitsUntold(const ServerWaitsUntold &) = delete;
    ServerWaitsUntold &operator=(const ServerWaitsUntold &) = delete;

private:
    bool m_before;
};
// The work the thread is in (ServerWorkMark), or the one it works for.
ServerWorkMark serverWorkNow();
// Whether that work is still under way; only its own thread can tell: on another, false.
bool serverWorkGoesOn(const ServerWorkMark &work);
// While one lives on a thread, what the thread asks is asked for that work (a login begun ahead
// for the program's thread).
class ServerWorkingFor
{
public:
    explicit ServerWorkingFor(const ServerWorkMark &work);
    ~ServerWorkingFor();
    ServerWorkingFor(const ServerWorkingFor &) = delete;
    ServerWorkingFor &operator=(const ServerWorkingFor &) = delete;

private:
    std::optional<ServerWorkMark> m_before;
};
// Waits for work other threads do on the server at address as one wait of this thread's, told to
// the program's observer as a statement's wait is: doneWithin waits up to the milliseconds it is
// given (-1: until the work is done) and answers whether it is.
void serverWaitOn(const ServerAddress &address, const std::function<bool(qint64)> &doneWithin);
// The session's bound on a statement, as its connection's options give it.
QByteArray serverStatementBound();

// A connection to the server, its session set up for the layer's rules. The password is the
// keyring's, the user asked for it where none is kept; or the one given (empty: none), which any
// thread may log in with, the keyring and the user being the program's thread's to ask.
std::shared_ptr<Connection> serverConnect(const ServerAddress &address, const std::optional<QByteArray> &password = std::nullopt);
// The SHA-256 fingerprint of the certificate the server at a presents, read without logging in
// (the connection ends at the handshake, no password given): none where a CA vouches for the
// server or the connection takes no TLS (a local socket, or a server that refuses TLS where the
// firm allowed it). CantOpen, with the server's refusal, where it cannot be read.
std::optional<QString> serverPresentedCertificate(const ServerAddress &a);
// The same for a database's users: an idle connection of the address that is sound, else a new
// one; either goes back to the pool when its last handle closes.
std::shared_ptr<Connection> serverConnectReused(const ServerAddress &address);
// Whether the address's schema is missing from the server's catalogue: as the connection saw it
// when it was last used, where it saw it there, else asked first (an address without a schema
// misses none). A schema dropped meanwhile is told by the open's first statement.
bool serverSchemaMissing(Connection &c);
// A connection just logged in, made ready to serve the pool's users: its catalogue mark and the
// tables' names asked with its first exchange, and given back to the pool when its last handle
// closes.
void serverReadyForPool(ServerLink &l);
// A new connection logged in with the password given (serverConnect), made ready as the one
// serverConnectReused makes (its schema's catalogue mark and tables read), to go back to the pool
// for the next open of its address: what any thread logs in ahead of the opens with.
std::shared_ptr<Connection> serverConnectAhead(const ServerAddress &address, const std::optional<QByteArray> &password);
// Of the addresses, in their order, those none of whose idle connections could serve the next
// open (as far as can be told without asking the server), as many as the pool has room for.
std::vector<ServerAddress> serverPoolWanting(const std::vector<ServerAddress> &addresses);
// An open that found no idle connection for address: a login begun ahead (beginLoginsAhead) for
// it, or (not ownOnly) for another schema of its server and login, is waited for and given to the
// pool; true when one was, so that the open looks in the pool again.
bool serverLoginUnderWay(const ServerAddress &address, bool ownOnly);
// Whether a login begun ahead for address is under way.
bool serverLoginUnderWayFor(const ServerAddress &address);
// The schema changes the program made itself (a table or a field made or dropped, a script run):
// counted, so that a check asked before none since still stands.
quint64 serverSchemaChanges();
void serverSchemaChangedHere();
// The server said a moment ago that the address's schema is there (asked with others at once):
// whether it is there is answered so as a check's answer is, below.
void serverSawSchemaThere(const ServerAddress &address);
// A login that found no server answering (not one the server turned away) notes the server out
// of reach for the work the thread is in (serverWorkNow); while that work goes on, a login to the
// same server fails at once with the same error: the user waits for it once, not once a database.
void serverUnreachedNote(const ServerAddress &address, const DbError &error);
void serverUnreachedStill(const ServerAddress &address);
// Whether a check of this process's found the address's schema there, no schema changed by the
// program since, for the work under way (serverWorkGoesOn) or within the last second: what a
// session taken for it would answer without asking.
bool serverSeenThereJustNow(const ServerAddress &address);
// Counted on both sides of the exchange: a check the same exchange carries, answered before the
// change ran, is older than the change.
struct ServerSchemaChanging
{
    ServerSchemaChanging() { serverSchemaChangedHere(); }
    ~ServerSchemaChanging() { serverSchemaChangedHere(); }
    ServerSchemaChanging(const ServerSchemaChanging &) = delete;
    ServerSchemaChanging &operator=(const ServerSchemaChanging &) = delete;
};
// What the connections of one address found of its tables in the catalogue, shared while the
// catalogue's mark stays the one they were taken under: a new connection reads a table's
// definition once per mark, not once per connection. A table of a session's own is not shared;
// a connection that changes the schema drops what was shared under its mark.
std::optional<ServerTable> serverSharedTable(const ServerLink &l, unsigned oid);
void serverShareTable(const ServerLink &l, unsigned oid, const ServerTable &t);
// The same for a table's number by its own name (0: none found yet).
unsigned serverSharedTableNumber(const ServerLink &l, const QString &table);
void serverShareTableNumber(const ServerLink &l, const QString &table, unsigned oid);
// The same for a table's definition as tableDef reads it, by its own name: an editor's save on a
// session lent from another schema asks the catalogue nothing another found.
std::optional<TableDef> serverSharedTableDef(const ServerLink &l, const QString &table);
void serverShareTableDef(const ServerLink &l, const QString &table, const TableDef &def);
void serverForgetShared(const ServerLink &l);
// What was found of the addresses' tables since, written where the next process reads it (the
// pool's sweep and the program's end call it).
void serverKeepKnownTables();

// Keeps a connection whose last handle closed for the next open of its address, outside any
// transaction (one left open is rolled back); a lost one, or one past the pool's size, is closed.
void serverGiveBack(std::unique_ptr<ServerLink> link);
// Connects again when the server went away and no transaction was under way; throws the lost
// connection's error while one is.
void serverEnsure(Connection &c);

// The reads a caller makes next, sent in one exchange (with the transaction's beginning when it
// is not sent yet), each statement new to the connection prepared and described there too, and
// their answers kept on the link. A statement then run as a read (the read path's) with the same
// text and values takes its read's answer with no exchange, once. The rule that keeps them safe:
// the reads sent ahead are the connection's next statements, in any order; the first statement run
// that is none of them (or that writes, or is the layer's own), a transaction or a part of one
// begun or ended (the read-only one they were read in included), a script, a change of the schema,
// reads sent ahead again, a write deferred, or the connection's last handle closing drops every
// answer still kept, unused, and what is asked after runs as it always does. Inside a transaction
// that writes the writes deferred go first, and the reads run in a part of it the server lets only
// read, undone once they answered, as a read asked there alone runs; a writers' turn their
// exchange could not take is told there. Only the reads the server answered before the first it refused are kept: that one
// and those after it run when asked, each meeting alone what it meets (inside a transaction the
// batch's part of it is undone first, so the transaction stands as it did before).
void serverReadAhead(Connection &c, const std::vector<AheadRead> &reads);

// The reads a caller makes right after the transaction under way commits, sent after the commit
// in its exchange, their answers kept as serverReadAhead keeps them once the commit went through;
// outside a transaction that writes, read ahead at once. A rollback drops them.
void serverReadAheadAtCommit(Connection &c, const std::vector<AheadRead> &reads);
// A write the transaction under way may make next through a door of that kind: prepared, and its
// door's verdict asked, in the exchange of the reads it says ahead next (serverReadAhead), so that
// the write asks nothing of its own; judged at the write as ever otherwise. Outside a transaction
// that writes, nothing.
void serverPrepareWriteAhead(Connection &c, WriteDoor::Kind kind, const QString &sql);

void serverPrepare(Connection &c, ServerStatement &s, DoorCheck *door);
void serverBind(Connection &c, ServerStatement &s, const Params &params);
bool serverStep(Connection &c, ServerStatement &s);
// Runs a write bound to its values whose answer nobody waits for: inside a transaction that
// writes it waits for the transaction's next exchange, its commit when nothing runs between, and
// what it meets is told there, as its own run would tell it; elsewhere it runs at once.
void serverDefer(Connection &c, ServerStatement &s);
void serverReset(ServerStatement &s);
// A long read asks for its rows in parts: outside a transaction, a read on the read path takes
// them one by one as the server sends them, instead of waiting for the whole answer. The rows,
// their order and what is met are those of the read run whole (what it met told at the row it
// came after); anything else sent on the connection meanwhile first takes the rest off the wire
// (serverPartsSettle).
void serverReadInParts(ServerStatement &s);
// What the connection still owes of a read in parts is read: the rows its reader has not taken
// yet kept for it; the connection is then as before it.
void serverPartsSettle(ServerLink &l);
// A statement let go or run again: what its read in parts still owes is taken off the wire.
void serverPartsDrop(Connection &c, ServerStatement &s);
int serverColumnCount(const ServerStatement &s);
QString serverColumnName(const ServerStatement &s, int i);
ColumnKind serverColumnKind(const ServerStatement &s, int i);
Value serverColumn(const ServerStatement &s, int i, ColumnKind kind);
// The current row's text of column i as the server sent it, or as it would have sent it when its
// rows came in binary, none when Null or off the rows: valid until the statement moves or the next
// cell's text is asked.
std::optional<std::string_view> serverCellText(const ServerStatement &s, int i);
// The current row's bytes of column i as they came, none when Null or off the rows.
std::optional<std::string_view> serverCellBytes(const ServerStatement &s, int i);
std::optional<std::string_view> serverStoredText(const ServerStatement &s, int i);

// The server's numbers of the types the layer reads (its catalogue's own, fixed since long).
inline constexpr unsigned kServerBool = 16;
inline constexpr unsigned kServerName = 19;
inline constexpr unsigned kServerInt8 = 20;
inline constexpr unsigned kServerInt2 = 21;
inline constexpr unsigned kServerInt4 = 23;
inline constexpr unsigned kServerText = 25;
inline constexpr unsigned kServerFloat4 = 700;
inline constexpr unsigned kServerFloat8 = 701;
inline constexpr unsigned kServerBpchar = 1042;
inline constexpr unsigned kServerVarchar = 1043;
inline constexpr unsigned kServerDate = 1082;
inline constexpr unsigned kServerTimestamp = 1114;
inline constexpr unsigned kServerTimestampTz = 1184;
inline constexpr unsigned kServerNumeric = 1700;
// How the text of a column of the server's type is read: what a statement decides once for each
// of its columns.
enum class ServerCell { Boolean, Integer, Real, Date, Text };
ServerCell serverCellOf(unsigned type);
// What a cell's text stands for, read as the column's kind asks: what serverColumn gives.
Value serverCellValue(ServerCell cell, std::string_view text, ColumnKind kind);
// A number's text as the server writes it, read from its bytes: what reading it through a
// QByteArray gives. None for a text that reads otherwise there (NaN, the infinities, a number out
// of range), which is left to that reading.
std::optional<qint64> serverInteger(std::string_view text);
std::optional<double> serverReal(std::string_view text);
// The binary forms of the server's types (ServerBinary.cpp). Those whose binary form the layer
// reads, what a read's columns must all be for it to ask for it:
bool serverBinaryReadable(unsigned type);
bool serverBinaryReadable(const std::vector<unsigned> &types);
// The types whose binary form is their text.
bool serverBinaryIsText(unsigned type);
// A statement that turned out to have a column of another type, which the program reads as text
// from then on: its first run asks in binary on the guess that its columns are of those types.
bool serverReadsAsText(const QString &sql);
void serverKeepReadingAsText(const QString &sql);
// A number read straight from its binary form where its text would read as the same number: none
// for another type and for what is no finite number.
std::optional<qint64> serverBinaryInteger(unsigned type, std::string_view bytes);
std::optional<double> serverBinaryReal(unsigned type, std::string_view bytes);
// A day or stamp's binary form as its text's stored form "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss"
// (storedDateForm) reads it: false where its text is of another form (a year before the first or
// after 9999, the infinities), which is left to the text.
bool serverBinaryStoredForm(unsigned type, std::string_view bytes, QDate &day, QTime &time);
// The text the server writes for a cell of the type whose binary form is given, written into out
// (the bytes themselves for a type whose binary form is its text).
std::string_view serverBinaryText(unsigned type, std::string_view bytes, std::string &out);
// The readers of a statement's current row (ServerRows.cpp).
std::unique_ptr<RowCells> serverRowCells(const ServerStatement &s, const std::vector<ColumnKind> &kinds);
// The table and column a result column comes from, empty for a computed one.
std::pair<QString, QString> serverColumnOrigin(Connection &c, const ServerStatement &s, int i);
// The table's one integer key column, empty when it has none.
QString serverTableKey(Connection &c, const QString &table);

// The layer's own statements without values: transaction control, schema scripts.
void serverControl(Connection &c, const QString &sql);
void serverRunScript(Connection &c, const QString &sql);

void serverBegin(Connection &c, bool readOnly, bool guarded = false);
// A transaction for writes each guarded by its own condition (Database::beginGuardedTrans).
void serverBeginGuarded(Connection &c);

// The writers' turns (ServerTurns.cpp). The schemas a statement names as its tables' (FROM, JOIN,
// INTO, UPDATE, TABLE, a FROM's list), in lower case, the server's own left out: the firm
// databases beside its own that it reads or writes.
QStringList serverSchemasNamed(const QString &sql);
// The turns a transaction that writes takes before anything else, as statements in the order all
// take them: its own database's (shared among guarded saves, sharedOwn), those of the databases
// attached to its connection, and those sql names; kept as the turns it holds.
std::vector<QByteArray> serverTurnsAtBegin(Connection &c, bool sharedOwn, const QString &sql = {});
// The statement that takes the turn of schema for the transaction under way, kept as held; empty
// when it holds it already (its own database's included) or schema is none of a firm database.
QByteArray serverTurnOf(ServerLink &l, const QString &schema);
// Inside a transaction that writes: the turn of the writers of another schema taken too, before
// anything of it is read (a schema dropped, one a statement names).
void serverTakeTurnOf(Connection &c, const QString &schema);
void serverTakeTurnsNamed(Connection &c, const QString &sql);
// Another schema of the connection's database, by its address, attached (Database::attach): its
// name, which its tables go by.
QString serverAttach(Connection &c, const QString &path);
void serverCommit(Connection &c);
// Ends the transaction: false when the server had already ended it (a lost connection).
void serverRollback(Connection &c);

QStringList serverTableNames(Connection &c);
// The catalogue's list of the tables the statements can name, as serverTableNames asks it; its
// answer, asked beside another statement, kept for the look-ups of serverFindTable.
extern const char *const kServerTableList;
void serverKeepTableNames(ServerLink &l, const pg_result *list);
// What the catalogue shows of every table of the schema named by its first value (its name, its
// columns, its key) in one statement, asked with a connection's check: no rows when the schema's
// mark is still the second value, what the process knows its tables under. Its answer is kept as
// each table's own asking would keep it.
QByteArray serverSchemaTablesAsked();
void serverKeepSchemaTables(ServerLink &l, const pg_result *tables);
QString serverFindTable(Connection &c, const QString &name);
QStringList serverFieldNames(Connection &c, const QString &table);
QString serverFindField(Connection &c, const QString &table, const QString &field);
void serverCreateTable(Connection &c, const TableDef &table, const QString &keyIndexName);
// The tables with their indexes made in one exchange (Database::createTables).
void serverCreateTables(Connection &c, const std::vector<NewTable> &tables);
QString serverColumnDefinition(const FieldDef &f, const QString &primaryName);
// A table's, field's or index's name as the server keeps it.
QString serverName(const QString &name);
// The statement that keeps the name of a TABLE, COLUMN or INDEX (kind) as spelled, for target (as
// the statement names it) on the server; empty when the server's name is the same.
QString serverSpelling(const char *kind, const QString &target, const QString &name);
qint64 serverLastInsertId(Connection &c);
// A table's definition as the server's catalogue describes it, in the stored files' terms.
std::optional<TableDef> serverTableDef(Connection &c, const QString &table);
// The last number the table's counter gave, 0 when none; the one it counts on from.
qint64 serverCounterValue(Connection &c, const QString &table);
void serverSetCounterValue(Connection &c, const QString &table, qint64 last);

} // namespace db
