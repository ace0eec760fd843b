/*
 * Works out quarters and refreshes a quarter's OKR results from the quality indicators. The
 * recompute checks the database and its fields, reads the quarter's rows while collecting the new
 * values in memory, then writes them in one transaction. The quarter's text form is the key that
 * selects the rows, and the progress function supplies the classification stored beside each
 * result.
 */
#include "indicators/management/PainelOKR.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "firm/BasesFirma.h"
#include "indicators/management/CatalogoIndicadores.h"
#include "platform/db/Recordset.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <vector>

namespace FuncoesPublicas {

namespace {

constexpr int kSemFicheiro = 6374; // "Não foi possível abrir o ficheiro dos OKR %1: ..."
constexpr int kSemCampo = 6375;    // "O ficheiro dos OKR não tem a tabela okr ou o campo %1: ..."
constexpr int kNaoGravou = 6376;   // "Não foi possível gravar os resultados dos OKR: ..."

struct Escrita
{
    db::Value id;
    db::Value resultado;
    db::Value classificacao;
};

} // namespace

// Integer division groups the months by three: August gives (8 - 1) / 3 + 1 = 3.
TrimestreOKR TrimestreOKR::De(const QDate &dia)
{
    return {(dia.month() - 1) / 3 + 1, dia.year()};
}

TrimestreOKR TrimestreOKR::Seguinte() const
{
    // The year moves with the wrap: T4/2025 is followed by T1/2026.
    return trimestre >= 4 ? TrimestreOKR{1, ano + 1} : TrimestreOKR{trimestre + 1, ano};
}

TrimestreOKR TrimestreOKR::Anterior() const
{
    return trimestre <= 1 ? TrimestreOKR{4, ano - 1} : TrimestreOKR{trimestre - 1, ano};
}

QString TrimestreOKR::Texto() const
{
    return QStringLiteral("T%1/%2").arg(trimestre).arg(ano);
}

// Works for goals that fall as well as rise, because both differences change sign together: from
// meta0 10 to meta 4, a resultado of 7 gives -3 / -6 = 0.5. Equal goals are caught first to avoid
// a division by zero.
double CalculaProgressoMeta(double resultado, double meta, double meta0)
{
    double p = meta == meta0 ? 0.0 : (resultado - meta0) / (meta - meta0);
    if (p > 1)
        p = 1;
    if (p < 0)
        p = 0;
    return p;
}

std::optional<QString> RecalculaTrimestreOKR(Contexto &c, const TrimestreOKR &t, ContagemOKR *contagem)
{
    ContagemOKR encontrados;
    // Runs on every way out, so the caller gets the counts after a failure too; recalculados is
    // then still 0.
    const auto conta = qScopeGuard([&] {
        if (contagem)
            *contagem = encontrados;
    });
    const QString caminho = EsquemaControloCustos::CaminhoFicheiroFirma(EsquemaControloCustos::Base::Okr, c.PastaControlo());
    db::Database base;
    try {
        // Thrown only to reach the catch below, so an absent file and one that cannot be opened
        // give the same message.
        if (!BasesFirma::Existe(caminho))
            throw std::runtime_error("missing");
        base = db::Database::open(caminho);
    } catch (const std::exception &) {
        return Linguagens2::Traduz(kSemFicheiro).arg(QStringLiteral("carvelo.okr"));
    }
    const QString tabela = QStringLiteral("okr");
    // Checked before the query so that the message can name the first absent field, or the table
    // itself when that is what is missing.
    for (const char *campo : {"trimestre", "departamento", "okrindividual", "area", "objetivo", "ID", "resultadodosgq",
                              "processoSGQ", "colunaSGQ", "responsavel", "meta0", "meta", "resultado", "classificacao"})
        if (!base.hasTable(tabela) || !base.hasField(tabela, QString::fromLatin1(campo)))
            return Linguagens2::Traduz(kSemCampo).arg(base.hasTable(tabela) ? QString::fromLatin1(campo) : tabela);

    // Read first, compute, then write every row in one short transaction: no query stays open
    // while the indicators read the other files.
    std::vector<Escrita> escritas;
    {
        db::Recordset rs = base.openRecordset(
            QStringLiteral("SELECT ID, resultadodosgq, processoSGQ, colunaSGQ, area, responsavel, meta0, meta FROM okr "
                           "WHERE trimestre = ? ORDER BY departamento, okrindividual, area, objetivo, ID"),
            {t.Texto()});
        for (; !rs.eof(); rs.moveNext()) {
            ++encontrados.objetivos;
            // Skipped rows stay in the objetivos count but keep whatever result they already hold.
            if (rs.value(1).isNull() || !rs.value(1).toBool() || rs.value(2).isNull() || rs.value(3).isNull())
                continue;
            const auto meta0 = NumeroGuardado(rs.value(6)), metaFinal = NumeroGuardado(rs.value(7));
            if (!meta0 || !metaFinal)
                continue;
            const Resultado r = CalculaIndicador(c, rs.value(2).toText(), rs.value(3).toText(), t.trimestre, t.ano,
                                                 rs.value(4).toText(), rs.value(5).toText());
            // Both values start Null, so an indicator without a value clears an earlier result
            // instead of leaving it stale.
            Escrita e{rs.value(0), db::Value(), db::Value()};
            if (r.valor) {
                e.resultado = *r.valor;
                e.classificacao = CalculaProgressoMeta(*r.valor, *metaFinal, *meta0);
            }
            escritas.push_back(std::move(e));
        }
    }
    if (escritas.empty())
        return std::nullopt;
    try {
        base.beginTrans();
        for (const Escrita &e : escritas)
            base.execute(db::Replacement::upkeep("key results recomputed from their indicators"), QStringLiteral("UPDATE okr SET resultado = ?, classificacao = ? WHERE ID = ?"),
                         {e.resultado, e.classificacao, e.id});
        base.commitTrans();
        // Set only after the commit, so a failed write reports no recomputed rows.
        encontrados.recalculados = int(escritas.size());
    } catch (const std::exception &) {
        // beginTrans itself may have thrown, in which case there is nothing to roll back.
        if (base.transactionDepth() > 0)
            base.rollback();
        return Linguagens2::Traduz(kNaoGravou);
    }
    return std::nullopt;
}

} // namespace FuncoesPublicas
