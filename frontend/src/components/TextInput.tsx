import { useContext, type InputHTMLAttributes, type TextareaHTMLAttributes } from "react";
import { RowTitleContext } from "./settingContext";

interface Sized {
  variant?: "default" | "compact";
}

const LOOK = "ql-field text-sm placeholder:text-mid-gray";
const PADDING = { default: "px-3 py-2", compact: "px-2.5 py-[5px]" };

export function TextInput({
  variant = "default",
  className = "",
  ...rest
}: Sized & InputHTMLAttributes<HTMLInputElement>) {
  return (
    <input
      aria-label={useContext(RowTitleContext)}
      className={`${LOOK} ${PADDING[variant]} ${className}`}
      {...rest}
    />
  );
}

export function TextArea({
  variant = "default",
  className = "",
  ...rest
}: Sized & TextareaHTMLAttributes<HTMLTextAreaElement>) {
  const height = variant === "compact" ? "min-h-[80px]" : "min-h-[100px]";
  return (
    <textarea
      aria-label={useContext(RowTitleContext)}
      className={`${LOOK} ${PADDING[variant]} ${height} resize-y ${className}`}
      {...rest}
    />
  );
}
