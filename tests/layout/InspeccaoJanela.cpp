#include "layout/InspeccaoJanela.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSlider>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <cstdlib>

namespace InspeccaoJanela {

namespace {

// A pixel of give: borders that touch are not drawn over each other.
constexpr int Folga = 1;

QRect rectNaJanela(const QWidget &w, const QWidget &janela)
{
    return QRect(w.mapTo(&janela, QPoint(0, 0)), w.size());
}

// What a widget shows as its text, without the access-key marks.
QString textoMostrado(const QString &texto)
{
    QString t = texto;
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

bool eControloEntrada(const QWidget *w)
{
    if (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const CommandB *>(w))
        return true;
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w))
        return true;
    if (qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QSlider *>(w))
        return true;
    return qobject_cast<const ui::FlexGrid *>(w) || qobject_cast<const QAbstractItemView *>(w);
}

// A scroll area that scrolls a part of the window (a form longer than the screen), or its view:
// what it holds are the window's own controls.
bool eRolagemDaJanela(const QWidget *p)
{
    if (qobject_cast<const QScrollArea *>(p))
        return true;
    const auto *area = p->parentWidget() ? qobject_cast<const QScrollArea *>(p->parentWidget()) : nullptr;
    return area && area->viewport() == p;
}

// A part of another control (a combo's box, a grid's scroll bar, a tab bar's arrows, a caption
// label of the application's button) rather than a control of the window. With rolagemDaJanela,
// the controls a scroll area of the window holds are the window's.
bool eInterno(const QWidget *w, const QWidget &janela, bool rolagemDaJanela = false)
{
    for (const QWidget *p = w->parentWidget(); p && p != &janela; p = p->parentWidget()) {
        if (rolagemDaJanela && eRolagemDaJanela(p))
            continue;
        if (eControloEntrada(p) || qobject_cast<const QTabBar *>(p) || qobject_cast<const QAbstractScrollArea *>(p))
            return true;
    }
    return false;
}

// Inside the scrolled content of a scroll area: where it lies is the scrolling's business.
bool dentroDeAreaRolante(const QWidget *w, const QWidget &janela)
{
    for (const QWidget *p = w; p && p != &janela; p = p->parentWidget()) {
        const auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget());
        if (area && area->viewport() == p)
            return true;
    }
    return false;
}

QList<QWidget *> visiveis(const QWidget &janela)
{
    QList<QWidget *> lista;
    for (QWidget *w : janela.findChildren<QWidget *>()) {
        if (w->isWindow() || !w->isVisibleTo(&janela) || w->width() <= 0 || w->height() <= 0)
            continue;
        lista << w;
    }
    return lista;
}

// Where a widget draws: a label of one line only where its text stands in it.
QRect rectOcupado(const QWidget &w, const QWidget &janela)
{
    const QRect r = rectNaJanela(w, janela);
    const auto *rotulo = qobject_cast<const QLabel *>(&w);
    if (!rotulo || rotulo->wordWrap() || rotulo->text().contains(QLatin1Char('\n')))
        return r;
    const QSize texto = rotulo->fontMetrics().size(Qt::TextSingleLine, rotulo->text());
    const QRect dentro = QStyle::alignedRect(rotulo->layoutDirection(), rotulo->alignment(), texto, rotulo->contentsRect());
    return dentro.translated(r.topLeft()).intersected(r);
}

bool eRotuloComTexto(const QWidget *w)
{
    const auto *rotulo = qobject_cast<const QLabel *>(w);
    return rotulo && !rotulo->text().trimmed().isEmpty() && rotulo->pixmap().isNull();
}

bool eBotao(const QWidget *w)
{
    return qobject_cast<const QPushButton *>(w) || qobject_cast<const QToolButton *>(w) || qobject_cast<const CommandB *>(w);
}

