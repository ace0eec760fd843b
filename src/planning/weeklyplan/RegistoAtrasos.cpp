#include "planning/weeklyplan/RegistoAtrasos.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/RegraCodigoObra.h"
#include "planning/weeklyplan/RegrasSemana.h"
#include "platform/db/DbError.h"
#include "platform/db/LoadedRecord.h"
#include "platform/db/Recordset.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace planosemanal {

namespace {

using AtrasoCampos = std::vector<std::pair<QString, db::Value>>;

db::Value atrasoValor(const std::optional<double> &v)
{
    return v ? db::Value(*v) : db::Value();
}

// The table's last row of a site: its ID and week (an unreadable week counts as older than any).
struct AtrasoUltimaLinha
{
    qint64 id = 0;
    QDate semana;
    db::Value actualizacao;
    db::Value percentagem;
};

std::optional<AtrasoUltimaLinha> atrasoUltima(db::Database &base, const QString &tabela, const QString &obra)
{
    const QString actualizacao = base.findField(tabela, QStringLiteral("datadeatualizacao"));
    const QString percentagem = base.findField(tabela, QStringLiteral("totalpercentagem"));
    db::Recordset rs = base.openRecordset(
        QStringLiteral("SELECT ID, Data, %1, %2 FROM \"%3\" WHERE %4 ORDER BY ID DESC LIMIT 1")
            .arg(actualizacao.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('"') + actualizacao + QLatin1Char('"'),
                 percentagem.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('"') + percentagem + QLatin1Char('"'), tabela)
            .arg(RegraCodigoObra::Sql(QStringLiteral("Obra"))),
        {RegraCodigoObra::Parametro(obra)});
    if (rs.eof())
        return std::nullopt;
    return AtrasoUltimaLinha{rs.value(0).toLong(), semanaDaChave(rs.value(1).toText().trimmed()), rs.value(2), rs.value(3)};
}

// Writes the week's row of a site: a new one when the week is later than its last row's (or it
// has none), else its last row, with the fields the table has. The last row is read again here,
// inside the caller's transaction, and only the figures that moved are written into it.
void atrasoEscreve(db::Database &base, const QString &tabela, const QString &obra, const QDate &semana,
                   const std::optional<AtrasoUltimaLinha> &ultima, const AtrasoCampos &campos)
{
    AtrasoCampos presentes;
    QStringList nomes;
    for (const auto &[nome, valor] : campos) {
        const QString f = base.findField(tabela, nome);
        if (!f.isEmpty()) {
            presentes.push_back({f, valor});
            nomes << f;
        }
    }
    const bool nova = !ultima || !ultima->semana.isValid() || semana > ultima->semana;
    std::optional<db::LoadedRecord> linha;
    if (nova) {
        linha = db::LoadedRecord::fresh(tabela);
        linha->set(QStringLiteral("Obra"), obra);
        linha->set(QStringLiteral("Data"), chaveSemana(semana));
    } else {
        linha = db::LoadedRecord::load(base, tabela, QStringLiteral("ID"), ultima->id, nomes);
        if (!linha)
            throw db::DbError(db::ErrorCode::NoCurrentRecord, QStringLiteral("registosatrasos"));
    }
    for (const auto &[nome, valor] : presentes)
        linha->set(nome, valor);
    if (!linha->save(base).saved())
        throw db::DbError(db::ErrorCode::NoCurrentRecord, QStringLiteral("registosatrasos"));
}

} // namespace

std::optional<QDate> prazoContratual(db::Database &base, const QString &obra)
{
    db::Recordset rs = base.openRecordset(
        QStringLiteral("SELECT datainicio, prazo, prazoprorrogacao FROM Obras WHERE %1").arg(RegraCodigoObra::Sql(QStringLiteral("obra"))), {RegraCodigoObra::Parametro(obra)});
    if (rs.eof() || rs.value(0).isNull() || rs.value(1).isNull() || rs.value(2).isNull())
        return std::nullopt;
    const QDate inicio = rs.value(0).toDate().date();
    if (!inicio.isValid())
        return std::nullopt;
    return inicio.addDays(rs.value(1).toLong() + rs.value(2).toLong());
}

