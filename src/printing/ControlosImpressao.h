#pragma once

#include <QString>
#include <QWidget>

class CommandB;

// The controls of the print dialog and the notes editors, made with their caption and their
// control name, by which the reports and the tests find them.
namespace ControlosImpressao {

template <class Controlo>
Controlo *Cria(const QString &legenda, const char *nome, QWidget *pai)
{
    auto *controlo = new Controlo(legenda, pai);
    controlo->setObjectName(QString::fromLatin1(nome));
    return controlo;
}

CommandB *Botao(const QString &legenda, const char *nome, QWidget *pai);

} // namespace ControlosImpressao
