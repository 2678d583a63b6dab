import { Check, Copy } from "lucide-react";
import { useTranslation } from "react-i18next";
import type { HistoryEntry } from "@/bindings";
import { useFlash } from "@/hooks/useFlash";
import { copyTextToClipboard } from "@/lib/clipboard";
import { entryText } from "./homeStats";

const RECENT_COUNT = 6;
const COPIED_MS = 1400;

const timeOfDay = (timestamp: number): string =>
  new Date(timestamp * 1000).toLocaleTimeString([], { hour: "2-digit", minute: "2-digit" });

export function RecentDictations({ entries }: { entries: HistoryEntry[] }) {
  const { t } = useTranslation();
  const [copiedId, markCopied] = useFlash<number>(COPIED_MS);

  async function copy(entry: HistoryEntry) {
    if (await copyTextToClipboard(entryText(entry))) markCopied(entry.id);
  }

  return (
    <section aria-label={t("home.recent.title")} className="space-y-2">
      <h2 className="font-bold">{t("home.recent.title")}</h2>
      {entries.length === 0 ? (
        <p className="ql-panel rounded-2xl px-4 py-6 text-center text-sm text-text/60">
          {t("home.recent.empty")}
        </p>
      ) : (
        <ul className="ql-panel divide-y divide-mid-gray/15 rounded-2xl">
          {entries.slice(0, RECENT_COUNT).map((entry) => (
            <li key={entry.id} className="group flex items-baseline gap-3 px-4 py-2.5">
              <time className="shrink-0 text-xs text-text/50 tabular-nums">
                {timeOfDay(entry.timestamp)}
              </time>
              <p dir="auto" className="min-w-0 grow cursor-text text-sm wrap-anywhere select-text">
                {entryText(entry)}
              </p>
              <button
                type="button"
                aria-label={t("home.recent.copy")}
                className="-my-0.5 self-start rounded-md p-1 text-text/50 opacity-0 transition group-hover:opacity-100 hover:text-text focus:opacity-100"
                onClick={() => copy(entry)}
              >
                {entry.id === copiedId ? (
                  <Check size={15} className="ql-accent-text" />
                ) : (
                  <Copy size={15} />
                )}
              </button>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
