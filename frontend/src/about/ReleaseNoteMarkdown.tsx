import type { MouseEvent } from "react";
import Markdown, { type Components } from "react-markdown";
import { distribution, openUrl } from "@/bridge";

const ALLOWED_ELEMENTS = "a blockquote br code em h1 h2 h3 hr img li ol p pre strong ul".split(" ");
const SAFE_PROTOCOLS = ["http:", "https:", "mailto:"];

function isSafeReleaseNoteLink(address: string): boolean {
  try {
    return SAFE_PROTOCOLS.includes(new URL(address).protocol);
  } catch {
    return false;
  }
}

const isLocalReleaseNotePicture = (address: string): boolean =>
  // The renderer has percent-encoded the address by now.
  address.startsWith("/release-notes/") && !/\\|%5c|(\.|%2e){2}/i.test(address);

/** "{{links.issues}}" stands for an address of the distribution; one it lacks leaves plain text. */
const withDistributionLinks = (markdown: string): string =>
  markdown.replace(/\{\{links\.(\w+)\}\}/g, (_, name: string) => distribution().links[name] ?? "");

function openInBrowser(event: MouseEvent, address: string): void {
  event.preventDefault();
  openUrl(address).catch((error) => console.error("Failed to open release note link:", error));
}

const BODY_TEXT = "text-sm leading-relaxed text-text/80";
const LIST = `${BODY_TEXT} space-y-1 ps-5 marker:text-text/50`;

// The dialog's title is the second-level heading, so every heading of a note is a third-level one.
const COMPONENTS: Components = {
  h1: ({ children }) => <h3 className="text-base font-semibold">{children}</h3>,
  h2: ({ children }) => <h3 className="text-[15px] font-semibold">{children}</h3>,
  h3: ({ children }) => <h3 className="text-sm font-semibold">{children}</h3>,
  p: ({ children }) => <p className={BODY_TEXT}>{children}</p>,
  ul: ({ children }) => <ul className={`${LIST} list-disc`}>{children}</ul>,
  ol: ({ children, start }) => (
    <ol start={start} className={`${LIST} list-decimal`}>
      {children}
    </ol>
  ),
  blockquote: ({ children }) => (
    <blockquote className="border-s-2 border-logo-primary/50 ps-3 text-sm *:text-text/70">
      {children}
    </blockquote>
  ),
  hr: () => <hr className="border-mid-gray/20" />,
  pre: ({ children }) => (
    <pre className="overflow-x-auto rounded-lg bg-mid-gray/10 p-3">{children}</pre>
  ),
  code: ({ children, className }) => (
    <code
      className={
        className?.startsWith("language-")
          ? "block font-mono text-xs whitespace-pre"
          : "rounded bg-mid-gray/10 px-1 py-0.5 font-mono text-[0.85em]"
      }
    >
      {children}
    </code>
  ),
  a: ({ children, href = "" }) =>
    isSafeReleaseNoteLink(href) ? (
      <a
        href={href}
        rel="noreferrer"
        className="text-logo-primary underline underline-offset-2"
        onClick={(event) => openInBrowser(event, href)}
      >
        {children}
      </a>
    ) : (
      <>{children}</>
    ),
  img: ({ src = "", alt = "" }) =>
    isLocalReleaseNotePicture(src) && (
      <img
        src={src}
        alt={alt}
        loading="lazy"
        decoding="async"
        className="mx-auto block max-h-72 max-w-full rounded-lg object-contain"
      />
    ),
};

/** Renders a note, which is written in English, with nothing that could leave the program's pages. */
export default function ReleaseNoteMarkdown({ markdown }: { markdown: string }) {
  return (
    <div lang="en" dir="ltr" className="flex flex-col gap-3">
      <Markdown skipHtml allowedElements={ALLOWED_ELEMENTS} components={COMPONENTS}>
        {withDistributionLinks(markdown)}
      </Markdown>
    </div>
  );
}
