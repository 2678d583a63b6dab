import { useEffect } from "react";

/** While mounted, takes every key event away from the page and hands it to `onKey`. */
export function useCapturedKeys(onKey?: (event: KeyboardEvent) => void): void {
  useEffect(() => {
    const capture = (event: KeyboardEvent) => {
      event.preventDefault();
      event.stopPropagation();
      onKey?.(event);
    };
    window.addEventListener("keydown", capture, true);
    window.addEventListener("keyup", capture, true);
    return () => {
      window.removeEventListener("keydown", capture, true);
      window.removeEventListener("keyup", capture, true);
    };
  }, [onKey]);
}
