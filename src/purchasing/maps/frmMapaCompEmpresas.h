#pragma once

#include "purchasing/maps/EdicaoMapa.h"
#include "purchasing/maps/JanelaMapa.h"
#include "platform/print/PrintSurface.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QFrame;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

// The comparison-map editor: one map's articles and additional lines with the budget data, the
// map's purchase data and three columns per proposal, in a body grid (MSFG) under a header grid
// (MSFG2) that reads as one with it. Openers set the members below before the window is first
// shown; the load runs then. The mode ("GO" purchase control, "BVX" budget phase) and the
// purchase-order right are fixed at load. Commits write only the typed field or price, while it
// still holds what the window read, and the row is drawn again from what is stored; a field
// another user changed meanwhile, or a row or price removed, is said (the field named by its
// column's heading) and the map is shown as stored. "Sair" stores the map's header (of the flags,
// only those its user changed) and closes, while Esc and the close box store nothing. A map
// removed meanwhile is said so at the next commit, which writes nothing.
class frmMapaCompEmpresas final : public JanelaMapa
{
    Q_OBJECT
    Q_PROPERTY(qlonglong MapaComparativoID MEMBER MapaComparativoID)
    Q_PROPERTY(qlonglong estemapaID MEMBER estemapaID)
    Q_PROPERTY(QString EsteMapa MEMBER EsteMapa)
    Q_PROPERTY(bool MapaConcluido MEMBER MapaConcluido)
    Q_PROPERTY(bool MapaArquivado MEMBER MapaArquivado)
    Q_PROPERTY(bool Artgencolhidos READ encolhidos)
    Q_PROPERTY(QString empresaadjudicadanome READ empresaadjudicadanome)
    Q_PROPERTY(int empresaadjudicadacoluna READ empresaadjudicadacoluna)

public:
    explicit frmMapaCompEmpresas(QWidget *parent = nullptr);

    qlonglong MapaComparativoID = 0;
    qlonglong estemapaID = 0;
    QString EsteMapa;
    bool MapaConcluido = false;
    bool MapaArquivado = false;

    QPushButton *Associar = nullptr;
    QPushButton *AssociarRecursos = nullptr;
    QPushButton *NovaLA = nullptr;
    QPushButton *InserirLA = nullptr;
    QPushButton *EliminarLA = nullptr;
    QPushButton *Empresas = nullptr;
    QPushButton *ColarPD = nullptr;
    QPushButton *Ok = nullptr;
    QPushButton *NotaEncomenda = nullptr;
    QPushButton *BotaoDefault = nullptr; // "default": gives the focus to the body grid
    QCheckBox *Check1 = nullptr;         // budget columns shown
    QCheckBox *Check2 = nullptr;         // concluded
    QCheckBox *Check3 = nullptr;         // archived
    QFrame *Frame1 = nullptr;
    QPlainTextEdit *TXT2 = nullptr;
    CaixaImagem *pic5 = nullptr; // the two edges of the priced-quantity column
    CaixaImagem *pic6 = nullptr;
    QMenuBar *BarraMenu = nullptr;
    QAction *mnuImprimir = nullptr;
    QAction *mnuExportarLpu = nullptr;
    QAction *mnuexportar = nullptr;
    QAction *mnuCriarCopia = nullptr;
    QAction *mnuProcurar = nullptr;
    QAction *mnuCopy = nullptr;
    QAction *mnuPaste = nullptr;

    bool encolhidos() const { return m_encolhidos; }
    QString empresaadjudicadanome() const { return m_modelo.empresaadjudicadanome(); }
    int empresaadjudicadacoluna() const { return m_modelo.empresaadjudicadacoluna(); }
    bool Carregada() const { return m_carregada; }
    // The purchase-order right as read at load.
    bool DireitoEncomenda() const { return m_direitoEncomenda; }

