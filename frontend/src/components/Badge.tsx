import type { ReactNode } from "react";

const VARIANTS = {
  primary: "bg-logo-primary text-white",
  success: "bg-green-500/20 text-green-600",
  secondary: "bg-mid-gray/20 text-text/70",
  warning: "bg-warning/20 text-text",
};

interface BadgeProps {
  variant?: keyof typeof VARIANTS;
  className?: string;
  title?: string;
  children: ReactNode;
}

export function Badge({ variant = "primary", className = "", title, children }: BadgeProps) {
  return (
    <span
      title={title}
      className={`inline-flex items-center gap-1 rounded-full px-2.5 py-0.5 text-xs font-medium whitespace-nowrap ${VARIANTS[variant]} ${className}`}
    >
      {children}
    </span>
  );
}
