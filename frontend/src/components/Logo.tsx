const SPEECH_BUBBLE =
  "M300 300h424a80 80 0 0 1 80 80v220a80 80 0 0 1-80 80H474l-110 92v-92h-64a80 80 0 0 1-80-80V380a80 80 0 0 1 80-80z";

const BARS = [
  { x: 332, y: 440, height: 80 },
  { x: 412, y: 390, height: 180 },
  { x: 492, y: 350, height: 260 },
  { x: 572, y: 400, height: 160 },
  { x: 652, y: 450, height: 60 },
];

interface LogoMarkProps {
  width?: number;
  height?: number;
}

/** The square mark: a speech bubble around five level bars. */
export function LogoMark({ width = 24, height = width }: LogoMarkProps) {
  return (
    <svg width={width} height={height} viewBox="100 100 824 824" aria-hidden="true">
      <rect x={100} y={100} width={824} height={824} rx={190} fill="#0a0a0a" />
      <path d={SPEECH_BUBBLE} fill="none" stroke="#fff" strokeWidth={26} strokeLinejoin="round" />
      <g className="ql-mark-bars" fill="#21b30b">
        {BARS.map((bar) => (
          <rect key={bar.x} {...bar} width={40} rx={20} />
        ))}
      </g>
    </svg>
  );
}

interface LogoProps {
  width?: number;
  className?: string;
}

/** The mark beside the product name; every measure is a share of `width`. */
export function Logo({ width = 120, className = "" }: LogoProps) {
  return (
    <div
      className={`ql-logo flex items-center select-none ${className}`}
      style={{ gap: width * 0.07 }}
    >
      <span className="ql-logo-mark flex shrink-0">
        <LogoMark width={width * 0.3} />
      </span>
      <span
        className="ql-heading leading-none font-extrabold text-text"
        style={{ fontSize: width * 0.2 }}
      >
        Quen<span className="ql-accent-text">lix</span>
      </span>
    </div>
  );
}
