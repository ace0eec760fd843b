/*
 * Reads the lines of a report table into LinhaAuto records, works out their balances and amounts,
 * and writes single changes back. The readers, for a report table and for a file's Artigos, end in
 * linhasAutosLeTabela. Totals go from ParteLinha, which gives one line's amounts in whole currency
 * units, through SomaLinhas to Somas::totais, where they become money again. The amounts depend on
 * the globals DivisorMoeda and DecimaisMoeda, so sums made before a change of currency no longer
 * serve.
 */
#include "reports/LinhasAutos.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "platform/db/Database.h"
#include "platform/db/RowReader.h"
#include "reports/TabelaAutos.h"

#include <algorithm>
#include <cmath>

double LinhaAuto::autoValor(int n) const
{
    if (n < 1 || n > int(autos.size()))
        return 0;
    return autos[std::size_t(n - 1)].toDouble();
}

double LinhaAuto::saldo() const
{
    double s = quantidadeValor();
    for (const db::Value &a : autos)
        s -= a.toDouble();
    return s;
}

// With a quantity of 10 and reports of 4 and 3, n = 1 leaves 6 and n = 2 leaves 3. An n below 1
// gives the whole quantity, one past the last report the same as saldo(); more measured than
// contracted gives a negative.
double LinhaAuto::saldoAte(int n) const
{
    double t = quantidadeValor();
    for (int k = 1; k <= n && k <= int(autos.size()); ++k)
        t -= autos[std::size_t(k - 1)].toDouble();
    return t;
}

int LinhaAuto::ultimoAutoPreenchido() const
{
    for (int k = int(autos.size()); k >= 1; --k)
        if (autos[std::size_t(k - 1)].toDouble() != 0)
            return k;
    return 0;
}

double LinhaAuto::precoMostrado() const
{
    const double p = preco.toDouble();
    if (p == 0 || DivisorMoeda == 0)
        return 0;
    // The price is rounded before any quantity multiplies it: 1000 with a divisor of 300 and two
    // decimals is 3.33, and three of them come to 9.99, not 10.00.
    return FuncoesPublicas::ArredondaCasas(p / DivisorMoeda, DecimaisMoeda);
}

qint64 LinhaAuto::unidades(double quantidade) const
{
    return FuncoesPublicas::EmUnidades(precoMostrado() * quantidade, DecimaisMoeda).value_or(0);
}

double LinhaAuto::quantidadeAte(int n) const
{
    double q = 0;
    for (int k = 1; k <= n && k <= int(autos.size()); ++k)
        q += autos[std::size_t(k - 1)].toDouble();
    return q;
}

qint64 LinhaAuto::unidadesAte(int n) const
{
    const double q = quantidadeAte(n);
    return q == 0 ? 0 : unidades(q);
}

// At a price of 1.00 with two decimals, reports of 0.333, 0.333 and 0.334 accumulate to 33, 67 and
// 100 units, so their parts are 33, 34 and 33. Rounded one by one they would add up to 99.
qint64 LinhaAuto::unidadesAuto(int n) const
{
    if (autoValor(n) == 0)
        return 0;
    return unidadesAte(n) - unidadesAte(n - 1);
}

