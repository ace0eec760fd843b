#pragma once

// Internal to platform/db: the server's client library, loaded by the first connection to a
// server rather than linked, so that a firm whose databases are files never maps it, nor the
// dozen libraries it brings (TLS, Kerberos, LDAP). Its header gives the calls' types and
// constants; the calls themselves go through the table, whose entries keep the library's names.

#include <libpq-fe.h>

#include <QString>

namespace db {

struct ServerLibrary
{
    decltype(&::PQclear) PQclear = nullptr;
    decltype(&::PQcmdTuples) PQcmdTuples = nullptr;
    decltype(&::PQconnectPoll) PQconnectPoll = nullptr;
    decltype(&::PQconnectStartParams) PQconnectStartParams = nullptr;
    decltype(&::PQconnectdbParams) PQconnectdbParams = nullptr;
    decltype(&::PQconnectionNeedsPassword) PQconnectionNeedsPassword = nullptr;
    decltype(&::PQconnectionUsedPassword) PQconnectionUsedPassword = nullptr;
    decltype(&::PQconsumeInput) PQconsumeInput = nullptr;
    decltype(&::PQenterPipelineMode) PQenterPipelineMode = nullptr;
    decltype(&::PQerrorMessage) PQerrorMessage = nullptr;
    decltype(&::PQexitPipelineMode) PQexitPipelineMode = nullptr;
    decltype(&::PQfinish) PQfinish = nullptr;
    decltype(&::PQfformat) PQfformat = nullptr;
    decltype(&::PQfname) PQfname = nullptr;
    decltype(&::PQftable) PQftable = nullptr;
    decltype(&::PQftablecol) PQftablecol = nullptr;
    decltype(&::PQftype) PQftype = nullptr;
    decltype(&::PQgetResult) PQgetResult = nullptr;
    decltype(&::PQgetisnull) PQgetisnull = nullptr;
    decltype(&::PQgetlength) PQgetlength = nullptr;
    decltype(&::PQgetvalue) PQgetvalue = nullptr;
    decltype(&::PQisBusy) PQisBusy = nullptr;
    decltype(&::PQlibVersion) PQlibVersion = nullptr;
    decltype(&::PQsetErrorVerbosity) PQsetErrorVerbosity = nullptr;
    decltype(&::PQsetSingleRowMode) PQsetSingleRowMode = nullptr;
    decltype(&::PQnfields) PQnfields = nullptr;
    decltype(&::PQnparams) PQnparams = nullptr;
    decltype(&::PQntuples) PQntuples = nullptr;
    decltype(&::PQparameterStatus) PQparameterStatus = nullptr;
    decltype(&::PQpass) PQpass = nullptr;
    decltype(&::PQpipelineSync) PQpipelineSync = nullptr;
    decltype(&::PQresultErrorField) PQresultErrorField = nullptr;
    decltype(&::PQresultStatus) PQresultStatus = nullptr;
    decltype(&::PQsendDescribePrepared) PQsendDescribePrepared = nullptr;
    decltype(&::PQsendPrepare) PQsendPrepare = nullptr;
    decltype(&::PQsendQuery) PQsendQuery = nullptr;
    decltype(&::PQsendQueryParams) PQsendQueryParams = nullptr;
    decltype(&::PQsendQueryPrepared) PQsendQueryPrepared = nullptr;
    decltype(&::PQsetNoticeProcessor) PQsetNoticeProcessor = nullptr;
    decltype(&::PQsocket) PQsocket = nullptr;
    decltype(&::PQsslInUse) PQsslInUse = nullptr;
    decltype(&::PQsslStruct) PQsslStruct = nullptr;
    decltype(&::PQstatus) PQstatus = nullptr;
    decltype(&::PQtransactionStatus) PQtransactionStatus = nullptr;
};

// The calls of the TLS library the client library was built on that read the server's
// certificate, found beside the client library's own: null where that library is none of them.
struct ServerTlsLibrary
{
    void *(*peerCertificate)(const void *ssl) = nullptr;     // the certificate the peer presented, owned by the caller
    int (*certificateDer)(void *certificate, unsigned char **out) = nullptr; // its DER bytes' length, written at *out where given
    void (*freeCertificate)(void *certificate) = nullptr;
    const char *(*defaultCaFile)() = nullptr;         // the system's trust store, as a file
    const char *(*defaultCaFileVariable)() = nullptr; // the environment variable that names another
};
extern ServerTlsLibrary pqTls;

// The library's calls, filled by serverLoadLibrary alone. Only a connection or a result calls
// them, and either exists only once the library was loaded.
extern ServerLibrary pq;

// Loads the library where it is not loaded yet, before a connection to the server at where
// (serverWhere) is made; a library that cannot be loaded, or lacks a call, is the layer's
// CantOpen for that server, naming the file missing. Tried again at the next connection, so that
// a library installed meanwhile is found.
void serverLoadLibrary(const QString &where);

} // namespace db
