#include "planning/chapterplan/GanttArrasto.h"

#include "common/FuncoesPublicasDatas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "planning/schedule/GrafoPlanoCapitulos.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace planning {

namespace {

// Past a billion days a share cannot be written exactly; such a lag is written in days.
constexpr qint64 kMaximoDiasPercentagem = 1000000000;

bool diaUtil(const QDate &d)
{
    return d.dayOfWeek() < Qt::Saturday;
}

// The percentage of a predecessor of d days that the lag parser reads back as exactly `dias`
// days: the fewest decimals that land inside the share's whole day. None when the figure is out
// of what a lag can be written with.
std::optional<QString> percentagemQueLe(qint64 dias, qint64 d)
{
    if (d <= 0 || dias > kMaximoDiasPercentagem || dias < -kMaximoDiasPercentagem)
        return std::nullopt;
    const QChar separador = FuncoesPublicas::regionalSettingsNumeros().decimalPoint() == QLatin1Char('.') ? QLatin1Char('.')
                                                                                                       : QLatin1Char(',');
    qint64 escala = 1;
    for (int casas = 0; casas <= 6; ++casas, escala *= 10) {
        // The smallest share p with floor(p x d / 100) = dias, at this many decimals.
        const qint64 numerador = dias * 100 * escala;
        qint64 mantissa = numerador / d;
        if (mantissa * d < numerador)
            ++mantissa;
        const qint64 absoluta = mantissa < 0 ? -mantissa : mantissa;
        QString texto = QString::number(absoluta / escala);
        if (casas > 0)
            texto += separador + QStringLiteral("%1").arg(absoluta % escala, casas, 10, QLatin1Char('0'));
        if (mantissa < 0)
            texto.prepend(QLatin1Char('-'));
        texto += QLatin1Char('%');
        if (Desfasamento::le(texto).dias(d) == dias)
            return texto;
    }
    return std::nullopt;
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
    // The move is added to the days the scheduler reads, never to the written figure, which it may
    // round: "2,5d" is two days.
    const Desfasamento lido = Desfasamento::le(valor);
    const qint64 dias = lido.dias(duracaoPredecessora) + n;
    if (lido.valido() && valor.trimmed().endsWith(QLatin1Char('%')))
        if (const std::optional<QString> percentagem = percentagemQueLe(dias, duracaoPredecessora))
            return *percentagem;
    return QString::number(dias) + QLatin1Char('d');
}

} // namespace planning