namespace LinhasAutos {

namespace {

// campos maps each field to its column in the query: entries 0 to 9 are the fixed ones and report
// n is at 9 + n, so 10 + k entries are needed. The order must match the list of names in
// linhasAutosLeTabela.
void linhasAutosLe(db::RowReader &rs, LinhaAuto &l, int k, const int campos[])
{
    l.id = rs.toLong(campos[0]);
    l.ordem = rs.toLong(campos[1]);
    l.art = rs.toText(campos[2]);
    l.descricao = rs.toText(campos[3]);
    l.unidade = rs.toText(campos[4]);
    l.quantidade = rs.value(campos[5]);
    l.preco = rs.value(campos[6]);
    l.capitulo = int(rs.toLong(campos[7]));
    l.bold = rs.toBool(campos[8]);
    l.obs = rs.toText(campos[9]);
    l.autos.resize(std::size_t(k));
    for (int n = 1; n <= k; ++n)
        l.autos[std::size_t(n - 1)] = rs.value(campos[9 + n]);
}

// The lines of a checked table holding reports 1..k. A file made before observations were kept
// has no Obs: its lines read with none.
std::vector<LinhaAuto> linhasAutosLeTabela(const db::Database &base, const QString &tabela, int k, const QString &onde,
                                           const db::Params &valores)
{
    std::vector<LinhaAuto> linhas;
    QStringList nomes = {QStringLiteral("ID"), QStringLiteral("Ordem"), QStringLiteral("Art"), QStringLiteral("Descricao"),
                         QStringLiteral("Unidade"), QStringLiteral("Quantidade"), QStringLiteral("PrecoUnitario"),
                         QStringLiteral("Capitulo"), QStringLiteral("Bold"), QStringLiteral("Obs")};
    for (int n = 1; n <= k; ++n)
        nomes << TabelaAutos::CampoAuto(n);
    QStringList citados;
    // A missing Obs becomes a literal NULL instead of being left out, which keeps the later
    // columns in their positions.
    for (const QString &n : nomes)
        citados << (n == QLatin1String("Obs") && !base.hasField(tabela, n) ? QStringLiteral("NULL") : base.quotedField(tabela, n));
    // onde goes into the text as it is, its values separately as parameters. ID settles the order
    // of lines that share an Ordem.
    db::RowReader rs(base, QStringLiteral("SELECT %1 FROM %2 %3 ORDER BY Ordem, ID")
                               .arg(citados.join(QStringLiteral(", ")), base.quotedTable(tabela), onde),
                     valores);
    std::vector<int> campos;
    for (int i = 0; i < nomes.size(); ++i)
        campos.push_back(i);
    while (rs.next()) {
        LinhaAuto l;
        linhasAutosLe(rs, l, k, campos.data());
        linhas.push_back(std::move(l));
    }
    return linhas;
}

std::vector<LinhaAuto> linhasAutosConsulta(const db::Database &base, const QString &tabela, const QString &onde,
                                           const db::Params &valores)
{
    if (!TabelaAutos::TabelaValida(base, tabela))
        throw std::invalid_argument("not a measurement-report table");
    return linhasAutosLeTabela(base, tabela, TabelaAutos::NumeroAutos(base, tabela), onde, valores);
}

} // namespace

std::vector<LinhaAuto> Le(const db::Database &base, const QString &tabela)
{
    return linhasAutosConsulta(base, tabela, QString(), {});
}

bool LeLinha(const db::Database &base, const QString &tabela, LinhaAuto &linha)
{
    std::vector<LinhaAuto> uma = linhasAutosConsulta(base, tabela, QStringLiteral("WHERE ID = ?"), {linha.id});
    if (uma.empty())
        return false;
    // Replaces the whole record, its stored units included, so the next total rounds this line
    // anew. When the line is gone, linha is left untouched.
    linha = std::move(uma.front());
    return true;
}

std::vector<LinhaAuto> LeFicheiro(const db::Database &ficheiro)
{
    return linhasAutosLeTabela(ficheiro, QStringLiteral("Artigos"), TabelaAutos::MaximoAutos, QString(), {});
}

bool LeLinhaFicheiro(const db::Database &ficheiro, LinhaAuto &linha)
{
    std::vector<LinhaAuto> uma = linhasAutosLeTabela(ficheiro, QStringLiteral("Artigos"), TabelaAutos::MaximoAutos,
                                                     QStringLiteral("WHERE ID = ?"), {linha.id});
    if (uma.empty())
        return false;
    linha = std::move(uma.front());
    return true;
}

double ArredondaPar(double valor, int decimais)
{
    const double escala = std::pow(10.0, decimais);
    const double escalado = valor * escala;
    if (!std::isfinite(escalado) || std::fabs(escalado) > 4.0e18)
        return valor;
    // Ties go to the even digit under the default rounding mode: with two decimals 0.125 becomes
    // 0.12 and 0.375 becomes 0.38. Figures that are not finite, or too large once scaled, have
    // already been returned unrounded.
    return std::nearbyint(escalado) / escala;
}

QString QuantidadeMostrada(double quantidade)
{
    return FuncoesPublicas::FormataQuantidade(quantidade, 5);
}

Somas ParteLinha(const LinhaAuto &l, int n)
{
    Somas parte;
    parte.n = n;
    parte.divisor = DivisorMoeda;
    parte.decimais = DecimaisMoeda;
    LinhaAuto::UnidadesGuardadas &g = l.guardadas;
    const std::size_t contas = l.autos.size() + 1;
    const double preco = l.preco.toDouble();
    // Slot 0 is the line's own quantity and slot k report k's. The size is compared before slot 0
    // is read, because a line not yet totalled has empty vectors. Any difference in currency,
    // price or quantity redoes the whole line.
    bool iguais = g.divisor == DivisorMoeda && g.decimais == DecimaisMoeda && g.preco == preco
                  && g.quantidades.size() == contas && g.quantidades[0] == l.quantidadeValor();
    for (std::size_t k = 1; iguais && k < contas; ++k)
        iguais = g.quantidades[k] == l.autos[k - 1].toDouble();
    if (!iguais) {
        g.divisor = DivisorMoeda;
        g.decimais = DecimaisMoeda;
        g.preco = preco;
        g.quantidades.resize(contas);
        g.unidades.resize(contas);
        g.quantidades[0] = l.quantidadeValor();
        g.unidades[0] = g.quantidades[0] == 0 ? 0 : l.unidades(g.quantidades[0]);
        // Each report's part in one pass over the measured quantities, as unidadesAuto gives it.
        double medido = 0;
        qint64 ate = 0;
        for (std::size_t k = 1; k < contas; ++k) {
            const double q = l.autos[k - 1].toDouble();
            g.quantidades[k] = q;
            // No rounding for the reports that measured nothing.
            if (q == 0) {
                g.unidades[k] = 0;
                continue;
            }
            medido += q;
            // ate is the amount up to the last report that measured something: 0.333, 0 and 0.333
            // at 1.00 give parts of 33, 0 and 34.
            const qint64 agora = l.unidades(medido);
            g.unidades[k] = agora - ate;
            ate = agora;
        }
    }
    parte.total = g.unidades[0];
    // An n of 0 leaves autoN and acumuladoEste at 0; an n past the last report makes acumuladoEste
    // equal acumulado.
    for (int k = 1; k <= int(l.autos.size()); ++k) {
        const qint64 valor = g.unidades[std::size_t(k)];
        parte.acumulado += valor;
        if (k <= n)
            parte.acumuladoEste += valor;
        if (k == n)
            parte.autoN += valor;
    }
    return parte;
}

bool Somas::servem(int outroN) const
{
    return n == outroN && divisor == DivisorMoeda && decimais == DecimaisMoeda;
}

// A sinal of -1 takes a part out and 1 puts it in: 1000 less an old 300 plus a new 450 is 1150. n
// and the currency are not compared, so both sides must have been made for the same ones.
void Somas::acrescenta(const Somas &parte, int sinal)
{
    total += sinal * parte.total;
    autoN += sinal * parte.autoN;
    acumulado += sinal * parte.acumulado;
    acumuladoEste += sinal * parte.acumuladoEste;
}

Totais Somas::totais() const
{
    // Balances are subtracted in whole units before the conversion, so they agree with the sums
    // they come from. The values follow the field order of Totais, and decimais is the one the
    // sums were made with.
    const auto moeda = [this](qint64 unidades) { return FuncoesPublicas::DeUnidades(unidades, decimais); };
    return {moeda(total),         moeda(autoN),         moeda(acumulado), moeda(total - acumulado),
            moeda(acumuladoEste), moeda(total - acumuladoEste)};
}

Somas SomaLinhas(const std::vector<LinhaAuto> &linhas, int n)
{
    Somas somas;
    somas.n = n;
    somas.divisor = DivisorMoeda;
    somas.decimais = DecimaisMoeda;
    for (const LinhaAuto &l : linhas)
        somas.acrescenta(ParteLinha(l, n), 1);
    return somas;
}

Totais CalculaTotais(const std::vector<LinhaAuto> &linhas, int n)
{
    return SomaLinhas(linhas, n).totais();
}

int UltimoAutoPreenchido(const std::vector<LinhaAuto> &linhas)
{
    int ultimo = 0;
    for (const LinhaAuto &l : linhas)
        ultimo = std::max(ultimo, l.ultimoAutoPreenchido());
    return ultimo;
}

} // namespace LinhasAutos

