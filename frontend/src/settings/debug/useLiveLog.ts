import { useEffect, useRef, useState } from "react";
import { useEvent } from "@/hooks/useEvent";

export interface LogLine {
  id: number;
  /** 1 is trace, 5 is error. */
  level: number;
  time: string;
  message: string;
}

const CAPACITY = 1000;
const FLUSH_INTERVAL_MS = 250;

const wallClock = () => new Date().toTimeString().slice(0, "00:00:00".length);

/**
 * The newest log lines since mounting. Lines can arrive far faster than a page should render, so
 * they wait outside the render state and are shown in batches. A quiet log runs no timer.
 */
export function useLiveLog(paused: boolean) {
  const [lines, setLines] = useState<LogLine[]>([]);
  const pending = useRef<LogLine[]>([]);
  const nextId = useRef(0);
  const flushTimer = useRef<number>();

  function scheduleFlush() {
    if (paused || pending.current.length === 0 || flushTimer.current !== undefined) return;
    flushTimer.current = window.setTimeout(() => {
      flushTimer.current = undefined;
      const batch = pending.current.splice(0);
      setLines((shown) => [...shown, ...batch].slice(-CAPACITY));
    }, FLUSH_INTERVAL_MS);
  }

  useEvent<Pick<LogLine, "level" | "message">>("log://log", ({ level, message }) => {
    pending.current.push({ id: nextId.current++, level, message, time: wallClock() });
    if (pending.current.length > CAPACITY) pending.current.shift();
    scheduleFlush();
  });

  useEffect(() => {
    scheduleFlush();
    return () => {
      window.clearTimeout(flushTimer.current);
      flushTimer.current = undefined;
    };
  }, [paused]);

  function clear() {
    pending.current = [];
    setLines([]);
  }

  return { lines, clear };
}
