#pragma once

#include "budget/categories/ListaOrcamento.h"

// The budget's groups (Grupos, in every table set) in ID order: renamed in place, added, and
// removed when no activity or resource of any set uses them, never the last one.
class frmGrupos final : public ListaOrcamento
{
    Q_OBJECT

public:
    explicit frmGrupos(QWidget *parent = nullptr);

    void Inserir_Click() override;
    void Remover_Click() override;

protected:
    void Carrega() override;
    db::SaveResult GravaNome(int linha, qint64 id, const QString &lido, const QString &nome) override;
    void Form_Load() override;
    void DefineLargurasColunas(int W) override;
    QString ContextoMenu() const override;
    QStringList MenuOcultas() const override;
};
