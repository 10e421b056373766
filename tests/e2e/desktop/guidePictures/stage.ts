// The stage the guide's pictures are taken on: the simulator on the local engine port and the desktop client
// with its main window at the pictures' size. Each scene starts from a fresh page load, with animations,
// transitions and the text caret switched off, so that the same scene always draws the same pixels.
import { startSim, type Sim } from '../../../../sim/sim';
import { DesktopClient } from '../driver';
import { engineOnLoopback, localEngine } from '../pageScripts';
import type { Scene } from './scenes';

/** The guide's nominal picture size; the window's inner size, so one CSS pixel is one picture pixel. */
export const pictureWidth = 1200;
export const pictureHeight = 800;

export interface Box {
  readonly left: number;
  readonly top: number;
  readonly width: number;
  readonly height: number;
}

/** Where a badge belongs: the centre of its target's box, in percent of the picture to one decimal. */
export function badgePoint(box: Box): { x: number; y: number } {
  const percent = (value: number, of: number) => Math.round((value / of) * 1000) / 10;
  return {
    x: percent(box.left + box.width / 2, pictureWidth),
    y: percent(box.top + box.height / 2, pictureHeight),
  };
}

/**
 * Whether `marker` (a badge the guide carries) is missing or sits further from the centre of its target's
 * box than a badge's radius at the picture's nominal size allows.
 */
export function badgeMoved(marker: { x: number; y: number } | undefined, box: Box): boolean {
  const { x, y } = badgePoint(box);
  return marker === undefined || Math.hypot(marker.x - x, marker.y - y) > 1.5;
}

/** Page script: no animation, transition or blinking caret, so a screenshot never catches one midway. */
const stillPage = `
  const style = document.createElement('style');
  style.textContent = '*, *::before, *::after { animation: none !important; transition: none !important; caret-color: transparent !important; }';
  document.head.append(style);
  return true;`;

/** Page script: true once the fonts are loaded and two frames have been drawn since. */
const drawn = `
  await document.fonts.ready;
  await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  return true;`;

export class Stage {
  private constructor(
    readonly client: DesktopClient,
    private readonly sim: Sim,
  ) {}

  static async open(): Promise<Stage> {
    const sim = await startSim({ telnetPort: 0, enginePort: Number(new URL(localEngine).port), roundMs: 0 });
    try {
      const client = await DesktopClient.launch();
      try {
        await client.pageReady('main');
        await client.resize('main', pictureWidth, pictureHeight);
      } catch (error) {
        await client.stop();
        throw error;
      }
      return new Stage(client, sim);
    } catch (error) {
      await sim.stop();
      throw error;
    }
  }

  /** Brings the client to `scene` from a fresh page and answers the boxes of its badges' targets, in order. */
  async show(scene: Scene): Promise<Box[]> {
    const { client } = this;
    // The reload waits a turn, so that the script answers before its page goes; the flag tells the old
    // page from the new one.
    await client.eval(
      'main',
      'window.__stalePage = true; setTimeout(() => location.reload(), 0); return true;',
    );
    await client.until('the reloaded page', async () => {
      await client.pageReady('main');
      return client.eval<boolean>('main', 'return window.__stalePage !== true;');
    });
    await client.eval('main', engineOnLoopback);
    await client.eval('main', stillPage);
    for (const step of scene.steps) {
      await client.until(`${step.what} (${scene.key})`, () => client.eval<boolean>('main', step.script));
    }
    await client.eval('main', drawn);
    const boxes: Box[] = [];
    for (const target of scene.targets) {
      boxes.push(
        await client.until(`${target.what} (${scene.key})`, () =>
          client.eval<Box | false>('main', target.box),
        ),
      );
    }
    return boxes;
  }

  async close(): Promise<void> {
    await this.client.stop();
    await this.sim.stop();
  }
}
