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
#include <map>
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
    // The row's fields as read with it, by the names the table spells: a run over several sites
    // reads them with the row and writes only what moved, without reading the row again first.
    std::optional<AtrasoCampos> lidos;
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
    return AtrasoUltimaLinha{rs.value(0).toLong(), semanaDaChave(rs.value(1).toText().trimmed()), rs.value(2), rs.value(3), std::nullopt};
}

// Writes the week's row of a site: a new one when the week is later than its last row's (or it
// has none), else its last row, with the fields the table has. The last row is read again here
// (unless its fields came with it), inside the caller's transaction, and only the figures that
// moved are written into it. The key of the row written.
db::Value atrasoEscreve(db::Database &base, const QString &tabela, const QString &obra, const QDate &semana,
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
    } else if (ultima->lidos) {
        linha = db::LoadedRecord::fromRead(tabela, QStringLiteral("ID"), ultima->id, *ultima->lidos);
    } else {
        linha = db::LoadedRecord::load(base, tabela, QStringLiteral("ID"), ultima->id, nomes);
        if (!linha)
            throw db::DbError(db::ErrorCode::NoCurrentRecord, QStringLiteral("registosatrasos"));
    }
    for (const auto &[nome, valor] : presentes)
        linha->set(nome, valor);
    // A row read with its fields that would be written as it is stays as it is.
    if (!nova && ultima->lidos && linha->changedFields().isEmpty())
        return db::Value(ultima->id);
    const db::SaveResult gravada = linha->save(base);
    if (!gravada.saved())
        throw db::DbError(db::ErrorCode::NoCurrentRecord, QStringLiteral("registosatrasos"));
    return gravada.key;
}

// The deadline from a work's start, term and extension as stored; nothing when one is missing.
std::optional<QDate> atrasoPrazo(const db::Value &datainicio, const db::Value &prazo, const db::Value &prorrogacao)
{
    if (datainicio.isNull() || prazo.isNull() || prorrogacao.isNull())
        return std::nullopt;
    const QDate inicio = datainicio.toDate().date();
    if (!inicio.isValid())
        return std::nullopt;
    return inicio.addDays(prazo.toLong() + prorrogacao.toLong());
}

// What a site's row of the week holds, the update date as the last row leaves it.
AtrasoCampos atrasoCamposObra(const NumerosAtrasos &figuras, const AtrasosCompras &compras, const db::Value &actualizacao)
{
    const auto lista = [](const QString &t) { return t.isEmpty() ? QStringLiteral(" ") : t; };
    return {{QStringLiteral("atraso"), figuras.atraso ? db::Value(*figuras.atraso) : db::Value()},
            {QStringLiteral("diasparaterminarprazo"), atrasoValor(figuras.diasParaTerminarPrazo)},
            {QStringLiteral("desvioaoplanoatual"), atrasoValor(figuras.desvioPlanoActual)},
            {QStringLiteral("desvioaoplanobase"), atrasoValor(figuras.desvioPlanoBase)},
            {QStringLiteral("atrasoconsultascompras"), atrasoValor(compras.consultasCompras)},
            {QStringLiteral("nomedecomprasatrasadas"), lista(compras.compras)},
            {QStringLiteral("nomedepreparacoesatrasadas"), lista(compras.preparacoes)},
            {QStringLiteral("totalpercentagem"), qint64(0)},
            {QStringLiteral("datadeatualizacao"), actualizacao}};
}

// The update date moves only when the last row's percentage was set.
db::Value atrasoActualizacao(const std::optional<AtrasoUltimaLinha> &ultima, const QDate &hoje)
{
    if (ultima && !ultima->percentagem.isNull() && ultima->percentagem.toLong() != 0)
        return db::Value(hoje);
    return ultima ? ultima->actualizacao : db::Value();
}

// The all-sites row of the week: the late consultations and purchases of the last row of every
// active planned site, added; an empty figure adds nothing.
void atrasoEscreveTodas(db::Database &base, const QString &tabela, const QDate &semana)
{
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
}

QString atrasoTabela(db::Database &base)
{
    const QString tabela = base.findTable(QStringLiteral("registosatrasos"));
    if (tabela.isEmpty())
        throw db::DbError(db::ErrorCode::NoSuchTable, QStringLiteral("registosatrasos"));
    return tabela;
}

} // namespace

