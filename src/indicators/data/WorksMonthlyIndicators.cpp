/*
 * Builds the monthly indicator grid from the cost-control tables, and reads and writes the marks
 * kept for each work and month. The calculation loads the works, adds client lines, advances,
 * supplier invoices and monthly rows into sums keyed by month number, then walks the months in
 * order to fill the cells. A last pass derives the year-to-date figures from the rounded cells.
 * Client lines come before the other amounts because they fix the first and last month.
 * ObrasEmExecucao runs its own queries for one month, and GravaMarca writes to the same monthly
 * row from which that function takes the marks.
 */
#include "indicators/data/WorksMonthlyIndicators.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/MesTexto.h"
#include "costcontrol/data/PostingsLedgora.h"
#include "platform/db/Database.h"
#include "platform/db/RowReader.h"
#include "platform/db/Value.h"

#include <algorithm>
#include <limits>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace WorksMonthlyIndicators {

namespace {

// The position of a title is its column number, so the order must follow the Coluna values: "Obras
// Execução" stands at index 13, which is ColObrasExecucao. The two empty titles hold places 11 and
// 12; dropping them would shift every later title.
const char *const mensaisTitulos[NumColunas] = {"rstmensalID",
                                                "Data",
                                                "Faturação (sem IVA)",
                                                "Débitos (sem IVA, inclui m.o. e indiretos)",
                                                "Autos",
                                                "Faturação (total do ano)",
                                                "Custo Industrial Deb./Cred.",
                                                "Custo Industrial (média no ano)",
                                                "Custos Indiretos",
                                                "Custos de Mão de Obra Direta",
                                                "C-D",
                                                "",
                                                "",
                                                "Obras Execução",
                                                "Adjudicadas",
                                                "Obras Carteira",
                                                "Tempo médio ponderado de resposta a reclamações (dias)",
                                                "Nº de obras com reclam.",
                                                "Ano",
                                                "Mês",
                                                "Obra com incumprimento de prazo",
                                                "Obra com incumprimento de prazo (total do ano)",
                                                "Class. Qual.",
                                                "Class. Qual. (média no ano)",
                                                "Class. Seg.",
                                                "Class. Seg. (média no ano)",
                                                "Class. Amb.",
                                                "Class. Amb. (média no ano)"};

// A month as one number, so that months compare and step as integers.
int mensalChave(const QDate &dia)
{
    // March 2024 gives 2024 * 12 + 2 = 24290, and adding 1 to a December moves to January of the
    // next year. An invalid date would give a meaningless key, so callers test the date first.
    return dia.year() * 12 + dia.month() - 1;
}

QDate mensalPrimeiroDia(int chave)
{
    // The inverse of mensalChave: 24290 / 12 is 2024 and 24290 % 12 is 2, which with the 1 added
    // back is March.
    return QDate(chave / 12, chave % 12 + 1, 1);
}

// The month whose deferral window of that many days (0 to 25) holds the day: the window of a
// month runs from its first day plus dias to the same day a month later, less one.
int mensalJanela(const QDate &dia, int dias)
{
    // With 25 days, 25 March 2024 goes back to 29 February and counts in February, while 26 March
    // goes back to 1 March and counts in March.
    return mensalChave(dia.addDays(-dias));
}

// Codes of the cost-control tables compare as the file compares texts: case ignored.
QString mensalCodigo(const QString &codigo)
{
    return codigo.toCaseFolded();
}

// A cell holding a number shown with that many decimals: the number is the one shown.
Celula mensalNumero(double valor, int casas)
{
    // Number and text are rounded to the same decimals, so totals made later from the cells agree
    // with what the reader can add up on screen.
    return {FuncoesPublicas::ArredondaMontante(valor, casas), FuncoesPublicas::FormataNumero(valor, casas)};
}

Celula mensalInteiro(qint64 valor)
{
    return {double(valor), QString::number(valor)};
}

// One row of the works table, reduced to what the monthly sums need. indiretos is a percentage and
// stays empty when the field is NULL or absent, in which case the work adds no indirect costs.
// prazo is the term plus its extension, in days.
struct Obra
{
    qint64 id = 0;
    QString codigo;
    std::optional<double> indiretos;
    QDate inicio;
    bool emExecucao = false;
    qint64 prazo = 0;
    double valor = 0; // award plus extra works
};

// The raw sums of one month, unrounded until constroi turns them into cells. The fields do not
// share one calendar: client lines and advances use the client window, suppliers their own window,
// and the works' monthly rows the plain calendar month.
struct Somas
{
    double linhas = 0;
    double adiantamentos = 0;
    double indiretos = 0; // as shown: lines' share less advances'
    double fornecedores = 0;
    double maoObra = 0;
    double equipamentos = 0;
    double autos = 0;
    double planoPagamentos = 0;
};

// Holds the state of one calculation. It keeps references to the database and the request, so both
// must outlive it, and corre moves the result out, so an object serves for one run.
class Proprias
{
public:
    Proprias(const db::Database &base, const Pedido &pedido)
        : m_base(base)
        , m_pedido(pedido)
    {
    }