QString nomeControlo(const QWidget &w, const QWidget &janela)
{
    QStringList partes;
    for (const QWidget *p = &w; p && p != &janela; p = p->parentWidget()) {
        QString parte = p->objectName();
        if (parte.isEmpty() || parte.startsWith(QLatin1String("qt_"))) {
            int indice = 0;
            if (const QWidget *pai = p->parentWidget()) {
                for (const QObject *irmao : pai->children()) {
                    if (irmao == p)
                        break;
                    if (irmao->metaObject() == p->metaObject())
                        ++indice;
                }
            }
            parte = QString::fromLatin1(p->metaObject()->className()) + QLatin1Char('#') + QString::number(indice);
        }
        partes.prepend(parte);
    }
    return partes.join(QLatin1Char('/'));
}

} // namespace

QString Descreve(const QWidget &w)
{
    QString texto;
    if (const auto *b = qobject_cast<const CommandB *>(&w))
        texto = textoMostrado(b->Caption());
    else if (const auto *b = qobject_cast<const QAbstractButton *>(&w))
        texto = textoMostrado(b->text());
    else if (const auto *l = qobject_cast<const QLabel *>(&w))
        texto = l->text();
    else if (const auto *e = qobject_cast<const QLineEdit *>(&w))
        texto = e->text();
    else if (const auto *c = qobject_cast<const QComboBox *>(&w))
        texto = c->currentText();
    QString nome = w.objectName().isEmpty() ? QStringLiteral("(unnamed)") : w.objectName();
    QString d = QStringLiteral("%1 [%2]").arg(nome, QString::fromLatin1(w.metaObject()->className()));
    texto = texto.simplified();
    if (texto.size() > 30)
        texto = texto.left(29) + QChar(0x2026);
    if (!texto.isEmpty())
        d += QStringLiteral(" \"%1\"").arg(texto);
    return d;
}

QStringList ForaDaJanela(const QWidget &janela)
{
    QStringList falhas;
    const QRect area = janela.rect().adjusted(-Folga, -Folga, Folga, Folga);
    for (QWidget *w : visiveis(janela)) {
        if (dentroDeAreaRolante(w, janela) || eInterno(w, janela))
            continue;
        // What of the widget its holders let show: a panel scrolled in its frame is cut there.
        QRect r = rectNaJanela(*w, janela);
        for (const QWidget *p = w->parentWidget(); p && p != &janela; p = p->parentWidget())
            r &= rectNaJanela(*p, janela);
        if (r.isEmpty())
            continue;
        if (!area.contains(r)) {
            falhas << QStringLiteral("%1 at (%2,%3 %4x%5) reaches outside the window (%6x%7)")
                          .arg(Descreve(*w))
                          .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                          .arg(janela.width()).arg(janela.height());
            continue;
        }
        const QWidget *pai = w->parentWidget();
        // A panel taller than the frame it moves in is scrolled there, as a view's content is.
        const bool painelRolado = pai && w->height() > pai->height() && w->x() >= 0 && w->geometry().right() < pai->width();
        if (pai && pai != &janela && !painelRolado) {
            const QRect dentro = pai->rect().adjusted(-Folga, -Folga, Folga, Folga);
            if (!dentro.contains(w->geometry()))
                falhas << QStringLiteral("%1 is cut by %2 that holds it").arg(Descreve(*w), Descreve(*pai));
        }
    }
    return falhas;
}

QStringList BotoesInalcancaveis(const QWidget &janela)
{
    QStringList falhas;
    for (QWidget *w : janela.findChildren<QWidget *>()) {
        if (w->isWindow() || !w->isVisibleTo(&janela) || !eBotao(w) || eInterno(w, janela) || dentroDeAreaRolante(w, janela))
            continue;
        const QRect r = rectNaJanela(*w, janela);
        QRect visto = r & janela.rect();
        for (const QWidget *p = w->parentWidget(); p && p != &janela; p = p->parentWidget())
            visto &= rectNaJanela(*p, janela);
        if (r.isEmpty())
            falhas << QStringLiteral("%1 is squeezed to %2x%3 at (%4,%5) in the window (%6x%7)")
                          .arg(Descreve(*w)).arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y())
                          .arg(janela.width()).arg(janela.height());
        else if (visto.isEmpty())
            falhas << QStringLiteral("%1 at (%2,%3 %4x%5) lies outside the window (%6x%7) or its panel")
                          .arg(Descreve(*w)).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                          .arg(janela.width()).arg(janela.height());
    }
    return falhas;
}

