import { FolderOpen } from "lucide-react";
import { useEffect, useRef } from "react";
import { useTranslation } from "react-i18next";
import { commands } from "@/bindings";
import { unwrap } from "@/bridge";
import { Button } from "@/components";
import { AudioPlaybackProvider } from "./AudioPlayback";
import { HistoryEntryCard } from "./HistoryEntryCard";
import { useHistoryEntries } from "./useHistoryEntries";

function OpenRecordingsFolderButton() {
  const { t } = useTranslation();
  const label = t("settings.history.openFolder");
  const open = () =>
    commands
      .openRecordingsFolder()
      .then(unwrap)
      .catch((error) => console.error("Failed to open recordings folder:", error));
  return (
    <Button variant="secondary" size="sm" title={label} onClick={open}>
      <FolderOpen size={14} />
      {label}
    </Button>
  );
}

/** Marks the end of the list, and reports each time it scrolls into view. */
function Sentinel({ onReached }: { onReached: () => void }) {
  const element = useRef<HTMLDivElement>(null);
  const latestHandler = useRef(onReached);
  useEffect(() => void (latestHandler.current = onReached));

  useEffect(() => {
    const observer = new IntersectionObserver(
      (sightings) =>
        sightings.some(({ isIntersecting }) => isIntersecting) && latestHandler.current(),
      { threshold: 0 },
    );
    if (element.current) observer.observe(element.current);
    return () => observer.disconnect();
  }, []);

  return <div ref={element} className="h-px" />;
}

export function HistoryPage() {
  const { t } = useTranslation();
  const { entries, loading, hasMore, loadMore, toggleSaved, deleteEntry } = useHistoryEntries();

  return (
    <section
      aria-label={t("settings.history.title")}
      className="mx-auto w-full max-w-3xl space-y-2"
    >
      <div className="flex items-center justify-between gap-3 ps-4">
        <h2 className="text-xs font-semibold tracking-wider text-mid-gray uppercase">
          {t("settings.history.title")}
        </h2>
        <OpenRecordingsFolderButton />
      </div>
      <div className="ql-panel rounded-2xl">
        {loading || entries.length === 0 ? (
          <p className="px-4 py-8 text-center text-sm text-text/60">
            {loading ? t("settings.history.loading") : t("settings.history.empty")}
          </p>
        ) : (
          <AudioPlaybackProvider>
            <ul className="divide-y divide-mid-gray/15">
              {entries.map((entry) => (
                <HistoryEntryCard
                  key={entry.id}
                  entry={entry}
                  onToggleSaved={() => toggleSaved(entry.id)}
                  deleteAudio={deleteEntry}
                />
              ))}
            </ul>
            {hasMore && <Sentinel onReached={loadMore} />}
          </AudioPlaybackProvider>
        )}
      </div>
    </section>
  );
}
