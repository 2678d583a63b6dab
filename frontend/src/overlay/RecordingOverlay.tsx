import type { CSSProperties } from "react";
import { useTranslation } from "react-i18next";
import { Face, type Mood } from "@/components/Face";
import { languageDirection } from "@/i18n";
import { classNames } from "@/lib/classNames";
import { ListeningRow, WorkingRow } from "./ControlRow";
import { LiveText } from "./LiveText";
import { useOverlayState, type OverlayState } from "./useOverlayState";

const BAR_COUNT = 9;
const WORD_STAGGER_MS = 35;

/** The loudness from 0 to 1, to which the styles make the card and the face react. */
function voiceLevel(bars: number[]): CSSProperties {
  const mean = bars.reduce((sum, bar) => sum + bar, 0) / bars.length;
  return { "--lvl": Math.min(1, mean * 2.2).toFixed(3) } as CSSProperties;
}

/** What the back end is doing with the recording; null while it is still listening. */
function currentWork({ activity, phase, workKind }: OverlayState) {
  if (activity === "transcribing" || activity === "processing") return activity;
  if (activity === "recording" || phase === "listening") return null;
  return workKind === "polishing" ? "processing" : "transcribing";
}

function ResultCard({ result, leaving }: { result: string; leaving: boolean }) {
  return (
    <div className={classNames("scard sresult-card", leaving && "leaving")}>
      <Face mood="happy" />
      <div className="sresult" role="status">
        <svg className="scheck" viewBox="0 0 16 16" aria-hidden="true">
          <path
            d="M3.5 8.5 L6.5 11.5 L12.5 4.5"
            fill="none"
            stroke="currentColor"
            strokeWidth={2}
            strokeLinecap="round"
            strokeLinejoin="round"
          />
        </svg>
        <p dir="auto">
          {result.split(" ").map((word, index) => (
            <span key={index} style={{ animationDelay: `${index * WORD_STAGGER_MS}ms` }}>
              {`${word} `}
            </span>
          ))}
        </p>
      </div>
    </div>
  );
}

/** The overlay window's page. While hidden it draws nothing, so that nothing animates. */
export function RecordingOverlay() {
  const { t, i18n } = useTranslation();
  const state = useOverlayState();
  const { position, leaving, ready, result, streamText } = state;
  if (!state.visible) return null;

  const direction = languageDirection(i18n.language);
  if (result) {
    return (
      <div className={`ov-stage ${position}`} dir={direction}>
        <ResultCard result={result} leaving={leaving} />
      </div>
    );
  }

  const bars = state.levels.slice(0, BAR_COUNT);
  const work = currentWork(state);
  const mood: Mood = work ? "thinking" : ready ? "listening" : "waking";
  const streaming = state.activity === "streaming";
  const hasText = streaming && Boolean(streamText.committed || streamText.tentative);
  const cardShape = streaming
    ? classNames(hasText && "open", work && !hasText && "working")
    : classNames("compact", work && "cworking");

  return (
    <div
      className={classNames("ov-stage", position, !streaming && "ov-fade show")}
      dir={direction}
      style={voiceLevel(bars)}
    >
      <div
        key={streaming ? state.streamGeneration : "compact"}
        className={classNames("scard", cardShape, leaving && "leaving")}
      >
        <Face mood={mood} />
        {streaming && <LiveText text={streamText} showCaret={!work} />}
        {work ? (
          <WorkingRow label={t(`overlay.${work}`)} />
        ) : (
          <ListeningRow ready={ready} bars={bars} seconds={hasText ? state.seconds : undefined} />
        )}
      </div>
    </div>
  );
}