QStringList Sobrepostos(const QWidget &janela)
{
    // Controls, and labels that show a text: a caption or a total drawn over a button, or over
    // another caption, cannot be read.
    QList<QWidget *> controlos;
    for (QWidget *w : visiveis(janela))
        if ((eControloEntrada(w) || eRotuloComTexto(w)) && !eInterno(w, janela) && !dentroDeAreaRolante(w, janela))
            controlos << w;
    QStringList falhas;
    for (qsizetype i = 0; i < controlos.size(); ++i) {
        const QRect a = rectOcupado(*controlos[i], janela);
        for (qsizetype j = i + 1; j < controlos.size(); ++j) {
            const QRect b = rectOcupado(*controlos[j], janela);
            // A heading grid and the body grid stacked on it, column for column, read as one table.
            const bool umaTabela = qobject_cast<const ui::FlexGrid *>(controlos[i]) && qobject_cast<const ui::FlexGrid *>(controlos[j])
                                   && std::abs(a.left() - b.left()) <= 2 && std::abs(a.width() - b.width()) <= 2;
            if (umaTabela)
                continue;
            const QRect comum = a.intersected(b);
            if (comum.width() > Folga && comum.height() > Folga)
                falhas << QStringLiteral("%1 and %2 overlap").arg(Descreve(*controlos[i]), Descreve(*controlos[j]));
        }
    }
    return falhas;
}

QStringList BotoesSemLegenda(const QWidget &janela)
{
    QStringList falhas;
    for (QWidget *w : visiveis(janela)) {
        if (!eBotao(w) || eInterno(w, janela))
            continue;
        QString texto;
        bool imagem = false;
        int margem = 8;
        if (const auto *b = qobject_cast<const CommandB *>(w)) {
            texto = textoMostrado(b->Caption());
            margem = 4;
        } else if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
            texto = textoMostrado(b->text());
            imagem = !b->icon().isNull();
            if (const auto *t = qobject_cast<const QToolButton *>(w))
                imagem = imagem || t->arrowType() != Qt::NoArrow
                         || (t->defaultAction() && !t->defaultAction()->icon().isNull());
        }
        if (texto.trimmed().isEmpty() && !imagem) {
            falhas << QStringLiteral("%1 shows neither a text nor an icon").arg(Descreve(*w));
            continue;
        }
        if (texto.trimmed().isEmpty() || texto.contains(QLatin1Char('\n')))
            continue;
        const QFontMetrics medida(w->font());
        int precisa = medida.horizontalAdvance(texto) + margem;
        if (imagem)
            precisa += qobject_cast<const QAbstractButton *>(w)->iconSize().width() + 4;
        if (precisa > w->width() || medida.height() > w->height())
            falhas << QStringLiteral("%1 cuts its text (%2x%3 for %4x%5)")
                          .arg(Descreve(*w))
                          .arg(w->width()).arg(w->height()).arg(precisa).arg(medida.height());
    }
    return falhas;
}

