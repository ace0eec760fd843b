#pragma once

#include "budget/engine/MapaQuantidades.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/grid/JanelaGrelha.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QProgressBar;

// The quantity map: every article of the budget's own tables with its tender quantity, the
// quantity to present (errors and omissions), its real and measured quantities, its composed sale
// unit price and line value, and the map's total. Quantities are typed in place (an expression
// is worked out), articles are inserted, appended and removed, a value is copied to the same
// column of another article, the measurement sheet opens for the current article, and the
// reduction study works out the coefficients of a proposal with lower real quantities. Each
// write touches the edited field of one article, found by its ID.
class frmQuantidades final : public JanelaGrelha
{
    Q_OBJECT
    // What the measurement sheet reads and hands back while it is open.
    Q_PROPERTY(double totalquantidade MEMBER totalquantidade)
    Q_PROPERTY(QString Observacoes MEMBER Observacoes)
    Q_PROPERTY(int Revisao MEMBER Revisao)
    Q_PROPERTY(QString TipoImpressao READ TipoImpressao CONSTANT)

public:
    enum Coluna {
        ColId = 0,
        ColOrdem,
        ColArt,
        ColDescricao,
        ColUnidade,
        ColConcurso,
        ColApresentar,
        ColReal,
        ColMedida,
        ColBold,
        ColCapitulo,
        ColPreco,
        ColTotal,
        ColTipoPD,
        ColMarcador,
        ColSoma,
        ColK1,
        ColK2,
        ColMargem,
        NumColunas
    };

    explicit frmQuantidades(QWidget *parent = nullptr);
    ~frmQuantidades() override;

    QPushButton *Ok = nullptr;
    QPushButton *NovoArtigo = nullptr;
    QPushButton *InserirArtigo = nullptr;
    QPushButton *Remover = nullptr;
    QPushButton *CalcularK = nullptr;
    QPushButton *ColarPD = nullptr;
    QCheckBox *Check1 = nullptr; // "Preços das Diferenças"
    QComboBox *Combo1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QLabel *Label1 = nullptr; // the map's total
    QLabel *Label2 = nullptr;

    double totalquantidade = 0;
    // The measurement sheet hands its total over here at every recomputation.
    Q_INVOKABLE void RecebeTotalQuantidade(double total) { totalquantidade = total; }
    QString Observacoes;
    int Revisao = 0;

    QString TipoImpressao() const { return QStringLiteral("Quantidades"); }

    // The public commands the main window calls on the active window.
    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Copiar();
    Q_INVOKABLE void colar();
    Q_INVOKABLE void Imprimir();
    Q_INVOKABLE void Procurar();
    // The descriptions' spelling, each correction stored through the map's own commit.
    Q_INVOKABLE void VerificacaoOrtografica();
    Q_INVOKABLE void OcultarMargens();
    Q_INVOKABLE void AbreMedicoes();
    // Writes the edit box's text into the edit cell and stores it; positive arguments first
    // become the edit row and column.
    Q_INVOKABLE void registar(int Xtemp, int Ytemp);

    void CarregaQuantidades();
    void CalculaTotais();
    void CalculaLinha(int linha);
    void ColoreQuantidadesLinha(int linha);
    void MostraVistaNormal();

    void Ok_Click();
    void Check1_Click();
    void InserirArtigo_Click();
    void NovoArtigo_Click();
    void Remover_Click();
    void CalcularK_Click();
    void MSFG_DblClick() override;
    using JanelaGrelha::MSFG_KeyDown;
    using JanelaGrelha::MSFG_MouseUp;
    void TXT_LostFocus() override;

    // The article of a grid row; null for the header or past the last row.
    const MapaQuantidades::Linha *linha(int r) const;
    bool diferencas() const;

protected:
    bool GravaCelula(int linha, int coluna, const QString &texto) override;
    void Form_Resize() override;
    QString ContextoMenu() const override;
    QStringList MenuOcultas() const override;
    bool MenuDisponivel(const QString &palavra) const override;
    void ExecutaMenu(const QString &palavra) override;

private:
    MapaQuantidades::Linha *linhaEditavel(int r);
    void Form_Load();
    void PreencheLinha(int r, const MapaQuantidades::Linha &l);
    // The load's colours of a row; fundo, when given, replaces the plain cells' back colour.
    void PintaLinha(int r, const MapaQuantidades::Linha &l, int fundo = -1);
    void PintaMarcador(int r, int fundo);
    // Stores one field of the article of row r; false, with the user told and the map reloaded,
    // when the write failed.
    // Writes campo of row r's article over lido, the value the row read, through the shared
    // save; false, with the user told and the list reloaded, when it was not written.
    bool GravaCampo(int r, int coluna, const char *campo, const db::Value &lido, const db::Value &valor);
    void MostraFalha(const std::exception &erro);
    void RestauraPosicao(int linha, int topo, int coluna);
    bool ComBloqueio() const;

    std::vector<MapaQuantidades::Linha> m_linhas;
    FuncoesPublicas::AlturasTexto m_alturas;
    // The cell the last copy remembered, for the map's own paste.
    bool m_copiado = false;
    QString m_copiaTexto;
    int m_copiaLinha = 0;
    int m_copiaColuna = 0;
};
