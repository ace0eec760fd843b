#pragma once

// The outside program's postings' former name, kept for the works' monthly indicators still
// written against it until they take the new one; then this goes.

#include "costcontrol/data/LancamentosLedgora.h"

namespace PostingsLedgora = LancamentosLedgora;
