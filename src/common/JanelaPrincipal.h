#pragma once

#include <QCursor>
#include <QPointer>
#include <QString>

class QWidget;

// What the common kit asks of the main window: the enabling and tips of its toolbar buttons,
// its active child window, its tab bar and the two grid cursors it holds. The main window
// implements ServicosJanelaPrincipal and registers itself; while none is registered (a window
// running on its own, a test) every call does nothing and the cursors are the kit's own.
namespace JanelaPrincipal {

class ServicosJanelaPrincipal
{
public:
    virtual ~ServicosJanelaPrincipal() = default;

    // The toolbar button of that key ("Undo", "Redo", ...).
    virtual void ActivaBotao(const QString &chave, bool activo) = 0;
    virtual void DefineDicaBotao(const QString &chave, const QString &dica) = 0;
    // The active child window, or null.
    virtual QWidget *FormActivo() const = 0;
    // Redraws the tab bar of the open child windows.
    virtual void MDITabs() = 0;
    // How far a long load has gone (feito of total); a total of 0 ends it.
    virtual void MostraProgresso(int feito, int total);
    // The status strip's sum label: its caption, shown or hidden.
    virtual void MostraSoma(const QString &legenda, bool visivel);
    // Writes the status strip's texts for the active window again, from what it shows now.
    virtual void ActualizaTextoEstado() {}
    // The current work (ObraActual) changed: the label that names it shows the new one.
    virtual void MostraObraActual() {}
    // The grids' cell cursor (a white cross) and column cursor (a downward arrow).
    virtual QCursor CursorCelula() const;
    virtual QCursor CursorColuna() const;
};

// Registers the main window's services; null unregisters. The caller keeps ownership.
void Regista(ServicosJanelaPrincipal *servicos);
ServicosJanelaPrincipal *Registada();

void ActivaBotao(const QString &chave, bool activo);
void DefineDicaBotao(const QString &chave, const QString &dica);
QWidget *FormActivo();
void MDITabs();
QCursor CursorCelula();
QCursor CursorColuna();
// Shows a long load's progress on the main window (feito of total; a total of 0 ends it).
void MostraProgresso(int feito, int total);
// Shows the sum of the cells marked in a list (legenda) in the main window's sum label, or hides it.
void MostraSoma(const QString &legenda, bool visivel);

// The status strip's texts read again from the active window (after it reloaded its figures).
void ActualizaTextoEstado();

// Tells the main window that ObraActual now names another work.
void MostraObraActual();

// Asks the active child window to read its grid again (its public Actualizar); nothing when
// there is no active window or it has no such operation.
void ActualizarFormActivo();

// A widget draws nothing while one of these lives. Of several holds on one widget the first
// turns its drawing off and the last gives it back, in whatever order they end, so that a path
// ending before another cannot leave the widget frozen. What comes back is the widget's own
// setting, not the one it took from a parent frozen at the time: a window frozen while the main
// window is frozen draws again once both are released.
class DesenhoSuspenso
{
public:
    explicit DesenhoSuspenso(QWidget &alvo);
    ~DesenhoSuspenso();
    DesenhoSuspenso(const DesenhoSuspenso &) = delete;
    DesenhoSuspenso &operator=(const DesenhoSuspenso &) = delete;

private:
    QPointer<QWidget> m_alvo;
};

// Whether a hold on its drawing lives on the widget itself (not on a parent).
bool DesenhoSuspensoEm(const QWidget &alvo);

// For its life the widget draws whatever holds are on it, and the holds come back as it ends: a
// modal window worked inside a busy frame has the window behind it drawing while it is open. The
// holds it lifts are those of the frames around it, which end after it does.
class DesenhoRetomado
{
public:
    explicit DesenhoRetomado(QWidget &alvo);
    ~DesenhoRetomado();
    DesenhoRetomado(const DesenhoRetomado &) = delete;
    DesenhoRetomado &operator=(const DesenhoRetomado &) = delete;

private:
    QPointer<QWidget> m_alvo;
    int m_suspensoes = 0;
    bool m_proprio = false;
};

// The main window (the window's own top level where it runs on its own) draws nothing while
// one of these lives, so that a window opening in it appears at once.
class RedesenhoSuspenso
{
public:
    explicit RedesenhoSuspenso(QWidget &janela);

private:
    DesenhoSuspenso m_desenho;
};

// The cursors the kit draws: a 32 x 32 white thick cross with a black outline, hot spot (7, 7),
// and a black downward arrow with a white outline, hot spot (14, 20).
QCursor DesenhaCursorCelula();
QCursor DesenhaCursorColuna();

} // namespace JanelaPrincipal
