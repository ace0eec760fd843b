/*
 * Keeps a row of tabs in Picb, one for a shown MDI window unless its tag forbids it, and switches
 * or closes windows from that row. MDITabs brings Separadores into line with the open windows,
 * working from two hidden model labels, and can be called again at any time. A closing window just
 * marks its entry, and the next MDITabs pass rebuilds the row. Tab numbers start at 1 and equal
 * the position in Separadores plus one, which the click handlers rely on. Positions and sizes are
 * in twips.
 */
#include "app/main/frmMain.h"

#include "app/main/EtiquetaSeparador.h"
#include "common/JanelaPrincipal.h"
#include "common/ChildWindow.h"
#include "common/Cores.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QDebug>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <exception>

namespace tw = ui::twips;

namespace {

constexpr int SeparadoresAltura = 350;
constexpr int SeparadoresLarguraSetas = 800;
constexpr int SeparadoresCinzento = RGB(100, 100, 100);
// Dims an arrow when the active tab is already the first or last; the arrow still takes clicks.
constexpr int SeparadoresEsbatido = RGB(190, 190, 190);
constexpr int SeparadoresBranco = RGB(255, 255, 255);
// The close mark and the arrows, drawn with glyphs every font has.
const QString SeparadoresMarcaFechar = QStringLiteral("\u00D7");
const QString SeparadoresSetaEsquerda = QStringLiteral("\u25C0");
const QString SeparadoresSetaDireita = QStringLiteral("\u25B6");

// A null pointer or a widget that is not a ChildWindow gives false, so such a window is treated as
// one that may have a tab.
bool separadoresSemSeparador(const QWidget *janela)
{
    const auto *filha = qobject_cast<const ChildWindow *>(janela);
    return filha && filha->Tag() == QLatin1String(ChildWindow::TagSemSeparador);
}

// Gives the MDI frame around a window, or the window itself when it has none, so callers can show,
// raise or close either kind in the same way.
QWidget *separadoresMoldura(QWidget *janela)
{
    auto *moldura = janela ? qobject_cast<QMdiSubWindow *>(janela->parentWidget()) : nullptr;
    return moldura ? static_cast<QWidget *>(moldura) : janela;
}

// Puts the close mark 20 twips inside the tab's right edge. The width comes from the model mark,
// whose text and size the others share; the top is left alone, so the mark must already have its
// height on the row.
void separadoresColocaMarca(EtiquetaSeparador &cmd, EtiquetaSeparador &marca, const EtiquetaSeparador &modelo)
{
    tw::setLeft(marca, tw::left(cmd) + tw::width(cmd) - tw::width(modelo) - 20);
}

} // namespace

