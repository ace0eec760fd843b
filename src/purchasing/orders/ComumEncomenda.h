#pragma once

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class ChildWindow;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// What the order windows of a comparison map and the register share: their text-table entries,
// the refusal on a locked budget, and the way they open each other, by name and modally.
namespace ComumEncomenda {

constexpr int TextoBloqueado = 506;
constexpr int BaseDadosSoLeitura = 5873;

// Tells the user that the open budget is locked and answers true; false, silently, when it is not.
bool RecusaOrcamentoBloqueado();

// Opens a registered window modally, lets prepara set its members first, and closes it
// afterwards. False when the window is not available.
bool JanelaModal(const QString &nome, const std::function<void(ChildWindow &)> &prepara = {});

// The boxes of an order's items ne1 … ne9, named Text1 … Text9: lines for the works, the supply,
// the proposal, the date and the person responsible, blocks for the rest.
QLineEdit *CaixaLinha(QWidget *pai, const char *nome);
void CriaCaixas(QWidget *pai, QLineEdit *&t1, QLineEdit *&t2, QPlainTextEdit *&t3, QLineEdit *&t4, QPlainTextEdit *&t5,
                QPlainTextEdit *&t6, QPlainTextEdit *&t7, QLineEdit *&t8, QLineEdit *&t9);

// Each item's field (ne1 … ne9) with its box Text1 … Text9 of the window pai: what a refusal
// names by the caption beside the box.
std::vector<std::pair<QString, const QWidget *>> CaixasDosItens(const QWidget &pai);

// The text of an order's box, a line box or a block whose lines are kept joined by CR LF, as the
// templates hold them; and the other way.
QString TextoCaixa(const QWidget *caixa);
void DefineCaixa(QWidget *caixa, const QString &texto);

// The user's name and e-mail that the orders carry, from the settings; each is asked once, when
// the settings lack it. Gives them in that order. Where the firm's store of them cannot be read
// (its server turned the login away), says why and asks nothing: both empty.
std::pair<QString, QString> PedeUtilizador();

// Whether the kind of the map's order is chosen, asking it through the chooser when it is not.
// Throws the database layer's error when the map's row cannot be read.
bool TipoEscolhido(qint64 mapa);

} // namespace ComumEncomenda

