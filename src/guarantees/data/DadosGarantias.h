#pragma once

// The guarantees the firm gave its clients, read from and written to the cost-control database:
// the works with their guarantee sums and state, the guarantee list, the guarantor entities, the
// cash each client retains while a work runs, and the saving of one guarantee with its year's
// change. No widgets: the windows of the area call these.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace DadosGarantias {

// A guarantee counts as cash when its entity's name holds "dinheiro" in lower case.
bool EmDinheiro(const QString &entidade);

// The cash a client retains: 5 % or 10 % of the work's invoicing, nothing for any other rate.
double Retencao(double faturacao, double percentagem);

// A work of the guarantees' works list, with the sums of its guarantees (active or not).
struct Obra
{
    QString ref;
    db::Value nobra;
    QString obra;
    db::Value rececaoProvisoria;
    QString observacoes;
    bool aguardaVistoria = false;
    bool aguardaReducao = false;
    double retencao = 0;  // the rate retained while the work runs
    double inicial = 0;   // sum of the initial values
    double aberto = 0;    // sum of the current values
    double dinheiro = 0;  // sum of the current values of the cash guarantees
};

// The works ordered by reference: all of them, or only those not marked finished. One query.
std::vector<Obra> Obras(db::Database &base, bool todas);

// A work holding a retention: its code and rate, by reference.
struct ObraRetencao
{
    QString obra;
    double retencao = 0;
};
std::vector<ObraRetencao> ObrasComRetencao(db::Database &base);

// The invoicing totals of a set of works, read once for all of them.
struct Faturacao
{
    enum class Estado {
        Lida,        // every total read
        SemPasta,    // the outside program's folder is not set: every total 0, nobody asked
        Inacessivel, // the folder could not be reached: every total 0
        Falhou       // the postings could not be read: no total is known (erro says why)
    };
    Estado estado = Estado::Lida;
    QString erro;
    QHash<QString, double> totais; // by the work's code as given

    // The work's total; nothing when it could not be read.
    std::optional<double> total(const QString &obra) const;
};

// Whether the outside program's company file, not there at first, can be reached after all: the
// window asks the user whether to try again.
using TentaAcesso = std::function<bool(const QString &ficheiro)>;

// Each work's credits over the outside program's client postings, read once for every work, as
// the guarantees read them (GarantiasObra::OpcoesFaturacao). The folder is checked once, tried
// again as tentaAcesso says (without it, a folder not there is unreachable); pastaEmpresa empty
// reads nothing.
Faturacao LeFaturacao(const QString &pastaEmpresa, db::Database &base, const QStringList &obras, const TentaAcesso &tentaAcesso);

// The retention of every work that holds one, by reference: nothing for a work whose invoicing
// could not be read (erro then says why).
struct Retencoes
{
    std::vector<std::pair<QString, std::optional<double>>> obras;
    QString erro;
};
Retencoes LeRetencoes(const QString &pastaEmpresa, db::Database &base, const TentaAcesso &tentaAcesso);

// A line of the guarantee list.
struct Garantia
{
    qint64 id = 0;
    QString numero;
    QString entidade;
    std::optional<QDate> data;
    QString obra;
    double inicial = 0;
    double atual = 0;
    bool ativa = false;
};

// The guarantees by date, earliest first (then by Id): the active ones, or all.
std::vector<Garantia> Garantias(db::Database &base, bool todas);
// One guarantee; nothing when it is not there.
std::optional<Garantia> LeGarantia(db::Database &base, qint64 id);

// A guarantor entity with the sum of the current values of the guarantees under its name
// (names compared as the database compares texts); nothing when it has none.
struct Entidade
{
    qint64 id = 0;
    QString entidade;
    QString obs;
    std::optional<double> soma;
};

// The entities in table order. One query.
std::vector<Entidade> Entidades(db::Database &base);
// One entity, without its sum; nothing when it is not there.
std::optional<Entidade> LeEntidade(db::Database &base, qint64 id);
// Every entity name, in table order, for the editors' lists.
QStringList NomesEntidades(db::Database &base);
qint64 InsereEntidade(db::Database &base, const QString &nome);
// Stores what changed of an entity from `lida` (as the editor read it), only while each field
// still holds what was read; Gone when the entity is no longer there.
db::SaveResult GravaEntidade(db::Database &base, const Entidade &lida, const QString &nome, const QString &obs);

// What the guarantee editor saves: the boxes its user changed. An item left out keeps the
// stored one.
struct Edicao
{
    std::optional<QString> numero;
    std::optional<QString> entidade;
    std::optional<QDate> data;
    std::optional<double> inicial;
    std::optional<double> atual;
    std::optional<bool> ativa;
};

struct Gravacao
{
    qint64 id = 0;                    // the guarantee saved
    bool desativacaoRecusada = false; // unticked while its current value is not 0: kept active
    db::SaveResult resultado;         // why nothing was written, when it was not saved
};

// Saves a guarantee and its year's change in one transaction: id 0 adds a guarantee of obra, else
// only the items changed from `lida` (the guarantee as the editor read it) are written, and only
// while each still holds what was read (Conflict otherwise; Gone when the guarantee is no longer
// there: nothing is written either way). The year's row (ano, guarantee) is found or added; its
// increase grows by the change of the initial value, and its decrease, when the year had an
// increase before this save, by the fall of the current value, each from the values stored.
Gravacao GravaGarantia(db::Database &base, qint64 id, const QString &obra, const Garantia &lida, const Edicao &edicao, int ano);

// A year's change of one guarantee, as stored.
struct Ano
{
    double valorMais = 0;
    double valorMenos = 0;
};
std::optional<Ano> LeAno(db::Database &base, qint64 garantia, int ano);

} // namespace DadosGarantias
