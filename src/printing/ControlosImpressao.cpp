#include "printing/ControlosImpressao.h"

#include "common/CommandB.h"

namespace ControlosImpressao {

CommandB *Botao(const QString &legenda, const char *nome, QWidget *pai)
{
    CommandB::Propriedades p;
    p.Caption = legenda;
    // A caption on the dialog's own grey would read as a label.
    p.FaceEstilo = true;
    auto *botao = new CommandB(p, pai);
    botao->setObjectName(QString::fromLatin1(nome));
    return botao;
}

} // namespace ControlosImpressao
