#pragma once

// The firm's client and supplier debts month by month from the outside program's current-account
// movements (climov1, formov1): running totals of what was charged and paid, the debt, the
// sales and purchases of the last twelve months by calendar and the average receipt and payment
// periods in days. No widget: the debts window shows the rows, the scorecard reads the periods
// through the goals' area registry ("pagamentos").

#include "firm/Metas.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace IndicadoresDividas {

constexpr int NumColunas = 15;
enum Coluna {
    ColData = 1, ColClientes = 2, ColPagoClientes = 3, ColDividaClientes = 4, ColVendasAno = 5, ColPrazoRecebimento = 6,
    ColFornecedores = 7, ColPagoFornecedores = 8, ColDividaFornecedores = 9, ColComprasAno = 10, ColPrazoPagamento = 11
};

QStringList Titulos();

// One cell: its number, when it has one, and its text as shown.
using Celula = Metas::CelulaMes;

struct Mes
{
    QDate primeiroDia;
    std::array<Celula, NumColunas> celulas;
};

// Counts of what one computation read.
struct Leitura
{
    qint64 fornecedores = 0;
    qint64 clientes = 0;
};

// The months of the supplier movements, oldest first. Undated movements are left out; supplier
// codes 52 and 53 take part in the month sequence but add nothing. Throws xbase::Error when a
// table cannot be read.
std::vector<Mes> Calcula(const QString &pastaEmpresa, Leitura *leitura = nullptr);

// Registers area "pagamentos" with the goals.
void RegistaMetas();
inline const QString AreaMetas = QStringLiteral("pagamentos");

} // namespace IndicadoresDividas
