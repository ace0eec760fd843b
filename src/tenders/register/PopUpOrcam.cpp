/*
 * Builds the register's right-click menu on the stack, runs it over the grid, and hands a chosen
 * item to the register as a call by name that carries either the current row's reference or its
 * row number.
 */
#include "tenders/register/PopUpOrcam.h"

#include "common/Linguagens2.h"
#include "common/grid/PopUp.h"
#include "platform/ui/FlexGrid.h"
#include "tenders/register/frmControleOrcam.h"

#include <QMetaObject>

PopUpOrcam::PopUpOrcam(QWidget *estaform) : QMenu(Linguagens2::Traduz(15040), estaform), m_form(estaform)
{
    setObjectName(QStringLiteral("PopUpOrcam"));
    mnuabrepasta = addAction(Linguagens2::Traduz(8049), this, [this] { executa("AbrePasta", true); });
    mnueditarestado = addAction(Linguagens2::Traduz(15039), this, [this] { executa("EditarEstado", false); });
    mnueditardados = addAction(Linguagens2::Traduz(8050), this, [this] { executa("editarDados", false); });
    mnuabrepasta->setObjectName(QStringLiteral("mnuabrepasta"));
    mnueditarestado->setObjectName(QStringLiteral("mnueditarestado"));
    mnueditardados->setObjectName(QStringLiteral("mnueditardados"));
}

void PopUpOrcam::executa(const char *operacao, bool comReferencia)
{
    // The QPointer turns null if the register is destroyed, and the cast also refuses another kind
    // of window.
    auto *registo = qobject_cast<frmControleOrcam *>(m_form.data());
    if (!registo || registo->MSFG->Rows() <= 1)
        return;
    const int linha = registo->MSFG->Row();
    if (linha < 1)
        return;
    // invokeMethod matches the name and argument type at run time, so renaming AbrePasta,
    // EditarEstado or editarDados in the register still compiles but leaves the menu item dead.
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
    // Shown as every pop-up menu is (at the pointer, or by the tests' executor); a chosen item
    // runs its own action.
    PopUp::Executa(menu);
}
