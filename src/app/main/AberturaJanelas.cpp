/*
 * Opens forms by name through the window registry and offers a scope object that holds the wait
 * cursor and suspended drawing while a command runs. A form is created, prepared by the caller's
 * function and only then shown.
 */
#include "app/main/AberturaJanelas.h"

#include "common/ChildWindow.h"
#include "common/WindowRegistry.h"
#include "platform/ui/DialogHost.h"

#include <QApplication>
#include <QWidget>

namespace AberturaJanelas {

MolduraOcupada::MolduraOcupada(QWidget &principal, Moldura moldura)
    : m_principal(principal)
    , m_moldura(moldura)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_desenho.emplace(principal);
}

MolduraOcupada::~MolduraOcupada()
{
    // Events run once while drawing is still suspended and once more after it is released;
    // Bloqueio skips both, so no other handler runs from here.
    if (m_moldura != Moldura::Bloqueio)
        QCoreApplication::processEvents();
    m_desenho.reset();
    if (m_moldura != Moldura::Bloqueio)
        QCoreApplication::processEvents();
    if (m_moldura == Moldura::Completa)
        m_principal.update();
    QApplication::restoreOverrideCursor();
}

ChildWindow *Abre(const QString &formulario, Instancia instancia,
                  const std::function<void(ChildWindow &)> &prepara, bool modal)
{
    if (!WindowRegistry::isRegistered(formulario))
        return nullptr;
    if (instancia == Instancia::Recarregada) {
        // The loop walks a local list, so windows leaving the registry as they close do not
        // disturb it.
        const QList<ChildWindow *> abertas = WindowRegistry::loaded(formulario);
        for (ChildWindow *aberta : abertas)
            aberta->close();
    }
    ChildWindow *janela = WindowRegistry::create(formulario);
    if (!janela)
        return nullptr;
    if (prepara)
        prepara(*janela);
    if (modal) {
        // The host lets the windows behind it draw while it is open, inside a busy frame too.
        ui::dialogHost().runModal(*janela);
        // The window is finished once the modal run returns, so the caller gets null rather than a
        // pointer to keep.
        janela->close();
        return nullptr;
    }
    WindowRegistry::show(janela);
    return janela;
}

} // namespace AberturaJanelas