void frmMain::MDITabs()
{
    try {
        // The models and arrows are made on the first call and kept, so the arrow signals are
        // connected once; Cmd0 stands as the test for the whole group.
        if (!Cmd0) {
            Cmd0 = new EtiquetaSeparador(Picb);
            Cmd0->setObjectName(QStringLiteral("Cmd(0)"));
            LabelX0 = new EtiquetaSeparador(Picb);
            LabelX0->setObjectName(QStringLiteral("LabelX(0)"));
            LabelX0->setAlignment(Qt::AlignCenter);
            PictureDir = new QWidget(Picb);
            PictureDir->setObjectName(QStringLiteral("PictureDir"));
            PictureDir->setAutoFillBackground(true);
            LabelEsq = new EtiquetaSeparador(PictureDir);
            LabelEsq->setObjectName(QStringLiteral("LabelEsq"));
            LabelDir = new EtiquetaSeparador(PictureDir);
            LabelDir->setObjectName(QStringLiteral("LabelDir"));
            for (EtiquetaSeparador *seta : {LabelEsq, LabelDir}) {
                seta->setVisible(false);
                seta->setCursor(Qt::PointingHandCursor);
            }
            connect(LabelEsq, &EtiquetaSeparador::Click, this, &frmMain::LabelEsq_Click);
            connect(LabelDir, &EtiquetaSeparador::Click, this, &frmMain::LabelDir_Click);
        }

        QWidget *activa = FormActivo();
        // The row stays exactly as it was while the main window is minimized or a window without a
        // tab is active; closed windows are then cleared away on a later pass.
        if (isMinimized() || separadoresSemSeparador(activa))
            return;

        CorSeparadorActivo = RGB(240, 245, 250);
        Picb->setFixedHeight(tw::toPixelsY(SeparadoresAltura));
        QPalette paleta = Picb->palette();
        paleta.setColor(QPalette::Window, Qt::white);
        Picb->setPalette(paleta);

        tw::move(*Cmd0, 0, 50, tw::width(*Cmd0), SeparadoresAltura);
        // Cmd0 is never shown: it lends its colour and height, and measures captions for new tabs.
        Cmd0->setVisible(false);
        Cmd0->setCorFundo(CorSeparadorActivo);
        LabelX0->setText(SeparadoresMarcaFechar);
        LabelX0->adjustSize();
        tw::setTop(*LabelX0, tw::top(*Cmd0) + 35);
        LabelX0->setCorFundo(CorSeparadorActivo);
        LabelX0->setCorTexto(SeparadoresCinzento);

        tw::setWidth(*PictureDir, SeparadoresLarguraSetas);
        tw::setHeight(*PictureDir, SeparadoresAltura);
        tw::setLeft(*PictureDir, tw::width(*this) - SeparadoresLarguraSetas);
        tw::setTop(*PictureDir, 0);
        PictureDir->setPalette(paleta);
        LabelDir->setText(SeparadoresSetaDireita);
        LabelEsq->setText(SeparadoresSetaEsquerda);
        for (EtiquetaSeparador *seta : {LabelEsq, LabelDir}) {
            seta->adjustSize();
            tw::setTop(*seta, 90);
            seta->setCorFundo(SeparadoresBranco);
            seta->setCorTexto(SeparadoresCinzento);
        }
        // Within the 800-twip box the right arrow starts at 300 and the left one at 100.
        tw::setLeft(*LabelDir, SeparadoresLarguraSetas - 500);
        tw::setLeft(*LabelEsq, SeparadoresLarguraSetas - 700);

        // A tab whose window was unloaded, or whose caption changed, takes the whole row with
        // it: the row is made again from the windows open now.
        LabelX0->setVisible(false);
        // The order of the tests matters: the title is read after the window is known to exist.
        // The leading space must match the one put before the caption when the tab is made, or the
        // row would be rebuilt on each pass.
        const bool obsoleta = std::any_of(Separadores.begin(), Separadores.end(), [](const Separador &s) {
            return s.descarregada || s.janela.isNull() || s.Cmd->text() != QLatin1Char(' ') + s.janela->windowTitle();
        });
        // The whole row goes, not just the stale tab, because the handlers hold fixed tab numbers
        // that removing one entry would shift.
        if (obsoleta) {
            for (Separador &s : Separadores) {
                delete s.Cmd;
                delete s.LabelX;
            }
            Separadores.clear();
        }

        int a = 0; // the active tab, once found
        // Creation order keeps the tabs in place when another window is activated.
        const QList<QMdiSubWindow *> molduras = MDIArea->subWindowList(QMdiArea::CreationOrder);
        for (QMdiSubWindow *moldura : molduras) {
            QWidget *janela = moldura->widget();
            if (!janela || moldura->isHidden() || janela->isHidden())
                continue;
            bool temSeparador = false;
            const int n = int(Separadores.size());
            for (int k = 1; k <= n; ++k) {
                Separador &s = Separadores[std::size_t(k - 1)];
                if (s.janela == janela)
                    temSeparador = true;
                // This loop sees the tabs made before this window's turn, so the last tab added in
                // a pass is not repainted or found as active until the next pass.
                if (activa && s.janela == activa) {
                    s.Cmd->setCorFundo(CorSeparadorActivo);
                    s.LabelX->setCorFundo(CorSeparadorActivo);
                    a = k;
                    LabelEsq->setCorTexto(k == 1 ? SeparadoresEsbatido : SeparadoresCinzento);
                    LabelDir->setCorTexto(k == n ? SeparadoresEsbatido : SeparadoresCinzento);
                    LabelEsq->setVisible(true);
                    LabelDir->setVisible(true);
                } else {
                    s.Cmd->setCorFundo(SeparadoresBranco);
                    s.LabelX->setCorFundo(SeparadoresBranco);
                }
            }

            if (!temSeparador && !separadoresSemSeparador(janela)) {
                Separador novo;
                novo.janela = janela;
                novo.Cmd = new EtiquetaSeparador(Picb);
                novo.LabelX = new EtiquetaSeparador(Picb);
                const int k = n + 1;
                novo.Cmd->setObjectName(QStringLiteral("Cmd(%1)").arg(k));
                novo.LabelX->setObjectName(QStringLiteral("LabelX(%1)").arg(k));
                // Starts in the active colour; a later turn of the loop paints it white if its
                // window is not the active one.
                novo.Cmd->setCorFundo(Cmd0->corFundo());
                novo.LabelX->setCorFundo(LabelX0->corFundo());
                novo.LabelX->setCorTexto(LabelX0->corTexto());
                novo.LabelX->setText(LabelX0->text());
                novo.LabelX->setAlignment(Qt::AlignCenter);
                novo.LabelX->setCursor(Qt::PointingHandCursor);
                tw::move(*novo.LabelX, 0, tw::top(*LabelX0), tw::width(*LabelX0), tw::height(*LabelX0));
                // With captions measuring 1000, the first tab starts at 100 and is 1250 wide, so
                // the second starts at 100 + 1250 + 50 = 1400, before rounding to pixels. The
                // extra 250 makes room for the close mark.
                const int esquerda = k == 1 ? 100
                                            : tw::left(*Separadores.back().Cmd) + tw::width(*Separadores.back().Cmd) + 50;
                const QString texto = QLatin1Char(' ') + janela->windowTitle();
                Cmd0->setText(texto);
                Cmd0->adjustSize();
                novo.Cmd->setText(texto);
                tw::move(*novo.Cmd, esquerda, tw::top(*Cmd0), tw::width(*Cmd0) + 250, SeparadoresAltura);
                separadoresColocaMarca(*novo.Cmd, *novo.LabelX, *LabelX0);
                if (auto *filha = qobject_cast<ChildWindow *>(janela)) {
                    QPointer<ChildWindow> guarda(filha);
                    connect(filha, &ChildWindow::Fechada, this, [this, guarda] {
                        // Only marked here; the labels are deleted by the next MDITabs pass.
                        for (Separador &s : Separadores)
                            if (s.janela == guarda.data())
                                s.descarregada = true;
                    });
                }
                connect(novo.Cmd, &EtiquetaSeparador::MouseDown, this, [this, k] { Cmd_MouseDown(k); });
                connect(novo.LabelX, &EtiquetaSeparador::Click, this, [this, k] { LabelX_Click(k); });
                novo.Cmd->setVisible(true);
                novo.LabelX->setVisible(true);
                novo.LabelX->raise();
                Separadores.push_back(novo);
            }

            // Keep the active tab in view, shifting the row by the width of the first tab.
            if (a > 0) {
                // For example, with the arrows at 11200 and a step of 1250, an active tab from
                // 11000 to 12250 moves once, to 9750–11000. The left edge is checked last, so it
                // wins when a tab is too wide for both. A step of zero would never end the loops,
                // hence the test.
                const int passo = tw::width(*Separadores.front().Cmd);
                const auto desloca = [this](int dx) {
                    for (Separador &s : Separadores) {
                        tw::setLeft(*s.Cmd, tw::left(*s.Cmd) + dx);
                        separadoresColocaMarca(*s.Cmd, *s.LabelX, *LabelX0);
                    }
                };
                const EtiquetaSeparador &activo = *Separadores[std::size_t(a - 1)].Cmd;
                while (passo > 0 && tw::left(activo) + tw::width(activo) >= tw::left(*PictureDir))
                    desloca(-passo);
                while (passo > 0 && tw::left(activo) <= 0)
                    desloca(passo);
            }
        }
        // Tabs added or shifted may run under the arrow box, which must stay on top.
        PictureDir->raise();
    } catch (const std::exception &erro) {
        qWarning() << "Tab bar:" << erro.what();
    }
}

