#pragma once

// The budget summed up chapter by chapter, for the summary window, its printout and the budget
// export alike. A heading (Bold) opens a chapter that runs over the following rows up to the next
// heading of the same or a higher level (an equal or smaller Capitulo); a heading's total is its
// own line plus every line of its chapter, sub-chapters included. Rows above the first heading
// count in the budget total and in no chapter. Always read from the budget's own tables, in every
// mode: a summary of the re-budgeting copies would not be the budget's.

#include "budget/engine/MotorPrecos.h"
#include "platform/db/Database.h"

#include <QString>

#include <vector>

class ResumoCapitulos
{
public:
    enum class Preco {
        Venda, // the articles' sale prices: cost x margin
        Custo, // cost prices, no margin
    };

    struct Linha
    {
        qint64 id = 0;
        qint64 ordem = 0;
        QString art, descricao;
        int capitulo = 0; // level, 0 at the top
        bool bold = false;
        double margem = 0;
        // Quantity x the unit price shown (display currency, rounded to its decimals), rounded as
        // the list shows it; 0 without a quantity. Totals add these, so they agree with the list.
        double total = 0;
        qint64 centimos = 0; // the same in whole units of its last decimal
    };
    struct Capitulo
    {
        std::size_t linha = 0; // position in Linhas()
        double total = 0;
        bool temSubCapitulos = false;
        qint64 centimos = 0;
        // The heading's own line and the lines directly under it, outside its sub-chapters: the
        // total less the totals of its nearest sub-chapters, so that the headings' own amounts add
        // up to every line under some heading.
        qint64 centimosProprios = 0;
    };

    // Prices every article of the open budget once. The layer's error goes to the caller.
    static ResumoCapitulos Le(db::Database &orcamento, Preco preco);
    // The same over the lines of one extra-works proposal (TMArtigos with its TMID), priced on
    // the re-budgeting activities and resources. A line without a margin sells at its cost there.
    static ResumoCapitulos LeProposta(db::Database &orcamento, qint64 proposta);
    // The same over another table of articles of the budget (a plan version's copy, which keeps
    // the budget's article IDs, quantities and margins), priced on the budget's own activities and
    // resources. The name is checked against the file; a missing table is the layer's error.
    static ResumoCapitulos LeTabela(db::Database &orcamento, const QString &tabelaArtigos);

    const std::vector<Linha> &Linhas() const { return m_linhas; }
    // The headings, in budget order.
    const std::vector<Capitulo> &Capitulos() const { return m_capitulos; }
    // The sum of every line total.
    double PrecoTotal() const { return MotorPrecos::DeCentimos(m_centimos); }
    // Loops met in the activity links; their prices leave one link out.
    const std::vector<MotorPrecos::Ciclo> &Ciclos() const { return m_ciclos; }

    // A heading as the summary shows it: code and description six spaces in per level, the total
    // (display currency's decimals) after level x 12 + 7 spaces, so that it steps in by level.
    struct Textos
    {
        QString art, descricao, total;
    };
    Textos TextosCapitulo(const Capitulo &capitulo) const;

    // The chapters of lines given in budget order, in one pass with a stack of open headings.
    static std::vector<Capitulo> Agrupa(const std::vector<Linha> &linhas);

private:
    static ResumoCapitulos LeLinhas(db::Database &orcamento, TabelasOrcamento::Conjunto conjunto, const QString &sql,
                                   const db::Params &parametros, Preco preco, double margemNula);

    std::vector<Linha> m_linhas;
    std::vector<Capitulo> m_capitulos;
    qint64 m_centimos = 0;
    std::vector<MotorPrecos::Ciclo> m_ciclos;
};
