/**
 * KildClient, a GTK terminal client, on an Xvfb whose screen the benchmark reads back, connected to the game
 * on 127.0.0.1:4400, with the caret not blinking.
 */
import { execFile, spawn, type ChildProcess } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';

import { startXvfb, stopService } from '../../tests/e2e/desktop/driver';
import { steadyCaret } from './desktopOnScreen';
import { Framebuffer } from './framebuffer';

const KILDCLIENT = '/usr/games/kildclient';
const run = promisify(execFile);

export class KildClientOnScreen {
  private constructor(
    readonly display: string,
    readonly screen: Framebuffer,
    readonly process: ChildProcess,
    readonly startedAt: number,
    private readonly xvfb: ChildProcess,
    private readonly folder: string,
  ) {}

  static async launch(): Promise<KildClientOnScreen> {
    const folder = mkdtempSync(join(tmpdir(), 'varnholt-bench-kildclient-'));
    const home = join(folder, 'home');
    const framebufferDir = join(folder, 'screen');
    mkdirSync(framebufferDir);
    steadyCaret(join(home, 'config'));
    const { service, display } = await startXvfb(framebufferDir);
    const startedAt = Date.now();
    const child = spawn(KILDCLIENT, ['127.0.0.1:4400'], {
      detached: true,
      stdio: 'ignore',
      env: {
        PATH: process.env.PATH ?? '/usr/bin:/bin',
        HOME: home,
        XDG_CONFIG_HOME: join(home, 'config'),
        DISPLAY: display,
        NO_AT_BRIDGE: '1',
      },
    });
    return new KildClientOnScreen(
      display,
      new Framebuffer(framebufferDir),
      child,
      startedAt,
      service,
      folder,
    );
  }

  /** Waits for its window and gives it the X keyboard focus, as a window manager would. */
  async focus(): Promise<void> {
    const xdotool = (...args: string[]) =>
      run('xdotool', args, { env: { ...process.env, DISPLAY: this.display } });
    const [window] = (await xdotool('search', '--sync', '--onlyvisible', '--class', 'kildclient')).stdout
      .trim()
      .split('\n');
    await xdotool('windowfocus', '--sync', window);
  }

  /** The client's processes (it runs as one). */
  get members(): number[] {
    return this.process.pid === undefined ? [] : [this.process.pid];
  }

  async stop(): Promise<void> {
    this.screen.close();
    if (this.process.exitCode === null && this.process.pid !== undefined) {
      const exited = new Promise((resolve) => this.process.once('exit', resolve));
      process.kill(-this.process.pid, 'SIGKILL');
      await exited;
    }
    await stopService(this.xvfb);
    rmSync(this.folder, { recursive: true, force: true });
  }
}
