import { AudioLines, ChevronDown, Globe, Languages, RefreshCw } from "lucide-react";
import { useRef, useState, type ButtonHTMLAttributes } from "react";
import { useTranslation } from "react-i18next";
import { LanguageMenu } from "@/components/LanguageMenu";
import { useOutsidePress } from "@/hooks/useOutsidePress";
import { classNames } from "@/lib/classNames";
import { speechLanguageLabel, speechLanguages } from "@/speechLanguages";
import { useModelStore } from "@/stores/modelStore";
import { ALL_LANGUAGES, type ModelFilter } from "./modelFilter";

const LANGUAGES = speechLanguages.filter(({ value }) => value !== "auto");

function ToolButton({
  tinted = false,
  ...rest
}: ButtonHTMLAttributes<HTMLButtonElement> & { tinted?: boolean }) {
  return (
    <button
      type="button"
      aria-label={rest.title}
      className={classNames(
        "flex h-8 items-center gap-1.5 rounded-lg px-2 text-sm font-medium transition-colors disabled:opacity-50",
        tinted
          ? "bg-logo-primary/15 text-logo-primary"
          : "bg-mid-gray/10 text-text/60 enabled:hover:bg-mid-gray/20",
      )}
      {...rest}
    />
  );
}

function LanguageFilter({
  language,
  onChange,
}: {
  language: string;
  onChange: (language: string) => void;
}) {
  const { t } = useTranslation();
  const area = useRef<HTMLDivElement>(null);
  const [open, setOpen] = useState(false);
  useOutsidePress(area, open, () => setOpen(false));

  const all = { value: ALL_LANGUAGES, label: t("settings.models.filters.allLanguages") };
  const close = () => {
    setOpen(false);
    area.current?.querySelector("button")?.focus();
  };
  const choose = (value: string) => {
    onChange(value);
    close();
  };

  return (
    <div ref={area} className="relative" onKeyDown={({ key }) => key === "Escape" && close()}>
      <ToolButton
        tinted={language !== ALL_LANGUAGES}
        aria-haspopup="listbox"
        aria-expanded={open}
        onClick={() => setOpen(!open)}
      >
        <Globe size={14} />
        <span className="max-w-[120px] truncate">
          {language === ALL_LANGUAGES ? all.label : speechLanguageLabel(language)}
        </span>
        <ChevronDown
          size={14}
          className={classNames("transition-transform", open && "rotate-180")}
        />
      </ToolButton>
      {open && (
        <div className="ql-menu end-0 w-56 overflow-hidden">
          <LanguageMenu
            languages={LANGUAGES}
            pinned={all}
            selectedValue={language}
            onSelect={choose}
          />
        </div>
      )}
    </div>
  );
}

interface ModelToolsProps {
  filter: ModelFilter;
  onFilterChange: (filter: ModelFilter) => void;
}

/** The rescan button and the filters, in the heading of the downloaded models. */
export function ModelTools({ filter, onFilterChange }: ModelToolsProps) {
  const { t } = useTranslation();
  const { isRescanning, rescanLocalModels } = useModelStore();

  const toggle = (capability: "streaming" | "translation") => ({
    title: t(`settings.models.filters.${capability}`),
    tinted: filter[capability],
    "aria-pressed": filter[capability],
    onClick: () => onFilterChange({ ...filter, [capability]: !filter[capability] }),
  });

  return (
    <div className="flex shrink-0 items-center gap-1.5">
      <ToolButton
        title={t("settings.models.rescan.tooltip")}
        disabled={isRescanning}
        onClick={rescanLocalModels}
      >
        <RefreshCw size={14} className={classNames(isRescanning && "motion-safe:animate-spin")} />
      </ToolButton>
      <span className="mx-0.5 h-4 w-px bg-mid-gray/30" />
      <ToolButton {...toggle("streaming")}>
        <AudioLines size={14} />
      </ToolButton>
      <ToolButton {...toggle("translation")}>
        <Languages size={14} />
      </ToolButton>
      <LanguageFilter
        language={filter.language}
        onChange={(language) => onFilterChange({ ...filter, language })}
      />
    </div>
  );
}
