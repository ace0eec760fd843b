/*
 * Checks the month register's data without a window: records are written through the fixture, a
 * month is loaded back as a RegistoMes::Mes, and its columns, cells, counters, vacation and pay
 * are compared with values worked out by hand. RegistoMes::Dias gives the calendar alone, while
 * the fixture's carrega gives a month filled from the personnel database. linha and dia then pick
 * one employee and one day out of the result. Records must be in place before the load, so a test
 * that adds some later loads the month again.
 */
#include "hr/FixtureRH.h"

#include "common/FuncoesPublicasNumeros.h"
#include "support/Fixture.h"

using RegistoMes::Vista;

// On both engines: the register reads and posts alike whether the personnel database is a file or
// on a server.
class RegistoMesTest : public FixtureRH, public ::testing::WithParamInterface<Motor>
{
public:
    // GoogleTest runs the constructor before SetUp, so the engine is already chosen when the
    // fixture's set-up code runs.
    RegistoMesTest() { motor = GetParam(); }

protected:
    // The pointer leads into m.funcionarios, so m must outlive it. Null means that the view did
    // not list the employee.
    static const RegistoMes::Funcionario *linha(const RegistoMes::Mes &m, qint64 id)
    {
        for (const RegistoMes::Funcionario &f : m.funcionarios)
            if (f.id == id)
                return &f;
        return nullptr;
    }
    static const RegistoMes::Celula &dia(const RegistoMes::Mes &m, const RegistoMes::Funcionario &f, const QDate &d)
    {
        // A day's index is its distance from the first day shown, not from the start of the pay
        // period: with 23/4 as first day, 26/4 is index 3. A date before the first day turns into
        // a huge index, which at() refuses.
        return f.dias.at(std::size_t(m.periodo.primeiroDia.daysTo(d)));
    }
};

TEST_P(RegistoMesTest, DayColumnsAndThePayPeriodFollowTheMonth)
{
    // The grid runs from three days before the pay period to the Saturday on or after its last
    // day. For May 2017 the period ends on Thursday 25/5, so the grid is 23/4 to 27/5: 8 days of
    // April and 27 of May make 35 columns.
    const struct
    {
        QDate mes;
        QDate primeiro, ultimo;
        int colunas;
        const char *legenda;
    } casos[] = {
        {QDate(2017, 5, 1), QDate(2017, 4, 23), QDate(2017, 5, 27), 35, "(26/4 a 25/5)"},
        {QDate(2017, 4, 1), QDate(2017, 3, 23), QDate(2017, 4, 29), 38, "(26/3 a 25/4)"},
        {QDate(2024, 1, 1), QDate(2023, 12, 23), QDate(2024, 1, 27), 36, "(26/12 a 25/1)"},
        {QDate(2020, 1, 1), QDate(2019, 12, 23), QDate(2020, 1, 25), 34, "(26/12 a 25/1)"}, // the 25th a Saturday
    };
    for (const auto &c : casos) {
        const RegistoMes::Mes m = RegistoMes::Dias(c.mes, Vista::Operarios);
        EXPECT_EQ(m.periodo.primeiroDia, c.primeiro) << c.legenda;
        EXPECT_EQ(m.periodo.ultimoDia, c.ultimo);
        EXPECT_EQ(int(m.colunas.size()), c.colunas);
        EXPECT_EQ(RegistoMes::LegendaPeriodo(c.mes), QString::fromLatin1(c.legenda));
        // From 1/5, one month back is 1/4 and 25 days more is 26/4; the end is 1/5 plus 24 days,
        // 25/5.
        EXPECT_EQ(m.periodo.inicio, c.mes.addMonths(-1).addDays(25));
        EXPECT_EQ(m.periodo.fim, c.mes.addDays(24));
    }
    // The pay period's legend heads the register's columns in the user's language.
    IdiomaActual = 2;
    EXPECT_EQ(RegistoMes::LegendaPeriodo(QDate(2017, 5, 1)), QStringLiteral("(26/4 to 25/5)"));
    // The language is shared state, and the day headings below are expected in language 1.
    IdiomaActual = 1;
    const RegistoMes::Mes maio = RegistoMes::Dias(QDate(2017, 5, 1), Vista::Operarios, {QDate(2017, 5, 1)});
    EXPECT_EQ(RegistoMes::CabecalhoDia(maio.colunas.front()), QStringLiteral("23/4  D"));
    // Index 8 is 1/5, eight days after 23/4. It is headed FER because the date was handed to Dias
    // as a holiday.
    EXPECT_EQ(RegistoMes::CabecalhoDia(maio.colunas[8]), QStringLiteral("1/5\r\nFER"));
    EXPECT_EQ(maio.diasUteisPeriodo, 21) << "22 weekdays from 26/4 to 25/5, less 1 May";
}

