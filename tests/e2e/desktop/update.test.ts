// Self-update in the real desktop app (the test build under Xvfb). The client is pointed at a local HTTPS
// feed whose server certificate and package signatures come from a certificate authority and a minisign key
// made for this run, and it runs from a copy of its executable, which an installed update replaces.
//
// The host keeps no record of what it did, so the install is observed by its effects: the package is
// downloaded, the copy is replaced by the package's executable, and the process turns into that executable,
// which writes a note next to itself and ends.

import { execFile } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer, type Server } from 'node:https';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';

import { DesktopClient, testBuildExecutable } from './driver';
import { click } from './pageScripts';

const run = promisify(execFile);

const feedPath = '/client-updates/update.json';
const packagePath = '/packages/varnholt-new-client.tar.gz';
/** The running version's successor, as the feed offers it. */
const offered = { version: '0.3.0', notes: 'Faster maps and a new theme.' };
/** The "new client" of the package: it proves that it was started and with how many arguments. */
const newExecutable = `#!/bin/sh\nprintf 'restarted with %s arguments\\n' "$#" > "$(dirname "$0")/restarted"\n`;

interface FeedRequest {
  readonly path: string;
  readonly at: number;
}

/** An HTTPS server on 127.0.0.1 with a certificate of a test authority, answering from a route table. */
class LocalFeed {
  readonly requests: FeedRequest[] = [];
  private routes = new Map<string, Buffer>();
  private server: Server | null = null;
  private port = 0;

  constructor(private readonly folder: string) {}

  get caFile(): string {
    return join(this.folder, 'ca.pem');
  }

  async start(): Promise<void> {
    const file = (name: string) => join(this.folder, name);
    const ec = ['-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes'];
    await run('openssl', [
      'req',
      '-x509',
      ...ec,
      '-keyout',
      file('ca.key'),
      '-out',
      file('ca.pem'),
      '-days',
      '2',
      '-subj',
      '/CN=Varnholt Update Test CA',
    ]);
    await run('openssl', [
      'req',
      ...ec,
      '-keyout',
      file('server.key'),
      '-out',
      file('server.csr'),
      '-subj',
      '/CN=127.0.0.1',
      '-addext',
      'subjectAltName=IP:127.0.0.1',
    ]);
    await run('openssl', [
      'x509',
      '-req',
      '-in',
      file('server.csr'),
      '-CA',
      file('ca.pem'),
      '-CAkey',
      file('ca.key'),
      '-set_serial',
      '1',
      '-copy_extensions',
      'copy',
      '-days',
      '2',
      '-out',
      file('server.pem'),
    ]);
    const server = createServer(
      { cert: readFileSync(file('server.pem')), key: readFileSync(file('server.key')) },
      (request, response) => {
        const path = new URL(request.url ?? '/', 'https://127.0.0.1').pathname;
        this.requests.push({ path, at: Date.now() });
        const body = this.routes.get(path);
        if (body === undefined) response.writeHead(404).end();
        else response.writeHead(200).end(body);
      },
    );
    this.server = server;
    await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
    const address = server.address();
    this.port = typeof address === 'object' && address !== null ? address.port : 0;
  }

  url(path: string): string {
    return `https://127.0.0.1:${this.port}${path}`;
  }

  /** Offers `package` with `signature` (base64 of the signature file) as the newer version. */
  offer(packageBytes: Buffer, signature: string): void {
    const feed = { ...offered, url: this.url(packagePath), signature };
    this.routes = new Map([
      [feedPath, Buffer.from(JSON.stringify(feed))],
      [packagePath, packageBytes],
    ]);
    this.requests.length = 0;
  }

  async stop(): Promise<void> {
    const server = this.server;
    if (server) await new Promise((resolve) => server.close(resolve));
  }
}

/** A minisign key pair for this run, without a password. */
class Signer {
  constructor(private readonly folder: string) {}

  async start(): Promise<void> {
    mkdirSync(this.folder);
    await run('minisign', [
      '-G',
      '-W',
      '-q',
      '-p',
      join(this.folder, 'key.pub'),
      '-s',
      join(this.folder, 'key.sec'),
    ]);
  }

  /** The public-key file, base64-encoded, as the client is configured with it. */
  publicKey(): string {
    return readFileSync(join(this.folder, 'key.pub')).toString('base64');
  }

  /** The signature file of `file`, base64-encoded, as the feed carries it. */
  async sign(file: string): Promise<string> {
    const signature = join(this.folder, 'package.minisig');
    await run('minisign', [
      '-S',
      '-q',
      '-s',
      join(this.folder, 'key.sec'),
      '-x',
      signature,
      '-t',
      'test package',
      '-m',
      file,
    ]);
    return readFileSync(signature).toString('base64');
  }
}

const bar = `return document.querySelector('.update-bar')?.innerText ?? false;`;
const settingsDialog = `document.querySelector('[role="dialog"][aria-label="Settings"]')`;
/** The legend and lines of the settings' update section. */
const panel = `return Array.from(document.querySelectorAll('.update-panel > legend, .update-panel > p'), (e) => e.textContent);`;
const panelButtons = `return Array.from(document.querySelectorAll('.update-panel button'), (b) => b.textContent + (b.disabled ? ' (off)' : ''));`;
const barButtons = `return Array.from(document.querySelectorAll('.update-bar button'), (b) => b.textContent + (b.disabled ? ' (off)' : ''));`;

