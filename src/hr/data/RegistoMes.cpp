/*
 * Builds the month grid of the labour register: a cell per day for the employees of a view, with
 * counters, pay and the year's vacation. Carrega drives it: it starts from the empty month of
 * Dias, reads the employees, then their day records, which become cells through registoCelula and
 * feed Conta. Pay and column colours come last, as they need all the records. A cell and its
 * column share one index, counted from the first day PeriodoDoMes gives. Cells also keep the row
 * as read, in the form LinhaMostrada::Grava takes for a save.
 */
#include "hr/data/RegistoMes.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"
#include "hr/data/RotuloObra.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowReader.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace RegistoMes {

// Gives the calendar day of a stored date, or nothing for Null, an invalid date, or 30 December
// 1899, the day zero of OLE dates, which here means that no date was set. Callers can therefore
// treat "no value" as an open bound.
std::optional<QDate> DiaGuardado(const db::Value &v)
{
    if (v.isNull())
        return std::nullopt;
    const QDate d = v.toDate().date();
    if (!d.isValid() || d == QDate(1899, 12, 30))
        return std::nullopt;
    return d;
}

namespace {

// The texts of the codes as stored, which the colours and the vacation counts match exactly.
const QString kFerias = QStringLiteral("FER");
const QString kCompensacao = QStringLiteral("Cfe");
const QString kFaltaInjustificada = QStringLiteral("Fin");

// Back and text colours of a day holding a code, by its exact text.
void registoCorCodigo(Celula &c, const QString &horas)
{
    struct CorCodigo
    {
        const char *codigo;
        int fundo;
        // Negative leaves the cell's text colour as it is.
        int letra;
    };
    static constexpr CorCodigo cores[] = {
        {"FER", RGB(30, 180, 10), -1}, {"Cfe", RGB(255, 255, 0), -1}, {"Fjs", RGB(255, 0, 255), -1},
        {"Fin", RGB(255, 0, 0), -1},   {"Bxa", RGB(0, 0, 255), RGB(255, 255, 255)}, {"Lay", RGB(0, 255, 255), -1},
    };
    // A text that is not in the table leaves the cell's colours untouched.
    for (const CorCodigo &cor : cores) {
        if (horas == QLatin1String(cor.codigo)) {
            c.fundo = cor.fundo;
            if (cor.letra >= 0)
                c.letra = cor.letra;
            return;
        }
    }
}

std::optional<QDate> registoData(const db::Value &v)
{
    return RegistoMes::DiaGuardado(v);
}

// The employees of a view, as a condition on funcionarios; a flag the file never set counts as
// a worker's.
const QString kCondicaoVista = QStringLiteral("COALESCE(naooperario, ?) = ?");

// Fills the two placeholders of kCondicaoVista in their order: what a Null flag counts as, then
// the flag wanted. For Operarios both are false, so an employee with a Null flag is found; for
// NaoOperarios that employee is left out.
db::Params registoParametrosVista(Vista vista)
{
    return {db::Value(false), db::Value(vista == Vista::NaoOperarios)};
}

} // namespace

// Packs the row behind a cell for a later save. A day without a row still passes both fields, as
// Null: an empty list would mean "not read", and the save would then check nothing.
LinhaMostrada::Lida DiaLido(const std::optional<qint64> &linha, const db::Value &horas, const db::Value &obra)
{
    return {linha, {{QStringLiteral("horas"), horas}, {QStringLiteral("obra"), obra}}};
}

