import { useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { toast } from "sonner";
import { usePageVisible } from "@/hooks/usePageVisible";
import { useSettingsStore } from "@/stores/settingsStore";
import {
  armDictation,
  checkPermissions,
  platformKind,
  requestPermission,
  type Permission,
} from "./permissions";

const POLL_INTERVAL_MS = 1000;
const MOST_FAILED_POLLS = 3;
/** Long enough to read "All set!". */
const COMPLETION_DELAY_MS = 300;

export type PermissionState = "checking" | "needed" | "waiting" | "granted";
type States = Record<Permission, PermissionState>;

const both = (state: PermissionState): States => ({ accessibility: state, microphone: state });

const PREVIEW_STATES = {
  macos: both("needed"),
  windows: { accessibility: "granted", microphone: "needed" },
  other: both("granted"),
} satisfies Record<string, States>;

const mapStates = (
  states: States,
  change: (state: PermissionState, permission: Permission) => PermissionState,
): States => ({
  accessibility: change(states.accessibility, "accessibility"),
  microphone: change(states.microphone, "microphone"),
});

/** Checks the permissions, polls while the user grants them, and completes when all are there. */
export function usePermissions(preview: boolean, onComplete?: () => void) {
  const { t } = useTranslation();
  const kind = platformKind();
  const [states, setStates] = useState<States>(
    preview || kind === "other" ? PREVIEW_STATES[kind] : both("checking"),
  );
  const allGranted = Object.values(states).every((state) => state === "granted");

  async function refresh() {
    const granted = await checkPermissions();
    setStates((known) =>
      mapStates(known, (state, permission) => {
        if (granted[permission]) return "granted";
        return state === "checking" ? "needed" : state;
      }),
    );
  }

  useEffect(() => {
    if (preview || kind === "other") return;
    refresh().catch((error) => {
      if (kind === "windows") {
        // Better to let the user through than to shut them out on a guess.
        console.warn("Failed to check Windows microphone permissions:", error);
        setStates(both("granted"));
      } else {
        toast.error(t("onboarding.permissions.errors.checkFailed"));
        setStates(both("needed"));
      }
    });
  }, []);

  const pageVisible = usePageVisible();
  const polling = pageVisible && Object.values(states).includes("waiting");
  useEffect(() => {
    if (!polling) return;
    let failedPolls = 0;
    const timer = setInterval(async () => {
      try {
        await refresh();
        failedPolls = 0;
      } catch (error) {
        console.error("Error checking permissions:", error);
        if (++failedPolls !== MOST_FAILED_POLLS) return;
        toast.error(t("onboarding.permissions.errors.checkFailed"));
        // The toast says to try again, so the button has to come back.
        setStates((known) => mapStates(known, (state) => (state === "waiting" ? "needed" : state)));
      }
    }, POLL_INTERVAL_MS);
    return () => clearInterval(timer);
  }, [polling]);

  const mayType = kind === "macos" && states.accessibility === "granted";
  useEffect(() => {
    if (mayType)
      armDictation().catch((error) =>
        console.warn("Failed to initialize after permission grant:", error),
      );
  }, [mayType]);

  const complete = useRef(onComplete);
  useEffect(() => void (complete.current = onComplete));
  useEffect(() => {
    if (preview || !allGranted) return;
    if (kind === "other") return complete.current?.();

    let left = false;
    let delay: number | undefined;
    const { refreshAudioDevices, refreshOutputDevices } = useSettingsStore.getState();
    void Promise.all([refreshAudioDevices(), refreshOutputDevices()]).then(() => {
      if (!left) delay = window.setTimeout(() => complete.current?.(), COMPLETION_DELAY_MS);
    });
    return () => {
      left = true;
      clearTimeout(delay);
    };
  }, [allGranted]);

  async function request(permission: Permission) {
    if (preview) return;
    try {
      await requestPermission(permission);
      setStates((known) => ({ ...known, [permission]: "waiting" }));
    } catch (error) {
      console.error(`Failed to request ${permission} permission:`, error);
      toast.error(t("onboarding.permissions.errors.requestFailed"));
    }
  }

  return { kind, states, allGranted, request };
}