describe('self-update in the desktop app', () => {
  let folder: string;
  let feed: LocalFeed;
  let ours: Signer;
  let theirs: Signer;
  let packageFile: string;
  let client: DesktopClient | undefined;
  let appFolder: string;

  beforeAll(async () => {
    folder = mkdtempSync(join(tmpdir(), 'varnholt-update-'));
    feed = new LocalFeed(folder);
    ours = new Signer(join(folder, 'ours'));
    theirs = new Signer(join(folder, 'theirs'));
    await Promise.all([feed.start(), ours.start(), theirs.start()]);
    const staging = join(folder, 'staging');
    mkdirSync(staging);
    writeFileSync(join(staging, 'varnholt-new-client'), newExecutable, { mode: 0o755 });
    packageFile = join(folder, 'package.tar.gz');
    await run('tar', ['-czf', packageFile, '-C', staging, 'varnholt-new-client']);
  });

  afterEach(async () => {
    await client?.stop();
    client = undefined;
  });

  afterAll(async () => {
    await feed?.stop();
    rmSync(folder, { recursive: true, force: true });
  });

  /** Starts a copy of the test build, which an update may replace, pointed at the local feed. */
  async function launch(): Promise<{ desktop: DesktopClient; executable: string; startedAt: number }> {
    appFolder = mkdtempSync(join(folder, 'app-'));
    const executable = join(appFolder, 'varnholt-new-client');
    copyFileSync(testBuildExecutable, executable);
    const startedAt = Date.now();
    const desktop = await DesktopClient.launch({
      executable,
      env: {
        VARNHOLT_TEST_UPDATE_FEED: feed.url(feedPath),
        VARNHOLT_TEST_UPDATE_KEY: ours.publicKey(),
        VARNHOLT_TEST_UPDATE_CA: feed.caFile,
      },
    });
    client = desktop;
    await desktop.pageReady('main');
    return { desktop, executable, startedAt };
  }

  it('offers a newer signed version 4 s after start, the settings find it too, and "Restart and update" installs it and restarts', async () => {
    feed.offer(readFileSync(packageFile), await ours.sign(packageFile));
    const { desktop, executable, startedAt } = await launch();

    const text = await desktop.until(
      'the update bar',
      () => desktop.eval<string | false>('main', bar),
      60_000,
    );
    expect(text.replace(/\s+/g, ' ')).toContain(`Version ${offered.version} is ready. ${offered.notes}`);
    expect(await desktop.eval('main', barButtons)).toEqual(['Restart and update', 'Later']);
    // Asked once, and not before the page had been shown for 4 s.
    const delays = feed.requests
      .filter((request) => request.path === feedPath)
      .map((request) => request.at - startedAt);
    expect(delays).toHaveLength(1);
    expect(Math.min(...delays)).toBeGreaterThanOrEqual(4000);
    await desktop.snapshot('main', join(tmpdir(), 'varnholt-update-bar.png'));

    // The settings' own check asks the feed again and finds the same version.
    expect(await desktop.eval('main', click('Settings', "document.getElementById('client-toolbar')"))).toBe(
      true,
    );
    // The settings' script comes in with their first opening.
    await desktop.until('the Settings dialog', () =>
      desktop.eval<boolean>('main', `return ${settingsDialog} !== null;`),
    );
    expect(await desktop.eval('main', click('General', settingsDialog))).toBe(true);
    expect(await desktop.eval('main', panel)).toEqual(['Updates', 'This is version 0.2.62.']);
    expect(await desktop.eval('main', click('Check for updates', settingsDialog))).toBe(true);
    const found = await desktop.until('the update panel to find the update', async () => {
      const shown = await desktop.eval<string[]>('main', panel);
      return shown.some((text) => text.startsWith('Version ')) && shown;
    });
    expect(found).toEqual([
      'Updates',
      'This is version 0.2.62.',
      `Version ${offered.version} is available. ${offered.notes}`,
    ]);
    expect(await desktop.eval('main', panelButtons)).toEqual(['Check for updates', 'Update and restart']);
    await desktop.snapshot('main', join(tmpdir(), 'varnholt-update-panel.png'));
    expect(await desktop.eval('main', click('Done', settingsDialog))).toBe(true);

    expect(await desktop.eval('main', click('Restart and update'))).toBe(true);
    expect(await desktop.exited).toBe(0);
    expect(feed.requests.map((request) => request.path)).toEqual([feedPath, feedPath, packagePath]);
    expect(readFileSync(executable, 'utf8')).toBe(newExecutable);
    expect(readFileSync(join(appFolder, 'restarted'), 'utf8')).toBe('restarted with 0 arguments\n');
  });

  it('refuses a package signed with another key, keeps the executable, and then has no update waiting', async () => {
    feed.offer(readFileSync(packageFile), await theirs.sign(packageFile));
    const { desktop, executable } = await launch();
    const original = readFileSync(executable);
    await desktop.until('the update bar', () => desktop.eval<string | false>('main', bar), 60_000);

    const errorShown = (error: string) =>
      desktop.until(`the bar to show "${error}"`, async () => {
        const shown = await desktop.eval<string[]>(
          'main',
          `return Array.from(document.querySelectorAll('.update-bar .bar-error'), (e) => e.textContent);`,
        );
        return shown.length === 1 && shown[0] === error;
      });
    expect(await desktop.eval('main', click('Restart and update'))).toBe(true);
    await errorShown(
      'the update could not be installed (the package was signed with another key than the update key)',
    );
    expect(await desktop.eval('main', barButtons)).toEqual(['Restart and update', 'Later']);
    await desktop.snapshot('main', join(tmpdir(), 'varnholt-update-refused.png'));

    // The failed install forgot the update on the host.
    expect(await desktop.eval('main', click('Restart and update'))).toBe(true);
    await errorShown('no update is waiting');
    expect(readFileSync(executable).equals(original)).toBe(true);
    expect(feed.requests.filter((request) => request.path === packagePath)).toHaveLength(1);
  });
});
