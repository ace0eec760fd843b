#pragma once

// What the two association pickers of a comparison map read and write: every budget line with
// its sale price and the maps holding it, the budget's resources of one type with the quantity
// the whole budget uses, and the writes that take lines or resources into a map. Prices come
// from the one pricing engine on the budget's own tables, the set the map editor shows. Nothing
// here draws or asks anything; each write is one transaction.

#include "budget/engine/MotorPrecos.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace AssociacaoMapa {

struct LinhaArtigo
{
    qint64 id = 0;
    qint64 ordem = 0;
    int capitulo = 0;     // the level (number of "»" before the code)
    bool bold = false;    // a chapter row
    QString art, descricao, unidade;
    std::optional<double> quantidade; // none when missing or 0
    // Unit cost in escudos; none when a loop in the sub-activities leaves the line without one.
    std::optional<double> custo;
    double precoVenda = 0; // display currency, rounded; 0 when the cost is 0 or unknown
    QString precoDirecto;  // the name of the line's direct-price category
    QStringList mapas;     // the names of the maps holding the line, this one included
    bool noMapa = false;   // this map holds it
};

struct ArtigosOrcamento
{
    std::vector<LinhaArtigo> linhas; // budget order
    std::vector<MotorPrecos::Ciclo> ciclos;
};

// Every budget line for map mapa.
ArtigosOrcamento CarregaArtigos(db::Database &orcamento, qint64 mapa);

// Whether other maps are associated with map mapa (it then takes no articles).
bool TemMapasAssociados(db::Database &orcamento, qint64 mapa);

struct ResultadoSeleccao
{
    int adicionadas = 0;
    int removidas = 0; // lines taken out (each with every row the map held for it)
};
// Stores the ticks its user changed (escolhidas, one flag per entry of linhas, against each line's
// noMapa as read), as the file stands now: a line ticked that the map lacks is added with its
// purchase fields (the budget's quantity, unit cost in the display currency, code, description
// and unit); a line unticked loses every row the map holds for it. A line left as read is not
// touched, whatever another user did to it meanwhile. One transaction.
ResultadoSeleccao GravaSeleccao(db::Database &orcamento, qint64 mapa, const std::vector<LinhaArtigo> &linhas,
                                const std::vector<bool> &escolhidas);

struct LinhaRecurso
{
    qint64 id = 0;
    qint64 grupo = 0;
    QString nomeGrupo, nome, unidade;
    int tipo = 0;
    // Used by the whole budget; none when a loop in the compositions makes it unknown.
    std::optional<double> quantidade = 0.0;
    std::optional<double> preco;       // escudos; none when the resource has no price
};
// The resources whose budget quantity the loops make unknown: those of the activities on a loop
// the articles reach and of every activity such an activity holds at any depth.
std::unordered_set<qint64> RecursosEmCiclo(db::Database &orcamento, const std::vector<MotorPrecos::Ciclo> &ciclos);
// The resources of type tipo by group and name, with the quantities given (resource -> quantity);
// those of semQuantidade get none.
std::vector<LinhaRecurso> CarregaRecursos(db::Database &orcamento, int tipo, const std::unordered_map<qint64, double> &quantidades,
                                          const std::unordered_set<qint64> &semQuantidade = {});

// One picked resource as the picker hands it over: the figures as shown.
struct RecursoEscolhido
{
    qint64 id = 0;
    int tipo = 0;
    QString nome, unidade;
    double quantidade = 0; // two decimals
    double preco = 0;      // display currency, DecimaisMoeda decimals; 0 when it has none
};
// The picked resources as the picker's property carries them to the editor, and back.
QVariantList ParaVariantes(const std::vector<RecursoEscolhido> &recursos);
std::vector<RecursoEscolhido> DeVariantes(const QVariantList &lista);

// Adds one additional line per resource at place (ordem, artigoID) of the map, each pushing the
// lines of its group from that place on one step up, so that they show in the picked order.
// One transaction.
void AssociaRecursos(db::Database &orcamento, qint64 mapa, qint64 ordem, qint64 artigoID,
                     const std::optional<qint64> &mapaUnido, const std::vector<RecursoEscolhido> &recursos);

} // namespace AssociacaoMapa
