/*
 * Edits one line of text through a caret and an anchor, the two ends of the selection. Typing and
 * erasing both build a new string in ReplaceSelection and hand it to SetText, which compares,
 * stores and reports it. BeginEdit and EndEdit bracket a session and keep the UI event system's
 * record of the edited input in step; typing, erasing and keys do nothing outside one.
 */
#include "platform/ui/TextInput.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/fields/FieldTable.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/Utf8Text.h"

namespace tf {

const FieldTable& TextInput::Fields() {
    static const FieldTable table = FieldTable::Extend<TextInput, UIControl>(
        Field("text", &TextInput::text_), Field("characterLimit", &TextInput::characterLimit),
        Field("onValueChanged", &TextInput::onValueChanged),
        Field("onEndEdit", &TextInput::onEndEdit));
    return table;
}

void TextInput::SetText(std::string text) {
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    // The caret must be valid for the new text before listeners run, since they may read it.
    ClampCaret();
    onValueChanged.Invoke();
    valueChanged.Invoke(text_);
}

void TextInput::SetTextWithoutNotify(std::string text) {
    text_ = std::move(text);
    ClampCaret();
}

// Text set from outside may leave the caret past its end or inside a character: fall back to
// the end, so typing never splits a character.
void TextInput::ClampCaret() {
    // One bad offset resets both, so no selection survives with only one end corrected.
    if (!Utf8Text::IsBoundary(text_, caret_) || !Utf8Text::IsBoundary(text_, anchor_)) {
        caret_ = anchor_ = text_.size();
    }
}

void TextInput::BeginEdit() {
    if (editing_ || !Operable()) {
        return;
    }
    // Ends any other input's edit first, so its end is reported before this one starts.
    GetEngine().System<UIEventSystem>().BeginEditing(*this);
    editing_ = true;
    textAtBegin_ = text_;
    // Anchor at the start and caret at the end select the whole text.
    anchor_ = 0;
    caret_ = text_.size();
}

void TextInput::EndEdit() {
    if (!editing_) {
        return;
    }
    // Cleared before anything is called, so a listener that calls EndEdit again returns at once
    // and the end is reported once.
    editing_ = false;
    anchor_ = caret_;
    if (HasObject()) {
        GetEngine().System<UIEventSystem>().StopEditing(*this);
    }
    onEndEdit.Invoke();
    endEdit.Invoke(text_);
}

void TextInput::CancelEdit() {
    if (!editing_) {
        return;
    }
    // Restoring comes before ending, so listeners hear of the text change first and the end-edit
    // event carries the restored text.
    SetText(textAtBegin_);
    caret_ = anchor_ = text_.size();
    EndEdit();
}

std::size_t TextInput::Room() const {
    if (characterLimit <= 0) {
        return std::string::npos;
    }
    const auto limit = static_cast<std::size_t>(characterLimit);
    const std::string_view selected(text_.data() + SelectionStart(),
                                    SelectionEnd() - SelectionStart());
    // The selection is about to be replaced, so it does not count: with a limit of 5, "hello" and
    // two characters selected, 3 are kept and 2 may be typed.
    const std::size_t kept = Utf8Text::Length(text_) - Utf8Text::Length(selected);
    return kept < limit ? limit - kept : 0;
}

void TextInput::ReplaceSelection(std::string_view with) {
    const std::size_t start = SelectionStart();
    std::string changed = text_;
    changed.replace(start, SelectionEnd() - start, with);
    // Set before SetText, whose clamping checks these offsets against the new text, and so that
    // the selection collapses even when the replacement leaves the text equal.
    caret_ = anchor_ = start + with.size();
    SetText(std::move(changed));
}

void TextInput::Type(std::string_view utf8) {
    if (!Typing()) {
        return;
    }
    const std::string typed = Utf8Text::Clean(utf8);
    const std::string_view fits = Utf8Text::Prefix(typed, Room());
    if (!fits.empty() || HasSelection()) {
        ReplaceSelection(fits);
    }
}

void TextInput::EraseLast() {
    EraseToward(&Utf8Text::PreviousBoundary);
}

void TextInput::EraseNext() {
    EraseToward(&Utf8Text::NextBoundary);
}

void TextInput::EraseToward(std::size_t (*boundary)(std::string_view, std::size_t)) {
    if (!Typing()) {
        return;
    }
    if (!HasSelection()) {
        // Selects the neighbouring character so that one path erases both cases. At the end of the
        // text in that direction the selection stays empty, the text comes out equal and nothing
        // is reported.
        anchor_ = boundary(text_, caret_);
    }
    ReplaceSelection({});
}

void TextInput::MoveCaret(std::size_t to, bool extend) {
    caret_ = to;
    if (!extend) {
        anchor_ = to;
    }
}

void TextInput::Press(EditKey key, bool extend) {
    if (!Typing()) {
        return;
    }
    switch (key) {
        case EditKey::Submit:
            EndEdit();
            break;
        case EditKey::Cancel:
            CancelEdit();
            break;
        case EditKey::Backspace:
            EraseLast();
            break;
        case EditKey::Delete:
            EraseNext();
            break;
        case EditKey::Left:
            // Without the selection key, a selection collapses to its start.
            MoveCaret(HasSelection() && !extend ? SelectionStart()
                                                : Utf8Text::PreviousBoundary(text_, caret_),
                      extend);
            break;
        case EditKey::Right:
            MoveCaret(
                HasSelection() && !extend ? SelectionEnd() : Utf8Text::NextBoundary(text_, caret_),
                extend);
            break;
        case EditKey::Home:
            MoveCaret(0, extend);
            break;
        case EditKey::End:
            MoveCaret(text_.size(), extend);
            break;
        case EditKey::SelectAll:
            anchor_ = 0;
            caret_ = text_.size();
            break;
        case EditKey::Restart:
            // The R key: an edited input gets it as typed text.
            break;
    }
}

void TextInput::OnDisable() {
    // Switching off ends the edit but keeps what was typed, unlike a cancel.
    EndEdit();
}

void TextInput::OnClick(PointerEvent& event) {
    (void)event;
    BeginEdit();
}

}  // namespace tf
