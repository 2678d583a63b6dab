import { useEffect, type RefObject } from "react";

/** While `active`, calls `onPress` for each mouse press outside the element. */
export function useOutsidePress(
  element: RefObject<HTMLElement>,
  active: boolean,
  onPress: () => void,
): void {
  useEffect(() => {
    if (!active) return;
    const handlePress = (event: MouseEvent) => {
      if (!element.current?.contains(event.target as Node)) onPress();
    };
    document.addEventListener("mousedown", handlePress);
    return () => document.removeEventListener("mousedown", handlePress);
  }, [element, active, onPress]);
}
