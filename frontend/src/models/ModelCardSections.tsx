import { AudioLines, Globe, Languages, type LucideIcon } from "lucide-react";
import type { MouseEventHandler } from "react";
import { useTranslation } from "react-i18next";
import type { ModelInfo } from "@/bindings";
import { Button } from "@/components";
import { ProgressBar } from "@/components/ProgressIndicator";
import { distinctLanguages, summarizeLanguages } from "./modelTexts";

export function Scores({ model }: { model: ModelInfo }) {
  const { t } = useTranslation();
  if (model.accuracy_score <= 0 && model.speed_score <= 0) return null;

  const row = (label: string, score: number) => (
    <div className="flex items-center justify-end gap-2">
      <span className="text-xs text-text/60">{label}</span>
      <ProgressBar role="meter" label={label} percentage={score * 100} className="h-1.5 w-16" />
    </div>
  );
  return (
    <div className="hidden shrink-0 space-y-1 sm:block">
      {row(t("onboarding.modelCard.accuracy"), model.accuracy_score)}
      {row(t("onboarding.modelCard.speed"), model.speed_score)}
    </div>
  );
}

export function Capabilities({ model }: { model: ModelInfo }) {
  const { t } = useTranslation();
  const languageCount = distinctLanguages(model.supported_languages).length;

  const capability = (Icon: LucideIcon, text: string, tooltip: string) => (
    <span className="flex items-center gap-1" title={tooltip}>
      <Icon className="size-3.5" />
      {text}
    </span>
  );
  return (
    <>
      {languageCount > 0 &&
        capability(
          Globe,
          summarizeLanguages(model.supported_languages, t),
          languageCount === 1
            ? t("modelSelector.capabilities.singleLanguage")
            : t("modelSelector.capabilities.languageSelection"),
        )}
      {model.supports_translation &&
        capability(
          Languages,
          t("modelSelector.capabilities.translate"),
          t("modelSelector.capabilities.translation"),
        )}
      {model.supports_streaming &&
        capability(
          AudioLines,
          t("modelSelector.streaming"),
          t("modelSelector.capabilities.streaming"),
        )}
    </>
  );
}

interface DownloadSectionProps {
  percentage: number;
  speed?: number;
  onCancel?: MouseEventHandler;
}

export function DownloadSection({ percentage, speed = 0, onCancel }: DownloadSectionProps) {
  const { t } = useTranslation();
  const label = t("modelSelector.downloading", { percentage: Math.round(percentage) });
  return (
    <div className="mt-1">
      <ProgressBar label={label} percentage={percentage} className="h-1.5" />
      <div className="mt-1.5 flex items-center gap-2 text-xs text-text/60 tabular-nums">
        <span className="me-auto">{label}</span>
        {speed > 0 && <span>{t("modelSelector.downloadSpeed", { speed: speed.toFixed(1) })}</span>}
        {onCancel && (
          <Button
            variant="danger-ghost"
            size="sm"
            className="-me-2"
            aria-label={t("modelSelector.cancelDownload")}
            onClick={onCancel}
          >
            {t("modelSelector.cancel")}
          </Button>
        )}
      </div>
    </div>
  );
}

/** A step of a download whose length is not known. */
export function PendingSection({ label }: { label: string }) {
  return (
    <div className="mt-1">
      <div className="h-1.5 rounded-full bg-logo-primary motion-safe:animate-pulse" />
      <p className="mt-1.5 text-xs text-text/60">{label}</p>
    </div>
  );
}
