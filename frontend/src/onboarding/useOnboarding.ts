import { useEffect, useRef, useState } from "react";
import { commands, type AppSettings, type Result } from "@/bindings";
import { useSettingsStore } from "@/stores/settingsStore";
import { armDictation, checkPermissions, platformKind } from "./permissions";

/** "accessibility" is the permission screen on every platform, and "model" the setup screen. */
export type OnboardingStep = "welcome" | "accessibility" | "model" | "done";

interface Progress {
  /** Null until the start-up decision has been made. */
  step: OnboardingStep | null;
  /** Onboarding was completed in an earlier run. */
  returning: boolean;
}

async function lostPermission(): Promise<boolean> {
  try {
    const granted = await checkPermissions();
    return !granted.microphone || !granted.accessibility;
  } catch (error) {
    const subject = platformKind() === "macos" ? "macOS" : "Windows microphone";
    console.warn(`Failed to check ${subject} permissions:`, error);
    return false;
  }
}

async function checkOnboardingStatus(answer: Promise<Result<AppSettings>>): Promise<Progress> {
  try {
    const settings = await answer;
    if (settings.status !== "ok" || settings.data.onboarding_completed !== true) {
      return { step: "welcome", returning: false };
    }
  } catch (error) {
    console.error("Failed to check onboarding status:", error);
    return { step: "accessibility", returning: false };
  }

  if (!(await lostPermission())) return { step: "done", returning: true };
  await commands
    .showMainWindowCommand()
    .catch((error) => console.warn("Failed to show main window for permission onboarding:", error));
  return { step: "accessibility", returning: true };
}

function nextStep({ step, returning }: Progress): OnboardingStep {
  if (step === "welcome") return "accessibility";
  return step === "accessibility" && !returning ? "model" : "done";
}

/**
 * Decides where the main window starts, from the given answer of `get_app_settings` or else from one that it asks
 * for, and arms dictation once the user has come far enough.
 */
export function useOnboarding(settings?: Promise<Result<AppSettings>>) {
  const [progress, setProgress] = useState<Progress>({ step: null, returning: false });
  const { step } = progress;

  const decided = useRef(false);
  useEffect(() => {
    if (decided.current) return;
    decided.current = true;
    void checkOnboardingStatus(settings ?? commands.getAppSettings()).then(setProgress);
  }, []);

  // Already on the setup screen, which asks the user to dictate into its try box.
  const canDictate = step === "model" || step === "done";
  useEffect(() => {
    if (canDictate) armDictation().catch((error) => console.warn("Failed to initialize:", error));
  }, [canDictate]);

  useEffect(() => {
    if (step !== "done") return;
    const { refreshAudioDevices, refreshOutputDevices } = useSettingsStore.getState();
    void refreshAudioDevices();
    void refreshOutputDevices();
  }, [step]);

  /** Leaves the screen of `step`; a repeated call from the same screen goes no further. */
  const advance = () => setProgress({ ...progress, step: nextStep(progress) });
  return { step, advance };
}
