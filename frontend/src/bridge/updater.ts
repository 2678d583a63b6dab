import { host } from "./host";
import { invoke } from "./invoke";

/** A newer version. The shell holds it under `rid` until `closeUpdate` releases it. */
export interface Update {
  rid: number;
  available: boolean;
  currentVersion: string;
  version: string;
  date?: string | null;
  body?: string | null;
  rawJson: Record<string, unknown>;
}

export type DownloadEvent =
  | { event: "Started"; data: { contentLength?: number | null } }
  | { event: "Progress"; data: { chunkLength: number } }
  | { event: "Finished" };

/** Null when the running version is the newest. */
export const checkForUpdate = () => invoke<Update | null>("plugin:updater|check");

export async function downloadAndInstall(
  update: Update,
  onProgress: (event: DownloadEvent) => void,
): Promise<void> {
  const onEvent = host().registerCallback((message) => onProgress(message as DownloadEvent));
  try {
    await invoke("plugin:updater|download_and_install", { onEvent, rid: update.rid });
  } finally {
    host().unregisterCallback(onEvent);
  }
}

export const closeUpdate = (update: Update) =>
  invoke("plugin:resources|close", { rid: update.rid });
