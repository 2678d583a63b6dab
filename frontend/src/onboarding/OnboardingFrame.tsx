import type { ButtonHTMLAttributes, ReactNode } from "react";

/** Fills the window and centres a column in it. */
export function OnboardingFrame({
  className,
  english = false,
  children,
}: {
  className: string;
  /** The column's texts exist in English only, and read left to right in every interface language. */
  english?: boolean;
  children: ReactNode;
}) {
  return (
    <main className="ql-hero-bg flex min-h-screen px-6 py-5 select-none">
      <div
        lang={english ? "en" : undefined}
        dir={english ? "ltr" : undefined}
        className={`m-auto flex w-full flex-col ${className}`}
      >
        {children}
      </div>
    </main>
  );
}

/** The one button that leads on from a screen. */
export function ForwardButton(props: ButtonHTMLAttributes<HTMLButtonElement>) {
  return (
    <button
      type="button"
      className="ql-btn-primary rounded-xl px-8 py-2.5 font-semibold text-white transition disabled:cursor-not-allowed disabled:opacity-50"
      {...props}
    />
  );
}
