#pragma once

#include "quality/data/QualitySchema.h"

#include <exception>

// Tells the user why an operation on a task file failed: a table laid out otherwise names file
// and table; the others as for any firm file (read only, missing, no table).
void AvisaFalhaTarefas(const std::exception &erro, QualitySchema::Ficheiro ficheiro);
