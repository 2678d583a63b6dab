import { Info } from "lucide-react";
import { useContext, useRef, useState, type ReactNode } from "react";
import { useOutsidePress } from "@/hooks/useOutsidePress";
import { InGroupContext, RowTitleContext } from "./settingContext";
import { Tooltip, type TooltipPosition } from "./Tooltip";

/** How a row presents itself; shared by every control that brings its own row. */
export interface RowOptions {
  descriptionMode?: "tooltip" | "inline";
  /** Whether a panel frames the row. By default: whether it stands in a `SettingsGroup`. */
  grouped?: boolean;
  disabled?: boolean;
  tooltipPosition?: TooltipPosition;
}

interface SettingContainerProps extends RowOptions {
  title: string;
  description: string;
  layout?: "horizontal" | "stacked";
  children: ReactNode;
}

export function SettingContainer({
  title,
  description,
  children,
  descriptionMode = "tooltip",
  grouped,
  layout = "horizontal",
  disabled = false,
  tooltipPosition = "top",
}: SettingContainerProps) {
  const inGroup = useContext(InGroupContext);
  const stacked = layout === "stacked";
  const frame = (grouped ?? inGroup) ? "" : "rounded-lg border border-mid-gray/20";
  const flow = stacked ? "space-y-2 py-3" : "flex min-h-12 items-center justify-between gap-3 py-2";

  return (
    <div className={`px-4 ${flow} ${frame}`}>
      <div className={`${stacked ? "" : "max-w-2/3 min-w-0"} ${disabled ? "opacity-50" : ""}`}>
        <div className="text-sm break-words">
          <h3 className="inline font-semibold">{title}</h3>
          {descriptionMode === "tooltip" && (
            <DescriptionHint
              description={description}
              position={stacked ? "top" : tooltipPosition}
            />
          )}
        </div>
        {descriptionMode === "inline" && <p className="text-xs text-mid-gray">{description}</p>}
      </div>
      <div className={stacked ? "relative" : "relative shrink-0"}>
        <RowTitleContext.Provider value={title}>{children}</RowTitleContext.Provider>
      </div>
    </div>
  );
}

function DescriptionHint({
  description,
  position,
}: {
  description: string;
  position: TooltipPosition;
}) {
  const icon = useRef<HTMLButtonElement>(null);
  const [shown, setShown] = useState(false);
  const hide = () => setShown(false);
  useOutsidePress(icon, shown, hide);

  return (
    // The no-break space keeps the icon with the last word of a title that wraps.
    <span className="whitespace-nowrap">
      &nbsp;
      <button
        ref={icon}
        type="button"
        aria-label="More information"
        aria-description={description}
        className="ms-0.5 cursor-help align-[-2px] rounded-full text-mid-gray transition-colors hover:text-logo-primary"
        onMouseEnter={() => setShown(true)}
        onMouseLeave={hide}
        onBlur={hide}
        onClick={() => setShown(!shown)}
      >
        <Info size={14} />
      </button>
      {shown && (
        <Tooltip anchor={icon} position={position}>
          {description}
        </Tooltip>
      )}
    </span>
  );
}
