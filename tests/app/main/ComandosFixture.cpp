// Gives the recording window of the command tests its meta-object.
#include "app/main/ComandosFixture.h"
