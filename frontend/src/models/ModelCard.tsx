import { Check, Download, HardDrive, LoaderCircle, Trash2 } from "lucide-react";
import type { KeyboardEvent, MouseEvent } from "react";
import { useTranslation } from "react-i18next";
import type { ModelInfo } from "@/bindings";
import { Badge, Button } from "@/components";
import { classNames } from "@/lib/classNames";
import { useSettingsStore } from "@/stores/settingsStore";
import type { DownloadPhase } from "./downloadState";
import { Capabilities, DownloadSection, PendingSection, Scores } from "./ModelCardSections";
import {
  formatModelSize,
  getModelDisplayDescription,
  getModelDisplayName,
  getQuantizationTag,
  isLegacyModel,
} from "./modelTexts";

export type ModelCardStatus = "downloadable" | "available" | "active" | "switching" | DownloadPhase;

type ModelCallback = (id: string) => void;

interface ModelCardProps {
  model: ModelInfo;
  variant?: "default" | "featured";
  status?: ModelCardStatus;
  /** Blocks the card's own click; Delete and Cancel still work. */
  disabled?: boolean;
  className?: string;
  onSelect?: ModelCallback;
  onDownload?: ModelCallback;
  onDelete?: ModelCallback;
  onCancel?: ModelCallback;
  /** Percent. */
  downloadProgress?: number;
  /** Megabytes per second. */
  downloadSpeed?: number;
  showRecommended?: boolean;
}

const FRAMES = {
  active: "border-logo-primary/50 bg-logo-primary/10",
  featured: "border-logo-primary/25 bg-logo-primary/5",
  default: "border-mid-gray/20",
};

const INVITING =
  "group cursor-pointer hover:border-logo-primary/50 hover:bg-logo-primary/5 hover:shadow-lg " +
  "motion-safe:hover:scale-[1.01] motion-safe:active:scale-[0.99]";

function SizeOnDisk({ model, onDisk }: { model: ModelInfo; onDisk: boolean }) {
  const debugMode = useSettingsStore((store) => store.settings?.debug_mode);
  const tag = debugMode && getQuantizationTag(model.filename);
  const Icon = onDisk ? HardDrive : Download;
  return (
    <span className="ms-auto flex items-center gap-1.5">
      <Icon className="size-3.5" />
      <bdi>{formatModelSize(model.size_mb)}</bdi>
      {tag && <span className="text-text/40">{tag}</span>}
    </span>
  );
}

/** One speech model. The owner works out its status and carries out what the user asks. */
export function ModelCard({
  model,
  variant = "default",
  status = "downloadable",
  disabled = false,
  className,
  onSelect,
  onDownload,
  onDelete,
  onCancel,
  downloadProgress,
  downloadSpeed,
  showRecommended = true,
}: ModelCardProps) {
  const { t } = useTranslation();
  const name = getModelDisplayName(model, t);
  const clickable = status === "downloadable" || status === "available";
  const onDisk = status === "available" || status === "active";

  const activate = () => {
    if (!clickable || disabled) return;
    const callback = status === "downloadable" && onDownload ? onDownload : onSelect;
    callback?.(model.id);
  };
  const activateOnEnter = (event: KeyboardEvent) => {
    // Enter on the Delete button bubbles up to here.
    if (event.key === "Enter" && event.target === event.currentTarget) activate();
  };
  const innerClick = (callback: ModelCallback) => (event: MouseEvent) => {
    event.preventDefault();
    event.stopPropagation();
    callback(model.id);
  };

  return (
    <div
      role={clickable ? "button" : "group"}
      aria-label={name}
      aria-disabled={clickable && disabled ? true : undefined}
      tabIndex={clickable ? 0 : undefined}
      onClick={activate}
      onKeyDown={activateOnEnter}
      className={classNames(
        "flex flex-col gap-2 rounded-xl border-2 px-4 py-3 text-start transition duration-200",
        FRAMES[status === "active" ? "active" : variant],
        clickable && (disabled ? "cursor-not-allowed opacity-50" : INVITING),
        className,
      )}
    >
      <div className="flex items-center justify-between gap-4">
        <div className="min-w-0">
          <div className="flex flex-wrap items-center gap-x-2 gap-y-1">
            <h3 className="text-base font-semibold wrap-anywhere transition-colors group-hover:text-logo-primary">
              {name}
            </h3>
            {!model.loads_in_this_build ? (
              <Badge variant="warning" title={t("modelSelector.notSupportedHint")}>
                {t("modelSelector.notSupported")}
              </Badge>
            ) : (
              showRecommended &&
              model.is_recommended && <Badge>{t("onboarding.recommended")}</Badge>
            )}
            {status === "active" && (
              <Badge>
                <Check className="size-3" />
                {t("modelSelector.active")}
              </Badge>
            )}
            {model.is_custom && <Badge variant="secondary">{t("modelSelector.custom")}</Badge>}
            {isLegacyModel(model) && <Badge variant="secondary">{t("modelSelector.legacy")}</Badge>}
            {status === "switching" && (
              <Badge variant="secondary">
                <LoaderCircle className="size-3 motion-safe:animate-spin" />
                {t("modelSelector.switching")}
              </Badge>
            )}
          </div>
          <p className="mt-0.5 text-sm text-text/60">{getModelDisplayDescription(model, t)}</p>
        </div>
        <Scores model={model} />
      </div>

      <hr className="border-mid-gray/20" />

      <div className="flex flex-wrap items-center gap-x-3 gap-y-1 text-xs text-text/60">
        <Capabilities model={model} />
        {(onDisk || status === "downloadable") && <SizeOnDisk model={model} onDisk={onDisk} />}
        {onDisk && onDelete && (
          <span className="-my-1 -me-2 text-logo-primary">
            <Button
              variant="ghost"
              size="sm"
              title={t("modelSelector.deleteModel", { modelName: name })}
              onClick={innerClick(onDelete)}
            >
              <Trash2 className="size-3.5" />
              {t("common.delete")}
            </Button>
          </span>
        )}
      </div>

      {status === "downloading" && downloadProgress !== undefined && (
        <DownloadSection
          percentage={downloadProgress}
          speed={downloadSpeed}
          onCancel={onCancel && innerClick(onCancel)}
        />
      )}
      {(status === "verifying" || status === "extracting") && (
        <PendingSection label={t(`modelSelector.${status}Generic`)} />
      )}
    </div>
  );
}
