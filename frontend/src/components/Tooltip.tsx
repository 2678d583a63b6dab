import { useLayoutEffect, useRef, useState, type ReactNode, type RefObject } from "react";
import { createPortal } from "react-dom";

export type TooltipPosition = "top" | "bottom";

const WIDTH = 200;
const WINDOW_MARGIN = 12;
const ANCHOR_GAP = 8;
const ARROW_MARGIN = 12;
const UNMEASURED_HEIGHT = 60;

const clamp = (value: number, low: number, high: number) => Math.max(low, Math.min(value, high));

/** Where the box goes: on the preferred side of the anchor, unless the window ends there. */
export function placeTooltip(
  anchor: Pick<DOMRect, "top" | "bottom" | "left" | "width">,
  height: number,
  preferred: TooltipPosition,
  view: { innerWidth: number; innerHeight: number },
) {
  const topIfAbove = anchor.top - ANCHOR_GAP - height;
  const topIfBelow = anchor.bottom + ANCHOR_GAP;
  const above =
    preferred === "top"
      ? topIfAbove >= WINDOW_MARGIN
      : view.innerHeight - topIfBelow - height < WINDOW_MARGIN;
  const centre = anchor.left + anchor.width / 2;
  const left = clamp(centre - WIDTH / 2, WINDOW_MARGIN, view.innerWidth - WIDTH - WINDOW_MARGIN);
  const arrowLeft = clamp(centre - left, ARROW_MARGIN, WIDTH - ARROW_MARGIN);
  return { above, top: above ? topIfAbove : topIfBelow, left, arrowLeft };
}

interface TooltipProps {
  anchor: RefObject<HTMLElement>;
  position?: TooltipPosition;
  children: ReactNode;
}

export function Tooltip({ anchor, position = "top", children }: TooltipProps) {
  const box = useRef<HTMLDivElement>(null);
  const [place, setPlace] = useState<ReturnType<typeof placeTooltip>>();

  useLayoutEffect(() => {
    const update = () => {
      if (!anchor.current) return;
      const height = box.current?.offsetHeight || UNMEASURED_HEIGHT;
      setPlace(placeTooltip(anchor.current.getBoundingClientRect(), height, position, window));
    };
    update();
    window.addEventListener("scroll", update, true);
    window.addEventListener("resize", update);
    return () => {
      window.removeEventListener("scroll", update, true);
      window.removeEventListener("resize", update);
    };
  }, [anchor, position]);

  const arrowSide = place?.above
    ? "-bottom-[5px] border-r border-b"
    : "-top-[5px] border-t border-l";
  return createPortal(
    <div
      ref={box}
      role="tooltip"
      className="pointer-events-none fixed z-[9999] rounded-lg border border-mid-gray/40 bg-background px-3 py-2 text-center text-xs leading-relaxed break-words shadow-lg"
      style={{ width: WIDTH, top: place?.top, left: place?.left, opacity: place ? 1 : 0 }}
    >
      {children}
      <span
        className={`absolute size-[9px] -translate-x-1/2 rotate-45 border-mid-gray/40 bg-background ${arrowSide}`}
        style={{ left: place?.arrowLeft }}
      />
    </div>,
    document.body,
  );
}
