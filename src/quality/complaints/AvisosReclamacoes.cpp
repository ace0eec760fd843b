/*
 * Passes a failure on to the shared warning, adding the path of the complaints file under
 * PastaControlo.
 */
#include "quality/complaints/AvisosReclamacoes.h"

#include "common/Globais.h"
#include "costcontrol/AvisosControlo.h"
#include "quality/data/EsquemaQualidade.h"

void AvisaFalhaReclamacoes(const std::exception &erro)
{
    BaseControlo::AvisaFalha(erro, EsquemaQualidade::Caminho(EsquemaQualidade::Ficheiro::Reclamacoes, PastaControlo));
}
