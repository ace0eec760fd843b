#pragma once

#include "planning/weeklyplan/CalculoPpc.h"
#include "planning/weeklyplan/RegistoPlanoSemanal.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QScrollBar;

namespace ui {
class FlexGrid;
}

namespace planosemanal {

// The board's 53 columns, the same in the board and in the header grid above it. Every part of a
// weekly window addresses cells by these numbers, hidden columns included.
namespace Coluna {
constexpr int Id = 0;
constexpr int Tarefa = 1;            // the look-ahead task
constexpr int Requisitos = 36;       // its requirements and notes
constexpr int Divisor = 37;          // the divider between the two plans
constexpr int OrdemAntecipacao = 38; // Ordem of the look-ahead row
constexpr int OrdemSemana = 39;      // Ordem of the week's row
constexpr int TarefaSemana = 40;
constexpr int Objetivo = 41;
constexpr int PrimeiroDia = 42; // Monday to Friday: 42 to 46
constexpr int UltimoDia = 46;
constexpr int Equipa = 47;
constexpr int RequisitosSemana = 48;
constexpr int CalculoPpc = 49;
constexpr int Justificacao = 50;
constexpr int Bold1 = 51; // "True" when the look-ahead task is a heading
constexpr int Bold2 = 52; // the same for the week's task
constexpr int Total = 53;
// Look-ahead week k (1 to 8): its separator and its three thirds.
constexpr int separador(int semana) { return 4 * semana - 2; }
constexpr int terco(int semana, int t) { return 4 * semana + t - 2; }
constexpr int UltimaMarca = 33;
} // namespace Coluna

using LargurasQuadro = std::array<int, Coluna::Total>;

// The stored field behind a board column; nothing for a column that stores nothing typed (the
// separators, the divider, the order numbers, the result, the heading flags).
struct CampoColuna
{
    RegistoPlanoSemanal::Tabela tabela;
    QString nome;
    bool marca = false; // a look-ahead third or a day: stored as marked or not
};
std::optional<CampoColuna> campoColuna(int coluna);
// The half of the board whose rows a column inserts, deletes and moves.
std::optional<RegistoPlanoSemanal::Tabela> metadeColuna(int coluna);

// What sets one weekly board apart from another: its titles, its headings, how many look-ahead
// weeks it shows when the user chose none, how it shares its width and how it shows a mark.
struct PerfilQuadro
{
    std::array<QString, Coluna::Total> titulos; // row 1 of both grids
    QString tituloPlanoSemanal;                 // row 0 over the week's own plan
    std::function<QString(int semanas)> cabecalho; // row 0 over the look-ahead plan
    int semanasPorOmissao = 8;
    // The widths of the columns for a board that many twips wide, in a week under review or
    // not, showing that many look-ahead weeks.
    std::function<LargurasQuadro(int largura, bool revisao, int semanas)> larguras;
    QString marca = QStringLiteral("\u2718");
    // The hidden date over each look-ahead week, which the printouts read back: fixed when set,
    // else the system's short date.
    QString formatoDataSemana;
    // The mark is a letter that a symbol font showed as a tick: the board draws the tick itself.
    bool marcaDesenhada = false;

    // The weekly plan in the budget file: translated titles, eight weeks.
    static PerfilQuadro orcamento();
    // The site weekly plan in the cost-control database: its own Portuguese titles, five weeks.
    static PerfilQuadro obra();
};

// The free width of the budget's board: what the fixed columns leave of the board's width.
int larguraLivreOrcamento(int largura);
// The budget's board widths (see PerfilQuadro::larguras).
LargurasQuadro largurasOrcamento(int largura, bool revisao, int semanas);
// The site board's widths: the fixed columns and the free width W = largura − 5020 shared by the
// text columns, a hidden look-ahead week giving its 615 twips to the two look-ahead texts. A
// column whose width would fall below zero answers −1: it keeps the width it had.
LargurasQuadro largurasObra(int largura, bool revisao, int semanas);

// The step a week bar's action asks for: −1 back, +1 forward, 0 none. The bar only tells a
// direction: its box is put back at `repouso`, so that no number of steps reaches an end of its
// range; a dragged box counts once let go, by the side it was let go on.
int passoBarraSemana(QScrollBar &barra, int accao, int repouso);

// The weekly board: the look-ahead plan of the coming weeks beside the week's own plan, on one
// grid (MSFG) under a header grid (MSFG2) that carries its titles. Grid row r (from 2) shows the
// week's look-ahead row r − 2 on the left and, independently, its plan row r − 2 on the right.
// A grid row beyond the stored rows is shown empty; the row is stored by its first write.
class QuadroSemanal : public QWidget
{
    Q_OBJECT

public:
    static constexpr int LinhasIniciais = 26;

