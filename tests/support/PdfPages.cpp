#include "support/PdfPages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

namespace pdfcheck {

namespace {

// A rule this close to square is a dot or a mark, not a line.
constexpr double MinRuleLength = 2.0;
// A filled box this thin draws a line.
constexpr double ThinFill = 1.5;
// How far a rule or another text may reach into a text's box before it counts: a rule laid
// along a text's edge, and the rounding of the boxes, are not faults.
constexpr double Tolerance = 0.5;

// The tokens of a content stream: operands are kept as text, numbers read when an operator
// takes them.
class ContentLexer
{
public:
    explicit ContentLexer(const QByteArray &data) : m_data(data) {}

    // The next operator, its operands in operands; false at the end.
    bool next(QByteArray &op, QList<QByteArray> &operands)
    {
        operands.clear();
        while (skipSpace()) {
            const char c = m_data[m_pos];
            if (c == '(') {
                skipString();
                operands << QByteArray("()");
            } else if (c == '<' && peek(1) == '<') {
                skipNested('<', '>');
                operands << QByteArray("<<>>");
            } else if (c == '<') {
                m_pos = m_data.indexOf('>', m_pos);
                m_pos = m_pos < 0 ? m_data.size() : m_pos + 1;
                operands << QByteArray("<>");
            } else if (c == '[') {
                skipNested('[', ']');
                operands << QByteArray("[]");
            } else if (c == '/') {
                operands << word();
            } else if (c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9')) {
                operands << word();
            } else {
                op = word();
                if (op.isEmpty()) { // a stray delimiter
                    ++m_pos;
                    continue;
                }
                if (op == "ID")
                    skipInlineImage();
                return true;
            }
        }
        return false;
    }

private:
    char peek(int ahead) const { return m_pos + ahead < m_data.size() ? m_data[m_pos + ahead] : '\0'; }
    static bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
    static bool isDelimiter(char c) { return std::string_view("()<>[]{}/%").find(c) != std::string_view::npos; }

    bool skipSpace()
    {
        while (m_pos < m_data.size()) {
            if (m_data[m_pos] == '%') {
                while (m_pos < m_data.size() && m_data[m_pos] != '\n' && m_data[m_pos] != '\r')
                    ++m_pos;
            } else if (isSpace(m_data[m_pos])) {
                ++m_pos;
            } else {
                return true;
            }
        }
        return false;
    }
    QByteArray word()
    {
        const qsizetype start = m_pos;
        if (m_data[m_pos] == '/')
            ++m_pos;
        while (m_pos < m_data.size() && !isSpace(m_data[m_pos]) && !isDelimiter(m_data[m_pos]))
            ++m_pos;
        return m_data.mid(start, m_pos - start);
    }
    void skipString()
    {
        int depth = 0;
        for (; m_pos < m_data.size(); ++m_pos) {
            const char c = m_data[m_pos];
            if (c == '\\')
                ++m_pos;
            else if (c == '(')
                ++depth;
            else if (c == ')' && --depth == 0) {
                ++m_pos;
                return;
            }
        }
    }
    void skipNested(char open, char close)
    {
        int depth = 0;
        for (; m_pos < m_data.size(); ++m_pos) {
            const char c = m_data[m_pos];
            if (c == '(') {
                skipString();
                --m_pos;
            } else if (c == open) {
                ++depth;
            } else if (c == close && --depth == 0) {
                ++m_pos;
                if (close == '>' && m_pos < m_data.size() && m_data[m_pos] == '>')
                    ++m_pos;
                return;
            }
        }
    }
    // An inline image's bytes run from after ID to the EI that stands alone.
    void skipInlineImage()
    {
        qsizetype at = m_pos + 1;
        while ((at = m_data.indexOf("EI", at)) >= 0) {
            const bool before = isSpace(m_data[at - 1]);
            const bool after = at + 2 >= m_data.size() || isSpace(m_data[at + 2]);
            if (before && after) {
                m_pos = at + 2;
                return;
            }
            at += 2;
        }
        m_pos = m_data.size();
    }

