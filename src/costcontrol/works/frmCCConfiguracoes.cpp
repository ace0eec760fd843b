/*
 * Lays out two entry buttons and a closing pair, and opens the other windows by their registry
 * names, so it includes neither of their headers. The state of the order-text button follows the
 * registry: it is set as the dialog is made and again on each registration notice. The users
 * window runs modally from here, while the editor is opened and left to itself. Accepting and
 * cancelling both just close, as the dialog has nothing of its own to store.
 */
#include "costcontrol/works/frmCCConfiguracoes.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "platform/ui/DialogHost.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const QString configuracoesEditorNotas = QStringLiteral("frmNotaEncomendaEditar");
const QString configuracoesUtilizadores = QStringLiteral("frmCCConfigurarUtilizadores");

} // namespace

frmCCConfiguracoes::frmCCConfiguracoes(QWidget *parent)
    : ChildWindow(QStringLiteral("frmCCConfiguracoes"), parent)
{
    setWindowTitle(Linguagens2::Traduz(7154));

    DadosEmpresa = new QWidget(this);
    DadosEmpresa->setObjectName(QStringLiteral("DadosEmpresa"));
    auto *dados = new QFormLayout(DadosEmpresa);
    // Caption text numbers in the order of Text: entry 0 labels Text1 and entry 6 labels Text7.
    // The loop runs over Text, so a box added there needs its number here too.
    const int legendas[] = {8000, 7311, 7312, 8001, 7306, 8002, 7315};
    for (std::size_t i = 0; i < Text.size(); ++i) {
        Text[i] = new QLineEdit(DadosEmpresa);
        Text[i]->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        dados->addRow(Linguagens2::Traduz(legendas[i]), Text[i]);
    }
    // A hidden widget takes no room in the layout, so the buttons start at the top and the size
    // hint below leaves the boxes out.
    DadosEmpresa->hide();

    CommandB1 = CommandB::Novo(Linguagens2::Traduz(8003), "CommandB1", this, true);
    CommandB2 = CommandB::Novo(Linguagens2::Traduz(8004), "CommandB2", this, true);
    Ok = CommandB::Novo(Linguagens2::Traduz(221), "Ok", this, true);
    Cancelar = CommandB::Novo(Linguagens2::Traduz(220), "Cancelar", this, true);

    auto *fim = BarraBotoes::Linha({Ok, Cancelar});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DadosEmpresa);
    layout->addWidget(CommandB1);
    layout->addWidget(CommandB2);
    layout->addStretch();
    layout->addLayout(fim);

    const QString nome = objectName();
    connect(CommandB1, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "CommandB1_Click", [&] { CommandB1_Click(); }); });
    connect(CommandB2, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "CommandB2_Click", [&] { CommandB2_Click(); }); });
    connect(Ok, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Ok_Click", [&] { Ok_Click(); }); });
    connect(Cancelar, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Cancelar_Click", [&] { Cancelar_Click(); }); });
    // An editor registered while the dialog is open enables its button at once; the connection
    // ends with the dialog, its context object.
    connect(WindowRegistry::notifier(), &WindowRegistryNotifier::windowRegistered, this, [this] { ActivaNotasEncomenda(); });

    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    ActivaNotasEncomenda();
    resize(sizeHint().expandedTo(QSize(360, 170)));
}

void frmCCConfiguracoes::ActivaNotasEncomenda()
{
    const bool existe = WindowRegistry::isRegistered(configuracoesEditorNotas);
    CommandB1->setEnabled(existe);
    CommandB1->setToolTip(existe ? QString() : Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
}

void frmCCConfiguracoes::CommandB1_Click()
{
    if (!WindowRegistry::isRegistered(configuracoesEditorNotas))
        return;
    WindowRegistry::open(configuracoesEditorNotas);
}

void frmCCConfiguracoes::CommandB2_Click()
{
    // The users window checks the firm's right as it is made, and says so when it is missing.
    QPointer<ChildWindow> utilizadores = WindowRegistry::create(configuracoesUtilizadores);
    if (!utilizadores)
        return;
    ui::dialogHost().runModal(*utilizadores);
    // The modal loop may end with the window already destroyed. The QPointer then reads null and
    // the close is skipped; a plain pointer would dangle.
    if (utilizadores)
        utilizadores->close();
}

void frmCCConfiguracoes::Ok_Click()
{
    close();
}

void frmCCConfiguracoes::Cancelar_Click()
{
    close();
}
