import { act, fireEvent, render, renderHook, screen } from "@testing-library/react";
import { toast } from "sonner";
import { beforeEach, describe, expect, test, vi } from "vitest";
import { i18n } from "@/i18n";
import { AccessibilityBanner } from "@/onboarding/AccessibilityBanner";
import { PermissionsScreen } from "@/onboarding/PermissionsScreen";
import { SetupScreen } from "@/onboarding/SetupScreen";
import { useOnboarding } from "@/onboarding/useOnboarding";
import { WelcomeScreen } from "@/onboarding/WelcomeScreen";
import { bridge } from "@tests/support/mockBridge";
import { loadModels, model } from "@tests/support/records";
import { serveSettings } from "@tests/support/settings";
import { elapse, send, withFakeClock } from "@tests/support/time";

const MICROPHONE_STATUS = "get_windows_microphone_permission_status";
const microphoneAccess = (overall_access: string) =>
  bridge.answer(MICROPHONE_STATUS, { supported: true, overall_access });
const macos = (command: string) => `plugin:macos-permissions|${command}_permission`;

async function press(name: string) {
  fireEvent.click(screen.getAllByRole("button", { name })[0]);
  await elapse();
}

withFakeClock();
beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => {});
  vi.spyOn(console, "warn").mockImplementation(() => {});
});

test.each([
  [false, "allowed", ["welcome", "accessibility", "model armed", "done armed"]],
  [true, "unknown", ["done armed"]],
  [true, "denied", ["accessibility", "done armed"]],
])("completed %s with access %s goes through %j", async (completed, access, expected) => {
  serveSettings({ onboarding_completed: completed });
  microphoneAccess(access);
  const { result } = renderHook(useOnboarding);
  for (const stage of expected) {
    await elapse();
    const armed = bridge.callsOf("initialize_shortcuts").map(() => "armed");
    expect([result.current.step, ...armed].join(" ")).toBe(stage);
    act(result.current.advance);
  }
  expect(bridge.callsOf("show_main_window_command")).toHaveLength(access === "denied" ? 1 : 0);
});

describe("the permission screen", () => {
  async function show(preview = false) {
    const onComplete = vi.fn();
    render(<PermissionsScreen onComplete={onComplete} preview={preview} />);
    await elapse();
    return onComplete;
  }

  beforeEach(() => {
    microphoneAccess("denied");
    bridge.answer("open_microphone_privacy_settings");
  });

  test("polls after the button until Windows allows the microphone", async () => {
    const onComplete = await show();
    await press("Open System Settings");
    await elapse(2000);
    expect(screen.getByText("Waiting...")).toBeVisible();
    microphoneAccess("allowed");
    await elapse(1000);
    expect(screen.getByText("All set!")).toBeVisible();
    expect(onComplete).not.toHaveBeenCalled();
    await elapse(300);
    expect(onComplete).toHaveBeenCalledOnce();
    expect(vi.getTimerCount()).toBe(0);
  });

  test.each([
    ["open_microphone_privacy_settings", "Failed to request permission. Please try again."],
    [MICROPHONE_STATUS, "Failed to check permissions. Please try again."],
  ])("a failure of %s shows one toast and brings the button back", async (command, message) => {
    const showError = vi.spyOn(toast, "error").mockReturnValue(0);
    await show();
    bridge.fail(command, "broken");
    await press("Open System Settings");
    await elapse(5000);
    expect(showError.mock.calls).toEqual([[message]]);
    expect(screen.getByRole("button", { name: "Open System Settings" })).toBeVisible();
    expect(vi.getTimerCount()).toBe(0);
  });

  test("does not poll while the window is hidden", async () => {
    await show();
    await press("Open System Settings");
    vi.spyOn(document, "hidden", "get").mockReturnValue(true);
    fireEvent(document, new Event("visibilitychange"));
    expect(vi.getTimerCount()).toBe(0);
  });

  test("asks nothing in a preview, and nothing on Linux", async () => {
    const previewed = await show(true);
    await press("Open System Settings");
    bridge.os.platform = "linux";
    expect(await show()).toHaveBeenCalledOnce();
    expect(previewed).not.toHaveBeenCalled();
    expect(bridge.calls).toEqual([]);
  });

  test("on macOS arms dictation with accessibility, and the banner goes with it", async () => {
    bridge.os.platform = "macos";
    bridge.answer(macos("check_microphone"), true);
    bridge.answer(macos("check_accessibility"), false);
    bridge.answer(macos("request_accessibility"), false);
    render(<AccessibilityBanner />);
    const onComplete = await show();
    await press("Grant Permission");
    await press("Open System Settings");
    expect(bridge.callsOf("initialize_shortcuts")).toEqual([]);

    bridge.answer(macos("check_accessibility"), true);
    await press("Open System Settings");
    await elapse(1000);
    await elapse(300);
    expect(bridge.callsOf("initialize_shortcuts")).toHaveLength(1);
    expect(onComplete).toHaveBeenCalledOnce();
    expect(screen.queryByRole("button")).toBeNull();
  });
});

test("the setup screen retries a failed download and a failed selection", async () => {
  const status = () => screen.getByRole("region", { name: "Speech engine" });
  bridge.distribution.onboarding_model = "small";
  const [small] = await loadModels([model("small", { size_mb: 465 }), model("other")]);
  bridge.fail("download_model", "offline");
  const onDone = vi.fn();
  render(<SetupScreen onDone={onDone} />);
  await elapse();
  expect(status()).toHaveTextContent("Download stopped.");

  bridge.hold("download_model");
  await press("Retry");
  await send("model-download-progress", { model_id: "small", percentage: 41.5 });
  expect(status()).toHaveTextContent(/Downloading \(465 MB\).*42%/);

  small.is_downloaded = true;
  bridge.fail("set_active_model", "corrupt");
  act(() => bridge.emit("model-download-complete", "small"));
  expect(status()).toHaveTextContent("Getting it ready…");
  await elapse();
  expect(status()).toHaveTextContent("could not be loaded");
  expect(screen.getByRole("textbox")).toBeDisabled();

  bridge.answer("set_active_model");
  await press("Retry");
  fireEvent.change(screen.getByRole("textbox"), { target: { value: "Hello" } });
  expect(screen.getByRole("status")).toHaveTextContent("It works.");
  await press("Start using Quenlix");
  expect(onDone).toHaveBeenCalledOnce();
  expect(bridge.callsOf("download_model")).toHaveLength(2);
  expect(bridge.callsOf("set_active_model")).toHaveLength(2);
});

test.each([
  ["Talk. Quenlix types.", <WelcomeScreen onContinue={() => {}} />],
  ["Finish setup", <SetupScreen onDone={() => {}} />],
])("%s stays English, left to right, in a right-to-left interface", async (title, page) => {
  await i18n.changeLanguage("ar");
  render(page);
  await elapse();
  const heading = screen.getByRole("heading", { name: title });
  expect(document.documentElement).toHaveAttribute("dir", "rtl");
  expect(heading.closest("[dir]")).toHaveAttribute("dir", "ltr");
  expect(heading.closest("[lang]")).toHaveAttribute("lang", "en");
});
