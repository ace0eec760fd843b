#include "common/ChildWindow.h"

#include "common/CommandB.h"

#include <QAbstractButton>
#include <QDebug>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaMethod>
#include <QMetaObject>
#include <QPointer>
#include <QScopedValueRollback>

#include <algorithm>
#include <exception>

namespace {

bool childWindowAjustaMolduraActivo = false;

// A window in the work area places and sizes itself as it did as a window of its own (its load,
// its resize code): its frame takes that place and size, never beyond the work area, so that the
// window opens at its own size where there is room and fits the work area where there is not. A
// maximised frame keeps the window at the frame's size.
void childWindowAjustaMoldura(QWidget &janela)
{
    auto *moldura = qobject_cast<QMdiSubWindow *>(janela.parentWidget());
    if (!moldura || childWindowAjustaMolduraActivo || moldura->widget() != &janela)
        return;
    const QRect lugar = moldura->contentsRect();
    const QRect pedido = janela.geometry();
    if (pedido == lugar)
        return;
    QScopedValueRollback guarda(childWindowAjustaMolduraActivo, true);
    QMdiArea *area = moldura->mdiArea();
    if (!area || moldura->isMaximized() || moldura->isMinimized()) {
        janela.setGeometry(lugar);
        return;
    }
    const QSize maximo = area->viewport()->size();
    const QSize margens = moldura->size() - lugar.size();
    const QSize tamanho = (pedido.size() + margens).boundedTo(maximo).expandedTo(moldura->minimumSize());
    QPoint canto = pedido.topLeft() != lugar.topLeft() ? pedido.topLeft() : moldura->pos();
    canto.setX(std::clamp(canto.x(), 0, std::max(0, maximo.width() - tamanho.width())));
    canto.setY(std::clamp(canto.y(), 0, std::max(0, maximo.height() - tamanho.height())));
    moldura->setGeometry(QRect(canto, tamanho));
    janela.setGeometry(moldura->contentsRect());
}

// The main window coming back to the front (a question answered, the user back from another
// program) tells every window of the work area, and a window behind the one in front reads its
// figures again then. What it does on reading them (its grid takes the focus) must not bring it
// forward: the window the user was in stays in front with its control focused.
class ChildWindowAtras final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (evento->type() != QEvent::WindowActivate || !alvo->isWidgetType())
            return false;
        auto *janela = static_cast<QWidget *>(alvo);
        auto *moldura = qobject_cast<QMdiSubWindow *>(janela->parentWidget());
        QMdiArea *area = moldura ? moldura->mdiArea() : nullptr;
        if (!area || moldura->widget() != janela)
            return false;
        const QPointer<QMdiSubWindow> frente = area->activeSubWindow();
        if (!frente || frente == moldura)
            return false;
        const QPointer<QWidget> foco = janela->window()->focusWidget();
        // The window's own handling of the event, run here so that what it moved is put back
        // before the next window hears it.
        static_cast<QObject *>(janela)->event(evento);
        if (frente && area->activeSubWindow() != frente) {
            area->setActiveSubWindow(frente);
            if (foco && frente->isAncestorOf(foco))
                foco->setFocus(Qt::ActiveWindowFocusReason);
        }
        return true;
    }
};

} // namespace

ChildWindow::ChildWindow(const QString &formName, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(formName);
    installEventFilter(new ChildWindowAtras(this));
}

void ChildWindow::MaximizaAoAbrir()
{
    if (m_maximizouAoAbrir)
        return;
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        m_maximizouAoAbrir = true;
        moldura->showMaximized();
    }
}

bool ChildWindow::event(QEvent *event)
{
    if (event->type() == QEvent::Close && m_carga == Carga::EmCurso) {
        // A close while the load asks its question (a queued close, the frame's close box) waits
        // for the load to end: the window is never taken apart under its own load.
        event->ignore();
        m_fecharDepoisCarga = true;
        return true;
    }
    const bool tratado = QWidget::event(event);
    if (event->type() == QEvent::Close && event->isAccepted()) {
        m_fechou = true;
        Q_EMIT Fechada();
        // A window that closes itself takes its frame with it, rather than leave an empty frame
        // in the work area; a frame closing its window is already on its way.
        if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()))
            QMetaObject::invokeMethod(moldura, &QWidget::close, Qt::QueuedConnection);
    }
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        childWindowAjustaMoldura(*this);
    return tratado;
}

