import { useState } from "react";
import { useTranslation } from "react-i18next";
import { toast } from "sonner";
import { Button, SettingContainer, type RowOptions } from "@/components";
import { latestReleaseNote, type ReleaseNote } from "./releaseNotes";
import { loadMarkdownRenderer, WhatsNewDialog } from "./WhatsNewDialog";

/** The debug page's row that shows the newest note and marks nothing as seen. */
export function WhatsNewPreviewRow(row: RowOptions) {
  const { t } = useTranslation();
  const [note, setNote] = useState<ReleaseNote>();
  const [busy, setBusy] = useState(false);

  async function preview() {
    const latest = latestReleaseNote();
    if (!latest) return void toast.info(t("settings.debug.whatsNewPreview.noNotes"));
    setBusy(true);
    try {
      await loadMarkdownRenderer();
      setNote(latest);
    } catch (error) {
      console.error("Failed to preview release notes:", error);
      toast.error(t("settings.debug.whatsNewPreview.error"));
    } finally {
      setBusy(false);
    }
  }

  return (
    <SettingContainer
      title={t("settings.debug.whatsNewPreview.title")}
      description={t("settings.debug.whatsNewPreview.description")}
      {...row}
    >
      <Button variant="secondary" aria-busy={busy} onClick={preview}>
        {t("settings.debug.whatsNewPreview.button")}
      </Button>
      {note && <WhatsNewDialog open note={note} onDismiss={() => setNote(undefined)} />}
    </SettingContainer>
  );
}
