#pragma once

#include <exception>

// Tells the user that the complaints file could not be read or written, naming it.
void AvisaFalhaReclamacoes(const std::exception &erro);
