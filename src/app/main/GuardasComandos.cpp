#include "app/main/GuardasComandos.h"

#include "common/Globais.h"

#include <QStringList>

#include <cstddef>
#include <utility>

namespace GuardasComandos {

namespace {

enum GuardaDocumento : unsigned { guardaNada = 0, guardaOrcamento = 1, guardaBaseDados = 2 };

struct GuardaComando
{
    const char *comando;
    unsigned documentos;
    const char *direitos; // a rights expression, or nullptr
};

// The quality-system menu shows for a user with access to one firm of the group.
#define GUARDA_SGQ "?AcessoCarvelo|?AcessoTornevia|?AcessoSolvarin|?AcessoDuravio"
// The works register and the windows of the works' results.
#define GUARDA_OBRAS "Obras-acesso|Obras-editardados"

// clang-format off
constexpr GuardaComando guardasComandos[] = {
    // budget editors and tools
    {"mnuResumo",               guardaOrcamento, nullptr},
    {"mnuArtigos",              guardaOrcamento, nullptr},
    {"mnuActividades",          guardaOrcamento, nullptr},
    {"mnuRecursos",             guardaOrcamento, nullptr},
    {"mnuPrecosDirectos",       guardaOrcamento, nullptr},
    {"mnuGrupos",               guardaOrcamento, nullptr},
    {"mnuPropriedadesRUD",      guardaOrcamento, nullptr},
    {"mnuexportar",             guardaOrcamento, nullptr},
    {"mnuImportar",             guardaOrcamento, nullptr},
    {"mnuExportarRecursos",     guardaOrcamento, nullptr},
    {"mnuControleConsultas",    guardaOrcamento, "Obras-acesso|Orcamentos-acesso"},
    {"mnuMapasComparativos",    guardaOrcamento, nullptr},
    {"mnuquantidades",          guardaOrcamento, nullptr},
    {"mnuvistaexpandida",       guardaOrcamento, nullptr},
    {"mnuvistaexpandida2",      guardaOrcamento, nullptr},
    {"mnucurvaABC",             guardaOrcamento, nullptr},
    {"mnuvistarevisor",         guardaNada,      "modorevisao"},
    {"mnuplaneamento",          guardaNada,      "PTMD"},
    {"mnuPastaImagens",         guardaBaseDados, "PTMD"},
    {"mnuMargens",              guardaOrcamento, nullptr},
    {"mnuMargensCapitulos",     guardaOrcamento, nullptr},
    // price database
    {"mnuBDActividades",        guardaBaseDados, nullptr},
    {"mnuBDRecursos",           guardaBaseDados, nullptr},
    {"mnuBDGrupos",             guardaBaseDados, nullptr},
    {"mnuSeguranca",            guardaBaseDados, nullptr},
    // works management
    {"mnucontrolecustos",       guardaOrcamento, nullptr},
    {"mapascomparativos",       guardaOrcamento, nullptr},
    {"menuauto",                guardaOrcamento, nullptr},
    {"mnutrabalhosamais",       guardaOrcamento, nullptr},
    {"planosemanal2",           guardaOrcamento, nullptr},
    // cost control and the works register
    {"mnuControleEncomendas",   guardaNada,      GUARDA_OBRAS},
    {"mnuResultadosGlobal",     guardaNada,      GUARDA_OBRAS},
    {"mnuResultadosPorObra",    guardaNada,      GUARDA_OBRAS},
    // The cost-control users and their rights belong to whoever runs the firm.
    {"mnuConfiguracoes",        guardaNada,      GUARDA_OBRAS ",Empresa"},
    {"custos",                  guardaNada,      GUARDA_OBRAS},
    // commercial management
    {"mnudadosempresa",         guardaNada,      "?GestaoComercial"},
    {"mnuFObras",               guardaNada,      "?GestaoComercial"},
    {"mnuIVA",                  guardaNada,      "?GestaoComercial"},
    {"mnulancamentos",          guardaNada,      "?GestaoComercial"},
    {"mnuClientes",             guardaNada,      "?GestaoComercial"},
    {"mnufaturasclientes",      guardaNada,      "?GestaoComercial"},
    {"mnufornecedores",         guardaNada,      "?GestaoComercial"},
    {"mnufornecimentos",        guardaNada,      "?GestaoComercial"},
    {"mnupagamentos",           guardaNada,      "?GestaoComercial"},
    // quality system
    {"mnuORCAM",                guardaNada,      GUARDA_SGQ ",Orcamentos-acesso"},
    {"mnuobras",                guardaNada,      GUARDA_SGQ "," GUARDA_OBRAS},
    {"mnucontroleproducao",     guardaNada,      GUARDA_SGQ ",Obras-acesso"},
    {"mnuPR01",                 guardaNada,      GUARDA_SGQ ",Orcamentos-acesso"},
    {"mnuPR02",                 guardaNada,      GUARDA_SGQ "," GUARDA_OBRAS},
    {"mnuPR022",                guardaNada,      GUARDA_SGQ "," GUARDA_OBRAS},
    {"mnuPS01",                 guardaNada,      GUARDA_SGQ ",RecursosHumanos"},
    {"mnuPS02",                 guardaNada,      GUARDA_SGQ ",Compras"},
    {"mnuPS03",                 guardaNada,      GUARDA_SGQ ",Equipamentos"},
    {"mnuMarketing",            guardaNada,      GUARDA_SGQ ",Marketing"},
    {"mnuimprimirokr",          guardaNada,      GUARDA_SGQ},
    {"mnuobjetivosmetas",       guardaNada,      GUARDA_SGQ ",Empresa"},
    {"mnuBSC",                  guardaNada,      GUARDA_SGQ ",Empresa"},
    {"mnuespecialidades",       guardaNada,      GUARDA_SGQ},
    {"mnuListaFornecedores",    guardaNada,      GUARDA_SGQ},
    {"mnupotenciais",           guardaNada,      GUARDA_SGQ},
    {"mnuReclamacoes",          guardaNada,      GUARDA_SGQ ",Reclamacoes"},
    {"mnutarefas",              guardaNada,      GUARDA_SGQ ",Tarefas"},
    {"mnutarefasob",            guardaNada,      GUARDA_SGQ},
    {"mnutarefasobras",         guardaNada,      GUARDA_SGQ ",Empresa"},
    {"mnuAcoes",                guardaNada,      GUARDA_SGQ ",Acoes"},
    {"mnuAcoesMelhoriaSistema", guardaNada,      GUARDA_SGQ ",Acoes"},
    {"mnuAcoesMelhoria",        guardaNada,      GUARDA_SGQ},
    {"mnuAc",                   guardaNada,      GUARDA_SGQ ",Empresa,RecursosHumanos"},
    {"mnuregistomoeq",          guardaNada,      GUARDA_SGQ ",Empresa,RecursosHumanos"},
    {"mnulistagemobras",        guardaNada,      GUARDA_SGQ ",Reclamacoes"},
    {"mnulistagemgarantias",    guardaNada,      GUARDA_SGQ ",Reclamacoes"},
    {"mnulistagementidades",    guardaNada,      GUARDA_SGQ ",Reclamacoes"},
    {"custosmaoobra",           guardaNada,      GUARDA_SGQ ",Empresa"},
    {"listarficheiros",         guardaNada,      GUARDA_SGQ ",Empresa"},
    {"mnucorrclientes",         guardaNada,      GUARDA_SGQ ",Empresa"},
    {"mnucanvas",               guardaNada,      GUARDA_SGQ ",Empresa"},
    {"mnuscrum",                guardaOrcamento, GUARDA_SGQ ",Empresa"},
};
// clang-format on

#undef GUARDA_SGQ
#undef GUARDA_OBRAS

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

const GuardaComando *guardasComandosProcura(const QString &comando)
{
    for (const GuardaComando &g : guardasComandos)
        if (comando.compare(QLatin1String(g.comando), Qt::CaseInsensitive) == 0)
            return &g;
    return nullptr;
}

} // namespace

Recusa Verifica(const QString &comando)
{
    const GuardaComando *g = guardasComandosProcura(comando);
    if (!g)
        return Recusa::Nenhuma;
    if ((g->documentos & guardaOrcamento) && !DbOrcamento.isOpen())
        return Recusa::SemOrcamento;
    if ((g->documentos & guardaBaseDados) && !DbBaseDados.isOpen())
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