    const QByteArray &m_data;
    qsizetype m_pos = 0;
};

// A colour given by its components, white when every one is (none for CMYK).
bool isWhite(const QList<double> &components, bool cmyk)
{
    if (components.isEmpty())
        return false;
    for (const double c : components)
        if (cmyk ? c > 0.01 : c < 0.99)
            return false;
    return true;
}

// The parts of the rule outside the box.
QList<Rule> outside(const Rule &r, const QRectF &box)
{
    const bool crosses = r.x2 >= box.left() && r.x1 <= box.right() && r.y2 >= box.top() && r.y1 <= box.bottom();
    if (!crosses)
        return {r};
    const bool inAcross = r.horizontal() ? (r.y1 >= box.top() && r.y2 <= box.bottom())
                                         : (r.x1 >= box.left() && r.x2 <= box.right());
    if (!inAcross) // only part of the line's width is covered: it still shows
        return {r};
    QList<Rule> rest;
    if (r.horizontal()) {
        if (r.x1 < box.left())
            rest << Rule{r.x1, r.y1, box.left(), r.y2};
        if (r.x2 > box.right())
            rest << Rule{box.right(), r.y1, r.x2, r.y2};
    } else {
        if (r.y1 < box.top())
            rest << Rule{r.x1, r.y1, r.x2, box.top()};
        if (r.y2 > box.bottom())
            rest << Rule{r.x1, box.bottom(), r.x2, r.y2};
    }
    return rest;
}

struct PathPart
{
    QList<QPointF> points; // device points, page top-left origin
    bool closed = false;
    bool box = false; // made by re
};

class RuleCollector
{
public:
    explicit RuleCollector(double height) : m_height(height) {}

    void run(const QByteArray &content)
    {
        ContentLexer lexer(content);
        QByteArray op;
        QList<QByteArray> a;
        while (lexer.next(op, a))
            apply(op, a);
    }

    QList<Rule> rules;

private:
    struct State
    {
        QTransform ctm;
        bool strokeWhite = false;
        bool fillWhite = false;
        double lineWidth = 1.0;
    };

    static double num(const QList<QByteArray> &a, int i) { return i < a.size() ? a[i].toDouble() : 0.0; }
    static QList<double> nums(const QList<QByteArray> &a)
    {
        QList<double> values;
        for (const QByteArray &t : a)
            if (!t.isEmpty() && t[0] != '/')
                values << t.toDouble();
        return values;
    }
    QPointF device(double x, double y) const
    {
        const QPointF p = m_state.ctm.map(QPointF(x, y));
        return {p.x(), m_height - p.y()};
    }

    void apply(const QByteArray &op, const QList<QByteArray> &a)
    {
        if (op == "q") {
            m_stack << m_state;
        } else if (op == "Q") {
            if (!m_stack.isEmpty())
                m_state = m_stack.takeLast();
        } else if (op == "cm" && a.size() >= 6) {
            m_state.ctm = QTransform(num(a, 0), num(a, 1), num(a, 2), num(a, 3), num(a, 4), num(a, 5)) * m_state.ctm;
        } else if (op == "w") {
            m_state.lineWidth = num(a, 0);
        } else if (op == "m") {
            m_path << PathPart{{device(num(a, 0), num(a, 1))}};
        } else if (op == "l") {
            if (m_path.isEmpty())
                m_path << PathPart{};
            m_path.last().points << device(num(a, 0), num(a, 1));
        } else if (op == "c" || op == "v" || op == "y") {
            // A curve is no rule; the path goes on from its end.
            const QList<double> v = nums(a);
            if (v.size() >= 2)
                m_path << PathPart{{device(v[v.size() - 2], v[v.size() - 1])}};
        } else if (op == "h") {
            if (!m_path.isEmpty())
                m_path.last().closed = true;
        } else if (op == "re") {
            const double x = num(a, 0), y = num(a, 1), w = num(a, 2), h = num(a, 3);
            m_path << PathPart{{device(x, y), device(x + w, y), device(x + w, y + h), device(x, y + h)}, true, true};
        } else if (op == "S" || op == "s") {
            if (op == "s" && !m_path.isEmpty())
                m_path.last().closed = true;
            stroke();
            m_path.clear();
        } else if (op == "f" || op == "F" || op == "f*") {
            fill();
            m_path.clear();
        } else if (op == "B" || op == "B*" || op == "b" || op == "b*") {
            if (op.startsWith('b') && !m_path.isEmpty())
                m_path.last().closed = true;
            fill();
            stroke();
            m_path.clear();
        } else if (op == "n") {
            m_path.clear();
        } else if (op == "G" || op == "RG" || op == "K" || op == "SC" || op == "SCN") {
            const QList<double> v = nums(a);
            m_state.strokeWhite = isWhite(v, op == "K" || v.size() == 4);
        } else if (op == "g" || op == "rg" || op == "k" || op == "sc" || op == "scn") {
            const QList<double> v = nums(a);
            m_state.fillWhite = isWhite(v, op == "k" || v.size() == 4);
        }
    }

