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

export function ChannelSelector() {
  const { t } = useTranslation();
  const { settings, isLoading, isUpdating, updateSetting } = useSettings();
  const device = deviceWireName(settings?.selected_microphone ?? null);
  const count = useAnswer(useCallback(() => countChannels(device), [device])) ?? 1;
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