std::optional<QDate> prazoContratual(db::Database &base, const QString &obra)
{
    db::Recordset rs = base.openRecordset(
        QStringLiteral("SELECT datainicio, prazo, prazoprorrogacao FROM Obras WHERE %1").arg(RegraCodigoObra::Sql(QStringLiteral("obra"))), {RegraCodigoObra::Parametro(obra)});
    if (rs.eof())
        return std::nullopt;
    return atrasoPrazo(rs.value(0), rs.value(1), rs.value(2));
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
    const QString tabela = atrasoTabela(base);
    const QDate semana = segundaFeiraPlaneamento(hoje);
    db::Transaction t(base);
    const std::optional<AtrasoUltimaLinha> ultima = atrasoUltima(base, tabela, obra);
    atrasoEscreve(base, tabela, obra, semana, ultima, atrasoCamposObra(figuras, compras, atrasoActualizacao(ultima, hoje)));
    atrasoEscreveTodas(base, tabela, semana);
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

std::vector<NumerosAtrasos> RegistarAtrasosVarias(db::Database &base, const std::vector<PedidoAtrasos> &pedidos, const QDate &hoje)
{
    std::vector<NumerosAtrasos> figuras;
    if (pedidos.empty())
        return figuras;
    db::Params codigos;
    for (const PedidoAtrasos &p : pedidos)
        codigos.push_back(RegraCodigoObra::Parametro(p.obra));
    const int n = int(codigos.size());

    // The deadline of each site from its first row of the register, as one site's read finds it.
    std::map<QString, std::optional<QDate>> prazos;
    {
        db::Recordset rs = base.openRecordset(QStringLiteral("SELECT obra, datainicio, prazo, prazoprorrogacao FROM Obras WHERE %1 ORDER BY ID")
                                                  .arg(RegraCodigoObra::SqlEm(QStringLiteral("obra"), n)),
                                              codigos);
        for (; !rs.eof(); rs.moveNext())
            prazos.try_emplace(RegraCodigoObra::Chave(rs.value(0).toText()), atrasoPrazo(rs.value(1), rs.value(2), rs.value(3)));
    }

    const QString tabela = atrasoTabela(base);
    const QDate semana = segundaFeiraPlaneamento(hoje);
    // The fields of a site's row the table has, read with each site's last row.
    QStringList campos;
    for (const auto &[nome, valor] : atrasoCamposObra({}, {}, {})) {
        if (const QString f = base.findField(tabela, nome); !f.isEmpty())
            campos << f;
    }
    const QString actualizacao = base.findField(tabela, QStringLiteral("datadeatualizacao"));
    const QString percentagem = base.findField(tabela, QStringLiteral("totalpercentagem"));
    // A field of a site's row as read or written, kept with the row.
    const auto junta = [&](AtrasoUltimaLinha &l, const QString &campo, const db::Value &valor) {
        l.lidos->push_back({campo, valor});
        if (campo == actualizacao)
            l.actualizacao = valor;
        if (campo == percentagem)
            l.percentagem = valor;
    };
    QStringList lista;
    for (const QString &c : campos)
        lista << QLatin1Char('"') + c + QLatin1Char('"');
    db::Transaction t(base);
    std::map<QString, AtrasoUltimaLinha> ultimas;
    {
        // The last row of each code as stored, then of each site by its rule: the row of the
        // highest ID among the codes that name it.
        db::Recordset rs = base.openRecordset(
            QStringLiteral("SELECT r.ID, r.Data, r.Obra%1 FROM \"%2\" r JOIN (SELECT MAX(ID) AS ultimo FROM \"%2\" WHERE %3 GROUP BY Obra) u "
                           "ON r.ID = u.ultimo")
                .arg(lista.isEmpty() ? QString() : QStringLiteral(", ") + lista.join(QStringLiteral(", ")), tabela,
                     RegraCodigoObra::SqlEm(QStringLiteral("Obra"), n)),
            codigos);
        for (; !rs.eof(); rs.moveNext()) {
            AtrasoUltimaLinha l{rs.value(0).toLong(), semanaDaChave(rs.value(1).toText().trimmed()), {}, {}, AtrasoCampos{}};
            for (int i = 0; i < campos.size(); ++i)
                junta(l, campos[i], rs.value(3 + i));
            const QString chave = RegraCodigoObra::Chave(rs.value(2).toText());
            if (const auto u = ultimas.find(chave); u == ultimas.end() || u->second.id < l.id)
                ultimas.insert_or_assign(chave, std::move(l));
        }
    }

    for (const PedidoAtrasos &p : pedidos) {
        const QString chave = RegraCodigoObra::Chave(p.obra);
        const auto prazo = prazos.find(chave);
        NumerosAtrasos f = numerosAtrasos(prazo != prazos.end() ? prazo->second : std::nullopt, p.f1, p.f2, hoje);
        if (prazo == prazos.end() || !prazo->second)
            f.aviso = Linguagens2::Traduz(6562).arg(p.obra);
        const auto u = ultimas.find(chave);
        std::optional<AtrasoUltimaLinha> ultima;
        if (u != ultimas.end())
            ultima = u->second;
        const AtrasoCampos escritos = atrasoCamposObra(f, p.compras, atrasoActualizacao(ultima, hoje));
        const db::Value id = atrasoEscreve(base, tabela, p.obra, semana, ultima, escritos);
        // A site named twice finds the row its first time wrote as its last.
        AtrasoUltimaLinha escrita{id.toLong(), semana, {}, {}, AtrasoCampos{}};
        for (const auto &[nome, valor] : escritos)
            if (const QString c = base.findField(tabela, nome); !c.isEmpty())
                junta(escrita, c, valor);
        ultimas.insert_or_assign(chave, std::move(escrita));
        figuras.push_back(std::move(f));
    }
    atrasoEscreveTodas(base, tabela, semana);
    t.commit();
    return figuras;
}

} // namespace planosemanal
