#include "app/files/FicheirosRecentes.h"

#include "platform/settings/Settings.h"

#include <map>

namespace FicheirosRecentes {

namespace {

const QString &recentesAplicacao()
{
    static const QString nome = QStringLiteral("VidAdud");
    return nome;
}

const QString &recentesSeccao()
{
    static const QString nome = QStringLiteral("Recent Files");
    return nome;
}

QString recentesChave(int posicao)
{
    return QStringLiteral("RecentFile%1").arg(posicao);
}

void recentesGrava(int posicao, const QString &caminho)
{
    settings::SaveSetting(recentesAplicacao(), recentesSeccao(), recentesChave(posicao), caminho);
}

void recentesCompleta(QStringList &legendas)
{
    while (legendas.size() < kMaximoActualizado + 1)
        legendas.append(QString());
}

} // namespace

QStringList Ler()
{
    if (settings::GetSetting(recentesAplicacao(), recentesSeccao(), recentesChave(1)).isEmpty())
        return {};
    // In position order, whatever order the store keeps its keys in.
    std::map<int, QString> porPosicao;
    const QString prefixo = QStringLiteral("RecentFile");
    for (const auto &[chave, valor] : settings::GetAllSettings(recentesAplicacao(), recentesSeccao())) {
        bool ok = false;
        const int posicao = chave.startsWith(prefixo, Qt::CaseInsensitive) ? chave.mid(prefixo.size()).toInt(&ok) : 0;
        if (ok && posicao >= 1)
            porPosicao.emplace(posicao, valor);
    }
    QStringList caminhos;
    for (const auto &[posicao, valor] : porPosicao) {
        if (caminhos.size() == kMaximoMostrado)
            break;
        caminhos.append(valor);
    }
    return caminhos;
}

bool Adiciona(QStringList &legendas, const QString &caminho)
{
    if (!caminho.endsWith(QLatin1String(".bvx"), Qt::CaseSensitive))
        return false;
    recentesCompleta(legendas);
    int k = kMaximoActualizado;
    for (int i = 1; i <= kMaximoActualizado; ++i) {
        if (legendas.at(i) == caminho) {
            k = i;
            break;
        }
    }
    for (int n = k; n >= 2; --n)
        legendas[n] = legendas.at(n - 1);
    legendas[1] = caminho;
    for (int j = 1; j <= k; ++j)
        recentesGrava(j, legendas.at(j));
    return true;
}

void Guarda(const QString &caminho)
{
    for (int n = kMaximoActualizado - 1; n >= 1; --n) {
        const QString valor = settings::GetSetting(recentesAplicacao(), recentesSeccao(), recentesChave(n));
        if (!valor.isEmpty())
            recentesGrava(n + 1, valor);
    }
    recentesGrava(1, caminho);
}

void Remove(QStringList &legendas, const QString &caminho)
{
    recentesCompleta(legendas);
    for (int i = 1; i <= kMaximoActualizado;) {
        if (legendas.at(i) != caminho || caminho.isEmpty()) {
            ++i;
            continue;
        }
        for (int n = i; n < kMaximoActualizado; ++n)
            legendas[n] = legendas.at(n + 1);
        legendas[kMaximoActualizado] = QString();
    }
    for (int j = kMaximoActualizado; j >= 1; --j)
        recentesGrava(j, legendas.at(j));
}

} // namespace FicheirosRecentes
