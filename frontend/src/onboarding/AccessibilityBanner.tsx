import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { macosPermissions, platform } from "@/bridge";
import { Button } from "@/components";

/** Asks for the macOS permission that typing needs. Other systems never show it. */
export function AccessibilityBanner() {
  const { t } = useTranslation();
  // Nothing is drawn until a check has found the permission missing.
  const [state, setState] = useState<"request" | "verify" | "granted">("granted");

  useEffect(() => {
    if (platform() !== "macos") return;
    macosPermissions
      .checkAccessibility()
      .then((granted) => setState(granted ? "granted" : "request"), console.error);
  }, []);

  if (state === "granted") return null;

  async function requestOrVerify() {
    if (state === "request") {
      await macosPermissions.requestAccessibility();
      setState("verify");
    } else if (await macosPermissions.checkAccessibility()) {
      setState("granted");
    }
  }

  return (
    <div className="flex w-full items-center justify-between gap-4 rounded-xl border border-mid-gray/30 p-4">
      <p className="text-sm font-medium">{t("accessibility.permissionsDescription")}</p>
      <Button
        variant="secondary"
        className="shrink-0"
        onClick={() => requestOrVerify().catch(console.error)}
      >
        {t("accessibility.openSettings")}
      </Button>
    </div>
  );
}