namespace {

// A number of hours shows the site's short form above the hours; any other text is taken as a
// code, shown alone in bold and coloured. The result is a new cell with no row behind it, so the
// caller has to put lida back.
Celula registoCelula(const QString &horas, const QString &obra)
{
    Celula c;
    c.registo = true;
    if (FuncoesPublicas::LeNumeroSimples(horas)) {
        QString sigla;
        if (const std::optional<RotuloObra::Partes> partes = RotuloObra::Descodifica(obra))
            sigla = partes->sigla;
        else
            sigla = RotuloObra::Sigla(obra);
        c.texto = sigla + QLatin1Char('\n') + horas;
        return c;
    }
    c.texto = horas;
    c.negrito = true;
    registoCorCodigo(c, horas);
    return c;
}

// The column colours over every employee cell: days outside the period, weekends, then
// holidays; an unjustified absence stays red through them all.
void registoPintaColunas(Funcionario &f, const std::vector<ColunaDia> &colunas)
{
    // Later tests override earlier ones, so a holiday on a Sunday outside the period takes the
    // holiday colour. f.dias must already have one cell per column. Only the background changes; a
    // text colour set by a code stays.
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        const ColunaDia &coluna = colunas[i];
        Celula &c = f.dias[i];
        if (!coluna.noPeriodo)
            c.fundo = Cores::ForaPeriodo;
        if (coluna.fimDeSemana)
            c.fundo = Cores::FimDeSemana;
        if (coluna.feriado)
            c.fundo = Cores::Feriado;
        if ((!coluna.noPeriodo || coluna.fimDeSemana || coluna.feriado) && c.texto == kFaltaInjustificada)
            c.fundo = Cores::Vermelho;
    }
}

// Both bounds belong to the employment: the day of admission and the day of leaving count. A
// missing date leaves that side open.
bool registoEmpregado(const QDate &dia, const std::optional<QDate> &admissao, const std::optional<QDate> &saida)
{
    return (!admissao || dia >= *admissao) && (!saida || dia <= *saida);
}

} // namespace

// A 26th, the day on which the periods of PeriodoDoMes begin: this one opens the period of May
// 2017.
QDate InicioRegisto()
{
    return QDate(2017, 4, 26);
}

// The pay period runs from the 26th of the previous month to the 25th of this one; the grid shows
// more, from the 23rd to the first Saturday on or after the 25th. For March 2024 the period is 26
// February to 25 March, and the grid goes from 23 February to 30 March, 37 columns.
Periodo PeriodoDoMes(const QDate &mes)
{
    const QDate primeiro(mes.year(), mes.month(), 1);
    const QDate anterior = primeiro.addMonths(-1);
    Periodo p;
    p.primeiroDia = QDate(anterior.year(), anterior.month(), 23);
    p.ultimoDia = QDate(primeiro.year(), primeiro.month(), 25);
    while (p.ultimoDia.dayOfWeek() != Qt::Saturday)
        p.ultimoDia = p.ultimoDia.addDays(1);
    p.inicio = QDate(anterior.year(), anterior.month(), 26);
    p.fim = p.inicio.addMonths(1).addDays(-1);
    return p;
}

std::vector<ColunaDia> ColunasDias(const QDate &mes, const QSet<QDate> &feriados)
{
    const Periodo p = PeriodoDoMes(mes);
    std::vector<ColunaDia> colunas;
    for (QDate d = p.primeiroDia; d <= p.ultimoDia; d = d.addDays(1)) {
        ColunaDia c;
        c.data = d;
        c.feriado = feriados.contains(d);
        c.noPeriodo = d >= p.inicio && d <= p.fim;
        c.fimDeSemana = d.dayOfWeek() >= Qt::Saturday;
        colunas.push_back(c);
    }
    return colunas;
}

QString CabecalhoDia(const ColunaDia &coluna)
{
    // A holiday gets "FER" on a second line in place of the weekday's initial, as in "25/4" over
    // "FER".
    const QString dia = QStringLiteral("%1/%2").arg(coluna.data.day()).arg(coluna.data.month());
    if (coluna.feriado)
        return dia + QStringLiteral("\r\nFER");
    return dia + QStringLiteral("  ") + Linguagens2::FormataData(coluna.data, QStringLiteral("dddd")).left(1).toUpper();
}

QString LegendaPeriodo(const QDate &mes)
{
    // The month before January is December; the year is not part of the caption.
    const int anterior = mes.month() == 1 ? 12 : mes.month() - 1;
    return Linguagens2::Traduz(9406).arg(anterior).arg(mes.month());
}

