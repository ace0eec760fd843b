#pragma once

#include "common/FuncoesPublicasJanelas.h"
#include "common/grid/JanelaGrelha.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"

#include <QString>

#include <exception>
#include <unordered_map>
#include <utility>
#include <vector>

class QComboBox;
class QPushButton;

// What the price database's list editors share: the grid with each row's ID in column 0, the
// buttons Ok, Inserir and Remover, the groups of the file (TabelaGrupos) and, where the list
// shows a group in column 1, the group chooser Combo1 over that column and the group filter
// Combo2. Every change first passes the administrator check, once per command however many rows
// it writes, and a command's writes are one transaction: a failure leaves the file as it was,
// tells the user and reloads the list.
class ListaBaseDados : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(int NRegistos MEMBER NRegistos)

public:
    // textoTitulo: the caption's number in the text table.
    ListaBaseDados(const QString &formName, int textoTitulo, bool comGrupos, QWidget *parent = nullptr);

    QPushButton *Ok = nullptr;
    QPushButton *Inserir = nullptr;
    QPushButton *Remover = nullptr;
    QComboBox *Combo1 = nullptr; // null without a group column
    QComboBox *Combo2 = nullptr;

    // Rows listed by the last load.
    int NRegistos = 0;
    // The file's groups in ID order: (ID, Nome).
    std::vector<std::pair<qint64, QString>> TabelaGrupos;

    Q_INVOKABLE virtual void Actualizar() = 0;
    Q_INVOKABLE void Procurar();
    Q_INVOKABLE virtual void Copiar();
    Q_INVOKABLE virtual void colar();
    virtual void Inserir_Click() = 0;
    virtual void Remover_Click() = 0;
    // Where-used of the current row: one message per activity that holds it.
    virtual void utilizacao() {}
    void Ok_Click();
    void Combo1_Click();
    void Combo2_Click();

    // The ID a row shows in column 0; 0 for the header or past the last row.
    qint64 IdLinha(int linha) const;
    // The group's name, empty for an ID the file does not hold.
    QString NomeGrupo(qint64 grupo) const;

    // Writes one typed text into a column of the rows from primeira to ultima, as the edit box's
    // commit and a paste do.
    void Regista(int primeira, int ultima, int coluna, const QString &texto);

    // The grid's handlers, public so that they are driven as the user drives them.
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_KeyPress(int &KeyAscii) override;
    void MSFG_EnterCell() override;
    void TXT_LostFocus() override;
    // A right click on a grid with rows: the cell under the pointer, then the shared menu.
    void MSFG_MouseUp(int Button, int Shift, double x, double y) override;

