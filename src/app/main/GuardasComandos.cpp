#include "app/main/GuardasComandos.h"

#include "app/main/ModeloMenus.h"
#include "common/Globais.h"

#include <QStringList>


namespace GuardasComandos {

namespace {

// The module keywords and the menu item that opens the same module.
constexpr Par guardasModulos[] = {
    {"SGQPropostas", "mnuORCAM"},          {"SGQObras", "mnuobras"},
    {"SGQObrasControle", "mnucontroleproducao"}, {"SGQListaFornecedores", "mnuListaFornecedores"},
    {"SGQGestaoReclamacoes", "mnuReclamacoes"}, {"SGQTarefas", "mnutarefas"},
    {"SGQAcoes", "mnuAcoes"},              {"SGQAcoesMelhoria", "mnuAcoesMelhoria"},
    {"BSC", "mnuBSC"},
};

// The windows a word or file on the command line opens, and the menu item that opens the same
// window.
constexpr Par guardasJanelasLinhaComandos[] = {
    {"frmControle2", "mnuControleEncomendas"},
    {"frmAcoes", "mnuAcoes"},
    {"frmControleListaFornec", "mnuListaFornecedores"},
    {"frmListarFicheiros", "listarficheiros"},
};

// The menu item paired with chave (exact, case included) in a table of pairs; empty when none is.
QString guardasComandoDoPar(std::span<const Par> pares, const QString &chave)
{
    for (const Par &par : pares)
        if (chave == QLatin1String(par.chave))
            return QString::fromLatin1(par.comando);
    return {};
}

// The guard of a side table's menu item: a name no row has guards nothing, and is refused.
bool guardasPermitePar(const QString &comando)
{
    return !comando.isEmpty() && ModeloMenus::Item(comando) && Permite(comando);
}

} // namespace

std::span<const Par> ParesModulos()
{
    return guardasModulos;
}

std::span<const Par> ParesLinhaComandos()
{
    return guardasJanelasLinhaComandos;
}

QStringList ParesSemLinha(std::span<const Par> pares)
{
    QStringList semLinha;
    for (const Par &par : pares)
        if (!ModeloMenus::Item(QString::fromLatin1(par.comando)))
            semLinha << QStringLiteral("%1 -> %2").arg(QLatin1String(par.chave), QLatin1String(par.comando));
    return semLinha;
}

Recusa Verifica(const QString &comando)
{
    const ModeloMenus::ItemMenu *g = ModeloMenus::Item(comando);
    if (!g)
        return Recusa::Nenhuma;
    if ((g->documentos & ModeloMenus::ComOrcamento) && !DbOrcamento.isOpen())
        return Recusa::SemOrcamento;
    if ((g->documentos & ModeloMenus::ComBaseDados) && !DbBaseDados.isOpen())
        return Recusa::SemBaseDados;
    if (g->direitos && !CumpreDireitos(QString::fromLatin1(g->direitos)))
        return Recusa::SemDireito;
    return Recusa::Nenhuma;
}

bool Permite(const QString &comando)
{
    return Verifica(comando) == Recusa::Nenhuma;
}

QString ComandoDoModulo(const QString &palavraChave)
{
    return guardasComandoDoPar(guardasModulos, palavraChave);
}

bool PodeIniciarModulo(const QString &palavraChave)
{
    return guardasPermitePar(ComandoDoModulo(palavraChave));
}

QString ComandoDaJanelaLinhaComandos(const QString &janela)
{
    return guardasComandoDoPar(guardasJanelasLinhaComandos, janela);
}

bool PodeAbrirDaLinhaComandos(const QString &janela)
{
    return guardasPermitePar(ComandoDaJanelaLinhaComandos(janela));
}

} // namespace GuardasComandos