    Resultado corre()
    {
        // The works must be loaded first, since client lines and advances look up their indirect
        // percentage by work code.
        leObras();
        leLinhas();
        // Without an accepted client line there is no first month, so the result has no rows even
        // when suppliers or works have costs. This also protects constroi, which reads both month
        // limits without testing them.
        if (!m_primeiro)
            return {};
        leAdiantamentos();
        leFornecedores();
        leMesesObras();
        constroi();
        // Must follow constroi: it reads the finished cells and replaces the value constroi put in
        // ColFaturacaoAno.
        PassaAnos(m_res);
        return std::move(m_res);
    }

    // The year-to-date invoicing and industrial cost of every row, from the cells as shown; the
    // December rows in bold.
    static void PassaAnos(Resultado &res)
    {
        // The totals restart when the year changes, so the rows must be in date order. No row has
        // year 0, which makes the first row start a year as well.
        int ano = 0;
        double f = 0, d = 0;
        for (Mes &m : res.meses) {
            if (m.primeiroDia.year() != ano) {
                ano = m.primeiroDia.year();
                f = d = 0;
            }
            // A month after the last client document has text but no number here, so it adds 0 to
            // the invoicing while its debits still count.
            f += m.celulas[ColFaturacao].numero.value_or(0);
            d += m.celulas[ColDebitos].numero.value_or(0);
            // With January at 100 invoiced and 80 debited, and February at 300 and 220, February
            // shows 400 and 300 * 100 / 400 = 75. While the total is zero or negative the cells
            // keep what constroi left in them.
            if (f > 0) {
                m.celulas[ColFaturacaoAno] = mensalNumero(f, 0);
                m.celulas[ColCustoIndustrialAno] = mensalNumero(d * 100 / f, 0);
            }
            m.negrito = m.primeiroDia.month() == 12;
        }
    }

private:
    // Creates the month with zero sums on first use. Months outside the range that constroi walks
    // may be created too; they get no row.
    Somas &mes(int chave) { return m_somas[chave]; }

    // Returns null for an unknown code. The pointer goes into m_obras, which must not grow after
    // leObras or the pointer would dangle.
    const Obra *obra(const QString &codigo) const
    {
        const auto i = m_porCodigo.find(mensalCodigo(codigo));
        return i == m_porCodigo.end() ? nullptr : &m_obras[i->second];
    }

