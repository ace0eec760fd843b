#include "commercial/suppliers/LeituraPorBlocos.h"

#include <QPointer>

#include <algorithm>

LeituraPorBlocos::LeituraPorBlocos(std::size_t linhas, Le le, Avisa avisa)
    : m_lidas(linhas, false)
    , m_le(std::move(le))
    , m_avisa(std::move(avisa))
{
}

LeituraPorBlocos::Avisa LeituraPorBlocos::Diferido(QObject *janela, std::function<void(const std::exception &)> diz)
{
    return [alvo = QPointer<QObject>(janela), diz = std::move(diz)](std::exception_ptr erro) {
        if (alvo)
            QMetaObject::invokeMethod(
                alvo.data(),
                [erro, diz] {
                    try {
                        std::rethrow_exception(erro);
                    } catch (const std::exception &e) {
                        diz(e);
                    }
                },
                Qt::QueuedConnection);
    };
}

void LeituraPorBlocos::marca(std::size_t i)
{
    if (!m_lidas[i]) {
        m_lidas[i] = true;
        ++m_nLidas;
    }
}

void LeituraPorBlocos::garante(std::size_t i)
{
    // A grid painted while a block is read (a wait told on screen) shows the row as it stands.
    if (i >= linhas() || m_lidas[i] || m_lendo)
        return;
    const std::size_t bloco = std::max(kBloco, m_nLidas);
    std::size_t primeiro = i;
    std::size_t fim = std::min(linhas(), i + bloco);
    // Near the end the block reaches back, for a list read from its last rows up.
    if (fim - primeiro < bloco)
        primeiro = fim > bloco ? fim - bloco : 0;
    while (m_lidas[primeiro])
        ++primeiro;
    while (m_lidas[fim - 1])
        --fim;
    le(primeiro, fim);
}

void LeituraPorBlocos::le(std::size_t primeiro, std::size_t fim)
{
    m_lendo = true;
    try {
        m_le(primeiro, fim);
    } catch (...) {
        if (!m_avisou && m_avisa) {
            m_avisou = true;
            m_avisa(std::current_exception());
        }
    }
    m_lendo = false;
    // A record gone since the opening, or one a failed read left, shows empty and is not asked
    // for at every paint.
    for (std::size_t i = primeiro; i < fim; ++i)
        marca(i);
}

std::vector<qint64> LeituraPorBlocos::IdsDasSequencias(db::RowReader &r)
{
    std::vector<qint64> ids;
    while (r.next()) {
        const qint64 topo = r.toLong(0);
        const qint64 n = r.toLong(1);
        for (qint64 k = 0; k < n; ++k)
            ids.push_back(topo - k);
    }
    return ids;
}

void LeituraPorBlocos::PorLugares(db::RowReader &r, std::size_t primeiro, std::size_t fim, const std::function<qint64(std::size_t)> &id,
                                  const std::function<void(std::size_t)> &faz)
{
    std::size_t lugar = primeiro;
    while (lugar < fim && r.next()) {
        const qint64 lido = r.toLong(0);
        while (lugar < fim && id(lugar) > lido)
            ++lugar;
        if (lugar < fim && id(lugar) == lido)
            faz(lugar);
    }
}
