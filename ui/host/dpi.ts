/**
 * Pixel units of desktop windows. The host measures and places windows in physical pixels (device pixels);
 * layout sizes such as a pop-out's default size are logical pixels (CSS pixels). A scale factor joins the
 * two: physical = logical × scale factor. The unit is part of each value so one cannot be passed for the
 * other.
 */

export interface PhysicalPosition {
  readonly unit: 'physical';
  readonly x: number;
  readonly y: number;
}

export interface PhysicalSize {
  readonly unit: 'physical';
  readonly width: number;
  readonly height: number;
}

export interface LogicalPosition {
  readonly unit: 'logical';
  readonly x: number;
  readonly y: number;
}

export interface LogicalSize {
  readonly unit: 'logical';
  readonly width: number;
  readonly height: number;
}

export const physicalPosition = (x: number, y: number): PhysicalPosition => ({ unit: 'physical', x, y });
export const physicalSize = (width: number, height: number): PhysicalSize => ({
  unit: 'physical',
  width,
  height,
});
export const logicalPosition = (x: number, y: number): LogicalPosition => ({ unit: 'logical', x, y });
export const logicalSize = (width: number, height: number): LogicalSize => ({
  unit: 'logical',
  width,
  height,
});

/** A scale factor that is not a positive finite number (a confused display report) counts as 1. */
function usableScale(scaleFactor: number): number {
  return Number.isFinite(scaleFactor) && scaleFactor > 0 ? scaleFactor : 1;
}

/** Physical pixels are whole device pixels, so conversions into them round. */
export function toPhysicalPosition(position: LogicalPosition, scaleFactor: number): PhysicalPosition {
  const scale = usableScale(scaleFactor);
  return physicalPosition(Math.round(position.x * scale), Math.round(position.y * scale));
}

export function toPhysicalSize(size: LogicalSize, scaleFactor: number): PhysicalSize {
  const scale = usableScale(scaleFactor);
  return physicalSize(Math.round(size.width * scale), Math.round(size.height * scale));
}

/** Logical pixels may be fractional (a 1,001-pixel window at scale 2 is 500.5 logical pixels wide). */
export function toLogicalPosition(position: PhysicalPosition, scaleFactor: number): LogicalPosition {
  const scale = usableScale(scaleFactor);
  return logicalPosition(position.x / scale, position.y / scale);
}

export function toLogicalSize(size: PhysicalSize, scaleFactor: number): LogicalSize {
  const scale = usableScale(scaleFactor);
  return logicalSize(size.width / scale, size.height / scale);
}
