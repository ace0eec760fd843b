#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <utility>
#include <vector>

class QObject;

// HTTP for the few places that ask a web service something and wait for the answer.
namespace net {

struct HttpResponse
{
    enum class Outcome {
        Ok,           // a 2xx answer
        HttpError,    // the server answered with another status; body holds its error page
        Timeout,      // no complete answer within the time allowed
        NetworkError, // the host could not be reached, or the connection broke
        InvalidUrl,   // not an http or https address
        TooLarge      // the headers passed their bounds, or the body the size the caller allows; the
                      // transfer was cut there, as the bytes arrived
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

// The address with the items added to its query, each name and value percent-encoded whole
// ("+", "&", "=" and "#" included), so that a value reaches the server as it stands.
QUrl withQueryItems(const QUrl &url, const std::vector<std::pair<QString, QString>> &items);

// A GET that returns when the answer is complete or timeoutMs have passed. It waits in a local
// event loop that repaints windows but takes no user input, so the user cannot start another
// command meanwhile. Redirects to an equally safe address are followed.
HttpResponse httpGet(const QUrl &url, int timeoutMs = 15000);

// A GET that does not wait: done runs once, later, on context's thread, with the answer, a
// timeout or a body cut at maxBytes (TooLarge; no cap when negative). Nothing runs when context
// is destroyed first.
void httpGetAsync(const QUrl &url, QObject *context, std::function<void(const HttpResponse &)> done,
                  int timeoutMs = 15000, qint64 maxBytes = -1);

} // namespace net
