import type { ButtonHTMLAttributes } from "react";

const SHAPE =
  "inline-flex items-center justify-center gap-1.5 rounded-lg border font-medium transition-colors";
const STATES = "enabled:active:translate-y-px disabled:cursor-not-allowed disabled:opacity-50";

const VARIANTS = {
  primary: "ql-btn-primary border-transparent text-white",
  "primary-soft":
    "border-transparent bg-logo-primary/20 outline-logo-primary focus-visible:outline-1 enabled:hover:bg-logo-primary/30",
  secondary: "border-mid-gray/25 bg-mid-gray/10 enabled:hover:border-logo-primary",
  warning:
    "border-mid-gray/25 bg-mid-gray/10 enabled:hover:border-warning enabled:hover:bg-warning/15",
  danger: "border-transparent bg-red-600 text-white enabled:hover:bg-red-700",
  "danger-ghost": "border-transparent text-error enabled:hover:bg-red-500/10",
  ghost: "border-transparent enabled:hover:border-logo-primary enabled:hover:bg-mid-gray/10",
};

const SIZES = {
  sm: "px-2 py-1 text-xs",
  md: "px-4 py-[5px] text-sm",
  lg: "px-5 py-2 text-base",
};

interface ButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  variant?: keyof typeof VARIANTS;
  size?: keyof typeof SIZES;
}

export function Button({ variant = "primary", size = "md", className = "", ...rest }: ButtonProps) {
  return (
    <button
      type="button"
      className={`${SHAPE} ${STATES} ${VARIANTS[variant]} ${SIZES[size]} ${className}`}
      {...rest}
    />
  );
}
