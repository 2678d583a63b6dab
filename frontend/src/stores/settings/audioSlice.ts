import { commands, type AudioDevice, type CustomSounds } from "@/bindings";
import type { Result } from "@/bridge";
import { DEFAULT_DEVICE_NAME } from "./settingCommands";
import type { Slice } from "./slice";

export interface AudioSlice {
  audioDevices: AudioDevice[];
  outputDevices: AudioDevice[];
  customSounds: CustomSounds;

  refreshAudioDevices(): Promise<void>;
  refreshOutputDevices(): Promise<void>;
  playTestSound(soundType: "start" | "stop"): Promise<void>;
  checkCustomSounds(): Promise<void>;
}

const defaultDevice: AudioDevice = {
  index: "default",
  name: DEFAULT_DEVICE_NAME,
  is_default: true,
};

async function listDevices(
  query: () => Promise<Result<AudioDevice[]>>,
  failure: string,
): Promise<AudioDevice[]> {
  try {
    const answer = await query();
    const devices = answer.status === "ok" ? answer.data : [];
    return [
      defaultDevice,
      ...devices.filter(({ name }) => name !== DEFAULT_DEVICE_NAME && name !== "default"),
    ];
  } catch (error) {
    console.error(failure, error);
    return [defaultDevice];
  }
}

export const audioSlice: Slice<AudioSlice> = (set) => ({
  audioDevices: [],
  outputDevices: [],
  customSounds: { start: false, stop: false },

  async refreshAudioDevices() {
    const failure = "Failed to load audio devices:";
    set({ audioDevices: await listDevices(commands.getAvailableMicrophones, failure) });
  },

  async refreshOutputDevices() {
    const failure = "Failed to load output devices:";
    set({ outputDevices: await listDevices(commands.getAvailableOutputDevices, failure) });
  },

  async playTestSound(soundType) {
    try {
      await commands.playTestSound(soundType);
    } catch (error) {
      console.error(`Failed to play test sound (${soundType}):`, error);
    }
  },

  async checkCustomSounds() {
    try {
      set({ customSounds: await commands.checkCustomSounds() });
    } catch (error) {
      console.error("Failed to check custom sounds:", error);
    }
  },
});