// Employees without a computed pay are skipped, so positions in this list do not match those in
// funcionarios.
std::vector<SalarioFuncionario> Mes::salarios() const
{
    std::vector<SalarioFuncionario> linhas;
    for (const Funcionario &f : funcionarios)
        if (f.salario)
            linhas.push_back(*f.salario);
    return linhas;
}

// Gives the month with its columns and no employees. Any day of the month may be passed: it is
// brought to the first. The working days are counted from the columns, which must therefore be
// filled before.
Mes Dias(const QDate &mes, Vista vista, const QSet<QDate> &feriados)
{
    Mes m;
    m.mes = QDate(mes.year(), mes.month(), 1);
    m.vista = vista;
    m.periodo = PeriodoDoMes(m.mes);
    m.colunas = ColunasDias(m.mes, feriados);
    m.diasUteisPeriodo = int(std::count_if(m.colunas.begin(), m.colunas.end(), [](const ColunaDia &c) { return c.util(); }));
    return m;
}

QSet<QDate> Feriados(db::Database &base)
{
    QSet<QDate> dias;
    db::Recordset rs = base.openRecordset(QStringLiteral("SELECT data FROM Feriados WHERE feriado = ?"), {db::Value(true)});
    for (; !rs.eof(); rs.moveNext()) {
        // "dd-mm-yyyy", as the holiday dialog writes it; any other text marks no day.
        const QStringList partes = rs.value(0).toText().trimmed().split(QRegularExpression(QStringLiteral("[-/]")));
        if (partes.size() != 3)
            continue;
        bool okD = false, okM = false, okA = false;
        const QDate d(partes[2].toInt(&okA), partes[1].toInt(&okM), partes[0].toInt(&okD));
        if (okD && okM && okA && d.isValid())
            dias.insert(d);
    }
    return dias;
}

// Adds one day record to the counters. Hours always add up, but a day worked is counted only on a
// working day. Codes match by their beginning and count on weekends too, unlike the colours and
// the yearly vacation counts, which need the exact text. A compensation day takes back one day of
// the vacation balance.
void Conta(Contadores &contadores, const QString &horas, bool diaUtil)
{
    if (const std::optional<double> h = FuncoesPublicas::LeNumeroSimples(horas)) {
        contadores.horasPeriodo += *h;
        if (diaUtil)
            ++contadores.diasTrabalhados;
        return;
    }
    if (horas.startsWith(QLatin1String("Fj")))
        ++contadores.faltasJustificadas;
    if (horas.startsWith(QLatin1String("Fi")))
        ++contadores.faltasInjustificadas;
    if (horas.startsWith(kFerias)) {
        ++contadores.diasFerias;
        ++contadores.saldoFerias;
    }
    if (horas.startsWith(kCompensacao))
        --contadores.saldoFerias;
    if (horas.startsWith(QLatin1String("Bx")))
        ++contadores.diasBaixa;
    if (horas.startsWith(QLatin1String("Lay")))
        ++contadores.diasLayoff;
}

