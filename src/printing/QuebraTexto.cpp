/*
 * Lays out text by measured width: Divide cuts it into lines, Justifica widens a line with blanks,
 * and ImprimeLinhaCabecalho prints one entry of a head, wrapped if need be. Measuring and writing
 * come in as functions, so the same layout runs with or without a print surface. Cabeca prints a
 * head's rows through it and keeps in m_extra how far the following rows have moved down, so rows
 * must be printed from top to bottom.
 */
#include "printing/QuebraTexto.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"
#include "platform/print/PrintSurface.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace QuebraTexto {

namespace {

// Packs the words of one paragraph into lines, appending them to linhas.
void quebraTextoArruma(const QString &paragrafo, long largura, const Medida &medida, std::vector<Linha> &linhas)
{
    // The line being filled, with its leading space. It counts only while aberta is true, so fecha
    // adds nothing when no line is open.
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
        // The sum must stay below the width, not reach it. At one unit a character and a width of
        // 8, " abc" takes "de" (5 + 2 = 7) but not "def" (5 + 3 = 8), which opens a new line.
        if (aberta && medida(actual + QLatin1Char(' ')) + medida(palavra) < largura) {
            actual += QLatin1Char(' ') + palavra;
            continue;
        }
        fecha();
        // A word that cannot stand on a line of its own is cut where the column ends; the
        // first character always goes, so every pass moves on.
        while (palavra.size() > 1 && medida(QStringLiteral(" ") + palavra) >= largura) {
            // Finds the longest piece that fits, always leaving at least one character for later.
            // At one unit a character and a width of 5, "abcdefgh" gives " abc" and " def", and
            // "gh" opens a line that the next words may still join.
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

// "a", an empty paragraph and "b" come out as " a", break, empty line, break, " b". A text ending
// in a line feed ends with a break entry, and an empty text gives no entries.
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
    // Searched from the second character, since the leading space is no gap to widen.
    if (linha.indexOf(QLatin1Char(' '), 1) < 0)
        return linha;
    QString ajustada = linha;
    long largura = medida(QLatin1Char(' ') + ajustada);
    while (largura < alvo) {
        const long inicioPassagem = largura;
        // With " a b c" at one unit a character and a target of 10, the width measured with the
        // extra blank is 7. The first pass widens both gaps, to 9, and the second stops after the
        // first gap at 10, leaving gaps of 3 and 2 blanks.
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
        // A pass that adds no width would repeat for ever, so the line goes back without the
        // blanks tried.
        if (largura <= inicioPassagem)
            return linha;
    }
    return ajustada;
}

int ImprimeLinhaCabecalho(const Medida &medida, const Escrita &escreve, double x, double y, double largura, double passo,
                          const QString &texto, const QString &rotulo, int maximo)
{
    // A head's line is one paragraph: a line feed pasted into a property reads as a blank.
    const QString linha = QString(texto).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (double(medida(linha)) <= largura) {
        escreve(x, y, linha, largura);
        return 1;
    }
    // The label is expected inside the text itself. When the text does not begin with it, there is
    // no indent and the whole line wraps from x.
    const QString r = !rotulo.isEmpty() && linha.startsWith(rotulo) ? rotulo : QString();
    const double recuo = double(medida(r));
    std::vector<Linha> partes = Divide(linha.mid(r.size()), std::lround(largura - recuo), medida);
    if (maximo > 0 && partes.size() > std::size_t(maximo)) {
        // The last line takes what of the rest fits before a "…", whole words where one does: the
        // rest as the text has it, a word the lines before broke joined whole again.
        qsizetype onde = r.size();
        // Finds where the kept lines end in the original text, each search starting after the
        // previous match. For "Ref: aaa bbb ccc ddd" with "aaa bbb" on the first line, onde goes
        // from 5 to 12 and the rest is " ccc ddd".
        for (std::size_t k = 0; k + 1 < std::size_t(maximo); ++k) {
            const QString parte = partes[k].texto.mid(1);
            if (const qsizetype achado = linha.indexOf(parte, onde); achado >= 0)
                onde = achado + parte.size();
        }
        const QString resto = linha.mid(onde);
        partes.resize(std::size_t(maximo));
        const QString reticencias(QChar(0x2026));
        const double cabe = largura - recuo;
        QString ultima = resto.trimmed();
        // Cuts at the last blank if what stands before it fits with the "…", else drops one
        // character and tries again. With room for 7 one-unit characters, "ccc ddddd" becomes
        // "ccc…".
        while (ultima.size() > 2 && double(medida(ultima + reticencias)) > cabe) {
            const qsizetype espaco = ultima.lastIndexOf(QLatin1Char(' '));
            ultima.truncate(espaco > 0 && double(medida(ultima.left(espaco) + reticencias)) <= cabe ? espaco : ultima.size() - 1);
        }
        // The leading blank is put back because the writing loop below drops the first character
        // of every part.
        partes.back().texto = ultima.trimmed().prepend(QLatin1Char(' ')) + reticencias;
    }
    int n = 0;
    for (const Linha &parte : partes) {
        const double xLinha = n == 0 ? x : x + recuo;
        escreve(xLinha, y + n * passo, (n == 0 ? r : QString()) + parte.texto.mid(1), x + largura - xLinha);
        ++n;
    }
    return std::max(n, 1);
}

namespace {

// Holds a reference to the surface, which must outlive the returned function and any Cabeca built
// on it.
Medida quebraMedidaDe(print::PrintSurface &d)
{
    return [&d](const QString &t) { return d.TextWidth(t); };
}

Escrita quebraEscritaDe(print::PrintSurface &d)
{
    return [&d](double xl, double yl, const QString &t, double l) {
        if (double(d.TextWidth(t)) > l)
            d.TextOutFitted(xl, yl, t, l);
        else
            d.TextOut(xl, yl, t);
    };
}

} // namespace

int ImprimeLinhaCabecalho(print::PrintSurface &d, double x, double y, double largura, double passo, const QString &texto,
                          const QString &rotulo, int maximo)
{
    return ImprimeLinhaCabecalho(quebraMedidaDe(d), quebraEscritaDe(d), x, y, largura, passo, texto, rotulo, maximo);
}

QString Rotulo(int k)
{
    switch (k) {
    case 2:
        return Linguagens2::Traduz(3025);
    case 3:
        return Linguagens2::Traduz(3026);
    case 4:
        return Linguagens2::Traduz(3027);
    case 5:
        return QStringLiteral("Ref: ");
    default:
        return QString();
    }
}

Cabeca::Cabeca(Medida medida, Escrita escreve, double x, double largura, double topo, double passo)
    : m_medida(std::move(medida)), m_escreve(std::move(escreve)), m_x(x), m_largura(largura), m_topo(topo), m_passo(passo)
{
}

Cabeca::Cabeca(print::PrintSurface &d, double x, double largura, double topo, double passo)
    : Cabeca(quebraMedidaDe(d), quebraEscritaDe(d), x, largura, topo, passo)
{
}

void Cabeca::Obra(double linha, const QString &texto, const QString &rotulo)
{
    // A limit of 0 means no limit, so the works' name is never shortened.
    imprime(linha, texto, rotulo, QString(), 0, 0);
}

void Cabeca::LinhaDialogo(double linha, int k, const QString &texto, const QString &aDireita)
{
    if (k == 2)
        Obra(linha, texto, Rotulo(k));
    else
        Linha(linha, texto, Rotulo(k), aDireita);
}

void Cabeca::Linha(double linha, const QString &texto, const QString &rotulo, const QString &aDireita, double passoProprio)
{
    imprime(linha, texto, rotulo, aDireita, passoProprio, kLinhasCabecalho);
}

void Cabeca::imprime(double linha, const QString &texto, const QString &rotulo, const QString &aDireita, double passoProprio, int maximo)
{
    const double y = Y(linha), passo = passoProprio > 0 ? passoProprio : m_passo;
    double largura = m_largura;
    int linhas = 1;
    if (!aDireita.isEmpty()) {
        // With a width of 100, a date of 30 starts at 70; if two blanks measure 4, the text beside
        // it keeps 66.
        const double larguraDireita = std::min(double(m_medida(aDireita)), m_largura / 2);
        linhas = ImprimeLinhaCabecalho(m_medida, m_escreve, m_x + m_largura - larguraDireita, y, larguraDireita, passo, aDireita,
                                       QString(), maximo);
        // Two blanks between the line and the date beside it.
        largura -= larguraDireita + double(m_medida(QStringLiteral("  ")));
    }
    if (!texto.isEmpty())
        linhas = std::max(linhas, ImprimeLinhaCabecalho(m_medida, m_escreve, m_x, y, largura, passo, texto, rotulo, maximo));
    m_extra += (linhas - 1) * passo / m_passo;
}

} // namespace QuebraTexto
