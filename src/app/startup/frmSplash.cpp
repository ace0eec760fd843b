#include "app/startup/frmSplash.h"

#include "app/main/Icones.h"
#include "app/startup/VersaoPrograma.h"
#include "common/Cores.h"
#include "common/Globais.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QBitmap>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

// The picture but its pixels in the key colour. The card's rounded corners put that colour only
// at the ends of a row: each row is walked in from its two ends, not across, and rows of the same
// span make one rectangle.
QRegion splashForma(QImage imagem, QRgb chave)
{
    const QImage::Format formato = imagem.format();
    if (formato != QImage::Format_RGB32 && formato != QImage::Format_ARGB32 && formato != QImage::Format_ARGB32_Premultiplied)
        imagem = imagem.convertToFormat(QImage::Format_RGB32);
    QList<QRect> faixas;
    const int largura = imagem.width();
    for (int y = 0; y < imagem.height(); ++y) {
        const auto *linha = reinterpret_cast<const QRgb *>(imagem.constScanLine(y));
        int inicio = 0;
        while (inicio < largura && linha[inicio] == chave)
            ++inicio;
        int fim = largura;
        while (fim > inicio && linha[fim - 1] == chave)
            --fim;
        if (inicio == fim)
            continue;
        if (!faixas.isEmpty() && faixas.back().bottom() == y - 1 && faixas.back().left() == inicio
            && faixas.back().right() == fim - 1)
            faixas.back().setBottom(y);
        else
            faixas.append(QRect(inicio, y, fim - inicio, 1));
    }
    QRegion forma;
    forma.setRects(faixas.constData(), int(faixas.size()));
    return forma;
}

} // namespace

frmSplash2::frmSplash2(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash2"));
    setWindowTitle(QStringLiteral("Form1"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(Icones::ImagemSplash(VersaoPrograma::Texto()));
    Image2->move(0, 0);
    Image2->adjustSize();
    resize(Image2->size());
    SplashTimer.setSingleShot(false);
    connect(&SplashTimer, &ui::Timer::timeout, this, &frmSplash2::SplashTimer_Timer);
    Progresso = new QProgressBar(this);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progresso->setTextVisible(false);
    const int altura = std::max(6, ui::twips::toPixelsY(135));
    Progresso->setGeometry(width() / 8, height() - 3 * altura, width() * 3 / 4, altura);
    Progresso->hide();
    Espera = new QLabel(this);
    Espera->setObjectName(QStringLiteral("Espera"));
    Espera->setAlignment(Qt::AlignCenter);
    Espera->setAutoFillBackground(true);
    Espera->setGeometry(width() / 8, height() - 6 * altura, width() * 3 / 4, 2 * altura);
    Espera->hide();
}

// A part laid over the picture's foot, shown or hidden: it lies over the picture's see-through
// colour too, and the mask lets it show while it does (mascara keeps the mask it found).
void frmSplash2::MostraParte(QWidget &parte, bool mostra, QRegion &mascara)
{
    if (mostra != parte.isHidden())
        return;
    if (!mostra) {
        parte.hide();
        if (!mask().isEmpty())
            setMask(mascara);
        return;
    }
    mascara = mask();
    if (!mascara.isEmpty())
        setMask(mascara.united(QRegion(parte.geometry())));
    parte.show();
}

void frmSplash2::MostraEspera(const QString &texto)
{
    MostraParte(*Espera, !texto.isEmpty(), m_mascaraEspera);
    if (texto.isEmpty())
        return;
    Espera->setText(texto);
    // The start-up is inside its wait and takes no events: the line is painted now.
    Espera->repaint();
}

void frmSplash2::MostraProgresso(int feito, int total)
{
    if (total <= 0) {
        MostraParte(*Progresso, false, m_mascara);
        return;
    }
    const bool nova = Progresso->isHidden() || Progresso->maximum() != total || Progresso->minimum() != 0;
    Progresso->setRange(0, total);
    Progresso->setValue(std::clamp(feito, 0, total));
    MostraParte(*Progresso, true, m_mascara);
    // The start-up holds the event loop while it loads: the bar is painted at once when it
    // appears or changes its span, and setValue repaints it whenever its fill moves, not at each
    // of a long run's many steps.
    if (nova)
        Progresso->repaint();
}

void frmSplash2::ShowSplash()
{
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, QColor::fromRgb(Icones::CorChaveSplash));
    setPalette(paleta);
    setAutoFillBackground(true);
    // Every pixel in the key colour lets the desktop through.
    setMask(splashForma(Image2->pixmap().toImage(), Icones::CorChaveSplash));
    SplashTimer.setInterval(TempoMinimo);
    SplashTimer.start();
    if (const QScreen *ecra = QGuiApplication::primaryScreen()) {
        const QRect area = ecra->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    show();
    raise();
    repaint();
    qApp->installEventFilter(this);
}

bool frmSplash2::eventFilter(QObject *objecto, QEvent *evento)
{
    if (evento->type() == QEvent::Show && objecto != this && objecto->isWidgetType() && isVisible()) {
        const auto *janela = static_cast<QWidget *>(objecto);
        // The main window and the busy notice come up beside it; anything asking the user
        // something (a modal window, a message) would lie under a top-most splash.
        if (janela->isWindow() && (janela->isModal() || janela->windowModality() != Qt::NonModal
                                   || janela->inherits("QDialog"))) {
            qApp->removeEventFilter(this);
            hide();
        }
    }
    return QWidget::eventFilter(objecto, evento);
}

void frmSplash2::SplashTimer_Timer()
{
    m_tempoDecorrido = true;
    SplashTimer.stop();
    if (m_pronto)
        FechaSplash();
}

void frmSplash2::ReadyToWork()
{
    const bool tempoPassou = m_tempoDecorrido;
    m_pronto = true;
    if (tempoPassou)
        FechaSplash();
}

void frmSplash2::PrincipalMostrada()
{
    if (m_fechado)
        return;
    if (m_pronto) {
        SplashTimer.stop();
        FechaSplash();
        return;
    }
    raise();
}

void frmSplash2::FechaSplash()
{
    qApp->removeEventFilter(this);
    m_fechado = true;
    close();
}

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    Form_Load();
}

QRegion frmSplash::CriaRegiaoTexto(const QString &fonte, int tamanho, const QString &texto)
{
    QFont letra(fonte);
    letra.setPointSize(std::max(tamanho, 1));
    letra.setBold(true);
    const QFontMetrics medidas(letra);
    QPainterPath contorno;
    contorno.addText(QPointF(tamanho, tamanho + medidas.ascent()), letra, texto);
    const QRect limites = contorno.boundingRect().toAlignedRect();
    if (limites.isEmpty())
        return {};
    // Drawn into a bitmap so that the holes of the letters stay holes.
    QBitmap mascara(limites.right() + 2, limites.bottom() + 2);
    mascara.fill(Qt::color0);
    QPainter p(&mascara);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::color1);
    p.drawPath(contorno);
    p.end();
    return QRegion(mascara).intersected(limites);
}

