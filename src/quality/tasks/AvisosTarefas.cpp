/*
 * Turns a failure on a task file into the warning the user sees, and makes the buttons the task
 * windows share.
 */
#include "quality/tasks/AvisosTarefas.h"

#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "costcontrol/AvisosControlo.h"

void AvisaFalhaTarefas(const std::exception &erro, EsquemaQualidade::Ficheiro ficheiro)
{
    // The pointer form of the cast gives null for an error of another type, which then goes on to
    // the general warning with the file's path.
    if (dynamic_cast<const EsquemaQualidade::FormatoInvalido *>(&erro)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::CausaTraduzida(erro), MsgBoxCentrada::Aviso);
        return;
    }
    BaseControlo::AvisaFalha(erro, EsquemaQualidade::Caminho(ficheiro, PastaControlo));
}

CommandB *BotaoTarefas(QWidget *pai, const char *nome, const QString &texto)
{
    CommandB::Propriedades p;
    p.Caption = texto;
    auto *b = new CommandB(p, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(texto) + 24);
    return b;
}
