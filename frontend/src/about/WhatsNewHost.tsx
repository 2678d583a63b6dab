import { useEffect, useState } from "react";
import { getVersion } from "@/bridge";
import { useSettings } from "@/hooks/useSettings";
import { selectWhatsNewNote, type ReleaseNote } from "./releaseNotes";
import { WhatsNewDialog } from "./WhatsNewDialog";

/** Shows the release note of a new version once. */
export function WhatsNewHost() {
  const { settings, updateSetting } = useSettings();
  const [note, setNote] = useState<ReleaseNote>();
  // Keeps the dialog closed for this run even if the setting cannot be stored.
  const [dismissedVersion, setDismissedVersion] = useState<string>();

  const wanted = settings !== null && settings.show_whats_new_on_update !== false;
  const lastSeenVersion = settings?.whats_new_last_seen_version ?? "";

  useEffect(() => {
    if (!wanted) return setNote(undefined);
    let superseded = false;
    getVersion().then(
      (currentVersion) =>
        superseded || setNote(selectWhatsNewNote({ currentVersion, lastSeenVersion })),
      (error) => console.error("Failed to load release notes:", error),
    );
    return () => void (superseded = true);
  }, [wanted, lastSeenVersion]);

  if (!note || note.version === dismissedVersion) return null;

  const dismiss = () => {
    setDismissedVersion(note.version);
    void updateSetting("whats_new_last_seen_version", note.version);
  };
  return <WhatsNewDialog open note={note} onDismiss={dismiss} />;
}
