#pragma once

#include "platform/db/Doors.h"

// The door of a test's own writes: the rows it stores to set a case up, or the change another
// user makes meanwhile that the case plays. Never the door of the code under test.
inline db::Replacement fixtureDoor()
{
    return db::Replacement::creator("a test's fixture");
}
