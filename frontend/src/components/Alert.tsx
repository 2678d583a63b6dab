import { CircleAlert, CircleCheck, Info, TriangleAlert } from "lucide-react";
import type { ReactNode } from "react";

const VARIANTS = {
  error: { Icon: CircleAlert, tint: "bg-red-500/10", colour: "text-error" },
  warning: { Icon: TriangleAlert, tint: "bg-yellow-500/10", colour: "text-warning" },
  info: { Icon: Info, tint: "bg-blue-500/10", colour: "text-blue-500" },
  success: { Icon: CircleCheck, tint: "bg-green-500/10", colour: "text-green-600" },
};

interface AlertProps {
  variant?: keyof typeof VARIANTS;
  /** Set when a panel already frames the alert. */
  contained?: boolean;
  className?: string;
  children: ReactNode;
}

export function Alert({
  variant = "error",
  contained = false,
  className = "",
  children,
}: AlertProps) {
  const { Icon, tint, colour } = VARIANTS[variant];
  return (
    <div
      role="alert"
      className={`flex items-start gap-3 px-4 py-3 ${tint} ${contained ? "" : "rounded-lg"} ${className}`}
    >
      <Icon size={18} className={`shrink-0 ${colour}`} />
      <div className="min-w-0 flex-1 text-sm">{children}</div>
    </div>
  );
}
