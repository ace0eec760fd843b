#include "platform/db/Doors.h"

// Out of line on purpose: each door is a call of its own in the compiled code.

namespace db {

WriteDoor WriteDoor::sharedSave() { return WriteDoor(Kind::SharedSave, ""); }

NewRecord::NewRecord() : WriteDoor(Kind::NewRecord, "") {}

ConfirmedDelete::ConfirmedDelete(QString key) : WriteDoor(Kind::ConfirmedDelete, "", std::move(key)) {}

Replacement Replacement::batch(const char *why) { return Replacement(Kind::UserBatch, why); }
Replacement Replacement::upkeep(const char *why) { return Replacement(Kind::Upkeep, why); }
Replacement Replacement::creator(const char *why) { return Replacement(Kind::Creator, why); }
Replacement Replacement::schemaUpgrade(const char *why) { return Replacement(Kind::SchemaUpgrade, why); }
Replacement Replacement::scratch(const char *why) { return Replacement(Kind::Scratch, why); }

} // namespace db
