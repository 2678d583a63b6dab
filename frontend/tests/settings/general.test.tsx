import { act, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { expect, it } from "vitest";
import { GeneralSettings } from "@/settings/general/GeneralSettings";
import { LanguageSelector } from "@/settings/general/LanguageSelector";
import { effectiveLanguage } from "@/settings/general/modelLanguages";
import { SoundGroup } from "@/settings/general/SoundGroup";
import { useSettingsStore } from "@/stores/settingsStore";
import { choose, dropdown, optionsOf } from "@tests/support/controls";
import { bridge } from "@tests/support/mockBridge";
import { binding, loadSettings, serveSettings } from "@tests/support/settings";

it.each([
  ["en-US", [], false, "en"],
  ["no", ["nb", "de"], true, "no"],
  ["fr", ["de", "en"], true, "auto"],
  ["auto", ["de", "en-GB"], false, "en"],
  ["fr", ["fil-PH", "de"], false, "tl"],
])(
  "shows %s on a model for %j (detects: %s) as %s",
  (stored, supported_languages, supports_language_detection, shown) => {
    expect(effectiveLanguage(stored, { supported_languages, supports_language_detection })).toBe(
      shown,
    );
  },
);

it("picks the first language that matches the search on Enter", async () => {
  await loadSettings();
  bridge.answer("change_selected_language_setting");
  render(
    <LanguageSelector
      model={{ supported_languages: ["sv", "de", "en"], supports_language_detection: false }}
    />,
  );
  expect(await optionsOf("Language")).toEqual(["English", "German", "Swedish"]);

  await userEvent.click(dropdown("Language"));
  await userEvent.keyboard("sWx{Enter}");
  expect(screen.getByText("No languages found")).toBeInTheDocument();
  await userEvent.keyboard("{Backspace}{Enter}");
  expect(bridge.callsOf("change_selected_language_setting")).toEqual([{ language: "sv" }]);
  expect(screen.queryByRole("listbox")).toBeNull();
});

it("offers the channels of the selected microphone, not of an earlier one", async () => {
  await loadSettings({ selected_microphone: "Slow", selected_channel: 3 });
  const slow = bridge.hold("get_microphone_channels");
  render(<SoundGroup />);
  bridge.answer("get_microphone_channels", 2);
  act(() => useSettingsStore.getState().setLocalSetting("selected_microphone", "Stereo"));
  await waitFor(() => expect(dropdown("Input Channel")).toHaveTextContent("Average all channels"));
  await act(async () => slow.resolve(8));
  expect(await optionsOf("Input Channel")).toHaveLength(3);

  bridge.answer("set_selected_channel");
  await choose("Input Channel", "Channel 1");
  expect(bridge.callsOf("set_selected_channel")).toEqual([{ channel: 0 }]);
});

it("draws the sound rows once the stored microphone's channels are known, and keeps them", async () => {
  serveSettings();
  const record = bridge.hold("get_app_settings");
  const asked = new Map<string, (count: number) => void>();
  bridge.handle<{ deviceName: string }>(
    "get_microphone_channels",
    ({ deviceName }) => new Promise((resolve) => asked.set(deviceName, resolve)),
  );
  render(<SoundGroup />);
  await waitFor(() => expect(asked.has("default")).toBe(true));
  await act(async () => asked.get("default")?.(1));
  await act(async () => record.resolve({ selected_microphone: "Stereo" }));
  await waitFor(() => expect(asked.has("Stereo")).toBe(true));
  // Drawn now, the rows would move down when the answer came.
  expect(screen.queryByRole("switch", { name: "Audio Feedback" })).toBeNull();

  await act(async () => asked.get("Stereo")?.(2));
  const feedback = screen.getByRole("switch", { name: "Audio Feedback" });
  expect(dropdown("Input Channel")).toBeInTheDocument();
  act(() => useSettingsStore.getState().setLocalSetting("selected_microphone", "Mono"));
  expect(screen.queryByRole("combobox", { name: "Input Channel" })).toBeNull();
  expect(screen.getByRole("switch", { name: "Audio Feedback" })).toBe(feedback);
});

it.each([
  ["windows", 1],
  ["linux", 0],
])("on %s has %i cancel row, and output controls only with feedback", async (platform, rows) => {
  bridge.os.platform = platform;
  await loadSettings({ bindings: binding("cancel", "esc") });
  await useSettingsStore.getState().refreshOutputDevices();
  bridge.answer("change_audio_feedback_setting");
  render(<GeneralSettings />);
  expect(screen.queryAllByText("Cancel Shortcut")).toHaveLength(rows);

  const gated = [
    await screen.findByRole("combobox", { name: "Output Device" }),
    screen.getByLabelText("Reset Output Device"),
    screen.getByRole("slider"),
  ];
  for (const control of gated) expect(control).toBeDisabled();
  await userEvent.click(screen.getByRole("switch", { name: "Audio Feedback" }));
  for (const control of gated) expect(control).toBeEnabled();
});
