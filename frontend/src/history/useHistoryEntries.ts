import { useEffect, useRef, useState } from "react";
import { commands, events, type HistoryEntry } from "@/bindings";
import { unwrap } from "@/bridge";
import { useEvent } from "@/hooks/useEvent";

const HISTORY_PAGE_SIZE = 30;

/** The saved dictations, newest first, loaded page by page and changed optimistically. */
export function useHistoryEntries() {
  const [entries, setEntries] = useState<HistoryEntry[]>([]);
  const [loading, setLoading] = useState(true);
  const [hasMore, setHasMore] = useState(true);
  /** The load whose answer is awaited. A first page supersedes whatever was in flight. */
  const loadInFlight = useRef<symbol | null>(null);

  async function loadEntries(cursor?: number) {
    const isFirstPage = cursor === undefined;
    if (!isFirstPage && loadInFlight.current) return;
    const thisLoad = (loadInFlight.current = Symbol());
    if (isFirstPage) setLoading(true);

    const page = await commands
      .getHistoryEntries(cursor ?? null, HISTORY_PAGE_SIZE)
      .then(unwrap)
      .catch((error) => void console.error("Failed to load history entries:", error));
    if (loadInFlight.current !== thisLoad) return;
    loadInFlight.current = null;
    setLoading(false);
    if (!page) return;
    setEntries((shown) => (isFirstPage ? page.entries : [...shown, ...page.entries]));
    setHasMore(page.has_more);
  }

  useEffect(() => void loadEntries(), []);

  const change = (id: number, changed: (entry: HistoryEntry) => HistoryEntry) =>
    setEntries((shown) => shown.map((entry) => (entry.id === id ? changed(entry) : entry)));

  // Deletions and toggles come from this page alone, which has applied them already.
  useEvent(events.historyUpdatePayload, (update) => {
    if (update.action === "added") {
      // The first page may have brought the entry just before its notice.
      setEntries((shown) => [update.entry, ...shown.filter(({ id }) => id !== update.entry.id)]);
    } else if (update.action === "updated") {
      change(update.entry.id, () => update.entry);
    }
  });

  async function toggleSaved(id: number) {
    const flip = () => change(id, (entry) => ({ ...entry, saved: !entry.saved }));
    flip();
    try {
      unwrap(await commands.toggleHistoryEntrySaved(id));
    } catch (error) {
      console.error("Failed to toggle saved status:", error);
      flip();
    }
  }

  /** False when the back end refuses; the list is then reloaded. */
  async function deleteEntry(id: number): Promise<boolean> {
    setEntries((shown) => shown.filter((entry) => entry.id !== id));
    try {
      unwrap(await commands.deleteHistoryEntry(id));
      return true;
    } catch (error) {
      console.error("Failed to delete entry:", error);
      void loadEntries();
      return false;
    }
  }

  const loadMore = () => void loadEntries(entries.at(-1)?.id);
  return { entries, loading, hasMore, loadMore, toggleSaved, deleteEntry };
}
