#pragma once

// The editor of one purchase: its name, consultation, award and PAM states, lead times and the
// dates they imply, observations, its consultations of suppliers, the task it belongs to and its
// folder with the comparison map. Opened as the dashboard's modal dialog (ModoDialogo: it only
// collects, the dashboard writes the purchase once it closes) or as the purchase plan window's
// panel, where every change goes back to the plan window at once.

#include "common/gravacao/MensagemGravacao.h"
#include "common/grid/JanelaGrelha.h"
#include "planning/siteplans/data/NucleoEdicaoCompras.h"

#include <QDate>
#include <QHash>
#include <QStringList>

#include <memory>
#include <vector>

class CommandB;
class FileLV;
class QComboBox;
class QGroupBox;
class QRadioButton;

class frmControleComprasEditar final : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(QString estapasta MEMBER estapasta)
    Q_PROPERTY(qlonglong TarefaCorrespondente MEMBER TarefaCorrespondente)
    Q_PROPERTY(QString NomeTarefaCorrespondente MEMBER NomeTarefaCorrespondente)
    Q_PROPERTY(int esterecursolinha MEMBER esterecursolinha)
    Q_PROPERTY(qlonglong esterecurso MEMBER esterecurso)
    Q_PROPERTY(QString esterecursonome MEMBER esterecursonome)
    Q_PROPERTY(bool esterecursoconsultas MEMBER esterecursoconsultas)
    Q_PROPERTY(bool esterecursoadjudicado MEMBER esterecursoadjudicado)
    Q_PROPERTY(qlonglong esterecursoPAM MEMBER esterecursoPAM)
    Q_PROPERTY(qlonglong prazoconsulta MEMBER prazoconsulta)
    Q_PROPERTY(qlonglong prazoadjudicacao MEMBER prazoadjudicacao)
    Q_PROPERTY(QDate dataexecucao MEMBER dataexecucao)
    Q_PROPERTY(QString observacao MEMBER observacao)
    Q_PROPERTY(bool ModoDialogo MEMBER ModoDialogo)
    // The dialog's choices as change-log lines, each stamped as it was made: its opener logs them
    // once it has stored the purchase.
    Q_PROPERTY(QStringList EscolhasPorRegistar MEMBER m_escolhasPorRegistar)

public:
    // Consultation grid columns.
    enum Coluna { ColId = 0, ColUid, ColFornecedor, ColPedido, ColRecebido, ColObs, ColOrdem, ColUtilizador, NumColunas };
    static constexpr int LinhasVazias = 7;

    frmControleComprasEditar();
    ~frmControleComprasEditar() override;

    QString estapasta;
    qlonglong TarefaCorrespondente = 0; // the task's UID
    QString NomeTarefaCorrespondente;
    int esterecursolinha = 0;
    qlonglong esterecurso = 0;
    QString esterecursonome;
    bool esterecursoconsultas = false;
    bool esterecursoadjudicado = false;
    qlonglong esterecursoPAM = 0;
    qlonglong prazoconsulta = 0;
    qlonglong prazoadjudicacao = 0;
    QDate dataexecucao;
    QString observacao;
    bool ModoDialogo = false;
    // The plan window's panel compares names, the award prefix and suppliers ignoring case.
    Qt::CaseSensitivity Maiusculas = Qt::CaseSensitive;
    // The plan window's panel: each consultation row as high as its supplier's text wrapped in
    // the supplier column.
    bool AlturaPeloFornecedor = false;

    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr, *Option4 = nullptr;
    QRadioButton *Option5 = nullptr, *Option6 = nullptr, *Option7 = nullptr, *Option8 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr, *Combo4 = nullptr;
    QLabel *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr, *Label7 = nullptr;
    CommandB *tarefa = nullptr;
    FileLV *FileLV1 = nullptr;
    CommandB *Fornecedor = nullptr, *MapaComparativo = nullptr, *pasta = nullptr, *NovaCompra = nullptr;
    CommandB *Eliminar = nullptr, *Cancelar = nullptr;

    // Where the changes go; the window picks the dialog's or the plan window's by ModoDialogo
    // unless a host was given.
    void DefineAnfitriao(planocompras::AnfitriaoCompras *anfitriao) { m_anfitriaoDado = anfitriao; }
    planocompras::AnfitriaoCompras &Host();
    // The purchase's items as this editor labels them, for the message of a refused hand-over
    // (the items as planocompras::GravaEdicao names them).
    static std::vector<MensagemGravacao::Campo> CamposCompra();

    void Form_Load();
    Q_INVOKABLE void CarregaDados();
    Q_INVOKABLE void LimpaDados();
    Q_INVOKABLE void carregapasta();
    Q_INVOKABLE void AbrePasta(bool nova = false);
    void CarregaConsultas();
    // The height (twips) of a consultation row whose supplier is texto, wrapped at the supplier
    // column's width; measured once per text and width.
    int AlturaLinhaConsulta(const QString &texto);
    // Every row's height from its supplier, the empty ones the height of one line.
    void AjustaAlturasConsultas();
    // The consultations as stored, row r of the grid being consultas()[r - 1].
    const std::vector<planocompras::Consulta> &Consultas() const { return m_consultas; }

    // A state chosen by the user: the purchase handed over, then one log line.
    void Escolhe(planocompras::Escolha escolha);
    void Option_MouseUp(QRadioButton *opcao);
    void Text1_LostFocus();
    void Text2_LostFocus();
    void Combo1_Click();
    void Combo2_Click();
    void GravaCompra();
    void tarefa_Click();
    void Combo3_Click(int indice);
    void NovaCompra_Click();
    void Eliminar_Click();
    void MapaComparativo_Click();
    void Fornecedor_Click();
    void Cancelar_Click();
    void FileLV1_DblClick();
    void FileLV1_KeyDown(int &KeyCode, int &Shift);

    using JanelaGrelha::MSFG_KeyDown;
    using JanelaGrelha::MSFG_KeyPress;
    using JanelaGrelha::TXT_KeyDown;
    void TXT_LostFocus() override;

protected:
    bool GravaCelula(int linha, int coluna, const QString &texto) override;
    void Form_Resize() override;
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    void Titulos();
    void LarguraColunas();
    void MostraDatas();
    void DisponibilidadeComandos();
    bool PrazoEscrito(QComboBox *combo, qlonglong &prazo);
    void RegistaLinha(const QString &alteracao);
    void Mensagem(const QString &texto);
    bool Pergunta(const QString &texto);
    std::unique_ptr<planocompras::AnfitriaoCompras> m_anfitriao;
    planocompras::AnfitriaoCompras *m_anfitriaoDado = nullptr;
    std::vector<planocompras::Consulta> m_consultas;
    QString m_raiz;       // the file list's root: it never climbs above it
    QString m_nomeBase;   // the name the folder was last renamed for
    QStringList m_escolhasPorRegistar;
    QHash<QString, int> m_alturas; // measured row heights by width and text
    bool m_carregado = false;
};
