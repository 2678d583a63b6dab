/** Covers its positioned parent while a change is on its way. */
export function SpinnerCover() {
  return (
    <span role="progressbar" className="absolute inset-0 flex items-center justify-center">
      <span className="size-4 rounded-full border-2 border-logo-primary border-t-transparent motion-safe:animate-spin" />
    </span>
  );
}
