import { ChevronDown } from "lucide-react";
import { useContext, useEffect, useRef, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useOutsidePress } from "@/hooks/useOutsidePress";
import { RowTitleContext } from "./settingContext";

export interface DropdownOption<Value extends string = string> {
  value: Value;
  label: string;
  description?: string;
  disabled?: boolean;
}

interface DropdownProps<Value extends string> {
  options: readonly DropdownOption<Value>[];
  selectedValue: string | null | undefined;
  onSelect: (value: Value) => void;
  className?: string;
  menuClassName?: string;
  placeholder?: string;
  disabled?: boolean;
  /** Called each time the list is about to open. */
  onRefresh?: () => void;
}

export function Dropdown<Value extends string>({
  options,
  selectedValue,
  onSelect,
  className,
  menuClassName,
  placeholder = "Select an option...",
  disabled,
  onRefresh,
}: DropdownProps<Value>) {
  const { t } = useTranslation();
  const label = options.find((option) => option.value === selectedValue)?.label ?? placeholder;
  return (
    <DropdownFrame {...{ label, className, menuClassName, disabled }} onOpen={onRefresh}>
      {(close) => (
        <OptionList
          options={options}
          selectedValue={selectedValue}
          emptyText={t("common.noOptionsFound")}
          className="max-h-60"
          onSelect={(value) => {
            onSelect(value);
            close();
          }}
        />
      )}
    </DropdownFrame>
  );
}

interface DropdownFrameProps {
  label: string;
  className?: string;
  menuClassName?: string;
  disabled?: boolean;
  onOpen?: () => void;
  /** The content of the menu, which is mounted anew at each opening. */
  children: (close: () => void) => ReactNode;
}

/** A button with a menu hanging under it. */
export function DropdownFrame({
  label,
  className = "w-[200px]",
  menuClassName = "inset-x-0",
  disabled = false,
  onOpen,
  children,
}: DropdownFrameProps) {
  const frame = useRef<HTMLDivElement>(null);
  const button = useRef<HTMLButtonElement>(null);
  const menu = useRef<HTMLDivElement>(null);
  const [open, setOpen] = useState(false);
  useOutsidePress(frame, open, () => setOpen(false));

  useEffect(() => {
    if (open) menu.current?.scrollIntoView({ block: "nearest" });
  }, [open]);

  const toggle = () => {
    if (!open) onOpen?.();
    setOpen(!open);
  };
  const close = () => {
    setOpen(false);
    button.current?.focus();
  };

  return (
    <div
      ref={frame}
      className={`relative min-w-[200px] ${className}`}
      onKeyDown={(event) => event.key === "Escape" && close()}
    >
      <button
        ref={button}
        type="button"
        role="combobox"
        aria-label={useContext(RowTitleContext)}
        aria-expanded={open}
        title={label}
        disabled={disabled}
        className="ql-field flex w-full items-center justify-between gap-2 px-2.5 py-[5px] text-start text-sm font-medium"
        onClick={toggle}
      >
        <span className="truncate">{label}</span>
        <ChevronDown
          size={15}
          className={`shrink-0 text-mid-gray transition-transform ${open ? "rotate-180" : ""}`}
        />
      </button>
      {open && (
        <div ref={menu} className={`ql-menu overflow-hidden ${menuClassName}`}>
          {children(close)}
        </div>
      )}
    </div>
  );
}

interface OptionListProps<Value extends string> {
  options: readonly DropdownOption<Value>[];
  selectedValue: string | null | undefined;
  onSelect: (value: Value) => void;
  emptyText: string;
  className: string;
}

export function OptionList<Value extends string>({
  options,
  selectedValue,
  onSelect,
  emptyText,
  className,
}: OptionListProps<Value>) {
  if (options.length === 0) return <p className="px-3 py-2 text-sm text-mid-gray">{emptyText}</p>;
  return (
    <div role="listbox" className={`overflow-y-auto p-1 ${className}`}>
      {options.map(({ value, label, description, disabled }, index) => {
        const selected = value === selectedValue;
        const tint = selected ? "bg-logo-primary/20" : "enabled:hover:bg-logo-primary/10";
        return (
          // Two audio devices can have the same name, so a value is no key.
          <button
            key={index}
            type="button"
            role="option"
            aria-selected={selected}
            disabled={disabled}
            className={`block w-full rounded-md px-2 py-1 text-start text-sm break-words -outline-offset-2 disabled:cursor-not-allowed disabled:opacity-50 ${tint}`}
            onClick={() => onSelect(value)}
          >
            <span className={selected || description ? "font-semibold" : ""}>{label}</span>
            {description && <span className="block text-xs text-text/60">{description}</span>}
          </button>
        );
      })}
    </div>
  );
}
