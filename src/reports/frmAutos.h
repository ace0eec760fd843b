#pragma once

#include "reports/JanelaAutos.h"

#include <QString>

// The measurement reports kept in a measurement file (.aut) beside a budget: one grid row per
// line of the file's Artigos, shown against one report with the budget, report, accumulated and
// balance figures. The file is the one its opener gives, else found through the budget in works
// mode, else the current one; it is judged before anything is written to it. What a row shows is
// computed from the line's stored values; a commit writes only the field edited, by the line's ID.
class frmAutos final : public JanelaAutos
{
    Q_OBJECT
    Q_PROPERTY(int AutoMostrado READ autoMostrado)
    Q_PROPERTY(int UltimoAutoPreenchido READ ultimoAutoPreenchido)
    Q_PROPERTY(QString TipoImpressao READ TipoImpressao)
    Q_PROPERTY(QString FicheiroDado READ ficheiroDado WRITE defineFicheiroDado)

public:
    explicit frmAutos(QWidget *parent = nullptr);
    ~frmAutos() override;

    // The reference looked up in the budget's FicheirosAutos in works mode (0: the budget).
    qint64 estareferencia = 0;
    QString EstaReferenciaNome;

    // The measurement file its opener gives, set before the window is shown: the load opens that
    // file, whatever works mode an earlier command left set. Empty: the load finds the file as
    // the mode says.
    QString ficheiroDado() const { return m_ficheiroDado; }
    void defineFicheiroDado(const QString &caminho) { m_ficheiroDado = caminho; }

    // The file could only be opened for reading: every write is refused with a message.
    bool soLeitura() const { return m_soLeitura; }

    Q_INVOKABLE void CarregaFlexGrid();
    // Reloads for the report AutoActual (kept within 1..50), keeping the current cell.
    void Actualizar() override;
    // Commits the edit box's text into a cell: the one given when both are above 0, else the cell
    // being edited. False when nothing was written.
    Q_INVOKABLE bool registar(int linha, int coluna);
    void CalculaTotais() override;
    Q_INVOKABLE void NovoArtigo_Click();
    Q_INVOKABLE void InserirArtigo_Click();
    Q_INVOKABLE void Remover_Click();
    // Appends the open budget's lines to the file (the button of an empty grid).
    Q_INVOKABLE void CarregarDados_Click();
    // Makes this editor's report and last report the application's (AutoActual, UltimoAuto).
    Q_INVOKABLE void PublicaAuto();

    int autoMostrado() const override { return m_auto; }
    int ultimoAutoPreenchido() const override { return m_ultimoAuto; }
    bool LeLinhaGuardada(LinhaAuto &linha) const override;
    QString TipoImpressao() const { return QStringLiteral("Autos"); }

    // The next article row with a balance to measure, from the row after the current one (after
    // the last row, from the first); none left: the last row.
    Q_INVOKABLE void Precoemfalta();
    // The print dialog for the report shown, its header read from the file's properties.
    Q_INVOKABLE void Imprimir();
    // The summary by chapter of the report shown; an open one is brought forward, reloaded when
    // it shows another report.
    Q_INVOKABLE void Resumo_Click();
    Q_INVOKABLE void Exportar_Click() { ExportaExcel(); }
    void MostraSomaSeleccao() override;

    QLabel *soma = nullptr;

    CommandB *Resumo = nullptr;
    CommandB *Exportar = nullptr;
    CommandB *CarregarDados = nullptr;

protected:
    bool GravaCelula(int linha, int coluna, const QString &texto) override;
    void Form_Resize() override;
    void Form_Load() override;
    void TornaActivo() override { PublicaAuto(); }
    void AvisaAoAbrir() override;
    void PreencheLinha(int linhaGrelha) override;
    db::Database &BaseLinhas() override;
    QString TabelaLinhas() const override { return QStringLiteral("Artigos"); }
    bool RecusaEscrita() const override;
    QString JanelaArtigo() const override { return QStringLiteral("frmMostrarAutos"); }

private:
    void ConstroiControlos();
    // Works mode: the file the budget names for the reference, or the one the user chooses or
    // creates. False when there is none to open (cancelled, or said why).
    bool ProcuraFicheiroObra();
    // Asks whether to create or open; false on Cancel.
    bool PerguntaFicheiro(bool &criar);
    // The file dialog; leaves the chosen (or created and filled) file in CaminhoAutos, empty when
    // cancelled or when nothing could be made (said why).
    void EscolheFicheiroAutos(bool criar);
    void RegistaFicheiroObra();
    // Judges and opens CaminhoAutos into DbAutos; false (said why) when it cannot.
    bool AbreFicheiro();
    // A load that cannot go on: no file held, nothing named.
    void Desiste();
    // The headings of this file's grid where they differ from the budget's report editor.
    void EscreveCabecalhosFicheiro();
    void EscreveLegendas();
    // The totals after a write to line l, whose part of the sums was parteAntes: only that line
    // is counted again, unless the sums no longer hold (another report shown, another currency).
    void AjustaTotais(const LinhasAutos::Somas &parteAntes, const LinhaAuto &l);

    QString m_caminho; // the file open in DbAutos
    QString m_ficheiroDado;
    bool m_soLeitura = false;
    int m_auto = 1;
    int m_ultimoAuto = 0;
    LinhasAutos::Somas m_somas; // behind m_totais
};
