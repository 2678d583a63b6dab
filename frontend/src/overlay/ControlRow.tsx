import { commands } from "@/bindings";
import { formatDuration } from "@/lib/formatDuration";

const barHeight = (level: number) => Math.max(3, Math.min(18, 3 + level ** 0.7 * 15));

function CancelButton() {
  // The back end answers with "hide-overlay"; the page itself changes nothing.
  const cancel = () => commands.cancelOperation().catch(console.error);
  return (
    <button type="button" className="sx" aria-label="cancel" onClick={cancel}>
      <svg viewBox="0 0 16 16" aria-hidden="true">
        <path
          d="M4 4 L12 12 M12 4 L4 12"
          stroke="currentColor"
          strokeWidth={1.6}
          strokeLinecap="round"
        />
      </svg>
    </button>
  );
}

interface ListeningRowProps {
  ready: boolean;
  bars: number[];
  /** The elapsed time, when it is to be shown. */
  seconds?: number;
}

export function ListeningRow({ ready, bars, seconds }: ListeningRowProps) {
  const readiness = ready ? "ready" : "arming";
  return (
    <div className="sbase">
      <div className="sbase-l">
        <span className={`sdot ${readiness}`} />
      </div>
      <div className={`swave ${readiness}`}>
        {bars.map((level, band) => (
          <i key={band} style={{ height: barHeight(level) }} />
        ))}
      </div>
      <div className="sbase-r">
        {seconds !== undefined && (
          <span className="stimer" role="timer">
            {formatDuration(seconds)}
          </span>
        )}
        <CancelButton />
      </div>
    </div>
  );
}

export function WorkingRow({ label }: { label: string }) {
  return (
    <div className="sbase">
      <div className="sbase-l">
        <span className="sspinner" />
      </div>
      <span className="swork-label" role="status">
        {label}
      </span>
      <div className="sbase-r">
        <CancelButton />
      </div>
    </div>
  );
}
