#include "common/FuncoesPublicasJanelas.h"

#include "common/ChildWindow.h"
#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/Globais.h"
#include "common/grid/JanelaGrelha.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <limits>

namespace FuncoesPublicas {

bool PedeImpressao(QObject *origem, const QString &chave)
{
    return PedeImpressao(origem, chave, {});
}

bool PedeImpressao(QObject *origem, const QString &chave, const std::vector<std::pair<const char *, QVariant>> &membros)
{
    const QString nome = QStringLiteral("frmImprimir");
    ChildWindow *dialogo = WindowRegistry::isRegistered(nome) ? WindowRegistry::create(nome) : nullptr;
    if (!dialogo) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return false;
    }
    for (const auto &[membro, valor] : membros)
        dialogo->setProperty(membro, valor);
    ChamaOperacao(dialogo, "PedeImpressao", Q_ARG(QObject *, origem), Q_ARG(QString, chave));
    return true;
}

namespace {

const QString janelasAplicacao = QStringLiteral("VidAdud");

// Widgets whose inner parts are not controls of the window.
bool janelasControloComposto(const QWidget *w)
{
    return qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QLineEdit *>(w)
           || qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLabel *>(w)
           || qobject_cast<const QTabBar *>(w) || qobject_cast<const QProgressBar *>(w)
           || qobject_cast<const QCalendarWidget *>(w) || qobject_cast<const QAbstractSlider *>(w)
           || qobject_cast<const QMenuBar *>(w) || qobject_cast<const QToolBar *>(w)
           || qobject_cast<const CaixaImagem *>(w) || qobject_cast<const CommandB *>(w);
}

// The window's controls in control order, nested ones included, without the parts Qt builds
// inside its own widgets and without other windows.
void janelasJuntaControlos(const QWidget *pai, QList<QWidget *> &controlos)
{
    for (QObject *objecto : pai->children()) {
        auto *w = qobject_cast<QWidget *>(objecto);
        if (!w || w->isWindow() || qobject_cast<ChildWindow *>(w) || qobject_cast<QMdiSubWindow *>(w))
            continue;
        if (!w->objectName().startsWith(QLatin1String("qt_")))
            controlos.append(w);
        if (!janelasControloComposto(w))
            janelasJuntaControlos(w, controlos);
    }
}

QList<QWidget *> janelasControlos(const QWidget *janela)
{
    QList<QWidget *> controlos;
    janelasJuntaControlos(janela, controlos);
    return controlos;
}

// Qt hands a parent's font down to its children, the classic forms did not: each control keeps
// the font it has unless it is given one.
void janelasFixaFontes(const QList<QWidget *> &controlos)
{
    for (QWidget *c : controlos) {
        QFont f = c->font();
        f.setResolveMask(QFont::AllPropertiesResolved);
        c->setFont(f);
    }
}

void janelasDefineFonte(QWidget *controlo, const QString &nome, double tamanho)
{
    QFont f = controlo->font();
    f.setFamily(nome);
    if (tamanho > 0)
        f.setPointSizeF(tamanho);
    controlo->setFont(f);
}

// Whether a class of control has an "Appearance" property, asked once per class: a window's
// style goes over each of its controls, and most share a few classes.
bool janelasTemAparencia(const QMetaObject *classe)
{
    static QHash<const QMetaObject *, bool> tem;
    const auto i = tem.constFind(classe);
    if (i != tem.constEnd())
        return *i;
    return *tem.insert(classe, classe->indexOfProperty("Appearance") >= 0);
}

void janelasDefineCorFundo(QWidget *controlo, const QColor &cor)
{
    if (auto *botao = qobject_cast<CommandB *>(controlo)) {
        botao->setBackColor(fromQColor(cor));
        return;
    }
    QPalette paleta = controlo->palette();
    paleta.setColor(QPalette::Window, cor);
    controlo->setPalette(paleta);
}

bool janelasCaixaTexto(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w)
           || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w);
}

// The width a strip control needs to show its text whole: a button's, a label's or a combo's own
// size hint; other controls keep the width they were given.
int janelasLarguraNecessaria(const QWidget *controlo)
{
    if (const auto *botao = qobject_cast<const CommandB *>(controlo))
        return botao->sizeHint().width();
    if (qobject_cast<const QAbstractButton *>(controlo) || qobject_cast<const QComboBox *>(controlo))
        return controlo->sizeHint().width();
    if (const auto *rotulo = qobject_cast<const QLabel *>(controlo); rotulo && !rotulo->wordWrap())
        return rotulo->sizeHint().width();
    return 0;
}

