import type { TFunction } from "i18next";
import { ChevronDown } from "lucide-react";
import { useRef } from "react";
import { useTranslation } from "react-i18next";
import { clampPercentage, ProgressIndicator } from "@/components/ProgressIndicator";
import { useOutsidePress } from "@/hooks/useOutsidePress";
import { classNames } from "@/lib/classNames";
import type { DownloadPhase } from "@/models/downloadState";
import { getModelDisplayName } from "@/models/modelTexts";
import { useModelStore, type Downloads } from "@/stores/modelStore";
import { ModelDropdown } from "./ModelDropdown";
import { useEngineStatus, type ModelStatus } from "./useEngineStatus";

interface StatusLine {
  status: ModelStatus | DownloadPhase;
  displayText: string;
}

const DOTS: Record<StatusLine["status"], string> = {
  ready: "bg-green-500",
  loading: "bg-yellow-400 motion-safe:animate-pulse",
  downloading: "bg-logo-primary motion-safe:animate-pulse",
  verifying: "bg-orange-400 motion-safe:animate-pulse",
  extracting: "bg-orange-400 motion-safe:animate-pulse",
  error: "bg-red-500",
  none: "bg-red-500",
  unloaded: "bg-mid-gray/60",
};

/** Null while no download runs. */
function downloadLine(
  downloads: Downloads,
  nameOf: (id: string) => string | undefined,
  t: TFunction,
): StatusLine | null {
  const oneModelLine = (status: "verifying" | "extracting", id: string) => {
    const modelName = nameOf(id) ?? t(`modelSelector.${status}Generic`).replace("...", "");
    return { status, displayText: t(`modelSelector.${status}`, { modelName }) };
  };

  const verifying = Object.keys(downloads.verifyingModels);
  if (verifying.length === 1) return oneModelLine("verifying", verifying[0]);
  if (verifying.length > 1)
    return { status: "verifying", displayText: t("modelSelector.verifyingGeneric") };

  const extracting = Object.keys(downloads.extractingModels);
  if (extracting.length === 1) return oneModelLine("extracting", extracting[0]);
  if (extracting.length > 1) {
    return {
      status: "extracting",
      displayText: t("modelSelector.extractingMultiple", { count: extracting.length }),
    };
  }

  const transfers = Object.values(downloads.downloadProgress);
  if (transfers.length === 0) return null;
  const percentage = clampPercentage(Math.round(transfers[0].percentage));
  return {
    status: "downloading",
    displayText:
      transfers.length === 1
        ? t("modelSelector.downloading", { percentage })
        : t("modelSelector.downloadingMultiple", { count: transfers.length }),
  };
}

function engineText(status: ModelStatus, modelName: string | undefined, t: TFunction): string {
  switch (status) {
    case "ready":
      return modelName ?? t("modelSelector.modelReady");
    case "loading":
      return modelName
        ? t("modelSelector.loading", { modelName })
        : t("modelSelector.loadingGeneric");
    case "error":
      return t("modelSelector.modelError");
    case "unloaded":
      return modelName ?? t("modelSelector.modelUnloaded");
    case "none":
      return t("modelSelector.noModelDownloadRequired");
  }
}

interface ModelStatusButtonProps extends StatusLine {
  open: boolean;
  onClick: () => void;
}

function ModelStatusButton({ status, displayText, open, onClick }: ModelStatusButtonProps) {
  const title = `Model status: ${displayText}`;
  return (
    <button
      type="button"
      className="flex items-center gap-2 rounded transition-colors hover:text-text/80"
      title={title}
      aria-label={title}
      aria-haspopup="menu"
      aria-expanded={open}
      onClick={onClick}
    >
      <span className={`size-[8px] shrink-0 rounded-full ${DOTS[status]}`} />
      <span className="max-w-28 truncate">{displayText}</span>
      <ChevronDown className={classNames("size-3 transition-transform", open && "rotate-180")} />
    </button>
  );
}

function DownloadProgressIndicator({
  downloadProgress,
  downloadStats,
}: Pick<Downloads, "downloadProgress" | "downloadStats">) {
  const entries = Object.values(downloadProgress).map(({ model_id: id, percentage }) => ({
    id,
    percentage,
    speed: downloadStats[id]?.speed,
  }));
  return <ProgressIndicator entries={entries} showSpeed={entries.length === 1} />;
}

/** The footer's line on the speech model and its downloads, with a menu to switch models. */
export function ModelSelector({ onError }: { onError?: (message: string) => void }) {
  const { t } = useTranslation();
  const store = useModelStore();
  const { status, errorText, shownModel, menuOpen, setMenuOpen, choose } = useEngineStatus(onError);
  const area = useRef<HTMLDivElement>(null);
  useOutsidePress(area, menuOpen, () => setMenuOpen(false));

  const nameOf = (id: string) => {
    const model = store.getModelInfo(id);
    return model && getModelDisplayName(model, t);
  };
  const line = downloadLine(store, nameOf, t) ?? {
    status,
    displayText: errorText ?? engineText(status, nameOf(shownModel), t),
  };

  return (
    <div className="flex items-center gap-4">
      <div
        ref={area}
        className="relative"
        onKeyDown={({ key }) => key === "Escape" && setMenuOpen(false)}
      >
        <ModelStatusButton {...line} open={menuOpen} onClick={() => setMenuOpen(!menuOpen)} />
        {menuOpen && (
          <ModelDropdown models={store.models} shownModel={shownModel} onChoose={choose} />
        )}
      </div>
      <DownloadProgressIndicator
        downloadProgress={store.downloadProgress}
        downloadStats={store.downloadStats}
      />
    </div>
  );
}
