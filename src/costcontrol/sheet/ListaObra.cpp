/*
 * Prepares a grid for reading only and closes its window together with the frame around it.
 */
#include "costcontrol/sheet/ListaObra.h"

#include "platform/ui/FlexGrid.h"

#include <QMdiSubWindow>

ListaObra::ListaObra(const QString &formName, int colunas, QWidget *parent)
    : JanelaGrelha(formName, parent)
{
    setTag(QString::fromLatin1(TagGestaoObras));
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    // A last editable column below the first makes the range empty, so no column falls within it.
    PrimeiraColunaEditavel = 1;
    UltimaColunaEditavel = 0;
    MSFG->setCols(colunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
}

void ListaObra::Ok_Click()
{
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()))
        moldura->close();
    else
        close();
}