    // The works, in the order their start dates give (then their IDs); each code names the work
    // of its first row.
    void leObras()
    {
        const QString t = QStringLiteral("Obras");
        // A column the table lacks is selected as NULL, so the query still runs and the positions
        // read below stay the same.
        const auto campo = [&](const char *nome) {
            return m_base.hasField(t, QString::fromLatin1(nome)) ? QString::fromLatin1(nome) : QStringLiteral("NULL");
        };
        db::RowReader r(m_base, QStringLiteral("SELECT ID, obra, %1, %2, %3, %4, %5, %6, %7 FROM Obras ORDER BY ID")
                                    .arg(campo("CustosIndiretos"), campo("datainicio"), campo("Estado"), campo("prazo"),
                                         campo("prazoprorrogacao"), campo("valoradjudicacao"), campo("valortrabalhosamais")));
        while (r.next()) {
            Obra o;
            o.id = r.toLong(0);
            o.codigo = r.toText(1);
            if (!r.isNull(2))
                o.indiretos = FuncoesPublicas::LeNumeroTexto(r.toText(2));
            o.inicio = r.toDay(3);
            o.emExecucao = !r.isNull(4) && r.toBool(4);
            o.prazo = r.toLong(5) + r.toLong(6);
            o.valor = r.toDouble(7) + r.toDouble(8);
            // The index is taken before the push_back, so it is the place the work is about to
            // occupy. With rows read by ID, try_emplace leaves a repeated code pointing to its
            // lowest ID.
            m_porCodigo.try_emplace(mensalCodigo(o.codigo), m_obras.size());
            m_obras.push_back(std::move(o));
        }
        for (std::size_t i = 0; i < m_obras.size(); ++i)
            m_ordemInicio.push_back(i);
        // Sorts indices and leaves m_obras untouched, because m_porCodigo already refers to its
        // positions. Works without a start date come first, and the stable sort keeps equal dates
        // in ID order.
        std::stable_sort(m_ordemInicio.begin(), m_ordemInicio.end(), [&](std::size_t a, std::size_t b) {
            const QDate &x = m_obras[a].inicio, &y = m_obras[b].inicio;
            if (x.isValid() != y.isValid())
                return !x.isValid();
            return x < y;
        });
    }

    // The client lines of invoices not cancelled: each in the month whose client window holds its
    // own day, and each work's invoicing by the calendar month of its invoice for the works in
    // execution.
    void leLinhas()
    {
        // Both tables are needed; if either is missing, m_primeiro stays empty and the whole
        // result is empty.
        if (!m_base.hasTable(QStringLiteral("ListaFornecimentosClientes")) || !m_base.hasTable(QStringLiteral("FaturasClientes")))
            return;
        std::unordered_map<qint64, QDate> faturas;
        {
            const QString anulada = m_base.hasField(QStringLiteral("FaturasClientes"), QStringLiteral("anulada"))
                                        ? QStringLiteral(" WHERE COALESCE(anulada, 0) = 0")
                                        : QString();
            // Where an invoice number repeats, the row with the lowest ID gives the date. A line
            // whose invoice is not in this map, being cancelled or absent, is left out.
            db::RowReader f(m_base, QStringLiteral("SELECT nfatura, data FROM FaturasClientes%1 ORDER BY ID").arg(anulada));
            while (f.next())
                if (!f.isNull(0))
                    faturas.try_emplace(f.toLong(0), f.toDay(1));
        }
        const int anoMinimo = m_pedido.hoje.year() - 1;
        db::RowReader r(m_base, QStringLiteral("SELECT nfornecimento, data, obra, valorsemiva FROM ListaFornecimentosClientes"));
        std::map<std::size_t, std::map<int, double>> faturadoObras;
        while (r.next()) {
            if (r.isNull(0))
                continue;
            const auto f = faturas.find(r.toLong(0));
            if (f == faturas.end())
                continue;
            const double valor = r.toDouble(3);
            const Obra *o = obra(r.toText(2));
            // This comes before the filters on the line's day and on the year, so a work's
            // invoicing to date includes old invoices even when only recent documents are
            // requested. The key is the work's index in m_obras, got from the pointer's distance
            // to the start.
            if (o && f->second.isValid())
                faturadoObras[std::size_t(o - m_obras.data())][mensalChave(f->second)] += valor;
            const QDate dia = r.toDay(1);
            if (!dia.isValid() || (m_pedido.apenasAnoActual && (!f->second.isValid() || f->second.year() < anoMinimo)))
                continue;
            // The first month is the line's calendar month, while the last is its window month. A
            // single line of 10 March with 25 days gives March as first and February as last,
            // which is why constroi takes the larger of the two as its limit.
            m_primeiro = std::min(m_primeiro.value_or(mensalChave(dia)), mensalChave(dia));
            const int chave = mensalJanela(dia, m_pedido.dc);
            m_ultimo = std::max(m_ultimo.value_or(chave), chave);
            Somas &s = mes(chave);
            s.linhas += valor;
            // A line of 1000 for a work with 12 per cent adds 120. Lines without a known work or
            // percentage still count as invoicing.
            if (o && o->indiretos)
                s.indiretos += valor * *o->indiretos / 100;
        }
        // Each work's invoicing to date, month by month.
        for (auto &[o, meses] : faturadoObras) {
            double soma = 0;
            // The inner map runs in month order, so the list is sorted and holds running totals:
            // 100 in January and 50 in March become (January, 100) and (March, 150). emExecucao
            // depends on that order for its binary search.
            for (const auto &[chave, valor] : meses)
                m_faturado[o].emplace_back(chave, soma += valor);
        }
    }