namespace LinhasAutos {

void InsereLinha(db::Database &base, const QString &tabela, qint64 ordem, int nivel)
{
    db::Transaction t(base);
    const QString citada = base.quotedTable(tabela);
    // Room is made before the insertion, so that the new line does not share its ordem: inserting
    // at 2 among 1, 2, 3 leaves 1, 3, 4 and the new 2. The transaction keeps the two steps
    // together.
    base.execute(db::Replacement::batch("the lines after an inserted one move down"), QStringLiteral("UPDATE %1 SET Ordem = Ordem + 1 WHERE Ordem >= ?").arg(citada), {ordem});
    base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (Ordem, Capitulo, Art, Descricao, Unidade) VALUES (?, ?, ' ', ' ', ' ')").arg(citada),
                 {ordem, nivel});
    t.commit();
}

LinhaAuto AcrescentaLinha(db::Database &base, const QString &tabela, int nivel, int k)
{
    LinhaAuto nova;
    const QString citada = base.quotedTable(tabela);
    nova.ordem = base.scalar(QStringLiteral("SELECT MAX(Ordem) FROM %1").arg(citada)).toLong() + 1;
    nova.capitulo = nivel;
    base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (Ordem, Capitulo, Art, Descricao, Unidade) VALUES (?, ?, ' ', ' ', ' ')").arg(citada),
                 {nova.ordem, nova.capitulo});
    // Read straight after the insertion, before another insert can change it. The record is filled
    // from the values just written, not read back.
    nova.id = base.lastInsertId();
    nova.art = nova.descricao = nova.unidade = QStringLiteral(" ");
    nova.autos.resize(std::size_t(std::max(0, k)));
    return nova;
}

