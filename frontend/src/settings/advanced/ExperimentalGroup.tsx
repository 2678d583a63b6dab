import { useTranslation } from "react-i18next";
import { toast } from "sonner";
import { commands, type KeyboardImplementation } from "@/bindings";
import { errorText, unwrap } from "@/bridge";
import { Dropdown, SettingsGroup, type DropdownOption } from "@/components";
import { useSettings } from "@/hooks/useSettings";
import { ChoiceRow, SettingRow, ToggleRow, useOptions } from "../rows";
import { AccelerationRows } from "./AccelerationRows";

export function ExperimentalGroup() {
  const { t } = useTranslation();
  const vad = "settings.advanced.vadBackend";
  const vadBackends = useOptions(`${vad}.options`, { silero: "silero", spectral: "spectral" });
  return (
    <SettingsGroup title={t("settings.advanced.groups.experimental")}>
      <ToggleRow setting="post_process_enabled" texts="settings.debug.postProcessingToggle" />
      <KeyboardImplementationRow />
      <AccelerationRows />
      <ToggleRow setting="lazy_stream_close" texts="settings.advanced.lazyStreamClose" />
      <ChoiceRow setting="vad_backend" fallback="silero" texts={vad} options={vadBackends} />
    </SettingsGroup>
  );
}

const KEYBOARD_IMPLEMENTATIONS: DropdownOption<KeyboardImplementation>[] = [
  { value: "global_shortcut", label: "System Shortcuts" },
  { value: "quen_keys", label: "Quen Keys" },
];

function KeyboardImplementationRow() {
  const { t } = useTranslation();
  const { settings, refreshSettings } = useSettings();
  const texts = "settings.debug.keyboardImplementation";
  const shown = settings?.keyboard_implementation ?? "global_shortcut";

  async function choose(implementation: KeyboardImplementation) {
    if (implementation === shown) return;
    try {
      const change = unwrap(await commands.changeKeyboardImplementationSetting(implementation));
      if (change.reset_bindings.length > 0) toast.warning(t(`${texts}.bindingsReset`));
      await refreshSettings();
    } catch (error) {
      console.error("Failed to update keyboard implementation:", error);
      toast.error(errorText(error));
    }
  }

  return (
    <SettingRow texts={texts}>
      <Dropdown options={KEYBOARD_IMPLEMENTATIONS} selectedValue={shown} onSelect={choose} />
    </SettingRow>
  );
}