    void leAdiantamentos()
    {
        const QString t = QStringLiteral("adiantamentos");
        if (!m_base.hasTable(t))
            return;
        const QString anulada = m_base.hasField(t, QStringLiteral("anulada")) ? QStringLiteral(" WHERE COALESCE(anulada, 0) = 0") : QString();
        db::RowReader r(m_base, QStringLiteral("SELECT obra, data, valor FROM adiantamentos%1").arg(anulada));
        while (r.next()) {
            const QDate dia = r.toDay(1);
            if (!dia.isValid() || r.isNull(2))
                continue;
            // Uses the client window, so an advance falls in the same month as a client line of
            // the same day. It does not move the first or last month.
            Somas &s = mes(mensalJanela(dia, m_pedido.dc));
            s.adiantamentos += r.toDouble(2);
            // Takes back the indirect share of the advance: with 10 per cent, lines of 1000 and an
            // advance of 200 leave 100 - 20 = 80.
            if (const Obra *o = obra(r.toText(0)); o && o->indiretos)
                s.indiretos -= r.toDouble(2) * *o->indiretos / 100;
        }
    }

    void leFornecedores()
    {
        const QString t = QStringLiteral("Faturas");
        if (!m_base.hasTable(t))
            return;
        const QString anulada = m_base.hasField(t, QStringLiteral("anulada")) ? QStringLiteral(" WHERE COALESCE(anulada, 0) = 0") : QString();
        db::RowReader r(m_base, QStringLiteral("SELECT data, valorsemiva FROM Faturas%1").arg(anulada));
        // With 7 days, an invoice of 5 April goes back to 29 March and counts in March. Undated
        // invoices are left out.
        while (r.next())
            if (const QDate dia = r.toDay(0); dia.isValid())
                mes(mensalJanela(dia, m_pedido.df)).fornecedores += r.toDouble(1);
    }

    // The works' monthly rows count in their calendar month.
    void leMesesObras()
    {
        const QString t = QStringLiteral("ObrasMensal");
        if (!m_base.hasTable(t))
            return;
        const auto campo = [&](const char *nome) {
            return m_base.hasField(t, QString::fromLatin1(nome)) ? QString::fromLatin1(nome) : QStringLiteral("NULL");
        };
        db::RowReader r(m_base, QStringLiteral("SELECT data, %1, %2, %3, %4, %5 FROM ObrasMensal")
                                    .arg(campo("valorauto"), campo("valorautotm"), campo("ppagamentosatual"), campo("custosmo"),
                                         campo("custoseq")));
        while (r.next()) {
            const QDate dia = r.toDay(0);
            if (!dia.isValid())
                continue;
            // No deferral applies here, and the sums cover the rows of all works without looking
            // the code up.
            Somas &s = mes(mensalChave(dia));
            s.autos += r.toDouble(1) + r.toDouble(2);
            s.planoPagamentos += r.toDouble(3);
            s.maoObra += r.toDouble(4);
            s.equipamentos += r.toDouble(5);
        }
    }

