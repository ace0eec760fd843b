#include "planning/chapterplan/GanttArrasto.h"

#include "common/FuncoesPublicasDatas.h"
#include "common/FuncoesPublicasNumeros.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace planning {

namespace {

bool diaUtil(const QDate &d)
{
    return d.dayOfWeek() < Qt::Saturday;
}

// The number before the unit of a lag ("2d", "1,5 d", "50%"), or none.
std::optional<double> numeroDesfasamentoArrasto(QString texto)
{
    texto = texto.trimmed();
    texto.chop(1);
    texto = texto.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = texto.toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// A number as a lag shows it: whole numbers without decimals.
QString textoNumero(double v)
{
    return v == std::trunc(v) ? QString::number(qint64(v)) : FuncoesPublicas::FormataNumero(v, 2);
}

} // namespace

EscalaArrasto EscalaArrasto::de(const EixoMeses &eixo)
{
    EscalaArrasto e;
    if (eixo.meses() == 0)
        return e;
    e.W = eixo.largura(0);
    e.z = 2.0 * e.W / 22.0;
    e.N = FuncoesPublicas::ContaDiasUteis(eixo.mes(0), eixo.mes(0).addMonths(1));
    return e;
}

qint64 EscalaArrasto::dias(double dx) const
{
    return W > 0 ? qint64(std::nearbyint(dx * double(N) / W)) : 0;
}

ArrastoBarra::ArrastoBarra(const EscalaArrasto &escala, int linha, const RectTwips &barra, int larguraBase, double xPremido,
                           bool ligacoes, bool titulo)
    : m_e(escala)
    , m_linha(linha)
    , m_barra(barra)
    , m_larguraBase(larguraBase)
    , m_xPremido(int(std::lround(xPremido)))
    , m_ligacoes(ligacoes)
    , m_titulo(titulo)
{
    m_previsao = {barra.left - 20, barra.top - 20, barra.width + 40, barra.height + 40};
}

void ArrastoBarra::move(double x, double y)
{
    const RectTwips &b = m_barra;
    double dx = x - m_xPremido;
    // The mode follows where the pointer is when it has gone far enough, not where it was pressed.
    if (m_modo == ModoArrasto::Nenhum && std::abs(dx) > m_e.z / 2)
        m_modo = x > b.width - m_e.z ? ModoArrasto::Fim : x < m_e.z ? ModoArrasto::Inicio : ModoArrasto::Barra;
    if (m_ligacoes) {
        const bool fora = y > 1.4 * b.height || y < -0.4 * b.height;
        if (dx < 7 * m_e.z && fora) {
            m_modo = ModoArrasto::Nenhum;
            m_previsao.left = b.left;
            m_previsao.width = b.width;
        }
        if (m_modo == ModoArrasto::Nenhum && fora && !m_titulo)
            m_modo = ModoArrasto::Ligacao;
    }
    const double esquerda = -double(b.left);
    const double direita = double(m_larguraBase) - (b.width + b.left);
    switch (m_modo) {
    case ModoArrasto::Inicio:
        dx = std::max(dx, esquerda);
        if (b.width - dx <= 0)
            dx = b.width - 1;
        m_previsao.left = int(std::lround(b.left + dx));
        m_previsao.width = int(std::lround(b.width - dx));
        break;
    case ModoArrasto::Fim:
        dx = std::min(dx, direita);
        if (b.width + dx <= 0)
            dx = 1 - b.width;
        m_previsao.width = int(std::lround(b.width + dx));
        break;
    case ModoArrasto::Barra:
        dx = std::clamp(dx, esquerda, std::max(esquerda, direita));
        m_previsao.left = int(std::lround(b.left + dx));
        break;
    case ModoArrasto::Ligacao:
        m_linhaVisivel = true;
        m_linhaLigacao = QLine(b.left + m_xPremido, int(std::lround(b.top + b.height / 2.0)), int(std::lround(b.left + x)),
                               int(std::lround(b.top + y)));
        break;
    case ModoArrasto::Nenhum: break;
    }
}

QDate moveDiasUteis(const QDate &d, qint64 n)
{
    if (!d.isValid())
        return d;
    QDate r = d;
    const int passo = n < 0 ? -1 : 1;
    // Whole weeks at once: five working days are seven calendar days from any working day.
    qint64 resto = n < 0 ? -n : n;
    if (diaUtil(r) && resto > 5) {
        const qint64 semanas = (resto - 1) / 5;
        r = r.addDays(7 * semanas * passo);
        resto -= 5 * semanas;
    }
    for (; resto > 0; --resto) {
        do
            r = r.addDays(passo);
        while (!diaUtil(r));
    }
    return r;
}

QString desfasamentoMovido(const QString &valor, qint64 n, qint64 duracaoPredecessora)
{
    const QString t = valor.trimmed();
    const std::optional<double> numero = t.isEmpty() ? std::nullopt : numeroDesfasamentoArrasto(t);
    if (numero && t.endsWith(QLatin1Char('d'), Qt::CaseInsensitive))
        return textoNumero(*numero + double(n)) + QLatin1Char('d');
    if (numero && t.endsWith(QLatin1Char('%')) && duracaoPredecessora != 0) {
        const double d = double(duracaoPredecessora);
        return FuncoesPublicas::FormataNumero((*numero * d / 100.0 + double(n)) * 100.0 / d, 0) + QLatin1Char('%');
    }
    return QString::number(n) + QLatin1Char('d');
}

} // namespace planning
