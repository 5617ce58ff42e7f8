/*
 * Checks the stored mute choice, the cooldown of sound cues and the entrance animation of a
 * screen. A mute choice travels from the toggle through OnToggled into the preferences store and
 * the audio system, and a second engine on the same store stands in for the next session. The
 * intro tests build a hidden screen, activate it and follow its colours, position and font size as
 * time is stepped.
 */
#include <gtest/gtest.h>

#include "flow/MuteToggle.h"
#include "flow/Persistence.h"
#include "flow/ScreenIntro.h"
#include "flow/SoundPreference.h"
#include "objects/SoundCue.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempDir.h"

namespace tf::testing {
namespace {

class MuteToggleTest : public SceneTest {
protected:
    void SetUp() override { Persistence::SetStore(engine, &store); }

    // Takes the engine as a parameter so that the same switch can be built in a second session.
    // The object stays inactive while it is wired, so the toggle reference is set before the
    // components first become active, and the step then lets them start.
    MuteToggle& MakeSwitch(Engine& in) {
        SceneObject& object = in.GetScene().CreateObject("Mute");
        object.SetActive(false);
        auto& toggle = object.AddComponent<Toggle>();
        auto& mute = object.AddComponent<MuteToggle>();
        mute.toggle = toggle;
        object.SetActive(true);
        in.Step(Frame);
        return mute;
    }

    TempDir dir;
    Preferences store{dir.Path()};
};

TEST_F(MuteToggleTest, MutingIsStoredAndHonouredNextTime) {
    MuteToggle& mute = MakeSwitch(engine);
    EXPECT_FALSE(mute.toggle->IsOn());
    SceneObject& cueObject = Create("Click");
    auto& cue = cueObject.AddComponent<SoundCue>();
    EXPECT_TRUE(cue.Play());

    mute.toggle->SetIsOn(true);
    mute.OnToggled();
    // The fallback of -1 tells a stored 0 or 1 from a key that was never written.
    EXPECT_EQ(store.GetInt(SoundPreference::Key, -1), 1);
    EXPECT_TRUE(engine.System<AudioSystem>().Muted());
    EXPECT_EQ(engine.System<AudioSystem>().GetMixer().Voices(), 0) << "what played stops";
    EXPECT_FALSE(cue.Play());

    // The next session starts muted, before its switch is ever shown, and the switch says so.
    Engine next;
    Persistence::SetStore(next, &store);
    // Only the store links the two engines, so a muted result here must come from the saved value.
    SoundPreference::Apply(next);
    EXPECT_TRUE(next.System<AudioSystem>().Muted());
    EXPECT_TRUE(MakeSwitch(next).toggle->IsOn());
    next.GetScene().DestroyEverything();

    mute.toggle->SetIsOn(false);
    mute.OnToggled();
    EXPECT_EQ(store.GetInt(SoundPreference::Key, -1), 0);
    EXPECT_TRUE(cue.Play());
}

TEST_F(MuteToggleTest, WithoutAStoreTheGamePlaysSound) {
    Persistence::SetStore(engine, nullptr);
    EXPECT_FALSE(SoundPreference::Muted(engine));
    SoundPreference::SetMuted(engine, true);
    // With no store there is nowhere to keep the choice, so muting has no effect, and this happens
    // without a warning.
    EXPECT_FALSE(SoundPreference::Muted(engine));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(SoundCueTest, ACueKeepsItsCooldown) {
    Engine engine;
    auto& cue = engine.GetScene().CreateObject("Dig").AddComponent<SoundCue>();
    cue.cooldown = 0.1f;
    // Room for eight voices rules out the voice limit as the reason for the refusal below.
    cue.maxVoices = 8;
    EXPECT_TRUE(cue.Play());
    EXPECT_FALSE(cue.Play()) << "a drag digs every frame but scrapes at its own rate";
    // Seven frames make about 0.117 s, clearly past the cooldown of 0.1; six would land right on
    // the boundary.
    for (int i = 0; i < 7; ++i) {
        engine.Step(1.0 / 60.0);
    }
    EXPECT_TRUE(cue.Play());
    engine.GetScene().DestroyEverything();
}

class ScreenIntroTest : public SceneTest {
protected:
    // Builds the screen hidden, so the values set here are in place as the authored look before
    // the intro first runs.
    ScreenIntroTest() {
        screen = &Create("Win");
        screen->SetActive(false);
        backdrop = &screen->AddComponent<Image>();
        backdrop->colour = Colour{0.0f, 0.2f, 0.0f, 0.8f};
        intro = &screen->AddComponent<ScreenIntro>();
        intro->duration = 0.4f;
        intro->slide = Vec2(0.0f, -100.0f);
        SceneObject& title = Create("Title", screen);
        rect = &title.AddComponent<RectTransform>();
        rect->anchoredPosition = Vec2(0.0f, 200.0f);
        label = &title.AddComponent<Label>();
        label->SetFontSize(72.0f);
        intro->title = label;
        intro->pulse = 0.1f;
    }

    SceneObject* screen = nullptr;
    Image* backdrop = nullptr;
    ScreenIntro* intro = nullptr;
    RectTransform* rect = nullptr;
    Label* label = nullptr;
};

TEST_F(ScreenIntroTest, TheScreenFadesAndSlidesInThenCheersAndIsLeftAsAuthoredWhenHidden) {
    screen->SetActive(true);
    // No step has run yet: activation alone sets the starting pose, so the finished picture never
    // flashes up first. The title starts at 200 - 100 = 100.
    EXPECT_FLOAT_EQ(backdrop->colour.a, 0.0f);
    EXPECT_FLOAT_EQ(label->colour.a, 0.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 100.0f);

    StepFrames(6);
    EXPECT_GT(backdrop->colour.a, 0.0f);
    EXPECT_LT(rect->anchoredPosition.y, 200.0f) << "still on its way";

    // Together with the six frames this passes the duration of 0.4, so every value has reached its
    // authored end.
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(backdrop->colour.a, 0.8f);
    EXPECT_FLOAT_EQ(label->colour.a, 1.0f);
    EXPECT_NEAR(rect->anchoredPosition.y, 200.0f, 1e-3f);
    StepSeconds(0.2);
    EXPECT_GT(label->FontSize(), 72.0f) << "the title cheers";

    screen->SetActive(false);
    EXPECT_FLOAT_EQ(label->FontSize(), 72.0f);
    // Hiding during the fade must restore the authored values, or the next showing would take a
    // half-faded colour and a shifted position as its goal.
    screen->SetActive(true);
    StepFrames(3);
    screen->SetActive(false);
    EXPECT_FLOAT_EQ(backdrop->colour.a, 0.8f) << "hidden half-way, left as authored";
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 200.0f);
    EXPECT_FLOAT_EQ(label->FontSize(), 72.0f);
}

}  // namespace
}  // namespace tf::testing
