#include "app/rights/AutorizacoesPrincipal.h"

#include "app/main/GuardasComandos.h"
#include "app/main/MenuPrincipal.h"
#include "app/rights/frmAutorizacoes.h"
#include "common/Globais.h"
#include "firm/EmpresasGrupo.h"
#include "platform/settings/Settings.h"

#include <QWidget>

namespace AutorizacoesPrincipal {

namespace {

// Shown by a right (hidden at the reset).
const char *const principalMenusOcultos[] = {
    "mnuPTMD", "mnuEmpresa", "direcaoobra", "mnuControleConsultas", "mnumapaversoes", "mnuMapasComparativos",
    "s1", "CT", "mnuvistarevisor", "mnuAssinarPDF", "mnuf",
};

// Enabled by a right (disabled at the reset).
const char *const principalMenusInactivos[] = {
    "mnuPR02", "mnuPR022", "mnucontroleproducao", "mnuobras", "mnuORCAM", "mnuPR01", "mnuAcoes",
    "mnuAcoesMelhoriaSistema", "mnuferramentas", "mnutarefas", "mnuReclamacoes", "mnugarantias", "mnuBSC",
    "mnumetasOKR", "mnuobjetivosmetas", "mnuRH", "mnuindic", "mnuPS01", "mnuAc", "mnuregistomoeq", "mnuMarketing",
    "mnuPS02", "mnuPS03", "mnuCarvelo", "mnuTornevia", "mnuSolvarin", "mnuDuravio", "mnuConfiguracoes",
};

const QString principalApp = QStringLiteral("VidAdud");
const QString principalSeccao = QStringLiteral("Autorizacoes");

void principalMostra(MenuPrincipal &menus, std::initializer_list<const char *> nomes)
{
    for (const char *nome : nomes)
        menus.setVisible(QString::fromLatin1(nome), true);
}

void principalActiva(MenuPrincipal &menus, std::initializer_list<const char *> nomes)
{
    for (const char *nome : nomes)
        menus.setEnabled(QString::fromLatin1(nome), true);
}

} // namespace

QStringList MenusControlados()
{
    QStringList nomes;
    for (const char *nome : principalMenusOcultos)
        nomes.append(QString::fromLatin1(nome));
    for (const char *nome : principalMenusInactivos)
        nomes.append(QString::fromLatin1(nome));
    return nomes;
}

QStringList BotoesControlados()
{
    return {QStringLiteral("VerPlaneamento")};
}

void RepoeEstado(Controlos &c)
{
    for (const char *nome : principalMenusOcultos)
        c.menus.setVisible(QString::fromLatin1(nome), false);
    for (const char *nome : principalMenusInactivos)
        c.menus.setEnabled(QString::fromLatin1(nome), false);
    c.menus.setBotaoVisible(QStringLiteral("VerPlaneamento"), false);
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
    MenuPrincipal &m = c.menus;
    if (DireitoConcedido(QStringLiteral("PTMD"))) {
        principalMostra(m, {"mnuPTMD"});
        m.setBotaoVisible(QStringLiteral("VerPlaneamento"), true);
        m.setVisible(QStringLiteral("mnuAssinarPDF"), false);
    }
    if (DireitoConcedido(QStringLiteral("modorevisao")))
        principalMostra(m, {"mnuvistarevisor"});
    const bool obras = DireitoConcedido(QStringLiteral("Obras-acesso"));
    const bool orcamentos = DireitoConcedido(QStringLiteral("Orcamentos-acesso"));
    if (obras) {
        principalMostra(m, {"direcaoobra"});
        principalActiva(m, {"mnucontroleproducao"});
    }
    if (obras || DireitoConcedido(QStringLiteral("Obras-editardados")))
        principalActiva(m, {"mnuobras", "mnuPR02", "mnuPR022"});
    if (obras || orcamentos)
        principalMostra(m, {"mnuControleConsultas", "mnumapaversoes", "mnuMapasComparativos"});
    if (orcamentos)
        principalActiva(m, {"mnuORCAM", "mnuPR01"});
    if (DireitoConcedido(QStringLiteral("Acoes")))
        principalActiva(m, {"mnuAcoes", "mnuAcoesMelhoriaSistema"});
    if (DireitoConcedido(QStringLiteral("Tarefas")))
        principalActiva(m, {"mnutarefas"});
    if (DireitoConcedido(QStringLiteral("Reclamacoes")))
        principalActiva(m, {"mnuReclamacoes", "mnugarantias"});
    if (DireitoConcedido(QStringLiteral("Empresa")))
        principalActiva(m, {"mnuBSC", "mnuferramentas", "mnumetasOKR", "mnuobjetivosmetas", "mnuRH", "mnuConfiguracoes"});
    if (DireitoConcedido(QStringLiteral("RecursosHumanos")))
        principalActiva(m, {"mnuindic", "mnuPS01", "mnuAc", "mnuregistomoeq"});
    if (DireitoConcedido(QStringLiteral("Compras")))
        principalActiva(m, {"mnuindic", "mnuPS02"});
    if (DireitoConcedido(QStringLiteral("Equipamentos")))
        principalActiva(m, {"mnuindic", "mnuPS03"});
    if (DireitoConcedido(QStringLiteral("Marketing")))
        principalActiva(m, {"mnuindic", "mnuMarketing"});
    if (c.botaoOKR && OpcaoConcedida(QStringLiteral("VerOKR")))
        c.botaoOKR->setVisible(true);
}

void AplicaGestaoComercial(Controlos &c)
{
    c.menus.setVisible(QStringLiteral("mnuf"), OpcaoConcedida(QStringLiteral("GestaoComercial")));
}

void AplicaEmpresas(Controlos &c)
{
    for (int i = 0; i < EmpresasGrupo::NumeroEmpresas; ++i) {
        const QString item = QString::fromLatin1(EmpresasGrupo::empresa(i).menu);
        if (EmpresaConcedida(i)) {
            c.menus.setEnabled(item, true);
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
    if (!ultima.isValid())
        ultima = agora.addSecs(-5 * 3600);
    if (!(ultima.addSecs(3 * 3600) < agora))
        return false;
    settings::SaveSetting(principalApp, principalSeccao, QStringLiteral("UltimaDataAbrirOKR"),
                          agora.toString(Qt::ISODate));
    return true;
}

void AplicaEmpresa(int indice, MenuPrincipal *menus)
{
    const EmpresasGrupo::Empresa &escolhida = EmpresasGrupo::empresa(indice);
    {
        frmAutorizacoes dialogo;
        dialogo.Option1[std::size_t(indice)]->setChecked(true);
        dialogo.Ok_Click();
    }
    if (menus) {
        for (int i = 0; i < EmpresasGrupo::NumeroEmpresas; ++i)
            menus->setChecked(QString::fromLatin1(EmpresasGrupo::empresa(i).menu), i == indice);
        menus->setLegenda(QStringLiteral("CT"), QString::fromLatin1(escolhida.nome));
    }
    NomeEmpresaActiva = QString::fromLatin1(escolhida.maiusculas);
}

} // namespace AutorizacoesPrincipal
