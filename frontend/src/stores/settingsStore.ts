import { create } from "zustand";
import { listen } from "@/bridge";
import { audioSlice, type AudioSlice } from "./settings/audioSlice";
import { bindingSlice, type BindingSlice } from "./settings/bindingSlice";
import { postProcessSlice, type PostProcessSlice } from "./settings/postProcessSlice";
import { recordSlice, type RecordSlice } from "./settings/recordSlice";
import type { Slice } from "./settings/slice";

interface StartUpSlice {
  started: boolean;
  /** Loads everything, then follows the back end for the page's life. Only the first call acts. */
  initialize(): Promise<void>;
}

export type SettingsStore = RecordSlice &
  AudioSlice &
  BindingSlice &
  PostProcessSlice &
  StartUpSlice;

const startUpSlice: Slice<StartUpSlice> = (set, get) => ({
  started: false,

  async initialize() {
    const store = get();
    if (store.started) return;
    set({ started: true });

    await Promise.all([
      store.loadDefaultSettings(),
      store.refreshSettings(),
      store.checkCustomSounds(),
      store.loadUpdateChecksLocked(),
    ]);
    await Promise.all([
      listen("model-state-changed", () => void store.refreshSettings()),
      listen<{ setting: string }>("settings-changed", ({ payload }) => {
        void store.refreshSettings();
        if (payload.setting === "selected_microphone") void store.refreshAudioDevices();
      }),
    ]);
  },
});

/** The page's copy of the settings, and the only place where a page changes one. */
export const useSettingsStore = create<SettingsStore>()((...store) => ({
  ...recordSlice(...store),
  ...audioSlice(...store),
  ...bindingSlice(...store),
  ...postProcessSlice(...store),
  ...startUpSlice(...store),
}));
