/*
 * Stands in for the keyboard and the clipboard in paste tests. Both fakes write what is done to
 * them into one shared journal, so a test can compare the whole sequence as a single line of text.
 * The journal can make a chosen step fail, and it calls a hook after each step that succeeds,
 * where a test may act as another application would, for example by reading the published text.
 * Both fakes keep a reference to the journal, which must outlive them.
 */
#pragma once

#include <array>
#include <atomic>
#include <set>

#include <fmt/format.h>

#include "base/clock.h"
#include "base/guarded.h"
#include "base/text.h"
#include "platform/clipboard.h"
#include "platform/input_simulator.h"

namespace quenlix::testing {

/// Everything done to the fake keyboard and clipboard, in order: "write(hi) +Control +V -V -Control".
class Journal {
public:
    /// Set before the steps are taken. Each fails once.
    std::set<std::string> failing;
    // Runs on the thread that took the step and outside the lock, so it may call `text` or record
    // further steps without a deadlock. Waits and failed steps don't call it.
    std::function<void(const std::string& step)> after_step = [](const std::string&) {};

    Result<void> record(const std::string& step) {
        {
            const auto steps = steps_.lock();
            // Erasing the name is what makes it fail once. With "+V" in the set, the first press
            // of V returns "no +V" and leaves no trace in the journal, and the next one succeeds.
            if (failing.erase(step) > 0) return fail("no {}", step);
            steps->push_back(step);
            // Ends a row of waits, so that the next wait gets an entry of its own.
            waited_ = {};
        }
        after_step(step);
        return {};
    }

    /// Waits in a row are one step: "wait(100ms)".
    void record_wait(Duration duration) {
        const auto steps = steps_.lock();
        // A zero total means that the last entry is not a wait, so a new one is added. Later waits
        // rewrite it with the sum: 60ms and then 40ms end as "wait(100ms)".
        if (waited_ == Duration{}) steps->emplace_back();
        waited_ += duration;
        steps->back() = fmt::format("wait({}ms)", waited_ / 1ms);
    }

    std::string text() const { return fmt::to_string(fmt::join(steps_.copy(), " ")); }

private:
    Guarded<std::vector<std::string>> steps_;
    // Total of the current row of waits, guarded by the lock of `steps_`.
    Duration waited_{};
};

class FakeSimulator final : public platform::InputSimulator {
public:
    explicit FakeSimulator(Journal& journal) : journal_(journal) {}

    Result<void> press(platform::SimulatedKey key) override { return journal_.record("+" + name_of(key)); }
    Result<void> release(platform::SimulatedKey key) override { return journal_.record("-" + name_of(key)); }
    Result<void> type(std::u32string_view text) override { return journal_.record("type(" + to_utf8(text) + ")"); }
    bool is_key_held() override { return false; }
    std::optional<platform::Point> pointer_position() override { return std::nullopt; }

private:
    static std::string name_of(platform::SimulatedKey key) {
        // Indexed by the enumerator's value, so the names must stay in the order of
        // `SimulatedKey`. A key beyond the list throws.
        return std::array{"Control", "Shift", "Meta", "Return", "Tab", "V", "Insert"}.at(static_cast<int>(key));
    }

    Journal& journal_;
};

class FakeClipboard final : public platform::Clipboard {
public:
    explicit FakeClipboard(Journal& journal) : journal_(journal) {}

    // What the reads return. Writing and clearing are only journaled and leave it as it is, so a
    // test sets it by hand.
    std::optional<std::string> text = "old";
    std::optional<platform::ClipboardImage> image;
    std::atomic<bool> replaced_by_another = false;
    /// Who reads, as the owner tells it once the paste has taken its target; before that nobody can be told.
    std::atomic<platform::Reader> reader = platform::Reader::FocusedApplication;
    /// As the system does that keeps a copy of the text once it has been rendered for another application.
    std::atomic<bool> answers_unseen = false;

    // Plays another application that asks for the published text. The callback runs on the
    // caller's thread, and before anything is published it does nothing.
    void read_published() { on_read_(focus_taken_ ? reader.load() : platform::Reader::Unknown); }

    std::optional<std::string> read_text() override { return text; }
    std::optional<platform::ClipboardImage> read_image() override { return image; }
    Result<void> write_text(const std::string& written) override { return journal_.record("write(" + written + ")"); }
    Result<void> write_image(const platform::ClipboardImage&) override { return journal_.record("image"); }
    Result<void> clear() override { return journal_.record("clear"); }
    Result<std::unique_ptr<platform::ClipboardOwner>> create_owner(platform::PasteSelections selections) override {
        return std::make_unique<Owner>(*this, selections);
    }
    void keep_after_exit() override {}

private:
    // Works on the state of the clipboard that created it, which must therefore outlive it.
    struct Owner final : platform::ClipboardOwner {
        Owner(FakeClipboard& owned, platform::PasteSelections offered_on) : clipboard(owned), selections(offered_on) {}

        Result<void> save_previous() override { return clipboard.journal_.record("save"); }
        Result<void> publish(const std::string& offered, std::function<void(platform::Reader)> on_read) override {
            // Set before the step is recorded, as the hook that follows the step may already read.
            // Each publication starts without a target, so such an early read is reported as
            // `Unknown`.
            clipboard.on_read_ = std::move(on_read);
            clipboard.focus_taken_ = false;
            return clipboard.journal_.record("publish(" + offered + ")");
        }
        // Leaves no step in the journal. It only changes which reader later reads are reported
        // with.
        void take_focus_as_target() override { clipboard.focus_taken_ = true; }
        bool is_still_published() override { return !clipboard.replaced_by_another; }
        bool may_answer_unseen() override { return clipboard.answers_unseen; }
        Result<void> restore_previous() override { return clipboard.journal_.record("restore"); }
        void restore_primary() override {
            // Journaled only for a paste that also offered the primary selection. The method
            // returns nothing, so a scripted failure is dropped here.
            if (selections == platform::PasteSelections::ClipboardAndPrimary) {
                std::ignore = clipboard.journal_.record("restore-primary");
            }
        }

        FakeClipboard& clipboard;
        platform::PasteSelections selections;
    };

    Journal& journal_;
    std::function<void(platform::Reader)> on_read_ = [](platform::Reader) {};
    std::atomic<bool> focus_taken_ = false;
};

}  // namespace quenlix::testing
