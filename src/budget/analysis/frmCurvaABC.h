#pragma once

#include "budget/engine/CurvaABC.h"
#include "budget/pricedb/ListaBaseDados.h"

#include <map>
#include <memory>

class BarrasGrelha;
class SomaSeleccao;
class QLabel;
class QToolButton;

// The ABC curve of the open budget: its resources and direct-price categories ranked by cost and
// classed A, B and C, a bar per row over the cost column and the total cost below. A resource's
// name, unit and unit price are corrected in place (its group by pasting a group name), each
// commit writing only the edited field of that resource; the list then re-sorts with the edited
// resource still current. Follows the re-budgeting switch.
class frmCurvaABC final : public ListaBaseDados
{
    Q_OBJECT
    Q_PROPERTY(double ptotal READ ptotal)
    Q_PROPERTY(int NRegistosTotais READ NRegistosTotais)
    Q_PROPERTY(double Maximo READ Maximo)
    Q_PROPERTY(int NPic READ NPic)
    Q_PROPERTY(QString TipoImpressao READ TipoImpressao CONSTANT)

public:
    enum Coluna {
        ColId = 0,
        ColGrupo,
        ColNome,
        ColUnidade,
        ColQuantidade,
        ColPreco,
        ColCusto,
        ColData,
        ColPtotal,  // the cost as a plain number
        ColNLinha,  // the row's number at loading; empty on a direct-price row
        ColMarca,
        ColTipo,
        ColClasse,
        NumColunas
    };

    explicit frmCurvaABC(QWidget *parent = nullptr);
    ~frmCurvaABC() override;

    QLabel *Label1 = nullptr; // the total cost
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr; // what of the direct cost the total leaves out, when something
    QToolButton *Image1 = nullptr; // redraws the bars

    // The total cost in the display currency.
    double ptotal() const;
    int NRegistosTotais() const { return m_curva.NRegistosTotais(); }
    double Maximo() const { return m_maximo; }
    int NPic() const;
    QString TipoImpressao() const { return QStringLiteral("Recursos"); }
    const CurvaABC &curva() const { return m_curva; }
    const BarrasGrelha &barras() const { return *m_barras; }

    Q_INVOKABLE void Actualizar() override;
    Q_INVOKABLE void colar() override;
    Q_INVOKABLE void Imprimir();
    Q_INVOKABLE void utilizacao() override;
    Q_INVOKABLE void MouseWheel(int keys, int rotation, int x, int y) override;
    void Image1_Click();
    void Inserir_Click() override {}
    void Remover_Click() override {}

    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_KeyPress(int &KeyAscii) override;
    void MSFG_MouseDown(int Button, int Shift, double x, double y) override;
    void MSFG_SelChange() override;
    void TXT_LostFocus() override;
    const SomaSeleccao &soma() const { return *m_soma; }

protected:
    bool PreparaValor(int coluna, const QString &texto, ValorEscrito &valor) override;
    void GravaCampo(int linha, int coluna, const ValorEscrito &valor) override;
    void MostraValor(int linha, int coluna, const ValorEscrito &valor) override;
    void DefineLargurasColunas(int W) override;
    QString ContextoMenu() const override { return QStringLiteral("CurvaABC"); }
    QStringList ItensOcultos() const override { return {}; }
    void Form_Load() override;
    void Form_Resize() override;
    void MostraFalha(const std::exception &erro) override;
    db::Database &BaseLista() const override;
    bool PodeEscrever() override;
    void CoresGrelha() override;

private:
    void CarregaCurvaABC();
    void PreencheLinha(int linha, const CurvaABC::Linha &l);
    // The resource a row shows; 0 for a direct-price row, the header or past the last row.
    qint64 RecursoDaLinha(int linha) const;
    bool LinhaRecurso(int linha) const { return RecursoDaLinha(linha) != 0; }
    // Notes the resource of every row of the edit that starts, so that each commit writes the
    // resource its row showed then, whatever a reload did meanwhile.
    void GuardaRecursosEdicao();
    // After a commit: the list again from the file, the resource current where it now stands.
    void RecarregaEmRecurso(qint64 id, int coluna);
    QString tabelaRecursos() const;

    CurvaABC m_curva;
    BarrasGrelha *m_barras = nullptr; // a child of the grid
    std::unique_ptr<SomaSeleccao> m_soma;
    double m_maximo = 0;
    std::map<int, qint64> m_recursosEdicao; // grid row -> resource, as the edit began
    bool m_gravou = false;
    std::vector<MotorPrecos::Ciclo> m_ciclosAvisados;
};
