#pragma once

#include "common/FuncoesPublicasJanelas.h"
#include "common/grid/JanelaGrelha.h"
#include "platform/db/LoadedRecord.h"

#include <QString>

#include <exception>
#include <functional>
#include <vector>

class QPushButton;

// What the budget's two name lists (groups, direct-price categories) share: the grid with each
// row's ID in column 0 and its name, the one editable column, in column 1; the buttons Inserir,
// Remover and Ok; renaming in place, copy and paste of a name, find, and the way a refused write
// is told: the locked budget's message or the failed-operation one, then the stored list again.
class ListaOrcamento : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(int NRegistos MEMBER NRegistos)

public:
    enum Coluna { ColId = 0, ColNome = 1 };

    // textoTitulo: the caption's number in the text table.
    ListaOrcamento(const QString &formName, int textoTitulo, QWidget *parent = nullptr);

    QPushButton *Ok = nullptr;
    QPushButton *Inserir = nullptr;
    QPushButton *Remover = nullptr;

    // Rows listed by the last load.
    int NRegistos = 0;

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();
    Q_INVOKABLE void Copiar();
    Q_INVOKABLE void colar();
    virtual void Inserir_Click() = 0;
    virtual void Remover_Click() = 0;
    void Ok_Click();

    // The ID a row shows in column 0; 0 for the header or past the last row.
    qint64 IdLinha(int linha) const;

    // The grid's handlers, public so that they are driven as the user drives them.
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_MouseUp(int Button, int Shift, double x, double y) override;
    void TXT_LostFocus() override;

protected:
    // Fills the grid from the file.
    virtual void Carrega() = 0;
    // Stores a typed name over lido, the name the row showed, through NomeLido; throws the
    // layer's error.
    virtual db::SaveResult GravaNome(int linha, qint64 id, const QString &lido, const QString &nome) = 0;
    // Writes the name of the record id of tabela only while it still holds lido, the name the
    // list read: another window's rename is never undone.
    static db::SaveResult NomeLido(const QString &tabela, qint64 id, const QString &lido, const QString &nome);
    // Headers, alignments and the first load, on the first showing.
    virtual void Form_Load() = 0;
    // The columns' widths for a grid of inner width W twips.
    virtual void DefineLargurasColunas(int W) = 0;
    // The window's own controls below the grid, for a window of inner height h twips.
    virtual void PosicionaExtras(int largura, int altura);

    bool GravaCelula(int linha, int coluna, const QString &texto) override;
    void ExecutaMenu(const QString &palavra) override;
    void Form_Resize() override;
    void showEvent(QShowEvent *evento) override;

    // A locked budget (or none open) is told so, and nothing is written: true.
    bool RecusaBloqueado();
    // A refused write: the locked budget's message or the failed one, then the stored list.
    void MostraFalha(const std::exception &erro);
    bool TemLinhas() const;
    // The current data row, or 0 when the header (or nothing) is current.
    int LinhaDados() const;
    // Appends a row and makes its name current, at the top of the grid.
    void MostraNovaLinha(const std::vector<QString> &celulas);
    void RetiraLinha(int linha);
    void AjustaAlturas();
    void AjustaAlturaLinha(int linha);
    void Cabecalhos(const std::vector<int> &textos);
    // Runs a button's command, telling the user of a failure.
    void ExecutaComando(const std::function<void()> &comando);

    QString TextoCopiado;
    int LinhaCopiada = 0;
    int ColunaCopiada = -1;

private:
    FuncoesPublicas::AlturasTexto m_alturas;
    bool m_carregada = false;
    int m_textoTitulo = 0;
};
