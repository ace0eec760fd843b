/*
 * Builds monthly debt rows from two movement tables and offers them to the goals registry.
 * dividasLe turns each table into a list sorted by date; Calcula walks the supplier list, closes a
 * row whenever the month changes and pulls the client movements along with a cursor. A second pass
 * then compares each row with one at least a year older to get the yearly totals and the periods.
 * Both passes depend on the date order, and the months shown are those of the supplier movements
 * alone.
 */
#include "indicators/data/IndicadoresDividas.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"
#include "common/MesTexto.h"
#include "common/Relogio.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "firm/Metas.h"
#include "platform/xbase/Table.h"

#include <algorithm>

namespace IndicadoresDividas {

namespace {

// The position is the column number, so the order must follow Coluna. Position 0 and positions 12
// to 14 have no column there and hold 0.
const int dividasTitulos[NumColunas] = {0,
                                        3020,
                                        8235,
                                        8236,
                                        8237,
                                        8238,
                                        8239,
                                        8240,
                                        8241,
                                        8242,
                                        8243,
                                        8244,
                                        0,
                                        0,
                                        0};

// A movement as the sums take it: its month and what it adds to the charges and the payments.
struct Movimento
{
    QDate dia;
    qint64 recno = 0;
    double cargas = 0;
    double pagos = 0;
};

// Numbers the months without a break across years: December 2023 is 24287 and January 2024 is
// 24288, so 12 less is the same month a year before.
int dividasChave(const QDate &d)
{
    return d.year() * 12 + d.month() - 1;
}

// The number is rounded to the same 0 decimals as the text, so what is later computed from the
// cells agrees with the figures on screen.
Celula dividasNumero(double valor)
{
    return {FuncoesPublicas::ArredondaMontante(valor, 0), FuncoesPublicas::FormataNumero(valor, 0)};
}

// Every dated movement of a table, in date order (then as stored).
std::vector<Movimento> dividasLe(const QString &pasta, const QString &tabela, bool fornecedores, qint64 *lidas)
{
    const xbase::Table t = xbase::Table::open(pasta, tabela);
    const int cData = t.requireColumn(QStringLiteral("data")), cTipo = t.requireColumn(QStringLiteral("tpdoc")),
              cValor = t.requireColumn(QStringLiteral("valor"));
    const int cCodigo = fornecedores ? t.requireColumn(QStringLiteral("codigo")) : -1;
    std::vector<Movimento> res;
    res.reserve(std::size_t(t.recordCount()));
    t.scan([&](const xbase::Row &row) {
        // Counts every row read, also the undated ones dropped just below.
        ++*lidas;
        Movimento m;
        m.dia = LancamentosLedgora::DiaColuna(row, cData);
        if (!m.dia.isValid())
            return true;
        m.recno = row.recno();
        const QByteArrayView tipo = row.trimmedBytes(cTipo);
        const double valor = row.number(cValor);
        const auto e = [&](const char *t) { return tipo.compare(QByteArrayView(t), Qt::CaseInsensitive) == 0; };
        bool conta = true;
        // An excluded supplier code leaves both amounts at 0, yet the movement is still added to
        // the list and can open a month of its own.
        if (fornecedores) {
            const QByteArrayView codigo = row.trimmedBytes(cCodigo);
            conta = codigo != QByteArrayView("52") && codigo != QByteArrayView("53");
        }
        if (conta) {
            // PG only pays, CF lowers the charges, and VF is charged and paid at once, so it
            // leaves the debt unchanged. An ordinary charge of 100, a VF of 40, a PG of 30 and a
            // CF of 10 give charges of 130, payments of 70 and a debt of 60.
            if (fornecedores) {
                if (e("PG"))
                    m.pagos = valor;
                else if (e("CF"))
                    m.cargas = -valor;
                else {
                    m.cargas = valor;
                    if (e("VF"))
                        m.pagos = valor;
                }
            } else {
                // For clients RC pays and NC lowers the charges; any other type is a charge, with
                // none that counts on both sides.
                if (e("RC"))
                    m.pagos = valor;
                else if (e("NC"))
                    m.cargas = -valor;
                else
                    m.cargas = valor;
            }
        }
        res.push_back(m);
        return true;
    });
    // A stable sort keeps movements of the same day in stored order.
    std::stable_sort(res.begin(), res.end(), [](const Movimento &a, const Movimento &b) { return a.dia < b.dia; });
    return res;
}

} // namespace

QStringList Titulos()
{
    QStringList t;
    for (const int c : dividasTitulos)
        t << Linguagens2::Traduz(c);
    return t;
}

std::vector<Mes> Calcula(const QString &pastaEmpresa, Leitura *leitura)
{
    Leitura lidas;
    const std::vector<Movimento> fornecedores = dividasLe(pastaEmpresa, QStringLiteral("formov1"), true, &lidas.fornecedores);
    std::vector<Mes> meses;
    // Without dated supplier movements there are no months to show, so the client table is not
    // even opened and its count stays 0.
    if (fornecedores.empty()) {
        if (leitura)
            *leitura = lidas;
        return meses;
    }
    const std::vector<Movimento> clientes = dividasLe(pastaEmpresa, QStringLiteral("climov1"), false, &lidas.clientes);
    if (leitura)
        *leitura = lidas;
    // Running totals since the first movement: they are never reset between months, so each row
    // shows the sum up to its end.
    double s = 0, p = 0, c = 0, r = 0;
    std::size_t proximoCliente = 0;
    std::vector<int> chaves;
    // Closes one month: writes the totals so far into a row and records its key, keeping chaves
    // and meses the same length for the second pass.
    const auto fecha = [&](int chave, bool ultimo) {
        Mes m;
        // Undoes dividasChave: 24290 gives year 2024 and remainder 2, so 1 March 2024.
        m.primeiroDia = QDate(chave / 12, chave % 12 + 1, 1);
        m.celulas[ColData] = {std::nullopt, FuncoesPublicas::TextoMes(m.primeiroDia)};
        m.celulas[ColFornecedores] = dividasNumero(s);
        m.celulas[ColPagoFornecedores] = dividasNumero(p);
        m.celulas[ColDividaFornecedores] = dividasNumero(s - p);
        // The client movements up to the end of this month; the last month takes the rest.
        while (proximoCliente < clientes.size() && (ultimo || dividasChave(clientes[proximoCliente].dia) <= chave)) {
            // A client movement in a month without supplier movements falls into the next row:
            // with supplier rows for January and March, a February receipt is counted in March.
            // Those older than the first row enter that one.
            c += clientes[proximoCliente].cargas;
            r += clientes[proximoCliente].pagos;
            ++proximoCliente;
        }
        m.celulas[ColClientes] = dividasNumero(c);
        m.celulas[ColPagoClientes] = dividasNumero(r);
        m.celulas[ColDividaClientes] = dividasNumero(c - r);
        meses.push_back(std::move(m));
        chaves.push_back(chave);
    };
    int actual = dividasChave(fornecedores.front().dia);
    for (const Movimento &f : fornecedores) {
        const int chave = dividasChave(f.dia);
        // The month is closed before the new movement is added, so its amounts go to the following
        // row.
        if (chave != actual) {
            fecha(actual, false);
            actual = chave;
        }
        s += f.cargas;
        p += f.pagos;
    }
    // No later movement closes the last month, so it is done here, with true to take in the
    // remaining client movements.
    fecha(actual, true);
    // A year back by calendar: the totals at the last month row dated twelve months earlier or
    // before; the periods from the figures as shown, none over a year's total of 0.
    std::size_t atras = 0;
    // The keys only grow, so atras moves forward and never has to start over. With rows for
    // January 2023, March 2023 and April 2024, the last one has its limit at April 2023 and is
    // compared with March 2023.
    for (std::size_t i = 0; i < meses.size(); ++i) {
        const int limite = chaves[i] - 12;
        while (atras + 1 <= i && chaves[atras + 1] <= limite)
            ++atras;
        // True while even the first row is less than a year older; the yearly cells and the
        // periods then stay without a number.
        if (chaves[atras] > limite)
            continue;
        Mes &m = meses[i];
        const Mes &a = meses[atras];
        // The numbers can be read without a test because fecha fills these columns in every row.
        // Subtracting two running totals leaves what was charged between the two rows.
        const double compras = *m.celulas[ColFornecedores].numero - *a.celulas[ColFornecedores].numero;
        const double vendas = *m.celulas[ColClientes].numero - *a.celulas[ColClientes].numero;
        m.celulas[ColComprasAno] = dividasNumero(compras);
        m.celulas[ColVendasAno] = dividasNumero(vendas);
        // A debt of 5000 over yearly purchases of 36500 gives 5000 * 365 / 36500 = 50 days.
        if (compras != 0)
            m.celulas[ColPrazoPagamento] = dividasNumero(*m.celulas[ColDividaFornecedores].numero * 365 / compras);
        if (vendas != 0)
            m.celulas[ColPrazoRecebimento] = dividasNumero(*m.celulas[ColDividaClientes].numero * 365 / vendas);
    }
    return meses;
}

void RegistaMetas()
{
    // Both functions run when the registry calls them, so the titles, the year of the goals and
    // the months are worked out anew at each call.
    Metas::RegistaArea(AreaMetas, {[] { return Titulos(); }, [](const Metas::GoalStore &metas) {
                                       Metas::TabelaMensal t;
                                       t.titulos = Titulos();
                                       t.metas = Metas::LinhasMetas(AreaMetas, metas, Relogio::Hoje().year(), NumColunas);
                                       // The debts are the outside program's alone: without it
                                       // the area shows its goals and no month.
                                       if (!LancamentosLedgora::ProgramaDefinido())
                                           return t;
                                       for (const Mes &m : Calcula(LancamentosLedgora::PastaEmpresa())) {
                                           Metas::LinhaMes l;
                                           l.rotulo = m.celulas[ColData].texto;
                                           // All the cells are passed on, also those without a
                                           // column, so that a cell's position stays equal to its
                                           // column number and its title.
                                           for (const Celula &c : m.celulas)
                                               l.celulas.push_back({c.numero, c.texto});
                                           t.meses.push_back(std::move(l));
                                       }
                                       return t;
                                   }});
}

} // namespace IndicadoresDividas