QStringList RotulosCortados(const QWidget &janela)
{
    QStringList falhas;
    for (QWidget *w : visiveis(janela)) {
        const auto *rotulo = qobject_cast<const QLabel *>(w);
        if (!rotulo || !eRotuloComTexto(w) || rotulo->wordWrap() || eInterno(w, janela, true))
            continue;
        const QString texto = rotulo->text();
        if (texto.contains(QLatin1Char('\n')) || rotulo->textFormat() == Qt::RichText || Qt::mightBeRichText(texto))
            continue;
        // The room the label's holders let it show, less its margins.
        QRect r = rectNaJanela(*w, janela);
        for (const QWidget *p = w->parentWidget(); p && p != &janela; p = p->parentWidget())
            if (!eRolagemDaJanela(p))
                r &= rectNaJanela(*p, janela);
        const QRect dentro = rotulo->contentsRect();
        const int margens = rotulo->width() - dentro.width() + 2 * std::max(0, rotulo->margin()) + std::max(0, rotulo->indent());
        const int lugar = std::min(r.width(), rotulo->width()) - margens;
        const QString mostrado = rotulo->buddy() ? textoMostrado(texto) : texto;
        // Measured as the label measures itself for its size; a pixel over is a glyph's bearing.
        const int precisa = rotulo->fontMetrics().boundingRect(QRect(0, 0, 10000, 1000), Qt::TextSingleLine, mostrado).width();
        if (r.isEmpty() || precisa <= lugar + 1)
            continue;
        falhas << QStringLiteral("%1 cuts its text \"%2\" (%3 pixels for %4)").arg(Descreve(*w), mostrado).arg(lugar).arg(precisa);
    }
    return falhas;
}

QStringList GrelhasCortadas(const QWidget &janela)
{
    QStringList falhas;
    for (QWidget *w : visiveis(janela)) {
        if (dentroDeAreaRolante(w, janela))
            continue;
        int conteudo = 0, vista = 0;
        QScrollBar *barra = nullptr;
        if (auto *g = qobject_cast<ui::FlexGrid *>(w)) {
            double twips = 0;
            for (int c = 0; c < g->Cols(); ++c)
                twips += std::max(0, g->ColWidth(c));
            conteudo = ui::twips::toPixelsX(twips);
            vista = g->viewport()->width();
            barra = g->horizontalScrollBar();
        } else if (auto *t = qobject_cast<QTableView *>(w)) {
            conteudo = t->horizontalHeader()->length() + (t->verticalHeader()->isVisible() ? t->verticalHeader()->width() : 0);
            vista = t->viewport()->width() + (t->verticalHeader()->isVisible() ? t->verticalHeader()->width() : 0);
            barra = t->horizontalScrollBar();
        } else if (auto *t = qobject_cast<QTreeView *>(w)) {
            conteudo = t->header()->length();
            vista = t->viewport()->width();
            barra = t->horizontalScrollBar();
        } else {
            continue;
        }
        bool rola = barra && barra->isVisibleTo(w) && barra->maximum() > barra->minimum();
        // A heading grid scrolls with the body grid stacked on it, column for column.
        if (auto *g = qobject_cast<ui::FlexGrid *>(w); g && !rola)
            for (QWidget *outro : visiveis(janela))
                if (auto *corpo = qobject_cast<ui::FlexGrid *>(outro); corpo && corpo != g
                    && std::abs(rectNaJanela(*corpo, janela).left() - rectNaJanela(*g, janela).left()) <= 2
                    && std::abs(corpo->width() - g->width()) <= 2 && corpo->horizontalScrollBar()->isVisibleTo(corpo)
                    && corpo->horizontalScrollBar()->maximum() > 0)
                    rola = true;
        // Columns drawn over by a chart scroll with the chart's own bar, laid along the grid.
        if (auto *g = qobject_cast<ui::FlexGrid *>(w); g && !rola) {
            const QRect grelha = rectNaJanela(*g, janela);
            for (QWidget *outro : visiveis(janela))
                if (auto *b = qobject_cast<QScrollBar *>(outro); b && b->orientation() == Qt::Horizontal && !g->isAncestorOf(b)
                    && b->maximum() > b->minimum()) {
                    const QRect r = rectNaJanela(*b, janela);
                    if (r.left() >= grelha.left() - 2 && r.right() <= grelha.right() + 2 && r.top() >= grelha.top()
                        && r.top() <= grelha.bottom() + 2 * Folga)
                        rola = true;
                }
        }
        if (conteudo > vista + 2 * Folga && !rola)
            falhas << QStringLiteral("%1 is %2 px wide in a view of %3 px with no horizontal scroll bar")
                          .arg(Descreve(*w))
                          .arg(conteudo)
                          .arg(vista);
    }
    return falhas;
}

