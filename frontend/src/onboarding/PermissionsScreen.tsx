import { Check, Keyboard, LoaderCircle, Mic } from "lucide-react";
import { useTranslation } from "react-i18next";
import { Button } from "@/components";
import { Logo } from "@/components/Logo";
import { OnboardingFrame } from "./OnboardingFrame";
import type { Permission } from "./permissions";
import { usePermissions, type PermissionState } from "./usePermissions";

interface PermissionCardProps {
  permission: Permission;
  state: PermissionState;
  buttonLabel: string;
  onRequest: () => void;
}

function PermissionCard({ permission, state, buttonLabel, onRequest }: PermissionCardProps) {
  const { t } = useTranslation();
  const Icon = permission === "microphone" ? Mic : Keyboard;
  const title = t(`onboarding.permissions.${permission}.title`);

  return (
    <section aria-label={title} className="ql-card ql-enter flex items-start gap-4 rounded-2xl p-4">
      <span className="ql-icon-orb flex size-12 shrink-0 items-center justify-center rounded-full">
        <Icon className="size-6" />
      </span>
      <div>
        <h2 className="font-semibold">{title}</h2>
        <p className="text-sm text-text/60">
          {t(`onboarding.permissions.${permission}.description`)}
        </p>
        <div className="mt-3 flex min-h-8 items-center gap-2 text-sm">
          {state === "granted" ? (
            <>
              <Check className="size-4 text-logo-primary" />
              <span className="font-medium text-logo-primary">
                {t("onboarding.permissions.granted")}
              </span>
            </>
          ) : state === "waiting" ? (
            <>
              <LoaderCircle className="size-4 motion-safe:animate-spin text-text/60" />
              <span className="text-text/60">{t("onboarding.permissions.waiting")}</span>
            </>
          ) : (
            <Button onClick={onRequest}>{buttonLabel}</Button>
          )}
        </div>
      </div>
    </section>
  );
}

interface PermissionsScreenProps {
  /** Called once, when every permission that the platform needs is granted. */
  onComplete?: () => void;
  /** Asks nothing and never completes. */
  preview?: boolean;
}

export function PermissionsScreen({ onComplete, preview = false }: PermissionsScreenProps) {
  const { t } = useTranslation();
  const { kind, states, allGranted, request } = usePermissions(preview, onComplete);

  if (states.microphone === "checking") {
    return (
      <OnboardingFrame className="items-center">
        <LoaderCircle
          role="img"
          aria-label={t("common.loading")}
          className="size-8 motion-safe:animate-spin text-text/50"
        />
      </OnboardingFrame>
    );
  }

  if (allGranted) {
    return (
      <OnboardingFrame className="items-center gap-4">
        <span className="rounded-full bg-logo-primary/15 p-4">
          <Check className="size-12 text-logo-primary" />
        </span>
        <h1 className="text-lg font-semibold">{t("onboarding.permissions.allGranted")}</h1>
      </OnboardingFrame>
    );
  }

  const card = (permission: Permission) => (
    <PermissionCard
      permission={permission}
      state={states[permission]}
      buttonLabel={
        kind === "windows" ? t("accessibility.openSettings") : t("onboarding.permissions.grant")
      }
      onRequest={() => request(permission)}
    />
  );
  return (
    <OnboardingFrame className="max-w-md gap-4">
      <Logo width={220} className="ql-enter self-center" />
      <header className="ql-enter my-1 text-center">
        <h1 className="text-2xl font-bold">{t("onboarding.permissions.title")}</h1>
        <p className="mt-1 text-text/70">{t("onboarding.permissions.description")}</p>
      </header>
      {card("microphone")}
      {kind === "macos" && card("accessibility")}
      {states.accessibility !== "granted" && (
        <p lang="en" dir="ltr" className="ql-settings-hint ql-enter text-sm">
          <span className="ql-toggle-demo" aria-hidden="true" />
          {t("onboarding.permissions.settingsHint")}
        </p>
      )}
    </OnboardingFrame>
  );
}
