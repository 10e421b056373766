import jpeg from 'jpeg-js';
import { PNG } from 'pngjs';

/** A lossless RGB PNG of the canvas. */
export function encodePng(canvas) {
  return PNG.sync.write(
    { width: canvas.width, height: canvas.height, data: canvas.data },
    { colorType: 2, inputColorType: 2, inputHasAlpha: false, filterType: 1, deflateLevel: 6 },
  );
}

/** A JPEG of the canvas at quality 85; the encoder takes RGBA, so every pixel gets an opaque alpha. */
export function encodeJpeg(canvas) {
  const rgba = Buffer.alloc(canvas.width * canvas.height * 4, 255);
  for (let i = 0, j = 0; i < canvas.data.length; i += 3, j += 4) {
    rgba[j] = canvas.data[i];
    rgba[j + 1] = canvas.data[i + 1];
    rgba[j + 2] = canvas.data[i + 2];
  }
  return jpeg.encode({ width: canvas.width, height: canvas.height, data: rgba }, 85).data;
}
