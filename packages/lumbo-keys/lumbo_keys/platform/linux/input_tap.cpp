/*
 * Runs one thread that watches two X connections, one with raw events and one with grabbed events,
 * and carries out jobs from other threads in between. A raw event goes to observe first; the
 * grabbed event of the same press then asks claims whether to swallow or replay it. The strokes
 * link the two views, holding when each control went down and whether that press was swallowed.
 * The grabs on the server follow the wanted chords plus those that keep swallowed keys quiet while
 * they are held.
 */
#include "lumbo_keys/platform/linux/input_tap.h"

#include <future>
#include <map>
#include <optional>
#include <thread>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "base/channel.h"
#include "lumbo_keys/platform/linux/raw_input.h"
// Last, because Xlib's macros take common names.
#include <X11/XKBlib.h>

namespace lumbo_keys::x11 {
namespace {

// The server matches a grab's modifiers exactly, so each chord is grabbed once for every
// combination of these two locks.
constexpr unsigned kLockMasks = LockMask | Mod2Mask;
// Masking an event's state with these also drops the bits of held mouse buttons, which would
// otherwise keep a chord from matching.
constexpr unsigned kChordMasks = ShiftMask | ControlMask | Mod1Mask | Mod3Mask | Mod4Mask | Mod5Mask;

class XlibInputTap final : public InputTap {
public:
    XlibInputTap(Callbacks callbacks, RawInput raw_input, Connection display, int keyboard_event_type, int doorbell)
        : callbacks_(std::move(callbacks)),
          raw_input_(std::move(raw_input)),
          display_(std::move(display)),
          keyboard_event_type_(keyboard_event_type),
          doorbell_(doorbell),
          thread_([this](std::stop_token stop) { serve(stop); }) {}

    // The stop is requested before the bell rings; the other way round, the thread could wake, see
    // no stop and sleep again. The descriptor is closed only after the join, because the thread
    // polls it until then.
    ~XlibInputTap() override {
        thread_.request_stop();
        eventfd_write(doorbell_, 1);
        thread_.join();
        close(doorbell_);
    }

    // The job is queued before the bell rings, so that the woken thread finds it. An exception
    // from the job is thrown again here by get(). A call from the tap's own thread would wait for
    // itself forever.
    void run(std::function<void()> job) override {
        std::packaged_task<void()> task(std::move(job));
        auto done = task.get_future();
        jobs_.send(std::move(task));
        eventfd_write(doorbell_, 1);
        done.get();
    }

    // New chords are grabbed one by one with a wait for the server after each, since that is what
    // ties a refusal to its chord. A refused chord still counts as wanted and grabbed, so it is
    // not tried again until it has been dropped from the set and added back.
    std::set<Chord> set_grabs(std::set<Chord> chords) override {
        std::set<Chord> refused;
        for (const Chord& chord : chords) {
            if (wanted_.contains(chord)) continue;
            grab(chord);
            if (grab_was_refused(display_.get())) refused.insert(chord);
        }
        wanted_ = std::move(chords);
        update_grabs();
        return refused;
    }

    // The mapping is one flat array with `width` symbols for each keycode. With first = 8 and
    // width = 7, the symbols of code 10 start at index 14. If the server gives no mapping, the
    // layout is empty.
    std::vector<KeySymbols> read_layout() override {
        int first = 0;
        int last = 0;
        int width = 0;
        XDisplayKeycodes(display_.get(), &first, &last);
        const quenlix::Handle<KeySym, XFree> symbols(
            XGetKeyboardMapping(display_.get(), first, last - first + 1, &width));
        std::vector<KeySymbols> layout;
        for (int code = first; symbols && code <= last; ++code) {
            const KeySym* const key = symbols.get() + (code - first) * width;
            layout.push_back({static_cast<unsigned>(code), key[0], width > 1 ? key[1] : NoSymbol});
        }
        return layout;
    }

    std::vector<Control> held_keys() override {
        char bits[32];
        XQueryKeymap(display_.get(), bits);
        std::vector<Control> keys;
        for (unsigned code = 0; code < 8 * sizeof bits; ++code) {
            // One bit for each of 256 keycodes, lowest bit first: code 50 is bit 2 of byte 6.
            if ((bits[code / 8] >> code % 8) & 1) keys.push_back({Control::Kind::Key, code});
        }
        return keys;
    }

private:
    /// The latest press of a control.
    struct Stroke {
        // The server's time of the press, by which handle_key() tells the first press from its
        // repeats.
        Time time = 0;
        bool held = false;
        /// The modifiers under which it was swallowed, if it was.
        std::optional<unsigned> swallowed_with;
    };

