/*
 * Reads and writes the guarantee tables and joins them with invoicing totals taken from the
 * outside program's tables. The readers take columns by position, so a SELECT list and the code
 * that reads it must change together. LeRetencoes chains ObrasComRetencao, LeFaturacao and
 * Retencao. GravaGarantia runs garantiasGrava under a retry; that function starts from what the
 * editor read, saves the guarantee and brings its year's row up to date from values read in the
 * same save. No state is kept between calls.
 */
#include "guarantees/data/DadosGarantias.h"

#include "costcontrol/data/CreditosObra.h"
#include "costcontrol/data/GarantiasObra.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "firm/TabelasExternas.h"
#include "platform/db/RowReader.h"
#include "platform/fs/StoredPath.h"
#include "platform/xbase/Comparison.h"
#include "platform/xbase/KeySums.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/XbaseError.h"

#include <QDebug>
#include <QFileInfo>

namespace DadosGarantias {

namespace {

std::optional<QDate> garantiasDia(const db::RowReader &r, int i)
{
    // An invalid day becomes nullopt, so callers meet one form of missing date and never an
    // invalid QDate.
    const QDate d = r.toDay(i);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

Garantia garantiaDaLinha(const db::RowReader &r)
{
    Garantia g;
    g.id = r.toLong(0);
    g.numero = r.toText(1);
    g.entidade = r.toText(2);
    g.data = garantiasDia(r, 3);
    g.obra = r.toText(4);
    g.inicial = r.toDouble(5);
    g.atual = r.toDouble(6);
    g.ativa = r.toBool(7);
    return g;
}

// The order is a contract with garantiaDaLinha, which reads these columns by index 0 to 7; a
// column put in the middle shifts the ones after it. Callers add their own WHERE and ORDER BY.
const char *const kGarantiasCampos = "SELECT ID, numero, entidade, data, obra, valorinicial, valoratual, ativa FROM garantias";

} // namespace

bool EmDinheiro(const QString &entidade)
{
    // Part of the name is enough, but the case must match: "em dinheiro" counts, "Dinheiro" does
    // not. The query in Obras makes the same test with instr, so the two must change together.
    return entidade.contains(QLatin1String("dinheiro"), Qt::CaseSensitive);
}

double Retencao(double faturacao, double percentagem)
{
    // The rate is a percentage compared exactly: 20000 at 5 gives 1000 and at 10 gives 2000, while
    // 7.5 or 0.05 gives 0.
    if (percentagem == 5)
        return faturacao * 0.05;
    if (percentagem == 10)
        return faturacao * 0.1;
    return 0;
}

std::vector<Obra> Obras(db::Database &base, bool todas)
{
    // The sums come grouped by work in the same query; a work's cash sum uses the case-sensitive
    // instr, as the cash rule asks.
    QString sql = QStringLiteral(
        "SELECT o.ref, o.nobra, o.obra, o.rececaoprovisoria, o.garantiasOBS, o.aguardavistoria, o.aguardareducao, "
        "o.retencaoobraemcurso, g.inicial, g.aberto, g.dinheiro FROM Obras o LEFT JOIN "
        "(SELECT obra, SUM(valorinicial) AS inicial, SUM(valoratual) AS aberto, "
        "SUM(CASE WHEN instr(entidade, 'dinheiro') > 0 THEN valoratual ELSE 0 END) AS dinheiro "
        "FROM garantias GROUP BY obra) g ON g.obra = o.obra");
    // COALESCE lets a work whose mark is null count as not finished; NOT on a bare null would drop
    // it from the list.
    if (!todas)
        sql += QStringLiteral(" WHERE NOT COALESCE(o.naotemgarantiaativa, FALSE)");
    sql += QStringLiteral(" ORDER BY o.ref, o.ID");
    std::vector<Obra> obras;
    db::RowReader r(base, sql);
    while (r.next()) {
        Obra o;
        o.ref = r.toText(0);
        o.nobra = r.value(1);
        o.obra = r.toText(2);
        o.rececaoProvisoria = r.value(3);
        o.observacoes = r.toText(4);
        o.aguardaVistoria = r.toBool(5);
        o.aguardaReducao = r.toBool(6);
        o.retencao = r.toDouble(7);
        // The LEFT JOIN keeps works without guarantees, and for those the three sums arrive as
        // null.
        o.inicial = r.toDouble(8);
        o.aberto = r.toDouble(9);
        o.dinheiro = r.toDouble(10);
        obras.push_back(std::move(o));
    }
    return obras;
}

std::vector<ObraRetencao> ObrasComRetencao(db::Database &base)
{
    std::vector<ObraRetencao> obras;
    // A null rate fails the comparison too, so it leaves the work out. Rates other than 5 and 10
    // are still listed, and Retencao later gives 0 for them.
    db::RowReader r(base, QStringLiteral("SELECT obra, retencaoobraemcurso FROM Obras WHERE retencaoobraemcurso > ? "
                                         "ORDER BY ref, ID"),
                    {0.0});
    while (r.next())
        obras.push_back({r.toText(0), r.toDouble(1)});
    return obras;
}

std::optional<double> Faturacao::total(const QString &obra) const
{
    // Falhou is the one state in which no total is known. Otherwise a work that was not asked for
    // reads as 0, just like one without postings.
    if (estado == Estado::Falhou)
        return std::nullopt;
    return totais.value(obra, 0.0);
}

Faturacao LeFaturacao(const QString &pastaEmpresa, db::Database &base, const QStringList &obras, const TentaAcesso &tentaAcesso)
{
    Faturacao f;
    // Zeros go in first, so the early returns below still hand back an entry for every work asked
    // for.
    for (const QString &o : obras)
        f.totais.insert(o, 0.0);
    if (obras.isEmpty())
        return f;
    if (pastaEmpresa.trimmed().isEmpty()) {
        f.estado = Faturacao::Estado::SemPasta;
        return f;
    }
    const QString ficheiro = fs::pathInFolder(pastaEmpresa, QStringLiteral("stk01.dbf"));
    // tentaAcesso is called only when the file is not there, and a missing function counts as a
    // no. A yes goes straight on to the read.
    if (!QFileInfo::exists(ficheiro) && !(tentaAcesso && tentaAcesso(ficheiro))) {
        f.estado = Faturacao::Estado::Inacessivel;
        return f;
    }
    try {
        // The totals come back keyed by CreditosObra::Chave, while f.totais is keyed by the code
        // as given, so the lookup below converts the code. A work absent from the result gets 0.
        const QHash<QString, double> totais =
            CreditosObra::Creditos::Le(base, LancamentosLedgora::ClientesLedgora(pastaEmpresa), QString(), GarantiasObra::OpcoesFaturacao()).Totais();
        for (const QString &o : obras)
            f.totais[o] = totais.value(CreditosObra::Chave(o));
    } catch (const xbase::Error &e) {
        // The totals may still be the zeros from the start, which is why total tests the state
        // before looking. Exceptions other than xbase errors go on to the caller.
        f.estado = Faturacao::Estado::Falhou;
        f.erro = TabelasExternas::DescreveErro(e);
    }
    return f;
}

Retencoes LeRetencoes(const QString &pastaEmpresa, db::Database &base, const TentaAcesso &tentaAcesso)
{
    const std::vector<ObraRetencao> obras = ObrasComRetencao(base);
    QStringList codigos;
    for (const ObraRetencao &o : obras)
        codigos << o.obra;
    const Faturacao f = LeFaturacao(pastaEmpresa, base, codigos, tentaAcesso);
    Retencoes r;
    r.erro = f.erro;
    for (const ObraRetencao &o : obras) {
        const std::optional<double> total = f.total(o.obra);
        // An unknown total stays empty instead of becoming a retention of 0, which would read as
        // nothing retained. With 30000 invoiced at 5 the entry is 1500.
        r.obras.emplace_back(o.obra, total ? std::optional<double>(Retencao(*total, o.retencao)) : std::nullopt);
    }
    return r;
}

std::vector<Garantia> Garantias(db::Database &base, bool todas)
{
    QString sql = QString::fromLatin1(kGarantiasCampos);
    db::Params params;
    if (!todas) {
        sql += QStringLiteral(" WHERE ativa = ?");
        params.emplace_back(true);
    }
    // The ID settles the order of guarantees of the same day, so the list does not shuffle between
    // reads.
    sql += QStringLiteral(" ORDER BY data, ID");
    std::vector<Garantia> lista;
    db::RowReader r(base, sql, params);
    while (r.next())
        lista.push_back(garantiaDaLinha(r));
    return lista;
}

std::optional<Garantia> LeGarantia(db::Database &base, qint64 id)
{
    db::RowReader r(base, QString::fromLatin1(kGarantiasCampos) + QStringLiteral(" WHERE ID = ?"), {id});
    if (!r.next())
        return std::nullopt;
    return garantiaDaLinha(r);
}

std::vector<Entidade> Entidades(db::Database &base)
{
    std::vector<Entidade> lista;
    db::RowReader r(base, QStringLiteral("SELECT e.ID, e.entidade, e.obs, (SELECT SUM(g.valoratual) FROM garantias g "
                                         "WHERE g.entidade = e.entidade) FROM garantiasentidades e ORDER BY e.ID"));
    while (r.next()) {
        Entidade e;
        e.id = r.toLong(0);
        e.entidade = r.toText(1);
        e.obs = r.toText(2);
        // SUM over no rows is null, so an entity without guarantees keeps soma empty, while one
        // whose guarantees all stand at 0 shows 0. Inactive guarantees are summed too.
        if (!r.isNull(3))
            e.soma = r.toDouble(3);
        lista.push_back(std::move(e));
    }
    return lista;
}

std::optional<Entidade> LeEntidade(db::Database &base, qint64 id)
{
    db::RowReader r(base, QStringLiteral("SELECT ID, entidade, obs FROM garantiasentidades WHERE ID = ?"), {id});
    if (!r.next())
        return std::nullopt;
    Entidade e;
    e.id = r.toLong(0);
    e.entidade = r.toText(1);
    e.obs = r.toText(2);
    return e;
}

QStringList NomesEntidades(db::Database &base)
{
    QStringList nomes;
    db::RowReader r(base, QStringLiteral("SELECT entidade FROM garantiasentidades ORDER BY ID"));
    while (r.next())
        nomes << r.toText(0);
    return nomes;
}

qint64 InsereEntidade(db::Database &base, const QString &nome)
{
    base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO garantiasentidades (entidade, obs) VALUES (?, ?)"), {nome, QString()});
    // Must follow the insert directly on the same connection: another insert in between would
    // change the answer.
    return base.lastInsertId();
}

db::SaveResult GravaEntidade(db::Database &base, const Entidade &lida, const QString &nome, const QString &obs)
{
    // The record is built from what the editor read, with no fresh read here, so the save can
    // notice a field that someone else changed meanwhile. Passing a newly read lida would hide
    // that change.
    db::LoadedRecord r = db::LoadedRecord::fromRead(QStringLiteral("garantiasentidades"), QStringLiteral("ID"), lida.id,
                                                  {{QStringLiteral("entidade"), lida.entidade}, {QStringLiteral("obs"), lida.obs}});
    r.set(QStringLiteral("entidade"), nome);
    r.set(QStringLiteral("obs"), obs);
    return r.save(base);
}

std::optional<Ano> LeAno(db::Database &base, qint64 garantia, int ano)
{
    db::RowReader r(base, QStringLiteral("SELECT valormais, valormenos FROM garantiasanos WHERE ano = ? AND garantiaID = ? "
                                         "ORDER BY ID"),
                    {ano, garantia});
    // Should a year hold several rows for the guarantee, the one with the lowest ID counts, as in
    // the lookup made by garantiasGrava.
    if (!r.next())
        return std::nullopt;
    return Ano{r.toDouble(0), r.toDouble(1)};
}

namespace {

// The order matters: insert if new, build the record, set the edited items, register the reads of
// the year's row, then save. The lambdas hold local variables by reference and are of use only
// during this call.
Gravacao garantiasGrava(db::Database &base, qint64 id, const QString &obra, const Garantia &lida, const Edicao &edicao, int ano)
{
    const auto dia = [](const std::optional<QDate> &d) { return d ? db::Value(QDateTime(*d, QTime(0, 0))) : db::Value(); };
    // A new guarantee's insert and its save are one transaction; a stored one's save is its own.
    std::optional<db::Transaction> t;
    Garantia mostrada = lida;
    if (id == 0) {
        t.emplace(base);
        // A new guarantee starts from nothing, as if stored with both values 0.
        mostrada = Garantia{};
        // Entity, date and active mark go in with the insert and are repeated here, so they count
        // as unchanged. Number and values start empty or 0, so an edited value counts as a change
        // and the year receives the whole amount: an initial value of 1000 gives an increase of
        // 1000.
        mostrada.entidade = edicao.entidade.value_or(QString());
        mostrada.data = edicao.data;
        mostrada.ativa = true;
        base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO garantias (numero, entidade, data, obra, valorinicial, valoratual, ativa) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {QString(), mostrada.entidade, dia(mostrada.data), obra, 0.0, 0.0, true});
        // From here on t, not id, tells a new guarantee from a stored one.
        id = base.lastInsertId();
    }
    // obra is not among the fields, so saving does not move a stored guarantee to another work.
    db::LoadedRecord registo = db::LoadedRecord::fromRead(
        QStringLiteral("garantias"), QStringLiteral("ID"), id,
        {{QStringLiteral("numero"), mostrada.numero}, {QStringLiteral("entidade"), mostrada.entidade},
         {QStringLiteral("data"), dia(mostrada.data)}, {QStringLiteral("valorinicial"), mostrada.inicial},
         {QStringLiteral("valoratual"), mostrada.atual}, {QStringLiteral("ativa"), mostrada.ativa}});
    if (edicao.numero)
        registo.set(QStringLiteral("numero"), *edicao.numero);
    if (edicao.entidade)
        registo.set(QStringLiteral("entidade"), *edicao.entidade);
    // An empty date means unchanged, so this path can replace a date but not clear one.
    if (edicao.data)
        registo.set(QStringLiteral("data"), dia(edicao.data));
    if (edicao.inicial)
        registo.set(QStringLiteral("valorinicial"), *edicao.inicial);
    if (edicao.atual)
        registo.set(QStringLiteral("valoratual"), *edicao.atual);
    // The year's change, found by (year, guarantee), is read with the stored guarantee.
    const auto doAno = [&](const char *campo) {
        // campo becomes part of the SQL text and must stay a fixed column name, while year and ID
        // are bound. The same ORDER BY and LIMIT in the three reads make them hit the same row.
        return registo.readAlongside(QStringLiteral("SELECT %1 FROM garantiasanos WHERE ano = ? AND garantiaID = ? ORDER BY ID LIMIT 1")
                                         .arg(QLatin1String(campo)),
                                     {ano, id});
    };
    const int anoId = doAno("ID");
    const int anoMais = doAno("valormais");
    const int anoMenos = doAno("valormenos");

