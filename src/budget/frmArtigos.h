#pragma once

#include "budget/JanelasOrcamento.h"
#include "common/JanelaGrelha.h"
#include "common/RowFlags.h"
#include "common/cToolTip.h"
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>

#include <unordered_map>
#include <vector>

class CommandB;
class QCheckBox;
class QComboBox;
class QLabel;
class QTabBar;

namespace db {
class Recordset;
}

// The budget's unit-price list: one grid row per line of Artigos (ROArtigos while re-budgeting)
// in Ordem order, with the line's composed unit price, its total and the budget total. The
// prices come from the pricing engine; the grid only shows them. What a row shows is kept as
// numbers beside the grid (LinhaArtigo), so nothing is ever read back from a formatted cell, and
// every write addresses the article by its ID.
class frmArtigos final : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(float vista MEMBER vista)
    Q_PROPERTY(QString Observacoes MEMBER Observacoes)
    Q_PROPERTY(int Revisao MEMBER Revisao)
    Q_PROPERTY(QString ultimoutilizador MEMBER ultimoutilizador)
    Q_PROPERTY(bool Artgencolhidos MEMBER Artgencolhidos)
    Q_PROPERTY(double PrecoVenda MEMBER PrecoVenda)
    Q_PROPERTY(double PrecoCusto MEMBER PrecoCusto)
    Q_PROPERTY(int numeroartigos MEMBER numeroartigos)
    Q_PROPERTY(int numeroartigoscompreco MEMBER numeroartigoscompreco)
    Q_PROPERTY(double totalquantidade MEMBER totalquantidade)
    Q_PROPERTY(QString Texto_StatusPicS2 MEMBER Texto_StatusPicS2)
    Q_PROPERTY(QString UtilizadorActual MEMBER UtilizadorActual)

