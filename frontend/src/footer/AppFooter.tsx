import { useAppVersion } from "@/hooks/useAppVersion";
import { ModelSelector } from "./ModelSelector";
import { UpdateChecker } from "./UpdateChecker";

export function AppFooter() {
  const version = useAppVersion();
  return (
    <footer className="flex w-full shrink-0 items-center justify-between gap-4 border-t border-mid-gray/20 px-4 py-3 text-xs text-text/60">
      <ModelSelector />
      <div className="flex min-w-0 items-center gap-1.5">
        <UpdateChecker />
        <span aria-hidden="true">•</span>
        <span>{`v${version}`}</span>
      </div>
    </footer>
  );
}
