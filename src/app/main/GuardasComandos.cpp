#include "app/main/GuardasComandos.h"

#include "app/main/ModeloMenus.h"
#include "common/Globais.h"

#include <QStringList>

#include <cstddef>
#include <utility>

namespace GuardasComandos {

namespace {

// The module keywords and the menu item that opens the same module.
constexpr std::pair<const char *, const char *> guardasModulos[] = {
    {"SGQPropostas", "mnuORCAM"},          {"SGQObras", "mnuobras"},
    {"SGQObrasControle", "mnucontroleproducao"}, {"SGQListaFornecedores", "mnuListaFornecedores"},
    {"SGQGestaoReclamacoes", "mnuReclamacoes"}, {"SGQTarefas", "mnutarefas"},
    {"SGQAcoes", "mnuAcoes"},              {"SGQAcoesMelhoria", "mnuAcoesMelhoria"},
    {"BSC", "mnuBSC"},
};

// The windows a word or file on the command line opens, and the menu item that opens the same
// window.
constexpr std::pair<const char *, const char *> guardasJanelasLinhaComandos[] = {
    {"frmControle2", "mnuControleEncomendas"},
    {"frmAcoes", "mnuAcoes"},
    {"frmControleListaFornec", "mnuListaFornecedores"},
    {"frmListarFicheiros", "listarficheiros"},
};

// The menu item paired with chave (exact, case included) in a table of pairs; empty when none is.
template <std::size_t N>
QString guardasComandoDoPar(const std::pair<const char *, const char *> (&pares)[N], const QString &chave)
{
    for (const auto &[nome, comando] : pares)
        if (chave == QLatin1String(nome))
            return QString::fromLatin1(comando);
    return {};
}

} // namespace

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
    const QString comando = ComandoDoModulo(palavraChave);
    return !comando.isEmpty() && Permite(comando);
}

QString ComandoDaJanelaLinhaComandos(const QString &janela)
{
    return guardasComandoDoPar(guardasJanelasLinhaComandos, janela);
}

bool PodeAbrirDaLinhaComandos(const QString &janela)
{
    const QString comando = ComandoDaJanelaLinhaComandos(janela);
    return !comando.isEmpty() && Permite(comando);
}

} // namespace GuardasComandos