    void serve(std::stop_token stop) {
        pollfd sources[] = {{doorbell_, POLLIN, 0},
                            {raw_input_.descriptor(), POLLIN, 0},
                            {ConnectionNumber(display_.get()), POLLIN, 0}};
        // The first receive() waits, so no event is read before the first job has run. Later
        // rounds only look for a job and go on without one.
        for (auto job = jobs_.receive(stop); !stop.stop_requested(); job = jobs_.try_receive()) {
            if (job) (*job)();
            // Both connections are emptied before the thread sleeps, because Xlib may already hold
            // events in its own queue, where poll() cannot see them.
            read_raw_input();
            while (XPending(display_.get()) > 0) handle_next_event();
            // The thread sleeps only after a round that found no job, since more may be queued
            // than there are rings left. A ring that comes just before poll() is kept in the
            // counter and ends the wait at once.
            if (job) continue;
            poll(sources, std::size(sources), -1);
            eventfd_t rings = 0;
            // Sets the counter back to zero, or poll() would never wait again. The descriptor does
            // not block, so this also returns when an X connection woke the thread.
            eventfd_read(doorbell_, &rings);
        }
    }

    void read_raw_input() {
        raw_input_.read([this](Control control, Motion motion, Time time, bool is_own) {
            Stroke& stroke = strokes_[control];
            // Only a press of a control that was up starts a new stroke, which clears
            // swallowed_with. The release leaves that field alone, because the grabbed release is
            // handled later and must still be swallowed.
            if (motion == Motion::Press && !stroke.held) stroke = {time};
            stroke.held = motion == Motion::Press;
            callbacks_.observe(control, motion, is_own);
            // If this key began the keyboard grab, its release ends it, and other swallowed keys
            // that are still down need grabs of their own from now on.
            if (!stroke.held && stroke.swallowed_with) update_grabs();
        });
    }

    void handle_next_event() {
        XkbEvent event;
        XNextEvent(display_.get(), &event.core);
        // The raw event of a press is sent before the press itself, but on the other connection.
        read_raw_input();

        if (event.type == KeyPress || event.type == KeyRelease) {
            handle_key(event.core.xkey);
        } else if (event.type == ButtonPress) {
            const XButtonEvent& press = event.core.xbutton;
            const bool claimed = callbacks_.claims({{Control::Kind::Button, press.button}, press.state & kChordMasks});
            // AsyncPointer keeps the grab until the buttons are up, so the window misses the
            // release as well. Without either answer the pointer would stay frozen.
            XAllowEvents(display_.get(), claimed ? AsyncPointer : ReplayPointer, CurrentTime);
        } else if (event.type == keyboard_event_type_) {
            // A single key changes when a program borrows it to type a character.
            if (event.any.xkb_type != XkbMapNotify || event.map.num_key_syms > 1) callbacks_.layout_changed();
        }
    }

    /// A grabbed press takes the whole keyboard, which then freezes at every event until it is swallowed or replayed.
    /// A replay gives the keyboard back, and so does the release of the key that took it.
    void handle_key(const XKeyEvent& event) {
        if (event.type == KeyRelease && event.keycode == grabbing_key_) {
            grabbing_key_.reset();
            return;
        }

        const Chord chord{{Control::Kind::Key, event.keycode}, event.state & kChordMasks};
        Stroke& stroke = strokes_[chord.control];
        // A repeat is also a KeyPress but has a later time. It is not put to claims again and
        // shares the fate of the first press.
        const bool is_first_press = event.type == KeyPress && stroke.held && event.time == stroke.time;
        if (is_first_press && callbacks_.claims(chord)) stroke.swallowed_with = chord.mask;

        if (stroke.swallowed_with) {
            // The key that began the grab stays on record when a second one is swallowed, since
            // only the release of the first ends the grab.
            grabbing_key_ = grabbing_key_.value_or(event.keycode);
            // Lets events through up to the next key event and then freezes again, so that each
            // one is judged here.
            XAllowEvents(display_.get(), SyncKeyboard, CurrentTime);
        } else {
            grabbing_key_.reset();
            // Until now the active grab has caught the repeats of swallowed keys. The replay gives
            // it up, so the grabs on those still held must be in place before it.
            update_grabs();
            XAllowEvents(display_.get(), ReplayKeyboard, CurrentTime);
        }
    }

