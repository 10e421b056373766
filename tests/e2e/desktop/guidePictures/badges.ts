// Draws the guide's numbered badges, and the boxes they were measured from, onto a picture's pixels: a
// proof sheet to check by eye that every badge lands on what it names. The badge is drawn as the guide
// draws it: a 20-pixel disc of #2456c4 with a white rim and a white number.

/** RGBA pixels, four bytes a pixel, row after row. */
export interface Pixels {
  readonly width: number;
  readonly height: number;
  readonly data: Uint8Array;
}

type Colour = readonly [number, number, number];

const badgeBlue: Colour = [0x24, 0x56, 0xc4];
const white: Colour = [255, 255, 255];
const boxRed: Colour = [230, 40, 40];
const badgeRadius = 10;
const rimWidth = 2;

/** Digits 0 to 9 as five rows of three pixels each ("1" marks a lit pixel). */
const digitRows: readonly string[] = [
  '111101101101111',
  '010110010010111',
  '111001111100111',
  '111001111001111',
  '101101111001001',
  '111100111001111',
  '111100111101111',
  '111001001001001',
  '111101111101111',
  '111101111001111',
];

function plot(pixels: Pixels, x: number, y: number, colour: Colour): void {
  if (x < 0 || y < 0 || x >= pixels.width || y >= pixels.height) return;
  const at = (Math.floor(y) * pixels.width + Math.floor(x)) * 4;
  pixels.data[at] = colour[0];
  pixels.data[at + 1] = colour[1];
  pixels.data[at + 2] = colour[2];
  pixels.data[at + 3] = 255;
}

/** A numbered badge centred on (`x`, `y`) in pixels. */
export function drawBadge(pixels: Pixels, x: number, y: number, number: number): void {
  for (let dy = -badgeRadius; dy <= badgeRadius; dy += 1) {
    for (let dx = -badgeRadius; dx <= badgeRadius; dx += 1) {
      const distance = Math.hypot(dx, dy);
      if (distance <= badgeRadius)
        plot(pixels, x + dx, y + dy, distance > badgeRadius - rimWidth ? white : badgeBlue);
    }
  }
  const text = String(number);
  const scale = 2;
  const left = x - (text.length * 4 * scale - scale) / 2;
  [...text].forEach((digit, index) => {
    const rows = digitRows[Number(digit)] ?? '';
    for (let cell = 0; cell < rows.length; cell += 1) {
      if (rows[cell] !== '1') continue;
      const cx = left + index * 4 * scale + (cell % 3) * scale;
      const cy = y - 2.5 * scale + Math.floor(cell / 3) * scale;
      for (let sy = 0; sy < scale; sy += 1)
        for (let sx = 0; sx < scale; sx += 1) plot(pixels, cx + sx, cy + sy, white);
    }
  });
}

/** The outline of a box in pixels, one pixel wide. */
export function drawBox(
  pixels: Pixels,
  box: { left: number; top: number; width: number; height: number },
): void {
  const right = box.left + box.width - 1;
  const bottom = box.top + box.height - 1;
  for (let x = box.left; x <= right; x += 1) {
    plot(pixels, x, box.top, boxRed);
    plot(pixels, x, bottom, boxRed);
  }
  for (let y = box.top; y <= bottom; y += 1) {
    plot(pixels, box.left, y, boxRed);
    plot(pixels, right, y, boxRed);
  }
}
