#pragma once

#include "common/grid/JanelaGrelha.h"
#include "quality/data/Reclamacoes.h"

class CommandB;
class QLabel;

// The complaints of one site (obraref, shown with its name obra), each with its response time up
// to today, and their plain mean. Complaints are added empty and dated today, deleted, and opened
// in the complaint record; the claimant (column 3) is typed in place, over several rows at once.
// The e-mail of sites in complaint reads its columns: they keep their layout.
class frmControleR2 final : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(QString obra MEMBER obra)
    Q_PROPERTY(QString obraref MEMBER obraref)

public:
    enum Coluna { ColId, ColData, ColObra, ColReclamante, ColDescricao, ColObservacoes, ColResolucao, ColComunicacao, ColNC,
                  ColAC, ColRefAC, ColTempo, ColSuspensa, NumeroColunas };

    explicit frmControleR2(QWidget *parent = nullptr);

    QString obra;
    QString obraref;

    QLabel *Label2 = nullptr;
    CommandB *Inserir = nullptr;
    CommandB *Eliminar = nullptr;
    CommandB *Ok = nullptr;

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();
    void Inserir_Click();
    void Eliminar_Click();
    void MSFG_DblClick() override;
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    using JanelaGrelha::TXT_LostFocus;

    const std::vector<Reclamacoes::Reclamacao> &reclamacoes() const { return m_lista; }

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void Form_Resize() override;
    bool GravaCelula(int linha, int coluna, const QString &texto) override;

private:
    void Form_Load();
    void CarregaFlexGrid();

    bool m_iniciada = false;
    std::vector<Reclamacoes::Reclamacao> m_lista;
};
