import { useState } from "react";
import { useTranslation } from "react-i18next";
import { DropdownFrame, OptionList, ResetButton, SpinnerCover, TextInput } from "@/components";
import { useSettings } from "@/hooks/useSettings";
import { speechLanguageLabel, type SpeechLanguage } from "@/speechLanguages";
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
            <LanguageSearch
              languages={offeredLanguages(model)}
              selected={shown}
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

interface LanguageSearchProps {
  languages: readonly SpeechLanguage[];
  selected: string;
  onSelect: (language: string) => void;
}

function LanguageSearch({ languages, selected, onSelect }: LanguageSearchProps) {
  const { t } = useTranslation();
  const [search, setSearch] = useState("");
  const matches = languages.filter(({ label }) =>
    label.toLowerCase().includes(search.toLowerCase()),
  );

  return (
    <>
      <div className="border-b border-mid-gray/20 p-2">
        <TextInput
          autoFocus
          variant="compact"
          className="w-full"
          aria-label={t(`${TEXTS}.searchPlaceholder`)}
          placeholder={t(`${TEXTS}.searchPlaceholder`)}
          value={search}
          onChange={(event) => setSearch(event.target.value)}
          onKeyDown={(event) => {
            if (event.key !== "Enter" || matches.length === 0) return;
            // The focus returns to the button, which this same press must not activate.
            event.preventDefault();
            onSelect(matches[0].value);
          }}
        />
      </div>
      <OptionList
        options={matches}
        selectedValue={selected}
        onSelect={onSelect}
        emptyText={t(`${TEXTS}.noResults`)}
        className="max-h-48"
      />
    </>
  );
}
