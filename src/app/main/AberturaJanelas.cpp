#include "app/main/AberturaJanelas.h"

#include "common/ChildWindow.h"
#include "common/WindowRegistry.h"
#include "platform/ui/DialogHost.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include <memory>
#include <vector>

namespace AberturaJanelas {

namespace {

// A modal window run from inside a busy frame is worked with the windows behind it drawing (moved
// over them, it leaves no trace) and with the ordinary cursor: the frame covers the loading, not
// the user's work in the window. The holds and the hourglass come back as it closes.
class AberturaForaDaMoldura
{
public:
    AberturaForaDaMoldura()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (JanelaPrincipal::DesenhoSuspensoEm(*w))
                m_desenhos.push_back(std::make_unique<JanelaPrincipal::DesenhoRetomado>(*w));
        while (const QCursor *cursor = QApplication::overrideCursor()) {
            m_cursores.prepend(*cursor);
            QApplication::restoreOverrideCursor();
        }
    }
    ~AberturaForaDaMoldura()
    {
        for (const QCursor &cursor : m_cursores)
            QApplication::setOverrideCursor(cursor);
        while (!m_desenhos.empty())
            m_desenhos.pop_back();
    }
    AberturaForaDaMoldura(const AberturaForaDaMoldura &) = delete;
    AberturaForaDaMoldura &operator=(const AberturaForaDaMoldura &) = delete;

private:
    std::vector<std::unique_ptr<JanelaPrincipal::DesenhoRetomado>> m_desenhos;
    QList<QCursor> m_cursores;
};

} // namespace

MolduraOcupada::MolduraOcupada(QWidget &principal, Moldura moldura)
    : m_principal(principal)
    , m_moldura(moldura)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_desenho.emplace(principal);
}

MolduraOcupada::~MolduraOcupada()
{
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
        const AberturaForaDaMoldura foraDaMoldura;
        ui::dialogHost().runModal(*janela);
        janela->close();
        return nullptr;
    }
    WindowRegistry::show(janela);
    return janela;
}

} // namespace AberturaJanelas
