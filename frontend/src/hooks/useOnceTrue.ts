import { useState } from "react";

/** Whether `condition` has held at any render of the component so far. */
export function useOnceTrue(condition: boolean): boolean {
  const [held, setHeld] = useState(condition);
  if (condition && !held) setHeld(true);
  return held || condition;
}
