import type { StateCreator } from "zustand";
import type { SettingsStore } from "../settingsStore";

/** One area of the settings store; it can read and change the whole store. */
export type Slice<Members> = StateCreator<SettingsStore, [], [], Members>;
