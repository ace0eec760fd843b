#pragma once

// The awarded-works backlog's former name, kept for the two files still written against it (the
// works' monthly indicators and the firm indicators) until they take the new one; then this goes.

#include "tenders/data/ObrasAdjudicadas.h"

using AwardedWorksStore = ObrasAdjudicadas;
