import { useEffect, useRef } from "react";
import { listen, type EventHandler, type Unlisten } from "@/bridge";

export interface TypedEvent<T> {
  listen(handler: EventHandler<T>): Promise<Unlisten>;
}

/**
 * Calls the latest `handler` with the payload of each back-end event while the component is
 * mounted. `event` is an event's name or a member of `events`.
 */
export function useEvent<T>(event: string | TypedEvent<T>, handler: (payload: T) => void): void {
  const latestHandler = useRef(handler);
  useEffect(() => {
    latestHandler.current = handler;
  });

  useEffect(() => {
    let mounted = true;
    const deliver: EventHandler<T> = ({ payload }) => {
      if (mounted) latestHandler.current(payload);
    };
    const subscription = typeof event === "string" ? listen(event, deliver) : event.listen(deliver);
    return () => {
      mounted = false;
      void subscription.then((unlisten) => unlisten());
    };
  }, [event]);
}
