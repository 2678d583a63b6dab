import { useEffect, useState } from "react";

/**
 * What `query` resolves to; undefined until then. It is asked on mount and again whenever its
 * identity changes, and an answer to an earlier query is dropped. `query` must not reject.
 */
export function useAnswer<T>(query: () => Promise<T>): T | undefined {
  const [answer, setAnswer] = useState<{ query: unknown; value: T }>();
  useEffect(() => {
    let current = true;
    void query().then((value) => current && setAnswer({ query, value }));
    return () => {
      current = false;
    };
  }, [query]);
  return answer?.query === query ? answer.value : undefined;
}
