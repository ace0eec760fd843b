#include "costcontrol/data/GanhoNegociacao.h"

#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/CreditosObra.h"
#include "platform/db/Recordset.h"

#include <QHash>

namespace GanhoNegociacao {

namespace {

enum class Filtro { Mes, Obra };

// One joined statement per list. An order missing its work, supplier or order number matches no
// supply (a Null key equals nothing), so it is left out like an order without a supply.
QString consulta(const db::Database &base, Filtro filtro)
{
    const bool comNome = base.hasTable(QStringLiteral("Fornecedores"));
    const QString nome = comNome ? QStringLiteral("(SELECT p.nomefornecedor FROM Fornecedores p WHERE p.ID = "
                                                  "(SELECT MIN(q.ID) FROM Fornecedores q WHERE q.fornecedor = e.Fornecedor))")
                                 : QStringLiteral("NULL");
    QString sql = QStringLiteral("SELECT e.ID, e.obra, e.data, e.Fornecedor, e.NEncomenda, e.ne9, f.FORNECIMENTO, "
                                 "f.valoradjudicacao, f.valororcamento, %1 "
                                 "FROM Encomendas e JOIN Fornecimentos f ON f.ID = (SELECT MIN(g.ID) FROM Fornecimentos g "
                                 "WHERE g.obra = e.obra AND g.fornecedor = e.Fornecedor AND g.nencomenda = e.NEncomenda) "
                                 "WHERE f.valoradjudicacao IS NOT NULL AND ")
                      .arg(nome);
    if (filtro == Filtro::Mes)
        return sql + QStringLiteral("e.data >= ? AND e.data < ? ORDER BY e.obra, e.data, e.ID");
    return sql + CreditosObra::ObraSql(QStringLiteral("e.obra")) + QStringLiteral(" ORDER BY e.data, e.ID");
}

// An order's supply key: the work's code as the database compares it (case ignored), the
// supplier and the order number.
QString chaveFornecimento(const db::Value &obra, const db::Value &fornecedor, const db::Value &numero)
{
    return obra.toText().toCaseFolded() + QChar(0x1f) + QString::number(fornecedor.toLong()) + QChar(0x1f)
           + QString::number(numero.toLong());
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

// The supplies' keys and values, and the orders of the days from de to ate (the date read as its
// stored text: a date value costs a time-zone lookup per order): the two reads of Todas.
db::AheadRead todasFornecimentos()
{
    return {QStringLiteral("SELECT obra, fornecedor, nencomenda, valoradjudicacao, valororcamento "
                           "FROM Fornecimentos WHERE obra IS NOT NULL AND fornecedor IS NOT NULL "
                           "AND nencomenda IS NOT NULL ORDER BY ID")};
}

db::AheadRead todasEncomendas(const QDate &de, const QDate &ate)
{
    return {QStringLiteral("SELECT ID, obra, CAST(data AS VARCHAR(30)), Fornecedor, NEncomenda FROM Encomendas "
                           "WHERE data >= ? AND data < ? AND obra IS NOT NULL "
                           "AND Fornecedor IS NOT NULL AND NEncomenda IS NOT NULL"),
            {db::Value(de), db::Value(ate)}};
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
    return le(base, Filtro::Obra, {db::Value(CreditosObra::ParametroObra(obra))});
}

std::vector<Encomenda> Todas(db::Database &base, const QDate &de, const QDate &ate)
{
    // The first supply of each work, supplier and order number, the work's code matched as the
    // database compares texts, ignoring case.
    struct Fornecimento
    {
        double adjudicacao;
        std::optional<double> orcamento;
    };
    // Neither read depends on the other's rows: said ahead, a server answers both in one exchange.
    const db::AheadRead fornecimentos = todasFornecimentos();
    const db::AheadRead encomendas = todasEncomendas(de, ate);
    base.readAhead({fornecimentos, encomendas});
    QHash<QString, std::optional<Fornecimento>> primeiro;
    for (db::Recordset rs = base.openRecordset(fornecimentos.sql, fornecimentos.params); !rs.eof(); rs.moveNext()) {
        const QString chave = chaveFornecimento(rs.value(0), rs.value(1), rs.value(2));
        if (primeiro.contains(chave))
            continue;
        std::optional<Fornecimento> &f = primeiro[chave];
        if (!rs.value(3).isNull())
            f = Fornecimento{rs.value(3).toDouble(), rs.value(4).isNull() ? std::nullopt : std::optional<double>(rs.value(4).toDouble())};
    }
    std::vector<Encomenda> lista;
    for (db::Recordset rs = base.openRecordset(encomendas.sql, encomendas.params); !rs.eof(); rs.moveNext()) {
        const auto f = primeiro.constFind(chaveFornecimento(rs.value(1), rs.value(3), rs.value(4)));
        // No supply, or one without an award: not a purchase.
        if (f == primeiro.constEnd() || !f.value())
            continue;
        Encomenda e;
        e.id = rs.value(0).toLong();
        e.obra = rs.value(1).toText();
        e.data = BaseControlo::DiaGuardado(rs.value(2).toText());
        e.fornecedor = rs.value(3).toLong();
        e.encomenda = rs.value(4).toLong();
        e.adjudicacao = f.value()->adjudicacao;
        e.orcamento = f.value()->orcamento;
        lista.push_back(std::move(e));
    }
    return lista;
}

} // namespace GanhoNegociacao
