import { RotateCcw } from "lucide-react";
import { useContext, type ReactNode } from "react";
import { RowTitleContext } from "./settingContext";

interface ResetButtonProps {
  onClick: () => void;
  disabled?: boolean;
  className?: string;
  /** By default "Reset" and the title of the row. */
  ariaLabel?: string;
  children?: ReactNode;
}

const ENABLED =
  "text-text/70 hover:border-logo-primary hover:bg-logo-primary/15 active:translate-y-px active:bg-logo-primary/30";

export function ResetButton({
  onClick,
  disabled = false,
  className = "",
  ariaLabel,
  children = <RotateCcw size={15} />,
}: ResetButtonProps) {
  const rowTitle = useContext(RowTitleContext);
  const state = disabled ? "cursor-not-allowed text-text/70 opacity-50" : ENABLED;
  return (
    <button
      type="button"
      aria-label={ariaLabel ?? (rowTitle ? `Reset ${rowTitle}` : "Reset")}
      disabled={disabled}
      className={`flex shrink-0 items-center justify-center rounded-md border border-transparent p-1 transition-colors ${state} ${className}`}
      onClick={onClick}
    >
      {children}
    </button>
  );
}