// One row of the strip: each control at least as wide as its text, none over another, kept in
// their order from left to right between esquerda and direita (their drawn places where there
// is room, packed where there is not). False, and nothing moved, when the row cannot hold them.
bool janelasAlinhaLinha(const QList<QWidget *> &controlos, int esquerda, int direita)
{
    constexpr int espaco = 6;
    QList<QRect> lugares;
    int precisa = 0;
    for (QWidget *c : controlos) {
        QRect r = c->geometry();
        r.setWidth(std::max(r.width(), janelasLarguraNecessaria(c)));
        lugares.append(r);
        precisa += r.width() + espaco;
    }
    if (esquerda + precisa - espaco > direita)
        return false;
    int proximo = esquerda;
    for (QRect &r : lugares) {
        r.moveLeft(std::max(r.x(), proximo));
        proximo = r.right() + 1 + espaco;
    }
    // Controls pushed past the right edge come back towards the left, those before them making
    // room as they must: the row fits, so none goes past the left edge.
    int direitaLivre = direita;
    for (qsizetype i = lugares.size() - 1; i >= 0; --i) {
        QRect &r = lugares[i];
        if (r.right() + 1 > direitaLivre)
            r.moveRight(direitaLivre - 1);
        direitaLivre = r.x() - espaco;
    }
    for (qsizetype i = 0; i < controlos.size(); ++i)
        if (controlos[i]->geometry() != lugares[i])
            controlos[i]->setGeometry(lugares[i]);
    return true;
}

// The strip under a grid: its controls in rows (those at one height make one row), each row laid
// out as above. A strip of one row that cannot hold its controls, when quebra allows, goes on as
// many rows as it needs and the grid gives up the height of the rows added, so that the strip
// stays at the window's bottom.
void janelasAlinhaFaixa(ui::FlexGrid &grelha, QList<QWidget *> controlos, int esquerda, int direita, bool quebra)
{
    constexpr int espaco = 6;
    // Rows by their tops: a control taller than its row (a button spanning two) stays in the row
    // it starts in.
    std::stable_sort(controlos.begin(), controlos.end(), [](const QWidget *a, const QWidget *b) { return a->y() < b->y(); });
    QList<QList<QWidget *>> linhas;
    int topoLinha = 0, alturaPrimeiro = 0;
    for (QWidget *c : controlos) {
        if (linhas.isEmpty() || c->y() >= topoLinha + alturaPrimeiro / 2) {
            linhas.append(QList<QWidget *>());
            topoLinha = c->y();
            alturaPrimeiro = c->height();
        }
        linhas.last().append(c);
    }
    const auto porX = [](const QWidget *a, const QWidget *b) { return a->x() < b->x(); };
    for (QList<QWidget *> &linha : linhas)
        std::stable_sort(linha.begin(), linha.end(), porX);
    const int limite = std::max(direita, esquerda + 1);
    if (linhas.size() != 1 || !quebra) {
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            // A control of a row above that reaches down into this one (a button spanning two
            // rows) keeps its place: this row is laid out beside it.
            // When the row cannot hold its controls there, the tall one gives up the rows below.
            int de = esquerda, ate = limite;
            const int topo = linhas[i].first()->y();
            QList<QWidget *> altos;
            for (qsizetype k = 0; k < i; ++k)
                for (QWidget *alto : std::as_const(linhas[k])) {
                    if (alto->geometry().bottom() < topo)
                        continue;
                    altos.append(alto);
                    if (alto->geometry().center().x() > (esquerda + limite) / 2)
                        ate = std::min(ate, alto->x() - espaco);
                    else
                        de = std::max(de, alto->geometry().right() + 1 + espaco);
                }
            if (janelasAlinhaLinha(linhas[i], de, std::max(ate, de + 1)))
                continue;
            for (QWidget *alto : std::as_const(altos))
                alto->resize(alto->width(), std::max(1, topo - espaco - alto->y()));
            janelasAlinhaLinha(linhas[i], esquerda, limite);
        }
        return;
    }
    const QList<QWidget *> &linha = linhas.first();
    if (janelasAlinhaLinha(linha, esquerda, limite))
        return;

    // Rows, filled in order, packed to the left.
    QList<QRect> lugares;
    int alturaLinha = 0;
    for (QWidget *c : linha) {
        QRect r = c->geometry();
        r.setWidth(std::min(std::max(r.width(), janelasLarguraNecessaria(c)), limite - esquerda));
        lugares.append(r);
        alturaLinha = std::max(alturaLinha, r.height());
    }
    alturaLinha += espaco;
    QList<int> linhaDe;
    int x = esquerda, n = 0;
    for (const QRect &r : std::as_const(lugares)) {
        if (x > esquerda && x + r.width() > limite) {
            ++n;
            x = esquerda;
        }
        linhaDe.append(n);
        x += r.width() + espaco;
    }
    // The last row keeps the strip's place; the rows before it stand on the grid's bottom.
    const int fundo = lugares.first().center().y() + alturaLinha / 2;
    const int topo = fundo - (n + 1) * alturaLinha;
    grelha.resize(grelha.width(), std::max(0, topo - grelha.y() - espaco));
    x = esquerda;
    for (qsizetype i = 0; i < lugares.size(); ++i) {
        if (i > 0 && linhaDe[i] != linhaDe[i - 1])
            x = esquerda;
        QRect &r = lugares[i];
        r.moveLeft(x);
        r.moveTop(topo + linhaDe[i] * alturaLinha + (alturaLinha - r.height()) / 2);
        x = r.right() + 1 + espaco;
    }
    for (qsizetype i = 0; i < linha.size(); ++i)
        if (linha[i]->geometry() != lugares[i])
            linha[i]->setGeometry(lugares[i]);
}

