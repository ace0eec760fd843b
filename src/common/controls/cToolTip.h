#pragma once

#include "platform/ui/Timer.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QWidget;
class cToolTipJanela;

// One tip for one host window: it shows wherever the pointer rests on the host, with an optional
// title and title icon, optional colours, and its own delay and visible time. Create sets up a live
// tip, whose window is built the first time it shows; most settings take effect at the next
// Create, the title, icon, text and colours also on a live tip (see each setter).
class cToolTip final : public QObject
{
    Q_OBJECT

public:
    // What a tip window holds: the settings that were in force when it was built or were sent
    // to it since. A colour that is absent leaves the system's tip colour.
    struct Janela
    {
        int style = 0;
        bool centered = false;
        int icon = 0;
        QString title;
        QString text;
        std::optional<int> foreColor;
        std::optional<int> backColor;
        int visibleTime = 5000;
        int delayTime = 500;
    };

    explicit cToolTip(QObject *parent = nullptr);
    ~cToolTip() override;

    // 0 a plain rectangular tip, 1 a balloon; for the next Create.
    int Style() const { return m_style; }
    void setStyle(int style) { m_style = style; }
    // Centre the tip under the host; for the next Create.
    bool Centered() const { return m_centered; }
    void setCentered(bool centered) { m_centered = centered; }

    // Sets up a new live tip for host, replacing any earlier one and its window.
    void Create(QWidget *host);
    // Ends the live tip and destroys its window, when there is one.
    void Destroy();

    // Title icon: 0 none, 1 information, 2 warning, 3 error. On a live tip, sent with the title
    // when both are set.
    int Icon() const { return m_icon; }
    void setIcon(int icon);
    // Text colour as a packed RGB; 0 leaves the system colour at Create, but is sent to a live tip.
    int ForeColor() const { return m_foreColor; }
    void setForeColor(int colour);
    QString Title() const { return m_title; }
    void setTitle(const QString &title);
    // Background colour; as ForeColor.
    int BackColor() const { return m_backColor; }
    void setBackColor(int colour);
    // Sent at once to a live tip.
    QString TipText() const { return m_tipText; }
    void setTipText(const QString &text);
    // Milliseconds the tip stays up, and the pointer must rest before it shows; for the next Create.
    int VisibleTime() const { return m_visibleTime; }
    void setVisibleTime(int ms) { m_visibleTime = ms; }
    int DelayTime() const { return m_delayTime; }
    void setDelayTime(int ms) { m_delayTime = ms; }

    // The live tip's settings, or none before Create and after Destroy.
    std::optional<Janela> janela() const;
    // The tip is on screen.
    bool visivel() const;

    // The pointer's rest before the tip shows, and how long it stays up; their handlers.
    ui::Timer &Espera() { return m_espera; }
    ui::Timer &Duracao() { return m_duracao; }
    void mostra();
    void esconde();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enviaTitulo();
    void actualizaJanela();

    int m_style = 0;
    bool m_centered = false;
    int m_icon = 0;
    int m_foreColor = 0;
    QString m_title;
    int m_backColor = 0;
    QString m_tipText;
    int m_visibleTime = 5000;
    int m_delayTime = 500;

    QPointer<QWidget> m_host;
    std::optional<Janela> m_dados; // the live tip's settings, from Create to Destroy
    QPointer<cToolTipJanela> m_janela;
    ui::Timer m_espera;  // the pointer's rest before the tip shows
    ui::Timer m_duracao; // how long it stays up
};
