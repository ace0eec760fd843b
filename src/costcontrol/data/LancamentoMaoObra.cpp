#include "costcontrol/data/LancamentoMaoObra.h"

#include "platform/db/RowReader.h"

#include <optional>

namespace LancamentoMaoObra {

namespace {

db::Params lancamentoMes(const QString &obra, const QDate &mes)
{
    const QDate primeiro(mes.year(), mes.month(), 1);
    return {obra, db::Value(primeiro), db::Value(primeiro.addMonths(1))};
}

std::optional<qint64> lancamentoLinha(db::Database &base, const QString &obra, const QDate &mes)
{
    const db::Value id = base.scalar(QStringLiteral("SELECT ID FROM ObrasMensal WHERE obra = ? AND data >= ? AND data < ? "
                                                    "ORDER BY ID LIMIT 1"),
                                     lancamentoMes(obra, mes));
    if (id.isNull())
        return std::nullopt;
    return id.toLong();
}

// A new month row, all figures 0; its unit costs those of the site's previous month when that
// month priced its hours, the defaults when it priced them at 0, else 0.
qint64 lancamentoCria(db::Database &base, const QString &obra, const QDate &mes, const CustosUnitarios &padrao)
{
    db::Value hora = 0.0, deslocacao = 0.0, alojamento = 0.0;
    const QDate primeiro(mes.year(), mes.month(), 1);
    {
    db::RowReader anterior(base,
                           QStringLiteral("SELECT custosmopunitario, custosdeslpunitario, custosalojpunitario FROM ObrasMensal "
                                          "WHERE obra = ? AND data >= ? AND data < ? ORDER BY ID LIMIT 1"),
                           lancamentoMes(obra, primeiro.addMonths(-1)));
    if (anterior.next() && !anterior.isNull(0)) {
        if (anterior.toDouble(0) != 0) {
            hora = anterior.value(0);
            deslocacao = anterior.value(1);
            alojamento = anterior.value(2);
        } else {
            hora = padrao.hora;
            deslocacao = padrao.deslocacao;
            alojamento = padrao.alojamento;
        }
    }
    }
    base.execute(QStringLiteral("INSERT INTO ObrasMensal (data, obra, ppagamentosinicial, ppagamentosatual, valorauto, valorautotm, "
                                "trabalhoprevisto, trabalhoexecutado, classseguranca, classambiente, custosmo, custoseq, "
                                "CustosIndiretos, custosmohoras, custosmopunitario, custosdesln, custosdeslpunitario, custosalojn, "
                                "custosalojpunitario, comprasatrasadas, naoconfseguranca) "
                                "VALUES (?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ?, 0, ?, 0, ?, '', '')"),
                 {db::Value(primeiro), obra, hora, deslocacao, alojamento});
    return base.lastInsertId();
}

} // namespace

void Lanca(db::Database &controlo, const QDate &mes, const std::vector<ObraMes> &obras, const CustosUnitarios &padrao)
{
    const QDate primeiro(mes.year(), mes.month(), 1);
    db::Transaction t(controlo);
    // A site whose hours went elsewhere keeps no labour cost of this month.
    controlo.execute(QStringLiteral("UPDATE ObrasMensal SET custosmohoras = 0, custosdesln = 0, custosalojn = 0, custosmo = 0 "
                                    "WHERE data >= ? AND data < ?"),
                     {db::Value(primeiro), db::Value(primeiro.addMonths(1))});
    for (const ObraMes &o : obras) {
        std::optional<qint64> id = lancamentoLinha(controlo, o.obra, primeiro);
        if (!id)
            id = lancamentoCria(controlo, o.obra, primeiro, padrao);
        double hora = padrao.hora, deslocacao = padrao.deslocacao, alojamento = padrao.alojamento;
        {
            db::RowReader r(controlo,
                            QStringLiteral("SELECT custosmopunitario, custosdeslpunitario, custosalojpunitario FROM ObrasMensal "
                                           "WHERE ID = ?"),
                            {*id});
            if (r.next()) {
                hora = r.isNull(0) ? hora : r.toDouble(0);
                deslocacao = r.isNull(1) ? deslocacao : r.toDouble(1);
                alojamento = r.isNull(2) ? alojamento : r.toDouble(2);
            }
        }
        const double custo = o.horas * hora + o.deslocacoes * deslocacao + 1 * alojamento;
        controlo.execute(QStringLiteral("UPDATE ObrasMensal SET custosmohoras = ?, custosdesln = ?, custosalojn = 1, "
                                        "custosmopunitario = ?, custosdeslpunitario = ?, custosalojpunitario = ?, custosmo = ? "
                                        "WHERE ID = ?"),
                         {o.horas, o.deslocacoes, hora, deslocacao, alojamento, custo, *id});
    }
    t.commit();
}

} // namespace LancamentoMaoObra
