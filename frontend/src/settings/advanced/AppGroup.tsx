import { useTranslation } from "react-i18next";
import { commands, type ModelUnloadTimeout } from "@/bindings";
import { Dropdown, SettingsGroup } from "@/components";
import { useSettings } from "@/hooks/useSettings";
import { ChoiceRow, SettingRow, ToggleRow, useOptions } from "../rows";

export function AppGroup() {
  const { t } = useTranslation();
  return (
    <SettingsGroup title={t("settings.advanced.groups.app")}>
      <ToggleRow
        setting="start_hidden"
        texts="settings.advanced.startHidden"
        tooltipPosition="bottom"
      />
      <ToggleRow setting="autostart_enabled" texts="settings.advanced.autostart" />
      <ToggleRow
        setting="show_tray_icon"
        fallback
        texts="settings.advanced.showTrayIcon"
        tooltipPosition="bottom"
      />
      <OverlayRows />
      <ModelUnloadRow />
      <ToggleRow setting="experimental_enabled" texts="settings.advanced.experimentalToggle" />
    </SettingsGroup>
  );
}

function OverlayRows() {
  const { settings } = useSettings();
  const style = "settings.advanced.overlay.style";
  const position = "settings.advanced.overlay.position";
  const styles = useOptions(`${style}.options`, { none: "none", minimal: "minimal", live: "live" });
  const positions = useOptions(`${position}.options`, { bottom: "bottom", top: "top" });
  return (
    <>
      <ChoiceRow setting="overlay_style" fallback="live" texts={style} options={styles} />
      {settings?.overlay_style !== "none" && (
        <ChoiceRow
          setting="overlay_position"
          fallback="bottom"
          texts={position}
          options={positions}
        />
      )}
    </>
  );
}

const UNLOAD_TIMEOUTS: ModelUnloadTimeout[] = [
  "never",
  "immediately",
  "min2",
  "min5",
  "min10",
  "min15",
  "hour1",
];

function ModelUnloadRow() {
  const { t } = useTranslation();
  const { settings, setLocalSetting } = useSettings();
  const texts = "settings.advanced.modelUnload";
  const timeouts = settings?.debug_mode ? UNLOAD_TIMEOUTS.concat("sec15") : UNLOAD_TIMEOUTS;

  async function choose(timeout: ModelUnloadTimeout) {
    try {
      await commands.setModelUnloadTimeout(timeout);
      setLocalSetting("model_unload_timeout", timeout);
    } catch (error) {
      console.error("Failed to update model unload timeout:", error);
    }
  }

  return (
    <SettingRow texts={texts}>
      <Dropdown
        options={timeouts.map((value) => ({ value, label: t(`${texts}.options.${value}`) }))}
        selectedValue={settings?.model_unload_timeout ?? "never"}
        onSelect={choose}
      />
    </SettingRow>
  );
}