protected:
    // A typed value made ready once for every row of a command: what is stored and what shows.
    struct ValorEscrito
    {
        db::Value valor;
        QString mostrado;
        bool preco = false; // a price: the date of the change goes with it
    };
    // Turns the typed text of a column into its value; false refuses the command (the user was
    // told why). A name or a unit loses its outer blanks, and an empty one is refused.
    virtual bool PreparaValor(int coluna, const QString &texto, ValorEscrito &valor);
    // Writes one row's field inside the command's transaction; throws the layer's error.
    virtual void GravaCampo(int linha, int coluna, const ValorEscrito &valor) = 0;
    // Shows a written value in its row.
    virtual void MostraValor(int linha, int coluna, const ValorEscrito &valor);
    // The columns' widths for a grid of inner width W twips.
    virtual void DefineLargurasColunas(int W) = 0;
    // The shared menu's context for this list and the items it hides.
    virtual QString ContextoMenu() const = 0;
    virtual QStringList ItensOcultos() const { return {QStringLiteral("copiarparabasededados")}; }
    // Runs a keyword of the menu; the default knows editar (F2), utilizacao, inserir, eliminar,
    // copiar and colar.
    virtual void ExecutaMenu(const QString &palavra);

    // The editable columns the resource lists (the price database's and the budget's) share:
    // group, name, unit (cut to 5) and the price, typed in the display currency and stored in
    // escudos with the date of the change; a negative price is refused with textoPrecoNegativo.
    enum ColunaRecurso { ColRecursoGrupo = 1, ColRecursoNome = 2, ColRecursoUnidade = 3, ColRecursoPreco = 5 };
    bool PreparaValorRecurso(int coluna, const QString &texto, ValorEscrito &valor, int textoPrecoNegativo);
    // Writes that one field of the row's resource in tabela, by its ID; with anular the undo step
    // is recorded first. Throws the layer's error.
    void GravaCampoRecurso(const QString &tabela, int linha, int coluna, const ValorEscrito &valor, bool anular);
    // The same for the resource of that ID, whatever row shows it now.
    void GravaCampoRecursoId(const QString &tabela, qint64 id, int linha, int coluna, const ValorEscrito &valor, bool anular);

    // What the last load read of each row's record, by ID: the fields its cells write, as the file
    // gave them. A write compares with these, so a second window never undoes the first.
    void GuardaLido(qint64 id, std::vector<std::pair<QString, db::Value>> valores);
    void EsqueceLidos() { m_lidos.clear(); }
    // Writes campos into the record id of tabela through the shared save, compared with what the
    // load read of it; what it wrote becomes what was read. When another user changed one of them
    // meanwhile, or removed the record, nothing is written and the command's writes are undone:
    // the user is told, naming the field by coluna's header, and the list shows the file again.
    void GravaLido(const QString &tabela, qint64 id, int coluna, const std::vector<std::pair<QString, db::Value>> &campos);
    // How coluna shows a stored value, for a refusal: the group's name, a price in the display
    // currency, else the stored text.
    virtual QString MostraGuardado(int coluna, const QString &campo, const db::Value &valor) const;

    // The group of a pasted name (the first group of that name); a group ID as it is. Throws the
    // layer's error for a name no group has.
    db::Value ValorGrupo(const db::Value &valor) const;
    // Removes the current row's record after the check, asking pergunta first when sqlUso counts
    // any use of its ID; the relations take its links with it.
    void RemoveLinhaActual(const QString &tabela, const QString &sqlUso, int pergunta);
    // The where-used messages: sql gives the names of the activities that hold the current row's ID.
    void MostraUtilizacao(const QString &sql);

    // The columns of the name (searched, fitted), of the group and of the unit; -1 when there is
    // none. A list with groups shows the unit after the name.
    int ColunaNome = 2;
    int ColunaGrupo = 1;
    int ColunaUnidade = 3;

    // Reads the groups into TabelaGrupos and the two combos.
    void CarregaGrupos();
    // The group a new row goes to: the current row's, or the first one; 0 when the file has none
    // (the user is told).
    qint64 GrupoParaNovaLinha(const QString &tabela);
    // Appends a row and makes it current at the top.
    void MostraNovaLinha(const std::vector<QString> &celulas);
    // Removes a row from the grid (the header stays).
    void RetiraLinha(int linha);
    // Fits row heights to the name column.
    void AjustaAlturas();
    void AjustaAlturaLinha(int linha);
    // A failed write: the message, then the file's state again.
    virtual void MostraFalha(const std::exception &erro);
    // The file the list edits and the check every write passes first: the price database and the
    // administrator mode, unless the list edits another file.
    virtual db::Database &BaseLista() const;
    virtual bool PodeEscrever();
    // The message when a new row finds no group in the file.
    virtual int TextoSemGrupos() const { return 5315; }
    // The grid's colours, set on every layout.
    virtual void CoresGrelha();
    bool TemLinhas() const;
    // Where the command's grid row, top row and column were, to come back after a reload.
    struct Posicao
    {
        int linha = 1, topo = 1, coluna = 2;
    };
    Posicao GuardaPosicao() const;
    void RestauraPosicao(const Posicao &p);

    void Form_Resize() override;
    // The first showing styles, captions and places the window at the main window's size, then
    // runs Form_Load (headers and the first load) and the layout.
    void showEvent(QShowEvent *evento) override;
    virtual void Form_Load() = 0;
    // Header texts (0 for none) and column alignments (-1 to leave as it is), one per column.
    void DefineCabecalhos(const std::vector<int> &textos, const std::vector<int> &alinhamentos);

    QString TextoCopiado;
    int LinhaCopiada = 0;
    int ColunaCopiada = -1;

    // A write GravaLido refused: the user is told and the list reloaded; false for any other error.
    bool AvisaRecusa(const std::exception &erro);

private:
    std::unordered_map<qint64, std::vector<std::pair<QString, db::Value>>> m_lidos;
    FuncoesPublicas::AlturasTexto m_alturas;
    bool m_aPreencherCombos = false;
    bool m_carregada = false;
    int m_textoTitulo = 0;
};

// Today's date as the price database stores it beside a changed price.
QString DataPrecoBaseDados();