void frmSplash::PintaGradiente(QVector<int> &bandas, int inicio, int fim)
{
    const int n = int(bandas.size()) - 1;
    if (n < 0)
        return;
    double r = redOf(inicio), g = greenOf(inicio), b = blueOf(inicio);
    const double passoR = n ? (redOf(fim) - r) / n : 0;
    const double passoG = n ? (greenOf(fim) - g) / n : 0;
    const double passoB = n ? (blueOf(fim) - b) / n : 0;
    const auto limita = [](double v) { return std::clamp(v, 0.0, 255.0); };
    const auto arredonda = [](double v) { return int(std::nearbyint(v)); };
    for (int k = 0; k <= n; ++k) {
        r = limita(r + passoR);
        g = limita(g + passoG);
        b = limita(b + passoB);
        bandas[k] = RGB(arredonda(r), arredonda(g), arredonda(b));
    }
}

void frmSplash::Form_Load()
{
    const int tamanho = TamanhoMensagemAviso > 0 ? TamanhoMensagemAviso : 15;
    const QRegion regiao = CriaRegiaoTexto(QStringLiteral("Arial Black"), tamanho, MensagemAviso);
    const QRect limites = regiao.boundingRect();
    resize(std::max(limites.right() + tamanho, 1), std::max(limites.bottom() + tamanho, 1));
    setMask(regiao);
    CorInicio = RGB(181, 84, 0);
    CorFim = RGB(76, 76, 76);
    if (const QScreen *ecra = QGuiApplication::primaryScreen()) {
        const QRect area = ecra->availableGeometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 3);
    }
}

void frmSplash::paintEvent(QPaintEvent *)
{
    const int h = int(std::lround(ui::twips::fromPixelsY(height())));
    const int n = h / 8;
    QVector<int> bandas(n + 1);
    PintaGradiente(bandas, CorInicio, CorFim);
    QPainter p(this);
    p.scale(1.0 / ui::twips::TwipsPerPixelX, 1.0 / ui::twips::TwipsPerPixelY);
    const int largura = ui::twips::fromPixelsX(width());
    for (int y = 0; y <= h; y += 8)
        p.fillRect(QRect(0, y, largura, 8), toQColor(bandas[y / 8]));
}

void frmSplash::mousePressEvent(QMouseEvent *event)
{
    // Any button drags the notice, as the move gesture on a caption would.
    if (QWindow *janela = windowHandle())
        janela->startSystemMove();
    event->accept();
}
