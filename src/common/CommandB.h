#pragma once

#include "common/controls/cToolTip.h"
#include "platform/ui/Timer.h"

#include <QChar>
#include <QFont>
#include <QString>
#include <QWidget>

class QLabel;

// The application's push button, drawn as the style draws push buttons so that it reads as one:
// its caption centred on one line, the face lit in a colour chosen from its caption while the
// pointer is over it; it shrinks a little while pressed, shows a balloon tip (title: the caption,
// text: texto) and raises one Click however it is pressed.
class CommandB : public QWidget
{
    Q_OBJECT

public:
    // How a click came.
    enum ClickReason { RatoClick = 0, TeclaAcesso = 1, TeclaEnterEspaco = 2 };

    // What a window fixes when it places the button. AlwaysHighlighted and FocusRect can only be
    // given here: they cannot change while the program runs.
    struct Propriedades
    {
        bool AlwaysHighlighted = false;
        int ForeColor = 0xFFFFFF;
        int BackColor = int(0x8000000F); // the system's button face
        QString Caption = QStringLiteral("Button2K");
        QString texto;
        bool FocusRect = true;
        bool Enabled = true;
        int HoverColor = int(0x8000000D); // the system's highlight; kept, never shown
        // Drawn as the style's push button (raised frame, centred caption, at least as wide as
        // its caption); off, a flat face of one colour, for a button drawn as a picture.
        bool FaceEstilo = true;
    };

    explicit CommandB(QWidget *parent = nullptr);
    CommandB(const Propriedades &propriedades, QWidget *parent = nullptr);
    ~CommandB() override;

    // A button with that caption and object name, drawn as a push button as every command of the
    // windows is; a flat face only for one drawn as a picture, where a caption would read as a label.
    static CommandB *Novo(const QString &caption, const char *nome, QWidget *parent, bool faceEstilo = true);

    bool AlwaysHighlighted() const { return m_p.AlwaysHighlighted; }
    bool FocusRect() const { return m_p.FocusRect; }
    bool FaceEstilo() const { return m_p.FaceEstilo; }

    // Colours are packed RGB values or system colours (0x80000000 + the colour's index).
    int ForeColor() const { return m_p.ForeColor; }
    void setForeColor(int colour);
    int BackColor() const { return m_p.BackColor; }
    void setBackColor(int colour);
    QString Caption() const { return m_p.Caption; }
    void setCaption(const QString &caption);
    QString texto() const { return m_p.texto; }
    void settexto(const QString &text);
    // The font and the enabled state are the widget's own (font(), setFont(), isEnabled(),
    // setEnabled()); a new button takes its window's font.
    // The colour the button lights up in, from its caption; a colour set here is only kept.
    int HoverColor() const;
    void setHoverColor(int colour) { m_p.HoverColor = colour; }

    // The caption's access key (Alt + the key clicks the button), or a null character.
    QChar AccessKey() const { return m_accessKey; }
    // The face shows the hover look.
    bool IsHighlighted() const { return m_isHighlighted; }
    // The colour the face shows now, and the caption's colour.
    QColor corFace() const;
    QColor corLegenda() const;
    QLabel *LblCAPTION() const { return m_lblCaption; }
    ui::Timer &TMRHIGHLIGHT() { return m_tmrHighlight; }
    QSize sizeHint() const override;
    cToolTip &ToolTip() { return m_toolTip; }

    // The hover colour the caption rule gives for a caption.
    static int corRealce(const QString &caption);
    // The access key of a caption: the character after the last single "&", pairs "&&" read
    // from the end being escaped ampersands.
    static QChar teclaAcesso(const QString &caption);
    // The widget under the pointer, as the highlight timer sees it; tests may replace it.
    static void setJanelaSobCursor(QWidget *(*funcao)());

Q_SIGNALS:
    void Click(int ClickReason);

public Q_SLOTS:
    // One tick of the highlight timer: light or darken the face by where the pointer is.
    void TMRHIGHLIGHT_Timer();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    enum Flags { FlagCores = 2, FlagLegenda = 4, FlagEnabled = 8, FlagFonte = 16, FlagTudo = 30 };

    void inicia();
    void AtualizaAparencia(int flags);
    void EfeitoPremir(double amount);
    void premir();
    void largar();
    void mostraRealce();
    void mostraNormal();
    void colocaLegenda();
    void pintaLegenda(const QColor &cor);
    bool ponteiroSobreBotao() const;
    static QString textoVisivel(const QString &caption);

    Propriedades m_p;
    QLabel *m_lblCaption = nullptr;
    ui::Timer m_tmrHighlight;
    cToolTip m_toolTip;
    bool m_isHighlighted = false;
    int m_normalWidth = 0;  // pixels, remembered at the first press
    int m_normalHeight = 0;
    bool m_premido = false;
    QChar m_accessKey;
    int m_atalho = 0; // the grabbed shortcut's id, 0 when none
    int m_alturaLegenda = 0;
    QColor m_corFace;
    QColor m_corLegenda;
};
