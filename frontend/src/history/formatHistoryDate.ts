/** A timestamp in Unix seconds as `language` writes dates; the raw text if that cannot be done. */
export function formatHistoryDate(timestamp: string, language: string): string {
  const date = new Date(Number.parseInt(timestamp, 10) * 1000);
  if (Number.isNaN(date.getTime())) return timestamp;
  try {
    return date.toLocaleString(language, {
      year: "numeric",
      month: "long",
      day: "numeric",
      hour: "2-digit",
      minute: "2-digit",
    });
  } catch (error) {
    console.error("Failed to format date:", error);
    return timestamp;
  }
}
