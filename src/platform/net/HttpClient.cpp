#include "platform/net/HttpClient.h"

#include "platform/net/EventWait.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringDecoder>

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

HttpResponse httpGet(const QUrl &url, int timeoutMs)
{
    HttpResponse response;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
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

    response.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    response.errorText = reply->errorString();
    if (timedOut) {
        response.outcome = HttpResponse::Outcome::Timeout;
        return response;
    }
    response.body = reply->readAll();
    if (response.httpStatus >= 200 && response.httpStatus < 300 && reply->error() == QNetworkReply::NoError)
        response.outcome = HttpResponse::Outcome::Ok;
    else if (response.httpStatus != 0)
        response.outcome = HttpResponse::Outcome::HttpError;
    else
        response.outcome = HttpResponse::Outcome::NetworkError;
    return response;
}

} // namespace net
