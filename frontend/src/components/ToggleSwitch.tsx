import { SettingContainer, type RowOptions } from "./SettingContainer";
import { SpinnerCover } from "./Spinner";

interface ToggleSwitchProps extends RowOptions {
  checked: boolean;
  onChange: (checked: boolean) => void;
  isUpdating?: boolean;
  label: string;
  description: string;
}

export function ToggleSwitch({
  checked,
  onChange,
  isUpdating = false,
  label,
  ...row
}: ToggleSwitchProps) {
  const inactive = row.disabled || isUpdating;
  return (
    <SettingContainer title={label} {...row}>
      <label className={`relative block h-[24px] w-[44px] ${inactive ? "opacity-50" : ""}`}>
        {/* Not disabled while updating: that would take the keyboard focus away at every press. */}
        <input
          type="checkbox"
          role="switch"
          aria-label={label}
          aria-disabled={inactive}
          checked={checked}
          disabled={row.disabled}
          className="peer block size-full cursor-pointer appearance-none rounded-full bg-mid-gray/30 transition-colors checked:bg-background-ui disabled:cursor-not-allowed"
          onChange={(event) => !isUpdating && onChange(event.target.checked)}
        />
        <span className="pointer-events-none absolute start-[2px] top-[2px] size-[20px] rounded-full bg-white shadow-sm peer-checked:translate-x-full motion-safe:transition-transform rtl:peer-checked:-translate-x-full" />
      </label>
      {isUpdating && <SpinnerCover />}
    </SettingContainer>
  );
}
