/*
 * Reads, scores and saves the evaluation of one supplier on one work, a row of the table
 * Avaliacao. Le turns the stored codes 1 to 3 into choices 2 to 0, and Grava turns them back, so
 * the two conversions must change together. The record Le keeps in carregado is what Grava later
 * compares with and saves through; without one, Grava makes a new row. Classificacao, TemRejeicao
 * and DataAceite work on the values alone and touch no database.
 */
#include "costcontrol/data/ConclusaoFornecimento.h"

#include "common/Linguagens2.h"

#include "costcontrol/data/AvaliacaoFornecedor.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

namespace ConclusaoFornecimento {

namespace {

QString conclusaoData(const db::Value &v)
{
    if (v.isNull())
        return {};
    // A text that cannot be read as a date is shown as stored, so Grava finds it different from
    // the chosen day and writes that day over it.
    const std::optional<QDate> d = AvaliacoesFornecedores::DataAvaliacao(v);
    return d ? d->toString(QStringLiteral("dd/MM/yyyy")) : v.toText();
}

bool conclusaoLogico(const db::Value &v)
{
    return !v.isNull() && v.toBool();
}

} // namespace

std::optional<Avaliacao> Le(db::Database &aval, const QString &obra, qint64 fornecedor)
{
    // Should a work and supplier have several rows, the one with the lowest ID answers.
    db::Recordset r = aval.openRecordset(
        QStringLiteral("SELECT ID, criterio1, criterio2, criterio3, criterio4, criterio5, utilizador, data, Obs, atrasonacompra, "
                       "atrasonaexecucao FROM Avaliacao WHERE obra = ? AND fornecedor = ? ORDER BY ID"),
        {obra, fornecedor});
    if (r.eof())
        return std::nullopt;
    Avaliacao a;
    a.id = r.value(0).toLong();
    for (int k = 0; k < 5; ++k) {
        const db::Value c = r.value(k + 1);
        // Code 3 becomes choice 0 and code 1 choice 2. Null or a code outside 1 to 3 leaves the
        // criterion unchosen, and Grava then refuses the evaluation until it is chosen.
        const qint64 codigo = c.isNull() ? 0 : c.toLong();
        if (codigo >= 1 && codigo <= 3)
            a.escolhas[std::size_t(k)] = int(3 - codigo);
    }
    a.utilizador = r.value(6).toText();
    a.data = conclusaoData(r.value(7));
    a.obs = r.value(8).toText();
    a.atrasoCompra = conclusaoLogico(r.value(9));
    a.atrasoExecucao = conclusaoLogico(r.value(10));
    std::vector<std::pair<QString, db::Value>> lidos;
    for (int k = 1; k <= 10; ++k)
        lidos.emplace_back(r.fieldName(k), r.value(k));
    a.carregado = db::LoadedRecord::fromRead(QStringLiteral("Avaliacao"), QStringLiteral("ID"), a.id, lidos);
    return a;
}

std::optional<double> Classificacao(const Escolhas &escolhas)
{
    int soma = 0;
    for (const std::optional<int> &e : escolhas) {
        if (!e)
            return std::nullopt;
        // Choices 0, 1 and 2 earn 4, 3 and 2 points: 0, 0, 1, 1, 2 gives 16 / 5 = 3.2.
        soma += 4 - *e;
    }
    return soma / 5.0;
}

bool TemRejeicao(const Escolhas &escolhas)
{
    // Choice 2 is the stored code 1; an unchosen criterion does not count as one.
    return std::any_of(escolhas.begin(), escolhas.end(), [](const std::optional<int> &e) { return e == 2; });
}

bool DataAceite(const QDate &data, const QDateTime &agora)
{
    if (!data.isValid())
        return false;
    // Counted in whole minutes from the day's start: today is accepted from 00:05, and a later day
    // gives a negative count and is refused.
    return data.startOfDay().secsTo(agora) / 60 >= 5;
}

db::SaveResult Grava(db::Database &aval, const std::optional<Avaliacao> &lida, const QString &obra, qint64 fornecedor,
                     const Escolhas &escolhas, const QString &obs, bool atrasoCompra, bool atrasoExecucao, const QDate &data,
                     const QString &utilizador)
{
    db::Params codigos;
    // All five are checked before anything is set or saved.
    for (const std::optional<int> &e : escolhas) {
        if (!e)
            throw db::DbError(db::ErrorCode::Required, QStringLiteral("An evaluation needs its five criteria"));
        codigos.push_back(qint64(3 - *e));
    }
    // Files from before the date field keep it as "dd/mm/yyyy" text.
    const std::optional<db::TableDef> def = aval.tableDef(QStringLiteral("Avaliacao"));
    const db::FieldDef *campo = def ? def->field(QStringLiteral("data")) : nullptr;
    const db::Value valorData = campo && (campo->type == db::FieldType::Text || campo->type == db::FieldType::Memo)
                                    ? db::Value(data.toString(QStringLiteral("dd/MM/yyyy")))
                                    : db::Value(data);
    db::LoadedRecord r = lida ? lida->carregado : db::LoadedRecord::fresh(QStringLiteral("Avaliacao"));
    for (int k = 0; k < 5; ++k)
        r.set(QStringLiteral("criterio%1").arg(k + 1), codigos[std::size_t(k)]);
    // The date and the notes as shown: one the user left alone is not written again.
    if (!lida || conclusaoData(r.loaded(QStringLiteral("data"))) != data.toString(QStringLiteral("dd/MM/yyyy")))
        r.set(QStringLiteral("data"), valorData);
    if (!lida || r.loaded(QStringLiteral("Obs")).toText() != obs)
        r.set(QStringLiteral("Obs"), obs);
    r.set(QStringLiteral("atrasonacompra"), atrasoCompra);
    r.set(QStringLiteral("atrasonaexecucao"), atrasoExecucao);
    if (lida)
        return r.save(aval);
    // Set on a new row only: changing an evaluation keeps the user who first made it.
    r.set(QStringLiteral("obra"), obra);
    r.set(QStringLiteral("fornecedor"), fornecedor);
    r.set(QStringLiteral("utilizador"), utilizador);
    return r.save(aval, [&](db::Database &base, db::LoadedRecord &) {
        // Another user evaluated the supply since the dialog read none: theirs stays.
        return Le(base, obra, fornecedor) ? Linguagens2::Traduz(7407) : QString();
    });
}

} // namespace ConclusaoFornecimento
