import "./face.css";

export type Mood = "waking" | "listening" | "thinking" | "happy";

const HAND =
  "M97 33 l-3.2 -6.6 a2 2 0 0 1 3.4 -2 l2.3 3.1 v-12.5 a2 2 0 0 1 4 0 v8 v-10.5 a2 2 0 0 1 4 0 " +
  "v10.5 v-8.6 a2 2 0 0 1 4 0 v8.6 v-5.6 a2 2 0 0 1 4 0 v10.6 q0 8 -8.5 8.4 h-2.5 q-5 0 -7.5 -3.4 z";

/** The mascot. Every part is always drawn; the mood's class decides which of them show. */
export function Face({ mood }: { mood: Mood }) {
  return (
    <div className={`sface ${mood}`} aria-hidden="true">
      <svg width={120} height={44} viewBox="0 0 120 44">
        <g className="eyes">
          <rect className="eye" x={37} y={8} width={13} height={21} rx={6} />
          <rect className="eye" x={70} y={8} width={13} height={21} rx={6} />
        </g>
        <path className="eye-arc" d="M36 21 q7.5 -9 15 0 M69 21 q7.5 -9 15 0" />
        <path className="eye-squint" d="M37 19 h13 M70 19 h13" />
        <path className="mouth-smile" d="M54 34 q6 4.5 12 0" />
        <path className="mouth-open" d="M53 32 q7 9 14 0 z" />
        <g className="hand">
          <path d={HAND} />
        </g>
        <g className="dots">
          <circle cx={96} cy={12} r={2} />
          <circle cx={103} cy={9} r={2} />
          <circle cx={110} cy={6} r={2} />
        </g>
      </svg>
    </div>
  );
}
