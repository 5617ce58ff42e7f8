/*
 * Keeps the stored sound preference, the audio system and the toggle in step. Awake copies the
 * stored value to the other two, and OnToggled carries the toggle's value back.
 */
#include "flow/MuteToggle.h"

#include "flow/SoundPreference.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/fields/FieldTable.h"
#include "platform/ui/Toggle.h"

namespace tf {

const FieldTable& MuteToggle::Fields() {
    using M = MuteToggle;
    static const FieldTable table =
        FieldTable::Of<M>(Field("toggle", &M::toggle), Method("OnToggled", &M::OnToggled));
    return table;
}

void MuteToggle::Awake() {
    const bool muted = SoundPreference::Muted(GetEngine());
    if (toggle.Present()) {
        // A notification would run OnToggled and store the value just read.
        toggle->SetIsOnWithoutNotify(muted);
    }
    // Applied even when there is no toggle to show it.
    GetEngine().System<AudioSystem>().SetMuted(muted);
}

void MuteToggle::OnToggled() {
    if (!toggle.Present()) {
        return;
    }
    SoundPreference::SetMuted(GetEngine(), toggle->IsOn());
    GetEngine().System<AudioSystem>().SetMuted(toggle->IsOn());
}

}  // namespace tf
