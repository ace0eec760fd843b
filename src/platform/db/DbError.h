#pragma once

#include <QString>

#include <stdexcept>
#include <utility>

namespace db {

// Why the engine refused; callers translate the code, never the engine's own words.
enum class ErrorCode {
    CantOpen,          // missing file, no permission, or not reachable
    NotADatabase,      // the file exists but is not one of ours
    ReadOnly,          // a write on a read-only file
    Busy,              // another user holds the file longer than the busy timeout
    TextTooLong,       // a text longer than its field
    ZeroLength,        // "" in a field that forbids it
    Required,          // Null in a required field
    WrongType,         // a value the field's type cannot hold
    Duplicate,         // a unique or primary index refused the value
    RelatedRecords,    // a parent with children and no cascade
    MissingParent,     // a child pointing at a parent that does not exist
    NoSuchTable,
    NoSuchField,
    InvalidName,       // a table or field name that cannot go into SQL text
    NoCurrentRecord,   // BOF/EOF or a deleted row
    NotUpdatable,      // a recordset whose rows cannot be written back
    InUse,             // the file is open elsewhere
    ConnectionLost,    // the database server went away: what was under way was undone whole
    NoRight,           // the database server's role lacks a right its administrator grants
    Syntax,
    Other
};

// How a database server turned the program away, in the layer's own terms, decided by the
// server's error code or by what the client library did, never by the words of either: its
// language is the server's.
enum class ServerRefusal {
    None,
    PasswordRefused,   // the password, or a user the server does not tell apart from a wrong password
    UnknownUser,       // a user the server does not know, or lets in from nowhere it was reached from
    NoPassword,        // the server asked for a password and none was given
    NoConnectRight,    // the user may not connect to that database
    MissingDatabase,   // the server has no database of that name
    MissingSchema,     // the server's database holds no such firm database (its schema)
    TlsRefused,        // the server does not speak TLS, which its address requires
    CertificateRejected, // the server's certificate does not verify against the firm's CA
    CertificateOther,  // TLS with a certificate the firm's CA vouches for failed: most often one made out to another name
    CaFileMissing,     // the CA file named for the server is not there (or cannot be read)
    CaFileEmpty,       // the CA file named for the server holds no certificate
    CertificateUnknown, // no CA names the server and the firm has trusted no certificate for it yet
    CertificateChanged, // the server presents another certificate than the one the firm trusted for it
    Intercepted,       // something on the way ended the TLS channel: the server refused the login bound to it
    ServerUnverified,  // the server refused TLS and asked for the password in a way that gives it away
    ReadOnlyRole,      // the user may only read where it wrote
};

// Who was turned away by which server, as a message names them.
struct ServerRefused
{
    ServerRefusal kind = ServerRefusal::None;
    QString user;
    QString server;   // host:port
    QString database; // the server's database
    QString schema;   // the firm database concerned, where there is one
    QString caFile;   // the CA file named for the server, where it is the reason
    QString certificate;     // the fingerprint of the certificate the server presented, where one was read
    QString certificateKept; // the fingerprint the firm trusted for it, where it is another
};

class DbError : public std::runtime_error
{
public:
    DbError(ErrorCode code, const QString &text, const QString &detail = {})
        : std::runtime_error(text.toStdString()), m_code(code), m_text(text), m_detail(detail) {}

    ErrorCode code() const { return m_code; }
    // The engine's or the layer's text, for logs and for a message under a translated heading.
    const QString &text() const { return m_text; }
    // The table, field, index or relation concerned, when the engine said which.
    const QString &detail() const { return m_detail; }
    // Whether a database server said it, so that the user is told of a server, not of a file.
    bool onServer() const { return m_onServer; }
    DbError fromServer() &&
    {
        m_onServer = true;
        return std::move(*this);
    }
    // A write the server ended for meeting another user's (a serialization failure or a deadlock):
    // nothing of its transaction was written, and the same transaction begun again may pass.
    bool metAnotherWrite() const { return m_metAnotherWrite; }
    DbError &markMetAnotherWrite()
    {
        m_metAnotherWrite = true;
        return *this;
    }
    // The system's error number behind a file the engine could not write (a full disk, a
    // refused folder), 0 when the engine gave none.
    int systemError() const { return m_systemError; }
    DbError &withSystemError(int error)
    {
        m_systemError = error;
        return *this;
    }
    // The database file the engine could not write, where it named one with systemError.
    const QString &file() const { return m_file; }
    DbError &withFile(const QString &file)
    {
        m_file = file;
        return *this;
    }

    // The file the program lacks to reach a database server at all (its client library), empty
    // for any other failure: installing it, not trying again, is what mends it.
    const QString &missingComponent() const { return m_missingComponent; }
    DbError &withMissingComponent(const QString &file)
    {
        m_missingComponent = file;
        return *this;
    }

    // How a server turned the program away, where one did (kind None otherwise).
    const ServerRefused &serverRefused() const { return m_serverRefused; }
    DbError &withServerRefused(ServerRefused refused)
    {
        m_serverRefused = std::move(refused);
        m_onServer = true;
        return *this;
    }

private:
    ErrorCode m_code;
    QString m_text;
    QString m_detail;
    bool m_onServer = false;
    bool m_metAnotherWrite = false;
    int m_systemError = 0;
    QString m_file;
    QString m_missingComponent;
    ServerRefused m_serverRefused;
};

} // namespace db
