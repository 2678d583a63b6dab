import { useTranslation } from "react-i18next";
import { SettingsGroup, SettingsPage } from "@/components";
import { ShortcutInput } from "../shortcuts/ShortcutInput";
import { PostProcessingSettingsApi } from "./PostProcessingSettingsApi";
import { PostProcessingSettingsPrompts } from "./PostProcessingSettingsPrompts";

export function PostProcessingSettings() {
  const { t } = useTranslation();
  return (
    <SettingsPage>
      <SettingsGroup title={t("settings.postProcessing.hotkey.title")}>
        <ShortcutInput shortcutId="transcribe_with_post_process" />
      </SettingsGroup>
      <SettingsGroup title={t("settings.postProcessing.api.title")}>
        <PostProcessingSettingsApi />
      </SettingsGroup>
      <SettingsGroup title={t("settings.postProcessing.prompts.title")}>
        <PostProcessingSettingsPrompts />
      </SettingsGroup>
    </SettingsPage>
  );
}