    void update_grabs() {
        std::set<Chord> needed = wanted_;
        for (const auto& [control, stroke] : strokes_) {
            // A key swallowed with Ctrl+Shift, mask 5, adds chords with the masks 5, 4, 1 and 0,
            // so it stays grabbed in whatever order the modifiers are let go.
            if (!stroke.held || !stroke.swallowed_with) continue;
            // A swallowed key that outlasts its modifiers must not start repeating into the focused window.
            for (const unsigned mask : submasks_of(*stroke.swallowed_with)) needed.insert({control, mask});
        }
        // Spares the wait for the server at the end, as this runs at every replayed key.
        if (needed == grabbed_) return;

        for (const Chord& chord : needed) {
            if (!grabbed_.contains(chord)) grab(chord);
        }
        std::erase_if(grabbed_, [&](const Chord& chord) {
            if (needed.contains(chord)) return false;
            ungrab(chord);
            return true;
        });
        // A chord that another program holds does not repeat into the window either.
        grab_was_refused(display_.get());
    }

    void grab(const Chord& chord) {
        const auto [kind, code] = chord.control;
        for (const unsigned locks : submasks_of(kLockMasks)) {
            if (kind == Control::Kind::Key) {
                // A key grab freezes the keyboard and leaves the pointer running; the button grab
                // below does the opposite. Each therefore needs its own kind of XAllowEvents()
                // answer.
                XGrabKey(display_.get(), code, chord.mask | locks, root(), False, GrabModeAsync, GrabModeSync);
            } else {
                XGrabButton(display_.get(), code, chord.mask | locks, root(), False, ButtonPressMask, GrabModeSync,
                            GrabModeAsync, None, None);
            }
        }
        grabbed_.insert(chord);
    }

    // Leaves grabbed_ alone, because the caller is erasing the chord from it at that moment.
    void ungrab(const Chord& chord) {
        const auto [kind, code] = chord.control;
        for (const unsigned locks : submasks_of(kLockMasks)) {
            if (kind == Control::Kind::Key) {
                XUngrabKey(display_.get(), code, chord.mask | locks, root());
            } else {
                XUngrabButton(display_.get(), code, chord.mask | locks, root());
            }
        }
    }

    Window root() const { return DefaultRootWindow(display_.get()); }

    const Callbacks callbacks_;
    RawInput raw_input_;
    const Connection display_;
    const int keyboard_event_type_;
    /// An eventfd that wakes the thread.
    const int doorbell_;
    quenlix::Channel<std::packaged_task<void()>> jobs_;

    std::set<Chord> wanted_;
    // What the server has been asked for, including refused chords.
    std::set<Chord> grabbed_;
    std::map<Control, Stroke> strokes_;
    std::optional<unsigned> grabbing_key_;
    // Declared last, because the thread starts in the constructor and uses all the fields above.
    std::jthread thread_;
};

}  // namespace

// X has one bit for both sides, so a left and a right Shift give the same mask.
unsigned mask_of(Modifiers modifiers) {
    const auto bit = [&](Modifiers pair, unsigned mask) { return has_any(modifiers, pair) ? mask : 0; };
    return bit(Modifiers::Shift, ShiftMask) | bit(Modifiers::Ctrl, ControlMask) | bit(Modifiers::Opt, Mod1Mask) |
           bit(Modifiers::Cmd, Mod4Mask);
}

// Subtracting 1 and masking steps down through the submasks: 18 gives 18, 16, 2 and 0. The mask
// itself comes first and 0 last, and a mask of 0 gives just {0}.
std::vector<unsigned> submasks_of(unsigned mask) {
    std::vector<unsigned> submasks{mask};
    while (submasks.back() != 0) submasks.push_back((submasks.back() - 1) & mask);
    return submasks;
}

quenlix::Result<std::unique_ptr<InputTap>> InputTap::open(Callbacks callbacks) {
    ASSIGN_OR_RETURN(RawInput raw_input, RawInput::open());
    ASSIGN_OR_RETURN(Connection display, open_connection());

    int event_type = 0;
    if (!XkbQueryExtension(display.get(), nullptr, &event_type, nullptr, nullptr, nullptr)) {
        return quenlix::fail("the X server lacks the keyboard extension");
    }
    // A held key then repeats as presses without releases in between, so a KeyRelease means that
    // the key is really up.
    XkbSetDetectableAutoRepeat(display.get(), True, nullptr);
    // A new layout shows itself in two ways: another keyboard takes over, or the symbols of the
    // present one change.
    XkbSelectEvents(display.get(), XkbUseCoreKbd, XkbNewKeyboardNotifyMask, XkbNewKeyboardNotifyMask);
    XkbSelectEventDetails(display.get(), XkbUseCoreKbd, XkbMapNotify, XkbKeySymsMask, XkbKeySymsMask);

    const int doorbell = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (doorbell < 0) return quenlix::fail_with(std::generic_category().message(errno));
    // The constructor starts the thread, so everything that is set up on the display from here
    // comes before it.
    return std::make_unique<XlibInputTap>(std::move(callbacks), std::move(raw_input), std::move(display), event_type,
                                          doorbell);
}

}  // namespace lumbo_keys::x11
