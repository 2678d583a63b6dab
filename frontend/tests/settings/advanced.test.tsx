import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { toast } from "sonner";
import { expect, it, vi } from "vitest";
import type { AppSettings } from "@/bindings";
import { AdvancedSettings } from "@/settings/advanced/AdvancedSettings";
import { captureErrors } from "@tests/support/console";
import { choose, dropdown, optionsOf } from "@tests/support/controls";
import { bridge } from "@tests/support/mockBridge";
import { loadSettings } from "@tests/support/settings";

async function showPage(stored: AppSettings, ...accepted: string[]) {
  await loadSettings(stored);
  for (const command of accepted) bridge.answer(command);
  render(<AdvancedSettings />);
  bridge.calls.length = 0;
}

const sentArguments = () => bridge.calls.map(({ args }) => args);

it("sends a history limit only once it is complete", async () => {
  await showPage({ history_limit: 5 }, "update_history_limit");
  const field = screen.getByRole("spinbutton", { name: "History Limit" });
  for (const keys of ["100{Enter}", "{Tab}", "-3{Enter}", "100{Tab}", "1500{Tab}"]) {
    await userEvent.clear(field);
    await userEvent.keyboard(keys);
  }
  expect(sentArguments()).toEqual([{ limit: 100 }, { limit: 1500 }]);
  expect(await optionsOf("Auto-Delete Recordings")).toContain("Keep latest 1500");
});

it("cleans a custom word, and refuses duplicates and over-long ones", async () => {
  const toasts = vi.spyOn(toast, "error");
  await showPage({ custom_words: ["old"] }, "update_custom_words");
  const field = screen.getByRole("textbox", { name: "Custom Words" });
  await userEvent.type(field, ` a<b>  "c' {Enter}old{Enter}`);
  expect(toasts.mock.calls).toEqual([['"old" already exists']]);
  await userEvent.paste("x".repeat(48));
  await userEvent.keyboard("{Enter}");
  await userEvent.click(screen.getByRole("button", { name: "Remove old" }));
  expect(sentArguments()).toEqual([{ words: ["old", "ab c"] }, { words: ["ab c"] }]);
});

it.each([
  [
    "windows",
    [
      "Clipboard (Ctrl+V)",
      "Direct",
      "None",
      "Clipboard (Ctrl+Shift+V)",
      "Clipboard (Shift+Insert)",
    ],
  ],
  ["macos", ["Clipboard (Cmd+V)", "None"]],
])("lists the paste methods of %s", async (platform, labels) => {
  bridge.os.platform = platform;
  await showPage({});
  expect(await optionsOf("Paste Method")).toEqual(labels);
});

it("has typing tools and a script path on Linux", async () => {
  bridge.os.platform = "linux";
  bridge.answer("get_available_typing_tools", ["auto", "xdotool"]);
  await showPage({ paste_method: "direct" }, "change_paste_method_setting");
  expect(await optionsOf("Typing Tool")).toEqual(["Auto (Recommended)", "xdotool"]);

  bridge.hold("change_external_script_path_setting");
  await choose("Paste Method", "External Script");
  await userEvent.type(screen.getByRole("textbox", { name: "External Script" }), "/go");
  expect(sentArguments().at(-1)).toEqual({ path: "/go" });
  expect(screen.queryByText("Typing Tool")).toBeNull();
});

it("sends the auto-submit key before the switch, and keeps it when switching off", async () => {
  await showPage({}, "change_auto_submit_setting", "change_auto_submit_key_setting");
  for (const choice of ["Ctrl+Enter", "Enter", "Off"]) await choose("Auto Submit", choice);
  expect(sentArguments()).toEqual([
    { key: "ctrl_enter" },
    { enabled: true },
    { key: "enter" },
    { enabled: false },
  ]);
});

it("shows an unload timeout only once it is stored", async () => {
  captureErrors();
  await showPage({ model_unload_timeout: "min5", debug_mode: true });
  await choose("Unload Model", "Never");
  expect(dropdown("Unload Model")).toHaveTextContent("After 5 minutes");
  bridge.answer("set_model_unload_timeout");
  await choose("Unload Model", /15 seconds/);
  expect(dropdown("Unload Model")).toHaveTextContent("After 15 seconds");
});

it("offers each GPU, and stores the device before the accelerator", async () => {
  bridge.answer("get_available_accelerators", {
    vocalith: ["auto", "cpu", "gpu"],
    ort: ["cpu"],
    gpu_devices: [
      { id: "0:1", name: "Big", total_vram_mb: 6144 },
      { id: "0:2", name: "Small", total_vram_mb: 768 },
    ],
  });
  await showPage(
    { experimental_enabled: true, vocalith_accelerator: "gpu", vocalith_gpu_device: "gone" },
    "change_vocalith_gpu_device",
    "change_vocalith_accelerator_setting",
  );
  const row = "Vocalith Acceleration";
  await waitFor(() => expect(dropdown(row)).toHaveTextContent("Auto"));
  expect(await optionsOf(row)).toEqual(["Auto", "Big (6.0 GB)", "Small (768 MB)", "CPU"]);
  await choose(row, /Small/);
  expect(sentArguments()).toEqual([{ device: "0:2" }, { accelerator: "gpu" }]);
  expect(screen.queryByText("ONNX Acceleration")).toBeNull();
});

it("reports a failed keyboard switch, and shortcuts that a switch has reset", async () => {
  captureErrors();
  const errors = vi.spyOn(toast, "error");
  const warnings = vi.spyOn(toast, "warning");
  const stored: AppSettings = { experimental_enabled: true };
  const row = "Keyboard Implementation";
  await showPage(stored);
  bridge.fail("change_keyboard_implementation_setting", "No hook");
  await choose(row, "System Shortcuts");
  await choose(row, "Quen Keys");
  expect(errors.mock.calls).toEqual([["No hook"]]);

  stored.keyboard_implementation = "quen_keys";
  bridge.answer("change_keyboard_implementation_setting", { reset_bindings: ["transcribe"] });
  await choose(row, "Quen Keys");
  expect(dropdown(row)).toHaveTextContent("Quen Keys");
  expect(warnings).toHaveBeenCalledOnce();
});
