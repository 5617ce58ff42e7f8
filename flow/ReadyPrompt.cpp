/*
 * Writes the prompt and hint into their labels and switches the whole object on or off. A missing
 * label is skipped and the rest still shows.
 */
#include "flow/ReadyPrompt.h"

#include "platform/core/SceneObject.h"
#include "platform/fields/FieldTable.h"
#include "platform/ui/Label.h"

namespace tf {

const FieldTable& ReadyPrompt::Fields() {
    static const FieldTable table = FieldTable::Of<ReadyPrompt>(
        Field("promptLabel", &ReadyPrompt::promptLabel),
        Field("hintLabel", &ReadyPrompt::hintLabel), Field("promptText", &ReadyPrompt::promptText));
    return table;
}

void ReadyPrompt::ShowPrompt(const std::string& hint) {
    if (promptLabel.Present()) {
        promptLabel->text = promptText;
    }
    if (hintLabel.Present()) {
        // Written even when the hint is empty, so that one from an earlier call does not stay.
        hintLabel->text = hint;
    }
    Object().SetActive(true);
}

void ReadyPrompt::HidePrompt() {
    Object().SetActive(false);
}

}  // namespace tf
