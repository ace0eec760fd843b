#pragma once

// The tables of the budget file and of the price database, written once as data: the creators
// build a new file from these descriptions and the upgrades add to an older file the fields and
// tables they read here, so that "create" and "add what is missing" cannot drift apart.

#include "platform/db/Schema.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace EsquemaFicheiros {

// The core tables of a new budget file, in creation order, each with its fields in order.
const std::vector<db::TableDef> &TabelasOrcamento();
// Their relations, in creation order.
const std::vector<db::RelationDef> &RelacoesOrcamento();

// Tables that older budget files lack and are given later.
const db::TableDef &TabelaMedicoes();
const db::TableDef &TabelaFavoritos();
// The margin of each chapter, keyed by the heading's Artigos.ID in Artigo (older files kept the
// rows by position, without Artigo).
const db::TableDef &TabelaMargensCapitulos();
// The weekly plan of the work: the look-ahead rows (PlanoSemanasA) and the rows of the week's own
// plan (PlanoSemanaB), every week's rows side by side, a week known by the text of its Monday in
// Data ("dd-mm-yyyy"). The weekly-plan window adds both when the file lacks them.
const db::TableDef &TabelaPlanoSemanasA();
const db::TableDef &TabelaPlanoSemanaB();

// The register of the price consultations of a budget in tender phase; older files have it
// without utilizador, the last field, or not at all.
const db::TableDef &TabelaControleConsultas();
// The lines a new register starts with.
constexpr int LinhasIniciaisControleConsultas = 300;

// The fields of Artigos that budget files made by older versions lack, in groups as each upgrade
// adds them (the group's name is its first field).
const std::vector<QStringList> &CamposAcrescentadosArtigos();

// The fields of Actividades that budget files and price databases made by older versions lack, in
// the order the upgrade adds them (to ROActividades too, where the file has it). TextoLongo is an
// activity's whole text where its name, cut at its field's length, cannot hold it; Null otherwise.
const std::vector<QString> &CamposAcrescentadosActividades();

// The seven fields the article list adds to Artigos when it opens a budget; ROArtigos and
// TMArtigos are created with them.
const std::vector<db::FieldDef> &CamposListaArtigos();
// The index on Artigos.Bold the list adds with its planning fields.
const db::IndexDef &IndiceBoldArtigos();
// The table of measurement files of the budget, and the printout notes of a budget or a price
// database (the list adds both to older files), with the notes' default texts.
const db::TableDef &TabelaFicheirosAutos();
const db::TableDef &TabelaNotas();
QString CabecalhoNotasPorOmissao();
QString RodapeNotasPorOmissao();

// The six tables of a chapter plan in the budget file, in the order the plan creates them:
// SubTarefas, RecursosPlaneamento, TarefasRecursos, Sucessoras, ComprasPlaneamento,
// TarefasCompras. A plan version keeps copies of them (and of Artigos) under names of its own.
const std::vector<db::TableDef> &TabelasPlaneamento();
// The field of TarefasRecursos that older files lack.
const db::FieldDef &CampoPermanente();

// The re-budgeting set (a copy of the core tables but Propriedades) and its relations.
const std::vector<db::TableDef> &TabelasReorcamentacao();
const std::vector<db::RelationDef> &RelacoesReorcamentacao();
// The sale total the re-budgeting start adds to ROArtigos once its rows are copied.
const db::FieldDef &CampoPVenda();
// The core table each re-budgeting table copies, in the order the copy must run (parents first).
const std::vector<std::pair<QString, QString>> &CopiasReorcamentacao();

// The extra-works set; it has no relations.
const std::vector<db::TableDef> &TabelasTrabalhosAMais();
// The register of extra-works proposals, made with the set when a budget first lists them.
const db::TableDef &TabelaTrabalhosAMais();

// The comparison-map tables, whole: every field and index with where it comes from. A new
// budget gets the base part; the map schema check adds the rest, to new and older files alike,
// through its creators: a table creator makes its table with the fields marked comTabela, a field
// creator adds to existing tables the fields that name it, each in the table's own order.
struct CampoMapa
{
    db::FieldDef def;
    bool base = true;       // made with every new budget
    bool comTabela = false; // made by the check's creator of its table
    QString criador;        // the check's creator that adds it to an existing table; empty: none
};
struct IndiceMapa
{
    db::IndexDef def;
    bool base = true; // false: a composite the check adds
};
struct TabelaMapa
{
    QString nome;
    bool base = true; // made with every new budget
    QString criador;  // the check's creator of the table; empty: the check never makes it
    std::vector<CampoMapa> campos;
    std::vector<IndiceMapa> indices;
};
const std::vector<TabelaMapa> &DefinicaoMapasComparativos();
const TabelaMapa &TabelaMapaComparativo(const QString &nome);

// The base part: the seven tables of a new budget with their fields and single-field indexes.
// They have no relations.
const std::vector<db::TableDef> &TabelasMapasComparativos();
// One table of the base part.
db::TableDef TabelaMapaBase(const TabelaMapa &tabela);

// The price database.
const std::vector<db::TableDef> &TabelasBaseDados();
// The clause templates of orders, one row, the last of the price database's tables.
const db::TableDef &TabelaLayout();
const std::vector<db::RelationDef> &RelacoesBaseDados();

// The definition of one table or field of the lists above; throws the layer's error when absent.
const db::TableDef &Tabela(const std::vector<db::TableDef> &tabelas, const QString &nome);
const db::FieldDef &Campo(const db::TableDef &tabela, const QString &nome);

} // namespace EsquemaFicheiros
