import { useTranslation } from "react-i18next";
import type { ModelInfo } from "@/bindings";
import { classNames } from "@/lib/classNames";
import { getModelDisplayDescription, getModelDisplayName } from "@/models/modelTexts";

interface ModelDropdownProps {
  models: ModelInfo[];
  shownModel: string;
  onChoose: (id: string) => void;
}

const TAG = "text-[10px] font-medium uppercase";

/** The menu of downloaded models, above the footer. */
export function ModelDropdown({ models, shownModel, onChoose }: ModelDropdownProps) {
  const { t } = useTranslation();
  const downloaded = models.filter((model) => model.is_downloaded);

  return (
    <div
      role="menu"
      className="absolute start-0 bottom-full z-50 mb-2 max-h-[60vh] w-64 overflow-y-auto rounded-lg border border-mid-gray/20 bg-background py-1 shadow-lg"
    >
      {downloaded.length === 0 && (
        <p className="px-3 py-2 text-sm">{t("modelSelector.noModelsAvailable")}</p>
      )}
      {downloaded.map((model) => {
        const active = model.id === shownModel;
        return (
          <button
            key={model.id}
            type="button"
            role="menuitemradio"
            aria-checked={active}
            onClick={() => onChoose(model.id)}
            className={classNames(
              "flex w-full items-center justify-between gap-3 px-3 py-2 text-start -outline-offset-2 transition-colors",
              active ? "bg-logo-primary/10" : "hover:bg-mid-gray/10",
            )}
          >
            <span className="min-w-0">
              <span className="flex flex-wrap items-baseline gap-x-1.5">
                <span className="text-sm wrap-anywhere text-text">
                  {getModelDisplayName(model, t)}
                </span>
                {model.is_custom && (
                  <span className={`${TAG} text-text/50`}>{t("modelSelector.custom")}</span>
                )}
                {model.supports_streaming && (
                  <span className={`${TAG} text-logo-primary`}>{t("modelSelector.streaming")}</span>
                )}
              </span>
              <span className="block text-xs text-text/50 italic">
                {getModelDisplayDescription(model, t)}
              </span>
            </span>
            {active && (
              <span className="shrink-0 text-logo-primary">{t("modelSelector.active")}</span>
            )}
          </button>
        );
      })}
    </div>
  );
}
