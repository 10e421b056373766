/**
 * The desktop client (the test build) on an Xvfb whose screen the benchmark reads back, with the caret not
 * blinking so that every change of the screen is the client's answer to something.
 */
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { DesktopClient } from '../../tests/e2e/desktop/driver';
import { Framebuffer, type Area } from './framebuffer';

/** A GTK settings file that stops the caret blinking, in the XDG config folder under `home`. */
export function steadyCaret(configHome: string): void {
  mkdirSync(join(configHome, 'gtk-3.0'), { recursive: true });
  writeFileSync(join(configHome, 'gtk-3.0', 'settings.ini'), '[Settings]\ngtk-cursor-blink=false\n');
}

export class DesktopOnScreen {
  private constructor(
    readonly client: DesktopClient,
    readonly screen: Framebuffer,
    private readonly folder: string,
  ) {}

  /** Starts `executable` (the test build when absent). */
  static async launch(executable?: string): Promise<DesktopOnScreen> {
    const folder = mkdtempSync(join(tmpdir(), 'varnholt-bench-'));
    const home = join(folder, 'home');
    const framebufferDir = join(folder, 'screen');
    mkdirSync(framebufferDir);
    steadyCaret(join(home, 'config'));
    try {
      const client = await DesktopClient.launch(
        executable === undefined ? { home, framebufferDir } : { home, framebufferDir, executable },
      );
      return new DesktopOnScreen(client, new Framebuffer(framebufferDir), folder);
    } catch (error) {
      rmSync(folder, { recursive: true, force: true });
      throw error;
    }
  }

  /** Where the part of the first element matching `selector` that is inside the main window is on the screen. */
  async area(selector: string): Promise<Area> {
    const [main] = (await this.client.windows()).filter((window) => window.label === 'main');
    const rect = await this.client.eval<{ left: number; top: number; right: number; bottom: number }>(
      'main',
      `const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
      const s = devicePixelRatio;
      return { left: r.left * s, top: r.top * s, right: Math.min(r.right, innerWidth) * s, bottom: Math.min(r.bottom, innerHeight) * s };`,
    );
    return {
      left: main.x + Math.ceil(rect.left),
      top: main.y + Math.ceil(rect.top),
      right: main.x + Math.floor(rect.right),
      bottom: main.y + Math.floor(rect.bottom),
    };
  }

  async stop(): Promise<void> {
    this.screen.close();
    await this.client.stop();
    rmSync(this.folder, { recursive: true, force: true });
  }
}
