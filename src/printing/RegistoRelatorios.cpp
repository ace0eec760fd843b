/*
 * Keeps the printable reports in one map by key and decides whether a report may be printed and in
 * which variant. Entries must be registered before they are looked up; VerificaGuarda refuses a
 * key it does not find.
 */
#include "printing/RegistoRelatorios.h"

#include "budget/pricedb/SegurancaBaseDados.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "printing/TextosImpressao.h"

#include <map>

namespace RegistoRelatorios {

namespace {


// Built at the first call, so registering does not depend on the order in which static objects are
// made.
std::map<QString, Entrada> &relatoriosRegistados()
{
    static std::map<QString, Entrada> entradas;
    return entradas;
}

// The price database's listings show what only its administrator may see.
bool relatoriosDaBaseDados(const QString &chave)
{
    return chave == QLatin1String("RecursosBD") || chave == QLatin1String("ActividadesBD");
}

} // namespace

void Regista(const QString &chave, Entrada entrada)
{
    if (chave.isEmpty())
        return;
    // Registering a key again replaces its entry.
    relatoriosRegistados()[chave] = std::move(entrada);
}

bool Registada(const QString &chave)
{
    return relatoriosRegistados().count(chave) > 0;
}

QStringList Chaves()
{
    QStringList chaves;
    for (const auto &[chave, entrada] : relatoriosRegistados())
        chaves << chave;
    return chaves;
}

// The pointer leads into the map itself and is dead after Limpa.
const Entrada *Procura(const QString &chave)
{
    const auto encontrada = relatoriosRegistados().find(chave);
    return encontrada == relatoriosRegistados().end() ? nullptr : &encontrada->second;
}

// The first variant whose option is chosen wins, even if one without an option stands before it;
// that one is only the fallback. Null when neither exists.
const Variante *EscolheVariante(const Entrada &entrada, const std::function<bool(const QString &)> &escolhida)
{
    const Variante *semOpcao = nullptr;
    for (const Variante &v : entrada.variantes) {
        if (v.opcao.isEmpty()) {
            if (!semOpcao)
                semOpcao = &v;
        } else if (escolhida && escolhida(v.opcao)) {
            return &v;
        }
    }
    return semOpcao;
}

bool VerificaGuarda(const QString &chave)
{
    const Entrada *entrada = Procura(chave);
    if (!entrada)
        return false;
    // For these listings an entry's own guard comes on top of the administrator check. For the
    // others it replaces the test for an open budget.
    if (relatoriosDaBaseDados(chave)) {
        if (!GuardaAdministradorBaseDados())
            return false;
        return !entrada->guarda || entrada->guarda();
    }
    return entrada->guarda ? entrada->guarda() : GuardaOrcamentoAberto();
}

void Limpa()
{
    relatoriosRegistados().clear();
}

bool GuardaOrcamentoAberto()
{
    if (DbOrcamento.isOpen())
        return true;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(TextosImpressao::SemOrcamento), MsgBoxCentrada::Informacao);
    return false;
}

bool GuardaAdministradorBaseDados()
{
    if (!DbBaseDados.isOpen()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(TextosImpressao::SemBaseDados), MsgBoxCentrada::Informacao);
        return false;
    }
    return ::VerificaAdministrador();
}

} // namespace RegistoRelatorios
