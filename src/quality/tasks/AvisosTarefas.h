#pragma once

#include "quality/data/EsquemaQualidade.h"

#include <exception>

class CommandB;
class QWidget;

// Tells the user why an operation on a task file failed: a table laid out otherwise names file
// and table; the others as for any firm file (read only, missing, no table).
void AvisaFalhaTarefas(const std::exception &erro, EsquemaQualidade::Ficheiro ficheiro);

// A button of the task windows, wide enough for its caption.
CommandB *BotaoTarefas(QWidget *pai, const char *nome, const QString &texto);
