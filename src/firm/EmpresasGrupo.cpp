/*
 * Keeps the group's firms in one fixed table and derives from it the settings keys under which
 * each firm's folders are stored. Lookups by name or dialog code give an index into that table,
 * and the key builder goes through empresa(), so an index outside the table throws before any
 * setting is read.
 */
#include "firm/EmpresasGrupo.h"

#include "common/Globais.h"
#include "platform/settings/Settings.h"

#include <stdexcept>

namespace EmpresasGrupo {

namespace {

// The position is the firm's index and differs from its dialog code: code "0" is Tornevia at index
// 1, and code "1" is Carvelo at index 0. Reordering the rows would change which firm an index
// means.
constexpr Empresa empresasGrupo[NumeroEmpresas] = {
    {"Carvelo", "CARVELO", "1", "mnuCarvelo", "AcessoCarvelo"},
    {"Tornevia", "TORNEVIA", "0", "mnuTornevia", "AcessoTornevia"},
    {"Solvarin", "SOLVARIN", "2", "mnuSolvarin", "AcessoSolvarin"},
    {"Duravio", "DURAVIO", "3", "mnuDuravio", "AcessoDuravio"},
};

// Each entry points at the global itself, so writing through it changes the folder the running
// program uses.
const TipoPasta empresasTiposPasta[] = {
    {"NomePastaDados", &PastaDadosEmpresa},
    {"NomePastaDadosControlo", &PastaControlo},
    {"NomePastaObras", &PastaObras},
    {"NomePastaOrcamentos", &PastaOrcamentos},
    {"NomePastaModeloOrcamentos", &PastaModelosOrcamento},
    {"NomePastaModeloFornecimentos", &PastaModelosFornecimentos},
};

} // namespace

const Empresa &empresa(int indice)
{
    if (indice < 0 || indice >= NumeroEmpresas)
        throw std::out_of_range("firm index");
    return empresasGrupo[indice];
}

int IndicePorNome(const QString &nome)
{
    for (int i = 0; i < NumeroEmpresas; ++i)
        if (nome == QLatin1String(empresasGrupo[i].nome))
            return i;
    return -1;
}

int IndicePorCodigo(const QString &codigo)
{
    for (int i = 0; i < NumeroEmpresas; ++i)
        if (codigo == QLatin1String(empresasGrupo[i].codigoDialogo))
            return i;
    return -1;
}

std::span<const TipoPasta> TiposPasta()
{
    // The span views a static table, so it stays valid for the whole run.
    return empresasTiposPasta;
}

QString ChavePastaEmpresa(const char *chave, int indice)
{
    return QString::fromLatin1(chave) + QLatin1Char('-') + QString::fromLatin1(empresa(indice).nome);
}

QString LePastaEmpresa(const char *chave, int indice)
{
    return settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), ChavePastaEmpresa(chave, indice));
}

QString PastaControloEmpresa(int indice)
{
    return LePastaEmpresa("NomePastaDadosControlo", indice);
}

QString EmpresaActiva()
{
    return settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"), QStringLiteral("CarveloTornevia"),
                                QStringLiteral("Carvelo"));
}

} // namespace EmpresasGrupo
