import { useEffect, useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { commands, events, type HistoryEntry } from "@/bindings";
import { useEvent } from "@/hooks/useEvent";
import { useSettings } from "@/hooks/useSettings";
import { computeHomeStats } from "./homeStats";
import { RecentDictations } from "./RecentDictations";
import { StyleChooser } from "./StyleChooser";

const ENTRY_LIMIT = 500;

function useLatestEntries(): HistoryEntry[] {
  const [entries, setEntries] = useState<HistoryEntry[]>([]);
  const load = () =>
    void commands.getHistoryEntries(null, ENTRY_LIMIT).then(
      (answer) => answer.status === "ok" && setEntries(answer.data.entries),
      (error) => console.error("Failed to load history entries:", error),
    );
  useEffect(load, []);
  useEvent(events.historyUpdatePayload, load);
  return entries;
}

const KeyCap = ({ label }: { label: string }) => <kbd className="ql-key">{label}</kbd>;

function ModeCard({ mode, bindingId }: { mode: "hinglish" | "ai"; bindingId: string }) {
  const { t } = useTranslation();
  const { settings } = useSettings();
  const keys = settings?.bindings?.[bindingId]?.current_binding.split("+").filter(Boolean) ?? [];

  return (
    <div className="ql-mode ql-panel rounded-2xl p-3.5">
      <div className="flex min-h-6 flex-wrap gap-1">
        {keys.map((key, index) => (
          <KeyCap key={index} label={key} />
        ))}
      </div>
      <h2 className="mt-2.5 text-sm font-bold">{t(`home.modes.${mode}.title`)}</h2>
      <p className="mt-0.5 text-xs text-text/60">{t(`home.modes.${mode}.description`)}</p>
    </div>
  );
}

function Statistics({ entries }: { entries: HistoryEntry[] }) {
  const { t } = useTranslation();
  const stats = useMemo(() => computeHomeStats(entries), [entries]);
  const panels = [
    [t("home.stats.total"), stats.total.toLocaleString()],
    [t("home.stats.week"), stats.week.toLocaleString()],
    [t("home.stats.saved"), t("home.stats.minutes", { count: stats.minutesSaved })],
    [t("home.stats.streak"), t("home.stats.days", { count: stats.streak })],
  ];

  return (
    <dl className="grid grid-cols-2 gap-2 sm:grid-cols-[minmax(7.5rem,1fr)_repeat(3,minmax(0,1fr))]">
      {panels.map(([label, value]) => (
        <div key={label} className="ql-panel rounded-2xl px-2.5 py-3">
          <dt className="truncate text-[10px] leading-4 font-semibold text-text/50 uppercase">
            {label}
          </dt>
          <dd className="ql-heading truncate text-xl font-extrabold tabular-nums">{value}</dd>
        </div>
      ))}
    </dl>
  );
}

/** The first page: the two dictation modes, a few statistics, the writing style, recent texts. */
export function HomePage() {
  const { t } = useTranslation();
  const entries = useLatestEntries();

  return (
    // Its texts exist in English only, and read left to right in every interface language.
    <div lang="en" dir="ltr" className="mx-auto w-full max-w-3xl space-y-4">
      <header className="ql-home-hero rounded-3xl p-5">
        <h1 className="text-2xl font-extrabold">
          {t("home.title")} <span className="ql-accent-text">{t("home.titleAccent")}</span>
        </h1>
        <p className="mt-1 text-sm text-text/60">{t("home.subtitle")}</p>
        <div className="mt-4 grid gap-3 sm:grid-cols-2">
          <ModeCard mode="hinglish" bindingId="transcribe_with_post_process" />
          <ModeCard mode="ai" bindingId="transcribe" />
        </div>
      </header>
      <Statistics entries={entries} />
      <StyleChooser />
      <RecentDictations entries={entries} />
    </div>
  );
}
