import { ExternalLink, X } from "lucide-react";
import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { commands, type SecureInputStatus } from "@/bindings";
import { Alert, Button } from "@/components";
import { useEvent } from "@/hooks/useEvent";
import { secureInputHelp } from "./secureInputHelp";

/** Tells the user when macOS keeps key presses from the shortcuts. */
export function SecureInputBanner() {
  const [status, setStatus] = useState<SecureInputStatus>();
  useEvent("secure-input-changed", setStatus);
  useEffect(() => {
    commands
      .getSecureInputStatus()
      .then(setStatus, (error) => console.warn("Failed to fetch secure input status:", error));
  }, []);

  if (!status) return null;
  const count = new Set([...status.uncovered_bindings, ...status.degraded_bindings]).size;
  const blocked = status.recorder_blocked || (status.sustained && count > 0);
  return blocked ? <BlockedNotice count={count} culprit={status.culprit_name} /> : null;
}

// The dismissal is this component's state, so it ends when the blocking does.
function BlockedNotice({ count, culprit }: { count: number; culprit: string | null }) {
  const { t } = useTranslation();
  const [dismissed, setDismissed] = useState(false);
  if (dismissed) return null;

  const cause = culprit ? "WithCulprit" : "NoCulprit";
  const key =
    count === 0 ? `recorderBlocked${cause}` : `blocked${cause}_${count === 1 ? "one" : "other"}`;
  const openHelp = secureInputHelp();
  return (
    <Alert variant="warning" className="w-full">
      <div className="flex items-start gap-2">
        <p className="flex-1">{t(`secureInput.${key}`, { name: culprit, count })}</p>
        {openHelp && (
          <Button variant="ghost" size="sm" className="-my-1 shrink-0" onClick={openHelp}>
            {t("secureInput.learnMore")}
            <ExternalLink size={12} />
          </Button>
        )}
        <Button
          variant="ghost"
          size="sm"
          className="-my-1"
          aria-label={t("secureInput.dismiss")}
          onClick={() => setDismissed(true)}
        >
          <X size={15} />
        </Button>
      </div>
    </Alert>
  );
}
