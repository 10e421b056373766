// A client for the test build's driver: starts varnholt-new-client-test under a private Xvfb with private
// HOME and XDG folders, connects to the driver socket the executable opens, and offers the driver's ops.
//
// The driver speaks newline-delimited JSON: {id, op, ...} → {id, ok: true, value} or {id, ok: false, error}.

import { execFile, spawn, type ChildProcess } from 'node:child_process';
import { once } from 'node:events';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { connect, type Socket } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

/** One window as the driver reports it: outer position, inner and outer size, in physical pixels. */
export interface WindowInfo {
  label: string;
  uri: string;
  x: number;
  y: number;
  width: number;
  height: number;
  outerWidth: number;
  outerHeight: number;
  visible: boolean;
}

export interface Timing {
  /** Milliseconds from process start to the main view's first finished load; null before it. */
  firstPageLoadMs: number | null;
}

/** The memory of one of the web processes WebKit started for the client, in bytes. */
export interface WebProcessMemory {
  pid: number;
  /** Resident now (VmRSS). */
  resident: number;
  /** The most it was ever resident (VmHWM). */
  peakResident: number;
}

export interface LaunchOptions {
  /** A home folder to reuse (a restart); a fresh one in the temporary folder otherwise. */
  home?: string;
  /** The test build; build/varnholt-new-client-test of this repository unless VARNHOLT_TEST_EXECUTABLE names one. */
  executable?: string;
  /**
   * Runs a Secret Service (gnome-keyring, unlocked) on the client's private bus, keeping its keyring in
   * the home folder, so that a restart with the same home finds what the last run stored.
   */
  keyring?: boolean;
  /**
   * Runs a window manager (Openbox) on the display, for tests of window placement: without one, windows
   * have no frames and the X server takes every move and resize as it is asked.
   */
  windowManager?: boolean;
  /**
   * Runs the desktop's accessibility bus launcher (at-spi-bus-launcher) on the client's private bus, its
   * settings in memory, so that a test can say whether a screen reader runs (`setScreenReader`).
   */
  accessibilityBus?: boolean;
  /** Further environment variables for the client, such as the test build's update feed settings. */
  env?: Record<string, string>;
  /** A folder where Xvfb keeps its screen as a file, for benchmarks that read the painted pixels back. */
  framebufferDir?: string;
}

/** The keyring's password: the daemon makes and unlocks its "login" collection with it. */
const keyringPassword = 'varnholt-test-keyring';

interface DriverReply {
  id: number;
  ok: boolean;
  value?: unknown;
  error?: string;
}

const repositoryRoot = fileURLToPath(new URL('../../../', import.meta.url));
/** The test build this checkout made, or the one VARNHOLT_TEST_EXECUTABLE names. */
export const testBuildExecutable =
  process.env.VARNHOLT_TEST_EXECUTABLE ?? join(repositoryRoot, 'build', 'varnholt-new-client-test');

/** How long the executable may take to open its driver socket. */
const connectDeadlineMs = 30_000;
/** How long WebKit's helper processes may take to finish after the client itself ended. */
const helpersDeadlineMs = 15_000;
const pollMs = 50;

const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/**
 * Starts a helper that writes one line (its address) to file descriptor 3, and returns it with that line:
 * Xvfb with -displayfd picks a free display, dbus-daemon with --print-address a free bus address.
 */
