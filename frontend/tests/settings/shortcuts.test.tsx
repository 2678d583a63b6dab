import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { toast } from "sonner";
import { describe, expect, it, vi } from "vitest";
import type { KeyboardImplementation } from "@/bindings";
import { formatShortcut, keyNameFromEvent } from "@/settings/shortcuts/keyNames";
import { SecureInputBanner } from "@/settings/shortcuts/SecureInputBanner";
import { ShortcutInput } from "@/settings/shortcuts/ShortcutInput";
import { captureErrors } from "@tests/support/console";
import { bridge } from "@tests/support/mockBridge";
import { binding, loadSettings } from "@tests/support/settings";

it.each([
  [{ code: "KeyA", key: "ф" }, "linux", "a"],
  [{ code: "Digit7" }, "linux", "7"],
  [{ code: "Numpad7" }, "linux", "numpad 7"],
  [{ code: "NumpadEnter" }, "linux", "numpadenter"],
  [{ code: "OSRight" }, "windows", "super"],
  [{ code: "AltLeft" }, "macos", "option"],
  [{ code: "Backslash" }, "linux", "\\"],
  [{ key: "Meta" }, "windows", "win"],
  [{ key: "ArrowUp" }, "linux", "up"],
  [{ key: "Left Shift" }, "linux", "shift"],
  [{ keyCode: 229 }, "linux", "unknown-229"],
])("names %j on %s %j", (event, platform, name) => {
  expect(keyNameFromEvent(event, platform)).toBe(name);
});

it.each([
  ["ctrl_left+a", "Left Ctrl + A"],
  ["fn+printscreen", "fn + Print Screen"],
  ["f12+numpad 1", "F12 + Numpad 1"],
  ["", ""],
])("shows %j as %j", (shortcut, text) => expect(formatShortcut(shortcut)).toBe(text));

const box = (name = "Transcribe Shortcut") => screen.getByRole("button", { name });

/** Shows two rows and begins a capture in the first. */
async function beginCapture(keyboard_implementation: KeyboardImplementation) {
  await loadSettings({
    keyboard_implementation,
    bindings: { ...binding("transcribe", "f9"), ...binding("cancel", "esc") },
  });
  for (const command of [
    "suspend_all_bindings",
    "resume_all_bindings",
    "start_quen_keys_recording",
    "stop_quen_keys_recording",
  ]) {
    bridge.answer(command);
  }
  bridge.answer("change_binding", { success: true });
  bridge.calls.length = 0;
  const view = render(
    <>
      <ShortcutInput shortcutId="transcribe" />
      <ShortcutInput shortcutId="cancel" />
    </>,
  );
  await userEvent.click(box());
  await screen.findByText("Press keys...");
  return view;
}

/** Waits until these commands, with a changed binding standing for its command, were sent. */
const expectSent = (...steps: string[]) =>
  waitFor(() =>
    expect(bridge.calls.map(({ command, args }) => args.binding ?? command)).toEqual(steps),
  );

describe("with the system's shortcuts", () => {
  it("commits at the last release, modifiers first", async () => {
    await beginCapture("global_shortcut");
    await userEvent.keyboard("[KeyA>3][ControlLeft>][/KeyA][ShiftLeft>][/ControlLeft][/ShiftLeft]");
    await expectSent("suspend_all_bindings", "ctrl+shift+a", "resume_all_bindings");
    expect(box()).toHaveTextContent("Ctrl + Shift + A");
  });

  it("reports a refusal and puts the previous shortcut back", async () => {
    captureErrors();
    const toasts = vi.spyOn(toast, "error");
    await beginCapture("global_shortcut");
    bridge.handle("change_binding", (args) => ({
      success: args.binding === "f9",
      error: "No main key",
    }));
    await userEvent.keyboard("[ShiftLeft]");
    await expectSent("suspend_all_bindings", "shift", "f9", "resume_all_bindings");
    expect(toasts.mock.calls).toEqual([["Failed to set shortcut: Error: No main key"]]);
  });

  it("resumes the shortcuts when the page is left", async () => {
    (await beginCapture("global_shortcut")).unmount();
    await expectSent("suspend_all_bindings", "resume_all_bindings");
  });

  it("ends one row's capture before the next row's begins", async () => {
    await beginCapture("global_shortcut");
    await userEvent.click(box("Cancel Shortcut"));
    await expectSent("suspend_all_bindings", "f9", "resume_all_bindings", "suspend_all_bindings");
  });
});

describe("with the keyboard hook", () => {
  type Step = [direction: "down" | "up", key: string | null, held: string];

  it.each<[string, Step[]]>([
    [
      "ctrl_left+space",
      [
        ["down", null, "ctrl_left"],
        ["down", "space", "ctrl_left+space"],
        ["up", "space", "ctrl_left+space"],
      ],
    ],
    [
      "ctrl_left+shift_left",
      [
        ["down", null, "ctrl_left"],
        ["down", null, "ctrl_left+shift_left"],
        ["up", null, "shift_left"],
        ["up", null, ""],
      ],
    ],
  ])("commits %s at the last of its events and no sooner", async (shortcut, steps) => {
    await beginCapture("quen_keys");
    await waitFor(() => expect(bridge.listenerCount("quen-keys-event")).toBe(1));
    for (const [direction, key, hotkey_string] of steps) {
      expect(bridge.callsOf("change_binding")).toEqual([]);
      await act(async () =>
        bridge.emit("quen-keys-event", {
          modifiers: [],
          key,
          hotkey_string,
          is_key_down: direction === "down",
        }),
      );
    }
    await expectSent("start_quen_keys_recording", shortcut, "stop_quen_keys_recording");
    await waitFor(() => expect(bridge.listenerCount("quen-keys-event")).toBe(0));
  });

  it("cancels on a click elsewhere, and stays idle when the hook refuses", async () => {
    const toasts = vi.spyOn(toast, "error");
    await beginCapture("quen_keys");
    await userEvent.click(document.body);
    await expectSent("start_quen_keys_recording", "stop_quen_keys_recording", "f9");

    bridge.fail("start_quen_keys_recording", "Already recording");
    await userEvent.keyboard("{Tab}{Tab}{Enter}");
    await waitFor(() =>
      expect(toasts).toHaveBeenCalledWith("Failed to set shortcut: Already recording"),
    );
    expect(box()).toHaveTextContent("F9");
  });
});

it("shows the Secure Input banner again only after the blocking has ended", async () => {
  const blocked = {
    sustained: true,
    culprit_name: "Vault",
    degraded_bindings: ["a"],
    uncovered_bindings: ["a", "b"],
  };
  bridge.answer("get_secure_input_status", blocked);
  render(<SecureInputBanner />);
  expect(await screen.findByRole("alert")).toHaveTextContent("Vault may be blocking 2 shortcuts");

  fireEvent.click(screen.getByRole("button", { name: "Dismiss" }));
  act(() => bridge.emit("secure-input-changed", { ...blocked }));
  expect(screen.queryByRole("alert")).toBeNull();
  act(() => bridge.emit("secure-input-changed", { ...blocked, sustained: false }));
  act(() =>
    bridge.emit("secure-input-changed", { ...blocked, culprit_name: null, uncovered_bindings: [] }),
  );
  expect(screen.getByRole("alert")).toHaveTextContent("macOS is temporarily blocking 1 shortcut");
});
