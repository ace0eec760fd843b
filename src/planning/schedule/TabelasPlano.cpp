/*
 * Names, creates and copies the seven tables that hold one plan in a budget file. A plan number
 * becomes a set of table names in TabelasPlano::doPlaneamento, and copiaPlano walks two such sets
 * side by side, so the name array, the member list and todas share one order. The functions that
 * write several rows or tables do so inside a db::Transaction and reach commit only when each step
 * has succeeded. The lock test makes garanteTabelas do nothing and copiaPlano throw.
 */
#include "planning/schedule/TabelasPlano.h"

#include "storage/EsquemaFicheiros.h"
#include "storage/PropriedadesOrcamento.h"

namespace planning {

namespace {

// The position in this array ties a base name to its member: doPlaneamento lists the members in
// the same order, so a name added or moved here must change there and in the bound of its loop
// too.
const char *const kTabelasPlanoNomes[] = {"Artigos",         "SubTarefas",         "Sucessoras",    "RecursosPlaneamento",
                                          "TarefasRecursos", "ComprasPlaneamento", "TarefasCompras"};

// The planning fields the plan reads and writes in Artigos, as the article list adds them.
const char *const kTabelasCamposArtigos[] = {"datainicio", "duracao", "datainiciomaistarde", "distribuicao_pagamentos",
                                             "distribuicao_recursos"};

// Lets garanteTabelas pick the plan's fields out of the whole list of article fields. Case is
// ignored, so "DataInicio" counts as datainicio.
bool tabelasCampoPlaneamento(const QString &nome)
{
    for (const char *c : kTabelasCamposArtigos)
        if (nome.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void tabelasRecusaBloqueado(db::Database &orcamento)
{
    if (orcamentoBloqueado(orcamento))
        throw db::DbError(db::ErrorCode::ReadOnly, QStringLiteral("The budget is locked for editing."), orcamento.path());
}

} // namespace

TabelasPlano TabelasPlano::doPlaneamento(int planeamentoId)
{
    if (planeamentoId < 0)
        throw db::DbError(db::ErrorCode::InvalidName, QStringLiteral("There is no plan %1.").arg(planeamentoId));
    TabelasPlano t;
    t.plano = planeamentoId;
    QString *const nomes[] = {&t.artigos,         &t.subTarefas,         &t.sucessoras,    &t.recursosPlaneamento,
                              &t.tarefasRecursos, &t.comprasPlaneamento, &t.tarefasCompras};
    for (int i = 0; i < 7; ++i) {
        // For plan 3 the base Artigos becomes PTArtigos3; for plan 0 it stays Artigos.
        const QString base = QLatin1String(kTabelasPlanoNomes[i]);
        *nomes[i] = planeamentoId == 0 ? base : QStringLiteral("PT%1%2").arg(base).arg(planeamentoId);
    }
    return t;
}

QStringList TabelasPlano::todas() const
{
    return {artigos, subTarefas, sucessoras, recursosPlaneamento, tarefasRecursos, comprasPlaneamento, tarefasCompras};
}

bool orcamentoBloqueado(db::Database &orcamento)
{
    return orcamento.isReadOnly() || PropriedadesOrcamento::Bloqueado(orcamento);
}

// An empty list returns a default SaveResult and writes nothing. Otherwise the answer is that of
// the last record saved, or of the first one refused.
db::SaveResult gravaRegistos(db::Database &base, std::vector<db::LoadedRecord> &registos)
{
    // Refused, the records are put back as read: the ones saved before it were undone with it.
    const std::vector<db::LoadedRecord> lidos = registos;
    db::Transaction t(base);
    db::SaveResult gravado;
    for (db::LoadedRecord &r : registos) {
        gravado = r.save(base);
        if (!gravado.saved()) {
            registos = lidos;
            return gravado;
        }
    }
    t.commit();
    return gravado;
}

QStringList garanteTabelas(db::Database &orcamento)
{
    QStringList acrescentados;
    if (orcamentoBloqueado(orcamento))
        return acrescentados;
    db::Transaction t(orcamento);
    // Every plan table the file lacks, in the order the plan has always made them: a file that
    // has RecursosPlaneamento without its companions gets them too.
    for (const db::TableDef &tabela : EsquemaFicheiros::TabelasPlaneamento()) {
        if (orcamento.hasTable(tabela.name))
            continue;
        orcamento.createTable(tabela);
        acrescentados << tabela.name;
    }
    // Comes after the loop above, so that TarefasRecursos is there when its field is tested.
    const QString tarefasRecursos = QStringLiteral("TarefasRecursos");
    const db::FieldDef &permanente = EsquemaFicheiros::CampoPermanente();
    if (!orcamento.hasField(tarefasRecursos, permanente.name)) {
        orcamento.addField(tarefasRecursos, permanente);
        acrescentados << tarefasRecursos + QLatin1Char('.') + permanente.name;
    }
    const QString artigos = QStringLiteral("Artigos");
    for (const db::FieldDef &campo : EsquemaFicheiros::CamposListaArtigos()) {
        if (!tabelasCampoPlaneamento(campo.name) || orcamento.hasField(artigos, campo.name))
            continue;
        orcamento.addField(artigos, campo);
        acrescentados << artigos + QLatin1Char('.') + campo.name;
    }
    t.commit();
    return acrescentados;
}

// Target 0 is refused because the target's tables are dropped, which would take the live plan with
// them. Equal numbers are refused because the source would be dropped before its rows are read. A
// negative source is stopped by doPlaneamento.
void copiaPlano(db::Database &orcamento, int origem, int destino)
{
    if (destino <= 0 || origem == destino)
        throw db::DbError(db::ErrorCode::InvalidName, QStringLiteral("Plan %1 cannot be copied to plan %2.").arg(origem).arg(destino));
    const TabelasPlano de = TabelasPlano::doPlaneamento(origem);
    const TabelasPlano para = TabelasPlano::doPlaneamento(destino);
    tabelasRecusaBloqueado(orcamento);
    const QStringList origens = de.todas();
    const QStringList destinos = para.todas();
    db::Transaction t(orcamento);
    for (int i = 0; i < origens.size(); ++i) {
        // The source's own definition: a copy keeps every field its source has today, the
        // counter included, which a copy by query would lose.
        std::optional<db::TableDef> def = orcamento.tableDef(origens[i]);
        if (!def)
            throw db::DbError(db::ErrorCode::NoSuchTable, QStringLiteral("There is no table \"%1\".").arg(origens[i]), origens[i]);
        if (orcamento.hasTable(destinos[i]))
            orcamento.dropTable(destinos[i]);
        // The definition takes the target's name on the next line, so the source's name is kept
        // here for the SELECT.
        const QString origem = def->name;
        def->name = destinos[i];
        orcamento.createTable(*def);
        QStringList campos;
        // Naming the columns on both sides ties each value to its own field and carries the
        // counter's values across, so rows that refer to an ID still find it in the copy.
        for (const db::FieldDef &f : def->fields)
            campos << db::Database::quoteIdentifier(f.name);
        const QString lista = campos.join(QStringLiteral(", "));
        // One arg call fills all the places in a single pass, so a percent sign inside a table or
        // field name is not taken for another place.
        orcamento.execute(db::Replacement::batch("a plan version starts as a copy of another"), QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                              .arg(orcamento.quotedTable(destinos[i]), lista, orcamento.quotedTable(origem)));
    }
    t.commit();
}

} // namespace planning