    explicit QuadroSemanal(PerfilQuadro perfil, QWidget *parent = nullptr);
    ~QuadroSemanal() override;

    ui::FlexGrid *MSFG = nullptr;
    ui::FlexGrid *MSFG2 = nullptr;

    const PerfilQuadro &perfil() const { return m_perfil; }

    // The header grid's two rows: the titles and the heading over the week's plan.
    void EscreveTitulosColunas();
    // The dates of the eight look-ahead weeks from the Monday shown, hidden weeks too.
    void EscreveCabecalhoSemanas(const QDate &segunda);
    // The look-ahead heading for that many weeks, in row 0 of both grids.
    void EscreveCabecalho(int semanas);
    QString CabecalhoPlanoSemanal() const { return m_cabecalho; }
    // The widths for a week under review or not and that many weeks; kept and applied again
    // whenever the board changes size.
    void AjustaLargurasColunas(bool revisao, int semanas);
    // The data rows' first look: the look-ahead marks and the day cells bold and small, the
    // separators and requirements in blue, down to row ultima.
    void FormataLinhasIniciais(int ultima);

    // Shows a week's rows on the board's rows, adding rows when the week has more. Writes nothing.
    void MostraSemana(const LinhasSemana &semana);
    // Headings (a text ending in ":") bold and flush left, tasks indented by two blanks, the flags
    // of columns 51 and 52 written; every data row.
    void FormataLinhasTitulo();

    // The last grid row whose look-ahead task is not blank; 0 when none.
    int UltimaLinhaPlano() const { return m_ultimaLinhaPlano; }
    // The stored rows behind a grid row: nothing for a row shown without one.
    const LinhaAntevisao *linhaAntecipacao(int linha) const;
    const LinhaPlanoSemana *linhaSemana(int linha) const;
    // Records that the week's row behind a grid row now holds r (its first write gave it an ID).
    void defineLinhaSemana(int linha, const LinhaPlanoSemana &r);
    // The Ordem a row written from a grid row takes: its stored one, else the grid row number.
    qint64 ordemAntecipacao(int linha) const;
    qint64 ordemSemana(int linha) const;
    // The week's tasks as the PPC reads them, one per grid data row.
    std::vector<CalculoPpc::LinhaPpc> linhasPpc() const;
    bool EhMarca(const QString &texto) const;

    // A control laid over the look-ahead heading, after its text (the number-of-weeks bar).
    void ColocaSobreCabecalho(QWidget *controlo);

protected:
    void resizeEvent(QResizeEvent *evento) override;

private:
    void aplicaLarguras();
    void posicionaControloCabecalho();
    void formataMarcas(int primeira, int ultima, int col1, int col2);
    void mostraAntecipacao(int linha, const LinhaAntevisao &r);
    void mostraSemanaLinha(int linha, const LinhaPlanoSemana &r);
    void limpaSemana(int linha);
    void pintaDias(int linha, const LinhaPlanoSemana &r);
    void formataTitulo(int linha, int coluna, int colunaMarca);

    PerfilQuadro m_perfil;
    QString m_cabecalho;
    bool m_revisao = false;
    int m_semanas = 8;
    int m_ultimaLinhaPlano = 0;
    std::vector<std::optional<LinhaAntevisao>> m_antecipacao; // by grid row − 2
    std::vector<std::optional<LinhaPlanoSemana>> m_semana;
    QPointer<QWidget> m_controloCabecalho;
};

} // namespace planosemanal
