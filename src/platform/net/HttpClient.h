#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// HTTP for the few places that ask a web service something and wait for the answer.
namespace net {

struct HttpResponse
{
    enum class Outcome {
        Ok,           // a 2xx answer
        HttpError,    // the server answered with another status; body holds its error page
        Timeout,      // no complete answer within the time allowed
        NetworkError, // the host could not be reached, or the connection broke
        InvalidUrl    // not an http or https address
    };

    Outcome outcome = Outcome::NetworkError;
    int httpStatus = 0;
    QByteArray body;
    QString contentType;
    QString errorText; // the network layer's own words, for a log

    bool ok() const { return outcome == Outcome::Ok; }
    // The body decoded by the charset the server named, UTF-8 when it named none.
    QString text() const;
};

// A GET that returns when the answer is complete or timeoutMs have passed. It waits in a local
// event loop that repaints windows but takes no user input, so the user cannot start another
// command meanwhile. Redirects to an equally safe address are followed.
HttpResponse httpGet(const QUrl &url, int timeoutMs = 15000);

} // namespace net
