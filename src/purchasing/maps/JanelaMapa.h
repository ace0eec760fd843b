#pragma once

#include "common/FuncoesPublicasJanelas.h"
#include "common/grid/JanelaGrelha.h"
#include "common/gravacao/MensagemGravacao.h"
#include "purchasing/maps/EdicaoMapa.h"
#include "purchasing/maps/ModeloMapaComparativo.h"
#include "purchasing/maps/PreencheGrelhasMapa.h"

#include <QLabel>
#include <QString>

#include <exception>
#include <functional>
#include <vector>

// What the windows over a map's model share (the comparison-map editor and the versions map): a
// body grid MSFG under a header grid MSFG2 kept in step with it (scroll position, current column,
// widths dragged in the header), the budget part frozen while the cursor is among the proposals,
// hidden columns stepped over in the direction of travel, the selection sum, the observation tip
// and the green separators between proposals.
class JanelaMapa : public JanelaGrelha
{
    Q_OBJECT

public:
    ui::FlexGrid *MSFG2 = nullptr;

    const ModeloMapaComparativo &Modelo() const { return m_modelo; }
    // The proposal separators placed now, one per proposal from the second on.
    const std::vector<CaixaImagem *> &Separadores() const { return m_separadores; }

    virtual void PosicionaSeparadores() = 0;
    // Reloads the map and returns to the same cell and scroll position.
    virtual void Actualizar() = 0;

    // Commits the edit box's text into a cell and stores it (0: the cell of the last edit).
    Q_INVOKABLE void registar(int linha, int coluna);

    // The grids' handlers, public so that tests drive them as the events would.
    void MSFG2_ColumnResized(int coluna);
    void MSFG_Scroll() override;
    void MSFG_SelChange() override;
    void MSFG_MouseDown(int Button, int Shift, double x, double y) override;
    void MSFG_MouseMove(int Button, int Shift, double x, double y) override;
    void TXT_LostFocus() override;

protected:
    // Keeps the window's size for the next map and closes it (its MDI frame with it).
    void GuardaTamanhoEFecha();
    // colunasCongeladas columns stay frozen while the cursor is at primeiraCongelada or beyond.
    JanelaMapa(const QString &formName, int colunasCongeladas, int primeiraCongelada, QWidget *parent);

    // How the rows are drawn again after a commit.
    virtual OpcoesGrelhasMapa Opcoes() const = 0;
    // Run at the end of a selection change, before the sum is shown.
    virtual void AposSeleccao() {}
    // The window's load, run once when it is first shown: the openers set its members before.
    virtual void Form_Load() = 0;
    void showEvent(QShowEvent *evento) override;
    // Places the window's own sum label after its caption changed.
    virtual void PosicionaSoma() {}

    bool Congelada(int coluna) const { return coluna >= m_primeiraCongelada; }
    void Congela(bool congelar);
    bool CorpoVazio() const;
    void MostraSomaColuna();
    void Falhou(const std::exception &erro) const;
    // Model row i's record and proposal k's price record on it, as the window read them.
    EdicaoMapa::LinhaMapa LinhaDoModelo(std::size_t i) const;
    EdicaoMapa::PrecoLido PrecoLidoDe(std::size_t i, int k) const;
    EdicaoMapa::PrecoLido ObservacaoLidaDe(std::size_t i, int k) const;
    // The heading a column shows: its group's caption and its own, as the user reads them.
    QString RotuloColuna(int coluna) const;
    // Proposal k's price and observation, each named as its column or its dialog shows it.
    std::vector<MensagemGravacao::Campo> CamposProposta(int k, const std::function<QString(const db::Value &)> &mostraPreco) const;
    // A save of model row i that was not done is told with the names in campos, and the map is
    // shown as stored; a save done draws again every row of the same article, holding what it
    // wrote as read. Answers whether it was saved.
    bool AposGravacao(const db::SaveResult &gravado, std::size_t i, const std::vector<MensagemGravacao::Campo> &campos);
    // Saves proposal k's price or observation on model row i, the price named and shown through
    // mostraPreco; as AposGravacao answers. The layer's errors go to the caller.
    bool GravaPrecoProposta(std::size_t i, int k, double preco, const std::function<QString(const db::Value &)> &mostraPreco);
    bool GravaObservacaoProposta(std::size_t i, int k, const QString &obs);
    void RedesenhaLinhas(const std::vector<std::size_t> &linhas);
    // Puts the cursor and the scroll position back after a reload, as no selection of the user.
    void RepoePosicao(int linha, int coluna, int topo, int esquerda);
    // A vertical bar over both grids at body position x (twips), espessura wide.
    void ColocaBarra(CaixaImagem &pic, int x, int espessura, bool visivel) const;
    // The separators before each proposal from the second on; with soActivas, hidden proposals
    // get none. As many as the map has: no fixed number.
    void ColocaSeparadores(bool soActivas);

    ModeloMapaComparativo m_modelo;
    std::vector<CaixaImagem *> m_separadores;
    // A window with its own sum label shows the selection sum there, else in the main window's.
    QLabel *soma = nullptr;
    FuncoesPublicas::AlturasTexto m_alturas;
    bool ACarregarJanela = false;
    bool m_carregada = false; // the first show has run the load
    bool m_naSeleccao = false; // a selection change being handled: the moves it makes raise no other
    int ColunaAnterior = 0;

private:
    int m_colunasCongeladas;
    int m_primeiraCongelada;
};