// What a child window's size and place are set on: its frame in the work area, or the window.
QWidget *janelasMoldura(QWidget *janela)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(janela->parentWidget()))
        return sub;
    return janela;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Layout and size memory

void PosicionaGrelha(int largura, int altura, ui::FlexGrid *grelha1, ui::FlexGrid *grelha2, int qualGrelha,
                     int modoBarra, bool aplicaCores)
{
    AlturaBarraModo1 = 300;
    AlturaBarraModo2 = 650;
    int espaco = 0;
    if (modoBarra == 1)
        espaco = AlturaBarraModo1 + 150;
    else if (modoBarra == 2)
        espaco = AlturaBarraModo2 + 100;
    if (!BarraFerramentasVisivel)
        espaco = 0;

    ui::FlexGrid *grelha = qualGrelha == 1 ? grelha1 : qualGrelha == 2 ? grelha2 : nullptr;
    if (!grelha)
        return;
    grelha->setAppearance(0);
    ui::twips::setLeft(*grelha, 30);
    ui::twips::setWidth(*grelha, largura - 60);
    if (qualGrelha == 1)
        ui::twips::setHeight(*grelha, altura - ui::twips::top(*grelha) - espaco);
    if (aplicaCores)
        AplicaCoresGrelha(*grelha);
}

void AplicaCoresGrelha(ui::FlexGrid &grelha)
{
    grelha.setBackColor(RGB(CorFundoR, CorFundoG, CorFundoB));
    grelha.setBackColorFixed(CorCabecalhoFundo);
    grelha.setForeColorFixed(CorCabecalhoTexto);
    grelha.setBackColorSel(RGB(170, 190, 250));
    grelha.setForeColorSel(0);
}

