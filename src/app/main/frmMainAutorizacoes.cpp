#include "app/main/frmMain.h"

#include "app/main/MenuPrincipal.h"
#include "app/rights/AutorizacoesPrincipal.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/OpcoesCodigoAcesso.h"
#include "app/rights/frmAutorizacoes.h"
#include "common/Globais.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "common/frmLetra.h"
#include "firm/EmpresasGrupo.h"
#include "firm/ObrasDirector.h"
#include "platform/db/DbError.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DialogHost.h"

#include <QDateTime>
#include <QDebug>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <exception>

void frmMain::RepoeAutorizacoes()
{
    AutorizacoesPrincipal::Controlos controlos{*Menus, Command1, Picture1};
    AutorizacoesPrincipal::RepoeEstado(controlos);
}

// The user's rights made into the window's state, from nothing granted up, then the firm the
// program works on. A step that fails leaves what the steps before it opened, never more.
void frmMain::AplicaAutorizacoes()
{
    // Every right below is answered from the user's rows, read once.
    FuncoesPublicas::LeituraAutorizacoes leitura;
    AutorizacoesPrincipal::Controlos controlos{*Menus, Command1, Picture1};
    AutorizacoesPrincipal::RepoeEstado(controlos);
    AutorizacoesPrincipal::AplicaDireitos(controlos);
    if (AutorizacoesPrincipal::AbrePainelOKR(Relogio::Agora())) {
        DefineTrimestreActual();
        CarregaPainelOKR();
        Picture1->setVisible(true);
    }
    Menus->setVisible(QStringLiteral("s1"), true);
    CarregaObrasDirector();
    AutorizacoesPrincipal::AplicaGestaoComercial(controlos);
    AutorizacoesPrincipal::AplicaEmpresas(controlos);

    // The stored firm is applied only for a user who may enter it.
    const int activa = EmpresasGrupo::IndicePorNome(EmpresasGrupo::EmpresaActiva());
    if (activa >= 0 && AutorizacoesPrincipal::EmpresaConcedida(activa))
        AutorizacoesPrincipal::AplicaEmpresa(activa, Menus);
}

void frmMain::CarregaObrasDirector()
{
    // A firm whose works register is not made yet has no director and no works: the rights read
    // so far, and the firms after them, still apply. Only a register that is there and cannot be
    // read stops the rights there.
    if (!ObrasDirector::ExisteBaseControlo()) {
        DirObra.clear();
        ListaObrasDirector.clear();
        return;
    }
    ObrasDirector::CarregaObrasDirector(DirObra);
}

void frmMain::AplicaEmpresaCarvelo()
{
    AutorizacoesPrincipal::AplicaEmpresa(0, Menus);
}

void frmMain::AplicaEmpresaTornevia()
{
    AutorizacoesPrincipal::AplicaEmpresa(1, Menus);
}

void frmMain::AplicaEmpresaSolvarin()
{
    AutorizacoesPrincipal::AplicaEmpresa(2, Menus);
}

void frmMain::AplicaEmpresaDuravio()
{
    AutorizacoesPrincipal::AplicaEmpresa(3, Menus);
}

void frmMain::EscolheEmpresa(int indice)
{
    if (!AutorizacoesPrincipal::EmpresaConcedida(indice))
        return;
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"), QStringLiteral("CarveloTornevia"),
                          QString::fromLatin1(EmpresasGrupo::empresa(indice).nome));
    AutorizacoesPrincipal::AplicaEmpresa(indice, Menus);
    FecharForms();
}

void frmMain::mnuCarvelo_Click()
{
    EscolheEmpresa(0);
}

void frmMain::mnuTornevia_Click()
{
    EscolheEmpresa(1);
}

void frmMain::mnuSolvarin_Click()
{
    EscolheEmpresa(2);
}

void frmMain::mnuDuravio_Click()
{
    EscolheEmpresa(3);
}

// The three switches take effect for whoever reads them next; they are stored at exit.
void frmMain::mnuCarregarAuto_Click()
{
    CarregarUltimoOrcamento = !CarregarUltimoOrcamento;
    Menus->setChecked(QStringLiteral("mnuCarregarAuto"), CarregarUltimoOrcamento);
}

void frmMain::mnuActualizarAuto_Click()
{
    ActualizacaoAutomatica = !ActualizacaoAutomatica;
    Menus->setChecked(QStringLiteral("mnuActualizarAuto"), ActualizacaoAutomatica);
}

void frmMain::mnuCorArtigos_Click()
{
    CorPrecosDirectos = !CorPrecosDirectos;
    Menus->setChecked(QStringLiteral("mnuCorArtigos"), CorPrecosDirectos);
}

// One font window at a time: an open one comes forward.
void frmMain::mnuTamanhoLetra_Click()
{
    for (QMdiSubWindow *moldura : MDIArea->subWindowList()) {
        if (auto *aberta = qobject_cast<frmLetra *>(moldura->widget())) {
            WindowRegistry::show(aberta);
            return;
        }
    }
    WindowRegistry::show(new frmLetra());
}

void frmMain::mnuConfigurar_Click()
{
    if (!OpcoesCodigoAcesso::PedeCodigoAdministrador())
        return;
    {
        frmAutorizacoes dialogo(this);
        ui::dialogHost().runModal(dialogo);
    }
    try {
        AplicaAutorizacoes();
    } catch (const db::DbError &erro) {
        qWarning() << "The rights could not be applied:" << erro.text();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
    } catch (const std::exception &erro) {
        qWarning() << "The rights could not be applied:" << erro.what();
        MsgBoxCentrada::MostraMensagem(MensagemGravacao::TextoFalha(erro), MsgBoxCentrada::Informacao);
    }
}
