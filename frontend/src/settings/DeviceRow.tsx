import { useTranslation } from "react-i18next";
import type { AudioDevice } from "@/bindings";
import { Dropdown, ResetButton } from "@/components";
import { useSettings } from "@/hooks/useSettings";
import { DEFAULT_DEVICE_NAME } from "@/stores/settings/settingCommands";
import { SettingRow } from "./rows";

interface DeviceRowProps {
  setting: "selected_microphone" | "selected_output_device" | "clamshell_microphone";
  texts: string;
  placeholderKey: string;
  loadingKey: string;
  devices: AudioDevice[];
  onRefresh: () => void;
  disabled?: boolean;
}

export function DeviceRow({
  setting,
  texts,
  placeholderKey,
  loadingKey,
  devices,
  onRefresh,
  disabled = false,
}: DeviceRowProps) {
  const { t } = useTranslation();
  const { settings, isLoading, isUpdating, updateSetting, resetSetting } = useSettings();
  const stored = settings?.[setting];
  const locked = disabled || isLoading || isUpdating(setting);
  const waiting = isLoading || devices.length === 0;

  return (
    <SettingRow texts={texts} disabled={disabled}>
      <div className="flex items-center gap-1">
        <Dropdown
          options={devices.map(({ name }) => ({ value: name, label: name }))}
          selectedValue={!stored || stored === "default" ? DEFAULT_DEVICE_NAME : stored}
          placeholder={t(waiting ? loadingKey : placeholderKey)}
          disabled={locked || waiting}
          onRefresh={onRefresh}
          onSelect={(name) => updateSetting(setting, name)}
        />
        <ResetButton disabled={locked} onClick={() => resetSetting(setting)} />
      </div>
    </SettingRow>
  );
}
