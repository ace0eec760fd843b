#pragma once

// What both purchase plan windows share: the grid MSFG2 of a site's purchases drawn from its plan
// and its purchase folders, the site's late figures recounted on every load, the link to the
// site's plan file and the commands under the grid. Each generation adds how a purchase is edited.

#include "common/ChildWindow.h"
#include "costcontrol/data/BaseControlo.h"
#include "planning/print/ImprimirCompras2.h"
#include "planning/siteplans/data/LinhasPlanoCompras.h"

#include <QString>

class CommandB;
class QCheckBox;
class QLabel;
class QToolButton;

namespace ui {
class FlexGrid;
}

class frmPlanoComprasBase : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(QString link MEMBER link)
    Q_PROPERTY(QString dirobra MEMBER dirobra)
    Q_PROPERTY(bool Imprimirdireto MEMBER Imprimirdireto)

public:
    // The columns of MSFG2 the rows fill.
    static constexpr int Colunas = 30;

    // The site's plan file (full path); empty leaves the plan already active.
    QString link;
    QString dirobra;
    bool Imprimirdireto = false;
    // The site's name, read for the cost-control window.
    QString NomeObra;

    ui::FlexGrid *MSFG2 = nullptr;
    CommandB *OK = nullptr;
    CommandB *ImprimirCompras = nullptr;
    CommandB *ControleCustos = nullptr;
    CommandB *AbrirProject = nullptr;
    CommandB *Atualizar = nullptr;
    CommandB *UserControl13 = nullptr;
    CommandB *procedimento = nullptr;
    CommandB *ComandoAtraso = nullptr;
    CommandB *proc = nullptr;
    QToolButton *Image1 = nullptr; // the site's delay charts
    QToolButton *Image3 = nullptr; // the cost control, as ControleCustos
    QLabel *Label5 = nullptr;

    // The rows the grid shows, row r of the grid being linhas[r - 1].
    const planocompras::ModeloPlanoCompras &Modelo() const { return m_modelo; }
    // The model row of a grid row; null on the title row and beyond the last.
    const planocompras::LinhaPlanoCompras *LinhaModelo(int linha) const;

    Q_INVOKABLE void Imprimir();
    // The grid as one site of a run of the site-plan printout: the first site begins the
    // document, the last prints it.
    Q_INVOKABLE void ImprimirCompras_1(bool primeiraobra, bool ultimaobra);
    // The grid's printouts: their surface and a run of sites.
    ImprimirCompras2::ImpressaoJanela Impressao;
    Q_INVOKABLE void Procurar();
    Q_INVOKABLE virtual void Actualizar();
    Q_INVOKABLE virtual void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos);

    // Reads the plan and the site's folders into the grid; false when no plan could be read
    // (the user told why; the folders are still listed and the late figures not available).
    Q_INVOKABLE bool CarregaPlanoCompras();
    void ProcuraPastaCompra();
    // Gives the purchase called nome a numbered folder, renaming an unnumbered one of that name
    // or creating it, and writes its path into row linha; false after telling the user why.
    bool ObtemPastaCompra(const QString &nome, int linha);
    void EscreveLinhaTarefa(int linha, const planocompras::LinhaPlanoCompras &l);
    void CarregaLinhaCompra(int linha, const planocompras::LinhaPlanoCompras &l);

    // The plan of link made active (or the active one when there is no link); null after telling
    // the user why when tell is set.
    office::ProjectPlan *AbrePlano(bool avisa);
    void AbrirProject_Click();
    void Atualizar_Click();
    void AssociarProject();
    void ObtemNomeObra();

    void OK_Click();
    void ImprimirCompras_Click();
    void ControleCustos_Click();
    void Image1_Click();
    void ComandoAtraso_Click();
    void procedimento_Click();
    void proc_Click();
    void MSFG2_DblClick();
    void MSFG2_MouseDown(int Button, int Shift, double x, double y);
    // The site plan windows' size, kept for their next opening.
    static void GuardaTamanhoPlano(const QWidget &janela);

protected:
    frmPlanoComprasBase(const QString &formName, const QString &tituloPastas);
    void closeEvent(QCloseEvent *evento) override;
    // The tables the window reads, added to the cost-control file when missing.
    void PreparaTabelas(BaseControlo::TabelasEmFalta emFalta = BaseControlo::TabelasEmFalta::Cria);
    // Column titles and widths of every load.
    virtual void EscreveTitulosColunas() = 0;
    // Whether the task editor may open on a double click.
    virtual bool EdicaoTarefaPermitida() const { return true; }
    // After a load filled the grid.
    virtual void DepoisDeCarregar() {}
    // What a generation adds to a purchase row the grid shows.
    virtual void EscreveMarcasCompra(int /*linha*/, const planocompras::LinhaPlanoCompras & /*l*/) {}
    // The date columns' width: 1050 twips, or what a date needs in the grid's font.
    int LarguraData() const;
    // A narrow column's width: its own, or what the longest word of its title needs.
    int LarguraTitulo(int coluna, int largura) const;
    void PreencheGrelha();
    // Reads the purchase of grid row nlinha again from the plan and shows it, with every purchase
    // row's folder as the disk has it now; the grid's selection colour and column coluna again.
    void ReescreveLinhaCompra(int nlinha, const office::ProjectPlan &plano, int coluna);
    // Hides a row whose purchase folder was deleted.
    void EscondeLinha(int nlinha);
    planocompras::ModeloPlanoCompras m_modelo;

private:
    void Disponivel(QWidget *controlo, const char *forma);
    void Mensagem(const QString &texto);
};