void frmMain::Cmd_MouseDown(int Index)
{
    // Also covers the right arrow on an empty row, which asks for tab 0.
    if (Index < 1 || Index > int(Separadores.size()))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (int k = 1; k <= int(Separadores.size()); ++k) {
        Separador &s = Separadores[std::size_t(k - 1)];
        const int cor = k == Index ? CorSeparadorActivo : SeparadoresBranco;
        s.Cmd->setCorFundo(cor);
        s.LabelX->setCorFundo(cor);
    }
    const Separador &escolhido = Separadores[std::size_t(Index - 1)];
    if (QWidget *janela = escolhido.descarregada ? nullptr : escolhido.janela.data()) {
        // Held in an optional so that it can be ended before the last processEvents, not at the
        // end of the block.
        std::optional<JanelaPrincipal::DesenhoSuspenso> desenho(std::in_place, *this);
        try {
            Picture3->setVisible(true);
            QWidget *moldura = separadoresMoldura(janela);
            janela->show();
            moldura->show();
            moldura->raise();
            if (auto *sub = qobject_cast<QMdiSubWindow *>(moldura))
                MDIArea->setActiveSubWindow(sub);
            CarregaNavegador();
            // Events handled here may rebuild the row, so neither the chosen entry nor its window
            // is used after this point.
            QCoreApplication::processEvents();
        } catch (const std::exception &erro) {
            qWarning() << "Tab" << Index << "failed:" << erro.what();
        }
        desenho.reset();
        QCoreApplication::processEvents();
    }
    QApplication::restoreOverrideCursor();
}

void frmMain::LabelX_Click(int Index)
{
    if (Index >= 1 && Index <= int(Separadores.size())) {
        const Separador &escolhido = Separadores[std::size_t(Index - 1)];
        // The window's own closing logic runs and may refuse; the tab then stays.
        if (QWidget *janela = escolhido.descarregada ? nullptr : escolhido.janela.data())
            separadoresMoldura(janela)->close();
    }
    // The first pass rebuilds the row if the window closed; the second sees the complete row. With
    // A, B and C open and A active, the first leaves C in the active colour and the right arrow
    // judged against two tabs; the second corrects both.
    MDITabs();
    MDITabs();
    CarregaNavegador();
}

void frmMain::LabelEsq_Click()
{
    Cmd_MouseDown(1);
}

void frmMain::LabelDir_Click()
{
    Cmd_MouseDown(int(Separadores.size()));
}
