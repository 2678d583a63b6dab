import { useTranslation } from "react-i18next";
import type { StylesConfig } from "react-select";
import CreatableSelect from "react-select/creatable";

interface Option {
  value: string;
  label: string;
}

const tint = (colour: string, percent: number) =>
  `color-mix(in srgb, var(--color-${colour}) ${percent}%, transparent)`;
const ACCENT = "var(--color-logo-primary)";
const TEXT = "var(--color-text)";
const INDICATOR = { color: "var(--color-mid-gray)", ":hover": { color: ACCENT } };

const STYLES: StylesConfig<Option, false> = {
  control: (base, { isFocused, isDisabled }) => ({
    ...base,
    minHeight: 40,
    borderRadius: 6,
    borderColor: isFocused ? ACCENT : tint("mid-gray", 80),
    boxShadow: isFocused ? `0 0 0 1px ${ACCENT}` : "none",
    backgroundColor: isFocused ? tint("logo-primary", 20) : tint("mid-gray", 10),
    opacity: isDisabled ? 0.5 : 1,
    "&:hover": { borderColor: ACCENT, backgroundColor: tint("logo-primary", isFocused ? 20 : 12) },
  }),
  valueContainer: (base) => ({ ...base, padding: "6px 10px" }),
  input: (base) => ({ ...base, margin: 0, color: TEXT, "& input": { outline: "none" } }),
  singleValue: (base) => ({ ...base, color: TEXT }),
  placeholder: (base) => ({ ...base, color: tint("mid-gray", 65) }),
  indicatorSeparator: (base) => ({ ...base, backgroundColor: tint("mid-gray", 30) }),
  dropdownIndicator: (base) => ({ ...base, ...INDICATOR }),
  clearIndicator: (base) => ({ ...base, ...INDICATOR }),
  menu: (base) => ({
    ...base,
    zIndex: 40,
    border: `1px solid ${tint("mid-gray", 30)}`,
    backgroundColor: "var(--color-background)",
    boxShadow: "0 10px 30px rgba(15, 15, 15, 0.2)",
  }),
  option: (base, { isSelected, isFocused }) => ({
    ...base,
    color: TEXT,
    cursor: "pointer",
    backgroundColor: tint("logo-primary", isSelected ? 20 : isFocused ? 12 : 0),
    ":active": { backgroundColor: tint("logo-primary", 20) },
  }),
};

interface ModelSelectProps {
  label: string;
  placeholder: string;
  value: string;
  options: Option[];
  disabled: boolean;
  isLoading: boolean;
  /** Called with a chosen or typed name, or with the empty text when the box is cleared. */
  onChange: (name: string) => void;
}

/** A searchable list of model names that also takes a name it does not list. */
export function ModelSelect({
  label,
  value,
  options,
  disabled,
  onChange,
  ...rest
}: ModelSelectProps) {
  const { t } = useTranslation();
  const selected = options.find((option) => option.value === value) ?? { value, label: value };
  return (
    <CreatableSelect<Option, false>
      aria-label={label}
      className="min-w-[380px] flex-1 text-sm"
      classNamePrefix="app-select"
      styles={STYLES}
      maxMenuHeight={220}
      isClearable
      isDisabled={disabled}
      options={options}
      value={value ? selected : null}
      noOptionsMessage={() => t("common.noOptionsFound")}
      formatCreateLabel={(typed) => `Use "${typed}"`}
      onChange={(option) => onChange(option?.value ?? "")}
      onCreateOption={(typed) => typed.trim() && onChange(typed.trim())}
      {...rest}
    />
  );
}
