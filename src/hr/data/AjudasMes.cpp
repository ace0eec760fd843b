/*
 * Reads and writes the employees' monthly allowances, with amounts counted in whole cents. Carrega
 * gives each employee the id and raw value of the month's row, and GravaValor takes both back so
 * that the save can be set against what was shown. DiasEmObra finds the days that earn an
 * allowance by matching labour entries in one database with works in another, and PisoQuartos
 * lowers an amount to whole quarter days. The month is given by its first day, because the queries
 * run from mes up to, but not including, mes.addMonths(1).
 */
#include "hr/data/AjudasMes.h"

#include "common/FuncoesPublicasNumeros.h"
#include "hr/data/LinhaMostrada.h"
#include "hr/data/RegistoMes.h"
#include "hr/data/RotuloObra.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowReader.h"

namespace AjudasMes {

// For March, someone who left on 28 February is hidden and someone who left on 1 March still
// shows. A missing date does not hide anyone.
bool Funcionario::visivel(const QDate &mes) const
{
    if (saida && *saida < mes)
        return false;
    if (admissao && *admissao > mes.addMonths(1))
        return false;
    return true;
}

std::vector<Funcionario> Carrega(db::Database &base, const QDate &mes)
{
    std::vector<Funcionario> lista;
    // The employees and their month's values from one moment.
    db::ReadTransaction leitura(base);
    {
        // Operatives come first, a missing naooperario counting as one, then by admission date,
        // with the id settling ties.
        db::Recordset rs = base.openRecordset(
            QStringLiteral("SELECT id, nome, dataadmissao, datasaida, dirobra, naooperario FROM funcionarios "
                           "ORDER BY COALESCE(naooperario, FALSE), dataadmissao, id"));
        for (; !rs.eof(); rs.moveNext()) {
            Funcionario f;
            f.id = rs.value(0).toLong();
            f.nome = rs.value(1).toText();
            f.admissao = RegistoMes::DiaGuardado(rs.value(2));
            f.saida = RegistoMes::DiaGuardado(rs.value(3));
            f.dirObra = !rs.value(4).isNull() && rs.value(4).toBool();
            f.naoOperario = !rs.value(5).isNull() && rs.value(5).toBool();
            lista.push_back(f);
        }
    }
    // The month's rows in one read; of two rows of an employee's month, the first is his.
    db::RowReader rs(base,
                     QStringLiteral("SELECT nome, Id, valorajuda FROM ajudas WHERE dataajuda >= ? AND dataajuda < ? ORDER BY Id"),
                     {db::Value(mes), db::Value(mes.addMonths(1))});
    // Maps the employee's id to the row's id and raw value. In ajudas the column nome holds that
    // employee id, not a name.
    QHash<qint64, std::pair<qint64, db::Value>> valores;
    while (rs.next())
        if (!valores.contains(rs.toLong(0)))
            valores.insert(rs.toLong(0), {rs.toLong(1), rs.value(2)});
    for (Funcionario &f : lista) {
        const auto v = valores.constFind(f.id);
        if (v == valores.constEnd())
            continue;
        f.linha = v->first;
        // The raw value is kept beside the cents because a null also becomes 0 cents, and
        // GravaValor needs to pass on exactly what was read.
        f.lido = v->second;
        f.centimos = FuncoesPublicas::EmUnidades(v->second.isNull() ? 0.0 : v->second.toDouble(), 2).value_or(0);
    }
    return lista;
}

qint64 PisoQuartos(qint64 valor, qint64 diaria)
{
    if (diaria <= 0 || valor <= 0)
        return 0;
    // A quarter day's amount in cents is rounded as it would be shown; the guess from the
    // division is moved to the last quarter that still fits.
    auto quartos = [diaria](qint64 k) { return (k * diaria * 10 / 4 + 5) / 10; };
    // The division can fall one quarter short where rounding went down. With diaria 5001 a quarter
    // is 1250.25, shown as 1250; for valor 1250 the guess is 5000 / 5001 = 0, and the loop raises
    // it to 1. With diaria 5000 and valor 6000 the guess is 4, the fifth quarter would need 6250,
    // and the result is 5000.
    qint64 k = valor * 4 / diaria;
    while (quartos(k + 1) <= valor)
        ++k;
    while (k > 0 && quartos(k) > valor)
        --k;
    return quartos(k);
}

// The check that the employee exists, the search for the month's row and the write share one
// transaction, which is committed only when the save succeeded. An employee deleted meanwhile
// gives Gone and nothing is written.
db::SaveResult GravaValor(db::Database &base, const Funcionario &lido, const QDate &mes, qint64 centimos)
{
    db::Transaction t(base);
    if (base.scalar(QStringLiteral("SELECT id FROM funcionarios WHERE id = ?"), {lido.id}).isNull()) {
        db::SaveResult gone;
        gone.outcome = db::SaveResult::Outcome::Gone;
        return gone;
    }
    // Looks the row up again with the same order as Carrega, so that of two rows in a month both
    // settle on the lowest Id.
    const db::Value agora = base.scalar(
        QStringLiteral("SELECT Id FROM ajudas WHERE nome = ? AND dataajuda >= ? AND dataajuda < ? ORDER BY Id LIMIT 1"),
        {lido.id, db::Value(mes), db::Value(mes.addMonths(1))});
    const QString campo = QStringLiteral("valorajuda");
    const db::SaveResult r = LinhaMostrada::Grava(base, QStringLiteral("ajudas"), QStringLiteral("Id"), {lido.linha, {{campo, lido.lido}}},
                                                  agora, {{campo, FuncoesPublicas::DeUnidades(centimos, 2)}},
                                                  {{QStringLiteral("nome"), lido.id}, {QStringLiteral("dataajuda"), db::Value(mes)}});
    if (r.saved())
        t.commit();
    return r;
}

// The new employee has an empty name, and both dates are mes. He is therefore visible in that
// month, but drops out of the following ones until the leaving date is changed.
qint64 Insere(db::Database &base, const QDate &mes)
{
    base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO funcionarios (nome, dataadmissao, datasaida) VALUES (?, ?, ?)"),
                 {QString(), db::Value(mes), db::Value(mes)});
    return base.lastInsertId();
}

