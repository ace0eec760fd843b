#pragma once

#include "budget/resources/frmRecursos.h"

// The resources of one type (OpcaoFiltro, shared with the other resource lists) that one
// extra-works proposal uses through its lines, their activities and the activities nested in
// them, with price, cost and the type's total. It always reads and writes the re-budgeting copies
// and does not look at the mode. A new window per opening, modal over the proposal's article
// list, which sets TMId before it is shown.
class frmRecursosTM final : public frmRecursos
{
    Q_OBJECT
    Q_PROPERTY(qint64 TMId MEMBER TMId)

public:
    explicit frmRecursosTM(QWidget *parent = nullptr);

    qint64 TMId = 0;

    // Shown modally, the list never receives the main window's print and find commands.
    bool OperacaoOferecida(const QByteArray &nome) const override;
    // Ctrl+2 leads nowhere from a modal list.
    void MSFG_KeyDown(int &KeyCode, int Shift) override;

protected:
    std::optional<qint64> Proposta() const override { return TMId; }
    int TextoPrecoNegativo() const override;
    int DecimaisQuantidade() const override { return 2; }
    bool RecusaRemocao() override { return false; }
    bool RemoveRecurso(int linha) override;
    int TextoSemGrupos() const override;
    void CoresGrelha() override {}
};
