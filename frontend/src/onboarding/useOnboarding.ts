import { useEffect, useRef, useState } from "react";
import { commands, type AppSettings, type Result } from "@/bindings";
import { useSettingsStore } from "@/stores/settingsStore";
import { armDictation, checkPermissions, platformKind } from "./permissions";

/** "accessibility" is the permission screen on every platform, and "model" the setup screen. */
export type OnboardingStep = "welcome" | "accessibility" | "model" | "done";

export interface Progress {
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

/** Where the main window starts, by the given answer of `get_app_settings`. */
export async function decideFirstStep(answer: Promise<Result<AppSettings>>): Promise<Progress> {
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
 * Starts from the given decision, or else decides where the main window starts from an answer that it asks for, and
 * arms dictation once the user has come far enough.
 */
export function useOnboarding(first?: Progress) {
  const [progress, setProgress] = useState<Progress>(first ?? { step: null, returning: false });
  const { step } = progress;

  const decided = useRef(first !== undefined);
  useEffect(() => {
    if (decided.current) return;
    decided.current = true;
    void decideFirstStep(commands.getAppSettings()).then(setProgress);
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
