import { useTranslation } from "react-i18next";
import { architecture, platform } from "@/bridge";
import { ProgressIndicator } from "@/components/ProgressIndicator";
import { classNames } from "@/lib/classNames";
import { portableInstallerUrl, PortableUpdateDialog } from "./PortableUpdateDialog";
import { useUpdater } from "./useUpdater";

/** The footer's update control: a button while there is something to ask for, else plain text. */
export function UpdateChecker({ className }: { className?: string }) {
  const { t } = useTranslation();
  const updater = useUpdater();
  const { manifest, progress } = updater;
  const downloading = progress !== null && progress > 0 && progress < 100;

  function statusText(): string | null {
    if (!updater.enabled) return t("footer.updateCheckingDisabled");
    if (downloading) return t("footer.downloading", { progress: String(progress).padStart(3) });
    if (progress === 100) return t("footer.installing");
    if (progress === 0) return t("footer.preparing");
    if (updater.checking) return t("footer.checkingUpdates");
    if (updater.upToDate) return t("footer.upToDate");
    return null;
  }
  const status = statusText();

  return (
    <div className={classNames("flex min-w-0 items-center gap-2 tabular-nums", className)}>
      {status ? (
        <span role="status" className="overflow-hidden text-ellipsis whitespace-pre">
          {status}
        </span>
      ) : (
        <button
          type="button"
          onClick={manifest ? updater.install : updater.checkNow}
          className={classNames(
            "truncate rounded transition-colors",
            manifest
              ? "font-medium text-logo-primary hover:text-logo-primary/80"
              : "text-text/60 hover:text-text/80",
          )}
        >
          {manifest ? t("footer.updateAvailableShort") : t("footer.checkForUpdates")}
        </button>
      )}
      {downloading && (
        <ProgressIndicator entries={[{ id: "update", percentage: progress }]} size="large" />
      )}
      {updater.portableDialogOpen && (
        <PortableUpdateDialog
          installerUrl={portableInstallerUrl(manifest, platform(), architecture())}
          onClose={updater.closePortableDialog}
        />
      )}
    </div>
  );
}
