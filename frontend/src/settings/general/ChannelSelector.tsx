import { useCallback } from "react";
import { useTranslation } from "react-i18next";
import { commands } from "@/bindings";
import { Dropdown } from "@/components";
import { useAnswer } from "@/hooks/useAnswer";
import { useSettings } from "@/hooks/useSettings";
import { deviceWireName } from "@/stores/settings/settingCommands";
import { SettingRow } from "../rows";

const AVERAGE = "average";

async function countChannels(device: string): Promise<number> {
  try {
    const answer = await commands.getMicrophoneChannels(device);
    return answer.status === "ok" ? answer.data : 1;
  } catch (error) {
    console.error("Failed to get microphone channel count:", error);
    return 1;
  }
}

/**
 * The channel count of the stored microphone, asked again whenever it changes; undefined until the answer for it has
 * come. An answer for a microphone that is no longer stored is dropped.
 */
export function useMicrophoneChannels(): number | undefined {
  const { settings } = useSettings();
  const device = deviceWireName(settings?.selected_microphone ?? null);
  return useAnswer(useCallback(() => countChannels(device), [device]));
}

/** The row that chooses one of the microphone's `count` channels, or their average; absent for one channel. */
export function ChannelSelector({ count }: { count: number }) {
  const { t } = useTranslation();
  const { settings, isLoading, isUpdating, updateSetting } = useSettings();
  if (count <= 1) return null;

  const channel = settings?.selected_channel ?? null;
  const channels = Array.from({ length: count }, (_, index) => ({
    value: String(index),
    label: t("settings.sound.channel.channel", { n: index + 1 }),
  }));
  return (
    <SettingRow texts="settings.sound.channel">
      <Dropdown
        options={[{ value: AVERAGE, label: t("settings.sound.channel.average") }, ...channels]}
        selectedValue={channel === null || channel >= count ? AVERAGE : String(channel)}
        disabled={isLoading || isUpdating("selected_channel")}
        onSelect={(value) =>
          updateSetting("selected_channel", value === AVERAGE ? null : Number(value))
        }
      />
    </SettingRow>
  );
}