void PosicionaBotoes(QWidget *janela, bool manterPosicoes)
{
    if (!janela)
        return;
    auto *grelha = janela->findChild<ui::FlexGrid *>(QStringLiteral("MSFG"));
    if (!grelha || !grelha->parentWidget())
        return;
    const int gTop = ui::twips::top(*grelha);
    const int gHeight = ui::twips::height(*grelha);
    const int gLeft = ui::twips::left(*grelha);
    const int faixa = ui::twips::scaleHeight(*janela) - gHeight - gTop;
    const QColor corJanela = janela->palette().color(QPalette::Window);

    QList<QWidget *> faixaControlos;
    for (QObject *objecto : grelha->parentWidget()->children()) {
        auto *controlo = qobject_cast<QWidget *>(objecto);
        if (!controlo || controlo == grelha || controlo->isWindow() || qobject_cast<CaixaImagem *>(controlo))
            continue;
        if (ui::twips::top(*controlo) <= gHeight - 1000)
            continue;
        if (qobject_cast<CommandB *>(controlo)) {
            if (!BarraFerramentasVisivel)
                controlo->setVisible(false);
            if (!manterPosicoes)
                ui::twips::setHeight(*controlo, faixa);
        }
        janelasDefineCorFundo(controlo, corJanela);
        if (!manterPosicoes) {
            ui::twips::setTop(*controlo, gTop + gHeight + faixa / 2.0 - ui::twips::height(*controlo) / 2.0);
            if (std::abs(ui::twips::left(*controlo) - gLeft) < 400)
                ui::twips::setLeft(*controlo, gLeft);
        }
        if (!controlo->isHidden())
            faixaControlos.append(controlo);
    }
    // Whether the window placed its controls or this did, none is left over another, and the
    // grid ends above the strip.
    if (!faixaControlos.isEmpty()) {
        janelasAlinhaFaixa(*grelha, faixaControlos, ui::twips::toPixelsX(gLeft),
                           ui::twips::toPixelsX(gLeft + ui::twips::width(*grelha)), !manterPosicoes);
        int topoFaixa = grelha->geometry().bottom() + 1;
        for (const QWidget *c : std::as_const(faixaControlos))
            if (c->geometry().left() < grelha->geometry().right() && c->geometry().right() > grelha->geometry().left())
                topoFaixa = std::min(topoFaixa, c->y());
        if (topoFaixa <= grelha->geometry().bottom())
            grelha->resize(grelha->width(), std::max(0, topoFaixa - 4 - grelha->y()));
    }
}

int DispoeEmLinhas(const QList<QWidget *> &controlos, int esquerda, int topo, int largura)
{
    constexpr int espaco = 4;
    int x = esquerda, y = topo, alturaLinha = 0;
    for (QWidget *c : controlos) {
        if (c->isHidden())
            continue;
        const int w = std::min(std::max(c->width(), janelasLarguraNecessaria(c)), std::max(1, largura));
        if (x > esquerda && x + w > esquerda + largura) {
            x = esquerda;
            y += alturaLinha + espaco;
            alturaLinha = 0;
        }
        c->setGeometry(x, y, w, c->height());
        x += w + espaco;
        alturaLinha = std::max(alturaLinha, c->height());
    }
    return y + alturaLinha;
}

namespace {

// No line break, and only Latin letters, which the font draws itself: a character taken from a
// fallback font may make its line taller than the font's own.
bool janelasUmaLinhaLatina(const QString &texto)
{
    for (const QChar ch : texto)
        if (ch.unicode() > 0x024F || ch == QLatin1Char('\n') || ch == QLatin1Char('\r'))
            return false;
    return true;
}

// The height of a text wrapped at one width with one font, as the grid's rows still to be
// fitted ask for it: it keeps what it needs of the label, which may be gone by then.
class JanelasMedidaAlturas
{
public:
    JanelasMedidaAlturas(const QFont &fonte, int largura, std::shared_ptr<QHash<QString, int>> alturas)
        : m_metricas(fonte), m_largura(largura), m_caixa(0, 0, largura, std::numeric_limits<int>::max() / 2),
          m_alturas(std::move(alturas))
    {
        // A text on one line, with room to spare, takes one line's height: the sum of its
        // letters' widths (kept per letter) tells most of them, measuring its width the rest,
        // and only a text that does not fit is wrapped.
        m_umaLinha = ui::twips::fromPixelsY(m_metricas.boundingRect(m_caixa, Qt::TextWordWrap, QStringLiteral("......")).height()) + 100;
        m_folga = m_metricas.averageCharWidth();
        m_larguraLetra.fill(-1);
    }

