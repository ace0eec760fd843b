#pragma once

#include "costcontrol/data/ModeloObras.h"
#include "costcontrol/sheet/ListaObra.h"

#include <QStringList>

#include <vector>

class CommandB;
class QCheckBox;
class QLabel;
class QProgressBar;

// The works register: every work of the firm, one row each, with its contract data and its
// indicators, from the program's own commercial tables (the cost-control mode) or with the
// credits of the outside program's postings. It is made by Abre, which brings the cost-control
// database up to date and checks the folders first: a stop tells the user why and makes no
// window. The mode is the one it was opened in; an opener that brings it forward in the other
// mode sets ModoControloCustos, which reloads it in that mode.
//
// The user types a work's reference, number and price-revision notes (columns 29 to 33) in
// place, each commit storing the edited field alone; from a row he opens the work's cost sheet,
// folder, record, monthly results and tasks.
class frmControle final : public ListaObra
{
    Q_OBJECT
    Q_PROPERTY(bool ModoControloCustos READ modoControloCustos WRITE defineModoControloCustos)
    Q_PROPERTY(QString estaobra MEMBER estaobra)
    Q_PROPERTY(QString DiretorObra MEMBER DiretorObra)

public:
    // The opened register, its load done; null when the load stopped (the user was told why).
    static frmControle *Abre();
    ~frmControle() override;

    bool modoControloCustos() const { return m_modo; }
    void defineModoControloCustos(bool modo);

    // The work and director of the last "Tarefas", read by the task window as it loads.
    QString estaobra;
    QString DiretorObra;

    CommandB *Ok = nullptr;
    QCheckBox *Check1 = nullptr;
    QCheckBox *Check2 = nullptr;
    CommandB *Acoes = nullptr;
    CommandB *Conferencia = nullptr;
    CommandB *UserControl12 = nullptr;
    CommandB *Relatorio = nullptr;
    CommandB *Relatorio2 = nullptr;
    CommandB *EnviarEmail = nullptr;
    CommandB *PlanosSemanaisGlobal = nullptr;
    CommandB *PlanosSemanais = nullptr;
    CommandB *PlanosSemanaisP5 = nullptr;
    CommandB *PlanosSemanaAnterior = nullptr;
    CommandB *Compras = nullptr;
    CommandB *processo = nullptr;
    QLabel *soma = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();
    Q_INVOKABLE void Copiar();
    Q_INVOKABLE void colar();

    // Commands on the work of a grid row; the header row (after a sort) names no work.
    Q_INVOKABLE void EditarFornecimentos(int numerolinha, int numerocoluna);
    Q_INVOKABLE void AbrePasta(int numerolinha);
    Q_INVOKABLE void editarDados(int numerolinha, int numerocoluna);
    Q_INVOKABLE void analiseMensal(int numerolinha, int numerocoluna);
    Q_INVOKABLE void Tarefas(int numerolinha, int numerocoluna);
    Q_INVOKABLE QString ObtemDiretorObra(int numerolinha);

    void CarregaFlexGrid();
    void OrdenaColuna(int coluna);
    // The right-button menu of a work, on the grid's current row.
    void MostraPoPupObras();
    void AbreProcedimento(const QString &texto);

    void Check1_Click();
    void Check2_Click();
    void Conferencia_Click();
    void processo_Click();
    // The general tasks: the task list of every planned active site, a window of its own.
    void Acoes_Click();
    // The general and production reports, then, when asked, each site director's by mail.
    void Relatorio2_Click();
    // The company-wide monthly indicators, maximised.
    void UserControl12_Click();
    // Every site's weekly plans.
    void PlanosSemanaisGlobal_Click();
    // The printouts of the flagged works: last week's analyses, the detailed plans, the five-week
    // plans, the purchase plans.
    void PlanosSemanaAnterior_Click();
    void PlanosSemanais_Click();
    void PlanosSemanaisP5_Click();
    void Compras_Click();

    // The codes of the flagged works as the grid shows them: the visible rows under planning
    // control, top to bottom.
    Q_INVOKABLE QStringList ObrasAssinaladas() const;
    // The production report of the flagged works, straight to the printer.
    Q_INVOKABLE void ImprimeRelatorioOKR();

    int ColunaOrdenada = 0;
    int OrdemOrdenacao = 0; // 1 ascending, 2 descending
    const std::vector<ModeloObras::Linha> &linhas() const { return m_linhas; }

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void Form_Resize() override;
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_KeyPress(int &KeyAscii) override;
    void MSFG_SelChange() override;
    void MSFG_DblClick() override;
    void MSFG_MouseUp(int Button, int Shift, double x, double y) override;
    bool GravaCelula(int linha, int coluna, const QString &texto) override;

private:
    frmControle();
    bool Form_Load();
    void DefineCabecalhos();
    void AplicaModo();
    void AplicaDireitos();
    // The report and plan buttons: each enabled once what it opens or prints is part of the
    // program, and, but for the indicators, for a user with the reports right.
    void ActivaBotoesRelatorios();
    // The command's own guard, however it was reached.
    bool PodeVerRelatorios() const;
    void MostraLista();
    void MostraLinha(int linha);
    void LarguraColunas();
    void AlinhaSomaESair();
    // The work code of a data row, trailing blanks dropped; empty for the header or no row.
    QString ObraLinha(int linha) const;
    // Reads the name and director of ObraActual; a work without a record keeps the last ones.
    void LerDadosObra();
    void RealcaLinhaInteira(int linha, int cor);
    ModeloObras::Linha *LinhaModelo(int linha);

    bool ACarregarJanela = false;
    bool m_carregada = false;
    bool m_modo = false;
    QString m_copia;
    QString m_nomeObra;
    QString m_dirObra;
    std::vector<ModeloObras::Linha> m_linhas;
};
