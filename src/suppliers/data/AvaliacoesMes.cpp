#include "suppliers/data/AvaliacoesMes.h"

#include "common/RegraCodigoObra.h"
#include "costcontrol/data/AvaliacaoFornecedor.h"
#include "costcontrol/data/BaseControlo.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDate>

#include <map>

namespace AvaliacoesMes {

namespace {

// The mark a list keeps its rows by, set when not false: the value is bound, so that a file's
// number and a server's Boolean both compare.
QString condicao(Lista lista)
{
    switch (lista) {
    case Lista::CompraTardia: return QStringLiteral(" AND atrasonacompra <> ?");
    case Lista::AtrasoExecucao: return QStringLiteral(" AND atrasonaexecucao <> ?");
    case Lista::Desclassificadas: break;
    }
    return {};
}

// Every supplier's name, the first row of a code standing.
std::map<qint64, QString> nomes(db::Database &base)
{
    std::map<qint64, QString> mapa;
    if (!base.hasTable(QStringLiteral("Fornecedores")))
        return mapa;
    for (db::Recordset rs = base.openRecordset(QStringLiteral("SELECT fornecedor, nomefornecedor FROM Fornecedores ORDER BY ID"));
         !rs.eof(); rs.moveNext())
        if (!rs.value(0).isNull())
            mapa.emplace(rs.value(0).toLong(), rs.value(1).toText());
    return mapa;
}

} // namespace

bool Desclassificante(const std::array<db::Value, 5> &criterios)
{
    qint64 soma = 0;
    for (const db::Value &c : criterios) {
        if (c.isNull() || !c.isNumeric())
            return false;
        soma += c.toLong();
    }
    return soma < 10;
}

std::vector<Avaliacao> Le(const QString &pastaControlo, Lista lista, int ano, int mes)
{
    db::Database aval = db::Database::open(AvaliacoesFornecedores::CaminhoFicheiro(pastaControlo), db::Database::Mode::ReadOnly);
    db::Database controlo = db::Database::open(BaseControlo::CaminhoFicheiro(pastaControlo), db::Database::Mode::ReadOnly);
    const bool comUtilizador = aval.hasField(QStringLiteral("Avaliacao"), QStringLiteral("utilizador"));
    // The month as a range of the stored dates, or as the "dd/mm/yyyy" text older files keep: the
    // pattern is matched against the date as text, which is what such a file holds and what a
    // server's date is not.
    const QDate primeiro(ano, mes, 1);
    const QString sql = QStringLiteral("SELECT ID, obra, fornecedor, criterio1, criterio2, criterio3, criterio4, criterio5, %1, Obs "
                                       "FROM Avaliacao WHERE data IS NOT NULL AND ((data >= ? AND data < ?) OR CAST(data AS TEXT) LIKE ?)%2 "
                                       "ORDER BY ID")
                            .arg(comUtilizador ? QStringLiteral("utilizador") : QStringLiteral("NULL"), condicao(lista));
    db::Params mesParams = {db::Value(primeiro), db::Value(primeiro.addMonths(1)),
                            QStringLiteral("%/%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano, 4, 10, QLatin1Char('0'))};
    if (!condicao(lista).isEmpty())
        mesParams.push_back(db::Value(false));
    const std::map<qint64, QString> nomeDe = nomes(controlo);
    const QString fornecimento = QStringLiteral("SELECT FORNECIMENTO FROM Fornecimentos WHERE %1 AND fornecedor = ? ORDER BY ID")
                                     .arg(RegraCodigoObra::Sql(QStringLiteral("obra")));

    std::vector<Avaliacao> lista_;
    for (db::Recordset rs = aval.openRecordset(sql, mesParams); !rs.eof(); rs.moveNext()) {
        if (lista == Lista::Desclassificadas
            && !Desclassificante({rs.value(3), rs.value(4), rs.value(5), rs.value(6), rs.value(7)}))
            continue;
        Avaliacao a;
        a.id = rs.value(0).toLong();
        a.obra = rs.value(1).toText();
        if (!rs.value(2).isNull())
            a.fornecedor = rs.value(2).toLong();
        a.utilizador = rs.value(8).toText();
        a.obs = rs.value(9).toText();
        if (a.fornecedor) {
            if (const auto it = nomeDe.find(*a.fornecedor); it != nomeDe.end())
                a.nomeFornecedor = it->second;
            a.fornecimento = controlo.scalar(fornecimento, {RegraCodigoObra::Parametro(a.obra), *a.fornecedor}).toText();
        }
        lista_.push_back(std::move(a));
    }
    return lista_;
}

} // namespace AvaliacoesMes