    // Reloads the map and returns to the same cell and scroll position.
    Q_INVOKABLE void Actualizar() override;
    Q_INVOKABLE void artigosencolhidos(bool encolhidos);
    Q_INVOKABLE void MouseWheel(int keys, int rotation, int x, int y) override;

    void Ok_Click();
    void Empresas_Click();
    Q_INVOKABLE void Imprimir();
    void Check1_Click();
    void NovaLA_Click();
    void InserirLA_Click();
    void EliminarLA_Click();
    // Appends n lines after the last body row (n brought into 1..10).
    void AcrescentaLinhasAdicionais(int n);

    void AjustaLargurasColunas();
    void PosicionaSeparadores() override;

    // The grids' and the box's handlers, public so that tests drive them as the events would.
    void Form_Resize() override;
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_KeyPress(int &KeyAscii) override;
    Q_INVOKABLE void MSFG_DblClick() override;
    void TXT_KeyDown(int &KeyCode, int Shift) override;
    bool GravaCelula(int linha, int coluna, const QString &texto) override;

    // Filling the map: the pickers, find, spelling, the clipboard and the header's commands.
    void Associar_Click();
    void AssociarRecursos_Click();
    Q_INVOKABLE void Procurar();
    Q_INVOKABLE void VerificacaoOrtografica();
    Q_INVOKABLE void Copiar();
    Q_INVOKABLE void colar();
    void ColarPD_Click();
    void MSFG2_MouseMove(int Button, int Shift, double x, double y);
    void MSFG2_DblClick();
    // What a copy of rows r1..r2 and columns c1..c2 puts on the clipboard.
    QString TextoCopia(int r1, int r2, int c1, int c2) const;
    // The map's outputs: workbook, prices to the budget, supply and order, supplier's price list, copy.
    void mnuexportar_Click();
    void ExportaParaExcel();
    void mnuExportarLpu_Click();
    void NotaEncomenda_Click();
    // The work of the budget for the order, found and read; its code, or nothing (the user told why).
    std::optional<QString> LeDadosObra();
    // The works right, read now from the rights store.
    static bool DireitoEncomendaActual();
    bool ImprimeListaFornecedor();
    bool ImprimeListaFornecedor(print::PrintSurface &superficie);
    void mnuCriarCopia_Click();
    const QString &NomeObra() const { return m_nomeObra; }
    const QString &DonoObra() const { return m_donoObra; }

private:
    void Form_Load() override;
    void AplicaTextos();
    void CarregaMapa();
    void PreparaEdicao();
    void MostraDescricao();
    // The floating box with a description in full, over the current row from x = esquerda (twips).
    void MostraCaixaDescricao(const QString &descricao, int esquerda);
    void AposSeleccao() override;
    bool RecusaBloqueado() const;
    EdicaoMapa::LinhaMapa LinhaDaGrelha(int linha) const;
    std::optional<EdicaoMapa::Campo> CampoDaColuna(int linha, int coluna) const;
    std::vector<MensagemGravacao::Campo> CamposLinha(int linha) const;
    OpcoesGrelhasMapa Opcoes() const override;
    std::optional<int> PedeNumeroLinhas();

    bool m_encolhidos = false;
    bool m_direitoEncomenda = false;
    bool m_tabelas = true;    // the map tables are there
    // The flags as the window showed them at load: "Sair" stores only those its user changed.
    bool m_concluidoMostrado = false;
    bool m_arquivadoMostrado = false;

    void LigaComandosAssociacao();
    void ActivaComandosAssociacao();
    void AbreComposicao(int linha);
    QString ContextoMenu() const override;
    void ExecutaMenu(const QString &palavra) override;
    int ColunaCopiada = 0;   // the current column at the last copy; 0 before any
    QString TextoCopiado;    // the current cell's text at the last copy
    void LigaSaidas();
    QString m_nomeObra, m_donoObra; // the work's, as last read for the order
    std::unique_ptr<print::PrintSurface> DOCSW; // the preview of the supplier's price list
};
