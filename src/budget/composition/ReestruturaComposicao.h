#pragma once

// The commands that change the structure of an article's composition rather than one value:
// duplicating a resource or an activity, exploding the article's only activity, turning the whole
// composition into a new activity, and pricing the article from its own text as a subcontract or
// as a material with labour. Each runs in one transaction on the budget: it completes or leaves
// the file as it was, and throws (the layer's error, or CicloRecusado) otherwise.
//
// The table set is the editor's: resources, activities and their links from the set's tables
// (RO… while re-budgeting and for extra works), the article's links from the article set (TM…
// for extra works). Groups always come from Grupos.

#include "budget/engine/MotorPrecos.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace ReestruturaComposicao {

// A link that would make an activity contain itself: texto is the message's number (1042 a direct
// loop, 1049 through one activity, 1050 through several).
class CicloRecusado : public std::runtime_error
{
public:
    explicit CicloRecusado(int texto) : std::runtime_error("loop"), texto(texto) {}
    int texto;
};

// The article's texts as stored, read by its ID.
struct TextoArtigo
{
    QString art, descricao, unidade;
};
TextoArtigo LeArtigo(db::Database &base, TabelasOrcamento::Conjunto conjunto, qint64 artigo);

// The ID of a group named exactly "n/a", wherever it stands among the groups; one is added (to
// ROGrupos too, with the same ID, while the re-budgeting set exists) when there is none. Runs in
// the caller's transaction.
qint64 GaranteGrupoNA(db::Database &base);

// The name of a resource made from the article's text: the reference without its level marks,
// " - " and the description in lower case without its supply phrases, cut to tamanho.
QString NomeDoTexto(const TextoArtigo &texto, int tamanho);

// A copy of the resource of the article's resource link (ID ligacao), named with " (c)", dated
// today, linked to the article beside the original at the same quantity. Returns the new link's ID.
qint64 DuplicaRecurso(db::Database &base, TabelasOrcamento::Conjunto conjunto, qint64 artigo, qint64 ligacao);

// A copy of the activity of the article's activity link (ID ligacao), named with " (c)", with the
// same first-level composition, replacing it in this article only: the old link stays at quantity
// 0 and the copy takes its quantity. Returns the new link's ID.
qint64 DuplicaActividade(db::Database &base, TabelasOrcamento::Conjunto conjunto, qint64 artigo, qint64 ligacao);

// Replaces the article's activity link (ID ligacao) by the activity's components, each at its
// quantity times the activity's quantity in the article, so that the article's cost stays.
void ExplodeActividade(db::Database &base, TabelasOrcamento::Conjunto conjunto, qint64 artigo, qint64 ligacao);

// A new activity in the "n/a" group, named " ref -description" (with " (2)" added while a name of
// nomesLinhas matches), with the article's unit, made of the article's former activities and
// resources at their quantities; the article then holds it alone at quantity 1. Returns its ID.
qint64 TransformaEmActividade(db::Database &base, TabelasOrcamento::Conjunto conjunto, qint64 artigo,
                              const QStringList &nomesLinhas);

// A subcontract resource named after the article, in the trade group its description points to
// ("n/a" when none or when the budget lacks that group), price 0, dated today, linked at quantity 1.
// Returns the new resource's ID.
qint64 CriaSubempreitada(db::Database &base, TabelasOrcamento::Conjunto conjunto, qint64 artigo);

// The saved favourite labour: the IDs text, and the budget path and table set it was saved for.
struct Favoritos
{
    QString lista, caminho, conjunto;
};
// The name a table set is saved under with the favourites.
QString NomeConjunto(TabelasOrcamento::Conjunto conjunto);

// A material named after the article (group as for the subcontract; the "n/a" group exists
// afterwards in any case), price 0, dated today, at quantity 1, and labour beside it at quantity
// 1: the favourites when they were saved for this budget (caminhoOrcamento) and set, else every
// labour resource of the set. Only labour of the set not yet in the article is linked. Returns the
// material's ID.
qint64 CriaMaterial(db::Database &base, TabelasOrcamento::Conjunto conjunto, qint64 artigo, const Favoritos &favoritos,
                    const QString &caminhoOrcamento);

} // namespace ReestruturaComposicao
