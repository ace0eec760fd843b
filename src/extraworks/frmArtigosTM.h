#pragma once

#include "budget/list/frmArtigos.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenuBar;
class QProgressBar;

// The article list of one extra-works proposal: the budget's unit-price list on the proposal's
// lines (TMArtigos with its TMID), priced on the re-budgeting activities, resources and direct
// prices in every mode. A new window per opening, so that several proposals can be open side by
// side; the opener sets TMId, TMref and TMNome before it is shown, and the list loads then.
// Its totals, margin and progress stay in the window; "Sair" stores the awarded and archived
// flags. Lines are typed, appended, inserted, removed, priced in the composition editor and moved
// between chapter levels through the list's own commands, on the proposal's table set only. Its
// menus open the proposal's satellite windows by name, each modal and for this proposal.
class frmArtigosTM final : public frmArtigos
{
    Q_OBJECT
    Q_PROPERTY(qint64 TMId MEMBER TMId)
    Q_PROPERTY(QString TMref MEMBER TMref)
    Q_PROPERTY(QString TMNome MEMBER TMNome)

public:
    explicit frmArtigosTM(QWidget *parent = nullptr);
    ~frmArtigosTM() override;

    qint64 TMId = 0;
    QString TMref;
    QString TMNome;

    // "Sair": stores the flags the user changed, by the proposal's ID, and closes.
    Q_INVOKABLE void Ok_Click() override;

    // Lines from outside: the rows of a workbook's first sheet appended, and the lines of another
    // budget file filling an empty proposal, each at its composed cost as one direct price. The
    // export hands this window's grid to the budget's export dialog.
    Q_INVOKABLE void mnuImportar_Click();
    Q_INVOKABLE void mnuImportarRud_Click();
    Q_INVOKABLE void mnuexportar_Click();
    // "Importar da LPU": the articles marked in the budget's unit-price list become lines above
    // the current one, each priced by its sale price as a contract direct price.
    Q_INVOKABLE void ImportarLPU_Click();
    CommandB *ImportarLPU = nullptr;

    bool OperacaoOferecida(const QByteArray &nome) const override;
    QString TipoImpressao() const override { return QStringLiteral("ArtigosTM"); }
    // The print dialog for this proposal's list; nothing on a list without lines.
    Q_INVOKABLE void Imprimir() override;

    // The window's menus.
    QMenuBar *BarraMenu = nullptr;
    QAction *mnuResumo = nullptr;
    QAction *mnuActividades = nullptr;
    QAction *mnuRecursos = nullptr;
    QAction *mnuprecosdiretos = nullptr;
    QAction *mnumargensdiferenciais = nullptr;
    QAction *mnumargensporcapitulos = nullptr;
    QAction *mnuImportarRud = nullptr;
    QAction *mnuImportar = nullptr;
    QAction *mnuexportar = nullptr;
    QAction *mnuProcurar = nullptr;
    QAction *mnuGoogle = nullptr;
    QAction *mnuEditCopy = nullptr;
    QAction *mnuEditPaste = nullptr;
    // Enables each menu item whose window or command is part of the program, and greys the rest
    // with the tip that says so.
    void ActualizaMenus();
    // Opens a satellite window of this proposal, modal, and reloads the list once it closed.
    void AbreSatelite(const QString &forma);
    // Makes the line with that ID current, at the top of the grid.
    void VaiParaLinha(qint64 id);

    QCheckBox *Check2 = nullptr; // "Adjudicado"
    QCheckBox *Check3 = nullptr; // "Arquivado"
    QLabel *Label4 = nullptr;    // the proposal's margin
    QLabel *Label5 = nullptr;    // its cost
    QProgressBar *ProgressBar1 = nullptr;

protected:
    QString Titulo() const override;
    void ProgressoCarga(int feito, int total) override;
    void AntesDeCarregar() override;
    void DepoisDeCarregar() override;
    void TotaisCalculados(double venda, double custo) override;
    void AplicaControlosVista(int numero) override;
    void EscreveComposicoes() override;
    void EscreveComposicaoLinha(int linha) override;
    void PosicionaControlos(int distanciaBotoes, int distanciaTotais) override;
    void showEvent(QShowEvent *evento) override;
    // A right release inside a selection of several rows keeps it, so that the menu of several
    // rows is offered; elsewhere the cell under the mouse becomes the current one first.
    void MSFG_MouseUp(int Button, int Shift, double x, double y) override;
    // Ctrl+2: this proposal's activities.
    void MostraActividades() override;

private:
    void ConstroiMenus();
    void EscreveComposicaoTM(MotorPrecos &motor, int linha);
    void LeMarcas();
    void ActualizaCaixas();

    bool m_carregada = false;
    // The flags as the file held them at the last load: "Sair" writes only what differs.
    bool m_adjudicado = false;
    bool m_arquivado = false;
};
