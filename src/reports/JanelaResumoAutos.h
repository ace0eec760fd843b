#pragma once

#include "common/FuncoesPublicasJanelas.h"
#include "common/grid/JanelaGrelha.h"
#include "reports/ResumoAutos.h"

#include <QPointer>

#include <memory>
#include <vector>

class SomaSeleccao;

class CommandB;
class QLabel;
class JanelaAutos;

// The measurement reports of an editor totalled chapter by chapter for the report the editor
// shows: budget, report, accumulated and balance per chapter line, and the same four figures for
// the whole set of lines below the grid. The summary printout reads columns 2, 3, 4, 8, 9, 10 and
// 12 of the grid and the totals, so those stay where they are. Each editor's summary says where
// its lines are read and where it stands.
class JanelaResumoAutos : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(double PrecoTotal READ precoTotal)
    Q_PROPERTY(double PrecoTotalAuto READ precoTotalAuto)
    Q_PROPERTY(double PrecoTotalAutoAcumulado READ precoTotalAutoAcumulado)
    Q_PROPERTY(QString TipoImpressao READ TipoImpressao)
    Q_PROPERTY(int AutoMostrado READ numeroAuto)

public:
    enum Coluna {
        ColId = 0,
        ColOrdem = 1,
        ColArt = 2,
        ColDescricao = 3,
        ColTotal = 4,
        ColTotalNumero = 5,
        ColMarca = 6,
        ColOrdemArtigo = 7,
        ColValorAuto = 8,
        ColAcumulado = 9,
        ColSaldo = 10,
        ColBold = 11,
        ColCapitulo = 12,
        NumColunas = 13
    };

    explicit JanelaResumoAutos(const QString &formName, QWidget *parent = nullptr);
    ~JanelaResumoAutos() override;

    // The editor that opened the summary: its lines and the report it shows.
    QPointer<JanelaAutos> editor;

    double precoTotal() const { return m_resumo.PrecoTotal; }
    double precoTotalAuto() const { return m_resumo.PrecoTotalAuto; }
    double precoTotalAutoAcumulado() const { return m_resumo.PrecoTotalAutoAcumulado; }
    QString TipoImpressao() const { return QStringLiteral("ResumoAutos"); }
    // The report the figures are for.
    int numeroAuto() const { return m_auto; }

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Imprimir();
    // The selected cells, hidden columns included: tabs between cells, CR LF between rows.
    Q_INVOKABLE void Copiar();
    // The grid kit's find, over the article numbers.
    Q_INVOKABLE void Procurar();
    // The running sum of the marked cells of one value column.
    const SomaSeleccao &soma() const { return *m_soma; }
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_MouseDown(int Button, int Shift, double x, double y) override;
    void MSFG_SelChange() override;
    // Brings the unit-price list forward on the line of the chapter row r (the budget's own lines
    // only); no line of that Ordem: nothing moves and the status bar says so.
    Q_INVOKABLE void IrParaArtigo(int r);
    Q_INVOKABLE void Ok_Click();

    CommandB *Ok = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr;

protected:
    // Every line of the editor's store in Ordem order; none when it cannot be read.
    virtual std::vector<LinhaAuto> LeLinhas() = 0;
    // Whether the lines are the budget's own, so that the unit-price list holds them.
    virtual bool LinhasDoOrcamento() const = 0;
    // The caption over the report's total for report n.
    virtual QString LegendaTotalAutos(int n) const = 0;
    // The window's place on its first showing.
    virtual void Posiciona() = 0;

    void showEvent(QShowEvent *evento) override;
    void Form_Resize() override;
    QString ContextoMenu() const override;
    void ExecutaMenu(const QString &palavra) override;

private:
    void Form_Load();
    void CarregaResumo();
    void AjustaColunas();
    // Paints row r's colours again: the level's text colour and the mark of the summed column.
    void PintaLinha(int r);
    const ResumoAutos::Capitulo *capitulo(int r) const;

    bool m_carregada = false;
    int m_auto = 1;
    std::vector<LinhaAuto> m_linhas;
    ResumoAutos::Resumo m_resumo;
    std::unique_ptr<SomaSeleccao> m_soma;
    FuncoesPublicas::AlturasTexto m_alturas;
};
