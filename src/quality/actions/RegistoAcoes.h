#pragma once

#include "common/grid/JanelaGrelha.h"
#include "quality/data/ModeloRegistoAcoes.h"

#include <memory>

class CommandB;

// The grid of an action file under its section bands (row 0, merged) and column titles (row 1),
// one case a row coloured by its progress; a double-click opens the case in the record editor,
// "Inserir" a new one, and "Eliminar" deletes the current case for users with the right. The
// register writes no field itself. A file that cannot be opened leaves the grid empty and every
// write off, after a message naming it.
class RegistoAcoes : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(QString processo MEMBER processo)

public:
    QString processo;

    CommandB *Inserir = nullptr;
    CommandB *Eliminar = nullptr;
    CommandB *Ok = nullptr;

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();
    void Inserir_Click();
    void Eliminar_Click();
    void MSFG_DblClick() override;

    // The rows shown, in grid order (row r is linhas()[r - 2]).
    const std::vector<ModeloRegistoAcoes::Linha> &linhas() const { return m_linhas; }
    bool aberta() const { return m_aberta; }

protected:
    RegistoAcoes(const QString &forma, EsquemaQualidade::Ficheiro ficheiro, ModeloRegistoAcoes::Regras regras, int colunas,
                 const QString &textoInserir, const QString &textoEliminar, QWidget *parent);

    // What the window is: its rows, bands and titles, the text of a row's cells, the colours of
    // its headers, its column shares and its editor.
    virtual DadosAcoes::Plano Plano() const = 0;
    virtual QStringList Bandas() const = 0;
    virtual QStringList Titulos() const = 0;
    virtual void PreencheLinha(int r, const ModeloRegistoAcoes::Linha &l) = 0;
    virtual void FormataCabecalho() = 0;
    virtual std::vector<double> Larguras() const = 0;
    virtual QString Editor() const = 0;
    // Asked at every opening of a case; the default opens for everyone.
    virtual bool PodeAbrir() const { return true; }
    // Once, with the file opened for the first load.
    virtual void Abertura(DadosAcoes::Acoes &) {}
    // After every load, with the number of rows read.
    virtual void Carregado(int) {}
    virtual void Inicia() {}
    // The settings the window's size is kept under when it closes (height, width).
    virtual std::pair<QString, QString> ChavesTamanho() const = 0;

    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void Form_Resize() override;
    void PintaCabecalho(int primeira, int ultima, int fundo, bool todasLinhas = false);
    static QString TextoData(const QDate &d, bool marcaSemData);
    // The state code and the load position as the sort key the grid shows.
    static QString Chave(int codigo, int posicao);

    EsquemaQualidade::Ficheiro m_ficheiro;
    ModeloRegistoAcoes::Regras m_regras;

private:
    void Form_Load();
    void CarregaFlexGrid();
    void AbrirRegisto(bool novo);

    bool m_iniciada = false;
    bool m_aberta = false;
    std::vector<ModeloRegistoAcoes::Linha> m_linhas;
};
