const BYTES_PER_MEGABYTE = 1024 * 1024;
/** Reports that come closer together than this are measured together. */
const SHORTEST_WINDOW_SECONDS = 0.5;

/** The payload of "model-download-progress". */
export interface DownloadProgress {
  model_id: string;
  downloaded: number;
  /** 0 when no size was announced. */
  total: number;
  percentage: number;
}

export interface DownloadStats {
  /** When the last report was taken into the estimate, in milliseconds. */
  lastUpdate: number;
  totalDownloaded: number;
  /** Smoothed megabytes per second; 0 until the first estimate. */
  speed: number;
}

export function estimateSpeed(
  previous: DownloadStats | undefined,
  downloaded: number,
  now: number,
): DownloadStats {
  const report = { lastUpdate: now, totalDownloaded: downloaded };
  if (!previous) return { ...report, speed: 0 };

  const seconds = (now - previous.lastUpdate) / 1000;
  if (seconds <= SHORTEST_WINDOW_SECONDS) return previous;

  // A restarted transfer reports fewer bytes than before.
  const megabytes = Math.max(0, downloaded - previous.totalDownloaded) / BYTES_PER_MEGABYTE;
  const instant = megabytes / seconds;
  return { ...report, speed: previous.speed > 0 ? 0.8 * previous.speed + 0.2 * instant : instant };
}
