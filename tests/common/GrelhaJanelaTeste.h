#pragma once

#include "common/grid/JanelaGrelha.h"
#include "common/JanelaPrincipal.h"
#include "platform/ui/FlexGrid.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

#include <tuple>
#include <vector>

// An editor window as the grid windows are built: MSFG with a heading row and an ID column,
// columns 1 to 3 editable. By default a commit writes the grid and records what it wrote; bound
// to the open budget, it writes the typed text into Artigos (column 1 Descricao, column 2
// Quantidade) through a recordset, recording an undo step first, and reads its grid from there.
class frmGrelhaTeste final : public JanelaGrelha
{
    Q_OBJECT

public:
    explicit frmGrelhaTeste(int linhas = 10);

    struct Gravacao
    {
        int linha;
        int coluna;
        QString texto;
        bool operator==(const Gravacao &) const = default;
    };
    std::vector<Gravacao> gravadas;
    int rodas = 0;
    int actualizacoes = 0;
    bool ligadaAoOrcamento = false;

    // Reads Artigos of the open budget into the grid, one article a row.
    Q_INVOKABLE void Actualizar();

    void defineColunasEditaveis(int primeira, int ultima, int extra1 = 0, int extra2 = 0);
    void defineComprimentos(std::vector<int> comprimentos) { ComprimentoMaximo = std::move(comprimentos); }
    using JanelaGrelha::LimitaColuna;
    void defineGravacao(JanelaGrelha::Gravacao modo, int colunaTodas = -1)
    {
        ModoGravacao = modo;
        ColunaTodasLinhas = colunaTodas;
    }
    void MouseWheel(int keys, int rotation, int x, int y) override;

protected:
    bool GravaCelula(int linha, int coluna, const QString &texto) override;
    void Form_Resize() override;
};

// The main window's services as a test sees them: the active window it is told, the calls it
// gets.
class JanelaPrincipalGravada : public JanelaPrincipal::ServicosJanelaPrincipal
{
public:
    JanelaPrincipalGravada() { JanelaPrincipal::Regista(this); }
    ~JanelaPrincipalGravada() override { JanelaPrincipal::Regista(nullptr); }

    QWidget *activa = nullptr;
    QMap<QString, bool> activos;
    QMap<QString, QString> dicas;
    int tabs = 0;

    void ActivaBotao(const QString &chave, bool activo) override { activos[chave] = activo; }
    void DefineDicaBotao(const QString &chave, const QString &dica) override { dicas[chave] = dica; }
    QWidget *FormActivo() const override { return activa; }
    void MDITabs() override { ++tabs; }
};

// Real input, sent as the window system sends it.
namespace grelhateste {

// Shows the window on its own, active, so that the focus moves as it does for the user.
void mostra(QWidget &janela);
// A key press and release to the widget that has the focus (or to alvo).
void tecla(Qt::Key key, Qt::KeyboardModifiers modificadores = Qt::NoModifier, const QString &texto = {},
           QWidget *alvo = nullptr);
// Types a character (its key and its text).
void escreve(QChar caracter, QWidget *alvo = nullptr);
// Lets queued work (the commit after a focus change) run.
void processa();
// Mouse press and release on a grid cell.
void clicaCelula(ui::FlexGrid &grelha, int linha, int coluna, Qt::MouseButton botao = Qt::LeftButton,
                 Qt::KeyboardModifiers modificadores = Qt::NoModifier);
// Mouse move over a cell (no button held).
void moveSobreCelula(ui::FlexGrid &grelha, int linha, int coluna);
// A wheel turn at a point of the screen, delivered to the widget under it in the window.
void roda(QWidget &alvo, const QPoint &pontoLocal, int rotacao);

} // namespace grelhateste