void Elimina(db::Database &base, qint64 funcionario)
{
    base.execute(db::ConfirmedDelete{QStringLiteral("id")}, QStringLiteral("DELETE FROM funcionarios WHERE id = ?"), {funcionario});
}

DiasAjudas DiasEmObra(const db::Database &rh, const db::Database &obras, qint64 funcionario, const QDate &mes, qint64 diaria)
{
    // The works that take allowances, by code, with their locality.
    QHash<QString, QString> localidades;
    {
        db::RowReader rs(obras, QStringLiteral("SELECT obra, localidade FROM Obras WHERE NOT COALESCE(naoajudasdecusto, FALSE)"));
        while (rs.next()) {
            const QString obra = rs.toText(0).trimmed();
            if (!localidades.contains(obra))
                localidades.insert(obra, rs.toText(1));
        }
    }
    DiasAjudas r;
    db::RowReader rs(rh,
                     QStringLiteral("SELECT data, horas, obra FROM Registos WHERE reffuncionario = ? AND data >= ? AND data < ? "
                                    "ORDER BY data, ID"),
                     {funcionario, db::Value(mes), db::Value(mes.addMonths(1))});
    while (rs.next()) {
        const QDate dia = rs.toDay(0);
        const std::optional<double> horas = FuncoesPublicas::LeNumeroSimples(rs.toText(1));
        // The entries come sorted by day, so comparing with the last line is enough to count a day
        // once. An entry without hours does not use up its day: with 0 hours, then 4 at one work
        // and 4 at another, the day goes to the second entry, if its work takes allowances.
        if (!dia.isValid() || !horas || *horas <= 0 || (!r.linhas.empty() && r.linhas.back().data == dia))
            continue;
        const std::optional<RotuloObra::Partes> site = RotuloObra::Descodifica(rs.toText(2));
        if (!site)
            continue;
        const auto localidade = localidades.constFind(site->obra);
        if (localidade == localidades.constEnd())
            continue;
        r.linhas.push_back({site->obra, *localidade, dia});
    }
    // Twelve days at a diaria of 5000 cents give 60000.
    r.maximo = qint64(r.linhas.size()) * diaria;
    return r;
}

std::optional<qint64> LeDiaria(const QString &texto)
{
    std::optional<double> v = FuncoesPublicas::LeNumeroTexto(texto);
    if (!v)
        return std::nullopt;
    const std::optional<qint64> c = FuncoesPublicas::EmUnidades(*v, 2);
    // Tested on the cents, so an amount that comes to zero cents is refused like a negative one.
    if (!c || *c <= 0)
        return std::nullopt;
    return c;
}

} // namespace AjudasMes
