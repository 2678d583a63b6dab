#include "paste_tx/text_delivery.h"

#include <future>

#include <gtest/gtest.h>

#include "fake_desktop.h"
#include "paste_tx/input_simulator_state.h"
#include "support/captured_log.h"
#include "support/eventually.h"
#include "support/fake_clock.h"
#include "support/results.h"
#include "support/test_settings.h"

namespace quenlix::testing {
namespace {

using enum PasteMethod;

enum class Simulator { Initialized, Missing };

/// Lets the time pass at once, and may write each wait into the journal.
class JournalClock final : public Clock {
public:
    explicit JournalClock(Journal& journal) : journal_(journal) {}

    std::atomic<bool> records_waits = false;

    Instant now() const override { return time_.now(); }
    WallTime wall_time() const override { return time_.wall_time(); }

    bool wait_until(std::condition_variable_any&, std::unique_lock<std::mutex>&, Instant deadline, std::stop_token,
                    const std::function<bool()>& ready) const override {
        if (const Duration left = deadline - now(); left > Duration{}) {
            if (records_waits) journal_.record_wait(left);
            time_.advance(left);
        }
        return ready();
    }

private:
    Journal& journal_;
    mutable FakeClock time_;
};

struct Rig {
    explicit Rig(const std::function<void(AppSettings&)>& configure, Simulator simulator = Simulator::Initialized) {
        settings.update([&](AppSettings& record) {
            record.paste_delay_ms = record.paste_delay_after_ms = 0;
            configure(record);
        });
        if (simulator == Simulator::Initialized) must(input.initialize());
    }

    void let_the_target_read() {
        journal.after_step = [this](const std::string& step) {
            if (step == "+V" || step == "+Insert") clipboard.read_published();
        };
    }

    std::string steps_once(std::string_view last) {
        EXPECT_TRUE(eventually([&] { return journal.text().ends_with(last); }));
        return journal.text();
    }

