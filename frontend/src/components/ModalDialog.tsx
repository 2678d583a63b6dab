import { X } from "lucide-react";
import { useEffect, useId, useRef, type ReactNode, type RefObject } from "react";
import { createPortal } from "react-dom";
import { trapTab } from "./focusTrap";

interface ModalDialogProps {
  open: boolean;
  title: ReactNode;
  children: ReactNode;
  /** Called with false when the user asks to close. */
  onOpenChange: (open: boolean) => void;
  description?: ReactNode;
  footer?: ReactNode;
  closeLabel?: string;
  dismissible?: boolean;
  closeOnBackdrop?: boolean;
  showCloseButton?: boolean;
  initialFocusRef?: RefObject<HTMLElement>;
  className?: string;
  contentClassName?: string;
  contentFades?: boolean;
}

const FADE =
  "linear-gradient(to bottom, transparent 0, black 10px, black calc(100% - 20px), transparent 100%)";

export function ModalDialog(props: ModalDialogProps) {
  return props.open ? createPortal(<OpenDialog {...props} />, document.body) : null;
}

function OpenDialog({
  title,
  children,
  onOpenChange,
  description,
  footer,
  closeLabel,
  dismissible = true,
  closeOnBackdrop = true,
  showCloseButton = true,
  initialFocusRef,
  className = "",
  contentClassName = "",
  contentFades = true,
}: ModalDialogProps) {
  const dialog = useRef<HTMLDivElement>(null);
  const titleId = useId();
  const descriptionId = useId();

  useEffect(() => {
    const focusedBefore = document.activeElement;
    const overflowBefore = document.body.style.overflow;
    document.body.style.overflow = "hidden";
    const frame = requestAnimationFrame(() =>
      (initialFocusRef?.current ?? dialog.current)?.focus(),
    );
    return () => {
      cancelAnimationFrame(frame);
      document.body.style.overflow = overflowBefore;
      if (focusedBefore instanceof HTMLElement) focusedBefore.focus();
    };
  }, [initialFocusRef]);

  useEffect(() => {
    const handleKey = (event: KeyboardEvent) => {
      if (event.key === "Escape" && dismissible) onOpenChange(false);
      if (event.key === "Tab" && dialog.current) trapTab(event, dialog.current);
    };
    document.addEventListener("keydown", handleKey);
    return () => document.removeEventListener("keydown", handleKey);
  }, [dismissible, onOpenChange]);

  return (
    <div
      className="fixed inset-0 z-50 flex items-center justify-center bg-black/50 p-4 sm:p-6"
      onMouseDown={({ target, currentTarget }) => {
        if (target === currentTarget && dismissible && closeOnBackdrop) onOpenChange(false);
      }}
    >
      <div
        ref={dialog}
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        aria-describedby={description ? descriptionId : undefined}
        tabIndex={-1}
        className={`flex max-h-full w-full max-w-lg flex-col rounded-2xl border border-mid-gray/25 bg-background shadow-2xl outline-none ${className}`}
      >
        <header className="flex items-start justify-between gap-4 px-5 pt-4 pb-1">
          <div className="min-w-0">
            <h2 id={titleId} className="text-lg font-bold">
              {title}
            </h2>
            {description && (
              <p id={descriptionId} className="text-sm text-text/70">
                {description}
              </p>
            )}
          </div>
          {dismissible && showCloseButton && (
            <button
              type="button"
              aria-label={closeLabel}
              className="shrink-0 rounded-md p-1 text-mid-gray hover:bg-mid-gray/15 hover:text-text"
              onClick={() => onOpenChange(false)}
            >
              <X size={18} />
            </button>
          )}
        </header>
        <div
          className={`min-h-0 overflow-y-auto px-5 pt-[10px] pb-[20px] ${contentClassName}`}
          style={contentFades ? { maskImage: FADE, WebkitMaskImage: FADE } : undefined}
        >
          {children}
        </div>
        {footer && <footer className="flex justify-end gap-2 px-5 pb-4">{footer}</footer>}
      </div>
    </div>
  );
}
