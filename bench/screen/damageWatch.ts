/**
 * What a client draws into its window, as the X server's DAMAGE extension reports it: every drawing
 * request's rectangle, whether or not the pixels came out different. Where the framebuffer shows only what
 * changed, this shows what was painted, and a loaded machine changes neither the rectangles nor their area.
 */
import type { Area } from './framebuffer';
import { openXDisplay, queryExtension, type XDisplay } from './xtestKeyboard';

/** DAMAGE's report level that sends each drawing request's own rectangle. */
const RAW_RECTANGLES = 0;

/** One rectangle the client drew, in the window's pixels, and when it was reported. */
export interface Damage extends Area {
  at: number;
}

export class DamageWatch {
  /** What was drawn since the watch began (or was last taken), in the order it was reported. */
  private drawn: Damage[] = [];

  private constructor(private readonly display: XDisplay) {}

  /** Watches the X window `window` (its id) on `display` (":N"). */
  static async open(display: string, window: number): Promise<DamageWatch> {
    const x = await openXDisplay(display);
    try {
      const damage = await queryExtension(x.connection, 'DAMAGE');
      const version = Buffer.alloc(12);
      version.writeUInt8(damage.opcode, 0);
      version.writeUInt8(0, 1);
      version.writeUInt16LE(3, 2);
      version.writeUInt32LE(1, 4);
      version.writeUInt32LE(1, 8);
      await x.connection.request(version, true);
      const watch = new DamageWatch(x);
      x.connection.listen((event) => {
        if ((event[0] & 0x7f) !== damage.firstEvent) return;
        const left = event.readInt16LE(16);
        const top = event.readInt16LE(18);
        watch.drawn.push({
          left,
          top,
          right: left + event.readUInt16LE(20),
          bottom: top + event.readUInt16LE(22),
          at: Date.now(),
        });
      });
      const create = Buffer.alloc(16);
      create.writeUInt8(damage.opcode, 0);
      create.writeUInt8(1, 1);
      create.writeUInt16LE(4, 2);
      // The first id of those the server set aside for this connection.
      create.writeUInt32LE(x.setup.readUInt32LE(12), 4);
      create.writeUInt32LE(window, 8);
      create.writeUInt8(RAW_RECTANGLES, 12);
      x.connection.send(create);
      return watch;
    } catch (error) {
      x.socket.destroy();
      throw error;
    }
  }

  /** What was drawn since the last call, and from now on only what comes after. */
  take(): Damage[] {
    const drawn = this.drawn;
    this.drawn = [];
    return drawn;
  }

  close(): void {
    this.display.socket.destroy();
  }
}

/** The pixels `rectangles` cover, each counted as often as it was drawn. */
export const drawnPixels = (rectangles: readonly Area[]) =>
  rectangles.reduce((sum, r) => sum + (r.right - r.left) * (r.bottom - r.top), 0);

/** The rectangles of `rectangles` that reach outside `box`. */
export const outside = (rectangles: readonly Area[], box: Area) =>
  rectangles.filter(
    (r) => r.left < box.left || r.top < box.top || r.right > box.right || r.bottom > box.bottom,
  );
