import type { ReactNode } from "react";
import { InGroupContext } from "./settingContext";

interface SettingsGroupProps {
  title?: string;
  description?: string;
  children: ReactNode;
}

export function SettingsGroup({ title, description, children }: SettingsGroupProps) {
  return (
    <section aria-label={title} className="space-y-2">
      {title && (
        <div className="px-4">
          <h2 className="text-xs font-semibold tracking-wider text-mid-gray uppercase">{title}</h2>
          {description && <p className="mt-1 text-xs text-mid-gray">{description}</p>}
        </div>
      )}
      <div className="ql-panel divide-y divide-mid-gray/15 rounded-2xl">
        <InGroupContext.Provider value={true}>{children}</InGroupContext.Provider>
      </div>
    </section>
  );
}

/** The column that holds a page's groups. */
export function SettingsPage({ children }: { children: ReactNode }) {
  return <div className="mx-auto w-full max-w-3xl space-y-6">{children}</div>;
}