async function startService(
  program: string,
  args: string[],
): Promise<{ service: ChildProcess; line: string }> {
  const service = spawn(program, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  const announce = service.stdio[3];
  if (announce === null || announce === undefined)
    throw new Error(`${program} has no pipe to announce itself.`);
  let text = '';
  const line = await new Promise<string>((resolve, reject) => {
    announce.on('data', (chunk: Buffer) => {
      text += chunk.toString();
      if (text.includes('\n')) resolve(text.trim());
    });
    service.once('exit', (code) =>
      reject(new Error(`${program} ended (status ${code}) before it was ready.`)),
    );
    service.once('error', reject);
  });
  return { service, line };
}

/** Starts an Xvfb of 1920 x 1080 on a free display; with `framebufferDir` its screen is kept as a file there. */
export async function startXvfb(
  framebufferDir?: string,
): Promise<{ service: ChildProcess; display: string }> {
  const { service, line } = await startService('Xvfb', [
    '-displayfd',
    '3',
    '-screen',
    '0',
    '1920x1080x24',
    '-nolisten',
    'tcp',
    ...(framebufferDir === undefined ? [] : ['-fbdir', framebufferDir]),
  ]);
  return { service, display: `:${line}` };
}

export async function stopService(service: ChildProcess): Promise<void> {
  if (service.exitCode !== null || service.signalCode !== null) return;
  service.kill('SIGTERM');
  await once(service, 'exit');
}

const run = promisify(execFile);

/** Runs dbus-send on the bus in `env` and returns its reply, or null when the call failed. */
async function busCall(env: Record<string, string>, args: string[]): Promise<string | null> {
  return run('dbus-send', ['--session', '--print-reply', ...args], { env }).then(
    ({ stdout }) => stdout,
    () => null,
  );
}

/**
 * Starts gnome-keyring's Secret Service on the bus in `env`, unlocked with the test password (from which it
 * makes its "login" collection the first time), and waits until the service answers on the bus.
 *
 * The bus would start a second, locked daemon of its own for any call addressed to the service before ours
 * holds its name (the system installs an activation file for it), and that daemon never has a "login"
 * collection. So the name is awaited through the bus itself, which starts nothing, and only then asked.
 */
async function startKeyring(env: Record<string, string>): Promise<ChildProcess> {
  mkdirSync(join(env.XDG_DATA_HOME, 'keyrings'), { recursive: true, mode: 0o700 });
  const keyring = spawn('gnome-keyring-daemon', ['--foreground', '--unlock', '--components=secrets'], {
    stdio: ['pipe', 'ignore', 'pipe'],
    env,
  });
  let complaints = '';
  keyring.stderr?.on('data', (chunk: Buffer) => (complaints += chunk.toString()));
  keyring.stdin?.end(keyringPassword);
  const ready = async () => {
    const owner = await busCall(env, [
      '--dest=org.freedesktop.DBus',
      '/org/freedesktop/DBus',
      'org.freedesktop.DBus.NameHasOwner',
      'string:org.freedesktop.secrets',
    ]);
    if (owner?.includes('boolean true') !== true) return false;
    const label = await busCall(env, [
      '--dest=org.freedesktop.secrets',
      '/org/freedesktop/secrets/aliases/default',
      'org.freedesktop.DBus.Properties.Get',
      'string:org.freedesktop.Secret.Collection',
      'string:Label',
    ]);
    return label !== null;
  };
  const deadline = Date.now() + connectDeadlineMs;
  for (;;) {
    if (keyring.exitCode !== null)
      throw new Error(`gnome-keyring-daemon ended before it was ready: ${complaints.trim()}`);
    if (await ready()) return keyring;
    if (Date.now() > deadline) {
      await stopService(keyring);
      throw new Error(`The Secret Service never offered its default collection: ${complaints.trim()}`);
    }
    await sleep(pollMs * 4);
  }
}

/**
 * Starts the accessibility bus launcher on the bus in `env` and waits until it holds its name. Its settings
 * stay in memory: what a test says of the screen reader never reaches the user's own settings.
 */
async function startAccessibilityBus(env: Record<string, string>): Promise<ChildProcess> {
  const launcher = spawn('/usr/libexec/at-spi-bus-launcher', ['--launch-immediately'], {
    stdio: 'ignore',
    env: { ...env, GSETTINGS_BACKEND: 'memory' },
  });
  const deadline = Date.now() + connectDeadlineMs;
  for (;;) {
    if (launcher.exitCode !== null) throw new Error('The accessibility bus launcher ended at start.');
    const owner = await busCall(env, [
      '--dest=org.freedesktop.DBus',
      '/org/freedesktop/DBus',
      'org.freedesktop.DBus.NameHasOwner',
      'string:org.a11y.Bus',
    ]);
    if (owner?.includes('boolean true') === true) return launcher;
    if (Date.now() > deadline) {
      await stopService(launcher);
      throw new Error('The accessibility bus launcher never took its name.');
    }
    await sleep(pollMs * 2);
  }
}

/**
 * Starts Openbox on the display in `env` and waits until it has taken the screen. On a machine running
 * several desktop files at once, Openbox now and then ends at start without a word; a second start then
 * takes the screen, so it gets two more tries before the launch fails.
 */
async function startWindowManager(env: Record<string, string>, tries = 3): Promise<ChildProcess> {
  const manager = spawn('openbox', ['--sm-disable'], { stdio: 'ignore', env });
  const deadline = Date.now() + connectDeadlineMs;
  for (;;) {
    if (manager.exitCode !== null) {
      if (tries > 1) return startWindowManager(env, tries - 1);
      throw new Error('Openbox ended before it took the screen.');
    }
    const probe = spawn('xprop', ['-root', '_NET_SUPPORTING_WM_CHECK'], {
      stdio: ['ignore', 'pipe', 'ignore'],
      env,
    });
    let answer = '';
    probe.stdout?.on('data', (chunk: Buffer) => (answer += chunk.toString()));
    await once(probe, 'exit');
    if (answer.includes('window id')) return manager;
    if (Date.now() > deadline) {
      await stopService(manager);
      throw new Error('Openbox never took the screen.');
    }
    await sleep(pollMs * 2);
  }
}

/** A file of /proc, or null when the process ended meanwhile. */
function procFile(pid: number, name: string): string | null {
  try {
    return readFileSync(`/proc/${pid}/${name}`, 'latin1');
  } catch {
    return null;
  }
}

/** The processes started by `root`, its children's children included. */
function descendants(root: number): number[] {
  const children = new Map<number, number[]>();
  for (const entry of readdirSync('/proc')) {
    const pid = Number(entry);
    const stat = Number.isInteger(pid) ? procFile(pid, 'stat') : null;
    if (stat === null) continue;
    // The parent is the second field after the command name, which may itself hold spaces and parentheses.
    const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
    children.set(parent, [...(children.get(parent) ?? []), pid]);
  }
  const found: number[] = [];
  for (let queue = [root]; queue.length > 0;) {
    const next = children.get(queue.pop() ?? -1) ?? [];
    found.push(...next);
    queue = queue.concat(next);
  }
  return found;
}

/** A "VmRSS:   1234 kB" field of /proc/<pid>/status in bytes. */
function statusBytes(status: string, field: string): number {
  const match = new RegExp(`^${field}:\\s*(\\d+) kB$`, 'm').exec(status);
  if (!match) throw new Error(`/proc status has no ${field}.`);
  return Number(match[1]) * 1024;
}

/** Whether any process of the group `pgid` is still there. */
function groupAlive(pgid: number): boolean {
  try {
    process.kill(-pgid, 0);
    return true;
  } catch {
    return false;
  }
}

export class DesktopClient {
  /** The private home folder: reuse it with launch({home}) to restart with the same state. */
  readonly home: string;
  /** The X display the client runs on (":N"), for input from outside such as xdotool. */
  readonly display: string;
  /** When the executable was started, in milliseconds since the epoch. */
  readonly startedAt: number;
  /**
   * The exit status (null when ended by a signal). It resolves once the client and the helper processes
   * WebKit started for it are gone, so a restart with the same home never races the last run's storage.
   */
  readonly exited: Promise<number | null>;

  private readonly child: ChildProcess;
  private readonly services: ChildProcess[];
  private readonly busEnv: Record<string, string>;
  private readonly ownsHome: boolean;
  private socket: Socket | null = null;
  private nextId = 1;
  private readonly pending = new Map<number, { resolve: (v: unknown) => void; reject: (e: Error) => void }>();
  private ended = false;
  private readonly output: string[] = [];

  private constructor(
    home: string,
    display: string,
    ownsHome: boolean,
    child: ChildProcess,
    services: ChildProcess[],
    busEnv: Record<string, string>,
    startedAt: number,
  ) {
    this.home = home;
    this.busEnv = busEnv;
    this.display = display;
    this.ownsHome = ownsHome;
    this.child = child;
    this.services = services;
    this.startedAt = startedAt;
    const pgid = child.pid ?? 0;
    this.exited = (async () => {
      const [code, signal] = (await once(child, 'exit')) as [number | null, NodeJS.Signals | null];
      this.ended = true;
      this.failPending(`The client ended (${signal ?? `status ${code}`}).`);
      const deadline = Date.now() + helpersDeadlineMs;
      while (groupAlive(pgid) && Date.now() < deadline) await sleep(pollMs);
      return code;
    })();
  }

  /** Starts the test build under a new Xvfb and session bus of its own and connects to its driver. */
  static async launch(options: LaunchOptions = {}): Promise<DesktopClient> {
    const ownsHome = options.home === undefined;
    const home = options.home ?? mkdtempSync(join(tmpdir(), 'varnholt-desktop-'));
    const runtimeDir = join(home, 'runtime');
    mkdirSync(runtimeDir, { recursive: true, mode: 0o700 });
    const socketPath = join(home, 'driver.sock');
    const x = await startXvfb(options.framebufferDir);
    // A bus of its own: without one GLib would start a session bus that outlives the client.
    const bus = await startService('dbus-daemon', [
      '--session',
      '--nofork',
      '--nopidfile',
      '--print-address=3',
    ]).catch(async (error: unknown) => {
      await stopService(x.service);
      throw error;
    });
    const display = x.display;
    const env = {
      PATH: process.env.PATH ?? '/usr/bin:/bin',
      HOME: home,
      XDG_CONFIG_HOME: join(home, 'config'),
      XDG_DATA_HOME: join(home, 'data'),
      XDG_CACHE_HOME: join(home, 'cache'),
      XDG_RUNTIME_DIR: runtimeDir,
      DISPLAY: display,
      DBUS_SESSION_BUS_ADDRESS: bus.line,
      NO_AT_BRIDGE: '1',
    };
    const services = [bus.service, x.service];
    const helpers = [
      ...(options.keyring ? [startKeyring] : []),
      ...(options.accessibilityBus ? [startAccessibilityBus] : []),
      ...(options.windowManager ? [startWindowManager] : []),
    ];
    for (const start of helpers) {
      try {
        services.unshift(await start(env));
      } catch (error) {
        for (const service of services) await stopService(service);
        throw error;
      }
    }
    const startedAt = Date.now();
    const child = spawn(options.executable ?? testBuildExecutable, [], {
      // A process group of its own, so its WebKit helpers can be waited for as one.
      detached: true,
      stdio: ['ignore', 'pipe', 'pipe'],
      env: { ...env, ...options.env, VARNHOLT_TEST_DRIVER: socketPath },
    });
    const client = new DesktopClient(home, display, ownsHome, child, services, env, startedAt);
    child.stdout?.on('data', (chunk: Buffer) => client.output.push(chunk.toString()));
    child.stderr?.on('data', (chunk: Buffer) => client.output.push(chunk.toString()));
    try {
      await client.connect(socketPath);
    } catch (error) {
      await client.stop();
      throw error;
    }
    return client;
  }

  /** What the client printed (page console messages included, in the test build). */
  log(): string {
    return this.output.join('');
  }

  windows(): Promise<WindowInfo[]> {
    return this.request('windows') as Promise<WindowInfo[]>;
  }

  /** Runs `script` as the body of an async function in the page of window `label`; its JSON value. */
  eval<T = unknown>(label: string, script: string): Promise<T> {
    return this.request('eval', { label, script }) as Promise<T>;
  }

  /** Closes window `label` as its close button does. */
  async close(label: string): Promise<void> {
    await this.request('close', { label });
  }

  /** Asks for an inner size; the window's limits still apply. */
  async resize(label: string, width: number, height: number): Promise<void> {
    await this.request('resize', { label, width, height });
  }

  /** Writes a PNG of the web view of window `label` to `path`. */
  async snapshot(label: string, path: string): Promise<void> {
    await this.request('snapshot', { label, path });
  }

  /**
   * The entries of the next context menu window `label` shows, as the client's own handling leaves it:
   * WebKit's action nicks ("copy", "reload", ...) and "separator". The driver keeps that menu from popping
   * up. Ask before the right-click; any later request is answered only once this one is in place.
   */
  contextMenu(label: string): Promise<string[]> {
    return this.request('contextMenu', { label }) as Promise<string[]>;
  }

  /** The resident memory of each web process WebKit runs for the client, read from /proc. */
  webProcessMemory(): WebProcessMemory[] {
    const memory: WebProcessMemory[] = [];
    for (const pid of this.child.pid === undefined ? [] : descendants(this.child.pid)) {
      const command = procFile(pid, 'cmdline');
      const status = procFile(pid, 'status');
      if (command === null || status === null || !command.includes('WebKitWebProcess')) continue;
      memory.push({
        pid,
        resident: statusBytes(status, 'VmRSS'),
        peakResident: statusBytes(status, 'VmHWM'),
      });
    }
    return memory;
  }

  /** The files the host process has mapped, its libraries among them, read from /proc. */
  hostMappedFiles(): string[] {
    const maps = this.child.pid === undefined ? null : procFile(this.child.pid, 'maps');
    const files = (maps ?? '').split('\n').map((line) => /\s(\/.*)$/.exec(line)?.[1]);
    return [...new Set(files.filter((file) => file !== undefined))];
  }

  /** Runs xdotool on the client's display (X input as a user makes it); what it printed. */
  async xdotool(...args: string[]): Promise<string> {
    return (await run('xdotool', args, { env: { ...process.env, DISPLAY: this.display } })).stdout;
  }

  /** Gives the main window the X keyboard focus. */
  async focusMainWindow(): Promise<void> {
    const [main] = (await this.xdotool('search', '--name', 'Varnholt New Client')).trim().split('\n');
    await this.xdotool('windowfocus', '--sync', main);
  }

  /**
   * Tells the client's desktop that a screen reader runs, or not, as a reader does when it starts or stops:
   * through the accessibility bus launcher (launch with `accessibilityBus`).
   */
  async setScreenReader(on: boolean): Promise<void> {
    const reply = await busCall(this.busEnv, [
      '--dest=org.a11y.Bus',
      '/org/a11y/bus',
      'org.freedesktop.DBus.Properties.Set',
      'string:org.a11y.Status',
      'string:ScreenReaderEnabled',
      `variant:boolean:${on}`,
    ]);
    if (reply === null) throw new Error('The accessibility bus did not take the screen reader setting.');
  }

  timing(): Promise<Timing> {
    return this.request('timing') as Promise<Timing>;
  }

  /** The bytes of the host's heap in use (handed out by its allocator and not yet freed), in all arenas. */
  async heapInUse(): Promise<number> {
    return ((await this.request('heap')) as { inUseBytes: number }).inUseBytes;
  }

  /** Polls `check` until it gives a value other than undefined or false; fails with `what` at the deadline. */
  async until<T>(what: string, check: () => Promise<T | undefined | false>, deadlineMs = 30_000): Promise<T> {
    const deadline = Date.now() + deadlineMs;
    let lastError: unknown = undefined;
    for (;;) {
      try {
        const value = await check();
        if (value !== undefined && value !== false) return value;
      } catch (error) {
        lastError = error;
      }
      if (Date.now() > deadline || this.ended) {
        throw new Error(
          `Gave up waiting for ${what}${lastError ? ` (last error: ${String(lastError)})` : ''}.`,
        );
      }
      await sleep(pollMs);
    }
  }

  /** Waits until window `label` shows a page that finished loading with the host's script interface. */
  async pageReady(label: string): Promise<void> {
    await this.until(`the page of ${label}`, () =>
      this.eval<boolean>(
        label,
        "return document.readyState === 'complete' && typeof window.__VARNHOLT_HOST__ === 'object'",
      ),
    );
  }

  /** Ends the client if it still runs, stops its X server and bus and removes a home folder it made. */
  async stop(options: { keepHome?: boolean } = {}): Promise<void> {
    this.socket?.destroy();
    if (!this.ended && this.child.pid !== undefined) {
      try {
        process.kill(-this.child.pid, 'SIGKILL');
      } catch {
        // already gone
      }
    }
    await this.exited;
    for (const service of this.services) await stopService(service);
    if (this.ownsHome && !options.keepHome) rmSync(this.home, { recursive: true, force: true });
  }

  /** The saved window states, as the store wrote them. */
  windowStateFile(): unknown {
    return JSON.parse(
      readFileSync(join(this.home, 'config', 'com.varnholt.newclient', '.window-state.json'), 'utf8'),
    );
  }

  private async connect(socketPath: string): Promise<void> {
    const deadline = Date.now() + connectDeadlineMs;
    for (;;) {
      if (this.ended) throw new Error(`The client ended before its driver was reachable:\n${this.log()}`);
      try {
        this.socket = await new Promise<Socket>((resolve, reject) => {
          const socket = connect(socketPath);
          socket.once('connect', () => resolve(socket));
          socket.once('error', reject);
        });
        break;
      } catch {
        if (Date.now() > deadline)
          throw new Error(`The driver socket ${socketPath} never opened:\n${this.log()}`);
        await sleep(pollMs);
      }
    }
    let buffered = '';
    this.socket.setEncoding('utf8');
    this.socket.on('data', (chunk: string) => {
      buffered += chunk;
      for (let end = buffered.indexOf('\n'); end >= 0; end = buffered.indexOf('\n')) {
        const reply = JSON.parse(buffered.slice(0, end)) as DriverReply;
        buffered = buffered.slice(end + 1);
        const waiting = this.pending.get(reply.id);
        this.pending.delete(reply.id);
        if (reply.ok) waiting?.resolve(reply.value ?? null);
        else waiting?.reject(new Error(reply.error ?? 'The driver gave no reason.'));
      }
    });
    this.socket.on('close', () => this.failPending('The driver connection closed.'));
  }

  private request(op: string, fields: Record<string, unknown> = {}): Promise<unknown> {
    if (this.ended || this.socket === null) return Promise.reject(new Error('The client is not running.'));
    const id = this.nextId++;
    const socket = this.socket;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject });
      socket.write(`${JSON.stringify({ id, op, ...fields })}\n`);
    });
  }

  private failPending(reason: string): void {
    for (const { reject } of this.pending.values()) reject(new Error(reason));
    this.pending.clear();
  }
}
