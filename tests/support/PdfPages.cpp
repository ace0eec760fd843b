#include "support/PdfPages.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace pdfcheck {

namespace {

// How far another text may reach into a text's box before it counts: the rounding of the boxes
// is not a fault.
constexpr double Tolerance = 0.5;

QString wordName(const Word &w)
{
    return QStringLiteral("\"%1\" (%2, %3)-(%4, %5)")
        .arg(w.text)
        .arg(w.xMin, 0, 'f', 1)
        .arg(w.yMin, 0, 'f', 1)
        .arg(w.xMax, 0, 'f', 1)
        .arg(w.yMax, 0, 'f', 1);
}

// A line under a run of words, below their baseline and ending where one of them ends: the
// text's own underline, drawn as a line by the writer.
bool underline(const Rule &r, const Word &w, const QList<Word> &words)
{
    if (!r.horizontal || r.at - r.thickness / 2 < w.yMin + 0.7 * (w.yMax - w.yMin))
        return false;
    // The rendered rule ends on a whole pixel.
    return std::any_of(words.begin(), words.end(), [&](const Word &o) {
        return std::abs(o.yMax - w.yMax) < Tolerance && std::abs(o.xMax - r.to) < 1.5;
    });
}

bool overlap(const Word &a, const Word &b)
{
    return std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin) > Tolerance
        && std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin) > Tolerance;
}

// A word the page before holds at the same place; a number there may have changed (a page's
// number, a carried total).
bool repeated(const Word &w, const Page &before)
{
    static const QRegularExpression number(QStringLiteral("^[0-9.,/€%-]+$"));
    return std::any_of(before.words.begin(), before.words.end(), [&](const Word &o) {
        const bool here = std::abs(o.xMin - w.xMin) < Tolerance && std::abs(o.yMin - w.yMin) < Tolerance;
        return here && (o.text == w.text || (number.match(o.text).hasMatch() && number.match(w.text).hasMatch()));
    });
}

// A word of the head the page before holds at the same place: the same text, or a page's number
// ("2/5") that has moved on. A row's number that changed is no head.
bool repeatedHead(const Word &w, const Page &before)
{
    static const QRegularExpression pagina(QStringLiteral("^[0-9]+/[0-9]+$"));
    return std::any_of(before.words.begin(), before.words.end(), [&](const Word &o) {
        const bool here = std::abs(o.xMin - w.xMin) < Tolerance && std::abs(o.yMin - w.yMin) < Tolerance;
        return here && (o.text == w.text || (pagina.match(o.text).hasMatch() && pagina.match(w.text).hasMatch()));
    });
}

// The first text of a page's foot when the page holds nothing else new: the head it repeats from
// the page before, a stretch of an eighth of the page with nothing in it, and below that all its
// new texts. None when its body follows its head.
std::optional<Word> footAfterHead(const Page &before, const Page &page)
{
    QList<Word> novas;
    double cabeca = -1;
    for (const Word &w : page.words) {
        if (repeated(w, before))
            cabeca = std::max(cabeca, w.yMax);
        else
            novas << w;
    }
    if (cabeca < 0 || novas.isEmpty())
        return std::nullopt;
    const auto primeira = std::min_element(novas.begin(), novas.end(), [](const Word &a, const Word &b) { return a.yMin < b.yMin; });
    const bool depoisCabeca = std::all_of(page.words.begin(), page.words.end(), [&](const Word &w) {
        return w.yMin >= primeira->yMin || repeated(w, before);
    });
    if (!depoisCabeca || primeira->yMin - cabeca < page.size.height() / 8)
        return std::nullopt;
    // Only a head above the foot: every repeated word lies above the first new one.
    for (const Word &w : page.words)
        if (repeated(w, before) && w.yMin > primeira->yMin)
            return std::nullopt;
    return *primeira;
}

} // namespace

QList<Page> pages(const QString &path, double shortRules)
{
    // pdftotext names each page with its size as it gives its words.
    QList<QSizeF> tamanhos;
    const QList<Word> palavras = words(path, &tamanhos);
    QList<Page> lista;
    for (const QSizeF &tamanho : tamanhos) {
        Page p;
        p.size = tamanho;
        lista << p;
    }
    if (lista.isEmpty())
        return lista;
    for (const Word &w : palavras)
        if (w.page >= 1 && w.page <= lista.size())
            lista[w.page - 1].words << w;
    const QList<QList<Rule>> regras = rules(path, shortRules > 0 ? QList<double>{20, shortRules} : QList<double>{20});
    for (qsizetype m = 0; m < regras.size(); ++m)
        for (const Rule &r : regras[m])
            if (r.page >= 1 && r.page <= lista.size())
                (m == 0 ? lista[r.page - 1].rules : lista[r.page - 1].shortRules) << r;
    return lista;
}

QStringList layoutFaults(const QList<Page> &pages)
{
    QStringList falhas;
    for (qsizetype n = 0; n < pages.size(); ++n) {
        const Page &p = pages[n];
        const QString pagina = QStringLiteral("page %1: ").arg(n + 1);
        if (p.words.isEmpty()) {
            falhas << pagina + QStringLiteral("holds no text");
            continue;
        }
        const bool soPe = std::all_of(p.words.begin(), p.words.end(),
                                      [&p](const Word &w) { return w.yMin > p.size.height() * 6 / 7; });
        const bool soCabeca = n > 0 && std::all_of(p.words.begin(), p.words.end(), [&](const Word &w) { return repeatedHead(w, pages[n - 1]); });
        if (soPe)
            falhas << pagina + QStringLiteral("holds only its foot, from %1").arg(wordName(p.words.first()));
        else if (soCabeca)
            falhas << pagina + QStringLiteral("holds only the head it repeats, over an empty frame");
        else if (n > 0)
            if (const std::optional<Word> pe = footAfterHead(pages[n - 1], p))
                falhas << pagina + QStringLiteral("holds only the head it repeats and its foot, from %1").arg(wordName(*pe));
        for (const QString &fora : outsidePrintableArea(p.words))
            falhas << pagina + fora + QStringLiteral(" outside the printable area");
        for (const Rule &r : p.rules)
            for (const Word &w : p.words)
                if (strikes(r, w) && !underline(r, w, p.words))
                    falhas << pagina
                                  + QStringLiteral("a %1 rule at %2 from %3 to %4 through ")
                                        .arg(r.horizontal ? QStringLiteral("horizontal") : QStringLiteral("vertical"))
                                        .arg(r.at, 0, 'f', 1)
                                        .arg(r.from, 0, 'f', 1)
                                        .arg(r.to, 0, 'f', 1)
                                  + wordName(w);
        for (qsizetype i = 0; i < p.words.size(); ++i)
            for (qsizetype j = i + 1; j < p.words.size(); ++j)
                if (overlap(p.words[i], p.words[j]))
                    falhas << pagina + wordName(p.words[i]) + QStringLiteral(" overlaps ") + wordName(p.words[j]);
    }
    // A rule drawn twice over is one fault.
    falhas.removeDuplicates();
    return falhas;
}

} // namespace pdfcheck
