import { act, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { toast } from "sonner";
import { expect, it, vi } from "vitest";
import { AppRoot } from "@/app/AppRoot";
import { readOtherPages } from "@/app/sections";
import { firstSettings } from "@/app/firstSettings";
import { decideFirstStep } from "@/onboarding/useOnboarding";
import { captureErrors } from "@tests/support/console";
import { bridge } from "@tests/support/mockBridge";
import { serveSettings } from "@tests/support/settings";

async function showWindow() {
  // The pages ask for much that these tests leave unanswered.
  captureErrors();
  vi.spyOn(console, "warn").mockImplementation(() => {});
  serveSettings({ onboarding_completed: true });
  bridge.answer("change_debug_mode_setting");
  const view = render(<AppRoot />);
  await screen.findByRole("navigation");
  return view;
}

const entry = (name: string) => screen.queryByRole("button", { name });

it("shows onboarding in place of the layout to a new user", async () => {
  serveSettings();
  render(<AppRoot />);
  await screen.findByText("Set up Quenlix");
  expect(screen.queryByRole("navigation")).toBeNull();
  await expect
    .poll(() => document.documentElement.hasAttribute("data-onboarding-active"))
    .toBe(true);
});

it.each([
  ["a set-up user's record", () => Promise.resolve({ onboarding_completed: true }), "navigation"],
  ["an error answer", () => Promise.reject("Settings unavailable"), "button"],
])("chooses the first screen by the document's early answer: %s", async (_, early, role) => {
  // A later call would tell the opposite.
  serveSettings({ onboarding_completed: role !== "navigation" });
  window.__QUENLIX_SETTINGS__ = early();
  try {
    render(<AppRoot first={await decideFirstStep(firstSettings())} />);
    const shown = await screen.findByRole(
      role,
      role === "button" ? { name: "Set up Quenlix" } : {},
    );
    expect(shown).toBeInTheDocument();
  } finally {
    delete window.__QUENLIX_SETTINGS__;
  }
});

it("draws a page at once when it is first opened once the other pages were read", async () => {
  await showWindow();
  await readOtherPages();
  act(() => fireEvent.click(entry("General")!));
  expect(screen.getAllByText("Quenlix Shortcuts")).not.toHaveLength(0);
});

it("toggles debug mode from the keyboard and keeps the open page", async () => {
  await showWindow();
  await userEvent.keyboard("{Control>}d{/Control}{Shift>}D{/Shift}");
  expect(entry("Debug")).toBeNull();
  await userEvent.keyboard("{Control>}{Shift>}D{/Shift}{/Control}");
  screen.getByRole("main").scrollTop = 80;
  await userEvent.click(entry("Debug")!);
  await userEvent.click(await screen.findByText("Model Selection"));
  expect(screen.getByRole("main").scrollTop).toBe(0);
  expect(document.documentElement).toHaveAttribute("data-onboarding-active");
  await userEvent.click(screen.getByText("Exit Preview"));
  expect(document.documentElement).not.toHaveAttribute("data-onboarding-active");

  await userEvent.keyboard("{Meta>}{Shift>}d{/Shift}{/Meta}");
  expect(entry("Debug")).toBeNull();
  expect(screen.getByText("Log Level")).toBeInTheDocument();
});

it("shows a toast for each failure that the back end announces", async () => {
  const toasts = vi.spyOn(toast, "error");
  const { unmount } = await showWindow();
  await act(async () => {
    bridge.emit("recording-error", { error_type: "microphone_permission_denied" });
    bridge.os.platform = "other";
    bridge.emit("recording-error", { error_type: "microphone_permission_denied" });
    bridge.emit("recording-error", { error_type: "no_input_device" });
    bridge.emit("recording-error", { error_type: "unknown", detail: null });
    bridge.emit("paste-error");
    bridge.emit("model-state-changed", { event_type: "loading_completed" });
    bridge.emit("model-state-changed", { event_type: "loading_failed", error: "Bad file" });
    bridge.emit("transcription-error", "Engine stopped");
  });
  const containing = (text: string) => ({ description: expect.stringContaining(text) });
  expect(toasts.mock.calls).toEqual([
    ["Microphone Access Denied", containing("desktop app access")],
    ["Microphone Access Denied", containing("by the operating system")],
    ["No Microphone Found", containing("connect a microphone")],
    ["Failed to start recording: Unknown error"],
    ["Failed to Paste Text", containing("could not be pasted")],
    ["Failed to load model: unknown model", containing("Bad file")],
    ["Transcription Failed", containing("Engine stopped")],
  ]);
  expect(await screen.findByText("Engine stopped")).toBeInTheDocument();

  unmount();
  await expect.poll(() => bridge.listenerCount("paste-error")).toBe(0);
});
