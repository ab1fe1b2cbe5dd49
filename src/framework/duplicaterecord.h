#pragma once
// A save refused for a key already in the catalogue: how the windows recognise it and the
// message they answer it with.
namespace zorvaks {

class VbError;

// Error 3022, or a server's "Violation of Primary Key" (without regard to case).
bool IsDuplicateKey(const VbError &error);

// The three-line exclamation box of a duplicate; its text goes to gMessageText, its answer to
// gReturnCode.
void DuplicateRecordMessage();

} // namespace zorvaks
