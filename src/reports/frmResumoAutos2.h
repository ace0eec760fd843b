#pragma once

#include "common/FuncoesPublicasJanelas.h"
#include "common/JanelaGrelha.h"
#include "reports/ResumoAutos.h"

#include <QPointer>

#include <memory>
#include <vector>

class SomaSeleccao;

class CommandB;
class QLabel;
class frmAutos2;

// The measurement reports of the editor's reference totalled chapter by chapter for the report
// the editor shows: budget, report, accumulated and balance per chapter line, and the same four
// figures for the whole reference below the grid. The summary printout reads columns 2, 3, 4, 8,
// 9, 10 and 12 of the grid and the totals, so those stay where they are.
class frmResumoAutos2 final : public JanelaGrelha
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

    explicit frmResumoAutos2(QWidget *parent = nullptr);
    ~frmResumoAutos2() override;

    // The editor that opened the summary: its table and the report it shows.
    QPointer<frmAutos2> editor;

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
    // Brings the unit-price list forward on the line of the chapter row r (reference 0 only).
    Q_INVOKABLE void IrParaArtigo(int r);
    Q_INVOKABLE void Ok_Click();

    CommandB *Ok = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr;

protected:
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
    qint64 m_referencia = 0;
    std::vector<LinhaAuto> m_linhas;
    ResumoAutos::Resumo m_resumo;
    std::unique_ptr<SomaSeleccao> m_soma;
    FuncoesPublicas::AlturasTexto m_alturas;
};
