/*
 * Runs a chain of steps on the open budget that each test for a piece of structure and create it
 * only when it is missing, so a second run finds nothing to add. Whole tables come first, then
 * single fields of Artigos driven by a small table, then the properties.
 */
#include "app/files/VerificaEstrutura.h"

#include "app/files/BloqueioOrcamento.h"
#include "common/Globais.h"
#include "storage/BasesDeDados.h"
#include "storage/PropriedadesOrcamento.h"

namespace VerificaEstrutura {

namespace {

// Pairs a field of Artigos with the function to call when it is missing. Only the named field is
// tested, so it stands for everything its function adds.
struct EstruturaCampo
{
    const char *campo;
    void (*criador)();
};

} // namespace

bool VerificaEstruturaOrcamento()
{
    // Checked before the transaction opens, so an unrecognised file is never written to.
    if (!BasesDeDados::ReconheceOrcamento(DbOrcamento))
        throw db::DbError(db::ErrorCode::NotADatabase, QStringLiteral("\"%1\" is not a budget.").arg(DbOrcamento.path()));
    db::Transaction t(DbOrcamento);
    if (!DbOrcamento.hasTable(QStringLiteral("MapasComparativos")))
        BasesDeDados::CriarTabelasMapasComparativos();
    if (!DbOrcamento.hasTable(QStringLiteral("Medicoes")))
        BasesDeDados::CriarTabelaMedicoes();
    if (!DbOrcamento.hasTable(QStringLiteral("Favoritos")) || BasesDeDados::FavoritosFormatoAntigo(DbOrcamento))
        BasesDeDados::CriarTabelaFavoritos();
    // The field is asked for only when the table exists; a table without it goes through the same
    // creator as a missing one.
    if (!DbOrcamento.hasTable(QStringLiteral("MargensCapitulos"))
        || !DbOrcamento.hasField(QStringLiteral("MargensCapitulos"), QStringLiteral("Artigo")))
        BasesDeDados::CriarTabelaMargensCapitulos(DbOrcamento);
    if (BasesDeDados::FaltaControleConsultas(DbOrcamento))
        BasesDeDados::CriarTabelaControleConsultas(DbOrcamento);
    if (BasesDeDados::FaltamCamposActividades(DbOrcamento))
        BasesDeDados::AdicionarCamposActividades(DbOrcamento);

    static const EstruturaCampo campos[] = {
        {"QuantidadeEO", &BasesDeDados::AdicionarCamposQuantidadeEO},
        {"Observacoes", &BasesDeDados::AdicionarCampoObservacoes},
        {"Revisao", &BasesDeDados::AdicionarCampoRevisao},
        {"PlanoNome", &BasesDeDados::AdicionarCamposPlano},
        {"PlanoIdArt", &BasesDeDados::AdicionarCampoPlanoIdArt},
    };
    for (const EstruturaCampo &c : campos)
        if (!DbOrcamento.hasField(QStringLiteral("Artigos"), QString::fromLatin1(c.campo)))
            c.criador();

    PropriedadesOrcamento::Completar(DbOrcamento);
    // Read before the commit, so that a failure here also undoes the steps above.
    const bool bloqueado = BloqueioOrcamento::LeBloqueioOrcamento(DbOrcamento);
    t.commit();
    return bloqueado;
}

} // namespace VerificaEstrutura