public:
    // The grid's columns.
    enum Coluna {
        ColId = 0,
        ColOrdem = 1,
        ColArt = 2,
        ColDescricao = 3,
        ColUnidade = 4,
        ColQuantidade = 5,
        ColPrecoDirecto = 6,
        ColPrecoUnitario = 7,
        ColTotal = 8,
        ColBold = 9,
        ColCapitulo = 10,
        ColMargem = 11,
        ColTipoPrecoDirecto = 12,
        ColNomeTipoPrecoDirecto = 13,
        ColObservacoes = 14,
        ColSoma = 15,
        ColPlanoNome = 16,
        ColPlanoDuracao = 17,
        ColPlanoDataInicio = 18,
        ColPlanoRecursos = 19,
        ColPlanoPredecessores = 20,
        ColPlanoId = 21,
        ColPlanoUniqueId = 22,
        ColPlanoSucessores = 23,
        ColPlanoSub = 24,
        ColPlanoIdArt = 25,
        ColComposicao = 26,
        ColCusto = 27,
        ColCustoVisar = 28,
        ColUltimoUtilizador = 29,
        ColVerificadoAntes = 30,
        ColVerificadoPor = 31,
        ColMaoObra = 32,
        ColRevisao = 33,
        NumColunas = 34
    };

    // What one article row shows, as numbers: the stored values it was filled from and the prices
    // computed from them.
    struct LinhaArtigo
    {
        qint64 id = 0;
        qint64 ordem = 0;
        int capitulo = 0;
        bool bold = false;
        bool descricaoVazia = true;
        db::Value quantidade;       // as stored
        db::Value precoDirecto;     // escudos, as stored
        db::Value tipoPrecoDirecto; // the category's ID
        double margem = 1;
        double custo = 0;       // unit cost in escudos, direct price included
        bool comPreco = false;  // column 7 shows a price (the cost is not 0)
        double precoVenda = 0;  // that price, display currency, rounded
        double total = 0;       // the line total column 8 shows (0: empty)
        db::Value pvenda;       // re-budgeting: the fixed sale total
        double quantidadeValor() const { return quantidade.toDouble(); }
        double precoDirectoValor() const { return precoDirecto.toDouble(); }
    };

    explicit frmArtigos(QWidget *parent = nullptr);
    ~frmArtigos() override;

    // Public state other windows read and write.
    float vista = 1; // 1 normal, 2 margins, 3 direct prices, 4 planning, 5 composition
    QString Observacoes;
    int Revisao = 0;
    QString ultimoutilizador;
    bool Artgencolhidos = false;
    double PrecoVenda = 0; // the budget total, display currency
    double PrecoCusto = 0; // the budget's cost total, display currency
    int numeroartigos = 0;
    int numeroartigoscompreco = 0;
    double totalquantidade = 0;
    QString Texto_StatusPicS2;
    QString UtilizadorActual;

    // Reloads the whole list from the budget.
    Q_INVOKABLE void CarregaArtigos();
    // Reloads the direct-price categories and the category combo.
    Q_INVOKABLE void CarregaPrecosDirectos();
    // Reloads the list keeping the current row, top row and column and the category chosen.
    Q_INVOKABLE void Actualizar();
    // Commits the edit box's text into a cell: the one given when both are above 0, else the
    // cell being edited. False when the value was refused (and nothing was written).
    Q_INVOKABLE bool registar(int Xtemp, int Ytemp);
    // Recomputes one row's line total (and, re-budgeting, its margin) from its numbers.
    Q_INVOKABLE void CalculaLinha(int linha);
    // Recomputes the budget total, the counters, the status text and the totals tip.
    Q_INVOKABLE void CalculaTotais();
    // Takes back an article's price after its composition was edited: the price is computed
    // anew from the stored composition; the review mark, observations and user stamp handed in
    // are stored with the article.
    Q_INVOKABLE void AtualizaPrecoArtigo(int numerolinha, double frmprecototal, int frmCheck1,
                                         const QString &frmObsText, const QString &frmesteutilizador);
    // Writes a row's plan columns into its article.
    Q_INVOKABLE void GravaPlaneamentoArtigo(int linha);
    Q_INVOKABLE void form_resize();
    Q_INVOKABLE void Ok_Click();

    // The numbers behind a grid row; null for the heading row or a row without an article.
    const LinhaArtigo *linhaArtigo(int linha) const;
    // Loops among the activities met by the last load, as activity IDs.
    const std::vector<std::vector<qint64>> &ciclosEncontrados() const { return m_ciclos; }

    // Controls (the grid, edit box, default button and frame come from JanelaGrelha).
    QComboBox *Combo1 = nullptr;
    QCheckBox *Check1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *TextAlturaLinha2 = nullptr;
    ui::FlexGrid *List1 = nullptr;
    QTabBar *TabStrip1 = nullptr;
    CommandB *Ok = nullptr;
    CommandB *NovoArtigo = nullptr;
    CommandB *InserirArtigo = nullptr;
    CommandB *Remover = nullptr;
    CommandB *ColarExcel = nullptr;
    CommandB *ColarPD = nullptr;
    cToolTip DicaTotais;

protected:
    void TXT_LostFocus() override;
    void Form_Resize() override;
    void closeEvent(QCloseEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void Form_Load();
    void ConstroiControlos();
    void DefineTamanhosMaximos();
    void EscreveCabecalho();
    void AplicaVistaNormal();
    void PosicionaControlos(int distanciaBotoes, int distanciaTotais);
    struct CamposArtigos;
    void CarregaLinhaArtigo(int linha, const db::Recordset &rs, const CamposArtigos &campos, LinhaArtigo &l);
    void MostraPrecos(int linha, LinhaArtigo &l);
    void PintaPrecoDirecto(int linha, const LinhaArtigo &l, bool sempre);
    void AjustaAlturaDescricao(int linha);
    bool GravaLinhaArtigo(int linha, const std::vector<std::pair<QString, db::Value>> &campos, const QString &texto);
    void MostraFalhaEscrita(const std::exception &erro);
    void AvisaCiclos();

    LinhaArtigo *linhaArtigoEditavel(int linha);
    QString nomeCategoria(const db::Value &id) const;

    bool FormACarregar = false;
    int DistanciaBotoes = 880;
    int DistanciaTotais = 780;
    bool ComposicaoPorCarregar = true;
    bool MostrarComposicao = false;
    int PrimeiraLinhaSoma = 0;
    int UltimaLinhaSoma = 1;
    bool RealcarComboCategoria = false;

    QString m_tabela; // Artigos or ROArtigos, as the list was loaded
    std::unordered_map<qint64, LinhaArtigo> m_linhas;
    std::vector<std::pair<QString, QString>> TabelaPrecosDirectos; // (ID, name) in table order
    std::vector<std::vector<qint64>> m_ciclos;
    bool m_maximizada = false;
};
