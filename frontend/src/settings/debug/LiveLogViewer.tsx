import { memo, useLayoutEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "@/components";
import { useFlash } from "@/hooks/useFlash";
import { SettingRow } from "../rows";
import { useLiveLog, type LogLine } from "./useLiveLog";

const TEXTS = "settings.debug.liveLogs";
const FOLLOW_ZONE_PX = 24;
const COPIED_NOTICE_MS = 1500;

const OTHER_LEVEL = { tag: "LOG", tagColour: "text-mid-gray", colour: "text-text" };
const LEVELS: Partial<Record<number, typeof OTHER_LEVEL>> = {
  1: { tag: "TRACE", tagColour: "text-mid-gray", colour: "text-mid-gray" },
  2: { tag: "DEBUG", tagColour: "text-sky-600 dark:text-sky-400", colour: "text-text/80" },
  3: { tag: "INFO", tagColour: "text-emerald-600 dark:text-emerald-400", colour: "text-text" },
  4: {
    tag: "WARN",
    tagColour: "text-amber-600 dark:text-amber-400",
    colour: "text-amber-700 dark:text-amber-300",
  },
  5: {
    tag: "ERROR",
    tagColour: "text-red-600 dark:text-red-400",
    colour: "text-red-700 dark:text-red-300",
  },
};
const styleOf = (level: number) => LEVELS[level] ?? OTHER_LEVEL;

export function LiveLogViewer() {
  const { t } = useTranslation();
  const [paused, setPaused] = useState(false);
  const [copied, flashCopied] = useFlash<true>(COPIED_NOTICE_MS);
  const { lines, clear } = useLiveLog(paused);
  const empty = lines.length === 0;

  async function copy() {
    const text = lines.map(
      ({ time, level, message }) => `${time} ${styleOf(level).tag} ${message}`,
    );
    try {
      await navigator.clipboard.writeText(text.join("\n"));
      flashCopied(true);
    } catch (error) {
      console.error("Failed to copy logs:", error);
    }
  }

  return (
    <SettingRow texts={TEXTS} layout="stacked">
      <div className="mb-2 flex flex-wrap items-center gap-1.5">
        <span
          className={`size-2 rounded-full ${paused ? "bg-mid-gray" : "bg-green-500 motion-safe:animate-pulse"}`}
        />
        <span className="flex-1 text-xs whitespace-nowrap text-mid-gray">
          {t(`${TEXTS}.${paused ? "paused" : "live"}`)} ·{" "}
          {t(`${TEXTS}.lineCount`, { count: lines.length })}
        </span>
        <Button variant="secondary" size="sm" onClick={() => setPaused(!paused)}>
          {t(`${TEXTS}.${paused ? "resume" : "pause"}`)}
        </Button>
        <Button variant="secondary" size="sm" disabled={empty} onClick={copy}>
          {t(copied ? `${TEXTS}.copied` : "common.copy")}
        </Button>
        <Button variant="secondary" size="sm" disabled={empty} onClick={clear}>
          {t("common.clear")}
        </Button>
      </div>
      <LogPanel lines={lines} />
    </SettingRow>
  );
}

/** Follows the newest line until the user scrolls away from the end. */
function LogPanel({ lines }: { lines: LogLine[] }) {
  const { t } = useTranslation();
  const panel = useRef<HTMLDivElement>(null);
  const stickToBottom = useRef(true);

  useLayoutEffect(() => {
    if (lines.length === 0) stickToBottom.current = true;
    if (stickToBottom.current && panel.current)
      panel.current.scrollTop = panel.current.scrollHeight;
  }, [lines]);

  return (
    <div
      ref={panel}
      role="log"
      aria-label={t(`${TEXTS}.title`)}
      aria-live="off"
      tabIndex={0}
      className="h-72 overflow-y-auto rounded-lg border border-mid-gray/25 bg-(--color-log-surface) p-2.5 font-mono text-xs leading-relaxed select-text"
      onScroll={({ currentTarget: { scrollHeight, scrollTop, clientHeight } }) => {
        stickToBottom.current = scrollHeight - scrollTop - clientHeight < FOLLOW_ZONE_PX;
      }}
    >
      {lines.length === 0 && <p className="text-mid-gray">{t(`${TEXTS}.empty`)}</p>}
      {lines.map((line) => (
        <Line key={line.id} line={line} />
      ))}
    </div>
  );
}

const Line = memo(function Line({ line }: { line: LogLine }) {
  const { tag, tagColour, colour } = styleOf(line.level);
  return (
    <div dir="ltr" className="flex gap-2">
      <span className="shrink-0 text-mid-gray tabular-nums select-none">{line.time}</span>
      <span className={`w-14 shrink-0 select-none ${tagColour}`}>{tag}</span>
      <span className={`min-w-0 break-words whitespace-pre-wrap ${colour}`}>{line.message}</span>
    </div>
  );
});
