import { Check, LoaderCircle, RotateCw } from "lucide-react";
import { useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { platform } from "@/bridge";
import { Button } from "@/components";
import { classNames } from "@/lib/classNames";
import { ForwardButton, OnboardingFrame } from "./OnboardingFrame";
import { useRecommendedModelSetup } from "./recommendedModel";

interface StepCardProps {
  title: string;
  line: string;
  done: boolean;
  /** Stands in the step's dot until the step is done. */
  marker: ReactNode;
  aside?: ReactNode;
  children: ReactNode;
}

function StepCard({ title, line, done, marker, aside, children }: StepCardProps) {
  return (
    <section aria-label={title} className="ql-card ql-enter space-y-3 rounded-2xl p-4">
      <div className="flex items-start gap-3">
        <span className={classNames("ql-step-dot", done && "done")} aria-hidden="true">
          {done ? <Check className="size-3.5" strokeWidth={3} /> : marker}
        </span>
        <div className="min-w-0 grow">
          <h2 className="font-semibold">{title}</h2>
          {/* A failed selection is told in the interface language, the other states in English. */}
          <p dir="auto" className="text-sm text-text/60" aria-live="polite">
            {line}
          </p>
        </div>
        {aside}
      </div>
      {children}
    </section>
  );
}

function ModelStep({
  state,
  selectionFailed,
  sizeMb,
  percentage,
  retry,
}: ReturnType<typeof useRecommendedModelSetup>) {
  const { t } = useTranslation();
  const title = t("onboarding.setup.model.title");
  const filled = state === "preparing" ? 100 : percentage;

  return (
    <StepCard
      title={title}
      line={
        selectionFailed
          ? t("onboarding.errors.selectModel")
          : t(`onboarding.setup.model.${state}`, { size: sizeMb })
      }
      done={state === "ready"}
      marker={
        state === "failed" ? "!" : <LoaderCircle className="size-3.5 motion-safe:animate-spin" />
      }
      aside={
        <>
          {state === "downloading" && (
            <span className="text-sm leading-6 font-semibold tabular-nums">{percentage}%</span>
          )}
          {state === "failed" && (
            <Button variant="secondary" className="shrink-0 self-center" onClick={retry}>
              <RotateCw className="size-3.5" />
              {t("onboarding.setup.model.retry")}
            </Button>
          )}
        </>
      }
    >
      {(state === "downloading" || state === "preparing") && (
        <div className="ql-meter" role="progressbar" aria-label={title} aria-valuenow={filled}>
          <div style={{ width: `${filled}%` }} />
        </div>
      )}
    </StepCard>
  );
}

function TryStep({ ready }: { ready: boolean }) {
  const { t } = useTranslation();
  const [text, setText] = useState("");
  const title = t("onboarding.setup.try.title");
  const key = platform() === "macos" ? "fn" : "Ctrl + Space";

  return (
    <StepCard
      title={title}
      line={t("onboarding.setup.try.description", { key })}
      done={text !== ""}
      marker="3"
    >
      <textarea
        className="ql-input block w-full resize-none select-text disabled:opacity-60"
        rows={3}
        aria-label={title}
        disabled={!ready}
        placeholder={
          ready ? t("onboarding.setup.try.placeholder", { key }) : t("onboarding.setup.try.waiting")
        }
        value={text}
        onChange={(event) => setText(event.target.value)}
      />
      {text !== "" && (
        <p role="status" className="ql-accent-text text-sm font-medium">
          {t("onboarding.setup.try.success")}
        </p>
      )}
    </StepCard>
  );
}

/** The last screen of onboarding: waits for the speech model and lets the user try it. */
export function SetupScreen({ onDone }: { onDone: () => void }) {
  const { t } = useTranslation();
  const setup = useRecommendedModelSetup();
  const ready = setup.state === "ready";

  return (
    <OnboardingFrame english className="max-w-2xl gap-4">
      <header className="ql-enter text-center">
        <p className="ql-accent-text text-xs font-semibold tracking-widest uppercase">
          {t("onboarding.setup.eyebrow")}
        </p>
        <h1 className="mt-1 text-3xl font-extrabold">{t("onboarding.setup.title")}</h1>
      </header>
      <ModelStep {...setup} />
      <TryStep ready={ready} />
      <div className="ql-enter mt-1 self-center">
        <ForwardButton disabled={!ready} onClick={onDone}>
          {ready ? t("onboarding.setup.finish") : t("onboarding.setup.finishWaiting")}
        </ForwardButton>
      </div>
    </OnboardingFrame>
  );
}
