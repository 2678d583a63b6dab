import { useEffect, useRef, useState } from "react";
import {
  commands,
  events,
  type OverlayPosition,
  type OverlaySnapshot,
  type OverlayState as Activity,
  type StreamPhase,
  type StreamPhaseEvent,
  type StreamTextEvent,
  type StreamWorkKind,
} from "@/bindings";
import { syncLanguageFromSettings } from "@/i18n";
import { followOverlay, on } from "./overlayFeed";

/** Ends just before the back end hides the window, 300 ms after "hide-overlay". */
const EXIT_MS = 280;
const LEVEL_COUNT = 16;

export interface OverlayState {
  visible: boolean;
  /** The exit animation is running. */
  leaving: boolean;
  position: OverlayPosition;
  activity: Activity;
  /** The microphone delivers samples for the current recording. */
  ready: boolean;
  /** The smoothed level of each band, from 0 to 1. */
  levels: number[];
  streamText: StreamTextEvent;
  phase: StreamPhase;
  workKind: StreamWorkKind;
  seconds: number;
  /** Counts streaming dictations, so that each gets a fresh card. */
  streamGeneration: number;
  /** The delivered text. */
  result: string;
}

const NEW_DICTATION = {
  ready: false,
  levels: Array<number>(LEVEL_COUNT).fill(0),
  streamText: { committed: "", tentative: "" },
  result: "",
};

const NEW_STREAM = { phase: "listening", workKind: "transcribing", seconds: 0 } as const;

const INITIAL_STATE: OverlayState = {
  ...NEW_DICTATION,
  ...NEW_STREAM,
  visible: false,
  leaving: false,
  position: "bottom",
  activity: "recording",
  streamGeneration: 0,
};

/** Null when the settings cannot be read, which must not keep the overlay from showing. */
async function readPosition(): Promise<OverlayPosition | null> {
  const settings = await commands.getAppSettings().catch(() => null);
  if (settings?.status !== "ok") return null;
  return settings.data.overlay_position === "top" ? "top" : "bottom";
}

/** Follows the back end's events through each dictation, from whatever the overlay shows when the page loads. */
export function useOverlayState(): OverlayState {
  const [state, setState] = useState(INITIAL_STATE);
  const update = (change: (current: OverlayState) => Partial<OverlayState>) =>
    setState((current) => ({ ...current, ...change(current) }));

  const hideTimer = useRef<number>();
  // A showing waits for the settings. If a newer one or a finished exit overtakes it, it must not
  // draw: its animations would run on in a hidden window.
  const latestShowing = useRef(0);

  const show = async (activity: Activity) => {
    const showing = ++latestShowing.current;
    clearTimeout(hideTimer.current);
    const startsDictation = activity === "recording" || activity === "streaming";
    // A stream's events can come while the settings are read, and must not be undone once they are.
    update((current) => ({
      leaving: false,
      ...(startsDictation && NEW_DICTATION),
      ...(activity === "streaming" && {
        ...NEW_STREAM,
        streamGeneration: current.streamGeneration + 1,
      }),
    }));

    await syncLanguageFromSettings();
    const position = await readPosition();
    if (showing !== latestShowing.current) return;
    update((current) => ({ visible: true, activity, position: position ?? current.position }));
  };

  const hide = () => {
    update(() => ({ leaving: true }));
    clearTimeout(hideTimer.current);
    hideTimer.current = window.setTimeout(() => {
      latestShowing.current++;
      update(() => ({ visible: false, leaving: false, ready: false, result: "" }));
    }, EXIT_MS);
  };

  const markReady = () => update(() => ({ ready: true, seconds: 0 }));
  const takeLevels = (measured: (number | null)[]) =>
    update(({ levels }) => ({
      levels: levels.map((level, band) => 0.7 * level + 0.3 * (measured[band] ?? 0)),
    }));
  const takeResult = (result: string) => update(() => ({ result }));
  const takeText = (streamText: StreamTextEvent) => update(() => ({ streamText }));
  const takePhase = ({ phase, kind }: StreamPhaseEvent) =>
    update(({ workKind }) => ({ phase, workKind: kind ?? workKind }));

  const catchUp = async (snapshot: OverlaySnapshot) => {
    if (!snapshot.shown) return;
    await show(snapshot.state);
    if (snapshot.ready) markReady();
    if (snapshot.levels.length > 0) takeLevels(snapshot.levels);
    takeText(snapshot.stream_text);
    if (snapshot.stream_phase.phase !== "listening") takePhase(snapshot.stream_phase);
    if (snapshot.result !== null) takeResult(snapshot.result);
  };

  // The handlers touch the state only through its setter and the refs, so those of the first render serve for good.
  useEffect(
    () =>
      followOverlay(
        [
          on("show-overlay", (activity: Activity) => void show(activity)),
          on("hide-overlay", hide),
          on("recording-ready", markReady),
          on("mic-level", takeLevels),
          on("overlay-result", takeResult),
          on("overlay-safe-top", (pixels: number) =>
            document.documentElement.style.setProperty("--ov-safe-top", `${pixels}px`),
          ),
          on(events.streamTextEvent, takeText),
          on(events.streamPhaseEvent, takePhase),
        ],
        catchUp,
      ),
    [],
  );
  useEffect(() => () => clearTimeout(hideTimer.current), []);

  const timing = state.activity === "streaming" && state.visible && state.ready;
  useEffect(() => {
    if (!timing) return;
    const interval = setInterval(() => update(({ seconds }) => ({ seconds: seconds + 1 })), 1000);
    return () => clearInterval(interval);
  }, [timing]);

  return state;
}
