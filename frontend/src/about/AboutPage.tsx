import { useTranslation } from "react-i18next";
import type { Theme } from "@/bindings";
import { distribution, openUrl } from "@/bridge";
import {
  Button,
  Dropdown,
  SettingContainer,
  SettingsGroup,
  SettingsPage,
  ToggleSwitch,
} from "@/components";
import { useAppVersion } from "@/hooks/useAppVersion";
import { useSettings } from "@/hooks/useSettings";
import { AppLanguageSelector } from "@/i18n/AppLanguageSelector";
import { applyTheme, THEMES } from "@/theme";
import { AppDataDirectoryRow, LogDirectoryRow } from "./DirectoryRows";

function ThemeSelector() {
  const { t } = useTranslation();
  const { settings, updateSetting } = useSettings();

  const choose = (theme: Theme) => {
    applyTheme(theme);
    void updateSetting("theme", theme);
  };

  return (
    <SettingContainer title={t("theme.title")} description={t("theme.description")}>
      <Dropdown
        options={THEMES.map((theme) => ({ value: theme, label: t(`theme.options.${theme}`) }))}
        selectedValue={settings?.theme ?? "system"}
        onSelect={choose}
      />
    </SettingContainer>
  );
}

function WhatsNewToggle() {
  const { t } = useTranslation();
  const { settings, updateSetting, isUpdating } = useSettings();
  return (
    <ToggleSwitch
      label={t("settings.about.whatsNewUpdates.label")}
      description={t("settings.about.whatsNewUpdates.description")}
      checked={settings?.show_whats_new_on_update ?? true}
      isUpdating={isUpdating("show_whats_new_on_update")}
      onChange={(enabled) => updateSetting("show_whats_new_on_update", enabled)}
    />
  );
}

/** A distribution without a website has no such row. */
function WebsiteRow() {
  const { t } = useTranslation();
  const { website } = distribution().links;
  if (!website) return null;

  const open = () =>
    openUrl(website).catch((error) => console.error("Failed to open website link:", error));
  return (
    <SettingContainer
      title={t("settings.about.supportDevelopment.title")}
      description={t("settings.about.supportDevelopment.description")}
    >
      <Button onClick={open}>{t("settings.about.supportDevelopment.button")}</Button>
    </SettingContainer>
  );
}

export function AboutPage() {
  const { t } = useTranslation();
  const version = useAppVersion();

  return (
    <SettingsPage>
      <SettingsGroup title={t("settings.about.title")}>
        <AppLanguageSelector />
        <ThemeSelector />
        <SettingContainer
          title={t("settings.about.version.title")}
          description={t("settings.about.version.description")}
        >
          <span className="font-mono text-sm">{`v${version}`}</span>
        </SettingContainer>
        <WhatsNewToggle />
        <WebsiteRow />
        <AppDataDirectoryRow />
        <LogDirectoryRow />
      </SettingsGroup>

      <SettingsGroup title={t("settings.about.acknowledgments.title")}>
        <SettingContainer
          layout="stacked"
          title={t("settings.about.acknowledgments.ggml.title")}
          description={t("settings.about.acknowledgments.ggml.description")}
        >
          <p className="text-sm text-text/60">{t("settings.about.acknowledgments.ggml.details")}</p>
        </SettingContainer>
      </SettingsGroup>
    </SettingsPage>
  );
}
