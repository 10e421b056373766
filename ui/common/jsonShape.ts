/** Small checks for normalising JSON of unknown shape (stored settings, restored backups). */

/** A JSON object: not null, not a list. */
export function isJsonRecord(value: unknown): value is Readonly<Record<string, unknown>> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** The value when it is a finite number, else undefined. */
export function finiteNumber(value: unknown): number | undefined {
  return typeof value === 'number' && Number.isFinite(value) ? value : undefined;
}

/** `value` limited to `min` … `max`. */
export function clamp(value: number, min: number, max: number): number {
  return Math.min(max, Math.max(min, value));
}

/** A whole number exact as a double. */
export function isWhole(value: unknown): value is number {
  return Number.isSafeInteger(value);
}

/** A whole number exact as a double, within `min` … `max`. */
export function isWholeIn(value: unknown, min: number, max = Number.MAX_SAFE_INTEGER): value is number {
  return isWhole(value) && value >= min && value <= max;
}
