#pragma once

// The comparison-map register without its window: the maps of a budget file read for the list,
// and the writes the register and the map editor make (new map, rename, group, removal, copy).
// Every write that spans several statements is one transaction; nothing here asks or draws.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QString>

#include <optional>
#include <stdexcept>
#include <vector>

namespace RegistoMapasComparativos {

// The name reserved for the budget's price versions: never listed.
inline constexpr const char *NomeVersoes = "VERSOES";
// Map IDs above this one are extra-works references; their reports are not the register's.
inline constexpr qint64 UltimoIdMapa = 1000;
// The longest map name the file takes.
inline constexpr int ComprimentoNome = 250;

// A state column of the purchase-control mode.
enum class Estado { Nada, EmCurso, Feito };

struct LinhaRegisto
{
    qint64 id = 0;
    std::optional<qint64> grupo; // as stored; none for Null
    QString nome;
    bool concluido = false;      // Null reads false
    bool arquivado = false;
    int propostas = 0;
    bool adjudicada = false;     // one of its proposals is awarded
    QString fornecedor;          // the awarded supplier shown: nomeempresa when stored, else the awarded proposal
    bool comConteudo = false;    // it has articles or additional lines
    bool tipoDefinido = false;
    std::optional<QString> pasta; // none: no folder chosen
    int consultas = 0;           // consultations naming a supplier
    std::optional<double> somaAutos; // none: no report table
    double faturas = 0, adjudicacao = 0, orcamentado = 0; // as stored

    Estado estadoPasta() const { return pasta ? Estado::Feito : Estado::Nada; }
    Estado estadoMapa() const;
    Estado estadoEncomenda() const;
    Estado estadoAutos() const;
    // Awarded for the order and reports: content and an awarded proposal.
    bool mapaAdjudicado() const { return estadoMapa() == Estado::Feito; }
};

// The listed maps in the register's order: not archived first, open before concluded, then group
// ID and name. Archived maps only with arquivados; never the versions map.
std::vector<LinhaRegisto> Carrega(db::Database &orcamento, bool arquivados, bool modoObras);

// The file's groups in ID order: (ID, nome).
std::vector<std::pair<qint64, QString>> Grupos(db::Database &orcamento);

// "base", then "base (2)", "base (3)": the first name no map holds.
QString NomeNovoMapa(db::Database &orcamento, const QString &base);
// Adds a map (not concluded, not archived) in group grupo (none stores Null); answers its ID.
qint64 CriaMapa(db::Database &orcamento, const QString &nome, std::optional<qint64> grupo);

// The map as the register read it (its name, group and folder), to save a change against.
db::LoadedRecord MapaLido(const LinhaRegisto &mapa);
// Gives every map of mapas the name through the shared save, each against what the register read
// of it, in one transaction: a map another user renamed or removed meanwhile renames none, and the
// answer names it. A failure of the file renames none either.
db::SaveResult Renomeia(db::Database &orcamento, const std::vector<LinhaRegisto> &mapas, const QString &nome);
// Moves the map into group grupo, or gives it the folder, against what the register read of it.
db::SaveResult MudaGrupo(db::Database &orcamento, const LinhaRegisto &mapa, qint64 grupo);
db::SaveResult MudaPasta(db::Database &orcamento, const LinhaRegisto &mapa, const QString &pasta);

// A map removed while a window still works on it (by another user, say): nothing was written.
class MapaDesaparecido : public std::runtime_error
{
public:
    MapaDesaparecido() : std::runtime_error("The comparison map no longer exists.") {}
};
// Throws MapaDesaparecido when the file has no map of that ID; called inside the transaction of a
// write, so that no row is added for a map that is gone.
void ExigeMapa(db::Database &orcamento, qint64 id);
// What the map windows tell of a write that failed: the map being gone, or the changes not saved
// with the layer's detail.
QString TextoFalhaEscrita(const std::exception &erro);

// Whether the map carries invoices or measured quantities: such a map is archived, not removed.
bool TemMovimento(db::Database &orcamento, qint64 id);
enum class Remocao { Removido, ComMovimento, Desaparecido };
// Removes the map its user confirmed and its rows in every map table, in one transaction; the
// map is looked at again inside it, so one that gained invoices or measured quantities meanwhile,
// or is gone, removes nothing.
Remocao Remove(db::Database &orcamento, qint64 id);

// Whether a name suffix may also name a file: no path separators, reserved characters, ".." or
// control characters.
bool SufixoValido(const QString &sufixo);

struct ResultadoCopia
{
    qint64 novoId = 0;
    QString marcador;        // the marker file written, empty when none
    bool marcadorFalhou = false;
};

// Copies map origem into a new map "nomeinicial sufixo" of group grupo: the row and its contents
// in one transaction (lines before their prices; one proposal per name; none awarded; every row
// tagged with origem). marcadorInicial is the marker file the program started from, or empty;
// when given and it stands for origem, the copy's marker goes beside it after the commit. Throws
// the layer's error with the file left as it was; an invalid suffix or name is the caller's to
// refuse first.
ResultadoCopia CopiarMapaComparativo(db::Database &orcamento, qint64 origem, std::optional<qint64> grupo,
                                     const QString &nomeinicial, const QString &sufixo,
                                     const QString &marcadorInicial = {}, qint64 mapaInicial = 0);

// The name of the copy's marker: "<stem> <suffix>.mcp" beside the starting one.
QString NomeMarcadorCopia(const QString &marcadorInicial, const QString &sufixo);

} // namespace RegistoMapasComparativos