bool ChildWindow::CarregaUmaVez(const std::function<bool()> &carga)
{
    switch (m_carga) {
    case Carga::Feita:
        return !m_fechou;
    case Carga::EmCurso:
        return false;
    case Carga::Falhada:
        // Shown again by its frame before the queued close: it stays out of sight.
        hide();
        return false;
    case Carga::PorFazer:
        break;
    }
    m_carga = Carga::EmCurso;
    const QPointer<ChildWindow> viva(this);
    const bool carregada = carga();
    if (!viva)
        return false;
    m_carga = carregada ? Carga::Feita : Carga::Falhada;
    if (m_fechou)
        return false;
    if (m_fecharDepoisCarga) {
        m_fecharDepoisCarga = false;
        hide();
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return false;
    }
    if (!carregada) {
        // Nothing to show: the window goes as it came, once its opener has finished with it.
        hide();
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
    return carregada;
}

void ChildWindow::DefineBotoesDialogo(QWidget *aceitar, QWidget *cancelar)
{
    m_aceitar = aceitar;
    m_cancelar = cancelar;
}

void ChildWindow::keyPressEvent(QKeyEvent *event)
{
    // A dialog with no cancel button of its own is cancelled as its close box cancels it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && (m_cancelar || m_aceitar)) {
        event->accept();
        if (!m_cancelar)
            close();
        else if (m_cancelar->isVisible() && m_cancelar->isEnabled())
            ClicaBotao(m_cancelar);
        return;
    }
    QWidget::keyPressEvent(event);
}

void ClicaBotao(QWidget *botao)
{
    if (auto *b = qobject_cast<QAbstractButton *>(botao))
        b->click();
    else if (auto *c = qobject_cast<CommandB *>(botao); c && c->isEnabled())
        Q_EMIT c->Click(CommandB::RatoClick);
}

namespace {

// argumentos < 0: any number of arguments.
bool childWindowTemOperacao(const QObject *janela, const char *operacao, int argumentos)
{
    const QMetaObject *meta = janela->metaObject();
    const QByteArray nome(operacao);
    if (const auto *filha = qobject_cast<const ChildWindow *>(janela); filha && !filha->OperacaoOferecida(nome))
        return false;
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod metodo = meta->method(i);
        if (metodo.access() != QMetaMethod::Public || metodo.methodType() == QMetaMethod::Signal)
            continue;
        if (metodo.name() == nome && (argumentos < 0 || metodo.parameterCount() == argumentos))
            return true;
    }
    return false;
}

} // namespace

bool TemOperacao(const QObject *janela, const char *operacao)
{
    return janela && operacao && childWindowTemOperacao(janela, operacao, -1);
}

bool ChamaOperacao(QObject *janela, const char *operacao, QGenericArgument a1, QGenericArgument a2,
                   QGenericArgument a3)
{
    if (!janela || !operacao)
        return false;
    const int argumentos = a3.name() ? 3 : a2.name() ? 2 : a1.name() ? 1 : 0;
    if (!childWindowTemOperacao(janela, operacao, argumentos))
        return false;
    try {
        return QMetaObject::invokeMethod(janela, operacao, Qt::DirectConnection, a1, a2, a3);
    } catch (const std::exception &erro) {
        qWarning() << janela->objectName() << operacao << "failed:" << erro.what();
    } catch (...) {
        qWarning() << janela->objectName() << operacao << "failed";
    }
    return false;
}

QVariant LePropriedade(const QObject *janela, const char *nome)
{
    if (!janela || !nome)
        return {};
    return janela->property(nome);
}
