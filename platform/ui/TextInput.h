#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/content/ContentEvent.h"
#include "platform/ui/EditKey.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/ValueEvent.h"

namespace tf {

class FieldTable;

// A single line of editable text with a caret and a selection. A click starts editing with the
// whole text selected, so typing replaces it; typed text and keys arrive through the UI event
// system while it edits; the submit key, a press elsewhere or switching it off end the edit,
// the cancel key ends it with the text it began with. Every change of the text is reported once
// (onValueChanged, then valueChanged), the end of each edit once (onEndEdit, then endEdit);
// content-wired listeners read Text(). Caret and selection are byte offsets on character
// boundaries.
class TextInput final : public UIControl, public PointerDownHandler, public ClickHandler {
public:
    static const FieldTable& Fields();

    // Most characters the text may hold; 0 or less for no limit.
    int characterLimit = 0;
    ContentEvent onValueChanged;
    ContentEvent onEndEdit;
    ValueEvent<std::string> valueChanged;
    ValueEvent<std::string> endEdit;

    const std::string& Text() const { return text_; }
    // Reports the change when the text differs. Code may set any text, limit aside.
    void SetText(std::string text);
    // For filling the control from code (a tuning row's start value).
    void SetTextWithoutNotify(std::string text);

    bool IsEditing() const { return editing_; }
    // Takes the keyboard: the UI event system ends any other edit and sends typing here.
    void BeginEdit();
    // Reports the end of the edit; nothing when not editing.
    void EndEdit();
    // Puts back the text the edit began with (a change, when it differs), then ends the edit.
    void CancelEdit();

    std::size_t Caret() const { return caret_; }
    std::size_t SelectionStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
    std::size_t SelectionEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
    bool HasSelection() const { return anchor_ != caret_; }

    // Typing while editing and operable: replaces the selection, or goes in at the caret.
    // Malformed bytes and control characters are left out, and the text stops at the character
    // limit.
    void Type(std::string_view utf8);
    // Erases the selection, or the character before the caret, while editing and operable.
    void EraseLast();
    // Erases the selection, or the character after the caret.
    void EraseNext();
    // A key while editing; `extend` (the selection key held) stretches the selection with the
    // caret's moves.
    void Press(EditKey key, bool extend = false);

    void OnDisable() override;
    // Takes the press so it does not reach what lies beneath.
    void OnPointerDown(PointerEvent&) override {}
    void OnClick(PointerEvent& event) override;

private:
    bool Typing() const { return editing_ && Operable(); }
    // Characters that may still be typed in place of the selection.
    std::size_t Room() const;
    void MoveCaret(std::size_t to, bool extend);
    // Replaces the selection by `with`, leaving the caret after it.
    void ReplaceSelection(std::string_view with);
    // Erases the selection, or the character between the caret and the boundary next to it.
    void EraseToward(std::size_t (*boundary)(std::string_view text, std::size_t at));
    void ClampCaret();

    std::string text_;
    std::string textAtBegin_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    bool editing_ = false;
};

}  // namespace tf
