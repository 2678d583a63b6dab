import { useEffect, useState } from "react";
import { getVersion } from "@/bridge";

/** The running version: empty until it is known, the build's own if the shell does not answer. */
export function useAppVersion(): string {
  const [version, setVersion] = useState("");
  useEffect(() => {
    getVersion().then(setVersion, (error) => {
      console.error("Failed to get app version:", error);
      setVersion(__APP_VERSION__);
    });
  }, []);
  return version;
}
