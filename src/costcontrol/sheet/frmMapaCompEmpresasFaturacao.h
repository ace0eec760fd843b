#pragma once

#include "common/grid/JanelaGrelha.h"
#include "costcontrol/data/ControloCustosCompras.h"

#include <optional>

class CommandB;
class QCalendarWidget;
class QLineEdit;

// "Controle de Faturação": the invoices of one purchase, or of one of the job's two revenue lines,
// with the line's awarded and budgeted values and company. Each typed cell is stored at once; a
// purchase without invoices offers empty rows that become invoices as they are typed into. The
// date column takes a day from the calendar under its cell. "Sair" stores the header values the
// user changed.
class frmMapaCompEmpresasFaturacao final : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(qlonglong MapaComparativoID MEMBER MapaComparativoID)
    Q_PROPERTY(QString MapaComparativoNome MEMBER MapaComparativoNome)
    Q_PROPERTY(QString Empresa MEMBER Empresa)
    Q_PROPERTY(double valoradjudicacao MEMBER valoradjudicacao)
    Q_PROPERTY(double valororcamentado MEMBER valororcamentado)
    Q_PROPERTY(bool ReceitasEMO MEMBER ReceitasEMO)
    Q_PROPERTY(QString Papel MEMBER Papel)

public:
    enum Coluna { ColId = 0, ColData = 1, ColReferencia = 2, ColDescricao = 3, ColValor = 4, ColObservacoes = 5, NumColunas = 6 };
    static constexpr int VaziasIniciais = 10;
    static constexpr int VaziasAcrescentadas = 5;

    explicit frmMapaCompEmpresasFaturacao(QWidget *parent = nullptr);

    // Set by the opener before the window shows. A revenue line is named by its role ("cliente"
    // or "maoobra"), its ID 0 while the file has not made it.
    qlonglong MapaComparativoID = 0;
    QString MapaComparativoNome;
    QString Empresa;
    double valoradjudicacao = 0;
    double valororcamentado = 0;
    bool ReceitasEMO = false;
    QString Papel;

    QLabel *Label1 = nullptr; // the total
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr; // the line
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *Text1 = nullptr; // awarded value
    QLineEdit *Text2 = nullptr; // company
    QLineEdit *Text3 = nullptr; // budgeted value
    QCalendarWidget *Calendar1 = nullptr;
    CommandB *Ok = nullptr;

    const std::vector<ControloCustosCompras::Fatura> &faturas() const { return m_faturas; }
    int vazias() const { return m_vazias; }
    double total() const { return m_total; }

    void CarregaFlexGrid();
    void Ok_Click();
    void Calendar1_Click(const QDate &dia);

protected:
    void showEvent(QShowEvent *evento) override;
    void Form_Resize() override;
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_EnterCell() override;
    void MSFG_Scroll() override;
    bool GravaCelula(int linha, int coluna, const QString &texto) override;

private:
    void Form_Load();
    void PoeCalendario();
    bool bloqueado() const;
    // The typed text as the field's stored value; none (the user told) when it cannot be one.
    std::optional<db::Value> LeValor(int coluna, const QString &texto) const;
    // Stores one value into the invoices or spare rows of the given grid rows, in one transaction.
    bool Grava(const std::vector<int> &linhas, int coluna, const db::Value &valor);
    void CalculaTotalFaturado();

    ControloCustosCompras::Dono m_dono;
    std::vector<ControloCustosCompras::Fatura> m_faturas;
    int m_vazias = 0;
    bool m_vaziasPostas = false;
    double m_total = 0;
    bool m_carregada = false;
    QString m_texto1, m_texto2, m_texto3; // the boxes as they opened
    std::optional<ControloCustosCompras::Cabecalho> m_cabecalho; // the line as read, which a save compares with
};