    // The works in execution in month chave: their value and what they invoiced up to its end.
    std::pair<double, double> emExecucao(int chave) const
    {
        double valor = 0, faturado = 0;
        for (std::size_t i : m_ordemInicio) {
            const Obra &o = m_obras[i];
            if (!o.inicio.isValid())
                continue;
            // A concluded work counts from the month after its start up to the month in which its
            // term ends: 60 days from 10 January give February and March. A work still marked in
            // execution counts from its starting month with no end.
            const int inicio = mensalChave(o.inicio);
            // A concluded work starting in the month or later is passed over; the works after it
            // in start order are still looked at.
            if (inicio > chave || (!o.emExecucao && inicio >= chave))
                continue;
            if (!o.emExecucao && mensalChave(o.inicio.addDays(o.prazo)) < chave)
                continue;
            valor += o.valor;
            const auto f = m_faturado.find(i);
            if (f == m_faturado.end())
                continue;
            // The largest double makes every entry of the month itself sort before the bound, so
            // the entry just before the result is the last total up to that month. With (January,
            // 100) and (March, 150), February gives 100 and March gives 150; a month before
            // January gives nothing.
            const auto ate = std::upper_bound(f->second.begin(), f->second.end(), std::make_pair(chave, std::numeric_limits<double>::max()));
            if (ate != f->second.begin())
                faturado += std::prev(ate)->second;
        }
        return {valor, faturado};
    }

    void constroi()
    {
        // Rows run without gaps from the first month to this limit or to the current month,
        // whichever is later.
        const int ultimo = std::max(*m_ultimo, *m_primeiro);
        const int hoje = mensalChave(m_pedido.hoje);
        double cd = 0;
        for (int chave = *m_primeiro; chave <= std::max(ultimo, hoje); ++chave) {
            const auto s = m_somas.find(chave);
            // Stands in for a month with no entries, giving zeros without adding anything to
            // m_somas.
            const Somas vazio;
            const Somas &x = s == m_somas.end() ? vazio : s->second;
            Mes m;
            m.primeiroDia = mensalPrimeiroDia(chave);
            m.celulas[ColData] = {std::nullopt, FuncoesPublicas::TextoMes(m.primeiroDia)};
            m.celulas[ColAno] = mensalInteiro(m.primeiroDia.year());
            m.celulas[ColMes] = mensalInteiro(m.primeiroDia.month());
            m.celulas[ColMaoObra] = mensalNumero(x.maoObra, 0);
            if (chave > ultimo) {
                // After the last client document: the costs alone.
                m.celulas[ColFaturacao] = {std::nullopt, SemLancamentos()};
                m.celulas[ColDebitos] = mensalNumero(x.fornecedores + x.maoObra + x.equipamentos, 0);
                m_res.meses.push_back(std::move(m));
                continue;
            }
            const double faturacao = x.linhas - x.adiantamentos;
            const double debitos = x.fornecedores + x.indiretos + x.maoObra + x.equipamentos;
            // The balance covers one calendar year. It adds the unrounded amounts, unlike the year
            // totals of PassaAnos, which add the rounded cells.
            if (m.primeiroDia.month() == 1)
                cd = 0;
            cd += faturacao - debitos;
            m.celulas[ColFaturacao] = mensalNumero(faturacao, 0);
            m.celulas[ColDebitos] = mensalNumero(debitos, 0);
            m.celulas[ColAutos] = mensalNumero(x.autos, 0);
            // A provisional value: PassaAnos overwrites it once the year's invoicing is above
            // zero, so the payment plan stays visible only where it is not.
            m.celulas[ColFaturacaoAno] = mensalNumero(x.planoPagamentos, 0);
            // Whole units as a plain number: the month's documents list reads it back.
            m.celulas[ColIndiretos] = mensalInteiro(qint64(FuncoesPublicas::ArredondaMontante(x.indiretos, 0)));
            // Shown in thousands: a balance of 45600 appears as 46.
            m.celulas[ColCD] = mensalNumero(cd / 1000, 0);
            if (faturacao != 0)
                m.celulas[ColCustoIndustrial] = mensalNumero(debitos / faturacao * 100, 1);
            const auto [valor, faturado] = emExecucao(chave);
            // The open value is written only if the works counted have invoiced something;
            // otherwise the cell stays empty.
            if (faturado > 0)
                m.celulas[ColObrasExecucao] = mensalNumero(valor - faturado, 0);
            m_res.meses.push_back(std::move(m));
        }
    }