    void addRule(QPointF p, QPointF q)
    {
        const double dx = std::abs(q.x() - p.x());
        const double dy = std::abs(q.y() - p.y());
        if (std::max(dx, dy) < MinRuleLength || std::min(dx, dy) > 0.2)
            return;
        rules << Rule{std::min(p.x(), q.x()), std::min(p.y(), q.y()), std::max(p.x(), q.x()), std::max(p.y(), q.y())};
    }

    void stroke()
    {
        if (m_state.strokeWhite)
            return;
        for (const PathPart &part : std::as_const(m_path)) {
            for (qsizetype i = 1; i < part.points.size(); ++i)
                addRule(part.points[i - 1], part.points[i]);
            if (part.closed && part.points.size() > 2)
                addRule(part.points.last(), part.points.first());
        }
    }

    // An opaque box hides what was drawn under it; a thin one is itself a rule.
    void fill()
    {
        for (const PathPart &part : std::as_const(m_path)) {
            if (!part.box)
                continue;
            QRectF box;
            for (const QPointF &p : part.points)
                box = box.isNull() ? QRectF(p, QSizeF(0, 0)) : box.united(QRectF(p, QSizeF(0, 0)));
            QList<Rule> kept;
            for (const Rule &r : std::as_const(rules))
                kept << outside(r, box);
            rules = kept;
            if (m_state.fillWhite)
                continue;
            if (box.height() <= ThinFill && box.width() >= MinRuleLength)
                rules << Rule{box.left(), box.center().y(), box.right(), box.center().y()};
            else if (box.width() <= ThinFill && box.height() >= MinRuleLength)
                rules << Rule{box.center().x(), box.top(), box.center().x(), box.bottom()};
        }
    }