QStringList CardinaisEmValores(const QWidget &janela)
{
    QStringList falhas;
    for (QWidget *w : visiveis(janela)) {
        auto *g = qobject_cast<ui::FlexGrid *>(w);
        if (!g)
            continue;
        for (int c = 0; c < g->Cols(); ++c) {
            if (g->ColWidth(c) == 0)
                continue;
            for (int r = 0; r < g->Rows(); ++r) {
                if (g->RowHeight(r) == 0 || !g->CellShowsHashes(r, c))
                    continue;
                falhas << QStringLiteral("%1: column %2 \"%3\" shows \"###\" for %4 (row %5)")
                              .arg(Descreve(*g))
                              .arg(c)
                              .arg(g->TextMatrix(0, c).simplified(), g->TextMatrix(r, c).trimmed())
                              .arg(r);
                break;
            }
        }
    }
    return falhas;
}

namespace {

enum class FormaNumero { Montante, Inteiro, Outra };

// The form of a figure in the regional settings, with or without the currency's symbol after it.
FormaNumero formaNumero(QString texto)
{
    const QLocale local = FuncoesPublicas::regionalSettings();
    texto = texto.trimmed();
    for (const QString &simbolo : {SimboloMoeda.trimmed(), FuncoesPublicas::ObtemSimboloMoeda(), QStringLiteral("\u20AC")})
        if (!simbolo.isEmpty() && texto.endsWith(simbolo))
            texto = texto.chopped(simbolo.size()).trimmed();
    const QString decimal = QRegularExpression::escape(local.decimalPoint());
    const QString grupo = QStringLiteral("(?:[ \u00A0\u202F']|%1)").arg(QRegularExpression::escape(local.groupSeparator()));
    const QString inteiro = QStringLiteral("-?(?:\\d{1,3}(?:%1\\d{3})*|\\d+)").arg(grupo);
    static QString chave;
    static QRegularExpression montante, inteiroSo;
    if (chave != decimal + grupo) {
        chave = decimal + grupo;
        montante.setPattern(QStringLiteral("^%1%2\\d{2}$").arg(inteiro, decimal));
        inteiroSo.setPattern(QStringLiteral("^%1$").arg(inteiro));
    }
    if (montante.match(texto).hasMatch())
        return FormaNumero::Montante;
    if (inteiroSo.match(texto).hasMatch())
        return FormaNumero::Inteiro;
    return FormaNumero::Outra;
}

// A column's heading as the user reads it: its fixed rows' texts, top to bottom.
QString cabecalho(const ui::FlexGrid &g, int c)
{
    QStringList partes;
    for (int r = 0; r < g.FixedRows(); ++r)
        if (const QString t = g.TextMatrix(r, c).simplified(); !t.isEmpty() && !partes.contains(t))
            partes << t;
    return partes.join(QStringLiteral(" / "));
}

// A data row as the user finds it: the first text of its fixed or first columns.
QString linha(const ui::FlexGrid &g, int r)
{
    for (int c = 0; c < g.Cols(); ++c)
        if (g.ColWidth(c) != 0)
            if (const QString t = g.TextMatrix(r, c).simplified(); !t.isEmpty())
                return t;
    return {};
}

} // namespace

