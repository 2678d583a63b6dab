import type { HistoryEntry } from "@/bindings";

const DAY_SECONDS = 86_400;
const WEEK_SECONDS = 7 * DAY_SECONDS;
const TYPED_WORDS_PER_MINUTE = 40;
const SPOKEN_WORDS_PER_MINUTE = 150;

export const entryText = (entry: HistoryEntry): string =>
  entry.post_processed_text || entry.transcription_text;

const countWords = (text: string): number => text.split(/\s+/).filter(Boolean).length;

const wordsIn = (entries: HistoryEntry[]): number =>
  entries.reduce((sum, entry) => sum + countWords(entryText(entry)), 0);

/** Days are those of Coordinated Universal Time. */
const dayOf = (seconds: number): number => Math.floor(seconds / DAY_SECONDS);

export function computeHomeStats(entries: HistoryEntry[], now = Date.now() / 1000) {
  const total = wordsIn(entries);
  const week = wordsIn(entries.filter((entry) => now - entry.timestamp < WEEK_SECONDS));
  const minutesSaved = Math.round(total / TYPED_WORDS_PER_MINUTE - total / SPOKEN_WORDS_PER_MINUTE);

  const activeDays = new Set(entries.map((entry) => dayOf(entry.timestamp)));
  let streak = 0;
  while (activeDays.has(dayOf(now) - streak)) streak++;

  return { total, week, minutesSaved, streak };
}
