import { Play } from "lucide-react";
import { useTranslation } from "react-i18next";
import { commands, type LogLevel, type SoundTheme } from "@/bindings";
import { Button, Dropdown, ToggleSwitch, type DropdownOption } from "@/components";
import { useAnswer } from "@/hooks/useAnswer";
import { useSettings } from "@/hooks/useSettings";
import { DeviceRow } from "../DeviceRow";
import { SettingRow } from "../rows";

const LOG_LEVELS: DropdownOption<LogLevel>[] = [
  { value: "error", label: "Error" },
  { value: "warn", label: "Warn" },
  { value: "info", label: "Info" },
  { value: "debug", label: "Debug" },
  { value: "trace", label: "Trace" },
];

export function LogLevelSelector() {
  const { settings, isUpdating, updateSetting } = useSettings();
  const shown = settings?.log_level ?? "debug";
  return (
    <SettingRow texts="settings.debug.logLevel">
      <Dropdown
        options={LOG_LEVELS}
        selectedValue={shown}
        disabled={!settings || isUpdating("log_level")}
        onSelect={(level) => level !== shown && updateSetting("log_level", level)}
      />
    </SettingRow>
  );
}

export function UpdateChecksToggle() {
  const { t } = useTranslation();
  const { settings, isUpdating, updateSetting, updateChecksLocked: locked } = useSettings();
  const texts = "settings.debug.updateChecks";
  return (
    <ToggleSwitch
      label={t(`${texts}.label`)}
      description={t(`${texts}.${locked ? "lockedDescription" : "description"}`)}
      checked={!locked && (settings?.update_checks_enabled ?? true)}
      disabled={locked ?? true}
      isUpdating={isUpdating("update_checks_enabled")}
      onChange={(enabled) => updateSetting("update_checks_enabled", enabled)}
    />
  );
}

const SOUND_THEMES: DropdownOption<SoundTheme>[] = [
  { value: "marimba", label: "Marimba" },
  { value: "pop", label: "Pop" },
  { value: "custom", label: "Custom" },
];

export function SoundThemeSelector() {
  const { settings, customSounds, updateSetting, playTestSound } = useSettings();
  const hasCustomSounds = customSounds.start && customSounds.stop;

  async function preview() {
    await playTestSound("start");
    await playTestSound("stop");
  }

  return (
    <SettingRow texts="settings.debug.soundTheme">
      <div className="flex items-center gap-1">
        <Dropdown
          options={SOUND_THEMES.filter(({ value }) => value !== "custom" || hasCustomSounds)}
          selectedValue={settings?.sound_theme ?? "marimba"}
          onSelect={(theme) => updateSetting("sound_theme", theme)}
        />
        <Button
          variant="ghost"
          size="sm"
          title="Preview sound theme (plays start then stop)"
          onClick={preview}
        >
          <Play size={15} />
        </Button>
      </div>
    </SettingRow>
  );
}

async function isLaptop(): Promise<boolean> {
  try {
    const answer = await commands.isLaptop();
    return answer.status === "ok" && answer.data;
  } catch (error) {
    console.error("Failed to check if device is laptop:", error);
    return false;
  }
}

export function ClamshellMicrophoneSelector() {
  const { audioDevices, refreshAudioDevices } = useSettings();
  if (!useAnswer(isLaptop)) return null;
  return (
    <DeviceRow
      setting="clamshell_microphone"
      texts="settings.debug.clamshellMicrophone"
      placeholderKey="settings.sound.microphone.placeholder"
      loadingKey="common.loading"
      devices={audioDevices}
      onRefresh={refreshAudioDevices}
    />
  );
}
