/*
 * Wraps a picker's form name in a drag and, at the drop, gives the name back only if it is one of
 * the two accepted. The function that may replace the drag loop is one value shared by the whole
 * program.
 */
#include "budget/pickers/ArrastoSeletor.h"

#include <QDrag>
#include <QMimeData>

namespace {

std::function<void(QDrag &)> &arrastoExecucao()
{
    static std::function<void(QDrag &)> execucao;
    return execucao;
}

} // namespace

namespace ArrastoSeletor {

QString TipoMime()
{
    return QStringLiteral("application/x-brevantix-picker");
}

void Arrasta(QWidget &origem, const QString &picker)
{
    // The drag takes ownership of the data, so it is not deleted here.
    auto *dados = new QMimeData;
    dados->setData(TipoMime(), picker.toUtf8());
    QDrag arrasto(&origem);
    arrasto.setMimeData(dados);
    if (arrastoExecucao())
        arrastoExecucao()(arrasto);
    else
        arrasto.exec(Qt::CopyAction);
}

QString SeletorArrastado(const QMimeData *dados)
{
    if (!dados || !dados->hasFormat(TipoMime()))
        return {};
    const QString nome = QString::fromUtf8(dados->data(TipoMime()));
    // Only the two docked pickers hand marks to the panel.
    if (nome != QLatin1String("frmInserirRecursos2") && nome != QLatin1String("frmInserirActividades2"))
        return {};
    return nome;
}

void DefineExecucao(std::function<void(QDrag &)> execucao)
{
    arrastoExecucao() = std::move(execucao);
}

} // namespace ArrastoSeletor
