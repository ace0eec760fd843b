#include "platform/db/server/ServerLibrary.h"

#include "platform/db/Database.h"

#include <QLibrary>

#include <initializer_list>
#include <mutex>

namespace db {

ServerLibrary pq;
ServerTlsLibrary pqTls;

namespace {

// The library by the name its interface has kept since long: the system's loader finds it where
// the system installs it, for the program built and for the program installed alike.
#if defined(_WIN32)
const char *const kServerLibraryFile = "libpq.dll";
#elif defined(__APPLE__)
const char *const kServerLibraryFile = "libpq.5.dylib";
#else
const char *const kServerLibraryFile = "libpq.so.5";
#endif

std::mutex serverLibraryGuard;
bool serverLibraryReady = false;
QString serverLibraryForTests;

template <typename Call>
void serverResolve(QLibrary &library, const char *name, Call &call, QString &missing)
{
    call = reinterpret_cast<Call>(library.resolve(name));
    if (!call && missing.isEmpty())
        missing = QString::fromLatin1(name);
}

// The TLS library's files by the names their interface keeps, where the system's loader does not
// find its calls through the client library's own dependencies.
#if defined(_WIN32)
const char *const kServerTlsFiles[] = {"libssl-3-x64.dll", "libcrypto-3-x64.dll", "libssl-1_1-x64.dll", "libcrypto-1_1-x64.dll"};
#elif defined(__APPLE__)
const char *const kServerTlsFiles[] = {"libssl.3.dylib", "libcrypto.3.dylib"};
#else
const char *const kServerTlsFiles[] = {"libssl.so.3", "libcrypto.so.3", "libssl.so.1.1", "libcrypto.so.1.1"};
#endif

template <typename Call>
void serverResolveTls(QLibrary &library, std::initializer_list<const char *> names, Call &call)
{
    for (const char *name : names) {
        if (call)
            return;
        call = reinterpret_cast<Call>(library.resolve(name));
        for (const char *file : kServerTlsFiles) {
            if (call)
                return;
            QLibrary other(QString::fromLatin1(file));
            call = reinterpret_cast<Call>(other.resolve(name));
        }
    }
}

// The TLS library's calls that read a server's certificate, among the client library's own
// dependencies first (the one it was built on); OpenSSL 3 renamed the first.
ServerTlsLibrary serverTlsCalls(QLibrary &library)
{
    ServerTlsLibrary t;
    serverResolveTls(library, {"SSL_get1_peer_certificate", "SSL_get_peer_certificate"}, t.peerCertificate);
    serverResolveTls(library, {"i2d_X509"}, t.certificateDer);
    serverResolveTls(library, {"X509_free"}, t.freeCertificate);
    serverResolveTls(library, {"X509_get_default_cert_file"}, t.defaultCaFile);
    serverResolveTls(library, {"X509_get_default_cert_file_env"}, t.defaultCaFileVariable);
    return t;
}

} // namespace

void serverLoadLibrary(const QString &where)
{
    std::lock_guard<std::mutex> lock(serverLibraryGuard);
    if (serverLibraryReady && serverLibraryForTests.isEmpty())
        return;
    const QString file = serverLibraryForTests.isEmpty() ? QString::fromLatin1(kServerLibraryFile) : serverLibraryForTests;
    const auto refuse = [&](const QString &missing, const QString &why) {
        return DbError(ErrorCode::CantOpen, QStringLiteral("Could not open \"%1\".").arg(where), why).withMissingComponent(missing);
    };
    // Never unloaded: the pool's connections and the library's own statics outlive any caller.
    QLibrary library(file);
    if (!library.load())
        throw refuse(file, library.errorString());
    ServerLibrary t;
    QString missing;
#define BVX_SERVER_CALL(name) serverResolve(library, #name, t.name, missing)
    BVX_SERVER_CALL(PQclear);
    BVX_SERVER_CALL(PQcmdTuples);
    BVX_SERVER_CALL(PQconnectPoll);
    BVX_SERVER_CALL(PQconnectStartParams);
    BVX_SERVER_CALL(PQconnectdbParams);
    BVX_SERVER_CALL(PQconnectionNeedsPassword);
    BVX_SERVER_CALL(PQconnectionUsedPassword);
    BVX_SERVER_CALL(PQconsumeInput);
    BVX_SERVER_CALL(PQenterPipelineMode);
    BVX_SERVER_CALL(PQerrorMessage);
    BVX_SERVER_CALL(PQexitPipelineMode);
    BVX_SERVER_CALL(PQfinish);
    BVX_SERVER_CALL(PQfformat);
    BVX_SERVER_CALL(PQfname);
    BVX_SERVER_CALL(PQftable);
    BVX_SERVER_CALL(PQftablecol);
    BVX_SERVER_CALL(PQftype);
    BVX_SERVER_CALL(PQgetResult);
    BVX_SERVER_CALL(PQgetisnull);
    BVX_SERVER_CALL(PQgetlength);
    BVX_SERVER_CALL(PQgetvalue);
    BVX_SERVER_CALL(PQisBusy);
    BVX_SERVER_CALL(PQlibVersion);
    BVX_SERVER_CALL(PQsetErrorVerbosity);
    BVX_SERVER_CALL(PQsetSingleRowMode);
    BVX_SERVER_CALL(PQnfields);
    BVX_SERVER_CALL(PQnparams);
    BVX_SERVER_CALL(PQntuples);
    BVX_SERVER_CALL(PQparameterStatus);
    BVX_SERVER_CALL(PQpass);
    BVX_SERVER_CALL(PQpipelineSync);
    BVX_SERVER_CALL(PQresultErrorField);
    BVX_SERVER_CALL(PQresultStatus);
    BVX_SERVER_CALL(PQsendDescribePrepared);
    BVX_SERVER_CALL(PQsendPrepare);
    BVX_SERVER_CALL(PQsendQuery);
    BVX_SERVER_CALL(PQsendQueryParams);
    BVX_SERVER_CALL(PQsendQueryPrepared);
    BVX_SERVER_CALL(PQsetNoticeProcessor);
    BVX_SERVER_CALL(PQsocket);
    BVX_SERVER_CALL(PQsslInUse);
    BVX_SERVER_CALL(PQsslStruct);
    BVX_SERVER_CALL(PQstatus);
    BVX_SERVER_CALL(PQtransactionStatus);
#undef BVX_SERVER_CALL
    // A library older than the calls the layer makes is missing as much as an absent one.
    if (!missing.isEmpty())
        throw refuse(file, QStringLiteral("%1 has no %2").arg(file, missing));
    if (!serverLibraryReady) {
        pq = t;
        pqTls = serverTlsCalls(library);
        serverLibraryReady = true;
    }
}

void setServerLibraryForTests(const QString &file)
{
    std::lock_guard<std::mutex> lock(serverLibraryGuard);
    serverLibraryForTests = file;
}

} // namespace db
