import type { AppSettings, ShortcutBinding } from "@/bindings";
import { useSettingsStore } from "@/stores/settingsStore";
import { bridge } from "./mockBridge";

export const binding = (id: string, shortcut: string): Record<string, ShortcutBinding> => ({
  [id]: { id, name: id, description: "", default_binding: shortcut, current_binding: shortcut },
});

/** Answers the settings store's queries. Change the returned record to change what is stored. */
export function serveSettings(stored: AppSettings = {}, defaults: AppSettings = {}): AppSettings {
  bridge.answer("get_app_settings", stored);
  bridge.answer("get_default_settings", defaults);
  bridge.answer("check_custom_sounds", { start: false, stop: false });
  bridge.answer("is_update_checks_locked", false);
  return stored;
}

/** Like `serveSettings`, and waits until the store has loaded the record. */
export async function loadSettings(
  stored: AppSettings = {},
  defaults: AppSettings = {},
): Promise<AppSettings> {
  serveSettings(stored, defaults);
  await useSettingsStore.getState().initialize();
  return stored;
}
