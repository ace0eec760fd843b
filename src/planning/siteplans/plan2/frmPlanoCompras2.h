#pragma once

// The second purchase plan of a site: the plan's chapters with their purchases on the left and,
// on the right, the selected purchase in a panel of its own (the purchase editor hosted by this
// window) with its critical and process marks and critical date. Every change is stored at once
// in the plan and in the register of critical purchases, and the window shows itself again. The
// purchase folder's files are copied, pasted, created and deleted from the list's menu and keys.

#include "planning/siteplans/data/ListaFicheirosCompra.h"
#include "planning/siteplans/data/NucleoEdicaoCompras.h"
#include "planning/siteplans/frmPlanoComprasBase.h"
#include "platform/db/LoadedRecord.h"

#include <QDate>

#include <functional>
#include <memory>
#include <optional>

class FileLV;
class QCalendarWidget;
class QMimeData;
class QCheckBox;
class QLineEdit;
class QMenu;

class QToolButton;
class frmControleComprasEditar;

namespace ImprimirCompras2 {
class ExecucaoImpressaoPlanoObra;
}
namespace print {
class PrintSurface;
}
namespace ui {
class Timer;
}

class frmPlanoCompras2 final : public frmPlanoComprasBase, private planocompras::AnfitriaoCompras
{
    Q_OBJECT
    Q_PROPERTY(QString ACopiar MEMBER ACopiar)
    Q_PROPERTY(QString ACopiar_Folder MEMBER ACopiar_Folder)

public:
    frmPlanoCompras2();
    ~frmPlanoCompras2() override;
    // Brings the cost-control file up to what the window needs and makes the window; null after
    // telling the user why it cannot load (no control folder, the file unreachable).
    static frmPlanoCompras2 *Abre();

    // The file list's copy state: the entry last copied and the folder it lay in.
    QString ACopiar;
    QString ACopiar_Folder;
    // Today while the purchase is awarded, else nothing: the register's award day.
    std::optional<QDate> DataConclusaoCompra;
    QString NomeCompraOriginal;
    QString GrelhaActiva = QStringLiteral("msfg2");

    QLabel *Label2 = nullptr; // site code
    QLabel *Label3 = nullptr; // site director
    QCheckBox *EditarPlano = nullptr;
    CommandB *ImprimirCC = nullptr;
    QWidget *Frame1 = nullptr; // the panel
    frmControleComprasEditar *Painel = nullptr;
    QCheckBox *Check1 = nullptr; // "compra crítica"
    QCheckBox *Check2 = nullptr; // "processo"
    QLineEdit *Text3 = nullptr;  // the critical date
    QToolButton *Calendario = nullptr;
    QCalendarWidget *Calendar1 = nullptr;
    CommandB *Pasta = nullptr;   // "Criar pasta" / "Abrir pasta"
    ui::Timer *Timer1 = nullptr;
    // The printout's document: the preview unless one was given.
    std::unique_ptr<print::PrintSurface> Doc;