    CapturedLog log;
    TestSettings settings;
    Journal journal;
    FakeClipboard clipboard{journal};
    InputSimulatorState input{[this] { return std::make_unique<FakeSimulator>(journal); }};
    JournalClock clock{journal};
    TextDelivery delivery{settings, input, clipboard, clock};
};

void defaults(AppSettings&) {}

void reliable_with_submit(AppSettings& settings) {
    settings.reliable_paste = settings.auto_submit = true;
}

TEST(TextDelivery, EachMethodIsFollowedByTheSubmitKeyAndTheCopy) {
    const std::tuple<PasteMethod, AutoSubmitKey, std::string> cases[] = {
        {CtrlV, AutoSubmitKey::Enter, "publish(hi ) +Control +V -V -Control write(old) +Return -Return write(hi )"},
        {ShiftInsert, AutoSubmitKey::CtrlEnter,
         "publish(hi ) +Shift +Insert -Insert -Shift write(old) restore-primary +Control +Return -Return -Control "
         "write(hi )"},
        {CtrlShiftV, AutoSubmitKey::Enter,
         "publish(hi ) +Control +Shift +V -V -Shift -Control write(old) +Return -Return write(hi )"},
        {Direct, AutoSubmitKey::CmdEnter, "type(hi ) +Meta +Return -Return -Meta write(hi )"},
        {None, AutoSubmitKey::Enter, "write(hi )"},
    };
    for (const auto& each : cases) {
        Rig rig([&](AppSettings& settings) {
            std::tie(settings.paste_method, settings.auto_submit_key, std::ignore) = each;
            settings.append_trailing_space = settings.auto_submit = true;
            settings.clipboard_handling = ClipboardHandling::CopyToClipboard;
        });
        rig.let_the_target_read();
        EXPECT_EQ(must(rig.delivery.paste_text("hi")), Delivery::Done);
        EXPECT_EQ(rig.journal.text(), std::get<2>(each));
    }
}

// The clipboard is given back 200 ms after the read, and not before the delay after the chord; without a read, after
// the delay or 3 s, whichever is longer, and then no submit key follows.
TEST(TextDelivery, WaitsAroundTheChordForTheReadAndBeforeTheSubmitKey) {
    const std::tuple<PasteMethod, std::uint64_t, std::uint64_t, Delivery, std::string> cases[] = {
        {CtrlV, 60, 60, Delivery::Done,
         "publish(hi) wait(60ms) +Control +V -V wait(100ms) -Control wait(100ms) write(old) wait(50ms) "
         "+Return -Return"},
        {ShiftInsert, 0, 250, Delivery::Done,
         "publish(hi) +Shift +Insert -Insert wait(100ms) -Shift wait(250ms) write(old) restore-primary wait(50ms) "
         "+Return -Return"},
        {CtrlShiftV, 5, 0, Delivery::Unread,
         "publish(hi) wait(5ms) +Control +Shift +V -V wait(100ms) -Shift -Control wait(3000ms) write(old)"},
        {CtrlV, 0, 5000, Delivery::Unread, "publish(hi) +Control +V -V wait(100ms) -Control wait(5000ms) write(old)"},
        {Direct, 60, 60, Delivery::Done, "type(hi) wait(50ms) +Return -Return"},
        {None, 60, 60, Delivery::Done, ""},
    };
    for (const auto& [method, before, after, delivery, steps] : cases) {
        Rig rig([&](AppSettings& settings) {
            settings.paste_method = method;
            settings.paste_delay_ms = before;
            settings.paste_delay_after_ms = after;
            settings.auto_submit = true;
        });
        if (delivery == Delivery::Done) rig.let_the_target_read();
        rig.clock.records_waits = true;
        EXPECT_EQ(must(rig.delivery.paste_text("hi")), delivery);
        EXPECT_EQ(rig.journal.text(), steps);
    }
}

TEST(TextDelivery, ThePlainPasteLeavesWhatAnotherApplicationCopied) {
    for (const bool read : {true, false}) {
        Rig rig([](AppSettings& settings) { settings.auto_submit = true; });
        if (read) rig.let_the_target_read();
        rig.clipboard.replaced_by_another = true;
        EXPECT_EQ(must(rig.delivery.paste_text("hi")), read ? Delivery::Done : Delivery::Unread);
        EXPECT_EQ(rig.journal.text(),
                  read ? "publish(hi) +Control +V -V -Control +Return -Return" : "publish(hi) +Control +V -V -Control");
        EXPECT_TRUE(rig.log.contains("The clipboard changed before it was given back; leaving it untouched"));
        EXPECT_EQ(rig.log.contains("Skipping auto-submit: the text was not read from the clipboard"), !read);
    }
}

// A clipboard history reads at every change, and may read again while the target is still busy. Where the system keeps
// a copy that it rendered for the history, it may answer the target from it unseen. Who reads, whether the owner may
// have missed a read, and how the paste ends.
constexpr std::tuple<platform::Reader, bool, Delivery> kReads[] = {
    {platform::Reader::FocusedApplication, false, Delivery::Done},
    {platform::Reader::OtherApplication, false, Delivery::Unread},
    {platform::Reader::Unknown, false, Delivery::Done},
    {platform::Reader::OtherApplication, true, Delivery::Unconfirmed},
    {platform::Reader::FocusedApplication, true, Delivery::Done},
};

TEST(TextDelivery, OnlyTheReadOfTheFocusedApplicationIsThePaste) {
    for (const auto& [reader, unseen, delivery] : kReads) {
        Rig rig([](AppSettings& settings) { settings.auto_submit = true; });
        rig.clipboard.reader = reader;
        rig.clipboard.answers_unseen = unseen;
        rig.let_the_target_read();
        EXPECT_EQ(must(rig.delivery.paste_text("hi")), delivery);
        // Without a read that was seen, the submit key could send a message without the text.
        EXPECT_EQ(rig.journal.text(), delivery == Delivery::Done
                                          ? "publish(hi) +Control +V -V -Control write(old) +Return -Return"
                                          : "publish(hi) +Control +V -V -Control write(old)");
        EXPECT_EQ(rig.log.contains("Skipping auto-submit: whether the text was read from the clipboard cannot be told"),
                  delivery == Delivery::Unconfirmed);
    }
}

TEST(TextDelivery, ThePlainPasteGivesWayToTheNextDeliveryAndToTheExit) {
    Rig rig(defaults);
    FakeClock time;
    TextDelivery delivery(rig.settings, rig.input, rig.clipboard, time);
    const auto paste = [&](const std::string& text) {
        return std::async(std::launch::async, [&delivery, text] { return must(delivery.paste_text(text)); });
    };
    // Holds Control, then waits for a read that never comes, in time that stands still.
    const auto wait_for_a_read = [&] {
        ASSERT_TRUE(eventually([&] { return rig.journal.text().ends_with("-V") && time.waiters() == 1; }));
        time.advance(100ms);
        ASSERT_TRUE(eventually([&] { return rig.journal.text().ends_with("-Control") && time.waiters() == 1; }));
    };

    auto first = paste("one");
    wait_for_a_read();
    auto second = paste("two");
    EXPECT_EQ(first.get(), Delivery::Unread);
    wait_for_a_read();
    delivery.shut_down();
    EXPECT_EQ(second.get(), Delivery::Unread);
    EXPECT_EQ(rig.journal.text(),
              "publish(one) +Control +V -V -Control write(old) publish(two) +Control +V -V -Control write(old)");
}

TEST(TextDelivery, AFailedStepReleasesTheKeysRestoresAndSubmitsNothing) {
    const std::tuple<std::set<std::string>, std::string, std::string> cases[] = {
        {{"publish(hi)"}, "Failed to write to clipboard: no publish(hi)", ""},
        {{"+Control"}, "Failed to press modifier key: no +Control", "publish(hi) write(old)"},
        {{"+Shift"}, "Failed to press Shift key: no +Shift", "publish(hi) +Control -Control write(old)"},
        {{"+V", "-Shift"}, "Failed to click V key: no +V", "publish(hi) +Control +Shift -Control write(old)"},
        {{"-Shift"}, "Failed to release Shift key: no -Shift", "publish(hi) +Control +Shift +V -V -Control write(old)"},
    };
    for (const auto& [failing, error, steps] : cases) {
        Rig rig([](AppSettings& settings) {
            settings.paste_method = CtrlShiftV;
            settings.auto_submit = true;
        });
        rig.journal.failing = failing;
        EXPECT_EQ(error_of(rig.delivery.paste_text("hi")), error);
        EXPECT_EQ(rig.journal.text(), steps);
    }
}

TEST(TextDelivery, AFailedSubmitKeyIsOnlyLogged) {
    Rig rig([](AppSettings& settings) { settings.auto_submit = true; });
    rig.let_the_target_read();
    rig.journal.failing = {"+Return"};
    must(rig.delivery.paste_text("hi"));
    EXPECT_TRUE(rig.log.contains("Using paste method: CtrlV, delay before: 0ms, delay after: 0ms"));
    EXPECT_TRUE(rig.log.contains("Paste succeeded, but auto-submit failed: Failed to press Return key"));
}

TEST(TextDelivery, WithoutTheSimulatorItFailsAndRestores) {
    Rig rig(reliable_with_submit, Simulator::Missing);
    EXPECT_EQ(error_of(rig.delivery.paste_text("hi")), "Input simulator state not initialized");
    EXPECT_EQ(rig.journal.text(), "publish(hi) write(old)");
}

TEST(TextDelivery, AnEmptyTextGivesWayToThePictureAndThenToNothing) {
    Rig rig(defaults);
    rig.clipboard.text = "";
    must(rig.delivery.paste_text("hi"));
    EXPECT_TRUE(rig.journal.text().ends_with("clear"));
    rig.clipboard.image = {"picture", "pixels"};
    must(rig.delivery.paste_text("hi"));
    EXPECT_TRUE(rig.journal.text().ends_with("image"));
}

TEST(TextDelivery, TypingTurnsTabsAndLineBreaksIntoKeysAndRefusesNul) {
    Rig rig([](AppSettings& settings) { settings.paste_method = Direct; });
    EXPECT_EQ(error_of(rig.delivery.paste_text(std::string("a\0b", 3))),
              "Failed to send text directly: the text contains a NUL character");
    must(rig.delivery.paste_text("é\tb\r\nc\x1b\n"));
    EXPECT_EQ(rig.journal.text(), "type(é) +Tab -Tab type(b) +Return -Return type(c) +Return -Return");
}

TEST(ReliablePaste, SubmitsAfterTheReadAndThenRestoresOrLeavesTheText) {
    for (const bool copies : {false, true}) {
        Rig rig(reliable_with_submit);
        if (copies) rig.settings.set(&AppSettings::clipboard_handling, ClipboardHandling::CopyToClipboard);
        rig.let_the_target_read();
        EXPECT_EQ(must(rig.delivery.paste_text("hi")), Delivery::Watched);
        const std::string last = copies ? "write(hi)" : "restore";
        EXPECT_EQ(rig.steps_once(last), "save publish(hi) +Control +V -V -Control +Return -Return " + last);
        EXPECT_TRUE(rig.log.contains("Text pasted successfully"));
        EXPECT_FALSE(rig.log.contains("Text not pasted"));
    }
}

TEST(ReliablePaste, OnlyTheReadOfTheFocusedApplicationIsThePaste) {
    for (const auto& [reader, unseen, delivery] : kReads) {
        Rig rig(reliable_with_submit);
        rig.settings.set(&AppSettings::paste_method, ShiftInsert);
        rig.clipboard.reader = reader;
        rig.clipboard.answers_unseen = unseen;
        rig.let_the_target_read();
        must(rig.delivery.paste_text("hi"));
        const std::string keys = "save publish(hi) +Shift +Insert -Insert -Shift ";
        const bool done = delivery == Delivery::Done;
        EXPECT_EQ(rig.steps_once("restore-primary"),
                  keys + (done ? "+Return -Return restore restore-primary" : "restore restore-primary"));
        EXPECT_EQ(rig.log.contains("Text pasted successfully"), done);
        EXPECT_EQ(rig.log.contains("Text pasted as far as can be told"), delivery == Delivery::Unconfirmed);
        EXPECT_EQ(rig.log.contains("Text not pasted"), delivery == Delivery::Unread);
    }
}

TEST(ReliablePaste, AFailedChordIsAnErrorAndNoSecondAttempt) {
    Rig rig(reliable_with_submit);
    rig.journal.failing = {"+V"};
    EXPECT_EQ(error_of(rig.delivery.paste_text("hi")), "Failed to click V key: no +V");
    EXPECT_EQ(rig.steps_once("restore"), "save publish(hi) +Control -Control restore");
    EXPECT_FALSE(rig.log.contains("Text not pasted"));
}

TEST(ReliablePaste, FallsBackToThePlainPaste) {
    for (const auto& [failing, before] : {std::pair{"save", ""}, {"publish(hi)", "save restore "}}) {
        Rig rig([](AppSettings& settings) { settings.reliable_paste = true; });
        rig.journal.failing = {failing};
        must(rig.delivery.paste_text("hi"));
        EXPECT_EQ(rig.journal.text(), std::string(before) + "publish(hi) +Control +V -V -Control write(old)");
    }
}

TEST(ReliablePaste, LeavesWhatAnotherApplicationCopied) {
    Rig rig(reliable_with_submit);
    rig.let_the_target_read();
    rig.clipboard.replaced_by_another = true;
    must(rig.delivery.paste_text("hi"));
    ASSERT_TRUE(eventually([&] { return rig.log.contains("clipboard changed externally; leaving it untouched"); }));
    EXPECT_EQ(rig.journal.text(), "save publish(hi) +Control +V -V -Control +Return -Return");
}

TEST(ReliablePaste, TheNextPasteAndTheExitFirstGiveTheClipboardBack) {
    Rig rig(reliable_with_submit);
    must(rig.delivery.paste_text("one"));
    must(rig.delivery.paste_text("two"));
    rig.delivery.shut_down();
    EXPECT_EQ(rig.journal.text(),
              "save publish(one) +Control +V -V -Control restore save publish(two) +Control +V -V -Control restore");
    // Neither was read: the success is logged only where the text was.
    EXPECT_TRUE(
        rig.log.contains("Text not pasted: the focused application did not read it from the clipboard in time"));
    EXPECT_FALSE(rig.log.contains("Text pasted successfully"));
}

}  // namespace
}  // namespace quenlix::testing
