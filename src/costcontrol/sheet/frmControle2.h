#pragma once

#include "costcontrol/sheet/ListaObra.h"
#include "costcontrol/data/FolhaCustos.h"

#include <QList>
#include <QPointer>

class CommandB;
class QCheckBox;
class QLabel;

// The cost sheet of one work: its clients and credits, its indirect, labour and equipment costs,
// its suppliers with their debits and its supplies with award, budget, negotiation gain and
// quality and safety marks, as FolhaCustos computes them. It keeps the work and the data mode it
// was opened in; becoming active makes its work the current one. From a row it opens the supply
// editor, the supply's folder, the documents of the row's supplier or client and the monthly
// labour costs; its buttons open the work's planning, purchasing, supplier and task windows.
// One sheet per work: opening a work whose sheet is open brings that one forward.
class frmControle2 final : public ListaObra
{
    Q_OBJECT
    Q_PROPERTY(QString obra READ obra WRITE setObra)
    Q_PROPERTY(QString NomeObra MEMBER NomeObra)
    Q_PROPERTY(QString dirobra MEMBER dirobra)
    Q_PROPERTY(bool Maximiza MEMBER Maximiza)
    Q_PROPERTY(QString link READ link)
    Q_PROPERTY(double totalclientes READ totalclientes)
    Q_PROPERTY(double totalfornecedores READ totalfornecedores)
    Q_PROPERTY(double ValorAdjudicacaoTotal READ valorAdjudicacaoTotal)

public:
    explicit frmControle2(QWidget *parent = nullptr);
    ~frmControle2() override;

    // The work, from ObraActual when the sheet is made; another may be set before it loads.
    QString obra() const { return m_obra; }
    void setObra(const QString &obra);
    bool modoControloCustos() const { return m_modo; }
    QString link() const { return m_link; }
    double totalclientes() const { return m_folha.totalClientes; }
    double totalfornecedores() const { return m_folha.totalFornecedores; }
    double valorAdjudicacaoTotal() const { return m_folha.valores.ValorAdjudicacaoTotal; }
    const FolhaCustos::Folha &folha() const { return m_folha; }
    // The row of the sheet a grid row shows; null for the header.
    const FolhaCustos::Linha *LinhaGrelha(int linha) const;

    QString NomeObra;
    QString dirobra;
    bool Maximiza = false;

    CommandB *Ok = nullptr;
    CommandB *NovoFornecimento = nullptr;
    CommandB *ListaFornec = nullptr;
    CommandB *UserControl11 = nullptr;
    CommandB *Acoes = nullptr;
    CommandB *procedimento = nullptr;
    CommandB *VGNu = nullptr;
    CommandB *Planosemanal = nullptr;
    CommandB *ValoresMensais = nullptr;
    CommandB *Conf = nullptr;
    CommandB *ComandoAtraso = nullptr;
    QCheckBox *ApenasConferencia = nullptr;
    QLabel *LabelVGN = nullptr;

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();
    // Row commands, on the row and column given; a row that is no client's or supplier's does
    // nothing.
    Q_INVOKABLE void AbrePasta(int numerolinha, int numerocoluna);
    Q_INVOKABLE void Faturacao(int numerolinha, int numerocoluna);
    Q_INVOKABLE void EditarFornecimento(int numerolinha, int numerocoluna);

    void CarregaFlexGrid();
    void OrdenaColuna(int coluna);
    // The supply editor on the current row, or on a new supply of the work, and the sheet
    // brought up to date after it.
    void AbreEditorFornecimento(bool novo);

    void NovoFornecimento_Click();
    void ListaFornec_Click();
    void UserControl11_Click();
    void Acoes_Click();
    void procedimento_Click();
    void VGNu_Click();
    void Planosemanal_Click();
    void ValoresMensais_Click();
    void Conf_Click();
    // Adds the check rows this work's supplier postings lack; the user is told what it could not.
    void ActualizarFicheiroConferencias();
    void ComandoAtraso_Click();
    void ApenasConferencia_Click();

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool event(QEvent *evento) override;
    void Form_Resize() override;
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_KeyPress(int &KeyAscii) override;
    void MSFG_SelChange() override;
    void MSFG_DblClick() override;
    void MSFG_MouseDown(int Button, int Shift, double x, double y) override;
    void MSFG_MouseUp(int Button, int Shift, double x, double y) override;

private:
    void Form_Load();
    // Another sheet of the same work is open: it comes forward and this one goes.
    bool CedeAOutra();
    void TornaActiva();
    FolhaCustos::Pedido pedido() const;
    void MostraFolha();
    void MostraLinha(int linha);
    void ActivaComandos();
    void MostraMenuFolha();
    // Opens a form of another area by name, with the members it takes; null (and the user told)
    // when it is not part of the program yet.
    ChildWindow *CriaJanela(const QString &forma);
    // The plan link of the work's record; empty when it has none.
    QString LePlano();
    // A link that climbs out of the works folder is refused, and the user told.
    bool PlanoAceite(const QString &ligacao);
    void ObtemNomeObra();
    void RefrescaLinha(int linha);
    int LinhaFolha(int linha) const { return linha - 1; }

    QString m_obra;
    bool m_modo = true;
    bool m_comVGN = false;
    bool m_carregada = false;
    bool m_cedida = false; // gave way to the open sheet of its work
    bool m_aCarregar = false;
    QString m_link;
    FolhaCustos::Folha m_folha;
    QList<QPointer<ChildWindow>> m_paineis; // the dashboards this sheet opened
};
