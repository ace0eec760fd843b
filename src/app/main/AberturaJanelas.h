#pragma once

#include "common/JanelaPrincipal.h"

#include <QString>

#include <functional>
#include <optional>

class ChildWindow;
class QWidget;

// How the main window's commands open the windows of the other areas: through the window
// registry, inside a busy frame that shows the hourglass and keeps the frame from drawing while
// the window loads.
namespace AberturaJanelas {

// Bloqueio: hourglass and frozen drawing; Eventos: pending events run around the release;
// Completa: the main window is then repainted with all its children.
enum class Moldura { Bloqueio, Eventos, Completa };

// The busy frame for the life of the object; released whatever the command throws, and the
// main window draws again once the last of the frames open at a time is released, whichever ends
// first (a frame opened while another window's load asks its question).
class MolduraOcupada
{
public:
    MolduraOcupada(QWidget &principal, Moldura moldura);
    ~MolduraOcupada();
    MolduraOcupada(const MolduraOcupada &) = delete;
    MolduraOcupada &operator=(const MolduraOcupada &) = delete;

private:
    QWidget &m_principal;
    Moldura m_moldura;
    std::optional<JanelaPrincipal::DesenhoSuspenso> m_desenho;
};

// Partilhada: the form's one instance, brought forward when open; Recarregada: an open one is
// closed and a new one loaded so that it recomputes; Nova: one more instance.
enum class Instancia { Partilhada, Recarregada, Nova };

// Opens a registered form: prepara runs on the window before it is shown (its members set, its
// load run); a modal window is shown modally and closed when it returns. Null, with nothing
// done, for a form not registered or a window that could not be made.
ChildWindow *Abre(const QString &formulario, Instancia instancia,
                  const std::function<void(ChildWindow &)> &prepara = {}, bool modal = false);

} // namespace AberturaJanelas