TEST_P(RegistoMesTest, ColumnColoursWeekendsHolidaysAndCodes)
{
    const qint64 ana = empregado({});
    feriado(QDate(2024, 2, 13));
    // With false the date is stored as an ordinary day, so having a row among the holidays is not
    // enough to colour a column.
    feriado(QDate(2024, 2, 14), false);
    // February's period ends on Sunday 25/2, so the grid runs on to Saturday 2/3. The records of
    // 1/3 and 2/3 are therefore shown and coloured, yet lie outside the period that the counters
    // cover.
    for (const auto &[d, h] : std::vector<std::pair<QDate, const char *>>{{QDate(2024, 3, 1), "8"},
                                                                          {QDate(2024, 3, 2), "FER"},
                                                                          {QDate(2024, 2, 13), "Fin"},
                                                                          {QDate(2024, 2, 12), "Bxa"},
                                                                          {QDate(2024, 2, 15), "fer"},
                                                                          {QDate(2024, 2, 16), ""}})
        registo(ana, d, QString::fromLatin1(h));
    const RegistoMes::Mes m = carrega(QDate(2024, 2, 1));
    const RegistoMes::Funcionario &f = *linha(m, ana);
    EXPECT_EQ(m.colunas.back().data, QDate(2024, 3, 2));
    EXPECT_EQ(dia(m, f, QDate(2024, 3, 1)).fundo, RegistoMes::Cores::ForaPeriodo);
    EXPECT_EQ(dia(m, f, QDate(2024, 3, 2)).fundo, RegistoMes::Cores::FimDeSemana) << "a code takes the column's colour";
    EXPECT_EQ(dia(m, f, QDate(2024, 2, 13)).fundo, RegistoMes::Cores::Vermelho) << "Fin stays red on a holiday";
    // An empty fundo means that the cell has no background of its own; 20/2 is a plain Tuesday
    // without a record.
    EXPECT_EQ(dia(m, f, QDate(2024, 2, 20)).fundo, std::nullopt);
    EXPECT_EQ(dia(m, f, QDate(2024, 2, 14)).fundo, std::nullopt) << "a day marked normal";
    EXPECT_EQ(dia(m, f, QDate(2024, 2, 12)).fundo, RGB(0, 0, 255));
    EXPECT_EQ(dia(m, f, QDate(2024, 2, 12)).letra, RGB(255, 255, 255));
    // Codes are matched with their case: fer is not FER, so it is shown in bold as text that was
    // not understood, with no colour.
    const RegistoMes::Celula &minusculas = dia(m, f, QDate(2024, 2, 15));
    EXPECT_TRUE(minusculas.negrito);
    EXPECT_EQ(minusculas.fundo, std::nullopt);
    EXPECT_EQ(f.contadores.diasFerias + f.contadores.saldoFerias, 0) << "fer counts nothing";
    EXPECT_EQ(f.contadores.faltasInjustificadas, 1);
    EXPECT_EQ(f.contadores.diasBaixa, 1);
    EXPECT_EQ(f.contadores.horasPeriodo, 0) << "1 March lies outside the period";
    EXPECT_TRUE(dia(m, f, QDate(2024, 2, 16)).negrito);
    EXPECT_TRUE(f.diaPorRegistar) << "a cleared day counts as unrecorded";
    EXPECT_TRUE(m.colunas[std::size_t(m.periodo.primeiroDia.daysTo(QDate(2024, 2, 13)))].feriado);
}

