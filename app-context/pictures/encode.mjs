import { PNG } from 'pngjs';

/** A lossless RGB PNG of the canvas. */
export function encodePng(canvas) {
  return PNG.sync.write(
    { width: canvas.width, height: canvas.height, data: canvas.data },
    { colorType: 2, inputColorType: 2, inputHasAlpha: false, filterType: 1, deflateLevel: 6 },
  );
}
