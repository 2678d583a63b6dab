import { commands, type AppSettings } from "@/bindings";
import { unwrap } from "@/bridge";
import {
  DEFAULT_DEVICE_NAME,
  settingCommands,
  type SettingKey,
  type Settings,
} from "./settingCommands";
import type { Slice } from "./slice";

export interface RecordSlice {
  settings: AppSettings | null;
  defaultSettings: AppSettings | null;
  /** True until the first load has ended, with a record or without. */
  isLoading: boolean;
  isUpdating: Partial<Record<string, boolean>>;
  updateChecksLocked: boolean | null;

  getSetting<Key extends SettingKey>(key: Key): AppSettings[Key] | undefined;
  isUpdatingKey(key: string): boolean;
  /** Marks `key` as updating for as long as `change` runs. */
  whileUpdating<T>(key: string, change: () => Promise<T>): Promise<T>;
  /** Changes the page's copy only. */
  setLocalSetting<Key extends SettingKey>(key: Key, value: AppSettings[Key]): void;
  /** Shows the value at once, then stores it. A failure is logged and the stored value returns. */
  updateSetting<Key extends SettingKey>(key: Key, value: Settings[Key]): Promise<void>;
  resetSetting(key: SettingKey): Promise<void>;
  refreshSettings(): Promise<void>;
  loadDefaultSettings(): Promise<void>;
  loadUpdateChecksLocked(): Promise<void>;
}

const normalise = (settings: AppSettings): AppSettings => ({
  ...settings,
  always_on_microphone: settings.always_on_microphone ?? false,
  selected_microphone: settings.selected_microphone ?? DEFAULT_DEVICE_NAME,
  clamshell_microphone: settings.clamshell_microphone ?? DEFAULT_DEVICE_NAME,
  selected_output_device: settings.selected_output_device ?? DEFAULT_DEVICE_NAME,
});

export const recordSlice: Slice<RecordSlice> = (set, get) => ({
  settings: null,
  defaultSettings: null,
  isLoading: true,
  isUpdating: {},
  updateChecksLocked: null,

  getSetting: (key) => get().settings?.[key],

  isUpdatingKey: (key) => get().isUpdating[key] ?? false,

  async whileUpdating(key, change) {
    const mark = (updating: boolean) =>
      set({ isUpdating: { ...get().isUpdating, [key]: updating } });
    mark(true);
    try {
      return await change();
    } finally {
      mark(false);
    }
  },

  setLocalSetting(key, value) {
    set(({ settings }) => ({ settings: settings && { ...settings, [key]: value } }));
  },

  updateSetting: (key, value) =>
    get().whileUpdating(key, async () => {
      const { settings: before, setLocalSetting, refreshSettings } = get();
      setLocalSetting(key, value);

      const send = settingCommands[key];
      if (!send) {
        if (key !== "bindings" && key !== "selected_model")
          console.warn(`No handler for setting: ${key}`);
        return;
      }
      try {
        const answer = await send(value);
        if (answer?.status === "error") {
          console.error(`Failed to update setting ${key}:`, answer.error);
          await refreshSettings();
        }
      } catch (error) {
        console.error(`Failed to update setting ${key}:`, error);
        if (before) setLocalSetting(key, before[key]);
      }
    }),

  async resetSetting(key) {
    const value = get().defaultSettings?.[key];
    if (value !== undefined) await get().updateSetting(key, value);
  },

  async refreshSettings() {
    try {
      set({ settings: normalise(unwrap(await commands.getAppSettings())), isLoading: false });
    } catch (error) {
      console.error("Failed to load settings:", error);
      set({ isLoading: false });
    }
  },

  async loadDefaultSettings() {
    try {
      set({ defaultSettings: unwrap(await commands.getDefaultSettings()) });
    } catch (error) {
      console.error("Failed to load default settings:", error);
    }
  },

  async loadUpdateChecksLocked() {
    try {
      set({ updateChecksLocked: await commands.isUpdateChecksLocked() });
    } catch (error) {
      console.error("Failed to check update checks lock state:", error);
      set({ updateChecksLocked: false });
    }
  },
});