TEST_P(RegistoMesTest, HoursReadAlikeOnEveryMachineAndCountByDay)
{
    // Under United States settings the comma groups thousands. Reading 7,5 as seven and a half
    // here shows that stored hours do not depend on the machine's settings.
    FuncoesPublicas::setRegionalSettings(QLocale(QLocale::English, QLocale::UnitedStates));
    const qint64 ana = empregado({});
    registo(ana, QDate(2024, 5, 2), QStringLiteral("7,5"), QStringLiteral("OBU-Obra Um"));
    registo(ana, QDate(2024, 5, 3), QStringLiteral("7.5"), QStringLiteral("AB-ab"));
    registo(ana, QDate(2024, 5, 4), QStringLiteral("4"), QStringLiteral("OBU-Obra Um")); // a Saturday
    registo(ana, QDate(2024, 5, 6), QStringLiteral("1.000,5"));
    const RegistoMes::Mes m = carrega(QDate(2024, 5, 1));
    const RegistoMes::Funcionario &f = *linha(m, ana);
    // 7.5 + 7.5 + 4 = 19: the Saturday counts towards the hours, and 1.000,5 adds nothing.
    EXPECT_DOUBLE_EQ(f.contadores.horasPeriodo, 19);
    EXPECT_EQ(f.contadores.diasTrabalhados, 2) << "Saturday hours are overtime, not a day";
    // The cell shows the part of the site's label before the hyphen, then the hours as they were
    // stored, comma or point unchanged.
    EXPECT_EQ(dia(m, f, QDate(2024, 5, 2)).texto, QStringLiteral("OBU\n7,5"));
    EXPECT_EQ(dia(m, f, QDate(2024, 5, 3)).texto, QStringLiteral("AB\n7.5"));
    EXPECT_TRUE(dia(m, f, QDate(2024, 5, 6)).negrito) << "grouped text is no number of hours";

    // Accepted are one comma or point, even in first place, a leading minus and spaces around the
    // number. Exponents, grouping, a second separator, letters and a lone sign give no value,
    // which is different from zero.
    const struct
    {
        const char *texto;
        std::optional<double> valor;
    } numeros[] = {{"8", 8}, {" 7,5 ", 7.5}, {"7.5", 7.5}, {",5", 0.5}, {"-1", -1}, {"", std::nullopt}, {"1e3", std::nullopt},
                   {"1.000,5", std::nullopt}, {"7,5,0", std::nullopt}, {"Fjs", std::nullopt}, {"+", std::nullopt}};
    for (const auto &c : numeros)
        EXPECT_EQ(FuncoesPublicas::LeNumeroSimples(QString::fromLatin1(c.texto)), c.valor) << c.texto;
}

