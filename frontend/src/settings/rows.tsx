// Rows that are bound to one settings key. `texts` is the dictionary group with the row's texts.
import { useTranslation } from "react-i18next";
import {
  Dropdown,
  SettingContainer,
  Slider,
  ToggleSwitch,
  type DropdownOption,
  type RowOptions,
  type SliderProps,
} from "@/components";
import { useSettings } from "@/hooks/useSettings";
import type { SettingKey, Settings } from "@/stores/settings/settingCommands";
import type { ComponentProps } from "react";

type KeyOf<Value> = { [Key in SettingKey]: Settings[Key] extends Value ? Key : never }[SettingKey];

interface Texts {
  texts: string;
}

/** The dictionaries call a row's heading "label" in some groups and "title" in the others. */
function useRowTexts(texts: string) {
  const { t } = useTranslation();
  return { title: t([`${texts}.label`, `${texts}.title`]), description: t(`${texts}.description`) };
}

type SettingRowProps = Texts &
  Omit<ComponentProps<typeof SettingContainer>, "title" | "description">;

export function SettingRow({ texts, ...row }: SettingRowProps) {
  return <SettingContainer {...useRowTexts(texts)} {...row} />;
}

interface ToggleRowProps extends Texts, RowOptions {
  setting: KeyOf<boolean>;
  /** Shown while the key is missing. */
  fallback?: boolean;
}

export function ToggleRow({ setting, fallback = false, texts, ...row }: ToggleRowProps) {
  const { settings, updateSetting, isUpdating } = useSettings();
  const { title, description } = useRowTexts(texts);
  return (
    <ToggleSwitch
      label={title}
      description={description}
      checked={settings?.[setting] ?? fallback}
      isUpdating={isUpdating(setting)}
      onChange={(checked) => updateSetting(setting, checked)}
      {...row}
    />
  );
}

interface ChoiceRowProps<Key extends KeyOf<string>> extends Texts, RowOptions {
  setting: Key;
  /** Shown while the key is missing. */
  fallback: Settings[Key];
  options: readonly DropdownOption<Settings[Key]>[];
  placeholder?: string;
  menuClassName?: string;
}

export function ChoiceRow<Key extends KeyOf<string>>({
  setting,
  fallback,
  options,
  placeholder,
  menuClassName,
  ...row
}: ChoiceRowProps<Key>) {
  const { settings, updateSetting, isUpdating } = useSettings();
  return (
    <SettingRow {...row}>
      <Dropdown
        {...{ options, placeholder, menuClassName }}
        selectedValue={settings?.[setting] ?? fallback}
        disabled={isUpdating(setting)}
        onSelect={(value) => updateSetting(setting, value)}
      />
    </SettingRow>
  );
}

/** Options from a map of each value to its label's key inside the dictionary group `labels`. */
export function useOptions<Value extends string>(
  labels: string,
  keys: Record<Value, string>,
  values: Record<string, unknown> = {},
): DropdownOption<Value>[] {
  const { t } = useTranslation();
  return (Object.keys(keys) as Value[]).map((value) => ({
    value,
    label: t(`${labels}.${keys[value]}`, values),
  }));
}

interface SliderRowProps
  extends Texts, Pick<SliderProps, "min" | "max" | "step" | "formatValue" | "disabled"> {
  setting: KeyOf<number>;
  /** Shown while the key is missing. */
  fallback: number;
  resettable?: boolean;
}

export function SliderRow({
  setting,
  fallback,
  texts,
  resettable = true,
  ...slider
}: SliderRowProps) {
  const { settings, updateSetting, resetSetting, isUpdating } = useSettings();
  const { title, description } = useRowTexts(texts);
  return (
    <Slider
      label={title}
      description={description}
      value={settings?.[setting] ?? fallback}
      onChange={(value) => updateSetting(setting, value)}
      onReset={resettable ? () => resetSetting(setting) : undefined}
      isResetting={isUpdating(setting)}
      {...slider}
    />
  );
}