SalarioFuncionario CalculaSalario(const DadosSalario &dados, const Contadores &c, int diasUteisPeriodo, Vista vista)
{
    SalarioFuncionario s;
    s.Nome = dados.nome;
    s.ValorLiquido = dados.vliquido;
    s.ValorHora = dados.vhora.value_or(0);
    s.FaltasJustificadas = c.faltasJustificadas;
    s.FaltasInjustificadas = c.faltasInjustificadas;
    s.DiasFerias = c.diasFerias;
    s.DiasBaixa = c.diasBaixa;
    s.DiasLayoff = c.diasLayoff;
    // Hours beyond eight for each day worked: 165 hours over 20 days leave 5. Saturday hours come
    // without a day worked, so they are extra in full, while a 6-hour working day lowers the sum
    // by 2.
    s.HorasSuplementares = c.horasPeriodo - 8.0 * c.diasTrabalhados;
    // Both formulas below divide by the working days; without any, the counts are returned and the
    // pay fields keep their initial values.
    if (diasUteisPeriodo <= 0)
        return s;

    if (vista == Vista::NaoOperarios) {
        // Paid by subtraction: from the working days employed come off absences and sick days, and
        // a third of each layoff day, which leaves two thirds paid. Layoff days are capped because
        // Conta also counts them on weekends. With 22 days, 1 absence and 3 layoff days, 20 are
        // paid.
        const double dias = dados.diasUteisEmpregado - c.faltasJustificadas - c.faltasInjustificadas - c.diasBaixa
                            - std::min(c.diasLayoff, dados.diasUteisEmpregado) / 3.0;
        s.Vencimento = std::max(0.0, dados.vliquido * dias / diasUteisPeriodo);
        s.ValorAReceber = s.Vencimento;
        return s;
    }

    // Paid by addition: days worked and vacation in full, layoff at two thirds. With 1100 net, 20
    // days worked, 2 of vacation and 22 working days this is 1100; the twelfths add a sixth,
    // 183.33, and 5 extra hours at 10 add 50, giving 1333.33.
    s.Vencimento = dados.vliquido * (c.diasTrabalhados + c.diasFerias + 2.0 * c.diasLayoff / 3.0) / diasUteisPeriodo;
    double montante = s.Vencimento;
    if (dados.duodecimos) {
        s.ValorDuodecimos = s.Vencimento / 6.0;
        montante = (1.0 + 1.0 / 6.0) * s.Vencimento;
    }
    if (dados.vhora) {
        s.ValorHorasSuplementares = s.HorasSuplementares * s.ValorHora;
        montante += s.ValorHorasSuplementares;
    }
    s.ValorAReceber = montante;
    return s;
}

// Lists the days with records before admission or after leaving, each once and in date order.
// Without either date nothing can lie outside, and the query is not run.
std::vector<QDate> DiasForaDoEmprego(db::Database &base, qint64 funcionario, const std::optional<QDate> &admissao,
                                     const std::optional<QDate> &saida)
{
    std::vector<QDate> dias;
    if (!admissao && !saida)
        return dias;
    // A date far outside any register stands for the bound not given.
    const QDate antes = admissao.value_or(QDate(1, 1, 1));
    // The query takes days from this bound on, so the day after leaving is the first outside, and
    // a record on the last day of work stays inside whatever its time.
    const QDate depois = saida ? saida->addDays(1) : QDate(9999, 12, 31);
    db::RowReader rs(base, QStringLiteral("SELECT data FROM Registos WHERE reffuncionario = ? AND (data < ? OR data >= ?) ORDER BY data"),
                     {funcionario, db::Value(antes), db::Value(depois)});
    while (rs.next()) {
        const QDate dia = rs.toDay(0);
        // The rows come sorted by date, so a second record of a day directly follows the first.
        if (dia.isValid() && (dias.empty() || dias.back() != dia))
            dias.push_back(dia);
    }
    return dias;
}

