#include "app/files/FicheirosRecentes.h"

#include "platform/settings/Settings.h"

#include <algorithm>
#include <functional>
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

void recentesCompleta(QStringList &legendas)
{
    while (legendas.size() < kMaximoActualizado + 1)
        legendas.append(QString());
}

// Changes the stored list as it is at that moment, in one save: another copy of the program that
// stored a budget since this one read its menu keeps it. altera gets the paths of positions 1 to
// kMaximoActualizado (index 0 unused, empty where nothing is stored) and answers up to which
// position every one is stored, changed or not; a position below it is stored when it changed.
// The menu's captions then show what is stored.
void recentesAltera(QStringList &legendas, const std::function<int(QStringList &posicoes)> &altera)
{
    recentesCompleta(legendas);
    QStringList guardadas;
    settings::UpdateSection(recentesAplicacao(), recentesSeccao(), [&](settings::KeyValueList &entradas) {
        guardadas = QStringList(kMaximoActualizado + 1);
        const auto entrada = [&entradas](int posicao) {
            return std::find_if(entradas.begin(), entradas.end(), [posicao](const auto &e) {
                return e.first.compare(recentesChave(posicao), Qt::CaseInsensitive) == 0;
            });
        };
        for (int i = 1; i <= kMaximoActualizado; ++i)
            if (const auto e = entrada(i); e != entradas.end())
                guardadas[i] = e->second;
        const int todas = altera(guardadas);
        bool mudou = false;
        for (int i = 1; i <= kMaximoActualizado; ++i) {
            const auto e = entrada(i);
            if (e != entradas.end() && e->second != guardadas.at(i)) {
                e->second = guardadas.at(i);
                mudou = true;
            } else if (e == entradas.end() && (i <= todas || !guardadas.at(i).isEmpty())) {
                entradas.emplace_back(recentesChave(i), guardadas.at(i));
                mudou = true;
            }
        }
        return mudou;
    });
    for (int i = 1; i <= kMaximoActualizado && i < guardadas.size(); ++i)
        legendas[i] = guardadas.at(i);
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
    recentesAltera(legendas, [&caminho](QStringList &posicoes) {
        int k = kMaximoActualizado;
        for (int i = 1; i <= kMaximoActualizado; ++i) {
            if (posicoes.at(i) == caminho) {
                k = i;
                break;
            }
        }
        for (int n = k; n >= 2; --n)
            posicoes[n] = posicoes.at(n - 1);
        posicoes[1] = caminho;
        return k;
    });
    return true;
}

void Guarda(const QString &caminho)
{
    // A position left empty in the stored list is not moved down: what follows it stays.
    QStringList legendas;
    recentesAltera(legendas, [&caminho](QStringList &posicoes) {
        for (int n = kMaximoActualizado - 1; n >= 1; --n)
            if (!posicoes.at(n).isEmpty())
                posicoes[n + 1] = posicoes.at(n);
        posicoes[1] = caminho;
        return 1;
    });
}

void Remove(QStringList &legendas, const QString &caminho)
{
    recentesAltera(legendas, [&caminho](QStringList &posicoes) {
        for (int i = 1; i <= kMaximoActualizado;) {
            if (posicoes.at(i) != caminho || caminho.isEmpty()) {
                ++i;
                continue;
            }
            for (int n = i; n < kMaximoActualizado; ++n)
                posicoes[n] = posicoes.at(n + 1);
            posicoes[kMaximoActualizado] = QString();
        }
        return kMaximoActualizado;
    });
}

} // namespace FicheirosRecentes
