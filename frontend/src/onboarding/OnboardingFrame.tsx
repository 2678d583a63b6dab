import type { ButtonHTMLAttributes, ReactNode } from "react";

/** Fills the window and centres a column in it. */
export function OnboardingFrame({
  className,
  children,
}: {
  className: string;
  children: ReactNode;
}) {
  return (
    <main className="ql-hero-bg flex min-h-screen px-6 py-5 select-none">
      <div className={`m-auto flex w-full flex-col ${className}`}>{children}</div>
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
