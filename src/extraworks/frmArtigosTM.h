#pragma once

#include "budget/frmArtigos.h"

class QCheckBox;
class QLabel;
class QProgressBar;

// The article list of one extra-works proposal: the budget's unit-price list on the proposal's
// lines (TMArtigos with its TMID), priced on the re-budgeting activities, resources and direct
// prices in every mode. A new window per opening, so that several proposals can be open side by
// side; the opener sets TMId, TMref and TMNome before it is shown, and the list loads then.
// Its totals, margin and progress stay in the window; "Sair" stores the awarded and archived
// flags. Editing, inserting and removing lines are not part of this version: the list is read
// only and offers its viewing commands alone.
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

    bool OperacaoOferecida(const QByteArray &nome) const override;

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
    void PosicionaControlos(int distanciaBotoes, int distanciaTotais) override;
    void showEvent(QShowEvent *evento) override;
    // Only the grid kit's moving and selecting: no key, click or menu edits a line here.
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_MouseUp(int Button, int Shift, double x, double y) override;
    void MSFG_DblClick() override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    void LeMarcas();
    void ActualizaCaixas();

    bool m_carregada = false;
    // The flags as the file held them at the last load: "Sair" writes only what differs.
    bool m_adjudicado = false;
    bool m_arquivado = false;
};
