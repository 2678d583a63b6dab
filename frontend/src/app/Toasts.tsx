import { useTranslation } from "react-i18next";
import { Toaster } from "sonner";
import { languageDirection } from "@/i18n";

const CLASS_NAMES = {
  toast:
    "flex w-full items-center gap-3 rounded-xl border border-mid-gray/20 bg-background px-4 py-3 text-sm shadow-lg",
  error: "[&_[data-icon]]:text-error",
  warning: "[&_[data-icon]]:text-warning",
  content: "min-w-0 flex-1 break-words",
  title: "font-medium",
  description: "text-mid-gray",
  actionButton:
    "shrink-0 rounded-lg border border-mid-gray/30 px-2 py-1 text-xs font-medium hover:border-logo-primary",
};

export function Toasts() {
  const { i18n } = useTranslation();
  return (
    <Toaster
      dir={languageDirection(i18n.language)}
      style={{ fontFamily: "inherit" }}
      toastOptions={{ unstyled: true, classNames: CLASS_NAMES }}
    />
  );
}