    void Form_Load();
    // The plan's grid on paper: this site alone in the preview.
    void ImprimirCompras2_Click();
    // One site of a run of several in one document; the last prints it.
    Q_INVOKABLE void ImprimirCompras_1(bool primeiraobra, bool ultimaobra);
    void PreparaECarregaPlano();
    // Reloads the plan; the purchase of that name (case aside) is selected again when given.
    void CarregaPlanoCompras2(const QString &seleccionar);
    Q_INVOKABLE void Actualizar() override;
    // The plan's grid while it was the last to have the focus, else the purchase's consultations.
    Q_INVOKABLE void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) override;
    void MSFG2_GotFocus();
    void MSFG2_LostFocus();
    void MSFG_GotFocus();
    // True once the purchase of that row is stored in the register and the plan.
    Q_INVOKABLE bool GravaAlteracoesCompras(int linha);
    // Shows the purchase of the plan's current row in the panel; showing writes nothing.
    void EditarCompra();
    // Empties and disables the panel.
    void LimpaDados();
    void GravaCompra();
    // The chapter list drops down over the chapter button.
    void tarefa_Click();
    // A purchase added or deleted: the plan is read again with nothing selected.
    void NovaCompra_Click();
    void Eliminar_Click();
    void Check1_MouseUp();
    void Check2_MouseUp();
    void Calendar1_Click(const QDate &data);
    void Text3_MouseDown();
    // A text that is no date is emptied; nothing is stored.
    void Text3_LostFocus();
    // The critical purchases of the planned sites on paper.
    void ImprimirCC_Click();
    void Pasta_Click();
    // Shows the purchase's folder with its consultation files: the list file made when missing
    // and read into the consultations, a consultation workbook imported once.
    Q_INVOKABLE void carregapasta();
    void LeControloConsultas();
    // False when the list file could not be written (the user told once).
    bool GravaControloConsultas();
    void ImportaControloConsultas();
    void Timer1_Timer();
    // Files and folders dropped on the list, copied into the folder it shows.
    void FileLV1_OLEDragDrop(const QStringList &caminhos);
    void FileLV1_DblClick();
    void FileLV1_KeyDown(int &KeyCode, int &Shift);
    void FileLV1_MouseUp(int Button);
    void FileLV1_AfterLabelEdit(int &Cancel, QString &novo);
    // The list's context menu, built fresh for the entry under it.
    std::unique_ptr<QMenu> PopUpFileLV();
    void MostraPoPup();
    void mnucopiar_Click();
    void mnucolar_Click();
    void mnueliminar_Click();
    void mnucriarpasta_Click();
    void mnuficheirotexto_Click();
    FileLV *ListaFicheiros() const;

protected:
    void EscreveTitulosColunas() override;
    void DepoisDeCarregar() override;
    void EscreveMarcasCompra(int linha, const planocompras::LinhaPlanoCompras &l) override;
    void showEvent(QShowEvent *evento) override;
    void hideEvent(QHideEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    // The purchase editor's host: every change comes back here.
    void Grava(int linha, const planocompras::EdicaoCompra &compra) override;
    void Recarrega() override;
    bool AlteraPlano(const std::function<bool(office::ProjectPlan &)> &alteracao) override;
    std::vector<planocompras::TarefaCompra> Tarefas() override;
    void OcultaLinha(int linha) override;
    bool Dialogo() const override { return false; }
    void ConsultasGravadas() override { GravaControloConsultas(); }
    bool CarregaPasta() override
    {
        carregapasta();
        return true;
    }
    bool Gravado() const override { return m_gravado; }
    void SemSeleccao(const std::function<void()> &comando);
    void EsvaziaPainel();
    // The purchase shown was taken out of the plan by another user.
    void CompraEliminada();


    void AlteraNomeDoMapaComparativo(const QString &obra);
    void Mensagem(const QString &texto);
    // Said once per purchase folder: the list file's or the workbook's failure.
    void AvisaUmaVez(QString &avisada, const QString &texto);
    bool Pergunta(const QString &texto);
    void Regista(const QString &alteracao);
    void ResultadoComando(planocompras::ResultadoFicheiro resultado, const QString &nome);
    bool m_carregado = false;
    bool m_aCarregar = false;
    bool m_gravado = false;
    bool m_semSeleccao = false, m_recarregado = false;
    int m_linha = 0; // the plan row the panel shows
    // The critical register's row of the shown purchase as it was read: its save is checked
    // against it. Nothing when the register had none.
    std::optional<db::LoadedRecord> m_linhaCritica;
    std::unique_ptr<ImprimirCompras2::ExecucaoImpressaoPlanoObra> m_execucao;
    planocompras::AssinaturaPasta m_assinatura;
    QString m_pastaAssinada;
    QString m_raiz; // the list never leaves the purchase folder
    QString m_listaAvisada, m_livroAvisado, m_livroNaoEliminado;
};