    Gravacao g;
    g.id = id;
    double inicialAntes = 0;
    double atualAntes = 0;
    // Inside the save: the stored values the year's change and the active rule start from.
    const auto confere = [&](db::Database &, db::LoadedRecord &r) -> QString {
        // Taken from the record and not from lida, and kept outside the lambda because anoGravado
        // needs them afterwards.
        inicialAntes = r.stored(QStringLiteral("valorinicial")).toDouble();
        atualAntes = r.stored(QStringLiteral("valoratual")).toDouble();
        if (edicao.ativa) {
            bool ativa = *edicao.ativa;
            // An edited current value goes before the stored one. Unticking while 500 is lowered
            // to 0 is accepted; with 500 left standing the mark stays on, and the other items are
            // still saved.
            if (!ativa && edicao.atual.value_or(atualAntes) != 0) {
                ativa = true;
                g.desativacaoRecusada = true;
            }
            r.set(QStringLiteral("ativa"), ativa);
        }
        return {};
    };
    // The year's row as this save leaves it, from what the save read.
    struct AnoGravado
    {
        double mais = 0, menos = 0;
        bool escreve = false; // what the row holds differs, or there is no row yet
    };
    const auto anoGravado = [&] {
        // The values are kept beside their numbers because a null column must be told from a 0: a
        // null makes escreve true, so the row gets filled.
        const db::Value mais0Lido = registo.alongside(anoMais);
        const db::Value menos0Lido = registo.alongside(anoMenos);
        const double mais0 = mais0Lido.toDouble();
        const double menos0 = menos0Lido.toDouble();
        // Increase: 200 booked and an initial value going from 1000 to 1500 give 1500 + 200 - 1000
        // = 700. Decrease: 100 booked and a current value going from 800 to 600 give 100 + 800 -
        // 600 = 300. With no earlier increase the decrease is 0, whatever the row held. isChanged
        // is true only for items set from edicao, so the dereferences hold.
        AnoGravado a;
        a.mais = registo.isChanged(QStringLiteral("valorinicial")) ? *edicao.inicial + mais0 - inicialAntes : mais0;
        // A decrease is booked only in a year that already had an increase before this save.
        if (mais0 > 0)
            a.menos = registo.isChanged(QStringLiteral("valoratual")) ? menos0 + atualAntes - *edicao.atual : menos0;
        // A year's row that already holds these values is saved as it stands.
        a.escreve = registo.alongside(anoId).isNull() || mais0Lido.isNull() || menos0Lido.isNull() || a.mais != mais0 || a.menos != menos0;
        return a;
    };
    // Written with the guarantee's own write and the commit: nothing reads them before. The year's
    // first row is judged by its door with the read of the stored guarantee.
    const QString anoNovo = QStringLiteral("INSERT INTO garantiasanos (ano, garantiaID, valormais, valormenos) VALUES (?, ?, ?, ?)");
    registo.prepareWriteAhead(db::NewRecord{}, anoNovo);
    const auto anoDaGarantia = [&](db::Database &b, const db::Value &) {
        // A missing row is inserted even when both values are 0; an existing one is updated by its
        // own ID, and only if escreve asks for it.
        const AnoGravado a = anoGravado();
        if (registo.alongside(anoId).isNull())
            b.executeDeferred(db::NewRecord{}, anoNovo, {ano, id, a.mais, a.menos});
        else if (a.escreve)
            b.executeDeferred(db::Replacement::upkeep("the year's change follows the saved values"),
                              QStringLiteral("UPDATE garantiasanos SET valormais = ?, valormenos = ? WHERE ID = ?"),
                              {a.mais, a.menos, registo.alongside(anoId)});
    };
    // A stored guarantee saved as it was read writes nothing but what its year's row may want:
    // whether it is still there, and that row, are read first in no transaction.
    if (!t && !registo.hasChanges() && !edicao.ativa) {
        // An edited active mark never takes this short path, because its rule about the current
        // value runs in confere.
        g.resultado = registo.save(base);
        // confere has not run at this point, so inicialAntes and atualAntes are still 0.
        // anoGravado does not use them here, since no field has changed.
        if (!g.resultado.saved() || !anoGravado().escreve)
            return g;
    }
    g.resultado = registo.save(base, confere, anoDaGarantia);
    // A new guarantee is committed only once its save succeeded, so its bare insert is not kept
    // without the edited values.
    if (t && g.resultado.saved())
        t->commit();
    return g;
}

} // namespace

// garantiasGrava takes id by value, so an ID obtained in an attempt that failed is not carried
// into the next one, where 0 still means new.
Gravacao GravaGarantia(db::Database &base, qint64 id, const QString &obra, const Garantia &lida, const Edicao &edicao, int ano)
{
    // Begun again whole, from the guarantee as given, when the server ended it for another's write.
    return db::retryingWriteConflicts(base, [&] { return garantiasGrava(base, id, obra, lida, edicao, ano); });
}

} // namespace DadosGarantias
