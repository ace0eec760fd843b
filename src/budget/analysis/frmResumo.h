#pragma once

#include "budget/engine/ResumoCapitulos.h"
#include "common/grid/JanelaGrelha.h"

#include <memory>

class CommandB;
class QLabel;
class SomaSeleccao;

// The budget summed up by chapter: one row per heading, indented by level, with the chapter's
// sale total, and the budget total below the grid. It only reads the budget. The chapter tree
// reads column 1, the summary printout columns 2 to 4 and PrecoTotal. A variant adds rows of its
// own between the headings (PreencheGrelha, CapituloDaLinha) or sums up other lines (LeResumo).
class frmResumo : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(double PrecoTotal READ precoTotal)
    Q_PROPERTY(QString TipoImpressao READ TipoImpressao)

public:
    enum Coluna {
        ColId = 0,
        ColOrdem = 1,
        ColArt = 2,
        ColDescricao = 3,
        ColTotal = 4,
        ColTotalNumero = 5, // the total as a plain number
        ColMarca = 6,       // "S" on a row marked for the selection sum
        ColOrdemArtigo = 7,
        ColCapitulo = 8,
        NumColunas = 9
    };

    explicit frmResumo(QWidget *parent = nullptr);
    ~frmResumo() override;

    double precoTotal() const { return m_resumo.PrecoTotal(); }
    QString TipoImpressao() const { return QStringLiteral("Resumo"); }
    const ResumoCapitulos &resumo() const { return m_resumo; }
    const SomaSeleccao &somaSeleccao() const { return *m_soma; }

    Q_INVOKABLE virtual void Actualizar();
    // Brings the unit-price list forward on the line of the target row's heading; nothing on the
    // heading row or when the list has no such line.
    Q_INVOKABLE virtual void IrParaArtigo();
    Q_INVOKABLE void Copiar();
    Q_INVOKABLE void Procurar();
    Q_INVOKABLE virtual void Imprimir();
    Q_INVOKABLE void Ok_Click();
    // The grid row whose heading "Ir para artigo" goes to.
    int LinhaAlvo = 0;

    CommandB *Ok = nullptr;
    QLabel *Label1 = nullptr; // the budget total
    QLabel *Label2 = nullptr;

protected:
    frmResumo(const QString &formName, QWidget *parent);

    // Reads the summary; the layer's error goes to the caller.
    virtual ResumoCapitulos LeResumo();
    // Reads what the variant adds to the summary, within the load; the layer's error goes to the
    // caller, which reports it as it reports the summary's.
    virtual void LeExtra() {}
    // Fills the grid from the summary read.
    virtual void PreencheGrelha();
    // The heading of a grid row, as an index into resumo().Capitulos(); -1 for none.
    virtual int CapituloDaLinha(int linha) const;
    // The alignment of the code, description and total columns.
    virtual int AlinhamentoColunas() const;
    // Writes one heading's cells into row r.
    void PreencheCapitulo(int r, const ResumoCapitulos::Capitulo &c);
    // The budget total in Label1.
    void MostraTotal();
    void RepoeCores(int linha);
    SomaSeleccao &soma() { return *m_soma; }

    void showEvent(QShowEvent *evento) override;
    void Form_Resize() override;
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_KeyPress(int &KeyAscii) override;
    void MSFG_MouseDown(int Button, int Shift, double x, double y) override;
    void MSFG_SelChange() override;
    QString ContextoMenu() const override;
    void ExecutaMenu(const QString &palavra) override;

private:
    void Form_Load();
    void CarregaResumo();

    bool m_carregada = false;
    bool m_aCarregar = false;
    ResumoCapitulos m_resumo;
    std::unique_ptr<SomaSeleccao> m_soma;
    std::vector<MotorPrecos::Ciclo> m_ciclosAvisados;
};
