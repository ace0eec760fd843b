#pragma once

#include <QString>

#include <array>
#include <utility>

class QGridLayout;
class QLineEdit;
class QWidget;

// The four e-mail contacts of a supplier's detail, each address beside its contact's name, and
// the telephone below them, as both supplier editors lay them out.
using CaixaContacto = std::pair<QString, QLineEdit *>;
QGridLayout *GrelhaContactos(QWidget *janela, const std::array<CaixaContacto, 4> &emails, const std::array<CaixaContacto, 4> &nomes,
                             QLineEdit *telefone);
// The caption of text number texto as a message names the box it stands beside: translated,
// without its closing colon.
QString RotuloCaixa(int texto);