    const db::Database &m_base;
    const Pedido &m_pedido;
    Resultado m_res;
    std::vector<Obra> m_obras;
    std::vector<std::size_t> m_ordemInicio;
    std::unordered_map<QString, std::size_t> m_porCodigo;
    std::map<int, Somas> m_somas;
    // For each index in m_obras, the months with invoicing in ascending order, each with the total
    // up to and including that month.
    std::unordered_map<std::size_t, std::vector<std::pair<int, double>>> m_faturado;
    std::optional<int> m_primeiro;
    std::optional<int> m_ultimo;
};

} // namespace

// Unlike emExecucao above, this also counts a concluded work in the month it starts. A date
// anywhere in the month gives the same result, since only its month is used.
std::vector<ObraEmExecucao> ObrasEmExecucao(const db::Database &base, const QDate &mes, const QString &pastaEmpresa)
{
    const int chave = mensalChave(mes);
    const QDate fimMes = mensalPrimeiroDia(chave).addMonths(1).addDays(-1);
    std::vector<ObraEmExecucao> res;
    std::unordered_map<QString, std::size_t> indice;
    {
        const QString t = QStringLiteral("Obras");
        const auto campo = [&](const char *nome) {
            return base.hasField(t, QString::fromLatin1(nome)) ? QString::fromLatin1(nome) : QStringLiteral("NULL");
        };
        db::RowReader r(base, QStringLiteral("SELECT obra, %1, %2, %3, %4, %5, %6 FROM Obras ORDER BY ID")
                                  .arg(campo("datainicio"), campo("Estado"), campo("prazo"), campo("prazoprorrogacao"),
                                       campo("valoradjudicacao"), campo("valortrabalhosamais")));
        while (r.next()) {
            const QDate inicio = r.toDay(1);
            if (!inicio.isValid() || mensalChave(inicio) > chave)
                continue;
            const bool emExecucao = !r.isNull(2) && r.toBool(2);
            if (!emExecucao && mensalChave(inicio.addDays(r.toLong(3) + r.toLong(4))) < chave)
                continue;
            ObraEmExecucao o;
            o.obra = r.toText(0);
            o.valor = r.toDouble(5) + r.toDouble(6);
            // Rows with a repeated code all stay in the list, but reports and marks go to the
            // first of them, as do invoices.
            indice.try_emplace(mensalCodigo(o.obra), res.size());
            res.push_back(std::move(o));
        }
    }
    if (res.empty())
        return res;
    // The pointers go into res, which no longer grows from here on.
    const auto daObra = [&](const QString &codigo) -> ObraEmExecucao * {
        const auto i = indice.find(mensalCodigo(codigo));
        return i == indice.end() ? nullptr : &res[i->second];
    };
    {
        const QString t = QStringLiteral("ObrasMensal");
        const auto campo = [&](const char *nome) {
            return base.hasField(t, QString::fromLatin1(nome)) ? QString::fromLatin1(nome) : QStringLiteral("NULL");
        };
        db::RowReader r(base, QStringLiteral("SELECT ID, obra, data, %1, %2, %3, %4, %5 FROM ObrasMensal ORDER BY ID")
                                  .arg(campo("valorauto"), campo("valorautotm"), campo("naoconfseguranca"), campo("classseguranca"),
                                       campo("classambiente")));
        while (r.next()) {
            ObraEmExecucao *o = daObra(r.toText(1));
            if (!o)
                continue;
            // Added before the date is looked at, so every row of the work counts whatever its
            // month; the date only decides which row supplies the marks.
            o->autosAcumulados += r.toDouble(3) + r.toDouble(4);
            const QDate dia = r.toDay(2);
            // The first row of the month is the one its marks are kept in.
            if (dia.isValid() && mensalChave(dia) == chave && !o->idMes) {
                o->idMes = r.toLong(0);
                // Columns 5 to 7 follow the order of the Marca values, so marcas can be indexed by
                // them.
                for (int m = 0; m < 3; ++m)
                    o->marcas[std::size_t(m)] = r.isNull(5 + m) ? QString() : r.value(5 + m).toText();
            }
        }
    }
    if (!pastaEmpresa.isEmpty()) {
        std::unordered_set<QString> codigos;
        std::unordered_map<QString, ObraEmExecucao *> exactos;
        for (ObraEmExecucao &o : res) {
            // The postings are matched on the trimmed code exactly as written, with case
            // mattering, so daObra, which ignores case, is not used here.
            codigos.insert(o.obra.trimmed());
            exactos.try_emplace(o.obra.trimmed(), &o);
        }
        for (const PostingsLedgora::Lancamento &l : PostingsLedgora::LancamentosClientes(pastaEmpresa, codigos)) {
            const auto o = exactos.find(l.obra);
            if (o == exactos.end() || l.vunit == 0 || !l.data.isValid() || l.data > fimMes)
                continue;
            // An entry posting is subtracted: 10 * 3 adds 30 normally and takes 30 away when
            // entrada is set.
            o->second->faturado += (l.entrada ? -1 : 1) * l.vunit * l.valor;
        }
    } else if (base.hasTable(QStringLiteral("ListaFornecimentosClientes")) && base.hasTable(QStringLiteral("FaturasClientes"))) {
        std::unordered_map<qint64, QDate> faturas;
        {
            db::RowReader f(base, QStringLiteral("SELECT nfatura, data FROM FaturasClientes WHERE COALESCE(anulada, 0) = 0 ORDER BY ID"));
            while (f.next())
                if (!f.isNull(0))
                    faturas.try_emplace(f.toLong(0), f.toDay(1));
        }
        db::RowReader r(base, QStringLiteral("SELECT nfornecimento, obra, valorsemiva FROM ListaFornecimentosClientes"));
        while (r.next()) {
            // A line without an invoice number gets the end iterator, so one test below rejects it
            // together with lines of cancelled or unknown invoices.
            const auto f = r.isNull(0) ? faturas.end() : faturas.find(r.toLong(0));
            ObraEmExecucao *o = daObra(r.toText(1));
            if (o && f != faturas.end() && f->second.isValid() && f->second <= fimMes)
                o->faturado += r.toDouble(2);
        }
    }
    return res;
}

