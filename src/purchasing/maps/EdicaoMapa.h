#pragma once

// The writes of the comparison-map editor: one typed field of a map row, one proposal's price,
// the additional-line commands and the map's header on closing. Each runs in one transaction and
// writes only what it names, so a failure leaves the file as it was; a write for a map that is
// gone throws RegistoMapasComparativos::MapaDesaparecido and writes nothing. A typed field, price
// or observation and the header are saved through the shared save, against what the window read:
// another user's change of the same field meanwhile, or its record deleted, is answered and
// nothing is written. Nothing here asks anything.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace EdicaoMapa {

// Which record a body row stands for.
struct LinhaMapa
{
    bool adicional = false;
    qint64 registoID = 0; // the row's own record (map article or line), by its ID
    qint64 artigoID = 0;  // a map article: its budget article, which keys its prices
    qint64 linhaID = 0;   // an additional line: its ID, which keys its prices
    // Its record's fields as the window read them (by their names in the table): what a save
    // compares with.
    std::vector<std::pair<QString, db::Value>> guardados;
};

// A proposal's price record for a row as the window read it, for the field a save writes (its
// price or its observation): the record that gave what the window shows (0: none was there) and
// that field as stored.
struct PrecoLido
{
    qint64 registo = 0;
    db::Value valor;
};

enum class Campo {
    Art, Descricao, Unidade,                     // an additional line's own texts
    ArtigoCompra, DescricaoCompra, UnidadeCompra, // purchase texts of every row
    QuantidadeComp, PrecoComp, QuantidadeCompra,  // purchase numbers of every row
};

// The longest text a field takes; 0 sets no limit. A line's unit keeps five characters.
int Comprimento(Campo campo);
// The field's name in the row's table.
QString NomeCampo(Campo campo);

// Stores a text field of the row; an empty text is stored as one space, as the map keeps nothing.
db::SaveResult GravaTexto(db::Database &orcamento, qint64 mapa, const LinhaMapa &linha, Campo campo, const QString &texto);

// Stores a number field of the row. With segueQuantidadeCompra, a QuantidadeComp that differs
// from the one read also becomes the row's QuantidadeCompra (the priced quantity follows while it
// has none of its own).
db::SaveResult GravaNumero(db::Database &orcamento, qint64 mapa, const LinhaMapa &linha, Campo campo, double valor,
                           bool segueQuantidadeCompra = false);

// Stores proposal empresa's unit price of the row, adding its price record when there is none.
// Every record of the proposal for the row takes it. A row removed from the map meanwhile is gone.
db::SaveResult GravaPreco(db::Database &orcamento, qint64 mapa, const LinhaMapa &linha, const PrecoLido &lido,
                          const QString &empresa, double preco);

// Stores proposal empresa's observation on the row, adding its price record (without a price)
// when there is none; an empty observation adds no record.
db::SaveResult GravaObservacao(db::Database &orcamento, qint64 mapa, const LinhaMapa &linha, const PrecoLido &lido,
                               const QString &empresa, const QString &obs);

// The answer to "how many lines": nothing when cancelled, empty or not a number; else brought
// into 1..10, a fraction to the nearest whole number and a half to the even one.
std::optional<int> NumeroLinhas(const std::optional<QString> &resposta);

// Appends quantas lines to the group (mapa, ordem) from ArtigoID artigoID on, one after another.
void AcrescentaLinhas(db::Database &orcamento, qint64 mapa, qint64 ordem, qint64 artigoID, int quantas);
// Inserts quantas lines at ArtigoID artigoID of the group (mapa, ordem), each in the same place.
void InsereLinhas(db::Database &orcamento, qint64 mapa, qint64 ordem, qint64 artigoID,
                  const std::optional<qint64> &mapaUnido, int quantas);
// Deletes the map's line of that ID; false when there is none. Its prices stay.
bool EliminaLinha(db::Database &orcamento, qint64 mapa, qint64 linhaID);

// The header fields of a map as stored.
struct Cabecalho
{
    bool existe = false;
    std::optional<double> valoradjudicacao;
    std::optional<double> valororcamentado;
    QString nomeempresa; // empty when none
    // The three fields as the file gave them: what the closing's save compares with.
    std::vector<std::pair<QString, db::Value>> guardados;
};
Cabecalho LeCabecalho(db::Database &orcamento, qint64 id);

// Whether a computed amount replaces the stored one: never when it is 0, without asking when none
// is stored, and after a question when the two differ at whole units.
enum class Decisao { Manter, Gravar, Perguntar };
Decisao DecideValor(const std::optional<double> &guardado, double novo);
// The same for the awarded company's name, compared exactly.
Decisao DecideNome(const QString &guardado, const QString &novo);

// What the closing writes; a value left empty stays as stored. The flags are given only when the
// user changed them in the window.
struct GravacaoCabecalho
{
    std::optional<bool> concluido;
    std::optional<bool> arquivado;
    std::optional<double> valoradjudicacao;
    std::optional<double> valororcamentado;
    std::optional<QString> nomeempresa;
};
// Saves the header against what the window read: the flags as it showed them and the amounts and
// company as lido holds them (read as the closing began).
db::SaveResult GravaCabecalho(db::Database &orcamento, qint64 id, bool concluidoMostrado, bool arquivadoMostrado,
                              const Cabecalho &lido, const GravacaoCabecalho &g);

} // namespace EdicaoMapa
