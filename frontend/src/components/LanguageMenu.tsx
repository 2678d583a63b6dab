import { useState, type KeyboardEvent } from "react";
import { useTranslation } from "react-i18next";
import { OptionList, type DropdownOption } from "./Dropdown";

interface LanguageMenuProps {
  languages: readonly DropdownOption[];
  /** Stands first whatever the search text. */
  pinned?: DropdownOption;
  selectedValue: string;
  onSelect: (value: string) => void;
}

/** The content of a menu of languages: a search field, in which Enter picks the first match. */
export function LanguageMenu({ languages, pinned, selectedValue, onSelect }: LanguageMenuProps) {
  const { t } = useTranslation();
  const [search, setSearch] = useState("");
  const matches = languages.filter(({ label }) =>
    label.toLowerCase().includes(search.toLowerCase()),
  );
  const noResults = t("settings.general.language.noResults");

  const pickFirstOnEnter = (event: KeyboardEvent) => {
    if (event.key !== "Enter" || matches.length === 0) return;
    // The focus moves to the menu's button, which the same key press would otherwise click.
    event.preventDefault();
    onSelect(matches[0].value);
  };

  return (
    <>
      <div className="border-b border-mid-gray/20 p-2">
        <input
          autoFocus
          type="text"
          className="ql-field w-full px-2 py-1 text-sm"
          aria-label={t("settings.general.language.searchPlaceholder")}
          placeholder={t("settings.general.language.searchPlaceholder")}
          value={search}
          onChange={(event) => setSearch(event.target.value)}
          onKeyDown={pickFirstOnEnter}
        />
      </div>
      <OptionList
        options={pinned ? [pinned, ...matches] : matches}
        selectedValue={selectedValue}
        emptyText={noResults}
        className="max-h-48"
        onSelect={onSelect}
      />
      {pinned && matches.length === 0 && (
        <p className="px-3 pb-2 text-sm text-mid-gray">{noResults}</p>
      )}
    </>
  );
}
