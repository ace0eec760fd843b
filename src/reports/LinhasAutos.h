#pragma once

// The lines of a measurement-report table as the editor holds them: the stored values of each
// line, by its ID, from which every column the editor shows, its balances and the window's totals
// are computed. Nothing is read back from a formatted cell.

#include "platform/db/LoadedRecord.h"
#include "platform/db/Value.h"

#include <QString>

#include <vector>

namespace db {
class Database;
}

struct LinhaAuto
{
    qint64 id = 0;
    qint64 ordem = 0;
    int capitulo = 0;
    bool bold = false;
    QString art, descricao, unidade, obs;
    db::Value quantidade; // as stored
    db::Value preco;      // escudos, as stored
    std::vector<db::Value> autos; // the quantities of reports 1..k, as stored

    double quantidadeValor() const { return quantidade.toDouble(); }
    // Report n's quantity; 0 for Null or a report the table does not hold.
    double autoValor(int n) const;
    // The quantity still to measure after every report, and after reports 1..n.
    double saldo() const;
    double saldoAte(int n) const;
    // The quantity measured in reports 1..n.
    double quantidadeAte(int n) const;
    // The highest report holding a non-zero quantity; 0 for none.
    int ultimoAutoPreenchido() const;
    // Any report holds a non-zero quantity.
    bool temQuantidadesAuto() const { return ultimoAutoPreenchido() > 0; }
    // The unit price in the display currency, rounded to its decimals; 0 for none.
    double precoMostrado() const;
    // The amount of a quantity of the line as the editor shows it (the price shown times the
    // quantity, rounded as every amount is), in whole units of the currency's last decimal.
    qint64 unidades(double quantidade) const;
    // The amount of the quantity measured in reports 1..n, as one figure, in those units.
    qint64 unidadesAte(int n) const;
    // Report n's part of the line's amount: what reports 1..n come to less what reports 1..n-1
    // came to. Each report rounded on its own would drift a cent per report; taken this way the
    // reports of a line measured to its end add up to its contract amount exactly.
    qint64 unidadesAuto(int n) const;

    // The units of the line's quantity and of each report's, as last totalled, with the price,
    // quantities and currency they came from: a commit totals every line of the file again, and
    // only a line whose values changed is rounded anew.
    struct UnidadesGuardadas
    {
        double divisor = 0;
        int decimais = -1;
        double preco = 0;
        std::vector<double> quantidades; // the line's, then each report's
        std::vector<qint64> unidades;
    };
    mutable UnidadesGuardadas guardadas;
};

namespace LinhasAutos {

// Every line of the (checked) report table in Ordem order, with the quantities of its k reports.
std::vector<LinhaAuto> Le(const db::Database &base, const QString &tabela);
// One line again, by its ID; false when it is gone.
bool LeLinha(const db::Database &base, const QString &tabela, LinhaAuto &linha);

// Every line of a measurement file's Artigos (reports 1..50) in Ordem order, and one line again
// by its ID (false when it is gone). The caller has checked that the file is a measurement file.
std::vector<LinhaAuto> LeFicheiro(const db::Database &ficheiro);
bool LeLinhaFicheiro(const db::Database &ficheiro, LinhaAuto &linha);

// A number rounded to that many decimals, a half to the even digit.
double ArredondaPar(double valor, int decimais);
// A quantity as the reports show it: five decimals at most, never in exponent form.
QString QuantidadeMostrada(double quantidade);

// The sums of the window's totals, in the display currency, for report n, over the lines given.
// Each is a sum of amounts as the grid shows them (price shown × quantity, rounded), added in
// whole units of the last decimal: a report's total is the sum of its lines, an accumulated
// figure the sum of the report totals it accumulates, a balance the contract less that sum, so
// every figure on the screen adds up with the others exactly.
struct Totais
{
    double PrecoTotal = 0;        // the contract
    double PrecoAuto = 0;         // report n
    double Acumulado = 0;         // every report
    double SaldoAuto = 0;         // left after every report
    double AcumuladoEsteAuto = 0; // reports 1..n
    double SaldoEsteAuto = 0;     // left after reports 1..n
};
Totais CalculaTotais(const std::vector<LinhaAuto> &linhas, int n);

// The same sums in whole units, as they were added for report n in the currency of then: a write
// to one line takes out that line's old part and adds its new one, without reading every line
// again.
struct Somas
{
    qint64 total = 0, autoN = 0, acumulado = 0, acumuladoEste = 0;
    int n = 0;
    double divisor = 0;
    int decimais = -1;
    // Whether they still hold for report n in the display currency of now.
    bool servem(int n) const;
    void acrescenta(const Somas &parte, int sinal);
    Totais totais() const;
};
Somas SomaLinhas(const std::vector<LinhaAuto> &linhas, int n);
// One line's part of the sums for report n.
Somas ParteLinha(const LinhaAuto &linha, int n);
// The highest report holding a non-zero quantity in any of the lines; 0 when none does.
int UltimoAutoPreenchido(const std::vector<LinhaAuto> &linhas);

} // namespace LinhasAutos

namespace LinhasAutos {

// The commands on the lines of a report table (a checked name), each complete or not at all.
// A blank line at ordem, the lines from there on, hidden ones too, moving down one.
void InsereLinha(db::Database &base, const QString &tabela, qint64 ordem, int nivel);
// A blank line after the highest Ordem, at that level; the line as stored, with k empty reports.
LinhaAuto AcrescentaLinha(db::Database &base, const QString &tabela, int nivel, int k);
void RemoveLinha(db::Database &base, const QString &tabela, qint64 id);
// Writes one field (a name checked against the table) of one line, by its ID.
void GravaCampo(db::Database &base, const QString &tabela, qint64 id, const QString &campo, const db::Value &valor);
// Writes one field of a line as the editor read it, through the shared save: only while the field
// still holds the value read, a line deleted meanwhile never written again.
db::SaveResult GravaLida(db::Database &base, const QString &tabela, const LinhaAuto &lida, const QString &campo,
                         const db::Value &valor);

} // namespace LinhasAutos
