import type { CSSProperties } from "react";
import { ResetButton } from "./ResetButton";
import { SettingContainer, type RowOptions } from "./SettingContainer";

export interface SliderProps extends RowOptions {
  value: number;
  /** Called at every movement of the handle. */
  onChange: (value: number) => void;
  min: number;
  max: number;
  step?: number;
  label: string;
  description: string;
  showValue?: boolean;
  formatValue?: (value: number) => string;
  onReset?: () => void;
  isResetting?: boolean;
}

export function Slider({
  value,
  onChange,
  min,
  max,
  step = 0.01,
  label,
  showValue = true,
  formatValue = (number) => number.toFixed(2),
  onReset,
  isResetting = false,
  ...row
}: SliderProps) {
  const filled = `${((value - min) / (max - min)) * 100}%`;
  return (
    <SettingContainer title={label} {...row}>
      <div className="flex w-[228px] items-center gap-1">
        <input
          type="range"
          aria-label={label}
          aria-valuetext={formatValue(value)}
          {...{ value, min, max, step }}
          disabled={row.disabled}
          className="ql-slider min-w-0 flex-1"
          style={{ "--filled": filled } as CSSProperties}
          onChange={(event) => onChange(Number(event.target.value))}
        />
        {showValue && (
          <span
            className={`ms-1 w-12 shrink-0 text-end text-xs font-medium tabular-nums ${row.disabled ? "opacity-50" : ""}`}
          >
            {formatValue(value)}
          </span>
        )}
        {onReset && <ResetButton onClick={onReset} disabled={row.disabled || isResetting} />}
      </div>
    </SettingContainer>
  );
}
