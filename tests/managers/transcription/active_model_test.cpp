/*
 * Runs ActiveModel over the fixture's scripted library and checks what a switch or a delete leaves
 * behind. Each test acts through `active`, then compares the stored settings with the model that
 * the transcription manager holds. The settings and the manager are shared by reference, so a
 * change made through `active` shows in both at once.
 */
#include "managers/active_model.h"

#include "transcription_fixture.h"

namespace quenlix::testing {
namespace {

using ::testing::ElementsAre;

class ActiveModelTest : public TranscriptionTest {
protected:
    std::pair<std::string, bool> selection_and_onboarding() const {
        const AppSettings record = settings.get_settings();
        return {record.selected_model, record.onboarding_completed};
    }

    // The state that the fixture starts from: "first" is selected and onboarding is not completed.
    const std::pair<std::string, bool> untouched{"first", false};
    const std::pair<std::string, bool> switched{"second", true};
    ActiveModel active{*models.manager, manager, settings, models.events};
};

TEST_F(ActiveModelTest, ASwitchSelectsLoadsAndKeepsOtherLoadsOut) {
    // The listener runs in the middle of the switch. It finds the new selection already stored,
    // and a nested switch is refused because the outer one still holds the loading slot.
    models.events.listen("model-state-changed", [this](const Event&) {
        EXPECT_EQ(selection_and_onboarding(), switched);
        EXPECT_EQ(error_of(active.switch_active_model("first")), "Model load already in progress");
    });
    must(active.switch_active_model("second"));
    EXPECT_EQ(manager.current_model_id(), "second");
    EXPECT_EQ(selection_and_onboarding(), switched);
}

TEST_F(ActiveModelTest, ASwitchThatFailsLeavesTheSettingsAsTheyWere) {
    // The file goes after the registry has scanned it, so "second" still counts as downloaded and
    // fails later than "small" does.
    fs::remove(models.folder / "models/second.bin");
    EXPECT_EQ(error_of(active.switch_active_model("none")), "Model not found: none");
    EXPECT_EQ(error_of(active.switch_active_model("small")), "Model not downloaded: small");
    EXPECT_EQ(error_of(active.switch_active_model("second")), "Complete model file not found: second");
    EXPECT_EQ(selection_and_onboarding(), untouched);
    // The loading slot is free again, so none of the failed switches kept it.
    EXPECT_TRUE(manager.try_start_loading());
}

TEST_F(ActiveModelTest, NothingIsLoadedForAUserWhoUnloadsImmediately) {
    settings.set(&AppSettings::model_unload_timeout, ModelUnloadTimeout::Immediately);
    must(active.switch_active_model("second"));
    EXPECT_EQ(selection_and_onboarding(), switched);
    // The selection event is the only one: no loading event follows it.
    EXPECT_THAT(state_events(), ElementsAre("selection_changed second Second"));
}

TEST_F(ActiveModelTest, OnlyDeletingTheSelectedModelUnloadsAndDeselects) {
    must(manager.load_model("first"));
    must(active.delete_model("second"));
    EXPECT_TRUE(manager.is_model_loaded());
    EXPECT_EQ(selection_and_onboarding(), untouched);

    must(active.delete_model("first"));
    EXPECT_FALSE(manager.is_model_loaded());
    EXPECT_EQ(settings.get_settings().selected_model, "");
}

}  // namespace
}  // namespace quenlix::testing
