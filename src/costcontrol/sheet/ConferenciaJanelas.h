#pragma once

#include "costcontrol/sheet/ListaObra.h"

#include <QString>

#include <optional>
#include <span>

class QWidget;
namespace ui {
class FlexGrid;
}

// What the documents window and the awaiting-check window share: the check dialog's question,
// the scanned PDF's opening, the selection sum and the remembered size.
namespace ConferenciaJanelas {

struct Resposta
{
    bool conferida = false;
    QString observacao;
    int estado = 0; // as the dialog answers it
};

// Asks the check dialog; nothing when the user cancelled (Esc, the close box) or it is not part
// of the program.
std::optional<Resposta> Pergunta(bool jaConferida, const QString &observacao);

// Opens the scanned PDF of document numero, or the folder of scanned documents when it has none;
// the user is told when neither can be opened.
void AbrePdf(const QString &pastaControlo, qint64 numero);

// The sum of a selection of several rows in one column, in the main window's label; any other
// selection hides it.
void MostraSoma(const ui::FlexGrid &grelha);

// The window's size as last closed ("<chave>H", "<chave>W" in twips), within the screen.
void RestauraTamanho(QWidget &janela, const QString &chave, int larguraPadrao, int alturaPadrao);
void GravaTamanho(const QWidget &janela, const QString &chave);

// A shown column is never narrower than its heading (twips).
int LarguraCabecalho(const ui::FlexGrid &grelha, const QString &cabecalho);

// A column of the two lists: its heading, its share of the grid's width (0 hides it) and its
// alignment.
struct Cabecalho
{
    int coluna;
    int texto; // the heading's entry in the text table
    double largura;
    int alinhamento = 0;
};

// The lists' columns at their shares of the grid's width, never narrower than their headings;
// the columns not named are hidden.
void LargurasColunas(ui::FlexGrid &grelha, int colunas, std::span<const Cabecalho> cabecalhos);

// The highlight of the row being checked: dark yellow, RGB(128, 128, 0).
constexpr int CorRealce = 0x008080;

// The text shown when a check is refused because it was made on paper.
QString MensagemPapel();

} // namespace ConferenciaJanelas

// A list of documents and their checks: Esc in the grid closes it, typing edits nothing, a
// selection of several rows of one column shows its sum.
class ListaConferencia : public ListaObra
{
    Q_OBJECT

public:
    using ListaObra::ListaObra;

    Q_INVOKABLE void Copiar();

protected:
    // The list loads on its first show, once.
    virtual void Form_Load() = 0;
    void showEvent(QShowEvent *evento) override;
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_KeyPress(int &KeyAscii) override;
    void MSFG_SelChange() override;

    bool m_carregada = false;
};
