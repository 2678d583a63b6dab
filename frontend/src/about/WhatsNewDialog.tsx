import { lazy, Suspense } from "react";
import { useTranslation } from "react-i18next";
import { ModalDialog } from "@/components";
import type { ReleaseNote } from "./releaseNotes";

// The Markdown renderer is large and needed once per update, so start-up does not wait for it.
export const loadMarkdownRenderer = () => import("./ReleaseNoteMarkdown");
const ReleaseNoteMarkdown = lazy(loadMarkdownRenderer);

interface WhatsNewDialogProps {
  note: ReleaseNote;
  open: boolean;
  onDismiss: () => void;
}

export function WhatsNewDialog({ note, open, onDismiss }: WhatsNewDialogProps) {
  const { t } = useTranslation();
  return (
    <Suspense>
      <ModalDialog
        open={open}
        title={t("whatsNew.title", { version: note.version })}
        closeLabel={t("common.close")}
        onOpenChange={onDismiss}
      >
        <ReleaseNoteMarkdown markdown={note.markdown} />
      </ModalDialog>
    </Suspense>
  );
}