    int altura(const QString &texto)
    {
        const bool latina = janelasUmaLinhaLatina(texto);
        // Kerning and ligatures move a line's width by far less than a tenth. Texts this clearly
        // on one line are not kept: adding their letters again costs less than keeping them.
        const qreal letras = latina ? somaLetras(texto) : 0;
        if (latina && letras * 1.1 + m_folga < m_largura)
            return m_umaLinha;
        auto it = m_alturas->constFind(texto);
        if (it == m_alturas->constEnd()) {
            int altura = 0;
            // A text clearly wider than the cell wraps: shaping it once to learn its width would
            // only double the cost of wrapping it.
            if (latina && letras * 0.9 + m_folga < m_largura && m_metricas.horizontalAdvance(texto) + m_folga < m_largura)
                altura = m_umaLinha;
            else
                altura = ui::twips::fromPixelsY(m_metricas.boundingRect(m_caixa, Qt::TextWordWrap, texto).height()) + 100;
            it = m_alturas->insert(texto, altura);
        }
        return *it;
    }

private:
    qreal somaLetras(const QString &texto)
    {
        qreal soma = 0;
        for (const QChar ch : texto) {
            qreal &l = m_larguraLetra[ch.unicode()];
            if (l < 0)
                l = m_metricas.horizontalAdvance(ch);
            soma += l;
        }
        return soma;
    }

    QFontMetrics m_metricas;
    int m_largura;
    QRect m_caixa;
    std::shared_ptr<QHash<QString, int>> m_alturas;
    int m_umaLinha = 0;
    int m_folga = 0;
    std::array<qreal, 0x250> m_larguraLetra;
};

} // namespace

void AjustaAlturaLinhas(ui::FlexGrid &grelha, double coluna, QLabel &label, AlturasTexto *cache)
{
    const int c = int(std::nearbyint(coluna));
    // The text is measured at the width the grid wraps it in when it paints the cell, so that a
    // row is exactly as many lines tall as its text shows (a text that fits on one line in the
    // cell gets a one-line row).
    const int largura = std::max(1, ui::twips::toPixelsX(grelha.ColWidth(c)) - 2 * ui::FlexGrid::MargemTextoCelula);
    label.setWordWrap(true);
    label.resize(largura, label.height());
    // The label's own wrapping, measured with its font's metrics: the same height without laying
    // out a widget for every row of a long list.
    AlturasTexto local;
    AlturasTexto &alturas = cache ? *cache : local;
    if (!alturas.alturas || alturas.largura != largura || alturas.fonte != label.font()) {
        // Rows of an earlier fitting still waiting keep the heights they were measured with.
        alturas.alturas = std::make_shared<QHash<QString, int>>();
        alturas.largura = largura;
        alturas.fonte = label.font();
    }
    auto medida = std::make_shared<JanelasMedidaAlturas>(label.font(), largura, alturas.alturas);
    grelha.fitRowHeights(c, [medida](const QString &texto) { return medida->altura(texto); });
}

void RestauraTamanhoForm(QWidget *janela)
{
    if (!janela)
        return;
    const QString nome = janela->objectName();
    int h = int(std::lround(settings::GetSettingNumber(janelasAplicacao, QStringLiteral("Settings"),
                                                       QStringLiteral("H") + nome, 12000)));
    int w = int(std::lround(settings::GetSettingNumber(janelasAplicacao, QStringLiteral("Settings"),
                                                       QStringLiteral("W") + nome, 10000)));
    // Without a main window (a window on its own) there is nothing to fit within.
    if (LarguraPrincipal > 0 && w > LarguraPrincipal * 0.9)
        w = int(std::lround(LarguraPrincipal * 0.9));
    if (AlturaPrincipal > 0)
        h = std::min(AlturaPrincipal, h);

    QWidget *moldura = janelasMoldura(janela);
    const bool naAreaDeTrabalho = moldura != janela || !janela->isWindow();
    // Centred on the main window: inside its work area the main window's own place on the
    // screen does not count.
    const double esquerda = LarguraPrincipal / 2.0 - w / 2.0 + (naAreaDeTrabalho ? 0 : EsquerdaPrincipal);
    const double topo = AlturaPrincipal / 2.0 - h / 2.0 + (naAreaDeTrabalho ? 0 : TopoPrincipal);
    ui::twips::move(*moldura, esquerda, topo, w, h);
    // The main window's measures take in its side panel: inside the work area the window is kept
    // within the area it is shown in.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(moldura); sub && sub->mdiArea()) {
        const QRect area = sub->mdiArea()->viewport()->rect();
        QRect r(sub->pos(), sub->size().boundedTo(area.size()));
        r.moveLeft(std::clamp(r.x(), 0, area.width() - r.width()));
        r.moveTop(std::clamp(r.y(), 0, area.height() - r.height()));
        sub->setGeometry(r);
    }
}