Mes Carrega(db::Database &base, const QDate &mes, Vista vista, const QDate &hoje)
{
    // The days, counters and rows a save compares with all come from one moment.
    db::ReadTransaction leitura(base);
    Mes m = Dias(mes, vista, Feriados(base));
    // This view gets only the columns; no employee is read for it.
    if (vista == Vista::PorObra)
        return m;
    const Periodo &p = m.periodo;
    const std::size_t nDias = m.colunas.size();

    // The view's employees shown in the days of the grid.
    QHash<qint64, std::size_t> linhas;
    QHash<qint64, std::optional<QDate>> saidas;
    std::vector<DadosSalario> pagamentos;
    std::vector<bool> temSalario;
    {
        db::Recordset rs = base.openRecordset(
            QStringLiteral("SELECT * FROM funcionarios WHERE %1 ORDER BY id").arg(kCondicaoVista), registoParametrosVista(vista));
        for (; !rs.eof(); rs.moveNext()) {
            const std::optional<QDate> admissao = registoData(rs.value(QStringLiteral("dataadmissao")));
            const std::optional<QDate> saida = registoData(rs.value(QStringLiteral("datasaida")));
            // Tested against the days of the grid, not the pay period: someone admitted after the
            // 25th but before the last Saturday shown still has a row.
            if ((saida && *saida < p.primeiroDia) || (admissao && *admissao > p.ultimoDia))
                continue;
            Funcionario f;
            f.id = rs.value(QStringLiteral("id")).toLong();
            f.nome = rs.value(QStringLiteral("nome")).toText();
            f.dataadmissao = admissao;
            f.dias.resize(nDias);
            // Every cell starts as a day read without a row, so a save on an empty day can notice
            // a row added meanwhile.
            for (Celula &c : f.dias)
                c.lida = DiaLido(std::nullopt, db::Value(), db::Value());
            DadosSalario d;
            d.nome = f.nome;
            const db::Value vliquido = rs.value(QStringLiteral("vliquido"));
            d.vliquido = vliquido.toDouble();
            if (const db::Value vhora = rs.value(QStringLiteral("vhora")); !vhora.isNull())
                d.vhora = vhora.toDouble();
            d.duodecimos = rs.value(QStringLiteral("duodecimos")).toBool();
            // Working days inside the employment; someone admitted halfway through the period is
            // paid for fewer days than diasUteisPeriodo.
            for (const ColunaDia &c : m.colunas)
                if (c.util() && registoEmpregado(c.data, admissao, saida))
                    ++d.diasUteisEmpregado;
            // The size before the insertion is the employee's index. The three lists grow
            // together, so the same index finds the employee, the pay data and the pay flag.
            linhas.insert(f.id, m.funcionarios.size());
            m.funcionarios.push_back(std::move(f));
            pagamentos.push_back(std::move(d));
            // A Null vliquido reads as a number above, so whether there is a pay to compute has to
            // be kept apart.
            temSalario.push_back(!vliquido.isNull());
        }
    }

    const QString daVista = QStringLiteral("reffuncionario IN (SELECT id FROM funcionarios WHERE %1)").arg(kCondicaoVista);

    // Every day record of the grid's days, in one query; of two records of a day, the later
    // one shows and both count.
    {
        db::Params params = registoParametrosVista(vista);
        // The view's two values come first, as its condition stands before the dates in the query;
        // the parameters are matched by position.
        params.insert(params.end(), {db::Value(p.primeiroDia), db::Value(p.ultimoDia.addDays(1))});
        db::RowReader rs(base,
                         QStringLiteral("SELECT reffuncionario, data, horas, obra, ID FROM Registos WHERE %1 "
                                        "AND data >= ? AND data < ? ORDER BY reffuncionario, data, ID")
                             .arg(daVista),
                         params);
        while (rs.next()) {
            const auto linha = linhas.constFind(rs.toLong(0));
            const QDate dia = rs.toDay(1);
            if (linha == linhas.constEnd() || !dia.isValid())
                continue;
            // Days from the grid's first day give the column, the order in which ColunasDias made
            // them.
            const qint64 coluna = p.primeiroDia.daysTo(dia);
            if (coluna < 0 || coluna >= qint64(nDias))
                continue;
            Funcionario &f = m.funcionarios[*linha];
            const QString horas = rs.toText(2);
            Celula &celula = f.dias[std::size_t(coluna)];
            // A write edits the day's first row: that one is what the grid read.
            LinhaMostrada::Lida lida = celula.lida.id ? celula.lida : DiaLido(rs.toLong(4), rs.value(2), rs.value(3));
            celula = registoCelula(horas, rs.toText(3));
            celula.lida = std::move(lida);
            const ColunaDia &c = m.colunas[std::size_t(coluna)];
            // Days at the edges of the grid are shown but belong to another period's pay, so they
            // are not counted.
            if (c.noPeriodo)
                Conta(f.contadores, horas, c.util());
        }
    }

    // The vacation of the year: the entitlement, and the vacation and compensation days, counted
    // on their exact text.
    const int ano = m.mes.year();
    // By employee: the ID of the entitlement row, then the entitlement. A row with no entitlement
    // stays apart from no row at all, so its ID is still known.
    QHash<qint64, std::pair<qint64, std::optional<qint64>>> direitos;
    {
        db::Recordset rs = base.openRecordset(
            QStringLiteral("SELECT reffuncionario, diasdeferias, ID FROM direitoaferias WHERE ano = ? ORDER BY ID"), {db::Value(ano)});
        for (; !rs.eof(); rs.moveNext()) {
            // The first row of an employee's year is his, as the writers edit the first found.
            const qint64 id = rs.value(0).toLong();
            if (!direitos.contains(id))
                direitos.insert(id, {rs.value(2).toLong(),
                                     rs.value(1).isNull() ? std::nullopt : std::optional<qint64>(rs.value(1).toLong())});
        }
    }
    struct ContagemFerias
    {
        int gozadas = 0;
        int compensacoes = 0;
        int marcadas = 0;
    };
    QHash<qint64, ContagemFerias> contagens;
    {
        // Read by the two codes through the index on horas and data, the employees of the view
        // picked out here: the year's few code rows, not every day row of every employee.
        db::RowReader rs(base,
                         QStringLiteral("SELECT reffuncionario, data, horas FROM Registos WHERE horas IN (?, ?) AND data >= ? AND data < ?"),
                         {db::Value(kFerias), db::Value(kCompensacao), db::Value(QDate(ano, 1, 1)), db::Value(QDate(ano + 1, 1, 1))});
        while (rs.next()) {
            const qint64 id = rs.toLong(0);
            const QDate dia = rs.toDay(1);
            const QString horas = rs.toText(2);
            if (!dia.isValid() || !linhas.contains(id))
                continue;
            ContagemFerias &c = contagens[id];
            // Vacation up to and including today is taken, later vacation is booked. A
            // compensation day counts only once its date has come.
            if (horas == kFerias)
                ++(dia <= hoje ? c.gozadas : c.marcadas);
            else if (horas == kCompensacao && dia <= hoje)
                ++c.compensacoes;
        }
    }

    for (std::size_t i = 0; i < m.funcionarios.size(); ++i) {
        Funcionario &f = m.funcionarios[i];
        m.totalHorasMes += f.contadores.horasPeriodo;
        if (temSalario[i]) {
            f.salario = CalculaSalario(pagamentos[i], f.contadores, m.diasUteisPeriodo, vista);
            f.pintaDuodecimos = pagamentos[i].duodecimos && vista == Vista::Operarios;
            // Each amount is converted before adding, so no fractions pile up in the month's
            // total; one that cannot be converted adds nothing.
            m.totalSalariosCentimos += FuncoesPublicas::EmUnidades(f.salario->ValorAReceber, 2).value_or(0);
        }
        if (const auto d = direitos.constFind(f.id); d != direitos.constEnd()) {
            f.ferias.linhaDireito = d->first;
            f.ferias.direito = d->second;
        }
        // An employee without vacation records gets zeros here.
        const ContagemFerias c = contagens.value(f.id);
        const int gozadas = c.gozadas - c.compensacoes;
        // Stays empty when no such day was recorded, but shows 0 when 2 days taken meet 2
        // compensated. With 10 taken, 2 compensated and 3 booked, gozadas is 8 and the total 11.
        if (c.gozadas > 0 || c.compensacoes > 0)
            f.ferias.gozadas = gozadas;
        f.ferias.marcadas = c.marcadas;
        f.ferias.total = gozadas + c.marcadas;

        // Has to follow the reading of the records, because each record replaces its whole cell,
        // colours included.
        registoPintaColunas(f, m.colunas);
        if (vista == Vista::Operarios) {
            for (std::size_t d = 0; d < nDias; ++d) {
                const ColunaDia &c = m.colunas[d];
                if (c.util() && f.dias[d].texto.isEmpty() && (!f.dataadmissao || c.data >= *f.dataadmissao)) {
                    f.diaPorRegistar = true;
                    break;
                }
            }
        }
    }
    return m;
}

} // namespace RegistoMes
