#include "common/ChildWindow.h"

#include <QDebug>
#include <QEvent>
#include <QMetaMethod>
#include <QMetaObject>

#include <exception>

ChildWindow::ChildWindow(const QString &formName, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(formName);
}

bool ChildWindow::event(QEvent *event)
{
    const bool tratado = QWidget::event(event);
    if (event->type() == QEvent::Close && event->isAccepted())
        Q_EMIT Fechada();
    return tratado;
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
