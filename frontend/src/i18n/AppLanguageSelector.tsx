import { useTranslation } from "react-i18next";
import { Dropdown, SettingContainer, type RowOptions } from "@/components";
import { useSettings } from "@/hooks/useSettings";
import { matchLanguage, supportedLanguages } from "@/i18n";

const OPTIONS = supportedLanguages.map(({ code, name, nativeName }) => ({
  value: code,
  label: `${nativeName} (${name})`,
}));

export function AppLanguageSelector(row: RowOptions) {
  const { t, i18n } = useTranslation();
  const { settings, updateSetting } = useSettings();

  const choose = (code: string) => {
    void i18n.changeLanguage(code);
    void updateSetting("app_language", code);
  };

  return (
    <SettingContainer
      title={t("appLanguage.title")}
      description={t("appLanguage.description")}
      {...row}
    >
      <Dropdown
        options={OPTIONS}
        selectedValue={matchLanguage(settings?.app_language) ?? i18n.language}
        menuClassName="end-0 w-72"
        onSelect={choose}
      />
    </SettingContainer>
  );
}
