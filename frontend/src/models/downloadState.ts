import type { Downloads } from "@/stores/modelStore";

export type DownloadPhase = "downloading" | "verifying" | "extracting";

export function downloadPhase(downloads: Downloads, id: string): DownloadPhase | undefined {
  if (id in downloads.extractingModels) return "extracting";
  if (id in downloads.verifyingModels) return "verifying";
  if (id in downloads.downloadingModels) return "downloading";
  return undefined;
}

/** What a model's card shows of its download. */
export const downloadFigures = (downloads: Downloads, id: string) => ({
  downloadProgress: downloads.downloadProgress[id]?.percentage,
  downloadSpeed: downloads.downloadStats[id]?.speed,
});