    double m_height;
    State m_state;
    QList<State> m_stack;
    QList<PathPart> m_path;
};

QString wordName(const Word &w)
{
    return QStringLiteral("\"%1\" (%2, %3)-(%4, %5)")
        .arg(w.text)
        .arg(w.xMin, 0, 'f', 1)
        .arg(w.yMin, 0, 'f', 1)
        .arg(w.xMax, 0, 'f', 1)
        .arg(w.yMax, 0, 'f', 1);
}

bool ruleThrough(const Rule &r, const Word &w)
{
    if (r.horizontal())
        return r.y1 > w.yMin + Tolerance && r.y1 < w.yMax - Tolerance && std::min(r.x2, w.xMax) - std::max(r.x1, w.xMin) > Tolerance;
    return r.x1 > w.xMin + Tolerance && r.x1 < w.xMax - Tolerance && std::min(r.y2, w.yMax) - std::max(r.y1, w.yMin) > Tolerance;
}

// A line under a run of words, below their baseline and ending where one of them ends: the
// text's own underline, drawn as a line by the writer.
bool underline(const Rule &r, const Word &w, const QList<Word> &words)
{
    if (!r.horizontal() || r.y1 < w.yMin + 0.7 * (w.yMax - w.yMin))
        return false;
    return std::any_of(words.begin(), words.end(), [&](const Word &o) {
        return std::abs(o.yMax - w.yMax) < Tolerance && std::abs(o.xMax - r.x2) < 1.0;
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

QList<Rule> rulesOf(const QByteArray &content, double pageHeight)
{
    RuleCollector collector(pageHeight);
    collector.run(content);
    return collector.rules;
}

QList<Page> pages(const QString &path)
{
    const ToolRun qpdf = run(QStringLiteral("qpdf"), {QStringLiteral("--json=2"), QStringLiteral("--json-key=pages"),
                                                      QStringLiteral("--json-key=qpdf"), QStringLiteral("--json-stream-data=inline"),
                                                      QStringLiteral("--decode-level=generalized"), path});
    const QJsonObject root = QJsonDocument::fromJson(qpdf.out).object();
    const QJsonObject objects = root.value(QLatin1String("qpdf")).toArray().at(1).toObject();
    const auto object = [&objects](const QString &ref) { return objects.value(QLatin1String("obj:") + ref).toObject(); };
    QList<Page> lista;
    for (const QJsonValue pv : root.value(QLatin1String("pages")).toArray()) {
        const QJsonObject pagina = pv.toObject();
        // The media box, from the page or the page tree above it.
        QJsonArray box;
        for (QJsonObject node = object(pagina.value(QLatin1String("object")).toString()).value(QLatin1String("value")).toObject();
             !node.isEmpty() && box.isEmpty();
             node = object(node.value(QLatin1String("/Parent")).toString()).value(QLatin1String("value")).toObject())
            box = node.value(QLatin1String("/MediaBox")).toArray();
        Page p;
        p.size = QSizeF(box.at(2).toDouble() - box.at(0).toDouble(), box.at(3).toDouble() - box.at(1).toDouble());
        QByteArray content;
        for (const QJsonValue c : pagina.value(QLatin1String("contents")).toArray())
            content += QByteArray::fromBase64(object(c.toString())
                                                  .value(QLatin1String("stream"))
                                                  .toObject()
                                                  .value(QLatin1String("data"))
                                                  .toString()
                                                  .toLatin1())
                     + '\n';
        p.rules = rulesOf(content, p.size.height());
        lista << p;
    }
    for (const Word &w : words(path))
        if (w.page >= 1 && w.page <= lista.size())
            lista[w.page - 1].words << w;
    return lista;
}

QStringList layoutFaults(const QList<Page> &pages, double margin)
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
        if (soPe)
            falhas << pagina + QStringLiteral("holds only its foot, from %1").arg(wordName(p.words.first()));
        else if (n > 0)
            if (const std::optional<Word> pe = footAfterHead(pages[n - 1], p))
                falhas << pagina + QStringLiteral("holds only the head it repeats and its foot, from %1").arg(wordName(*pe));
        for (const Word &w : p.words)
            if (w.xMin < margin - Tolerance || w.yMin < margin - Tolerance || w.xMax > p.size.width() - margin + Tolerance
                || w.yMax > p.size.height() - margin + Tolerance)
                falhas << pagina + wordName(w) + QStringLiteral(" outside the printable area");
        for (const Rule &r : p.rules)
            for (const Word &w : p.words)
                if (ruleThrough(r, w) && !underline(r, w, p.words))
                    falhas << pagina
                                  + QStringLiteral("a %1 rule (%2, %3)-(%4, %5) through ")
                                        .arg(r.horizontal() ? QStringLiteral("horizontal") : QStringLiteral("vertical"))
                                        .arg(r.x1, 0, 'f', 1)
                                        .arg(r.y1, 0, 'f', 1)
                                        .arg(r.x2, 0, 'f', 1)
                                        .arg(r.y2, 0, 'f', 1)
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