void GravaTamanhoForm(QWidget *janela)
{
    if (!janela)
        return;
    const QWidget *moldura = janelasMoldura(janela);
    const QString nome = janela->objectName();
    settings::SaveSettingNumber(janelasAplicacao, QStringLiteral("Settings"), QStringLiteral("H") + nome,
                                double(float(ui::twips::height(*moldura))));
    settings::SaveSettingNumber(janelasAplicacao, QStringLiteral("Settings"), QStringLiteral("W") + nome,
                                double(float(ui::twips::width(*moldura))));
}

// ---------------------------------------------------------------------------------------------
// Styling and colour schemes

void RegistaSubstituicoesFontes()
{
    static bool feito = false;
    if (feito)
        return;
    feito = true;
    const QStringList familias = QFontDatabase::families();
    auto substitui = [&familias](const QString &nome, const QStringList &candidatas) {
        if (familias.contains(nome, Qt::CaseInsensitive) || !QFont::substitutes(nome).isEmpty())
            return;
        QFont::insertSubstitutions(nome, candidatas);
    };
    // "Arial" and "MS Sans Serif" have a metric-compatible family; "Kalinga" has none, and is
    // drawn with the same plain sans.
    const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                              QStringLiteral("DejaVu Sans")};
    substitui(QStringLiteral("Arial"), sans);
    substitui(QStringLiteral("MS Sans Serif"), sans);
    substitui(QStringLiteral("Kalinga"), sans);
    // The printouts' narrow face, with its own metric twin.
    substitui(QStringLiteral("Arial Narrow"), {QStringLiteral("Liberation Sans Narrow")});
}

void AplicaEstiloForm(QWidget *janela, QString &nomeFonte, int &tamanhoFonte)
{
    nomeFonte = QStringLiteral("Kalinga");
    tamanhoFonte = 9;
    RegistaSubstituicoesFontes();
    if (!janela)
        return;
    // The window's icon is the program's: Qt gives every window the application's icon.
    JanelaPrincipal::MDITabs();

    const QString nomeJanela = janela->objectName();
    const bool mantemCores = nomeJanela.compare(QLatin1String("frmPlanoCapitulos"), Qt::CaseInsensitive) == 0
                             || nomeJanela.compare(QLatin1String("frmMain"), Qt::CaseInsensitive) == 0;
    const QColor corJanela = janela->palette().color(QPalette::Window);
    const QList<QWidget *> controlos = janelasControlos(janela);
    janelasFixaFontes(controlos);

    for (QWidget *c : controlos) {
        const QString nome = c->objectName();
        const bool imagem = qobject_cast<CaixaImagem *>(c) != nullptr;
        const bool combo = qobject_cast<QComboBox *>(c) != nullptr;
        const bool grelha = qobject_cast<ui::FlexGrid *>(c) != nullptr;
        const bool botao = qobject_cast<CommandB *>(c) != nullptr;

        if (!mantemCores && !imagem && !janelasCaixaTexto(c) && !combo && !grelha)
            janelasDefineCorFundo(c, corJanela);

        const bool guardaFonte = botao || qobject_cast<QCheckBox *>(c) || qobject_cast<QRadioButton *>(c)
                                 || qobject_cast<QLabel *>(c) || qobject_cast<QTabBar *>(c)
                                 || qobject_cast<QTabWidget *>(c) || combo
                                 || nome.startsWith(QLatin1String("Pic"), Qt::CaseInsensitive);
        if (!guardaFonte)
            janelasDefineFonte(c, nomeFonte, tamanhoFonte);
        if (nome.compare(QLatin1String("label"), Qt::CaseInsensitive) == 0)
            janelasDefineFonte(c, nomeFonte, tamanhoFonte);

        if (!botao) {
            if (grelha)
                static_cast<ui::FlexGrid *>(c)->setAppearance(0);
            else if (janelasTemAparencia(c->metaObject()))
                c->setProperty("Appearance", 0);
        }
        if (combo)
            janelasDefineFonte(c, c->font().family(), 10);
        if (nome.compare(QLatin1String("soma"), Qt::CaseInsensitive) == 0) {
            QFont f = c->font();
            f.setBold(true);
            c->setFont(f);
            QPalette paleta = c->palette();
            const QColor laranja = toQColor(RGB(220, 90, 20));
            paleta.setColor(QPalette::WindowText, laranja);
            paleta.setColor(QPalette::Text, laranja);
            paleta.setColor(QPalette::ButtonText, laranja);
            c->setPalette(paleta);
        }
    }
}

