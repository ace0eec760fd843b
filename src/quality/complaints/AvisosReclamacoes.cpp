#include "quality/complaints/AvisosReclamacoes.h"

#include "common/Globais.h"
#include "costcontrol/AvisosControlo.h"
#include "quality/data/QualitySchema.h"

void AvisaFalhaReclamacoes(const std::exception &erro)
{
    BaseControlo::AvisaFalha(erro, QualitySchema::Caminho(QualitySchema::Ficheiro::Reclamacoes, PastaControlo));
}
