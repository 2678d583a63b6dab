export const clampPercentage = (percentage: number) => Math.max(0, Math.min(100, percentage));

interface ProgressBarProps {
  percentage: number;
  /** Gives the bar its size. */
  className: string;
  role?: "progressbar" | "meter";
  label?: string;
  title?: string;
}

export function ProgressBar({
  percentage,
  className,
  role = "progressbar",
  label,
  title,
}: ProgressBarProps) {
  const held = clampPercentage(percentage);
  return (
    <div
      role={role}
      aria-label={label}
      aria-valuenow={held}
      aria-valuemin={0}
      aria-valuemax={100}
      title={title}
      className={`shrink-0 overflow-hidden rounded-full bg-mid-gray/20 ${className}`}
    >
      <div
        className="h-full rounded-full bg-logo-primary transition-[width] duration-300"
        style={{ width: `${held}%` }}
      />
    </div>
  );
}

export interface ProgressEntry {
  id: string;
  percentage: number;
  /** Megabytes per second. */
  speed?: number;
  label?: string;
}

interface ProgressIndicatorProps {
  entries: ProgressEntry[];
  size?: keyof typeof BAR_SIZES;
  showSpeed?: boolean;
  showLabel?: boolean;
}

const BAR_SIZES = { small: "h-1 w-16", medium: "h-1.5 w-20", large: "h-2 w-24" };

/** One bar for a single transfer; a narrow bar each, and their number, for several. */
export function ProgressIndicator({
  entries,
  size = "medium",
  showSpeed = false,
  showLabel = false,
}: ProgressIndicatorProps) {
  if (entries.length === 0) return null;

  if (entries.length > 1) {
    return (
      <div className="flex items-center gap-1 text-xs whitespace-nowrap text-text/60">
        {entries.map(({ id, percentage, label }) => (
          <ProgressBar
            key={id}
            percentage={percentage}
            title={label ?? `${clampPercentage(percentage)}%`}
            className="h-1.5 w-3"
          />
        ))}
        <span className="ms-1">{`${entries.length} downloading...`}</span>
      </div>
    );
  }

  const [{ percentage, label, speed = 0 }] = entries;
  return (
    <div className="flex items-center gap-2 text-xs whitespace-nowrap text-text/60 tabular-nums">
      <ProgressBar percentage={percentage} label={label} className={BAR_SIZES[size]} />
      {showLabel && label && <span>{label}</span>}
      {showSpeed && <span>{speed > 0 ? `${speed.toFixed(1)}MB/s` : "Downloading..."}</span>}
    </div>
  );
}