void AplicaLetraForm(QWidget *janela, const QString &nomeFonte, double tamanho, double tamanhoBotoesLabels)
{
    RegistaSubstituicoesFontes();
    if (!janela)
        return;
    const QList<QWidget *> controlos = janelasControlos(janela);
    janelasFixaFontes(controlos);
    for (QWidget *c : controlos) {
        const bool botaoOuLabel = qobject_cast<CommandB *>(c) || qobject_cast<QLabel *>(c);
        janelasDefineFonte(c, nomeFonte, botaoOuLabel ? tamanhoBotoesLabels : tamanho);
        if (c->objectName().compare(QLatin1String("label"), Qt::CaseInsensitive) == 0)
            janelasDefineFonte(c, nomeFonte, tamanho);
    }
}

void AplicaCoresTema()
{
    if (ModoReorcamentacao)
        return;
    if (EsquemaCores == 0)
        EsquemaCores = 1;
    struct Esquema
    {
        int r, g, b;
    };
    static constexpr Esquema esquemas[] = {
        {255, 255, 255}, {255, 255, 235}, {255, 255, 225}, {253, 250, 255}, {250, 250, 225}};
    if (EsquemaCores < 1 || EsquemaCores > 5)
        return;
    const Esquema &e = esquemas[EsquemaCores - 1];
    CorFundoR = e.r;
    CorFundoG = e.g;
    CorFundoB = e.b;
}

void MudaCoresTema()
{
    if (EsquemaCores >= 1 && EsquemaCores <= 4)
        ++EsquemaCores;
    else if (EsquemaCores == 5)
        EsquemaCores = 1;
    AplicaCoresTema();
}

void PintaCabecalhoEmpresa(ui::FlexGrid &grelha)
{
    if (grelha.FixedRows() < 1 || grelha.Cols() < 1)
        return;
    grelha.select(0, 0, grelha.FixedRows() - 1, grelha.Cols() - 1);
    const QString empresa = settings::GetSetting(janelasAplicacao, QStringLiteral("Autorizacoes"),
                                                 QStringLiteral("CarveloTornevia"), QStringLiteral("Carvelo"));
    int fundo = -1, texto = -1;
    if (empresa.compare(QLatin1String("Tornevia"), Qt::CaseInsensitive) == 0) {
        fundo = RGB(210, 250, 200);
    } else if (empresa.compare(QLatin1String("Solvarin"), Qt::CaseInsensitive) == 0) {
        fundo = RGB(181, 84, 0);
        texto = RGB(255, 255, 255);
    } else if (empresa.compare(QLatin1String("Duravio"), Qt::CaseInsensitive) == 0) {
        fundo = RGB(181, 100, 0);
        texto = RGB(255, 255, 255);
    }
    if (fundo < 0)
        return;
    // The colours go to every selected cell of the header, whatever the grid's fill style.
    const int preenchimento = grelha.FillStyle();
    grelha.setFillStyle(ui::FlexGrid::flexFillRepeat);
    grelha.setCellBackColor(fundo);
    if (texto >= 0)
        grelha.setCellForeColor(texto);
    grelha.setFillStyle(preenchimento);
}

std::array<RectanguloVista, 4> RectangulosVistaExpandida(bool horizontal, double W, double H)
{
    if (horizontal)
        return {{
            {50, 0, W / 2 - 50, H - 20},
            {W / 2 + 50, 0, W / 2 - 100, H / 3 + 400},
            {W / 2 + 50, H / 3 + 450, W / 4 - 50, 2 * H / 3 - 470},
            {3 * W / 4 + 50, H / 3 + 450, W / 4 - 100, 2 * H / 3 - 470},
        }};
    return {{
        {50, 0, W / 2 + 450, 2 * H / 3 - 25},
        {50, 2 * H / 3 + 25, W / 2 + 450, H / 3 - 50},
        {W / 2 + 550, 0, W / 4 - 300, H},
        {3 * W / 4 + 300, 0, W / 4 - 300, H},
    }};
}

} // namespace FuncoesPublicas
