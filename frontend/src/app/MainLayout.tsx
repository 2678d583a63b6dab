import { Suspense, useLayoutEffect, useRef } from "react";
import { useTranslation } from "react-i18next";
import { WhatsNewHost } from "@/about/WhatsNewHost";
import { RenderErrorBoundary } from "@/components";
import { AppFooter } from "@/footer/AppFooter";
import { languageDirection } from "@/i18n";
import { AccessibilityBanner } from "@/onboarding/AccessibilityBanner";
import type { DebugSettingsProps } from "@/settings/debug/DebugSettings";
import { SecureInputBanner } from "@/settings/shortcuts/SecureInputBanner";
import type { Section } from "./sections";
import { Sidebar } from "./Sidebar";

interface MainLayoutProps extends DebugSettingsProps {
  section: Section;
  onSelectSection: (section: Section) => void;
}

export function MainLayout({ section, onSelectSection, onPreviewOnboarding }: MainLayoutProps) {
  const { i18n } = useTranslation();
  const content = useRef<HTMLElement>(null);

  useLayoutEffect(() => {
    if (content.current) content.current.scrollTop = 0;
  }, [section]);

  return (
    <div
      dir={languageDirection(i18n.language)}
      className="flex h-screen cursor-default flex-col select-none"
    >
      <RenderErrorBoundary context="What's New">
        <WhatsNewHost />
      </RenderErrorBoundary>
      <div className="flex min-h-0 flex-1">
        <Sidebar active={section} onSelect={onSelectSection} />
        <main
          ref={content}
          className="min-w-0 flex-1 overflow-x-hidden overflow-y-auto contain-strict"
        >
          <div className="flex flex-col items-center gap-[16px] p-[16px]">
            <AccessibilityBanner />
            <SecureInputBanner />
            <Suspense key={section.id}>
              <div className="ql-enter w-full">
                <section.Page onPreviewOnboarding={onPreviewOnboarding} />
              </div>
            </Suspense>
          </div>
        </main>
      </div>
      <AppFooter />
    </div>
  );
}
