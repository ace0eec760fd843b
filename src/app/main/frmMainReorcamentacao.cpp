/*
 * Runs the re-budgeting menu, whose windows work on copies of the budget's tables. A command first
 * makes sure the copies exist, then turns ModoReorcamentacao on and opens its window. The reset
 * asks twice, closes the windows, drops the copies and turns the mode off.
 */
#include "app/main/frmMain.h"

#include "app/files/Reorcamentacao.h"
#include "app/main/MenuPrincipal.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"

#include <QDebug>
#include <QMdiArea>

#include <exception>

void frmMain::reorc_Click(int Index)
{
    if (!DbOrcamento.isOpen())
        return;
    if (!IniciarReorcamentacao())
        return;
    // Set before the switch, because the windows opened below choose between the copies and the
    // budget's own tables by this mode.
    ModoReorcamentacao = true;
    switch (Index) {
    case 1:
        AbreArtigos();
        break;
    case 3:
        Menus->executa(QStringLiteral("mnuActividades"));
        break;
    case 4:
        Menus->executa(QStringLiteral("mnuRecursos"));
        break;
    case 5:
        Menus->executa(QStringLiteral("mnuPrecosDirectos"));
        break;
    case 7:
        mnucurvaABC_Click();
        break;
    case 8:
        Menus->executa(QStringLiteral("mnuPropriedadesRUD"));
        break;
    case 10:
        ReiniciarReorcamentacao();
        break;
    default:
        break;
    }
}

bool frmMain::IniciarReorcamentacao()
{
    if (!DbOrcamento.isOpen())
        return false;
    // Copies already there are accepted before the lock test, so a read-only budget that has them
    // can still be worked on; the lock stops the making of new ones.
    if (Reorcamentacao::ConjuntoPresente(DbOrcamento))
        return true;
    if (OrcamentoBloqueado || DbOrcamento.isReadOnly()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Aviso);
        return false;
    }
    try {
        Reorcamentacao::Preparar();
    } catch (const std::exception &erro) {
        qWarning() << "The re-budgeting tables could not be prepared:" << erro.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5136), MsgBoxCentrada::Aviso);
        return false;
    }
    // Reached just after a new set is made; with a set already present the flag is left as it was.
    GravarPVendaRO = true;
    return true;
}

void frmMain::ReiniciarReorcamentacao()
{
    if (!DbOrcamento.isOpen())
        return;
    if (OrcamentoBloqueado || DbOrcamento.isReadOnly()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Aviso);
        return;
    }
    const QString aviso = Linguagens2::Traduz(16770) + QStringLiteral("\r\n\r\n") + Linguagens2::Traduz(16781);
    if (MsgBoxCentrada::MostraMensagem(aviso, MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
        return;
    const QString palavra = Linguagens2::Traduz(623);
    const QString resposta = MsgBoxCentrada::PedeTexto(Linguagens2::Traduz(16771).arg(palavra));
    // The comparison is exact, capitals and spaces included; any other answer drops nothing.
    if (resposta != palavra)
        return;

    // The windows working on the copies close before their tables go.
    FecharForms();
    // A window still open may be using the copies, so the reset stops here with tables and mode
    // unchanged.
    if (!MDIArea->subWindowList().isEmpty())
        return;
    try {
        Reorcamentacao::Eliminar(DbOrcamento);
    } catch (const std::exception &erro) {
        qWarning() << "The re-budgeting tables could not be dropped:" << erro.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5137), MsgBoxCentrada::Aviso);
        return;
    }
    // Budget windows opened from now on work on the budget's own tables until the next
    // re-budgeting command makes the copies again.
    ModoReorcamentacao = false;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(539), MsgBoxCentrada::Ok);
}
