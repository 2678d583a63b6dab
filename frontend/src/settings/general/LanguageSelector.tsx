import { useTranslation } from "react-i18next";
import { DropdownFrame, ResetButton, SpinnerCover } from "@/components";
import { LanguageMenu } from "@/components/LanguageMenu";
import { useSettings } from "@/hooks/useSettings";
import { speechLanguageLabel } from "@/speechLanguages";
import { SettingRow } from "../rows";
import { effectiveLanguage, offeredLanguages, type LanguageSupport } from "./modelLanguages";

const TEXTS = "settings.general.language";

export function LanguageSelector({ model }: { model: LanguageSupport }) {
  const { t } = useTranslation();
  const { settings, isUpdating, updateSetting, resetSetting } = useSettings();
  const shown = effectiveLanguage(settings?.selected_language ?? "auto", model);
  const updating = isUpdating("selected_language");

  return (
    <SettingRow texts={TEXTS}>
      <div className="flex items-center gap-1">
        <DropdownFrame label={speechLanguageLabel(shown) ?? t(`${TEXTS}.auto`)} disabled={updating}>
          {(close) => (
            <LanguageMenu
              languages={offeredLanguages(model)}
              selectedValue={shown}
              onSelect={(language) => {
                void updateSetting("selected_language", language);
                close();
              }}
            />
          )}
        </DropdownFrame>
        <ResetButton disabled={updating} onClick={() => resetSetting("selected_language")} />
      </div>
      {updating && <SpinnerCover />}
    </SettingRow>
  );
}
