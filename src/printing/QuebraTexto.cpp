#include "printing/QuebraTexto.h"

#include "common/FuncoesPublicasNumeros.h"
#include "platform/print/PrintSurface.h"

#include <algorithm>
#include <cmath>

namespace QuebraTexto {

namespace {

// Packs the words of one paragraph into lines, appending them to linhas.
void quebraTextoArruma(const QString &paragrafo, long largura, const Medida &medida, std::vector<Linha> &linhas)
{
    QString actual;
    bool aberta = false;
    const auto fecha = [&] {
        if (aberta)
            linhas.push_back({false, actual});
        actual.clear();
        aberta = false;
    };
    QString resto = paragrafo;
    bool primeira = true;
    while (primeira || !resto.isEmpty()) {
        primeira = false;
        QString palavra = FuncoesPublicas::ExtraiParte(resto, QStringLiteral(" "));
        if (aberta && medida(actual + QLatin1Char(' ')) + medida(palavra) < largura) {
            actual += QLatin1Char(' ') + palavra;
            continue;
        }
        fecha();
        // A word that cannot stand on a line of its own is cut where the column ends; the
        // first character always goes, so every pass moves on.
        while (palavra.size() > 1 && medida(QStringLiteral(" ") + palavra) >= largura) {
            qsizetype cabe = 1;
            while (cabe + 1 < palavra.size() && medida(QStringLiteral(" ") + palavra.left(cabe + 1)) < largura)
                ++cabe;
            linhas.push_back({false, QLatin1Char(' ') + palavra.left(cabe)});
            palavra.remove(0, cabe);
        }
        actual = QLatin1Char(' ') + palavra;
        aberta = true;
    }
    fecha();
}

} // namespace

std::vector<Linha> Divide(const QString &texto, long largura, const Medida &medida)
{
    std::vector<Linha> linhas;
    QString resto = texto;
    while (resto.contains(QLatin1Char('\n'))) {
        const QString paragrafo = FuncoesPublicas::ExtraiParte(resto, QStringLiteral("\n"));
        if (paragrafo.isEmpty())
            linhas.push_back({false, QString()}); // an empty paragraph prints as an empty line
        else
            quebraTextoArruma(paragrafo, largura, medida, linhas);
        linhas.push_back({true, QString()});
    }
    if (!resto.isEmpty())
        quebraTextoArruma(resto, largura, medida, linhas);
    return linhas;
}

QString Justifica(const QString &linha, long alvo, const Medida &medida)
{
    if (linha.indexOf(QLatin1Char(' '), 1) < 0)
        return linha;
    QString ajustada = linha;
    long largura = medida(QLatin1Char(' ') + ajustada);
    while (largura < alvo) {
        const long inicioPassagem = largura;
        qsizetype p = 1;
        for (;;) {
            const qsizetype espaco = ajustada.indexOf(QLatin1Char(' '), p);
            if (espaco < 0)
                break;
            ajustada.insert(espaco, QLatin1Char(' '));
            p = espaco + 2;
            // Skip the rest of this run of blanks: each gap gets one more blank per pass.
            while (p < ajustada.size() && ajustada.at(p) == QLatin1Char(' '))
                ++p;
            largura = medida(QLatin1Char(' ') + ajustada);
            if (largura >= alvo)
                return ajustada;
        }
        if (largura <= inicioPassagem)
            return linha;
    }
    return ajustada;
}

int ImprimeLinhaCabecalho(const Medida &medida, const Escrita &escreve, double x, double y, double largura, double passo,
                          const QString &texto, const QString &rotulo)
{
    // A head's line is one paragraph: a line feed pasted into a property reads as a blank.
    const QString linha = QString(texto).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (double(medida(linha)) <= largura) {
        escreve(x, y, linha, largura);
        return 1;
    }
    const QString r = !rotulo.isEmpty() && linha.startsWith(rotulo) ? rotulo : QString();
    const double recuo = double(medida(r));
    int n = 0;
    for (const Linha &parte : Divide(linha.mid(r.size()), std::lround(largura - recuo), medida)) {
        const double xLinha = n == 0 ? x : x + recuo;
        escreve(xLinha, y + n * passo, (n == 0 ? r : QString()) + parte.texto.mid(1), x + largura - xLinha);
        ++n;
    }
    return std::max(n, 1);
}

int ImprimeLinhaCabecalho(print::PrintSurface &d, double x, double y, double largura, double passo, const QString &texto,
                          const QString &rotulo)
{
    const Medida medida = [&d](const QString &t) { return d.TextWidth(t); };
    const Escrita escreve = [&d](double xl, double yl, const QString &t, double l) {
        if (double(d.TextWidth(t)) > l)
            d.TextOutFitted(xl, yl, t, l);
        else
            d.TextOut(xl, yl, t);
    };
    return ImprimeLinhaCabecalho(medida, escreve, x, y, largura, passo, texto, rotulo);
}

} // namespace QuebraTexto
