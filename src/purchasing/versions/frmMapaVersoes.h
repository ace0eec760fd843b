#pragma once

#include "purchasing/maps/JanelaMapa.h"

#include <QString>

#include <vector>

class QProgressBar;
class QPushButton;

// The budget's price versions side by side: every budget line with its unit cost from its
// composition and, per version, its value, the value times the cost shown and the version's
// total. The opener sets the members below before the window is first shown; the load runs then.
// A commit writes only the edited version's value (or, from its dialog, its observation) of the
// row's article, while it still holds what the window read, and draws the row again from what is
// stored; another user's change meanwhile is said and the map shown as stored. Esc and Cancel
// write nothing.
class frmMapaVersoes final : public JanelaMapa
{
    Q_OBJECT
    Q_PROPERTY(qlonglong MapaComparativoID MEMBER MapaComparativoID)
    Q_PROPERTY(qlonglong estemapaID MEMBER estemapaID)
    Q_PROPERTY(QString EsteMapa MEMBER EsteMapa)
    Q_PROPERTY(bool MapaConcluido MEMBER MapaConcluido)
    Q_PROPERTY(QString empresaadjudicadanome READ empresaadjudicadanome)
    Q_PROPERTY(int empresaadjudicadacoluna READ empresaadjudicadacoluna)

public:
    explicit frmMapaVersoes(QWidget *parent = nullptr);

    qlonglong MapaComparativoID = 0;
    qlonglong estemapaID = 0;
    QString EsteMapa;
    bool MapaConcluido = false;

    QPushButton *Empresas = nullptr; // "Versões": the versions dialog
    QPushButton *Ok = nullptr;
    QPushButton *CriarAuto = nullptr;
    QPushButton *ExportarExcel = nullptr;
    QPushButton *ImprimirMComp = nullptr; // this map has no printout: present, disabled
    QPushButton *BotaoDefault = nullptr; // "default": gives the focus to the body grid
    CaixaImagem *pic5 = nullptr;         // the left edge of the versions
    QProgressBar *ProgressBar1 = nullptr; // beside the exit button; hidden once the map is loaded
    QLabel *SomaSeleccao() const { return soma; }

    QString empresaadjudicadanome() const { return m_modelo.empresaadjudicadanome(); }
    int empresaadjudicadacoluna() const { return m_modelo.empresaadjudicadacoluna(); }
    // The text the last copy put on the clipboard.
    const QString &TextoCopiadoBloco() const { return m_blocoCopiado; }

    Q_INVOKABLE void CarregaFlexGrid();
    // Reloads the map and returns to the same cell and scroll position.
    Q_INVOKABLE void Actualizar() override;
    Q_INVOKABLE void Copiar();
    // Searches the descriptions.
    Q_INVOKABLE void Procurar();
    Q_INVOKABLE void colar();
    Q_INVOKABLE void MouseWheel(int keys, int rotation, int x, int y) override;
    Q_INVOKABLE void MSFG_DblClick() override;

    void Ok_Click();
    void Empresas_Click();
    void CriarAuto_Click();
    void ExportarExcel_Click();
    void DefineLargurasColunas();
    void PosicionaSeparadores() override;
    void PosicionaSoma() override;

    // The grids' and the box's handlers, public so that tests drive them as the events would.
    void Form_Resize() override;
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_KeyPress(int &KeyAscii) override;
    bool GravaCelula(int linha, int coluna, const QString &texto) override;

private:
    void Form_Load() override;
    void PreparaEdicao();
    bool RecusaBloqueado() const;
    OpcoesGrelhasMapa Opcoes() const override;
    const ModeloMapaComparativo::Linha *LinhaModelo(int linha) const;
    void ObservacaoVersao(int linha, int coluna);
    void ComporArtigo(int linha);

    QString m_blocoCopiado;
    QString TextoCopiado;
    int ColunaCopiada = 0;
};
