/**
 * Xvfb's screen as the X server holds it: with `-fbdir` Xvfb keeps its framebuffer in a memory-mapped XWD
 * file, so what a client has painted can be read back without asking the X server (or the client) anything.
 * A read costs the reader a copy of the rows it asks for and nothing else.
 */
import { closeSync, openSync, readSync } from 'node:fs';
import { join } from 'node:path';

/** A rectangle of the screen in pixels, the right and bottom edges excluded. */
export interface Area {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

export class Framebuffer {
  readonly width: number;
  readonly height: number;
  private readonly fd: number;
  private readonly dataOffset: number;
  private readonly bytesPerLine: number;
  private readonly bytesPerPixel: number;

  /** Opens screen 0 of the Xvfb started with `-fbdir directory`. */
  constructor(directory: string) {
    this.fd = openSync(join(directory, 'Xvfb_screen0'), 'r');
    const header = Buffer.alloc(100);
    readSync(this.fd, header, 0, 100, 0);
    // XWD headers are written in the server's byte order; the header's own size tells which one it is.
    const read =
      header.readUInt32BE(0) < 4096
        ? (field: number) => header.readUInt32BE(field * 4)
        : (field: number) => header.readUInt32LE(field * 4);
    const headerSize = read(0);
    this.width = read(4);
    this.height = read(5);
    this.bytesPerPixel = read(11) / 8;
    this.bytesPerLine = read(12);
    this.dataOffset = headerSize + read(19) * 12;
    if (this.bytesPerPixel !== 4) throw new Error(`The screen has ${read(11)} bits a pixel, not 32.`);
  }

  /** A buffer sized for the rows of `area`, to read into again and again. */
  bufferFor(area: Area): Buffer {
    return Buffer.alloc((area.bottom - area.top) * this.bytesPerLine);
  }

  /** Reads the whole rows of `area` into `into` (from `bufferFor`). */
  readRows(area: Area, into: Buffer): Buffer {
    readSync(this.fd, into, 0, into.length, this.dataOffset + area.top * this.bytesPerLine);
    return into;
  }

  /** Whether the pixels of `area` differ between two readings of its rows. */
  differ(area: Area, a: Buffer, b: Buffer): boolean {
    const from = area.left * this.bytesPerPixel;
    const to = area.right * this.bytesPerPixel;
    for (let row = 0; row < area.bottom - area.top; row += 1) {
      const start = row * this.bytesPerLine;
      if (a.compare(b, start + from, start + to, start + from, start + to) !== 0) return true;
    }
    return false;
  }

  /** The smallest area holding every pixel that differs between two readings of `area`'s rows; null if none. */
  changedArea(area: Area, a: Buffer, b: Buffer): Area | null {
    let found: Area | null = null;
    for (let row = 0; row < area.bottom - area.top; row += 1) {
      for (let x = area.left; x < area.right; x += 1) {
        const at = row * this.bytesPerLine + x * this.bytesPerPixel;
        if (a.readUInt32LE(at) === b.readUInt32LE(at)) continue;
        const y = area.top + row;
        found =
          found === null
            ? { left: x, top: y, right: x + 1, bottom: y + 1 }
            : {
                left: Math.min(found.left, x),
                top: Math.min(found.top, y),
                right: Math.max(found.right, x + 1),
                bottom: Math.max(found.bottom, y + 1),
              };
      }
    }
    return found;
  }

  /** Whether any pixel of `area` in a reading of its rows has the colour `rgb` (0xRRGGBB). */
  holdsColour(area: Area, rows: Buffer, rgb: number): boolean {
    for (let row = 0; row < area.bottom - area.top; row += 1) {
      for (let x = area.left; x < area.right; x += 1) {
        if ((rows.readUInt32LE(row * this.bytesPerLine + x * this.bytesPerPixel) & 0xffffff) === rgb)
          return true;
      }
    }
    return false;
  }

  /** The whole screen as an area. */
  get screen(): Area {
    return { left: 0, top: 0, right: this.width, bottom: this.height };
  }

  close(): void {
    closeSync(this.fd);
  }
}
