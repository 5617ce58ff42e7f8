#pragma once

namespace tf {

// The keys a text input being edited understands. Submit ends the edit keeping the text, Cancel
// ends it putting back the text it began with; the arrows, Home and End move the caret (with
// the selection held, they stretch it).
enum class EditKey { Submit, Cancel, Backspace, Delete, Left, Right, Home, End, SelectAll };

}  // namespace tf
