import { useTranslation } from "react-i18next";
import { distribution, openUrl } from "@/bridge";
import { Button, ModalDialog } from "@/components";

/** The download page, for when the manifest names no installer. A distribution may have none. */
const updateFallbackUrl = () => distribution().links.releases;

/** The part of the release manifest that is read here. It comes from the network unchecked. */
type Manifest = { platforms?: Record<string, { url?: unknown } | null> | null } | null;

export function portableInstallerUrl(
  manifest: Manifest,
  platform: string,
  architecture: string,
): string | undefined {
  const url = manifest?.platforms?.[`windows-${architecture}-nsis`]?.url;
  return platform === "windows" && typeof url === "string" ? url : updateFallbackUrl();
}

interface PortableUpdateDialogProps {
  installerUrl: string | undefined;
  onClose: () => void;
}

/** Tells the user of a portable installation how to update by hand. Only its buttons close it. */
export function PortableUpdateDialog({ installerUrl, onClose }: PortableUpdateDialogProps) {
  const { t } = useTranslation();
  const isInstaller = installerUrl !== updateFallbackUrl();

  const openAndClose = (url: string) => {
    openUrl(url).catch((error) => console.error("Failed to open installer link:", error));
    onClose();
  };

  return (
    <ModalDialog
      open
      dismissible={false}
      contentFades={false}
      onOpenChange={onClose}
      className="max-w-md!"
      title={t("footer.portableUpdateTitle")}
      footer={
        <>
          <Button variant="secondary" onClick={onClose}>
            {t("common.close")}
          </Button>
          {installerUrl && (
            <Button onClick={() => openAndClose(installerUrl)}>
              {isInstaller
                ? t("footer.portableUpdateButton")
                : t("footer.portableUpdateBrowseButton")}
            </Button>
          )}
        </>
      }
    >
      <p className="text-sm leading-relaxed text-text/80">
        {isInstaller ? t("footer.portableUpdateMessage") : t("footer.portableUpdateBrowseMessage")}
      </p>
    </ModalDialog>
  );
}
