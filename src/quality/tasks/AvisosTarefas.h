#pragma once

#include "quality/data/QualitySchema.h"

#include <exception>

class CommandB;
class QLineEdit;
class QWidget;

// Tells the user why an operation on a task file failed: a table laid out otherwise names file
// and table; the others as for any firm file (read only, missing, no table).
void AvisaFalhaTarefas(const std::exception &erro, QualitySchema::Ficheiro ficheiro);

// A button of the task windows, wide enough for its caption.
CommandB *BotaoTarefas(QWidget *pai, const char *nome, const QString &texto);

// A day-first date box of the quality windows: its calendar drops under it, and a text that is
// not a day is cleared on leaving it, so that nothing half-read is ever saved.
void LigaCaixaData(QLineEdit *caixa, QWidget *janela);
