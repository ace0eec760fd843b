#include "tenders/register/PopUpOrcam.h"

#include "platform/ui/FlexGrid.h"
#include "tenders/register/frmControleOrcam.h"

#include <QCursor>
#include <QMetaObject>

PopUpOrcam::PopUpOrcam(QWidget *estaform) : QMenu(QStringLiteral("ORÇAMENTOS"), estaform), m_form(estaform)
{
    setObjectName(QStringLiteral("PopUpOrcam"));
    mnuabrepasta = addAction(QStringLiteral("Abrir Pasta"), this, [this] { executa("AbrePasta", true); });
    mnueditarestado = addAction(QStringLiteral("Editar Estado"), this, [this] { executa("EditarEstado", false); });
    mnueditardados = addAction(QStringLiteral("Editar Dados"), this, [this] { executa("editarDados", false); });
    mnuabrepasta->setObjectName(QStringLiteral("mnuabrepasta"));
    mnueditarestado->setObjectName(QStringLiteral("mnueditarestado"));
    mnueditardados->setObjectName(QStringLiteral("mnueditardados"));
}

void PopUpOrcam::executa(const char *operacao, bool comReferencia)
{
    auto *registo = qobject_cast<frmControleOrcam *>(m_form.data());
    if (!registo || registo->MSFG->Rows() <= 1)
        return;
    const int linha = registo->MSFG->Row();
    if (linha < 1)
        return;
    if (comReferencia)
        QMetaObject::invokeMethod(registo, operacao, Qt::DirectConnection,
                                  Q_ARG(QString, registo->MSFG->TextMatrix(linha, frmControleOrcam::colRef)));
    else
        QMetaObject::invokeMethod(registo, operacao, Qt::DirectConnection, Q_ARG(int, linha));
}

void PopUpOrcam::MostraPoPupOrcam(QWidget *estaform)
{
    auto *registo = qobject_cast<frmControleOrcam *>(estaform);
    if (!registo || registo->MSFG->Rows() <= 1)
        return;
    PopUpOrcam menu(estaform);
    menu.exec(QCursor::pos());
}
