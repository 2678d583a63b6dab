/*
 * Pastes through the real X11 keyboard and clipboard code into an editor that runs as a separate
 * process on a private display. The editor writes its text, its focus and the keys it saw to a
 * report file, which tests poll because everything arrives asynchronously. The clipboard is read
 * from outside through xclip, as another application would read it. External scripts run as real
 * processes too.
 */
#include <future>

#include <gtest/gtest.h>

#include "base/crypto.h"
#include "base/file.h"
#include "base/json.h"
#include "base/text.h"
#include "paste_tx/input_simulator_state.h"
#include "paste_tx/text_delivery.h"
#include "platform/clipboard.h"
#include "support/captured_log.h"
#include "support/eventually.h"
#include "support/platform/linux/child_process.h"
#include "support/results.h"
#include "support/test_settings.h"

namespace quenlix::testing {
namespace {

using Formats = std::map<std::string, std::string>;

// More distinct characters than a keyboard has spare key codes.
const std::string kText =
    "Hello, <World> (100%)! École naïve ÀÉß€\tनमस्ते, आप कैसे हैं? क्षत्रिय\n"
    "天地玄黄宇宙洪荒日月盈昃辰宿列张寒来暑往秋收冬藏闰余成岁律吕调阳 "
    "😀👩‍💻🇮🇳";

// The format is passed as `$0`, so the shell does not interpret its characters. A format that is
// not offered gives an empty string, as the error output is discarded.
std::string clipboard_as(const std::string& format) {
    return output_of({"sh", "-c", "xclip -out -selection clipboard -target \"$0\" 2>/dev/null", format});
}

/// The real keyboard and clipboard of a private X server, with an editor that another process runs.
class RealDelivery : public ::testing::Test {
protected:
    // The simulator must be initialized before a delivery can press keys.
    RealDelivery() { must(input_.initialize()); }

    // Starts the editor with `copied` as the clipboard's content, each format taken from a file of
    // its own. The hex name is needed because formats such as "image/png" contain a slash.
    void open_editor(const Formats& copied = {}) {
        std::vector<std::string> command{build_dir() / "test-bin/test_editor", folder_ / "report"};
        for (const auto& [format, bytes] : copied) {
            command.insert(command.end(), {format, folder_.write(to_hex(format), bytes)});
        }
        // The simple input method is built into GTK, so no input method of the machine running the
        // test gets between the keys and the editor.
        command.insert(command.begin(), {"env", "NO_AT_BRIDGE=1", "GTK_IM_MODULE=gtk-im-context-simple"});
        editor_.emplace(command);
        // Simulated keys go to the focused window, so nothing may be pasted before this.
        ASSERT_TRUE(eventually([&] { return report().value("focused", false); }));
    }

    // Until the editor has written its first report there is no file, and an empty object stands
    // in for it.
    Json report() const { return Json::parse(read_file(folder_ / "report").value_or("{}")); }

    void expect_text(const std::string& text) const {
        if (!eventually([&] { return report()["text"] == text; })) ADD_FAILURE() << report()["text"];
    }

    void use_script(const std::string& body) {
        const fs::path script = folder_.write("script", "#!/bin/sh\n" + body);
        // The script is started as a program, so it needs the right to execute.
        fs::permissions(script, fs::perms::owner_all);
        settings_.set(&AppSettings::paste_method, PasteMethod::ExternalScript);
        settings_.set(&AppSettings::external_script_path, script.string());
    }

    void wait_for_restore() const {
        ASSERT_TRUE(eventually([&] { return log_.contains("restored previous clipboard"); }));
    }

