import { useEffect, useState } from "react";

/** A value that clears itself `milliseconds` after it was set, such as a "copied" mark. */
export function useFlash<T>(milliseconds: number): [T | undefined, (value: T) => void] {
  const [flash, setFlash] = useState<{ value: T }>();
  useEffect(() => {
    if (!flash) return;
    const timer = setTimeout(() => setFlash(undefined), milliseconds);
    return () => clearTimeout(timer);
  }, [flash, milliseconds]);
  return [flash?.value, (value) => setFlash({ value })];
}
