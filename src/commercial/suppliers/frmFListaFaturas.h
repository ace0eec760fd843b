#pragma once

#include "commercial/suppliers/JanelaListaComercial.h"

#include <QDate>

#include <optional>
#include <vector>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;

// One supplier document, or one client document with ECliente: a stored one shown for reading,
// where only the site of a line can be corrected and the document cancelled or recovered, or a
// new one typed line by line and saved once with Aceitar. The lines are kept in a row model, the
// grid only shows them; nothing is written before Aceitar, and closing a new document with typed
// lines asks first.
class frmFListaFaturas final : public JanelaListaComercial
{
    Q_OBJECT
    Q_PROPERTY(qint64 nfornecimento MEMBER nfornecimento)
    Q_PROPERTY(QString reffornecimento MEMBER reffornecimento)
    Q_PROPERTY(QString tipodocumento MEMBER tipodocumento)
    Q_PROPERTY(qint64 Fornecedor MEMBER Fornecedor)
    Q_PROPERTY(QString nomefornecedor MEMBER nomefornecedor)
    Q_PROPERTY(QDate datadestedocumento MEMBER datadestedocumento)
    Q_PROPERTY(QDate datadepagamento MEMBER datadepagamento)
    Q_PROPERTY(bool pago MEMBER pago)
    Q_PROPERTY(bool FaturaAnulada MEMBER FaturaAnulada)
    Q_PROPERTY(bool ECliente MEMBER ECliente)
    Q_PROPERTY(int estaLeft MEMBER estaLeft)
    Q_PROPERTY(int estaTop MEMBER estaTop)
    // The stored document's header ID; 0: found by number, type and party.
    Q_PROPERTY(qint64 IdFatura MEMBER IdFatura)

public:
    enum Coluna { colId = 0, colData, colParte, colObra, colDescricao, colTipo, colSemIva, colTaxa, colIva, colTotal };

    explicit frmFListaFaturas(QWidget *parent = nullptr);

    qint64 nfornecimento = 0;
    QString reffornecimento;
    QString tipodocumento;
    qint64 Fornecedor = 0;
    QString nomefornecedor;
    QDate datadestedocumento;
    QDate datadepagamento;
    bool pago = false;
    bool FaturaAnulada = false;
    bool ECliente = false;
    int estaLeft = 0;
    int estaTop = 0;
    qint64 IdFatura = 0;

    QLabel *Label1 = nullptr;
    QComboBox *Combo1 = nullptr; // party names, their codes as item data
    QLabel *Label2 = nullptr;
    QComboBox *Combo3 = nullptr; // document types
    QLabel *Label4 = nullptr;
    // The document date; the frame's filter box is not used here.
    QLineEdit *Text1 = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *Text2 = nullptr; // the party's reference
    QLabel *Label6 = nullptr;
    QLineEdit *Text3 = nullptr; // payment limit date
    QLabel *Label7 = nullptr;   // "Documento Pago"
    QLabel *LabelAnulada = nullptr;
    QLabel *Label8 = nullptr;   // "Refª: " and the number
    QComboBox *Combo4 = nullptr; // sites, over a cell of the site column
    QComboBox *Combo5 = nullptr; // VAT rates, over a cell of the rate column
    QCalendarWidget *Calendar1 = nullptr;
    QCalendarWidget *Calendar2 = nullptr;
    CommandB *NovaLinha = nullptr;
    QCheckBox *Check1 = nullptr; // "apenas obras ativas"
    CommandB *Anular = nullptr;
    CommandB *PDF = nullptr;
    QLabel *Label3 = nullptr; // the total
    CommandB *Cancelar = nullptr;

    // Opens the editor modally on a stored document of that header ID, or on a new document
    // (id 0); callers reload their lists afterwards.
    static void AbreDocumento(bool cliente, qint64 id, QWidget *pai = nullptr);

    // Reads the document or prepares a new one; false when the window must not open (the user
    // was told why).
    bool Form_Load();
    // A date as the date boxes show it, and a date box's text read back (nothing when it is no date).
    static QString TextoData(const QDate &dia);
    static std::optional<QDate> LeDataCaixa(const QString &texto);
    bool novoDocumento() const { return m_novo; }

    void Carrega(const QString &filtro) override;
    void CarregaFlexGrid();
    void CalculaTotais();
    void CarregaObras();
    void Combo1_Click(int indice);
    void Combo3_Click();
    void Combo4_LostFocus();
    void Combo5_LostFocus();
    void NovaLinha_Click();
    void Ok_Click();
    void Cancelar_Click();
    void Anular_Click();
    void PDF_Click();
    void Calendar1_Click(const QDate &dia);
    void Calendar2_Click(const QDate &dia);
    void Text1_LostFocus();
    void Text3_LostFocus();

    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_KeyPress(int &KeyAscii) override;
    void MSFG_EnterCell() override;
    void MSFG_DblClick() override;
    void TXT_LostFocus() override;

    qint64 totalSemIva() const { return m_totalSemIva; }
    qint64 totalIva() const { return m_totalIva; }
    qint64 totalDocumento() const { return m_totalDocumento; }

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;
    void Form_Resize() override;
    bool GravaCelula(int linha, int coluna, const QString &texto) override;

private:
    // One line of the grid: what the user typed or the file holds, the amounts computed in cents.
    struct Linha
    {
        qint64 id = 0;
        QDate data;
        QString parte;
        QString obra;
        QString descricao;
        QString tipo;
        QString semIva;                   // as typed, or as computed
        std::optional<double> valorSemIva;
        QString taxa;
        std::optional<qint64> iva;        // cents; empty cell when none
        std::optional<qint64> total;
    };

    void AbreGuardado();
    void AbreNovo();
    void IniciaNovoDocumento();
    void CarregaFornecedores();
    void CarregaTaxasIVA();
    void NumeraDocumento();
    void AcrescentaLinhaVazia();
    void MostraLinha(int linha);
    void LiquidaLinha(Linha &l);
    void MostraLista(QComboBox *lista, int coluna);
    void AbreCalendario(QCalendarWidget *calendario, QLineEdit *caixa);
    bool Aceitar();
    bool TemLinhasEscritas() const;
    QString tipoEscolhido() const;

    std::vector<Linha> m_linhas;
    QGridLayout *m_cabecalho = nullptr;
    bool m_carregado = false;
    bool m_novo = false;
    bool m_fecharSemPerguntar = false;
    int m_linhaObra = 0;
    int m_linhaTaxa = 0;
    QString m_obraAntes;
    qint64 m_totalSemIva = 0;
    qint64 m_totalIva = 0;
    qint64 m_totalDocumento = 0;
};
