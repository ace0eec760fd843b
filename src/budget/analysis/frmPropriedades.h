#pragma once

#include "budget/engine/MotorPrecos.h"
#include "common/ChildWindow.h"
#include "storage/PropriedadesOrcamento.h"

#include <QImage>
#include <QString>

#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

class CommandB;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTextEdit;

// The works data of the open budget (company, works, location, owner, reference, deadline,
// proposal date), edited here, and the figures nobody types: the cost of each resource type and
// of the direct prices, a pie of those costs with the margin, the line counts and the totals,
// all computed afresh from the stored rows at every opening, from the re-budgeting copies while
// re-budgeting. A modal dialog; it prints itself and writes the works data to dados.txt.
class frmPropriedades final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(bool Imprimir MEMBER Imprimir)

public:
    explicit frmPropriedades(QWidget *parent = nullptr);

    // True at load: only the works data are read, nothing is computed or drawn.
    bool Imprimir = false;

    // The figures of the last load, in the display currency (costs and totals) or units.
    std::array<double, 5> CustoPorTipo{};
    double CustoPrecosDirectos = 0;
    // What resources of no known type cost (an older or imported file's empty or stray type).
    double CustoSemTipo = 0;
    double TotalCusto = 0, TotalVenda = 0, TotalQuantidades = 0;
    qint32 NumeroLinhas = 0, NumeroPrecos = 0;

    // Text1[0] the company, then works, location, owner, reference, deadline and proposal date.
    std::array<QLineEdit *, 7> Text1{};
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
    QLabel *Label6 = nullptr, *Label29 = nullptr;
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr;
    std::array<QLabel *, 5> Label14{}; // cost of each resource type
    QLabel *Label23 = nullptr;          // direct prices
    // The resources of no known type: a row below the five, shown only when they cost something.
    QLabel *LegendaSemTipo = nullptr, *ValorSemTipo = nullptr;
    QLabel *Label21 = nullptr, *Label27 = nullptr, *Label28 = nullptr;
    QLabel *Label10 = nullptr, *Label17 = nullptr, *Label8 = nullptr, *Label11 = nullptr;
    QLabel *Label30 = nullptr, *Picture1 = nullptr;
    std::array<QLabel *, 7> Shape1{};
    std::array<QLabel *, 7> Label31{};
    QLabel *Picture8 = nullptr;
    CommandB *Command1 = nullptr, *Command2 = nullptr, *UserControl11 = nullptr, *Cancelar = nullptr, *Ok = nullptr;

    void Form_Load();
    Q_INVOKABLE void Ok_Click();
    Q_INVOKABLE void Cancelar_Click();
    Q_INVOKABLE void Form_KeyDown(int KeyCode);
    Q_INVOKABLE void Command1_Click();
    Q_INVOKABLE void Command2_Click();
    Q_INVOKABLE void UserControl11_Click();
    void Picture8_Click();

    // One slice of the pie: colour (red + 256 green + 65536 blue), start and end in percent of a
    // full turn, counter-clockwise from three o'clock. Nothing unless the end is past the start.
    void DrawPiePiece(long lColor, double fStart, double fEnd);

    struct Fatia
    {
        long cor = 0;
        double inicio = 0, fim = 0;
    };
    // The slices drawn since the last load, in drawing order.
    const std::vector<Fatia> &fatias() const { return m_fatias; }
    const QImage &grafico() const { return m_grafico; }
    // Where dados.txt goes: beside the open budget.
    static QString CaminhoDados();

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    void CalculaTotais();
    // The cost of one resource type and of the direct prices: the parts of the line costs the
    // total adds, as CalculaTotais split them.
    double CarregaRecursosTipo(int tipo);
    double TotalPrecosDirectos();
    // The five type rows, and the row of no type when it shows, closed up to fit above the line.
    void ColocaLinhasCustos();
    void ReparteLinha(qint64 linha, double quantidade, const MotorPrecos::CustosPorTipo &porTipo, double precoDirecto,
                      double custo);
    void PreparaLegenda();
    void PreparaImpressao();
    // Stores the works data; false, with the user told, when they could not be.
    bool Grava();

    // Shows the works data as read.
    void MostraDadosObra();

    PropriedadesOrcamento::DadosObra m_lidos; // the works data as the window read or stored them
    bool m_carregada = false;
    bool m_aCarregar = false;
    // Five resource types, the direct prices and what no type holds, in cents.
    static constexpr std::size_t kParteDirecta = 5;
    static constexpr std::size_t kParteSemTipo = 6;
    static constexpr std::size_t kPartes = 7;
    std::array<qint64, kPartes> m_partesCentimos{};
    std::array<QLabel *, 5> m_legendasTipo{};
    std::vector<Fatia> m_fatias;
    QImage m_grafico;
};
