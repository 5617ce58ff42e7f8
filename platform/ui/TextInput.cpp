#include "platform/ui/TextInput.h"

#include <utility>

#include "platform/content/FieldTable.h"
#include "platform/core/Engine.h"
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
    onValueChanged.Invoke();
    valueChanged.Invoke(text_);
}

void TextInput::SetTextWithoutNotify(std::string text) {
    text_ = std::move(text);
}

void TextInput::BeginEdit() {
    if (editing_ || !Operable()) {
        return;
    }
    GetEngine().System<UIEventSystem>().BeginEditing(*this);
    editing_ = true;
}

void TextInput::EndEdit() {
    if (!editing_) {
        return;
    }
    editing_ = false;
    if (HasObject()) {
        GetEngine().System<UIEventSystem>().StopEditing(*this);
    }
    onEndEdit.Invoke();
    endEdit.Invoke(text_);
}

std::size_t TextInput::Room() const {
    if (characterLimit <= 0) {
        return std::string::npos;
    }
    const auto limit = static_cast<std::size_t>(characterLimit);
    const std::size_t held = Utf8Text::Length(text_);
    return held < limit ? limit - held : 0;
}

void TextInput::Type(std::string_view utf8) {
    if (Typing()) {
        const std::string typed = Utf8Text::Clean(utf8);
        SetText(text_ + std::string(Utf8Text::Prefix(typed, Room())));
    }
}

void TextInput::EraseLast() {
    if (Typing()) {
        std::string shorter = text_;
        Utf8Text::RemoveLast(shorter);
        SetText(std::move(shorter));
    }
}

void TextInput::OnDisable() {
    EndEdit();
}

void TextInput::OnPointerDown(PointerEvent& event) {
    (void)event;
}

void TextInput::OnClick(PointerEvent& event) {
    (void)event;
    BeginEdit();
}

}  // namespace tf
