import { Check, Copy, RotateCcw, Star, Trash2 } from "lucide-react";
import { useState, type ButtonHTMLAttributes } from "react";
import { useTranslation } from "react-i18next";
import { toast } from "sonner";
import { commands, type HistoryEntry } from "@/bindings";
import { convertFileSrc, platform, readFile, unwrap } from "@/bridge";
import { useFlash } from "@/hooks/useFlash";
import { copyTextToClipboard } from "@/lib/clipboard";
import { AudioPlayer } from "./AudioPlayer";
import { formatHistoryDate } from "./formatHistoryDate";
import "./history.css";

const COPIED_MS = 2000;

async function getAudioUrl(fileName: string): Promise<string | null> {
  try {
    const path = unwrap(await commands.getAudioFilePath(fileName));
    if (platform() !== "linux") return convertFileSrc(path);
    // WebKitGTK's audio element cannot play from the program's own scheme.
    return URL.createObjectURL(new Blob([await readFile(path)], { type: "audio/wav" }));
  } catch (error) {
    console.error("Failed to get audio file path:", error);
    return null;
  }
}

function HistoryIconButton(props: ButtonHTMLAttributes<HTMLButtonElement>) {
  return (
    <button
      type="button"
      aria-label={props.title}
      className="rounded-md p-1.5 text-text/50 transition-colors enabled:hover:text-logo-primary disabled:cursor-not-allowed disabled:opacity-40"
      {...props}
    />
  );
}

interface HistoryEntryCardProps {
  entry: HistoryEntry;
  onToggleSaved: () => void;
  /** Resolves to false when the entry could not be deleted. */
  deleteAudio: (id: number) => Promise<boolean>;
}

export function HistoryEntryCard({ entry, onToggleSaved, deleteAudio }: HistoryEntryCardProps) {
  const { t, i18n } = useTranslation();
  const [copied, markCopied] = useFlash<true>(COPIED_MS);
  const [retrying, setRetrying] = useState(false);
  const hasText = entry.transcription_text.trim() !== "";

  async function copy() {
    if (await copyTextToClipboard(entry.transcription_text)) markCopied(true);
    else toast.error(t("settings.history.copyError"));
  }

  /** The new text arrives with the back end's "updated" notice. */
  async function retryTranscription() {
    setRetrying(true);
    try {
      unwrap(await commands.retryHistoryEntryTranscription(entry.id));
    } catch (error) {
      console.error("Failed to re-transcribe:", error);
      toast.error(t("settings.history.retranscribeError"));
    } finally {
      setRetrying(false);
    }
  }

  async function remove() {
    if (!(await deleteAudio(entry.id))) toast.error(t("settings.history.deleteError"));
  }

  return (
    <li className="space-y-2 px-4 py-3">
      <div className="flex items-center justify-between gap-2">
        <time className="text-sm font-medium">
          {formatHistoryDate(String(entry.timestamp), i18n.language)}
        </time>
        <div className="-me-1.5 flex shrink-0">
          <HistoryIconButton
            title={t("settings.history.copyToClipboard")}
            disabled={!hasText || retrying}
            onClick={copy}
          >
            {copied ? <Check size={16} /> : <Copy size={16} />}
          </HistoryIconButton>
          <HistoryIconButton
            title={entry.saved ? t("settings.history.unsave") : t("settings.history.save")}
            disabled={retrying}
            onClick={onToggleSaved}
          >
            <Star
              size={16}
              className={entry.saved ? "fill-current text-logo-primary" : undefined}
            />
          </HistoryIconButton>
          <HistoryIconButton
            title={t("settings.history.retranscribe")}
            disabled={retrying}
            onClick={retryTranscription}
          >
            <RotateCcw
              size={16}
              className={
                retrying ? "[animation-direction:reverse]! motion-safe:animate-spin" : undefined
              }
            />
          </HistoryIconButton>
          <HistoryIconButton
            title={t("settings.history.delete")}
            disabled={retrying}
            onClick={remove}
          >
            <Trash2 size={16} />
          </HistoryIconButton>
        </div>
      </div>

      {retrying ? (
        <p className="ql-transcribing text-sm italic">{t("settings.history.transcribing")}</p>
      ) : hasText ? (
        <p
          dir="auto"
          className="cursor-text text-sm whitespace-pre-wrap wrap-anywhere text-text/90 italic select-text"
        >
          {entry.transcription_text}
        </p>
      ) : (
        <p className="text-sm text-text/40 italic">{t("settings.history.transcriptionFailed")}</p>
      )}

      <AudioPlayer className="w-full" onLoadRequest={() => getAudioUrl(entry.file_name)} />
    </li>
  );
}
