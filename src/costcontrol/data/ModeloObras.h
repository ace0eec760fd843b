#pragma once

// The firm's works as the works register lists them: one row per work with its contract data and
// its indicators (credits, debits, margin, cost ratio, measured value, negotiation gain, the
// incomplete-record mark), each cell a value beside the text the grid shows, and the colours of
// the row. Two loaders fill it: from the program's own commercial tables, or with the credits
// taken from the outside program's stock postings; the columns both fill come from one routine.
//
// Amounts are the cost-control database's plain amounts, shown as stored (no display currency).
// A load reads the cost-control database in a handful of grouped queries (never one per work),
// opens it for the load alone and writes nothing. A load that fails says why and leaves the list
// empty; the window tells the user (costcontrol/AvisosControlo.h).

#include "costcontrol/data/BaseControlo.h"
#include "platform/db/Value.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

class ModeloObras
{
public:
    // The grid's columns, as every part of the works register addresses them. Column 0 is the
    // grid's empty first column; the columns not named here stay empty.
    enum Coluna : int {
        ColunaObra = 1,
        ColunaFaturacao = 2,       // credits
        ColunaCustos = 3,          // debits
        ColunaMargem = 4,          // credits less debits, as shown
        ColunaCustoIndustrial = 5, // debits over credits, " %"
        ColunaAutos = 6,           // measured value of the monthly rows
        ColunaAdjudicacao = 10,
        ColunaTrabalhosAMais = 11,
        ColunaDataInicio = 12,
        ColunaPrazo = 13,
        ColunaProrrogacao = 14,
        ColunaDataFim = 15,
        ColunaDataFimOrdenacao = 16, // the end date as a day number, for sorting
        ColunaControlePlaneamento = 22,
        ColunaCustosIndiretos = 23,
        ColunaLimiteMaoObra = 24, // outside-program list only
        ColunaDadosIncompletos = 25,
        ColunaVGN = 27,           // outside-program list only
        ColunaDirectorObra = 28,
        ColunaRef = 29,
        ColunaNObra = 30,
        ColunaRP1 = 31,
        ColunaRP2 = 32,
        ColunaRP3 = 33,
    };
    static constexpr int NumeroColunas = 34;

    // Back colours, as the classic packed RGB; -1 is the grid's own.
    static constexpr int SemCor = -1;
    static const int CorAutos;          // column 6
    static const int CorContrato;       // columns 10 and 11
    static const int CorIncompleta;     // columns 12 to 15 of an incomplete record
    static const int CorForaPlaneamento; // the whole row of a work outside planning control

    struct Celula
    {
        // Null for an empty cell; a Double for figures, a Date for dates, a Boolean for the
        // True/False columns, a Text for codes, names and notes (rp1, rp2 when not a number).
        db::Value valor;
        QString texto; // as the grid shows it
    };

    struct Linha
    {
        qint64 id = 0;  // the work's Obras record
        QString obra;   // its code, as column 1 shows it
        std::array<Celula, NumeroColunas> celulas;
        bool incompleta = false;       // column 25 reads True
        bool foraPlaneamento = false;  // the outside-program list greys the row

        const Celula &celula(int coluna) const { return celulas.at(std::size_t(coluna)); }
        const QString &texto(int coluna) const { return celula(coluna).texto; }
        // The back colour of a cell (SemCor: the grid's own).
        int corFundo(int coluna) const;
    };

    // How far a load has gone: feito of total; a total of 0 ends it (the main window's progress
    // bar, JanelaPrincipal::MostraProgresso, takes exactly this).
    using Progresso = std::function<void(int feito, int total)>;

    // What a load did: whether the list is loaded, and what to tell the user, in order (why it
    // failed, or the works that lack their data). True when it loaded.
    struct Carga
    {
        bool feito = false;
        std::vector<BaseControlo::Mensagem> mensagens;
        explicit operator bool() const { return feito; }
    };

    // pastaControlo: the control folder holding "BREVANTIX.CCUSTOS" (a stored path accepted).
    explicit ModeloObras(QString pastaControlo);

    // The list from the cost-control tables, newest work first; only works in execution (Estado
    // true) when asked. Progress is shown while works are listed. Not done when it failed: the
    // message says why and the list is empty.
    Carga CarregaGestaoComercial(bool apenasEmExecucao, const Progresso &progresso = {});

    // The list of the stock codes of the outside program's company folder pastaDados (its table
    // stkcc1) with client postings, by code; credits from those postings, the rest from the
    // cost-control tables. A code without a work record gets no row. With the firm's warnings on
    // (configur.avisadadosdeobra), codes without a record and works in execution without a
    // reference are named in one message. Not done when it failed: the message says why and the
    // list is empty.
    Carga CarregaLedgora(const QString &pastaDados, bool apenasEmExecucao);

    // The loader of the mode: the own tables when gestaoComercial (ModoControloCustos is true),
    // the outside program's postings otherwise.
    Carga Carrega(bool gestaoComercial, const QString &pastaDados, bool apenasEmExecucao, const Progresso &progresso = {});

    // The rows Carrega gives, in its order and with its warnings, holding only what the works'
    // records say (the code, the contract data, the dates, the planning flag, the director, the
    // references): no credits, debits or other figures, and none of the documents, lines and
    // months they are summed from read. The own tables' list is one read of the works, which a
    // server answers in one exchange with seguintes, the reads the caller makes next on the
    // cost-control database (Database::readAhead).
    Carga CarregaRegistos(bool gestaoComercial, const QString &pastaDados, bool apenasEmExecucao,
                          const std::vector<db::AheadRead> &seguintes = {});

    // How the list shows the stored value of a reference field, columns ColunaRef to ColunaRP3.
    static Celula CelulaReferencia(int coluna, const db::Value &guardado);

    const std::vector<Linha> &linhas() const { return m_linhas; }
    void Limpa() { m_linhas.clear(); }

private:
    // CarregaLedgora, the figures summed only when comIndicadores.
    Carga CarregaLedgora(const QString &pastaDados, bool apenasEmExecucao, bool comIndicadores);

    QString m_pastaControlo;
    std::vector<Linha> m_linhas;
};
