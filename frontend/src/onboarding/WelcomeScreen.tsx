import { useTranslation } from "react-i18next";
import { platform } from "@/bridge";
import { Face } from "@/components/Face";
import { Logo } from "@/components/Logo";
import { ForwardButton, OnboardingFrame } from "./OnboardingFrame";
import { useRecommendedModelDownload } from "./recommendedModel";

export function WelcomeScreen({ onContinue }: { onContinue: () => void }) {
  const { t } = useTranslation();
  useRecommendedModelDownload();

  return (
    <OnboardingFrame english className="max-w-2xl items-center gap-5 text-center">
      <Logo width={180} className="ql-enter" />
      <div className="ql-welcome-island ql-enter">
        <Face mood="listening" />
      </div>
      <header className="ql-enter max-w-lg">
        <h1 className="text-3xl font-extrabold">{t("onboarding.welcome.title")}</h1>
        <p className="mt-2 text-text/70">
          {platform() === "macos"
            ? t("onboarding.welcome.descriptionMac")
            : t("onboarding.welcome.descriptionOther")}
        </p>
      </header>
      <ol className="ql-steps ql-enter" aria-label={t("onboarding.welcome.stepsLabel")}>
        <li>{t("onboarding.welcome.stepPermissions")}</li>
        <li>{t("onboarding.welcome.stepModel")}</li>
        <li>{t("onboarding.welcome.stepTry")}</li>
      </ol>
      <div className="ql-enter">
        <ForwardButton onClick={onContinue}>{t("onboarding.welcome.cta")}</ForwardButton>
      </div>
      <p className="-mt-2 text-xs text-text/50">{t("onboarding.welcome.duration")}</p>
    </OnboardingFrame>
  );
}
