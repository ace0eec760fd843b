#include "platform/net/HttpClient.h"

#include "platform/net/EventWait.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>

#include <memory>

namespace net {

QString HttpResponse::text() const
{
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*\"?([^\";\\s]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = charset.match(contentType);
    if (m.hasMatch()) {
        QStringDecoder decoder(m.captured(1).toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    return QString::fromUtf8(body);
}

namespace {

bool httpAddressUsable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// What a finished reply says: its status, its body, and which outcome that is.
void httpFillFromReply(HttpResponse &response, QNetworkReply &reply)
{
    response.httpStatus = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.contentType = reply.header(QNetworkRequest::ContentTypeHeader).toString();
    response.errorText = reply.errorString();
    response.body = reply.readAll();
    if (response.httpStatus >= 200 && response.httpStatus < 300 && reply.error() == QNetworkReply::NoError)
        response.outcome = HttpResponse::Outcome::Ok;
    else if (response.httpStatus != 0)
        response.outcome = HttpResponse::Outcome::HttpError;
    else
        response.outcome = HttpResponse::Outcome::NetworkError;
}

} // namespace

HttpResponse httpGet(const QUrl &url, int timeoutMs)
{
    HttpResponse response;
    if (!httpAddressUsable(url)) {
        response.outcome = HttpResponse::Outcome::InvalidUrl;
        return response;
    }

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));

    const bool timedOut = !waitUntil([&] { return reply->isFinished(); }, QDeadlineTimer(qMax(1, timeoutMs)));
    if (timedOut)
        reply->abort();

    if (timedOut) {
        response.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        response.errorText = reply->errorString();
        response.outcome = HttpResponse::Outcome::Timeout;
        return response;
    }
    httpFillFromReply(response, *reply);
    return response;
}

void httpGetAsync(const QUrl &url, QObject *context, std::function<void(const HttpResponse &)> done,
                  int timeoutMs, qint64 maxBytes)
{
    if (!httpAddressUsable(url)) {
        QTimer::singleShot(0, context, [done = std::move(done)] {
            HttpResponse response;
            response.outcome = HttpResponse::Outcome::InvalidUrl;
            done(response);
        });
        return;
    }

    // The manager hangs on the context, so that a window closed meanwhile takes the request with it.
    auto *manager = new QNetworkAccessManager(context);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = manager->get(request);

    struct Cut
    {
        bool timedOut = false;
        bool tooLarge = false;
    };
    auto cut = std::make_shared<Cut>();
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, reply, [reply, cut] {
        cut->timedOut = true;
        reply->abort();
    });
    timer->start(qMax(1, timeoutMs));
    if (maxBytes >= 0) {
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, cut, maxBytes](qint64 received, qint64) {
            if (received > maxBytes && !cut->tooLarge) {
                cut->tooLarge = true;
                reply->abort();
            }
        });
    }
    QObject::connect(reply, &QNetworkReply::finished, context, [manager, reply, cut, maxBytes, done = std::move(done)] {
        HttpResponse response;
        httpFillFromReply(response, *reply);
        if (cut->timedOut) {
            response.outcome = HttpResponse::Outcome::Timeout;
            response.body.clear();
        } else if (cut->tooLarge || (maxBytes >= 0 && response.body.size() > maxBytes)) {
            response.outcome = HttpResponse::Outcome::TooLarge;
            response.body.clear();
        }
        manager->deleteLater();
        done(response);
    });
}

} // namespace net
