#include "help/VersaoPublicada.h"

#include "common/Relogio.h"
#include "platform/settings/Settings.h"

#include <QObject>
#include <QRegularExpression>

#include <algorithm>

namespace VersaoPublicada {

namespace {

Transporte &versaoTransporte()
{
    static Transporte transporte;
    return transporte;
}

QString versaoDefinicao(const QString &chave)
{
    return settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave);
}

} // namespace

QString Versao::Texto() const
{
    return QStringLiteral("%1.%2.%3").arg(maior).arg(menor).arg(revisao);
}

std::optional<Versao> Le(const QString &texto)
{
    // Read at every start: three runs of digits between two dots, walked rather than matched.
    const QString t = texto.trimmed();
    const QList<QStringView> partes = QStringView(t).split(QLatin1Char('.'));
    if (partes.size() != 3)
        return std::nullopt;
    int numeros[3] = {};
    for (int i = 0; i < 3; ++i) {
        const QStringView parte = partes[i];
        if (parte.isEmpty() || parte.size() > 9 || !std::all_of(parte.begin(), parte.end(), [](QChar c) { return c.isDigit(); }))
            return std::nullopt;
        numeros[i] = parte.toInt();
    }
    return Versao{numeros[0], numeros[1], numeros[2]};
}

QUrl Endereco()
{
    QString base = versaoDefinicao(QStringLiteral("EnderecoActualizacoes")).trimmed();
    if (base.isEmpty())
        return {};
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QUrl url(base + QStringLiteral("/newVersion.txt"), QUrl::StrictMode);
    // The answer decides what the user is told: it comes only from a server that proved who it is.
    if (!url.isValid() || url.scheme().toLower() != QLatin1String("https") || url.host().isEmpty())
        return {};
    return url;
}

Resultado Avalia(const net::HttpResponse &resposta, const Versao &instalada)
{
    Resultado resultado;
    if (!resposta.ok() || resposta.body.size() > TamanhoMaximo)
        return resultado;
    resultado.publicada = Le(QString::fromUtf8(resposta.body));
    if (!resultado.publicada)
        return resultado;
    resultado.estado = *resultado.publicada > instalada ? Estado::MaisRecente : Estado::Actualizada;
    return resultado;
}

void DefineTransporte(Transporte transporte)
{
    versaoTransporte() = std::move(transporte);
}

void Pede(QObject *contexto, std::function<void(const net::HttpResponse &)> resposta)
{
    const QUrl url = Endereco();
    if (versaoTransporte()) {
        versaoTransporte()(url, contexto, std::move(resposta));
        return;
    }
    net::httpGetAsync(url, contexto, std::move(resposta), EsperaMs, TamanhoMaximo);
}

std::optional<QDate> LeData(const QString &texto)
{
    const QString t = texto.trimmed();
    QDate data = QDate::fromString(t, Qt::ISODate);
    if (data.isValid())
        return data;
    // Older programs stored the regional short date: day, month and year.
    static const QRegularExpression regional(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2,4})$"));
    const QRegularExpressionMatch m = regional.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    int ano = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        ano += 2000;
    data = QDate(ano, m.captured(2).toInt(), m.captured(1).toInt());
    return data.isValid() ? std::optional<QDate>(data) : std::nullopt;
}

bool ChegouVerificacao(bool moduloSGQ)
{
    const QString chave = QStringLiteral("Ultimaactualizacao");
    const QDate hoje = Relogio::Hoje();
    const QString hojeTexto = hoje.toString(Qt::ISODate);
    const QString guardado = versaoDefinicao(chave);
    const bool primeira = guardado.trimmed().isEmpty();
    if (primeira)
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave, hojeTexto);
    if (moduloSGQ || primeira)
        return false;
    // A day that cannot be read is taken as due, so that the check is not stuck for good.
    const std::optional<QDate> ultima = LeData(guardado);
    if (ultima && ultima->addDays(2) > hoje)
        return false;
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave, hojeTexto);
    return true;
}

void VerificaArranque(QObject *contexto, const Versao &instalada, bool moduloSGQ, std::function<void()> abreJanela)
{
    if (!ChegouVerificacao(moduloSGQ) || Endereco().isEmpty())
        return;
    Pede(contexto, [instalada, abreJanela = std::move(abreJanela)](const net::HttpResponse &resposta) {
        if (Avalia(resposta, instalada).estado == Estado::MaisRecente)
            abreJanela();
    });
}

} // namespace VersaoPublicada
