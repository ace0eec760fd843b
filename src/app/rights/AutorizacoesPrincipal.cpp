/*
 * Turns the user's rights into the visible, enabled and checked state of the main window's menus
 * and OKR controls. RepoeEstado first closes what rights can open, walking the same menu table
 * that AplicaDireitos then walks to open the granted rows. That order matters because
 * AplicaDireitos only opens and takes nothing back. AplicaEmpresas and AplicaGestaoComercial
 * handle the items with rules of their own, while AplicaEmpresa switches the active firm.
 */
#include "app/rights/AutorizacoesPrincipal.h"

#include "app/main/GuardasComandos.h"
#include "app/main/MenuPrincipal.h"
#include "app/main/ModeloMenus.h"
#include "app/rights/frmAutorizacoes.h"
#include "common/Globais.h"
#include "firm/EmpresasGrupo.h"
#include "platform/settings/Settings.h"

#include <QWidget>

namespace AutorizacoesPrincipal {

namespace {

const QString principalApp = QStringLiteral("VidAdud");
const QString principalSeccao = QStringLiteral("Autorizacoes");

void principalMostra(MenuPrincipal &menus, std::initializer_list<const char *> nomes)
{
    for (const char *nome : nomes)
        menus.setVisible(QString::fromLatin1(nome), true);
}

} // namespace

QStringList MenusControlados()
{
    // Rows marked Aberto are left out because no branch of RepoeEstado touches them.
    QStringList nomes;
    for (const ModeloMenus::ItemMenu &item : ModeloMenus::ItensMenu())
        if (item.semDireito != ModeloMenus::SemDireito::Aberto)
            nomes.append(QString::fromLatin1(item.nome));
    return nomes;
}

QStringList BotoesControlados()
{
    return {QStringLiteral("VerPlaneamento")};
}

void RepoeEstado(Controlos &c)
{
    for (const ModeloMenus::ItemMenu &item : ModeloMenus::ItensMenu()) {
        if (item.semDireito == ModeloMenus::SemDireito::Oculto)
            c.menus.setVisible(QString::fromLatin1(item.nome), false);
        else if (item.semDireito == ModeloMenus::SemDireito::Inactivo)
            c.menus.setEnabled(QString::fromLatin1(item.nome), false);
    }
    c.menus.setBotaoVisible(QStringLiteral("VerPlaneamento"), false);
    // AplicaEmpresas only ever raises this flag, so a right since withdrawn is dropped here.
    MostraProcedimentos = false;
    if (c.botaoOKR)
        c.botaoOKR->setVisible(false);
    if (c.painelOKR)
        c.painelOKR->setVisible(false);
}

bool DireitoConcedido(const QString &chave)
{
    return GuardasComandos::TemAutorizacao(chave);
}

bool OpcaoConcedida(const QString &chave)
{
    return GuardasComandos::TemAutorizacaoBooleana(chave);
}

bool EmpresaConcedida(int indice)
{
    return OpcaoConcedida(QString::fromLatin1(EmpresasGrupo::empresa(indice).direito));
}

void AplicaDireitos(Controlos &c)
{
    // Each item opens as its row says; the firms' items and the commercial menu have steps of
    // their own.
    for (const ModeloMenus::ItemMenu &item : ModeloMenus::ItensMenu()) {
        // A row without abertoPor is skipped and keeps the state RepoeEstado gave it.
        if (!item.abertoPor || !GuardasComandos::CumpreDireitos(QString::fromLatin1(item.abertoPor)))
            continue;
        if (item.semDireito == ModeloMenus::SemDireito::Oculto)
            c.menus.setVisible(QString::fromLatin1(item.nome), true);
        else if (item.semDireito == ModeloMenus::SemDireito::Inactivo)
            c.menus.setEnabled(QString::fromLatin1(item.nome), true);
    }
    if (DireitoConcedido(QStringLiteral("PTMD")))
        c.menus.setBotaoVisible(QStringLiteral("VerPlaneamento"), true);
    // Only the button opens here; whether the panel does is the separate question AbrePainelOKR
    // answers.
    if (c.botaoOKR && OpcaoConcedida(QStringLiteral("VerOKR")))
        c.botaoOKR->setVisible(true);
}

void AplicaGestaoComercial(Controlos &c)
{
    // Set both ways, so this step also hides the menu when the right is gone.
    c.menus.setVisible(QStringLiteral("mnuf"), OpcaoConcedida(QStringLiteral("GestaoComercial")));
}

void AplicaEmpresas(Controlos &c)
{
    for (int i = 0; i < EmpresasGrupo::NumeroEmpresas; ++i) {
        const QString item = QString::fromLatin1(EmpresasGrupo::empresa(i).menu);
        if (EmpresaConcedida(i)) {
            c.menus.setEnabled(item, true);
            // One granted firm is enough to show the firm menu; further ones repeat the call
            // without effect. With none granted, nothing here hides it.
            principalMostra(c.menus, {"mnuEmpresa", "s1", "CT"});
            if (i == 0)
                MostraProcedimentos = true;
        } else {
            c.menus.setEnabled(item, false);
        }
    }
}

bool AbrePainelOKR(const QDateTime &agora)
{
    if (!OpcaoConcedida(QStringLiteral("AbrirOKR")))
        return false;
    const QString guardada = settings::GetSetting(principalApp, principalSeccao, QStringLiteral("UltimaDataAbrirOKR"));
    QDateTime ultima = QDateTime::fromString(guardada, Qt::ISODate);
    // With no readable date, the last opening is taken as five hours ago, which passes the
    // three-hour test below, so a first run opens the panel.
    if (!ultima.isValid())
        ultima = agora.addSecs(-5 * 3600);
    // The comparison is strict: last opened at 09:00:00, the panel stays closed at 12:00:00 and
    // opens at 12:00:01.
    if (!(ultima.addSecs(3 * 3600) < agora))
        return false;
    // Stored only when the panel opens, so a refused call does not restart the three hours.
    settings::SaveSetting(principalApp, principalSeccao, QStringLiteral("UltimaDataAbrirOKR"),
                          agora.toString(Qt::ISODate));
    return true;
}

void AplicaEmpresa(int indice, MenuPrincipal *menus)
{
    const EmpresasGrupo::Empresa &escolhida = EmpresasGrupo::empresa(indice);
    frmAutorizacoes::AplicaEmpresa(indice);
    if (menus) {
        // Every firm's item is written, so the previously active one loses its mark.
        for (int i = 0; i < EmpresasGrupo::NumeroEmpresas; ++i)
            menus->setChecked(QString::fromLatin1(EmpresasGrupo::empresa(i).menu), i == indice);
        menus->setLegenda(QStringLiteral("CT"), QString::fromLatin1(escolhida.nome));
    }
    NomeEmpresaActiva = QString::fromLatin1(escolhida.maiusculas);
}

} // namespace AutorizacoesPrincipal