QStringList MontantesSemDecimais(const QWidget &janela)
{
    QStringList falhas;
    for (QWidget *w : visiveis(janela)) {
        auto *g = qobject_cast<ui::FlexGrid *>(w);
        if (!g)
            continue;
        for (int c = g->FixedCols(); c < g->Cols(); ++c) {
            if (g->ColWidth(c) == 0)
                continue;
            int montantes = 0;
            bool outra = false;
            QList<int> inteiros;
            for (int r = g->FixedRows(); r < g->Rows() && !outra; ++r) {
                const QString t = g->TextMatrix(r, c).trimmed();
                if (g->RowHeight(r) == 0 || t.isEmpty())
                    continue;
                switch (formaNumero(t)) {
                case FormaNumero::Montante: ++montantes; break;
                case FormaNumero::Inteiro: inteiros << r; break;
                case FormaNumero::Outra: outra = true; break;
                }
            }
            if (outra || montantes == 0 || inteiros.isEmpty())
                continue;
            const int r = inteiros.front();
            falhas << QStringLiteral("%1: column %2 \"%3\" shows \"%4\" in row %5 \"%6\" (%7 of %8 figures), the others with cents")
                          .arg(Descreve(*g))
                          .arg(c)
                          .arg(cabecalho(*g, c), g->TextMatrix(r, c).trimmed())
                          .arg(r)
                          .arg(linha(*g, r))
                          .arg(inteiros.size())
                          .arg(inteiros.size() + montantes);
        }
    }
    return falhas;
}

QStringList Botoes(const QWidget &janela)
{
    QStringList botoes;
    for (QWidget *w : visiveis(janela))
        if (eBotao(w) && !eInterno(w, janela))
            botoes << Descreve(*w);
    return botoes;
}

QSet<QString> ControlosVisiveis(const QWidget &janela)
{
    QSet<QString> nomes;
    for (QWidget *w : visiveis(janela)) {
        if (eInterno(w, janela) || dentroDeAreaRolante(w, janela))
            continue;
        if (eControloEntrada(w) || qobject_cast<QLabel *>(w))
            nomes.insert(nomeControlo(*w, janela));
    }
    return nomes;
}

QList<TextoMostrado> TextosVisiveis(const QWidget &janela)
{
    QList<TextoMostrado> textos;
    const auto junta = [&textos](const QString &chave, const QString &texto, bool legenda) {
        const QString t = textoMostrado(texto).simplified();
        if (!t.isEmpty())
            textos.append({chave, t, legenda});
    };
    junta(QStringLiteral("(title)"), janela.windowTitle(), false);
    for (QWidget *w : visiveis(janela)) {
        // What a scroll area of the window holds is read as the user scrolls to it.
        if (dentroDeAreaRolante(w, janela) && !qobject_cast<ui::FlexGrid *>(w) && eInterno(w, janela, true))
            continue;
        const QString nome = nomeControlo(*w, janela);
        if (const auto *b = qobject_cast<const CommandB *>(w)) {
            junta(nome, b->Caption(), true);
        } else if (eInterno(w, janela, true)) {
            continue;
        } else if (const auto *e = qobject_cast<const QLineEdit *>(w); e && e->isReadOnly()) {
            // A box the user cannot type in shows what the program writes there.
            junta(nome, e->text(), false);
        } else if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
            junta(nome, b->text(), true);
        } else if (const auto *g = qobject_cast<const QGroupBox *>(w)) {
            junta(nome, g->title(), true);
        } else if (const auto *l = qobject_cast<const QLabel *>(w)) {
            if (l->textFormat() != Qt::RichText && !Qt::mightBeRichText(l->text()))
                junta(nome, l->text(), l->text().trimmed().endsWith(QLatin1Char(':')));
        } else if (const auto *t = qobject_cast<const QTabBar *>(w)) {
            for (int i = 0; i < t->count(); ++i)
                junta(nome + QStringLiteral("#tab%1").arg(i), t->tabText(i), true);
        } else if (const auto *g = qobject_cast<const ui::FlexGrid *>(w)) {
            for (int r = 0; r < std::min(g->FixedRows(), g->Rows()); ++r)
                for (int c = 0; c < g->Cols(); ++c)
                    if (g->ColWidth(c) != 0 && g->RowHeight(r) != 0)
                        junta(nome + QStringLiteral("#%1,%2").arg(r).arg(c), g->TextMatrix(r, c), true);
        }
    }
    return textos;
}

