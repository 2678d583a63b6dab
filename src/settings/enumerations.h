/*
 * Declares the closed choices that a settings record can hold and, beside each, a table tying its
 * enumerators to their names in JSON. Each describe overload is picked by its Type tag and does
 * nothing but build that table. For decoding, numbered_enumerators turns a table into pairs of
 * number and name, read_enumerator yields the number for what it reads, and decode_json casts that
 * back to the enum. Decoding thus hangs on the names: renumbering an enumerator leaves stored
 * names readable, but renaming an entry does not.
 */
#pragma once

#include "base/describe.h"

// A value's second name is one that earlier releases stored: it is read, and never written.

namespace quenlix {

// Settings that lack this choice but hold a boolean `push_to_talk` are given PushToTalk for true
// and Toggle for false by migrate_push_to_talk, which never picks HoldOrToggle.
enum class ShortcutActivation { Toggle, PushToTalk, HoldOrToggle };
// The parameter has no name because only its type matters: it selects this overload among all
// those called describe.
constexpr auto describe(Type<ShortcutActivation>) {
    using enum ShortcutActivation;
    // The third text of an entry documents that one value, and the text after the table documents
    // the whole enum. Both can be left out, as the plainer tables below do.
    return documented(
        enumeration<ShortcutActivation>("ShortcutActivation",
                                        {{Toggle, "toggle", "Press to start, press again to stop."},
                                         {PushToTalk, "push_to_talk", "Hold to record, release to stop."},
                                         {HoldOrToggle, "hold_or_toggle",
                                          "Hold to record and release to stop, or tap to keep recording until the\n"
                                          "next press. Which one it was is decided by how long the key was held\n"
                                          "(`hold_threshold_ms`)."}}),
        "How the transcribe shortcut's key events drive a recording.");
}

enum class SoundTheme { Marimba, Pop, Custom };
// numbered_enumerators sees only the table, so an enumerator that is added to the enum but not
// listed here cannot be read from JSON by name.
constexpr auto describe(Type<SoundTheme>) {
    using enum SoundTheme;
    return enumeration<SoundTheme>("SoundTheme", {{Marimba, "marimba"}, {Pop, "pop"}, {Custom, "custom"}});
}

/// "none" dates from when the position could also switch the overlay off.
enum class OverlayPosition { Top, Bottom };
constexpr auto describe(Type<OverlayPosition>) {
    using enum OverlayPosition;
    // The current name "bottom" has to stay ahead of "none", since the second name is the one that
    // is only read. For decoding the table becomes 0 "top", 1 "bottom", 1 "none": a stored "none"
    // yields Bottom, and the record no longer shows that the overlay was off. That is why
    // migrate_overlay_style looks at the stored text instead.
    return enumeration<OverlayPosition>("OverlayPosition", {{Top, "top"}, {Bottom, "bottom"}, {Bottom, "none"}});
}

// Stored settings without a style get None if their overlay position was "none" and Live
// otherwise; that migration never picks Minimal.
enum class OverlayStyle { None, Minimal, Live };
constexpr auto describe(Type<OverlayStyle>) {
    using enum OverlayStyle;
    return documented(enumeration<OverlayStyle>("OverlayStyle", {{None, "none"}, {Minimal, "minimal"}, {Live, "live"}}),
                      "Which recording overlay to display. `Minimal` and `Live` share one base\n"
                      "(the pill); `Live` grows into the panel that shows live transcription text.\n"
                      "`None` hides the overlay entirely. Decoupled from whether the model runs in\n"
                      "streaming mode (that is driven purely by model capability).");
}

// decode_json hands this enum to read_log_level before it comes to its general branch for
// described enums, so what JSON is accepted for a level is decided there.
enum class LogLevel { Trace, Debug, Info, Warn, Error };
constexpr auto describe(Type<LogLevel>) {
    using enum LogLevel;
    return enumeration<LogLevel>(
        "LogLevel", {{Trace, "trace"}, {Debug, "debug"}, {Info, "info"}, {Warn, "warn"}, {Error, "error"}});
}

/// How long a model may stay loaded while idle. The order is not by duration.
enum class ModelUnloadTimeout { Never, Immediately, Min2, Min5, Min10, Min15, Hour1, Sec15 };
// Sec15 has the number 7 and Hour1 the number 6, so comparing two enumerators does not tell which
// timeout is longer.
constexpr auto describe(Type<ModelUnloadTimeout>) {
    using enum ModelUnloadTimeout;
    return enumeration<ModelUnloadTimeout>("ModelUnloadTimeout", {{Never, "never"},
                                                                  {Immediately, "immediately"},
                                                                  {Min2, "min2"},
                                                                  {Min5, "min5"},
                                                                  {Min10, "min10"},
                                                                  {Min15, "min15"},
                                                                  {Hour1, "hour1"},
                                                                  {Sec15, "sec15"}});
}

/// Which history entries are cleaned up: none, those beyond the limit, or those above an age.
enum class RecordingRetentionPeriod { Never, PreserveLimit, Days3, Weeks2, Months3 };
constexpr auto describe(Type<RecordingRetentionPeriod>) {
    using enum RecordingRetentionPeriod;
    // The figures in "days3" or "weeks2" are just part of the name. No duration is derived from
    // them here, so code that needs an age has to map each enumerator itself.
    return enumeration<RecordingRetentionPeriod>("RecordingRetentionPeriod", {{Never, "never"},
                                                                              {PreserveLimit, "preserve_limit"},
                                                                              {Days3, "days3"},
                                                                              {Weeks2, "weeks2"},
                                                                              {Months3, "months3"}});
}

enum class PasteMethod { CtrlV, Direct, None, ShiftInsert, CtrlShiftV, ExternalScript };
constexpr auto describe(Type<PasteMethod>) {
    using enum PasteMethod;
    // None is an ordinary choice with the name "none", not an absent value: decode_json turns null
    // into an empty value for optional types alone. OverlayStyle has a None too, and the using
    // declaration inside each function keeps the two apart.
    return enumeration<PasteMethod>("PasteMethod", {{CtrlV, "ctrl_v"},
                                                    {Direct, "direct"},
                                                    {None, "none"},
                                                    {ShiftInsert, "shift_insert"},
                                                    {CtrlShiftV, "ctrl_shift_v"},
                                                    {ExternalScript, "external_script"}});
}

enum class ClipboardHandling { DontModify, CopyToClipboard };
constexpr auto describe(Type<ClipboardHandling>) {
    using enum ClipboardHandling;
    return enumeration<ClipboardHandling>("ClipboardHandling",
                                          {{DontModify, "dont_modify"}, {CopyToClipboard, "copy_to_clipboard"}});
}

// The values do not vary with the platform being built for, so the name of a key that suits one
// system still decodes on another.
enum class AutoSubmitKey { Enter, CtrlEnter, CmdEnter };
constexpr auto describe(Type<AutoSubmitKey>) {
    using enum AutoSubmitKey;
    return enumeration<AutoSubmitKey>("AutoSubmitKey",
                                      {{Enter, "enter"}, {CtrlEnter, "ctrl_enter"}, {CmdEnter, "cmd_enter"}});
}

enum class Theme { System, Light, Dark };
constexpr auto describe(Type<Theme>) {
    using enum Theme;
    return documented(enumeration<Theme>("Theme", {{System, "system"}, {Light, "light"}, {Dark, "dark"}}),
                      "UI appearance mode. `System` follows the OS `prefers-color-scheme`; `Light`\n"
                      "and `Dark` force one of the two palettes Quenlix already ships.");
}

/// The system's hotkey service, or our own keyboard hook.
enum class KeyboardImplementation { GlobalShortcut, QuenKeys };
// Both names of QuenKeys decode to the number 1, so nothing after decoding can tell which one was
// stored. As with OverlayPosition, the name to be written comes first.
constexpr auto describe(Type<KeyboardImplementation>) {
    using enum KeyboardImplementation;
    return enumeration<KeyboardImplementation>(
        "KeyboardImplementation",
        {{GlobalShortcut, "global_shortcut"},
         {QuenKeys, "quen_keys", "Written as `quen_keys`; the earlier `lumbo_keys` is still read."},
         {QuenKeys, "lumbo_keys"}});
}

enum class TypingTool { Auto, Wtype, Kwtype, Dotool, Ydotool, Xdotool };
constexpr auto describe(Type<TypingTool>) {
    using enum TypingTool;
    return enumeration<TypingTool>("TypingTool", {{Auto, "auto"},
                                                  {Wtype, "wtype"},
                                                  {Kwtype, "kwtype"},
                                                  {Dotool, "dotool"},
                                                  {Ydotool, "ydotool"},
                                                  {Xdotool, "xdotool"}});
}

// Kept apart from the language: a stored language "zh-Hant" without this member becomes "zh" with
// Traditional.
enum class ChineseScript { AsTranscribed, Simplified, Traditional };
constexpr auto describe(Type<ChineseScript>) {
    using enum ChineseScript;
    return documented(enumeration<ChineseScript>("ChineseScript", {{AsTranscribed, "as_transcribed",
                                                                    "Keep whatever script the model produced."},
                                                                   {Simplified, "simplified"},
                                                                   {Traditional, "traditional"}}),
                      "Script applied to Mandarin and Cantonese output. Other languages are never\n"
                      "converted.");
}

// Gpu goes together with a chosen device. restore_settings turns a Gpu without vocalith_gpu_device
// into Auto, so a restored record never has the one without the other.
enum class VocalithAcceleratorSetting { Auto, Cpu, Gpu };
constexpr auto describe(Type<VocalithAcceleratorSetting>) {
    using enum VocalithAcceleratorSetting;
    return enumeration<VocalithAcceleratorSetting>("VocalithAcceleratorSetting",
                                                   {{Auto, "auto"}, {Cpu, "cpu"}, {Gpu, "gpu"}});
}

enum class OrtAcceleratorSetting { Auto, Cpu, Cuda, DirectMl, Rocm };
constexpr auto describe(Type<OrtAcceleratorSetting>) {
    using enum OrtAcceleratorSetting;
    // Names are spelled out by hand, not derived from the enumerators: DirectMl is "directml"
    // without an underscore, whereas CtrlV is "ctrl_v".
    return enumeration<OrtAcceleratorSetting>(
        "OrtAcceleratorSetting",
        {{Auto, "auto"}, {Cpu, "cpu"}, {Cuda, "cuda"}, {DirectMl, "directml"}, {Rocm, "rocm"}});
}

enum class VadBackend { Silero, Spectral };
constexpr auto describe(Type<VadBackend>) {
    using enum VadBackend;
    return enumeration<VadBackend>("VadBackend", {{Silero, "silero"}, {Spectral, "spectral"}});
}

}  // namespace quenlix
