#pragma once

// The firm's monthly figures' former name, kept for the firm indicators still written against it
// until they take the new one; then this goes.

#include "indicators/data/MesesFirma.h"

namespace FirmMonths = MesesFirma;
