#pragma once

#include "common/grid/JanelaGrelha.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class CommandB;
class QLineEdit;

// One list window of the commercial ledger: a grid over a strip of buttons, "Sair" at its right.
// What differs between the lists is a record: its size keys, columns, sum, sort, find columns,
// filter box and keys. Every grid row carries the ID of its record as its row data, so nothing
// stays open between loads; a list reads its rows again through Carrega.
class JanelaListaComercial : public JanelaGrelha
{
    Q_OBJECT

public:
    // The orders of a header-click sort. In the numeric ones a cell that is not a number counts 0.
    enum class Ordem { GenericaAscendente = 1, NumericaAscendente = 3, NumericaDescendente = 4 };

    // A header click on a column: the column sorted and its first and second order.
    struct Ordenacao
    {
        int coluna;
        Ordem primeira;
        Ordem segunda;
    };

    struct Registo
    {
        QString caption;
        QString chaveAltura;    // window size in twips, read at opening and written on closing
        QString chaveLargura;
        int alturaOmissao = 8000;
        int larguraOmissao = 10000;
        QStringList cabecalhos; // from column 0
        std::vector<double> larguras; // fractions of the grid's width, from column 0
        int alturaCabecalho = 500;
        bool soma = false;            // a one-column selection over several rows shows its sum
        std::function<Ordenacao(int)> ordenacao; // empty: no header-click sort
        int procuraPrimeira = 2;
        int procuraUltima = 0;
        bool caixaFiltro = false;     // a key typed in the grid opens the filter box
    };

    // The texts of a long list's rows from column 1, kept as the grid keeps its columns: every
    // row's text of a column one after the other in one buffer, row r's from its start to the next
    // one's. A long list keeps a few allocations, not one per cell.
    class TextosColunas
    {
    public:
        explicit TextosColunas(int colunas) : m_textos(std::size_t(colunas)), m_inicios(std::size_t(colunas), std::vector<quint32>(1, 0)) {}
        // Column c's buffer, which the row being written adds its text to.
        QString &operator[](int c) { return m_textos[std::size_t(c)]; }
        // The row written is whole.
        void fechaLinha();
        // The row being written is dropped.
        void desfazLinha();
        std::size_t linhas() const { return m_inicios.front().size() - 1; }
        int colunas() const { return int(m_textos.size()); }
        QStringView texto(std::size_t linha, int c) const;

    private:
        std::vector<QString> m_textos;
        std::vector<std::vector<quint32>> m_inicios;
    };

    JanelaListaComercial(const QString &formName, Registo registo, QWidget *parent = nullptr);

    // The 21 columns of a register of parties (suppliers, clients): the code and name headed as
    // given, the register's fields, then credit, debit and balance each beside its plain form;
    // the header click sorts an amount by its plain neighbour, largest first.
    static QStringList CabecalhosParte(const QString &codigo, const QString &nome);
    static std::function<Ordenacao(int)> OrdenacaoParte();
    // The 20 columns of a list of documents (supplier or client invoices): the date sorts by its
    // day number, newest first, and each amount by its plain neighbour, largest first.
    static std::function<Ordenacao(int)> OrdenacaoDocumentos();
    // A column of texts and numbers as it reads: ascending, then numbers largest first.
    static Ordenacao OrdenacaoSimples(int coluna);
    static const std::vector<double> &LargurasRegistoParte();

    CommandB *Ok = nullptr;
    QLineEdit *Text1 = nullptr;

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();
    void Ok_Click();

    // The grid's rows read again; filtro is the filter box's text in capitals (empty: none).
    virtual void Carrega(const QString &filtro) = 0;
    // A key typed in the filter box: the rows read again by default; a list that keeps its last
    // read rows narrows them instead.
    virtual void Filtra(const QString &filtro) { Carrega(filtro); }
    // The filter in force, as the box stood before the last key.
    const QString &filtro() const { return m_filtro; }

    // Sorts on a click of header column c as the record says: the first order, or the second
    // when the same column was last sorted in its first order.
    void OrdenaCabecalho(int c);
    Ordem ultimaOrdem() const { return m_ultimaOrdem; }
    // The places texts take in that order, stable: equal ones keep the order they stand in.
    static std::vector<std::size_t> listaOrdem(const std::vector<QString> &textos, Ordem ordem);

    // The filter box opened by a key typed in the grid (Backspace and F3 open it empty).
    void AbreFiltro(int KeyCode);
    // A key pressed in the filter box: the list reloads with the text as it stands before the key.
    void Text1_KeyDown(int KeyCode);

    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_SelChange() override;
    void MSFG_MouseUp(int Button, int Shift, double x, double y) override;

protected:
    // Lays out the strip: esquerda at the left, Ok at the right.
    void DispoeBotoes(std::initializer_list<QWidget *> esquerda);
    // The frame's opening: size, headers, first load.
    void AbreLista();
    void Form_Resize() override;
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;
    // Column widths as fractions of the grid's width from column 0, for a list whose columns
    // follow the view chosen (the record's widths are the opening view's).
    void AplicaLarguras(const std::vector<double> &partes);
    // A command whose window comes later: disabled, its tip saying so, until the form registers.
    static void DisponivelSeRegistada(CommandB *botao, const QString &forma);
    // A supplier's payment (a new one, dated today) or account, modal; legenda, when given, is
    // the caption the window takes after loading.
    static void AbreDoFornecedor(const QString &forma, qint64 fornecedor, const QString &nome, bool pagamento,
                                 const QString &legenda = QString());
    // A row added at the end, carrying its record's ID.
    int AcrescentaLinha(qint64 id, const QStringList &celulas);
    // Row r, already made, filled with its record's ID and cells: a long list makes its rows at
    // once and fills them, as the grid grows a column's texts one exact size at a time.
    void PreencheLinha(int r, qint64 id, const QStringList &celulas);
    // The n rows from primeira on, just made and empty, filled as PreencheLinha fills each, a
    // column at a time: a long list refilled at every filter key writes each column in one go.
    void PreencheLinhas(int primeira, std::size_t n, const std::function<qint64(std::size_t)> &id,
                        const std::function<const QStringList &(std::size_t)> &celulas);
    // The rows from primeira on, just made and empty, filled as PreencheLinha fills each, a column
    // at a time: each column's texts written in one go.
    void PreencheLinhas(int primeira, const TextosColunas &textos, const std::function<qint64(std::size_t)> &id);
    // The selected block to the clipboard, the columns copia keeps, each followed by a tab but in
    // the selection's last column, a line a row (CR LF between rows, none at the end); aviso says
    // so first. An empty text copies nothing.
    void CopiaSelecao(const std::function<bool(int coluna)> &copia, bool aviso);
    // The text of row r, from column 1 to the last, in that colour.
    void CorDaLinha(int r, int cor);

    // A list that writes its rows from a source of its own (read a block at a time as the grid
    // shows them) sorts them without the grid's cells: it gives the text column c shows in each
    // row, in the rows' order, reading the rows not read yet for that column alone (false where
    // it cannot: the grid's cells are then sorted), and shows the same rows again in the order
    // given, each the place of a row as it stood.
    virtual bool TextosColuna(int, std::vector<QString> &) { return false; }
    virtual void MostraPorOrdem(const std::vector<std::size_t> &) {}

    const Registo m_registo;

private:
    // The grid's cells sorted on column s, their rows' colours and IDs with them.
    void OrdenaCelulas(int s, Ordem ordem);

    QString m_filtro;
    int m_ultimaColuna = 0;
    Ordem m_ultimaOrdem = Ordem(0);
    bool m_aberta = false;
};
