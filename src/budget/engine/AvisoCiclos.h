#pragma once

#include "budget/engine/MotorPrecos.h"

#include <QString>

#include <vector>

// The message that tells the user of loops stored in the sub-activity links: each loop's
// activities and the link its prices leave out.
QString TextoAvisoCiclos(const std::vector<MotorPrecos::Ciclo> &ciclos);