NumerosAtrasos numerosAtrasos(const std::optional<QDate> &prazo, const std::optional<QDate> &f1,
                          const std::optional<QDate> &f2, const QDate &hoje)
{
    NumerosAtrasos f;
    if (prazo)
        f.diasParaTerminarPrazo = double(hoje.daysTo(*prazo));
    if (prazo && f1)
        f.desvioPlanoActual = double(prazo->daysTo(*f1));
    if (f1 && f2)
        f.desvioPlanoBase = double(f1->daysTo(*f2));
    if (!f.desvioPlanoActual || !f.diasParaTerminarPrazo)
        return f;
    const double desvio = *f.desvioPlanoActual + f.desvioPlanoBase.value_or(0);
    const double dias = *f.diasParaTerminarPrazo;
    f.percentagemAtraso = std::min(100.0, dias > 0 ? desvio * 100 / dias : 100.0);
    const double atraso = dias != 0 ? std::nearbyint(desvio * 100 / dias) : 0.0;
    f.atraso = qint64(std::min(100.0, atraso));
    return f;
}

void registaAtrasos(db::Database &base, const QString &obra, const NumerosAtrasos &figuras, const AtrasosCompras &compras,
                    const QDate &hoje)
{
    const QString tabela = base.findTable(QStringLiteral("registosatrasos"));
    if (tabela.isEmpty())
        throw db::DbError(db::ErrorCode::NoSuchTable, QStringLiteral("registosatrasos"));
    const QDate semana = segundaFeiraPlaneamento(hoje);
    db::Transaction t(base);

    const std::optional<AtrasoUltimaLinha> ultima = atrasoUltima(base, tabela, obra);
    // The update date moves only when the last row's percentage was set.
    db::Value actualizacao = ultima ? ultima->actualizacao : db::Value();
    if (ultima && !ultima->percentagem.isNull() && ultima->percentagem.toLong() != 0)
        actualizacao = db::Value(hoje);
    const auto lista = [](const QString &t) { return t.isEmpty() ? QStringLiteral(" ") : t; };
    atrasoEscreve(base, tabela, obra, semana, ultima,
                  {{QStringLiteral("atraso"), figuras.atraso ? db::Value(*figuras.atraso) : db::Value()},
                   {QStringLiteral("diasparaterminarprazo"), atrasoValor(figuras.diasParaTerminarPrazo)},
                   {QStringLiteral("desvioaoplanoatual"), atrasoValor(figuras.desvioPlanoActual)},
                   {QStringLiteral("desvioaoplanobase"), atrasoValor(figuras.desvioPlanoBase)},
                   {QStringLiteral("atrasoconsultascompras"), atrasoValor(compras.consultasCompras)},
                   {QStringLiteral("nomedecomprasatrasadas"), lista(compras.compras)},
                   {QStringLiteral("nomedepreparacoesatrasadas"), lista(compras.preparacoes)},
                   {QStringLiteral("totalpercentagem"), qint64(0)},
                   {QStringLiteral("datadeatualizacao"), actualizacao}});

    // The last row of every active planned site, in one query; an empty figure adds nothing.
    double soma = 0;
    const QString consultas = base.findField(tabela, QStringLiteral("atrasoconsultascompras"));
    if (!consultas.isEmpty() && base.hasField(QStringLiteral("Obras"), QStringLiteral("controleplaneamento")))
        soma = base.scalar(QStringLiteral("SELECT COALESCE(SUM(r.\"%1\"), 0) FROM \"%2\" r "
                                          "JOIN (SELECT Obra, MAX(ID) AS ultimo FROM \"%2\" GROUP BY Obra) u ON r.ID = u.ultimo "
                                          "WHERE EXISTS (SELECT 1 FROM Obras o WHERE o.obra = r.Obra AND o.Estado "
                                          "AND o.controleplaneamento)")
                                .arg(consultas, tabela))
                   .toDouble();
    const QString todas = QString::fromLatin1(ObraTodas);
    atrasoEscreve(base, tabela, todas, semana, atrasoUltima(base, tabela, todas),
                  {{QStringLiteral("atrasoconsultascompras"), qint64(std::nearbyint(soma))},
                   {QStringLiteral("totalpercentagem"), qint64(0)},
                   {QStringLiteral("desvioaoplanoatual"), 0.0},
                   {QStringLiteral("desvioaoplanobase"), 0.0}});
    t.commit();
}

NumerosAtrasos RegistarAtrasosObras(db::Database &base, const QString &obra, const std::optional<QDate> &f1,
                                  const std::optional<QDate> &f2, const AtrasosCompras &compras, const QDate &hoje)
{
    const std::optional<QDate> prazo = prazoContratual(base, obra);
    NumerosAtrasos figuras = numerosAtrasos(prazo, f1, f2, hoje);
    if (!prazo)
        figuras.aviso = Linguagens2::Traduz(6562).arg(obra);
    registaAtrasos(base, obra, figuras, compras, hoje);
    return figuras;
}

} // namespace planosemanal
