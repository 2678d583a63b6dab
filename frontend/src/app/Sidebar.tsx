import { useTranslation } from "react-i18next";
import { Logo } from "@/components/Logo";
import { useSettings } from "@/hooks/useSettings";
import { SECTIONS, type Section } from "./sections";

interface SidebarProps {
  active: Section;
  onSelect: (section: Section) => void;
}

export function Sidebar({ active, onSelect }: SidebarProps) {
  const { t } = useTranslation();
  const { settings } = useSettings();
  const offered = SECTIONS.filter(({ requires }) => !requires || settings?.[requires]);

  return (
    <aside className="ql-sidebar flex w-[176px] shrink-0 flex-col items-center border-e border-(--ql-line) px-2.5 contain-strict">
      <Logo width={128} className="my-[20px]" />
      <nav className="flex w-full flex-col gap-1 border-t border-(--ql-line) pt-2.5">
        {offered.map((section) => (
          <button
            key={section.id}
            type="button"
            title={t(section.labelKey)}
            aria-current={section === active ? "page" : undefined}
            className={`ql-nav flex items-center gap-2.5 rounded-xl px-2.5 py-2 text-sm font-medium [&>svg]:shrink-0 ${section === active ? "ql-nav-active" : "opacity-80 hover:opacity-100"}`}
            onClick={() => onSelect(section)}
          >
            <section.Icon width={22} height={22} />
            <span className="truncate">{t(section.labelKey)}</span>
          </button>
        ))}
      </nav>
    </aside>
  );
}
