#include "quality/tasks/AvisosTarefas.h"

#include "common/Globais.h"
#include "common/MsgBoxCentrada.h"
#include "costcontrol/data/BaseControlo.h"

void AvisaFalhaTarefas(const std::exception &erro, QualitySchema::Ficheiro ficheiro)
{
    if (dynamic_cast<const QualitySchema::FormatoInvalido *>(&erro)) {
        MsgBoxCentrada::MostraMensagem(QString::fromStdString(erro.what()), 48);
        return;
    }
    BaseControlo::AvisaFalha(erro, QualitySchema::Caminho(ficheiro, PastaControlo));
}
