/**
 * Where a flag chip's help tip floats: under the chip's left edge, kept inside the window, and above the
 * chip when there is no room for it below.
 */
export interface ChipBox {
  readonly left: number;
  readonly top: number;
  readonly bottom: number;
}

export function tipPlacement(
  chip: ChipBox,
  windowWidth: number,
  windowHeight: number,
): { left: number; top: number } {
  const left = Math.max(8, Math.min(chip.left, windowWidth - 350));
  const below = chip.bottom + 8;
  const top = below >= windowHeight - 120 ? Math.max(8, chip.top - 110) : below;
  return { left, top };
}
