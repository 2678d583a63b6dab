import { toast } from "sonner";
import { describe, expect, it, vi } from "vitest";
import { useSettingsStore } from "@/stores/settingsStore";
import { captureErrors } from "@tests/support/console";
import { bridge } from "@tests/support/mockBridge";
import { binding, loadSettings } from "@tests/support/settings";

const store = useSettingsStore.getState;

describe("updateSetting", () => {
  it("shows the value at once, and after a failure takes back only its own key", async () => {
    captureErrors();
    await loadSettings({ start_hidden: false, auto_submit: false });
    const call = bridge.hold("change_start_hidden_setting");
    const failing = store().updateSetting("start_hidden", true);
    expect([store().getSetting("start_hidden"), store().isUpdatingKey("start_hidden")]).toEqual([
      true,
      true,
    ]);

    bridge.answer("change_auto_submit_setting");
    await store().updateSetting("auto_submit", true);
    call.reject(new Error("bridge broke"));
    await failing;
    expect(store().settings).toMatchObject({ start_hidden: false, auto_submit: true });
    expect(store().isUpdatingKey("start_hidden")).toBe(false);
  });

  it("logs an error answer and shows what the back end has stored", async () => {
    const errors = captureErrors();
    const stored = await loadSettings({ history_limit: 5 });
    stored.history_limit = 7;
    bridge.fail("update_history_limit", "disk full");
    await store().updateSetting("history_limit", 9);
    expect(store().getSetting("history_limit")).toBe(7);
    expect(errors).toHaveBeenCalledWith("Failed to update setting history_limit:", "disk full");
  });

  it("takes back a refused detector with a toast and a refused channel without", async () => {
    captureErrors();
    const toasts = vi.spyOn(toast, "error");
    await loadSettings({ vad_backend: "silero", selected_channel: null });
    bridge.fail("change_vad_backend_setting", "Not while recording");
    bridge.fail("set_selected_channel", "Neither");
    await store().updateSetting("vad_backend", "spectral");
    await store().updateSetting("selected_channel", 1);
    expect(store().settings).toMatchObject({ vad_backend: "silero", selected_channel: null });
    expect(toasts.mock.calls).toEqual([["Not while recording"]]);
  });

  it("resets a device to the system's, but nothing before the defaults are known", async () => {
    bridge.answer("set_selected_microphone");
    await store().resetSetting("selected_microphone");
    await loadSettings({ selected_microphone: "USB" }, { selected_microphone: null });
    await store().resetSetting("selected_microphone");
    expect(bridge.callsOf("set_selected_microphone")).toEqual([{ deviceName: "default" }]);
  });
});

it("follows the back end's announcements with one listener each", async () => {
  const stored = await loadSettings({ selected_microphone: "USB" });
  await store().initialize();
  expect(bridge.listenerCount("settings-changed")).toBe(1);

  stored.selected_microphone = null;
  bridge.answer("get_available_microphones", [{ name: "Built-in" }, { name: "default" }]);
  bridge.emit("settings-changed", { setting: "selected_microphone" });
  await expect.poll(() => store().getSetting("selected_microphone")).toBe("Default");
  await expect
    .poll(() => store().audioDevices.map(({ name }) => name))
    .toEqual(["Default", "Built-in"]);

  stored.selected_model = "small";
  bridge.emit("model-state-changed");
  await expect.poll(() => store().getSetting("selected_model")).toBe("small");
});

it("stops loading when the record cannot be read", async () => {
  captureErrors();
  await store().initialize();
  expect(store()).toMatchObject({ isLoading: false, settings: null, updateChecksLocked: false });
});

it("passes a refused shortcut on and shows the previous one again", async () => {
  captureErrors();
  await loadSettings({ bindings: binding("transcribe", "f9") });
  bridge.answer("change_binding", { success: false, error: "" });
  await expect(store().updateBinding("transcribe", "f1")).rejects.toThrow(
    "Failed to update binding",
  );
  expect(store().settings?.bindings?.transcribe?.current_binding).toBe("f9");
});

it("clears the model and its list only when the new base URL was stored", async () => {
  captureErrors();
  await loadSettings();
  store().setPostProcessModelOptions("custom", ["old"]);
  bridge.answer("change_post_process_model_setting");
  bridge.fail("change_post_process_base_url_setting", "refused");
  await store().updatePostProcessBaseUrl("custom", "http://a.invalid");
  expect(store().postProcessModelOptions.custom).toEqual(["old"]);

  bridge.answer("change_post_process_base_url_setting");
  await store().updatePostProcessBaseUrl("custom", "http://a.invalid");
  expect(store().postProcessModelOptions.custom).toEqual([]);
  expect(bridge.callsOf("change_post_process_model_setting")).toEqual([
    { providerId: "custom", model: "" },
  ]);
});
