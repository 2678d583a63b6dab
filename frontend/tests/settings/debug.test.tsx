import { act, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { DebugSettings } from "@/settings/debug/DebugSettings";
import { LiveLogViewer } from "@/settings/debug/LiveLogViewer";
import { useSettingsStore } from "@/stores/settingsStore";
import { optionsOf } from "@tests/support/controls";
import { bridge } from "@tests/support/mockBridge";
import { loadSettings } from "@tests/support/settings";

const showPage = () => act(async () => render(<DebugSettings onPreviewOnboarding={() => {}} />));

it("honours the update lock, the missing custom sound and the back end's defaults", async () => {
  await loadSettings({ update_checks_enabled: true }, { hold_threshold_ms: 500 });
  useSettingsStore.setState({
    updateChecksLocked: true,
    customSounds: { start: true, stop: false },
  });
  bridge.answer("change_hold_threshold_ms_setting");
  await showPage();

  expect(screen.getByRole("switch", { name: "Check for Updates" })).toMatchObject({
    checked: false,
    disabled: true,
  });
  expect(await optionsOf("Sound Theme")).toEqual(["Marimba", "Pop"]);
  expect(screen.queryByText(/Clamshell|Keyboard Diagnostic/)).toBeNull();
  fireEvent.change(screen.getByRole("slider", { name: "Hold Threshold" }), {
    target: { value: "550" },
  });
  await userEvent.click(await screen.findByText("550ms"));
  await userEvent.click(screen.getByLabelText("Reset Hold Threshold"));
  expect(bridge.callsOf("change_hold_threshold_ms_setting")).toEqual([{ ms: 550 }, { ms: 500 }]);
});

it.each([
  [{ secure_input_enabled: true }, /Secure Input is keeping/],
  [{ flags_changed: 2 }, /Modifier keys arrive/],
  [{}, /No events arrived/],
  [{ mouse: 1 }, /are reaching/],
])("judges the macOS keyboard report %j", async (report, verdict) => {
  bridge.os.platform = "macos";
  await loadSettings();
  bridge.answer("run_keyboard_diagnostic", {
    key_down: 0,
    key_up: 0,
    flags_changed: 0,
    mouse: 0,
    ...report,
  });
  await showPage();
  await userEvent.click(screen.getByText("Run 10s diagnostic"));
  expect(await screen.findByText(verdict)).toBeInTheDocument();
});

describe("LiveLogViewer", () => {
  beforeEach(() => {
    vi.useFakeTimers();
    render(<LiveLogViewer />);
  });
  afterEach(() => void vi.useRealTimers());

  const log = (message: string, level = 3) => bridge.emit("log://log", { level, message });
  const tick = (milliseconds = 250) => act(() => vi.advanceTimersByTimeAsync(milliseconds));
  const panel = () => screen.getByRole("log");

  it("shows the newest thousand lines after a pause, then runs no timer", async () => {
    log("before");
    fireEvent.click(screen.getByText("Pause"));
    for (let line = 1; line <= 1500; line++) log(`line ${line}`);
    await tick();
    expect(screen.getByText("Paused · 0 lines")).toBeInTheDocument();

    fireEvent.click(screen.getByText("Resume"));
    await tick();
    expect(screen.getByText("Live · 1000 lines")).toBeInTheDocument();
    expect(panel().firstChild).toHaveTextContent("line 501");
    expect(vi.getTimerCount()).toBe(0);
  });

  it("stops following when scrolled up, until it is cleared", async () => {
    Object.defineProperty(panel(), "scrollHeight", { value: 900 });
    fireEvent.scroll(panel(), { target: { scrollTop: 100 } });
    log("one");
    await tick();
    expect(panel().scrollTop).toBe(100);
    fireEvent.click(screen.getByText("Clear"));
    log("two");
    await tick();
    expect(panel().scrollTop).toBe(900);
  });

  it("copies the lines and says so for a moment", async () => {
    const writeText = vi.fn();
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
    vi.setSystemTime(new Date(2025, 0, 1, 9, 5, 7));
    log("first", 4);
    log("second", 9);
    await tick();
    await act(async () => fireEvent.click(screen.getByText("Copy")));
    expect(writeText).toHaveBeenCalledWith("09:05:07 WARN first\n09:05:07 LOG second");
    expect(screen.getByText("Copied")).toBeInTheDocument();
    await tick(1500);
    expect(screen.queryByText("Copied")).toBeNull();
  });
});
