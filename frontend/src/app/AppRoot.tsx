import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "@/components";
import { announceFirstScreen } from "@/firstScreen";
import { ModelChooserScreen } from "@/onboarding/ModelChooserScreen";
import { PermissionsScreen } from "@/onboarding/PermissionsScreen";
import { SetupScreen } from "@/onboarding/SetupScreen";
import { useOnboarding, type Progress } from "@/onboarding/useOnboarding";
import { WelcomeScreen } from "@/onboarding/WelcomeScreen";
import type { PreviewStep } from "@/settings/debug/DebugSettings";
import { MainLayout } from "./MainLayout";
import { readOtherPages, SECTIONS } from "./sections";
import { Toasts } from "./Toasts";
import { useDebugShortcut } from "./useDebugShortcut";
import { useErrorToasts } from "./useErrorToasts";

interface AppRootProps {
  /** The first screen, decided before the first render; without it the root decides and draws nothing until then. */
  first?: Progress;
}

export function AppRoot({ first }: AppRootProps) {
  const { step, advance } = useOnboarding(first);
  const [preview, setPreview] = useState<PreviewStep | null>(null);
  const [section, setSection] = useState(SECTIONS[0]);
  useErrorToasts();
  useDebugShortcut();

  const onboardingActive = preview !== null || (step !== null && step !== "done");
  useEffect(() => {
    document.documentElement.toggleAttribute("data-onboarding-active", onboardingActive);
  }, [onboardingActive]);

  const decided = step !== null;
  useEffect(() => {
    if (!decided) return;
    announceFirstScreen()
      .then(readOtherPages)
      .catch((error: unknown) => console.warn("Failed to read the other pages:", error));
  }, [decided]);

  if (step === null) return null;
  return (
    <>
      {step === "welcome" && <WelcomeScreen onContinue={advance} />}
      {step === "accessibility" && <PermissionsScreen onComplete={advance} />}
      {step === "model" && <SetupScreen onDone={advance} />}
      {step === "done" && !preview && (
        <MainLayout
          section={section}
          onSelectSection={setSection}
          onPreviewOnboarding={setPreview}
        />
      )}
      {preview && <Preview step={preview} onExit={() => setPreview(null)} />}
      <Toasts />
    </>
  );
}

function Preview({ step, onExit }: { step: PreviewStep; onExit: () => void }) {
  const { t } = useTranslation();
  return (
    <>
      {step === "accessibility" ? <PermissionsScreen preview /> : <ModelChooserScreen />}
      <div className="fixed end-4 top-4 z-50 rounded-lg bg-background">
        <Button variant="secondary" onClick={onExit}>
          {t("settings.debug.onboardingPreview.exitButton")}
        </Button>
      </div>
    </>
  );
}
