#include "planning/schedule/DatasProjecto.h"

#include "common/FuncoesPublicasDatas.h"
#include "common/Relogio.h"
#include "platform/db/RowReader.h"
#include "storage/PropriedadesOrcamento.h"

#include <QRegularExpression>

namespace planning {

namespace {

using PropriedadesOrcamento::LinhaInicioPlanos;

bool datasNoIntervalo(const QDate &d)
{
    return d.isValid() && d >= FuncoesPublicas::DataMinima() && d <= FuncoesPublicas::DataMaxima();
}

} // namespace

QDate leDataPlano(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    const QDateTime iso = db::Value::dateFromText(t);
    if (iso.isValid())
        return datasNoIntervalo(iso.date()) ? iso.date() : QDate();
    // Day first, as the short date of the files' own settings was written; a time after the
    // date is dropped with it.
    static const QRegularExpression diaPrimeiro(QStringLiteral("^(\\d{1,2})([-/.])(\\d{1,2})\\2(\\d{4}|\\d{2})(?:\\s.*)?$"));
    const QRegularExpressionMatch m = diaPrimeiro.match(t);
    if (!m.hasMatch())
        return {};
    int ano = m.captured(4).toInt();
    // Two-digit years as the files' date type took them: 00 to 29 this century, 30 to 99 the last.
    if (m.captured(4).size() == 2)
        ano += ano < 30 ? 2000 : 1900;
    const QDate d(ano, m.captured(3).toInt(), m.captured(1).toInt());
    return datasNoIntervalo(d) ? d : QDate();
}

DatasProjecto DatasProjecto::dasLinhas(const QStringList &linhas, int planeamentoId)
{
    DatasProjecto datas;
    datas.plano = planeamentoId;
    const auto linha = [&linhas](int n) { return n >= 1 && n <= linhas.size() ? linhas[n - 1] : QString(); };
    datas.prazo = linha(PropriedadesOrcamento::LinhaPrazo);
    datas.bloqueado = PropriedadesOrcamento::TextoBloqueia(linha(PropriedadesOrcamento::LinhaBloqueio));
    datas.inicio = leDataPlano(linha(LinhaInicioPlanos + planeamentoId));
    datas.inicioGuardado = datas.inicio.isValid();
    // A plan version starts where the plan before it starts, as its row was first written.
    for (int anterior = planeamentoId - 1; !datas.inicio.isValid() && anterior >= 0; --anterior)
        datas.inicio = leDataPlano(linha(LinhaInicioPlanos + anterior));
    if (!datas.inicio.isValid())
        datas.inicio = Relogio::Hoje();
    return datas;
}

DatasProjecto DatasProjecto::le(db::Database &orcamento, int planeamentoId)
{
    if (planeamentoId < 0)
        throw db::DbError(db::ErrorCode::InvalidName, QStringLiteral("There is no plan %1.").arg(planeamentoId));
    QStringList linhas;
    for (db::RowReader r(orcamento, QStringLiteral("SELECT Dados FROM Propriedades ORDER BY ID")); r.next();)
        linhas << r.toText(0);
    return dasLinhas(linhas, planeamentoId);
}

void escreveInicioProjecto(db::Database &orcamento, int planeamentoId, const QDate &inicio)
{
    if (planeamentoId < 0)
        throw db::DbError(db::ErrorCode::InvalidName, QStringLiteral("There is no plan %1.").arg(planeamentoId));
    const int linha = LinhaInicioPlanos + planeamentoId;
    db::Transaction t(orcamento);
    PropriedadesOrcamento::Completar(orcamento);
    for (int n = PropriedadesOrcamento::NumeroLinhas(orcamento); n < linha; ++n)
        PropriedadesOrcamento::Acrescentar(orcamento, QString());
    PropriedadesOrcamento::Gravar(orcamento, linha, inicio.toString(Qt::ISODate));
    t.commit();
}

} // namespace planning

namespace planning {

db::SaveResult escrevePrazo(db::Database &orcamento, const QString &lido, const QString &novo)
{
    db::Transaction t(orcamento);
    db::SaveResult gravado;
    // The deadline is a row found by its place, so it is compared as the window read it.
    const db::Value guardado = PropriedadesOrcamento::Ler(orcamento, PropriedadesOrcamento::LinhaPrazo);
    if (!db::sameStoredValue(guardado, lido)) {
        gravado.outcome = db::SaveResult::Outcome::Conflict;
        gravado.field = QStringLiteral("prazo");
        gravado.stored = guardado;
        return gravado;
    }
    PropriedadesOrcamento::Gravar(orcamento, PropriedadesOrcamento::LinhaPrazo, novo);
    t.commit();
    return gravado;
}

} // namespace planning
