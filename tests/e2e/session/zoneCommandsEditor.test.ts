// @vitest-environment jsdom
/**
 * The zone reset-command editor and the zones table in a simulated page against the simulator's engine
 * interface: a builder adds a reset command through the add form, moves it and deletes it, and the zone's
 * list in the game follows each step; the zones table saves a staged setting that the game then holds.
 */
import { createElement, type ReactElement } from 'react';
import { createRoot } from 'react-dom/client';
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';
import { spawn, type ChildProcess } from 'node:child_process';
import { resolve } from 'node:path';
import { WebSocket } from 'ws';

/** The simulator runs as its own process: the simulated page's module loading cannot read its files. */
let sim: ChildProcess | undefined;
let modules: {
  GameSession: typeof import('../../../ui/session/gameSession').GameSession;
  BuilderClient: typeof import('../../../ui/session/builder/builderClient').BuilderClient;
  protos: typeof import('../../../ui/session/builder/prototypeRequests');
  ZoneCommandsEditor: typeof import('../../../ui/build/zones/ZoneCommandsEditor').ZoneCommandsEditor;
  ZonesTable: typeof import('../../../ui/build/zones/ZonesTable').ZonesTable;
};

/** Starts the simulator on free ports and gives its engine interface's address once it listens. */
function startSimulator(): Promise<string> {
  const options = ['--telnet-port', '0', '--engine-port', '0', '--no-control', '--round-ms', '0'];
  const child = spawn(process.execPath, ['--import', 'tsx', 'sim/main.ts', ...options], {
    cwd: resolve(__dirname, '../../..'),
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  sim = child;
  return new Promise((listening, reject) => {
    let said = '';
    child.stdout?.on('data', (bytes: Buffer) => {
      said += bytes.toString();
      const engine = /engine\s+(ws:\/\/\S+)/.exec(said);
      if (engine) listening(engine[1]);
    });
    child.on('exit', (code) => reject(new Error(`The simulator ended with ${code}: ${said}`)));
  });
}

beforeAll(async () => {
  const engineUrl = await startSimulator();
  vi.stubGlobal('WebSocket', WebSocket);
  vi.stubEnv('VITE_ENGINE_URL', engineUrl);
  vi.resetModules();
  modules = {
    GameSession: (await import('../../../ui/session/gameSession')).GameSession,
    BuilderClient: (await import('../../../ui/session/builder/builderClient')).BuilderClient,
    protos: await import('../../../ui/session/builder/prototypeRequests'),
    ZoneCommandsEditor: (await import('../../../ui/build/zones/ZoneCommandsEditor')).ZoneCommandsEditor,
    ZonesTable: (await import('../../../ui/build/zones/ZonesTable')).ZonesTable,
  };
});

afterAll(() => {
  sim?.kill();
  vi.unstubAllGlobals();
  vi.unstubAllEnvs();
});

/**
 * Ends the builder's connection and waits until the session has taken the close: the page's handling of it
 * waits for a frame, which must not come after the simulated page is gone.
 */
async function signOff(session: InstanceType<typeof modules.GameSession>, client: { dispose(): void }) {
  client.dispose();
  session.disconnect();
  await until(() => session.data.state === 'closed');
}

/** Waits, letting the page and the game answer, until `check` holds. */
async function until(check: () => boolean): Promise<void> {
  for (let tries = 0; !check(); tries++) {
    if (tries > 2000) throw new Error('The page did not get there.');
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
}

/**
 * Shows `element` in the page as the application would: the game answers whenever it answers, so React
 * renders on its own schedule and the test waits for what it expects to see.
 */
function show(element: ReactElement) {
  const container = document.createElement('div');
  document.body.append(container);
  const root = createRoot(container);
  root.render(element);
  return {
    container,
    unmount: () => {
      root.unmount();
      container.remove();
    },
  };
}

/** Types into a field the way a builder's typing reaches React. */
function typeInto(field: HTMLInputElement, text: string) {
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')?.set?.call(field, text);
  field.dispatchEvent(new Event('input', { bubbles: true }));
}

const button = (root: ParentNode, name: string) => {
  const found = Array.from(root.querySelectorAll('button')).find(
    (each) => each.textContent === name || each.getAttribute('aria-label') === name,
  );
  if (!found) throw new Error(`No button ${name}.`);
  return found;
};

/** Vorhal logged in on the engine interface, answering the game's questions as the login automation does. */
async function builder() {
  const session = new modules.GameSession('s1', 'direct');
  session.connect();
  await until(() =>
    session.lines.slice().some((line) => line.text.includes('By what name do you wish to be known?')),
  );
  session.sendLoginName('Vorhal');
  await until(() => session.data.passwordPrompt);
  session.send('worldforge');
  await until(() => session.data.status !== null && session.data.room !== null);
  const client = new modules.BuilderClient(session);
  const { meta } = await modules.protos.zones(client);
  return { session, client, meta };
}

describe('the zone tools against the game', () => {
  it("add, move and delete a reset command, and the zone's list in the game follows", async () => {
    const { session, client, meta } = await builder();
    const gameLines = async () =>
      (await modules.protos.resets(client, 32)).rows.map((row) => {
        const { c, v, to } = row as { c: string; v: number; to: number };
        return `${c}${v}@${to}`;
      });
    const before = await gameLines();
    const rendered = show(
      createElement(modules.ZoneCommandsEditor, {
        client,
        zone: 32,
        meta,
        room: null,
        onRoom: () => undefined,
        onOpenRoom: () => undefined,
      }),
    );
    const editor = rendered.container;
    const status = () => editor.querySelector('.zone-commands__status')?.textContent ?? '';
    await until(() => editor.querySelectorAll('.reset-line').length === before.length);

    button(editor, 'Add a command').click();
    await until(() => editor.querySelector('.reset-add') !== null);
    const form = editor.querySelector('.reset-add') as HTMLElement;
    const field = (label: string) =>
      Array.from(form.querySelectorAll('label'))
        .find((each) => each.querySelector('.form-field__label')?.textContent === label)
        ?.querySelector('input') as HTMLInputElement;
    typeInto(field('Mob number'), '3262');
    typeInto(field('Room number'), '3206');
    button(form, 'Add command').click();
    await until(() => status() === `Command added after line ${before.length}.`);
    await until(() => editor.querySelectorAll('.reset-line').length === before.length + 1);
    expect(await gameLines()).toEqual([...before, 'M3262@3206']);

    const last = () => editor.querySelector(`[data-line="${before.length + 1}"]`) as HTMLElement;
    button(last(), 'Move up one line').click();
    await until(() => status() === `Line ${before.length + 1} moved up.`);
    expect((await gameLines()).slice(-2)).toEqual(['M3262@3206', before.at(-1)]);

    const moved = () => editor.querySelector(`[data-line="${before.length}"]`) as HTMLElement;
    await until(() => !button(moved(), 'Delete this command').disabled);
    button(moved(), 'Delete this command').click();
    await until(() => status() === `Line ${before.length} deleted.`);
    expect(await gameLines()).toEqual(before);
    await until(() => editor.querySelectorAll('.reset-line').length === before.length);

    rendered.unmount();
    await signOff(session, client);
  });

  it('saves a staged zone setting, which the game then holds', async () => {
    const { session, client, meta } = await builder();
    const rendered = show(
      createElement(modules.ZonesTable, { client, meta, visible: true, onOpen: () => undefined }),
    );
    const table = rendered.container;
    const minutes = () =>
      table.querySelector('[aria-label="Reset minutes, zone 32"]') as HTMLInputElement | null;
    await until(() => minutes() !== null);
    const old = Number(minutes()?.value);
    typeInto(minutes() as HTMLInputElement, String(old + 5));
    await until(() => button(table, 'Save 1 change').disabled === false);
    button(table, 'Save 1 change').click();
    await until(
      () => table.querySelector('.zones-table__status')?.textContent === '1 settings saved across 1 zones.',
    );
    const overview = (await modules.protos.zoneOverview(client)) as { vnum: number; lifespan: number }[];
    expect(overview.find((zone) => zone.vnum === 32)?.lifespan).toBe(old + 5);

    rendered.unmount();
    await signOff(session, client);
  });
});
