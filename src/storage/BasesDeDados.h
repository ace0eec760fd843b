#pragma once

// The budget file and the price database: their creation, the tables and fields later versions
// add to older files, and their repair and compaction. Creators, upgrades and table sets each run
// in one transaction: they complete or leave the file as it was, and a refused step reaches the
// caller as the layer's error (db::DbError). Repair and compaction give what the user is to be told.

#include "common/MensagensUtilizador.h"
#include "platform/db/Database.h"

namespace BasesDeDados {

// A new budget file at CaminhoOrcamento, which must not exist: today's whole layout (the core
// tables with their indexes and relations, and every table, field and index the upgrades and the
// windows give an older file: the measurements, favourites, chapter margins, comparison maps,
// extra works, printout notes and the article list's fields), so that opening it changes nothing;
// and the defaults of a new budget (which read the price database at CaminhoBaseDados). The file
// appears complete or not at all, and is left closed; DbOrcamento and DbBaseDados are not touched.
void CriarOrcamento();
// The same at caminho, its defaults read from the price database at caminhoBaseDados: a budget
// made beside the one open, the globals left as they are.
void CriarOrcamento(const QString &caminho, const QString &caminhoBaseDados);

// A budget is known by its own tables: those of a new budget, which every older layout had too.
// A measurement file, another program's database or an empty one lacks some.
bool ReconheceOrcamento(db::Database &ficheiro);

// The defaults of a new budget, written into the file being built.
void CriarPrecoDirectoInicial(db::Database &novo);
void CriarLinhasPropriedades(db::Database &novo);
// Copies the names of the price database's groups, in its stored order; the budget gives them
// numbers of its own.
void CopiarGruposBaseDados(db::Database &novo);
// The printout notes: in a price database with their default texts; in a budget copied from the
// price database's first ones (the defaults when it has none or is not open).
void CriarNotasBaseDados(db::Database &baseDados);
void CriarNotasOrcamento(db::Database &orcamento, const db::Database &baseDados);

// Upgrades of an older budget file open for writing in DbOrcamento. Each adds its fields at the
// end of Artigos, or its table, and refuses one that is already there.
void AdicionarCampoRevisao();
void AdicionarCampoObservacoes();
void AdicionarCamposQuantidadeEO();
void AdicionarCamposPlano();
void AdicionarCampoPlanoIdArt();
void CriarTabelaMedicoes();
// The fields an older Actividades lacks (EsquemaFicheiros::CamposAcrescentadosActividades), added
// to it and, where the file has it, to ROActividades, in one transaction: in a budget or in a
// price database alike. FaltamCamposActividades: some table lacks one.
bool FaltamCamposActividades(db::Database &base);
void AdicionarCamposActividades(db::Database &base);
// Table MargensCapitulos, or its key field Artigo on an older one.
void CriarTabelaMargensCapitulos(db::Database &orcamento);
// Table ControleConsultas with its blank numbered lines, or its field utilizador on an older one;
// one transaction.
void CriarTabelaControleConsultas(db::Database &orcamento);
// The file lacks the table or its field utilizador.
bool FaltaControleConsultas(db::Database &orcamento);
// Creates Favoritos; a Favoritos of the older layout is rebuilt in the current one with its
// rows kept.
void CriarTabelaFavoritos();
// Favoritos is there in the older layout (its paths as short text).
bool FavoritosFormatoAntigo(db::Database &orcamento);

// The re-budgeting tables and their relations, through a connection of their own to the budget
// at CaminhoOrcamento. Refused on a locked budget.
void CriarTabelasReorcamentacao();
// Fills the re-budgeting tables from the core ones of DbOrcamento, field by field by name, each
// row keeping its ID, then adds the sale total pvenda to ROArtigos.
void CopiarDadosReorcamentacao();
// The extra-works tables (no relations), through a connection of their own to the budget.
void CriarTabelasTrabalhosAMais();
// Whichever of the proposals' register and the extra-works tables the budget still lacks, in one
// transaction; refused on a locked budget.
void CriarTabelaTrabalhosAMais();
// The comparison-map tables in their first form, in DbOrcamento, which must have none of them.
void CriarTabelasMapasComparativos();

// A new price database at CaminhoBaseDados, which must not exist, with its one initial group, the
// order clause templates and the printout notes; complete or not at all, and left closed.
void CriarBaseDados();
// Gives a price database just opened what older files lack (the order clause templates, the
// activities' long texts). A
// read-only file, or one that refuses the write, is left as it was: its readers then use their
// defaults.
void CompletaBaseDados(db::Database &baseDados);

// What a repair found and did.
enum class ResultadoReparacao {
    Intacto,       // the file was sound: nothing to do
    Reparado,      // damaged: what could be read is in a new file at the path, the old one kept beside it
    Irrecuperavel, // damaged beyond reading: left as it was
    EmUso,         // open elsewhere: not touched
};

// Repair and compaction of the open budget (DbOrcamento at CaminhoOrcamento) or price database
// (DbBaseDados at CaminhoBaseDados). A file open elsewhere is refused with a message; afterwards
// the file is open again in its handle, in the mode it had. Compaction rewrites the file in
// place, all or nothing; it answers whether it was done. avisos receives, in order, what the
// window then tells the user: why it was refused or failed, what a repair recovered.
ResultadoReparacao RepararOrcamento(MensagensUtilizador::Mensagens &avisos);
bool CompactarOrcamento(MensagensUtilizador::Mensagens &avisos);
ResultadoReparacao RepararBaseDados(MensagensUtilizador::Mensagens &avisos);
bool CompactarBaseDados(MensagensUtilizador::Mensagens &avisos);

} // namespace BasesDeDados
