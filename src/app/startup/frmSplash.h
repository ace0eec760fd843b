#pragma once

#include "platform/ui/Timer.h"

#include <QRegion>
#include <QString>
#include <QVector>
#include <QWidget>

class QLabel;
class QProgressBar;

// The start-up splash: a picture floating over the desktop, top-most, its key colour
// see-through. It closes at the later of two moments: a second and a half after it showed, and
// the start-up saying it no longer needs it; or once the start-up said so and its main window shows.
class frmSplash2 final : public QWidget
{
    Q_OBJECT

public:
    explicit frmSplash2(QWidget *parent = nullptr);

    static constexpr int TempoMinimo = 1500; // ms

    QLabel *Image2 = nullptr;
    ui::Timer SplashTimer;

    void ShowSplash();
    void ReadyToWork();
    // The start-up's main window shows: told it may go, the splash goes now, whatever its time,
    // rather than lie over the window the user works in; not told, it stays in front of it.
    void PrincipalMostrada();
    void SplashTimer_Timer();
    // A long load during the start-up (the last budget's list) shows how far it has gone on a
    // bar along the picture's foot; a total of 0 hides the bar.
    void MostraProgresso(int feito, int total);
    QProgressBar *Progresso = nullptr;
    // What the start-up waits for (the database server), on a line above the bar; empty hides it.
    void MostraEspera(const QString &texto);
    QLabel *Espera = nullptr;

    bool Pronto() const { return m_pronto; }
    bool TempoDecorrido() const { return m_tempoDecorrido; }
    bool fechado() const { return m_fechado; }

protected:
    // A window that shows while the splash is up (a message of the start-up, a question) is
    // never under it: the splash steps aside for good.
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    void FechaSplash();
    void MostraParte(QWidget &parte, bool mostra, QRegion &mascara);

    bool m_pronto = false;
    bool m_tempoDecorrido = false;
    bool m_fechado = false;
    QRegion m_mascara; // the picture's own, while the bar is shown
    QRegion m_mascaraEspera; // the picture's own, while the waiting line is shown
};

// The busy notice: the letters of MensagemAviso, cut out of the screen and painted with a
// vertical gradient, shown while an automatic task works; it can be dragged by its letters.
class frmSplash final : public QWidget
{
    Q_OBJECT

public:
    explicit frmSplash(QWidget *parent = nullptr);

    int CorInicio = 0; // packed RGB
    int CorFim = 0;

    void Form_Load();
    // The outline of the text written at (s, s) pixels, s being the size in points.
    static QRegion CriaRegiaoTexto(const QString &fonte, int tamanho, const QString &texto);
    // Fills bandas (its size less one is the last index n) from inicio towards fim: band k holds
    // inicio + (k + 1) steps of (fim - inicio) / n, each component kept within 0..255 and rounded
    // halves to even; with n = 0 the one band holds inicio.
    static void PintaGradiente(QVector<int> &bandas, int inicio, int fim);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};