TEST_P(RegistoMesTest, WhoIsListedFollowsTheDaysShownAndTheView)
{
    const QDate mes(2024, 5, 1); // days 23/4 to 25/5
    // The cases sit on both sides of each limit. Leaving on 23/4, the first day shown, still lists
    // the employee and leaving on 22/4 does not; joining on 25/5 lists him and joining on 26/5
    // does not.
    const struct
    {
        const char *nome;
        std::optional<QDate> admissao;
        // A null here and the zero date 30/12/1899 both mean that the employee has not left.
        db::Value saida;
        bool naoOperario;
        bool listado;
    } casos[] = {
        {"saiu no primeiro dia", QDate(2010, 1, 1), db::Value(QDate(2024, 4, 23)), false, true},
        {"saiu na véspera", QDate(2010, 1, 1), db::Value(QDate(2024, 4, 22)), false, false},
        {"entrou no último dia", QDate(2024, 5, 25), db::Value(), false, true},
        {"entrou depois", QDate(2024, 5, 26), db::Value(), false, false},
        {"ainda empregado", QDate(2010, 1, 1), db::Value(QDate(1899, 12, 30)), false, true},
        {"sem admissão", std::nullopt, db::Value(), false, true},
        {"escritório", QDate(2010, 1, 1), db::Value(), true, false},
    };
    QStringList esperados;
    for (const auto &c : casos) {
        Empregado e;
        e.nome = QString::fromUtf8(c.nome);
        e.admissao = c.admissao;
        e.saida = c.saida;
        e.naoOperario = c.naoOperario;
        empregado(e);
        if (c.listado)
            esperados << e.nome;
    }
    // A worker added before the flag existed holds no value in it: still a worker.
    db::Database::open(rh()).execute(fixtureDoor(), QStringLiteral("UPDATE funcionarios SET naooperario = NULL WHERE nome = ?"),
                                      {QStringLiteral("sem admissão")});
    QStringList nomes;
    for (const RegistoMes::Funcionario &f : carrega(mes).funcionarios)
        nomes << f.nome;
    // The lists are compared in order as well, so the employees must come back in the order in
    // which they were added.
    EXPECT_EQ(nomes, esperados);
    const RegistoMes::Mes escritorio = carrega(mes, Vista::NaoOperarios);
    // Stops the test here if the list is empty, because front() below needs an element.
    ASSERT_EQ(escritorio.funcionarios.size(), 1u);
    EXPECT_FALSE(escritorio.funcionarios.front().diaPorRegistar) << "never red in the non-workers' view";
    const RegistoMes::Mes operarios = carrega(mes);
    const RegistoMes::Funcionario &semAdmissao = *std::find_if(operarios.funcionarios.begin(), operarios.funcionarios.end(),
                                                               [](const auto &f) { return f.nome == QStringLiteral("sem admissão"); });
    EXPECT_FALSE(semAdmissao.dataadmissao);
    EXPECT_TRUE(semAdmissao.diaPorRegistar) << "its walk starts at the period's start";
}