    // Comes first since the clipboard and the simulator connect to this display, and so it also
    // outlives them.
    VirtualDisplay display_;
    TemporaryFolder folder_;
    CapturedLog log_;
    TestSettings settings_;
    std::optional<ChildProcess> editor_;
    std::unique_ptr<platform::Clipboard> clipboard_ = must(platform::create_clipboard());
    InputSimulatorState input_{platform::create_input_simulator};
    TextDelivery delivery_{settings_, input_, *clipboard_, system_clock()};
};

struct Chord {
    PasteMethod method;
    std::string key;
};

// Each chord is run with the plain and the reliable paste, six cases in all.
class RealChord : public RealDelivery, public ::testing::WithParamInterface<std::tuple<Chord, bool>> {};

TEST_P(RealChord, EveryScriptArrivesAndTheClipboardIsAsItWas) {
    const auto& [chord, reliable] = GetParam();
    settings_.set(&AppSettings::paste_method, chord.method);
    settings_.set(&AppSettings::reliable_paste, reliable);
    // Submitting presses Return, which the editor shows as the final newline and as the second key
    // in its report.
    settings_.set(&AppSettings::auto_submit, true);
    open_editor({{"UTF8_STRING", "पहले"}});

    must(delivery_.paste_text(kText));
    expect_text(kText + "\n");
    // The reliable paste restores the clipboard only after the text has been read, possibly after
    // `paste_text` has returned, so reading it at once could still find the transcript.
    if (reliable) wait_for_restore();
    EXPECT_EQ(report()["keys"], Json::array({chord.key, "Return"}));
    EXPECT_EQ(clipboard_as("UTF8_STRING"), "पहले");
}

INSTANTIATE_TEST_SUITE_P(Chords, RealChord,
                         ::testing::Combine(::testing::Values(Chord{PasteMethod::CtrlV, "ctrl+v"},
                                                              Chord{PasteMethod::ShiftInsert, "shift+Insert"},
                                                              Chord{PasteMethod::CtrlShiftV, "ctrl+shift+v"}),
                                            ::testing::Bool()));

TEST_F(RealDelivery, TypingIgnoresTheLayoutAndCapsLockAndLeavesBothAlone) {
    settings_.set(&AppSettings::paste_method, PasteMethod::Direct);
    open_editor({{"UTF8_STRING", "before"}});
    std::string expected;
    for (const char* layout : {"us", "ru", "fr"}) {
        // Each turn toggles the lock: on for "us", off for "ru" and on again for "fr".
        output_of({"xdotool", "key", "Caps_Lock"});
        output_of({"setxkbmap", layout});
        // Typing characters that the layout lacks needs spare key codes to be assigned for a time.
        // The map is taken after the layout is set and must be the same once the text is typed.
        const std::string keys = output_of({"xmodmap", "-pke"});
        must(delivery_.paste_text(kText));
        expect_text(expected += kText);
        // Looking for "keycode" keeps two empty outputs from passing as equal maps.
        EXPECT_TRUE(contains(keys, "keycode") && output_of({"xmodmap", "-pke"}) == keys) << layout;
    }
    // The key right of Caps Lock, on a French keyboard.
    output_of({"xdotool", "key", "38"});
    expect_text(expected + "Q");
    EXPECT_EQ(clipboard_as("UTF8_STRING"), "before");
}

TEST_F(RealDelivery, TypingWaitsForABusyApplication) {
    settings_.set(&AppSettings::paste_method, PasteMethod::Direct);
    ChildProcess window_manager({"openbox", "--sm-disable", "--startup", "echo ready"});
    // The first line is the "ready" that the window manager prints on startup, so the editor opens
    // only once it is running.
    window_manager.read_line();
    open_editor();
    const std::string process(trim(output_of({"xdotool", "search", "--name", "Test editor", "getwindowpid"})));
    // The stopped editor cannot read its key events for about a second. The text has more
    // characters than there are spare codes, so codes must be reused, and reusing one before the
    // editor has looked it up would change letters already typed.
    output_of({"kill", "-STOP", process});
    ChildProcess waker({"sh", "-c", "sleep 1; kill -CONT " + process});
    must(delivery_.paste_text(kText));
    expect_text(kText);
}

TEST_F(RealDelivery, TheChordFindsVInAnotherLayout) {
    // In Dvorak the V sits on another key, so a chord sent by its position on a US keyboard would
    // not paste.
    output_of({"setxkbmap", "us", "-variant", "dvorak"});
    open_editor();
    must(delivery_.paste_text("hi"));
    expect_text("hi");
    // Nothing was copied before the paste, so the clipboard offers no formats after it either.
    EXPECT_EQ(clipboard_as("TARGETS"), "");
}

TEST_F(RealDelivery, ThePlainPasteRestoresALargePicture) {
    const std::string picture = random_bytes(5 << 20);
    open_editor({{"image/bmp", "other"}, {"image/png", picture}});
    must(delivery_.paste_text("hi"));
    expect_text("hi");
    // Compared with `==` inside `EXPECT_TRUE` so that a failure does not print five megabytes of
    // random bytes.
    EXPECT_TRUE(clipboard_as("image/png") == picture);
    EXPECT_EQ(clipboard_as("UTF8_STRING"), "");
}

TEST_F(RealDelivery, TheReliablePasteRestoresEveryFormatButAHugeOne) {
    settings_.set(&AppSettings::reliable_paste, true);
    const Formats kept{{"UTF8_STRING", "plain"},
                       {"image/png", random_bytes(5 << 20)},
                       {"text/html", "<b>plain</b>"},
                       {"text/uri-list", "file:///tmp/a\r\n"}};
    Formats copied = kept;
    // One byte above the limit for a saved format, so this one is left out while the others are
    // kept.
    copied["application/huge"] = std::string(platform::kMaxSavedFormatBytes + 1, 'x');
    open_editor(copied);

    std::string transcript;
    while (transcript.size() < 400'000) transcript += "a long dictation, line after line\n";
    must(delivery_.paste_text(transcript));
    expect_text(transcript);
    wait_for_restore();
    for (const auto& [format, bytes] : kept) EXPECT_TRUE(clipboard_as(format) == bytes) << format;
    // The first three targets belong to the X selection protocol itself. The huge format is
    // missing from the list, so it is not offered with empty content.
    EXPECT_EQ(clipboard_as("TARGETS"),
              "TARGETS\nTIMESTAMP\nMULTIPLE\nUTF8_STRING\nimage/png\ntext/html\ntext/uri-list\n");
}

TEST_F(RealDelivery, TheReliablePasteIsMarkedAndYieldsToANewCopy) {
    settings_.set(&AppSettings::reliable_paste, true);
    // No editor is open yet, so nobody reads the text and it stays published.
    must(delivery_.paste_text("unread"));
    // The hint asks clipboard managers not to keep the text in their history.
    EXPECT_EQ(clipboard_as("x-kde-passwordManagerHint"), "secret");
    // The editor copies on opening and so takes the clipboard over. The old content must not be
    // put back over this newer copy.
    open_editor({{"UTF8_STRING", "newer"}});
    ASSERT_TRUE(eventually([&] { return log_.contains("leaving it untouched"); }));
    EXPECT_EQ(clipboard_as("UTF8_STRING"), "newer");
}

TEST_F(RealDelivery, TheScriptGetsOneArgumentAndAPrivateResultFile) {
    open_editor({{"UTF8_STRING", "before"}});
    // The script notes its result folder beside itself, then reports the number of arguments, the
    // folder's mode and the text. Mode 700 gives access to the owner alone. The spaces and the
    // newline around the line test that results are trimmed.
    use_script(R"sh(folder=$(dirname "$QUENLIX_RESULT_FILE"); echo "$folder" >"$0.folder"
                    printf ' %s|%s|%s \n' "$#" "$(stat -c %a "$folder")" "$1" >"$QUENLIX_RESULT_FILE")sh");
    // A shell that evaluated this text would end the quote and run the command. It must arrive as
    // one argument, character for character.
    const std::string text = "\"; $(exit 9) " + kText;
    must(delivery_.paste_text(text));
    EXPECT_EQ(delivery_.take_last_external_script_result(), "1|700|" + text);
    // Taking the result also clears it, so a second call has nothing to return.
    EXPECT_EQ(delivery_.take_last_external_script_result(), std::nullopt);
    EXPECT_FALSE(path_exists(trim(must(read_file(folder_ / "script.folder")))));
    EXPECT_EQ(clipboard_as("UTF8_STRING"), "before");
}

TEST_F(RealDelivery, ScriptFailuresAndUselessResults) {
    settings_.set(&AppSettings::paste_method, PasteMethod::ExternalScript);
    EXPECT_EQ(error_of(delivery_.paste_text("hi")), "External script path is not configured");
    settings_.set(&AppSettings::external_script_path, "/missing");
    EXPECT_EQ(error_of(delivery_.paste_text("hi")),
              "Failed to execute external script '/missing': No such file or directory");

    // The first is only whitespace once `printf` has expanded it, the second is a single byte that
    // is not valid UTF-8. Neither counts as a result, though the paste itself succeeds.
    for (const std::string content : {" \\n", "\\377"}) {
        use_script("printf '" + content + "' >\"$QUENLIX_RESULT_FILE\"");
        must(delivery_.paste_text("hi"));
        EXPECT_EQ(delivery_.take_last_external_script_result(), std::nullopt);
    }

    use_script("echo done >\"$QUENLIX_RESULT_FILE\"; exit 3");
    EXPECT_TRUE(error_of(delivery_.paste_text("hi")).ends_with("/script' failed with exit code 3"));
    // The result is kept although the script failed.
    EXPECT_EQ(delivery_.take_last_external_script_result(), "done");
    // Leaves a result untaken. The next paste runs no script and must still discard it, or the old
    // text would be taken for the new paste's result.
    std::ignore = delivery_.paste_text("hi");
    settings_.set(&AppSettings::paste_method, PasteMethod::None);
    must(delivery_.paste_text("hi"));
    EXPECT_EQ(delivery_.take_last_external_script_result(), std::nullopt);
}

TEST_F(RealDelivery, AStopRequestEndsAScriptThatHangs) {
    use_script("touch \"$0.started\"; sleep 500");
    std::stop_source stop;
    auto pasted = std::async(std::launch::async, [&] { return delivery_.paste_text("hi", stop.get_token()); });
    // Waiting for the marker file makes sure that the stop hits a running script and not one that
    // is yet to start.
    EXPECT_TRUE(eventually([&] { return path_exists(folder_ / "script.started"); }));
    stop.request_stop();
    // 137 is 128 plus 9, the shell's way to report an end by SIGKILL.
    EXPECT_TRUE(error_of(pasted.get()).ends_with("exit code 137"));
}

}  // namespace
}  // namespace quenlix::testing
