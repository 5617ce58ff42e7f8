#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/content/ContentEvent.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/ValueEvent.h"

namespace tf {

class FieldTable;

// A single line of editable text. A click starts editing; typed text and erasing arrive through
// the UI event system while it edits; the submit key, a press elsewhere or switching it off end
// the edit. Every change of the text is reported once (onValueChanged, then valueChanged), the
// end of each edit once (onEndEdit, then endEdit); content-wired listeners read Text().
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

    // Typing while editing and operable; malformed bytes and control characters are left out,
    // and the text stops at the character limit.
    void Type(std::string_view utf8);
    // Erases the last character while editing and operable.
    void EraseLast();

    void OnDisable() override;
    void OnPointerDown(PointerEvent& event) override;
    void OnClick(PointerEvent& event) override;

private:
    bool Typing() const { return editing_ && Operable(); }
    // Characters that may still be typed.
    std::size_t Room() const;

    std::string text_;
    bool editing_ = false;
};

}  // namespace tf