void RemoveLinha(db::Database &base, const QString &tabela, qint64 id)
{
    // The Ordem of the other lines is left as it is, so a gap can remain.
    base.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(base.quotedTable(tabela)), {id});
}

void GravaCampo(db::Database &base, const QString &tabela, qint64 id, const QString &campo, const db::Value &valor)
{
    base.execute(db::Replacement::batch("a report cell typed in its grid"), QStringLiteral("UPDATE %1 SET %2 = ? WHERE ID = ?").arg(base.quotedTable(tabela), base.quotedField(tabela, campo)),
                 {valor, id});
}

db::SaveResult GravaLida(db::Database &base, const QString &tabela, const LinhaAuto &lida, const QString &campo,
                         const db::Value &valor)
{
    // The values as the editor read them, gathered before set puts the new one in campo; Ordem,
    // Capitulo and Bold are not among them.
    std::vector<std::pair<QString, db::Value>> lidos = {
        {QStringLiteral("Art"), lida.art},           {QStringLiteral("Descricao"), lida.descricao},
        {QStringLiteral("Unidade"), lida.unidade},   {QStringLiteral("Obs"), lida.obs},
        {QStringLiteral("Quantidade"), lida.quantidade}, {QStringLiteral("PrecoUnitario"), lida.preco}};
    for (std::size_t n = 1; n <= lida.autos.size(); ++n)
        lidos.emplace_back(TabelaAutos::CampoAuto(int(n)), lida.autos[n - 1]);
    db::LoadedRecord registo = db::LoadedRecord::fromRead(tabela, QStringLiteral("ID"), lida.id, lidos);
    registo.set(campo, valor);
    return registo.save(base);
}

} // namespace LinhasAutos
