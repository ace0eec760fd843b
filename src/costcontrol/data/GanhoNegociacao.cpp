#include "costcontrol/data/GanhoNegociacao.h"

#include "platform/db/Recordset.h"

namespace GanhoNegociacao {

namespace {

enum class Filtro { Mes, Obra, Todas };

// One joined statement per list. An order missing its work, supplier or order number matches no
// supply (a Null key equals nothing), so it is left out like an order without a supply.
QString consulta(const db::Database &base, Filtro filtro)
{
    const bool comNome = filtro != Filtro::Todas && base.hasTable(QStringLiteral("Fornecedores"));
    const QString nome = comNome ? QStringLiteral("(SELECT p.nomefornecedor FROM Fornecedores p WHERE p.ID = "
                                                  "(SELECT MIN(q.ID) FROM Fornecedores q WHERE q.fornecedor = e.Fornecedor))")
                                 : QStringLiteral("NULL");
    QString sql = QStringLiteral("SELECT e.ID, e.obra, e.data, e.Fornecedor, e.NEncomenda, e.ne9, f.FORNECIMENTO, "
                                 "f.valoradjudicacao, f.valororcamento, %1 "
                                 "FROM Encomendas e JOIN Fornecimentos f ON f.ID = (SELECT MIN(g.ID) FROM Fornecimentos g "
                                 "WHERE g.obra = e.obra AND g.fornecedor = e.Fornecedor AND g.nencomenda = e.NEncomenda) "
                                 "WHERE f.valoradjudicacao IS NOT NULL AND ")
                      .arg(nome);
    switch (filtro) {
    case Filtro::Mes: return sql + QStringLiteral("e.data >= ? AND e.data < ? ORDER BY e.obra, e.data, e.ID");
    case Filtro::Obra: return sql + QStringLiteral("e.obra = ? ORDER BY e.data, e.ID");
    case Filtro::Todas: break;
    }
    return sql + QStringLiteral("e.data IS NOT NULL");
}

std::optional<qint64> inteiro(const db::Value &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toLong();
}

std::vector<Encomenda> le(db::Database &base, Filtro filtro, const db::Params &valores)
{
    std::vector<Encomenda> lista;
    for (db::Recordset rs = base.openRecordset(consulta(base, filtro), valores); !rs.eof(); rs.moveNext()) {
        Encomenda e;
        e.id = rs.value(0).toLong();
        e.obra = rs.value(1).toText();
        if (const db::Value data = rs.value(2); !data.isNull() && data.toDate().isValid())
            e.data = data.toDate().date();
        e.fornecedor = inteiro(rs.value(3));
        e.encomenda = inteiro(rs.value(4));
        e.responsavel = rs.value(5).toText();
        e.fornecimento = rs.value(6).toText();
        e.adjudicacao = rs.value(7).toDouble();
        if (const db::Value orcamento = rs.value(8); !orcamento.isNull())
            e.orcamento = orcamento.toDouble();
        e.nomeFornecedor = rs.value(9).toText();
        lista.push_back(std::move(e));
    }
    return lista;
}

} // namespace

std::optional<double> Vgn(double adjudicacao, const std::optional<double> &orcamento)
{
    if (adjudicacao == 0 || !orcamento || *orcamento == 0)
        return std::nullopt;
    return *orcamento - adjudicacao;
}

std::vector<Encomenda> DoMes(db::Database &base, int ano, int mes)
{
    const QDate primeiro(ano, mes, 1);
    return le(base, Filtro::Mes, {db::Value(primeiro), db::Value(primeiro.addMonths(1))});
}

std::vector<Encomenda> DaObra(db::Database &base, const QString &obra)
{
    return le(base, Filtro::Obra, {db::Value(obra)});
}

std::vector<Encomenda> Todas(db::Database &base)
{
    return le(base, Filtro::Todas, {});
}

} // namespace GanhoNegociacao
