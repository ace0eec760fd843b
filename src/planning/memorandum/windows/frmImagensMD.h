#pragma once

// The work-plan memorandum of a tender: the tasks of the budget's works plan, each with its method
// text from the plan's MD folder (the changed text, where the task editor wrote one, highlighted).
// Double-clicking a task's "Notas" opens its text in the task editor, creating it from the firm's
// model text first when the task has none; the text opens in the word processor as well. "Editar
// Base", with the right to maintain the firm's texts, opens a model plan of its own on the model
// MD folder. The plan is the one the planning command made active, else the budget's linked plan.

#include "common/grid/JanelaGrelha.h"
#include "planning/memorandum/PastaMD.h"
#include "platform/office/ProjectPlan.h"

#include <QColor>

#include <map>
#include <memory>
#include <optional>

class CommandB;
class QLabel;
class QProgressBar;

class frmImagensMD final : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(QString CaminhoMD READ caminhoMD)
    Q_PROPERTY(bool ModoModelo READ modoModelo)
    Q_PROPERTY(bool InterrupcaoPedida READ interrupcaoPedida WRITE setInterrupcaoPedida)

public:
    enum Coluna { ColTarefa = 2, ColNotas = 4, ColBase = 5, ColUniqueID = 21, NumColunas = 22 };

    explicit frmImagensMD(QWidget *parent = nullptr);
    ~frmImagensMD() override;

    CommandB *Ok = nullptr;
    CommandB *Interromper = nullptr;
    CommandB *UserControl11 = nullptr; // "Editar Texto no MSWord"
    CommandB *UserControl12 = nullptr; // "Imprimir MD"
    CommandB *UserControl13 = nullptr; // "Editar Base"
    CommandB *UserControl14 = nullptr; // "Mostrar Project"
    CommandB *procedimento = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QLabel *Label2 = nullptr;

    QString caminhoMD() const { return CaminhoMD; }
    bool modoModelo() const { return ModoModelo; }
    bool interrupcaoPedida() const { return InterrupcaoPedida; }
    void setInterrupcaoPedida(bool pedida) { InterrupcaoPedida = pedida; }
    // The plan the window works on: the model plan in model mode; null when there is none.
    office::ProjectPlan *Plano();
    // Whether the plan could not be read at opening: the window then closes.
    bool semPlano() const { return m_semPlano; }
    // The grid row of the task last handed to the editor.
    int linhaEditada() const { return m_linhaEditada; }

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();

    void Form_Load();
    void CarregaTarefasProject();
    void MSFG_DblClick() override;
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void Ok_Click();
    void Interromper_Click();
    void UserControl11_Click();
    // "Imprimir MD": the memorandum's documents written from the plan into a folder the user picks.
    void UserControl12_Click();
    bool emExecucao() const { return m_emExecucao; }
    void UserControl13_Click();
    void UserControl14_Click();
    void procedimento_Click();

    QString CaminhoMD;
    bool ModoModelo = false;
    bool InterrupcaoPedida = false;
    QColor CorTextoAlterado{240, 170, 50};

protected:
    void Form_Resize() override;
    void closeEvent(QCloseEvent *evento) override;
    bool event(QEvent *evento) override;

private:
    bool PreparaPastaMD();
    // Gives the task its text's key and saves the plan; false when the plan could not be saved.
    bool GravaChave(qint64 uid, const QString &chave);
    // Writes over the model plan as it is stored the keys GravaChave could not save; false when
    // the plan could not be read or saved.
    bool GravaChavesPorGravar();
    void MostraAlterado(int linha, const QString &alterado);
    void AbreEditor(int linha, const QString &estaimagem);
    void SemProject();
    std::optional<QString> PedePastaDocumentos(const QString &inicial);
    bool EmMD(const QString &pasta) const;

    std::unique_ptr<office::ProjectPlan> m_modelo;
    // A key set in the model plan whose save failed, with the key the task held before it.
    struct ChavePorGravar
    {
        QString antes;
        QString chave;
    };
    std::map<qint64, ChavePorGravar> m_chavesPorGravar;
    memorandum::ListagemMD m_listagem;
    int m_linhaEditada = 0;
    bool m_semPlano = false;
    bool m_carregado = false;
    bool m_emExecucao = false;
    bool m_fecharNoFim = false;
};
