#pragma once

// The tender register's former name, kept for the two files still written against it (the
// register window's source and the firm indicators) until they take the new one; then this goes.

#include "tenders/data/RegistoOrcamentos.h"

namespace TenderStore = RegistoOrcamentos;
