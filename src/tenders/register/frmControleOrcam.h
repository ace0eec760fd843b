#pragma once

#include "common/grid/JanelaGrelha.h"
#include "tenders/data/PastasOrcamentos.h"
#include "tenders/data/RegistoOrcamentos.h"

#include <QString>

#include <memory>
#include <vector>

class CommandB;
class QCheckBox;
class QLabel;
class QProgressBar;

// The register of the firm's tenders and proposals: one row per tender with the state read from
// its budget folder, deadlines coloured by the days left, rows coloured by their stage, the value
// awarded in each of the last three years and the firm's backlog of works. A double-click opens
// the tender's folder (reference), its state editor (state) or its record; "Novo Orçamento" adds a
// tender with the next reference and makes its folder from the model folder. Opening first brings
// the register's table up to date; a file that is missing or cannot be brought up to date keeps
// the window closed.
class frmControleOrcam final : public JanelaGrelha
{
    Q_OBJECT

public:
    enum Coluna {
        colId = 0, colRef = 1, colEstado = 2, colAP = 3, colObra = 4, colDono = 5, colTipo = 6, colPrecoBase = 7,
        colRCons = 8, colRMed = 9, colRProp = 10, colDataProposta = 11, colEntregue = 12, colProposta = 13,
        colCusto = 14, colConcorrentes = 15, colClassificacao = 16, colMaisBaixa = 17, colConcorrente = 18,
        colAdj = 19, colDataAdj = 20, colExcl = 21, colMotivo = 22, colValia = 23, colClassFinal = 24,
        colAdjudicatario = 25, colOrdenacao = 26, NumeroColunas = 27
    };

    explicit frmControleOrcam(QWidget *parent = nullptr);
    ~frmControleOrcam() override;

    QCheckBox *Check1 = nullptr;
    CommandB *Ok = nullptr;
    CommandB *UserControl12 = nullptr; // "Indicadores"
    CommandB *UserControl13 = nullptr; // "Novo Orçamento"
    CommandB *processo = nullptr;
    QLabel *Adjano0 = nullptr;
    QLabel *Adjanomenos1 = nullptr;
    QLabel *Adjanomenos2 = nullptr;
    QLabel *Carteira = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

    // False when the file was missing or could not be brought up to date: the window is closing.
    bool aberta() const { return m_aberta; }

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar(int KeyCode = 0);
    Q_INVOKABLE void AbrePasta(const QString &referencia);
    Q_INVOKABLE void EditarEstado(int numerolinha);
    Q_INVOKABLE void editarDados(int numerolinha);

    void CarregaLista();
    void UserControl12_Click();
    void UserControl13_Click();
    void AbreFicheiroProcesso(const QString &texto);
    // A double click on a year label: 0 the current year, 1 the year before, 2 two years back.
    void Adjano_DblClick(int anosAtras);
    void Ok_Click();

    // The record shown on a grid row (1 for the first).
    const RegistoOrcamentos::Registo &RegistoLinha(int linha) const { return m_linhas[std::size_t(linha - 1)].registo; }
    int NumeroLinhas() const { return int(m_linhas.size()); }
    // The awarded totals of the current year, the year before and two years back.
    double TotalAdjudicado(int anosAtras) const { return m_totais[anosAtras]; }

    void MSFG_DblClick() override;
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_MouseUp(int Button, int Shift, double x, double y) override;

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;
    void Form_Resize() override;

private:
    struct LinhaLista
    {
        RegistoOrcamentos::Registo registo;
        QString chave;
        QString estado;
        int corTextoEstado = -1;
        bool negritoEstado = false;
        int fundoEstado = -1;
    };

    void Form_Load();
    void MarcaEstadoPasta(const PastasOrcamentos &pastas, LinhaLista &linha);
    void preencheLinha(int r, const LinhaLista &linha);
    void realcaLinha(int linha);
    // The data row of the tender of that ID; 0 when it is not listed.
    int linhaDoId(qint64 id) const;
    void seleccionaReferencia(const QString &ref);
    bool pastaOrcamentosDefinida();
    void mostraCarteira();

    std::vector<LinhaLista> m_linhas;
    double m_totais[3] = {0, 0, 0};
    bool m_carregada = false;
    bool m_aberta = true;
    bool m_aCarregar = false;
    bool m_avisoPasta = false;
    QString m_novoNomeObra;
};
