#pragma once

namespace tf {

// The keys a text input being edited understands. Submit ends the edit keeping the text, Cancel
// ends it putting back the text it began with; the arrows, Home and End move the caret (with
// the selection held, they stretch it). When no input is being edited the game hears them:
// Cancel (Escape, or a phone's back key) pauses, Submit presses an end screen's button and
// Restart (R, which an edited input takes as typed text instead) restarts the level.
enum class EditKey {
    Submit,
    Cancel,
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    SelectAll,
    Restart
};

}  // namespace tf
