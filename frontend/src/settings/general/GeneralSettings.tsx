import { useTranslation } from "react-i18next";
import { platform } from "@/bridge";
import { SettingsGroup, SettingsPage } from "@/components";
import { useModelStore } from "@/stores/modelStore";
import { ChoiceRow, ToggleRow, useOptions } from "../rows";
import { ShortcutInput } from "../shortcuts/ShortcutInput";
import { LanguageSelector } from "./LanguageSelector";
import { SoundGroup } from "./SoundGroup";

export function GeneralSettings() {
  const { t } = useTranslation();
  return (
    <SettingsPage>
      <SettingsGroup title={t("settings.general.title")}>
        <ShortcutInput shortcutId="transcribe" />
        <ShortcutActivationRow />
        {platform() !== "linux" && <ShortcutInput shortcutId="cancel" />}
      </SettingsGroup>
      <ModelSettingsGroup />
      <SoundGroup />
    </SettingsPage>
  );
}

function ShortcutActivationRow() {
  const { t } = useTranslation();
  const texts = "settings.general.shortcutActivation";
  const options = useOptions(`${texts}.options`, {
    hold_or_toggle: "holdOrToggle",
    push_to_talk: "pushToTalk",
    toggle: "toggle",
  });
  return (
    <ChoiceRow
      setting="shortcut_activation"
      fallback="hold_or_toggle"
      texts={texts}
      options={options.map((option) => ({
        ...option,
        description: t(`${texts}.descriptions.${option.value}`),
      }))}
      menuClassName="end-0 w-80 max-w-[calc(100vw-2rem)]"
    />
  );
}

function ModelSettingsGroup() {
  const { t } = useTranslation();
  const model = useModelStore(({ models, currentModel }) =>
    models.find(({ id }) => id === currentModel),
  );
  if (!model || !(model.supports_language_selection || model.supports_translation)) return null;

  return (
    <SettingsGroup title={t("settings.modelSettings.title", { model: model.name })}>
      {model.supports_language_selection && <LanguageSelector model={model} />}
      {model.supports_translation && (
        <ToggleRow setting="translate_to_english" texts="settings.advanced.translateToEnglish" />
      )}
    </SettingsGroup>
  );
}