void GravaMarca(db::Database &base, const QDate &mes, const QStringList &obras, Marca marca, const db::Value &valor)
{
    // Indexed by the Marca value, so the order must match the enum. The name goes into the SQL
    // text because a column name cannot be a bound parameter.
    static const char *const campos[] = {"naoconfseguranca", "classseguranca", "classambiente"};
    const QString campo = QString::fromLatin1(campos[int(marca)]);
    const QDate primeiro = mensalPrimeiroDia(mensalChave(mes));
    // The range includes the first day and excludes the first of the next month, so it needs no
    // month length: any day of February 2024 gives 2024-02-01 and 2024-03-01.
    const db::Params mesDe{primeiro.toString(Qt::ISODate), primeiro.addMonths(1).toString(Qt::ISODate)};
    db::Transaction transaccao(base);
    for (const QString &obra : obras) {
        // The lowest ID is the row ObrasEmExecucao reads its marks from. A work listed twice finds
        // on its second turn the row inserted on the first and updates it.
        const db::Value id = base.scalar(QStringLiteral("SELECT MIN(ID) FROM ObrasMensal WHERE obra = ? AND data >= ? AND data < ?"),
                                         {obra, mesDe[0], mesDe[1]});
        if (id.isNull())
            base.execute(QStringLiteral("INSERT INTO ObrasMensal (obra, data, %1) VALUES (?, ?, ?)").arg(campo), {obra, primeiro, valor});
        else
            base.execute(QStringLiteral("UPDATE ObrasMensal SET %1 = ? WHERE ID = ?").arg(campo), {valor, id});
    }
    // Reached only when every work has been written; an error in the loop leaves the function
    // before this.
    transaccao.commit();
}

QStringList Titulos()
{
    QStringList t;
    for (const char *c : mensaisTitulos)
        t << QString::fromUtf8(c);
    return t;
}

QString SemLancamentos()
{
    return QStringLiteral("s/ lançamentos");
}

Resultado CalculaProprias(const db::Database &base, const Pedido &pedido)
{
    return Proprias(base, pedido).corre();
}

} // namespace WorksMonthlyIndicators
