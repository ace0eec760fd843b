/*
 * Builds a modeless window holding a read-only text box above a row with one exit button, whose
 * click closes the window. The widgets are children of the window, so Qt deletes them along with
 * it.
 */
#include "app/rights/AutorizacoesNotasVersao.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/Linguagens2.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

frmUpdate::frmUpdate(QWidget *parent)
    : ChildWindow(QStringLiteral("frmUpdate"), parent)
{
    setWindowTitle(Linguagens2::Traduz(17736));
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setPlainText(QStringLiteral("Versão 3:"));
    CommandB::Propriedades botao;
    botao.Caption = QStringLiteral("Sair");
    Sair = new CommandB(botao, this);
    Sair->setObjectName(QStringLiteral("Sair"));
    connect(Sair, &CommandB::Click, this, [this] { Sair_Click(); });

    auto *fim = BarraBotoes::Linha({Sair});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Text1);
    layout->addLayout(fim);
}

void frmUpdate::Sair_Click()
{
    // Goes through the normal Qt close path, so a close event is still delivered.
    close();
}
