import { commands, type OverlaySnapshot } from "@/bindings";
import { listen, type EventHandler, type Unlisten } from "@/bridge";
import type { TypedEvent } from "@/hooks/useEvent";

/** Listens to one event, and hands each delivery to `pass`, which runs it now or later. */
type Follower = (pass: (delivery: () => void) => void) => Promise<Unlisten>;

/** What to do with each payload of `event`, a name or a member of `events`. */
export function on<T>(event: string | TypedEvent<T>, handle: (payload: T) => void): Follower {
  return (pass) => {
    const deliver: EventHandler<T> = ({ payload }) => pass(() => handle(payload));
    return typeof event === "string" ? listen(event, deliver) : event.listen(deliver);
  };
}

/**
 * Listens to the overlay's events, then asks what the overlay shows, for the page that loads only once a dictation has
 * begun. What was sent before it listened is in the answer; what arrives before the answer is held back, and follows
 * it in order. Returns the end of the listening.
 */
export function followOverlay(
  followers: Follower[],
  catchUp: (snapshot: OverlaySnapshot) => Promise<void> | void,
): () => void {
  let following = true;
  let held: (() => void)[] | null = [];
  const pass = (delivery: () => void) => {
    if (!following) return;
    if (held) held.push(delivery);
    else delivery();
  };
  const subscriptions = followers.map((follow) => follow(pass));

  Promise.all(subscriptions)
    .then(() => commands.getOverlayState())
    .then((snapshot) => (following ? catchUp(snapshot) : undefined))
    .catch((error: unknown) => console.warn("Failed to catch up with the overlay:", error))
    .finally(() => {
      const waiting = held ?? [];
      held = null;
      for (const delivery of waiting) if (following) delivery();
    });

  return () => {
    following = false;
    for (const subscription of subscriptions) {
      subscription.then((unlisten) => unlisten()).catch(() => {});
    }
  };
}
