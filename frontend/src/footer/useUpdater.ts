import { useEffect, useRef, useState } from "react";
import { commands } from "@/bindings";
import { checkForUpdate, closeUpdate, downloadAndInstall, restart, type Update } from "@/bridge";
import { useEvent } from "@/hooks/useEvent";
import { useSettings } from "@/hooks/useSettings";

const UP_TO_DATE_MS = 3000;

const release = (update: Update) => void closeUpdate(update).catch(console.warn);

async function installNewest(onPercentage: (percentage: number) => void): Promise<void> {
  const update = await checkForUpdate();
  if (!update) return console.log("No update available during install attempt");

  let downloaded = 0;
  let total = 0;
  try {
    await downloadAndInstall(update, (progress) => {
      if (progress.event === "Started") {
        downloaded = 0;
        total = progress.data.contentLength ?? 0;
      } else if (progress.event === "Progress") {
        downloaded += progress.data.chunkLength;
        onPercentage(total > 0 ? Math.min(100, Math.round((downloaded / total) * 100)) : 0);
      }
    });
  } finally {
    release(update);
  }
  await restart();
}

/** Checks for a newer release whenever checks become enabled or the user asks, and installs it. */
export function useUpdater() {
  const { settings, isLoading, updateChecksLocked } = useSettings();
  const enabled =
    !isLoading && Boolean(settings?.update_checks_enabled) && updateChecksLocked === false;

  const [checking, setChecking] = useState(false);
  /** The release manifest of the update that is on offer. */
  const [manifest, setManifest] = useState<Update["rawJson"] | null>(null);
  const [upToDate, setUpToDate] = useState(false);
  /** Percent; null while nothing is being installed. */
  const [progress, setProgress] = useState<number | null>(null);
  const [portableDialogOpen, setPortableDialogOpen] = useState(false);
  const runningCheck = useRef<{ askedByUser: boolean } | null>(null);
  const upToDateTimer = useRef<number>();

  async function check(askedByUser: boolean) {
    if (!enabled) return;
    if (runningCheck.current) {
      runningCheck.current.askedByUser ||= askedByUser;
      return;
    }
    const thisCheck = (runningCheck.current = { askedByUser });
    setChecking(true);
    try {
      const update = await checkForUpdate();
      // An install asks again, so the shell need not hold on to this one.
      if (update) release(update);
      setManifest(update && (update.rawJson ?? {}));
      setUpToDate(!update && thisCheck.askedByUser);
      clearTimeout(upToDateTimer.current);
      if (!update && thisCheck.askedByUser) {
        upToDateTimer.current = window.setTimeout(() => setUpToDate(false), UP_TO_DATE_MS);
      }
    } catch (error) {
      console.error("Failed to check for updates:", error);
    } finally {
      runningCheck.current = null;
      setChecking(false);
    }
  }

  async function install() {
    try {
      if (await commands.isPortable()) return setPortableDialogOpen(true);
      setProgress(0);
      await installNewest(setProgress);
    } catch (error) {
      console.error("Failed to install update:", error);
    } finally {
      setProgress(null);
    }
  }

  useEffect(() => {
    if (!enabled) return;
    void check(false);
    return () => {
      clearTimeout(upToDateTimer.current);
      setUpToDate(false);
      setManifest(null);
    };
  }, [enabled]);

  const checkNow = () => void check(true);
  useEvent("check-for-updates", checkNow);

  const closePortableDialog = () => setPortableDialogOpen(false);
  return {
    enabled,
    checking,
    manifest,
    upToDate,
    progress,
    portableDialogOpen,
    checkNow,
    install,
    closePortableDialog,
  };
}