TEST_P(RegistoMesTest, TheAmountToReceive)
{
    const QDate mes(2024, 5, 1);
    // Taken from the calendar so that the expected amounts follow it. The worked amounts below use
    // 21, the weekdays from 26/4 to 25/5/2024.
    const int d = RegistoMes::Dias(mes, Vista::Operarios).diasUteisPeriodo;
    const double v = 1200;
    // Workers made here share the salary v and differ in twelfths and hourly rate; a null vhora
    // means that no rate is set.
    auto trabalhador = [&](const char *nome, bool duodecimos, db::Value vhora) {
        Empregado e;
        e.nome = QString::fromLatin1(nome);
        e.vliquido = v;
        e.duodecimos = duodecimos;
        e.vhora = vhora;
        return empregado(e);
    };
    const qint64 cheio = trabalhador("cheio", false, {});
    diasUteis(cheio, mes, QStringLiteral("8"));
    const qint64 duodecimos = trabalhador("duodecimos", true, {});
    diasUteis(duodecimos, mes, QStringLiteral("8"));
    const qint64 layoff = trabalhador("layoff", false, {});
    diasUteis(layoff, mes, QStringLiteral("8"));
    const qint64 sabado = trabalhador("sabado", false, db::Value(10.0));
    diasUteis(sabado, mes, QStringLiteral("8"));
    // 4/5 is a Saturday, so these five hours come on top of the full working days.
    registo(sabado, QDate(2024, 5, 4), QStringLiteral("5"));
    const qint64 sete = trabalhador("sete", false, db::Value(10.0));
    diasUteis(sete, mes, QStringLiteral("7"));
    const qint64 semTaxa = trabalhador("semTaxa", false, {});
    diasUteis(semTaxa, mes, QStringLiteral("8"));
    registo(semTaxa, QDate(2024, 5, 4), QStringLiteral("5"));
    // Ten of the layoff worker's days are lay-off instead.
    {
        // The rows are changed in place, the ten earliest by date, so that each of those days
        // holds Lay instead of 8 and not beside it. A second record for a day would count as well.
        db::Database base = db::Database::open(rh());
        base.execute(fixtureDoor(), QStringLiteral("UPDATE Registos SET horas = 'Lay', obra = '' WHERE reffuncionario = ? AND ID IN "
                                    "(SELECT ID FROM Registos WHERE reffuncionario = ? ORDER BY data LIMIT 10)"),
                     {layoff, layoff});
    }
    Empregado escritorio;
    escritorio.nome = QStringLiteral("escritorio");
    escritorio.naoOperario = true;
    escritorio.vliquido = v;
    escritorio.duodecimos = true;
    const qint64 naoOperario = empregado(escritorio);
    registo(naoOperario, QDate(2024, 5, 2), QStringLiteral("Fin"));
    empregado({}); // no salary: no line

    const RegistoMes::Mes m = carrega(mes);
    // Valid for listed employees with a salary only, since neither pointer is checked.
    const auto amount = [&](qint64 id) { return linha(m, id)->salario->ValorAReceber; };
    EXPECT_DOUBLE_EQ(amount(cheio), v);
    // Two twelfths are a sixth of the salary: 1200 + 200 = 1400.
    EXPECT_DOUBLE_EQ(amount(duodecimos), v * 7 / 6);
    EXPECT_DOUBLE_EQ(linha(m, duodecimos)->salario->ValorDuodecimos, v / 6);
    EXPECT_TRUE(linha(m, duodecimos)->pintaDuodecimos);
    // A lay-off day loses a third of its pay. With 21 working days a day is worth 57.14, so ten
    // days cost 190.48 and leave 1009.52. The division does not come out even, hence the
    // tolerance.
    EXPECT_NEAR(amount(layoff), v - v / d * 10 / 3, 1e-9);
    // Five Saturday hours at 10 are added to the salary: 1250.
    EXPECT_DOUBLE_EQ(amount(sabado), v + 5 * 10.0);
    // Seven hours instead of eight cost one hour at the worker's rate on each working day: 1200 -
    // 21 * 10 = 990.
    EXPECT_DOUBLE_EQ(amount(sete), v - d * 10.0);
    // Without an hourly rate the Saturday hours have no price and the salary stays as it is.
    EXPECT_DOUBLE_EQ(amount(semTaxa), v);
    // Six workers have a salary. The employee without one gets no line, and the office employee
    // belongs to the other view.
    EXPECT_EQ(m.salarios().size(), 6u);

    const RegistoMes::Mes e = carrega(mes, Vista::NaoOperarios);
    const RegistoMes::Funcionario &f = *linha(e, naoOperario);
    // One absence takes one day's share, 1200 * 20 / 21 = 1142.86. The other days have no record
    // and are still paid: in this view absences are deducted, hours are not required.
    EXPECT_DOUBLE_EQ(f.salario->ValorAReceber, v * (d - 1) / d);
    EXPECT_FALSE(f.pintaDuodecimos) << "no twelfths paid in that view";
    EXPECT_EQ(f.salario->ValorDuodecimos, 0);

    // The total adds the amounts as shown.
    qint64 centimos = 0;
    // Each amount is turned into whole cents before it is added, so 1009.5238 enters as 100952.
    // Rounding the sum once instead could differ by a cent from the figures listed.
    for (const RegistoMes::SalarioFuncionario &s : m.salarios())
        centimos += *FuncoesPublicas::EmUnidades(s.ValorAReceber, 2);
    EXPECT_EQ(m.totalSalariosCentimos, centimos);
}

