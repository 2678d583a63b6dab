const FOCUSABLE = 'a[href], button, textarea, input, select, [tabindex]:not([tabindex="-1"])';

function isReachable(element: HTMLElement): boolean {
  if (element.matches(':disabled, [aria-hidden="true"], [hidden]')) return false;
  const { display, visibility } = getComputedStyle(element);
  return display !== "none" && visibility !== "hidden";
}

/** Handles a press of Tab so that the focus wraps around inside `container`. */
export function trapTab(event: KeyboardEvent, container: HTMLElement): void {
  const stops = [...container.querySelectorAll<HTMLElement>(FOCUSABLE)].filter(isReachable);
  if (event.shiftKey) stops.reverse();
  const focused = document.activeElement;
  if (focused === stops.at(-1) || focused === container || !container.contains(focused)) {
    event.preventDefault();
    (stops[0] ?? container).focus();
  }
}