QList<TextoMostrado> TextosDasCelulas(const QWidget &janela)
{
    QList<TextoMostrado> textos;
    for (QWidget *w : visiveis(janela)) {
        const auto *g = qobject_cast<const ui::FlexGrid *>(w);
        if (!g)
            continue;
        const QString nome = nomeControlo(*w, janela);
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c)
                if (g->ColWidth(c) != 0 && g->RowHeight(r) != 0)
                    if (const QString t = g->TextMatrix(r, c).simplified(); !t.isEmpty())
                        textos.append({nome + QStringLiteral("#%1,%2").arg(r).arg(c), t, c < g->FixedCols()});
    }
    return textos;
}

QList<TextoMostrado> TextosDeApoio(const QWidget &janela)
{
    QList<TextoMostrado> textos;
    const auto junta = [&textos](const QString &chave, const QString &texto) {
        if (const QString t = textoMostrado(texto).simplified(); !t.isEmpty() && !Qt::mightBeRichText(t))
            textos.append({chave, t, true});
    };
    QList<const QAction *> accoes;
    for (QWidget *w : visiveis(janela)) {
        const QString nome = nomeControlo(*w, janela);
        junta(nome + QStringLiteral(" (tip)"), w->toolTip());
        junta(nome + QStringLiteral(" (accessible name)"), w->accessibleName());
        junta(nome + QStringLiteral(" (accessible description)"), w->accessibleDescription());
        if (auto *b = qobject_cast<CommandB *>(w)) {
            junta(nome + QStringLiteral(" (balloon)"), b->ToolTip().TipText());
            junta(nome + QStringLiteral(" (balloon title)"), b->ToolTip().Title());
        }
        if (qobject_cast<const QToolBar *>(w) || qobject_cast<const QMenuBar *>(w))
            for (const QAction *a : w->actions())
                accoes << a;
        if (const auto *estado = qobject_cast<const QStatusBar *>(w))
            junta(nome + QStringLiteral(" (message)"), estado->currentMessage());
        // What a list offers once opened, and what an empty box says it takes.
        if (const auto *lista = qobject_cast<const QComboBox *>(w))
            for (int i = 0; i < lista->count(); ++i)
                junta(nome + QStringLiteral(" (item %1)").arg(i), lista->itemText(i));
        if (const auto *caixa = qobject_cast<const QLineEdit *>(w))
            junta(nome + QStringLiteral(" (placeholder)"), caixa->placeholderText());
        if (const auto *cabecalho = qobject_cast<const QHeaderView *>(w); cabecalho && cabecalho->model())
            for (int i = 0; i < cabecalho->count(); ++i)
                if (!cabecalho->isSectionHidden(i))
                    junta(nome + QStringLiteral(" (heading %1)").arg(i), cabecalho->model()->headerData(i, cabecalho->orientation()).toString());
    }
    // The menus below the bar, each once.
    QSet<const QAction *> vistas;
    for (qsizetype i = 0; i < accoes.size(); ++i) {
        const QAction *a = accoes.at(i);
        if (a->isSeparator() || !a->isVisible() || vistas.contains(a))
            continue;
        vistas.insert(a);
        const QString nome = QStringLiteral("action ") + (a->objectName().isEmpty() ? QString(a->text()).remove(QLatin1Char('&')) : a->objectName());
        junta(nome, a->text());
        if (a->toolTip() != QString(a->text()).remove(QLatin1Char('&')))
            junta(nome + QStringLiteral(" (tip)"), a->toolTip());
        junta(nome + QStringLiteral(" (status tip)"), a->statusTip());
        if (a->menu())
            for (const QAction *filha : a->menu()->actions())
                accoes << filha;
    }
    return textos;
}

} // namespace InspeccaoJanela