TEST_P(RegistoMesTest, NonWorkersArePaidForTheDaysTheyWereEmployed)
{
    const QDate mes(2024, 5, 1);
    const RegistoMes::Mes dias = RegistoMes::Dias(mes, Vista::NaoOperarios);
    Empregado e;
    e.naoOperario = true;
    e.vliquido = 2000.0;
    e.admissao = QDate(2024, 5, 13); // a Monday: 26/4 to 10/5 are not his
    const qint64 novo = empregado(e);
    // Working days before the admission: 26/4, 29/4 to 3/5 and 6/5 to 10/5 make 11. Of 21 that
    // leaves 10, so the pay is 2000 * 10 / 21 = 952.38.
    int antes = 0;
    for (const RegistoMes::ColunaDia &c : dias.colunas)
        antes += c.util() && c.data < *e.admissao;
    const RegistoMes::Mes m = carrega(mes, Vista::NaoOperarios);
    EXPECT_DOUBLE_EQ(linha(m, novo)->salario->ValorAReceber, 2000.0 * (dias.diasUteisPeriodo - antes) / dias.diasUteisPeriodo);
    // More absences than days never pay below nothing.
    for (int i = 13; i <= 25; ++i)
        for (int vez = 0; vez < 2; ++vez)
            registo(novo, QDate(2024, 5, i), QStringLiteral("Bxa"));
    // Two records a day over 13 days are 26 absences against ten employed working days, so the pay
    // is held at zero.
    EXPECT_EQ(linha(carrega(mes, Vista::NaoOperarios), novo)->salario->ValorAReceber, 0);
}

TEST_P(RegistoMesTest, VacationTakenAndBookedAsOfToday)
{
    const qint64 ana = empregado({});
    direito(ana, 2023, 22);
    direito(ana, 2024, 23);
    for (const QDate &d : {QDate(2023, 8, 1), QDate(2023, 8, 2), QDate(2024, 2, 5), QDate(2024, 5, 10), QDate(2024, 5, 13),
                           QDate(2024, 8, 5), QDate(2025, 1, 6), QDate(2025, 1, 7)})
        registo(ana, d, QStringLiteral("FER"));
    registo(ana, QDate(2024, 3, 4), QStringLiteral("Cfe"));
    registo(ana, QDate(2024, 3, 5), QStringLiteral("fer"));
    // The balance covers the calendar year of the month shown, not its pay period: September 2023
    // reports the two August days. Days up to and including today, 10/5/2024, are taken and later
    // ones booked. Each Cfe gives one day back, and fer is not counted.
    const struct
    {
        QDate mes;
        // Empty when nothing was taken in the year, as in 2025, which is kept apart from zero;
        // direito is likewise empty when the year has no entitlement recorded.
        std::optional<int> gozadas;
        int marcadas;
        std::optional<qint64> direito;
    } casos[] = {
        {QDate(2023, 9, 1), 2, 0, 22},
        {QDate(2024, 5, 1), 1, 2, 23}, // 5/2 and today taken, less the compensation; 13/5 and 5/8 booked
        {QDate(2025, 1, 1), std::nullopt, 2, std::nullopt},
    };
    for (const auto &c : casos) {
        // The balance is copied out, so s does not depend on the month that linha points into.
        const RegistoMes::SaldoFerias s = linha(carrega(c.mes), ana)->ferias;
        EXPECT_EQ(s.gozadas, c.gozadas) << c.mes.year();
        EXPECT_EQ(s.marcadas, c.marcadas);
        EXPECT_EQ(s.total, c.gozadas.value_or(0) + c.marcadas);
        EXPECT_EQ(s.direito, c.direito);
    }
}

TEST_P(RegistoMesTest, ALoadRunsTheSameStatementsForOneEmployeeOrMany)
{
    const QDate mes(2024, 5, 1);
    auto statements = [&] {
        db::Database base = db::Database::open(rh(), db::Database::Mode::ReadOnly);
        // Read after the database is opened, so that statements prepared while opening do not
        // enter the difference.
        const quint64 antes = db::statementsPrepared();
        RegistoMes::Carrega(base, mes, Vista::Operarios, Relogio::Hoje());
        return db::statementsPrepared() - antes;
    };
    diasUteis(empregado({}), mes, QStringLiteral("8"));
    const quint64 um = statements();
    for (int i = 0; i < 5; ++i)
        diasUteis(empregado({}), mes, QStringLiteral("8"));
    // Six employees must need exactly as many statements as one did; a query made inside the loop
    // over employees would raise the count.
    EXPECT_EQ(statements(), um);
}

// TEST_P bodies run only for the parameters they are instantiated with; this supplies the Motor
// values that the constructor reads.
BVX_NOS_DOIS_MOTORES(RegistoMesTest);
