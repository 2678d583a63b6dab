import { memo, useLayoutEffect, useRef, useState, type UIEvent } from "react";
import type { StreamTextEvent } from "@/bindings";
import { classNames } from "@/lib/classNames";
import { toHinglish } from "./hinglish";

const FOLLOW_TOLERANCE_PX = 16;
const OVERFLOW_TOLERANCE_PX = 1;

interface LiveTextProps {
  text: StreamTextEvent;
  showCaret: boolean;
}

/**
 * The words so far, following their end unless the user has scrolled up. Memoised, because the
 * card around it is redrawn for every microphone level.
 */
export const LiveText = memo(function LiveText({ text, showCaret }: LiveTextProps) {
  const box = useRef<HTMLDivElement>(null);
  const stickToBottom = useRef(true);
  const [overflowing, setOverflowing] = useState(false);

  useLayoutEffect(() => {
    if (!box.current) return;
    const { scrollHeight, clientHeight } = box.current;
    setOverflowing(scrollHeight - clientHeight > OVERFLOW_TOLERANCE_PX);
    if (stickToBottom.current) box.current.scrollTop = scrollHeight;
  }, [text]);

  const noteScroll = ({ currentTarget: { scrollHeight, scrollTop, clientHeight } }: UIEvent) => {
    stickToBottom.current = scrollHeight - scrollTop - clientHeight <= FOLLOW_TOLERANCE_PX;
  };

  const committed = toHinglish(text.committed);
  return (
    <div className="stext">
      <div className="stext-clip">
        <div
          ref={box}
          className={classNames("stext-cap", overflowing && "overflowing")}
          onScroll={noteScroll}
        >
          <p dir="auto">
            <span className="committed">{committed && `${committed} `}</span>
            <span className="tentative">
              {toHinglish(text.tentative, !committed || /[.?!]$/.test(committed))}
            </span>
            {showCaret && <span className="scaret" />}
          </p>
        </div>
      </div>
    </div>
  );
});
