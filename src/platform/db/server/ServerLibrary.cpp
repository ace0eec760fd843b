#include "platform/db/server/ServerLibrary.h"

#include "platform/db/Database.h"

#include <QLibrary>

#include <mutex>

namespace db {

ServerLibrary pq;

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
    BVX_SERVER_CALL(PQstatus);
    BVX_SERVER_CALL(PQtransactionStatus);
#undef BVX_SERVER_CALL
    // A library older than the calls the layer makes is missing as much as an absent one.
    if (!missing.isEmpty())
        throw refuse(file, QStringLiteral("%1 has no %2").arg(file, missing));
    if (!serverLibraryReady) {
        pq = t;
        serverLibraryReady = true;
    }
}

void setServerLibraryForTests(const QString &file)
{
    std::lock_guard<std::mutex> lock(serverLibraryGuard);
    serverLibraryForTests = file;
}

} // namespace db
