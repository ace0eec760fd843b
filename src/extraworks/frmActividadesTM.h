#pragma once

#include "budget/activities/frmActividades.h"

// The activities of one extra-works proposal: every re-budgeting activity with the quantity the
// proposal's lines use (directly and through the activities that hold it), its unit price and the
// amount. Proposals are priced on the re-budgeting copies in every mode, so the list reads and
// writes them whatever the mode says; the mode only colours the grid and forbids removals. A new
// window per opening, modal over the proposal's article list, which sets TMId before it is shown.
class frmActividadesTM final : public frmActividades
{
    Q_OBJECT
    Q_PROPERTY(qint64 TMId MEMBER TMId)

public:
    explicit frmActividadesTM(QWidget *parent = nullptr);

    qint64 TMId = 0;

    // Shown modally, the list never receives the main window's print and find commands.
    bool OperacaoOferecida(const QByteArray &nome) const override;
    // Ctrl+2 leads nowhere from a modal list.
    void MSFG_KeyDown(int &KeyCode, int Shift) override;

protected:
    std::optional<qint64> Proposta() const override { return TMId; }
    QString PerguntaRemocao(qint64 id) override;
    QStringList TabelasLinhasArtigos() const override;
    int TextoSemGrupos() const override;
    void CoresGrelha() override;
};
