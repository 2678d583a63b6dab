import { Pause, Play } from "lucide-react";
import {
  useContext,
  useEffect,
  useRef,
  useState,
  type CSSProperties,
  type SyntheticEvent,
} from "react";
import { clampPercentage } from "@/components/ProgressIndicator";
import { classNames } from "@/lib/classNames";
import { formatDuration } from "@/lib/formatDuration";
import { AudioPlaybackContext } from "./AudioPlayback";

type AudioEvent = SyntheticEvent<HTMLAudioElement>;

function filledPercentage(position: number, duration: number): number {
  if (duration <= 0) return 0;
  return duration - position < 0.1 ? 100 : clampPercentage((position / duration) * 100);
}

const knownDuration = ({ duration }: HTMLAudioElement) =>
  Number.isFinite(duration) ? duration : 0;

interface AudioPlayerProps {
  /** Asked for the recording's address at the first play; null if there is none. */
  onLoadRequest: () => Promise<string | null>;
  className?: string;
}

export function AudioPlayer({ onLoadRequest, className }: AudioPlayerProps) {
  const playback = useContext(AudioPlaybackContext);
  const audio = useRef<HTMLAudioElement>(null);
  const [source, setSource] = useState<string | null>(null);
  const [loadingSource, setLoadingSource] = useState(false);
  const [playing, setPlaying] = useState(false);
  const [duration, setDuration] = useState(0);
  const [position, setPosition] = useState(0);
  const [dragging, setDragging] = useState(false);
  const draggedTo = useRef<number | null>(null);

  // One click both loads and plays.
  useEffect(() => {
    const element = audio.current;
    if (!source || !element) return;
    element.play().catch((error) => console.error("Auto-play failed:", error));
    return () => {
      playback?.releasePlayback(element);
      releaseSource(source);
    };
  }, [source, playback]);

  useEffect(() => {
    if (!playing || dragging) return;
    let frame = requestAnimationFrame(function follow() {
      setPosition(audio.current?.currentTime ?? 0);
      frame = requestAnimationFrame(follow);
    });
    return () => cancelAnimationFrame(frame);
  }, [playing, dragging]);

  useEffect(() => {
    if (!dragging) return;
    const endDrag = () => {
      if (audio.current && draggedTo.current !== null)
        audio.current.currentTime = draggedTo.current;
      draggedTo.current = null;
      setDragging(false);
    };
    document.addEventListener("mouseup", endDrag);
    document.addEventListener("touchend", endDrag);
    return () => {
      document.removeEventListener("mouseup", endDrag);
      document.removeEventListener("touchend", endDrag);
    };
  }, [dragging]);

  async function loadSource() {
    // WebKit lets an element play later only if it was first used during the click itself.
    audio.current?.load();
    setLoadingSource(true);
    const url = await onLoadRequest().finally(() => setLoadingSource(false));
    if (audio.current) setSource(url);
    else if (url) releaseSource(url);
  }

  async function togglePlayback() {
    try {
      if (playing) audio.current?.pause();
      else if (source) await audio.current?.play();
      else await loadSource();
    } catch (error) {
      console.error("Playback failed:", error);
    }
  }

  function seek(seconds: number) {
    setPosition(seconds);
    if (dragging) draggedTo.current = seconds;
    else if (audio.current) audio.current.currentTime = seconds;
  }

  function notePlay({ currentTarget }: AudioEvent) {
    playback?.requestPlayback(currentTarget);
    setPlaying(true);
  }

  function notePause({ currentTarget }: AudioEvent) {
    playback?.releasePlayback(currentTarget);
    setPlaying(false);
  }

  function noteEnd(event: AudioEvent) {
    notePause(event);
    setPosition(duration);
  }

  const filled = filledPercentage(position, duration);
  const Icon = playing ? Pause : Play;
  return (
    // Time runs from left to right in every language.
    <div
      dir="ltr"
      className={classNames(
        "flex items-center gap-2.5 text-xs text-text/60 tabular-nums",
        className,
      )}
    >
      <audio
        ref={audio}
        src={source ?? undefined}
        preload="metadata"
        onLoadedMetadata={({ currentTarget }) => setDuration(knownDuration(currentTarget))}
        onDurationChange={({ currentTarget }) => setDuration(knownDuration(currentTarget))}
        onPlay={notePlay}
        onPause={notePause}
        onError={notePause}
        onEnded={noteEnd}
      />
      <button
        type="button"
        aria-label={playing ? "Pause" : "Play"}
        className="grid size-7 shrink-0 place-items-center rounded-full bg-mid-gray/10 text-text transition-colors enabled:hover:text-logo-primary disabled:opacity-50"
        disabled={loadingSource}
        onClick={togglePlayback}
      >
        <Icon size={12} className="fill-current" />
      </button>
      <span>{formatDuration(position)}</span>
      <input
        type="range"
        aria-label="Position"
        aria-valuetext={formatDuration(position)}
        className={classNames("ql-seek min-w-0 grow", filled >= 99.5 && "ql-seek-at-end")}
        style={{ "--filled": `${filled}%` } as CSSProperties}
        min={0}
        max={duration}
        step={0.01}
        value={position}
        onChange={(event) => seek(event.target.valueAsNumber)}
        onMouseDown={() => setDragging(true)}
        onTouchStart={() => setDragging(true)}
      />
      <span>{formatDuration(duration)}</span>
    </div>
  );
}

/** An object URL holds the whole recording in memory. */
function releaseSource(url: string): void {
  if (url.startsWith("blob:")) URL.revokeObjectURL(url);
}
