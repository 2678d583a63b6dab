import { useTranslation } from "react-i18next";
import { SettingsGroup } from "@/components";
import { useOnceTrue } from "@/hooks/useOnceTrue";
import { useSettings } from "@/hooks/useSettings";
import { DeviceRow } from "../DeviceRow";
import { SliderRow, ToggleRow } from "../rows";
import { ChannelSelector, useMicrophoneChannels } from "./ChannelSelector";

/**
 * Drawn once the stored microphone's channels are known, and kept after: an Input Channel row that came in later would
 * move the rows below it from under a pointer on its way to one of them.
 */
export function SoundGroup() {
  const { t } = useTranslation();
  const { audioFeedbackEnabled, isLoading } = useSettings();
  const channels = useMicrophoneChannels();
  const settled = useOnceTrue(!isLoading && channels !== undefined);
  if (!settled) return null;
  return (
    <SettingsGroup title={t("settings.sound.title")}>
      <MicrophoneSelector />
      <ChannelSelector count={channels ?? 1} />
      <ToggleRow setting="mute_while_recording" texts="settings.debug.muteWhileRecording" />
      <ToggleRow setting="audio_feedback" texts="settings.sound.audioFeedback" />
      <OutputDeviceSelector disabled={!audioFeedbackEnabled} />
      <SliderRow
        setting="audio_feedback_volume"
        fallback={0.5}
        texts="settings.sound.volume"
        min={0}
        max={1}
        formatValue={(volume) => `${Math.round(volume * 100)}%`}
        resettable={false}
        disabled={!audioFeedbackEnabled}
      />
    </SettingsGroup>
  );
}

function MicrophoneSelector() {
  const { audioDevices, refreshAudioDevices } = useSettings();
  return (
    <DeviceRow
      setting="selected_microphone"
      texts="settings.sound.microphone"
      placeholderKey="settings.sound.microphone.placeholder"
      loadingKey="settings.sound.microphone.loading"
      devices={audioDevices}
      onRefresh={refreshAudioDevices}
    />
  );
}

function OutputDeviceSelector({ disabled }: { disabled: boolean }) {
  const { outputDevices, refreshOutputDevices } = useSettings();
  return (
    <DeviceRow
      setting="selected_output_device"
      texts="settings.sound.outputDevice"
      placeholderKey="settings.sound.outputDevice.placeholder"
      loadingKey="settings.sound.outputDevice.loading"
      devices={outputDevices}
      onRefresh={refreshOutputDevices}
      disabled={disabled}
    />
  );
}
