#pragma once

// The report grid both measurement-report editors show: the same twenty columns over two heading
// rows, each line's cells and colours computed from its stored values (LinhaAuto), and the commit
// of a typed cell turned into the one field it writes. The editors differ in where their lines
// live (a table of the budget file, or a measurement file of its own), not in what a row shows.

#include "reports/LinhasAutos.h"

#include "platform/db/Value.h"

#include <QString>

#include <optional>
#include <vector>

class QLabel;

namespace ui {
class FlexGrid;
}

namespace GrelhaAutos {

enum Coluna {
    ColId = 0,
    ColOrdem = 1,
    ColArt = 2,
    ColDescricao = 3,
    ColUnidade = 4,
    ColQuantidade = 5,
    ColPrecoUnitario = 7,
    ColTotal = 8,
    ColBold = 9,
    ColCapitulo = 10,
    ColAuto = 13,
    ColValorAuto = 14,
    ColSaldo = 15,
    ColSaldoEsteAuto = 16,
    ColPercentagem = 17,
    ColPercentagemSaldo = 18,
    ColObs = 19,
    NumColunas = 20
};
constexpr int PrimeiraLinha = 2; // rows 0 and 1 hold the headings

// The data grid (headings hidden) and the header grid above it (only its two heading rows seen).
void PreparaGrelhas(ui::FlexGrid &MSFG, ui::FlexGrid &MSFG2);
// Alignments and the heading texts of both grids, in the current language.
void EscreveCabecalhos(ui::FlexGrid &MSFG, ui::FlexGrid &MSFG2);
// "Auto" followed by n over the report's two columns of both grids.
void EscreveTituloAuto(ui::FlexGrid &MSFG, ui::FlexGrid &MSFG2, int n);
// The longest text the edit box takes per column.
std::vector<int> TamanhosEdicao();
// Column widths as fractions of the data grid's width, copied to the header grid.
void AjustaColunas(ui::FlexGrid &MSFG, ui::FlexGrid &MSFG2);

// Every cell of row r from line l, for report n, and its colours.
void PreencheLinha(ui::FlexGrid &g, int r, const LinhaAuto &l, int n);
// The report's and the balance's back colours over every data row.
void ColoreColunasAuto(ui::FlexGrid &g);

// The values of the total labels: the report's always, the three others only while every line
// shows (with the filter on their sums would seem to cover only the lines shown).
void EscreveTotais(const LinhasAutos::Totais &totais, bool filtro, QLabel &total, QLabel &acumulado, QLabel &saldo,
                   QLabel &valorAuto);

// Holds the grid's drawing off and ACarregarGrelha set for its life, however a load ends.
class Carga
{
public:
    explicit Carga(ui::FlexGrid &g);
    ~Carga();
    Carga(const Carga &) = delete;
    Carga &operator=(const Carga &) = delete;

private:
    ui::FlexGrid &m_g;
    bool m_antes;
};

// What committing a typed text into column c of line l writes for report n: one field and its
// value; no field for a column that stores nothing or an empty percentage. Nothing when the text
// is refused (the user has been told why).
struct Escrita
{
    QString campo;
    db::Value valor;
};
std::optional<Escrita> EscritaDaCelula(int coluna, const QString &texto, const LinhaAuto &l, int n);
// The line as it stands once that write is stored.
void AplicaEscrita(LinhaAuto &l, int coluna, const db::Value &valor, int n);
// A report earlier than the last one holding quantities changes only when the user says so, once
// per window: true when the commit may go on (confirmada records the Yes).
bool ConfirmaAlteracaoAuto(int ultimoPreenchido, int n, bool &confirmada);

// After a report quantity committed with Down: chapter lines and lines without a value are passed
// over, down to the next line with one or the last line.
void SaltaLinhasSemValor(ui::FlexGrid &g);
// A priced line, or one whose reports hold quantities, goes only when the user says so: true when
// the line may be removed.
bool ConfirmaRemocao(const LinhaAuto &l);

} // namespace GrelhaAutos
