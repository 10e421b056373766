/**
 * The Forge views drawn in a simulated page over a real engine-interface session with the simulator: the
 * live editor saves a table cell and a zone rule and the game's tables follow, a refused cell keeps its
 * draft with the game's reason; the read-only view shows the game's tables without an edit control; the
 * configuration editor loads, edits, undoes and saves a row against the game's revision.
 */
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';
import { JSDOM } from 'jsdom';
import { WebSocket } from 'ws';
import { featuresForForge, startSim, type Sim } from '../../../sim/sim';
import type { ForgeView as ForgeViewType } from '../../../ui/build/forge/ForgeView';
import type { BuilderClient as BuilderClientType } from '../../../ui/session/builder/builderClient';
import type { ZoneRow } from '../../../ui/build/zones/zoneRow';
import { logIn, polled } from './sessionHarness';

let sim: Sim;
let client: BuilderClientType;
let zones: ZoneRow[];
let ForgeView: typeof ForgeViewType;
let draw: (element: unknown) => void;
let createElement: typeof import('react').createElement;

beforeAll(async () => {
  sim = await startSim({
    features: featuresForForge('configuration'),
    telnetPort: 0,
    enginePort: 0,
    roundMs: 0,
  });
  // A simulated page of its own: the simulator keeps Node's globals, the client's modules draw into the page.
  const page = new JSDOM('<!doctype html><body></body>', { url: 'http://localhost/' }).window;
  const pageGlobals = ['window', 'document', 'navigator', 'localStorage', 'Node', 'Element', 'HTMLElement'];
  pageGlobals.push('HTMLInputElement', 'HTMLSelectElement', 'Event', 'KeyboardEvent', 'MutationObserver');
  for (const name of pageGlobals) vi.stubGlobal(name, page[name as keyof typeof page]);
  vi.stubGlobal('WebSocket', WebSocket);
  vi.stubEnv('VITE_ENGINE_URL', sim.engineUrl);
  vi.resetModules();
  // The page's own React, loaded after the reset like the modules that draw with it; updates run as they come.
  (globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = false;
  const react = await import('react');
  const { createRoot } = await import('react-dom/client');
  ({ ForgeView } = await import('../../../ui/build/forge/ForgeView'));
  const { BuilderClient } = await import('../../../ui/session/builder/builderClient');
  const { zoneOverview } = await import('../../../ui/session/builder/prototypeRequests');
  const { zoneRowOf } = await import('../../../ui/build/zones/zoneRow');
  const { GameSession } = await import('../../../ui/session/gameSession');
  createElement = react.createElement;
  const session = new GameSession('s1', 'direct');
  await logIn(session, 'Vorhal', 'worldforge');
  client = new BuilderClient(session);
  zones = (await zoneOverview(client)).flatMap((row) => zoneRowOf(row) ?? []);
  const container = document.createElement('div');
  document.body.append(container);
  const root = createRoot(container);
  draw = (element) => root.render(element as never);
});

afterAll(async () => {
  client?.dispose();
  await sim?.stop();
  vi.unstubAllGlobals();
  vi.unstubAllEnvs();
});

const text = () => document.body.textContent ?? '';
const shows = (wanted: string) => polled(() => text().includes(wanted));
const control = <T extends Element>(selector: string) => {
  const found = document.querySelector<T>(selector);
  if (!found) throw new Error(`Nothing matches ${selector}.`);
  return found;
};
const button = (name: string, root: ParentNode = document) => {
  const found = [...root.querySelectorAll('button')].find((each) => each.textContent === name);
  if (!found) throw new Error(`No button ${name}.`);
  return found;
};
async function clickWhenEnabled(name: string, root?: ParentNode): Promise<void> {
  await polled(() => !button(name, root).disabled);
  button(name, root).click();
}
/** Types into a field as a user's keys reach React. */
function typeInto(field: HTMLInputElement | HTMLSelectElement, value: string): void {
  const prototype =
    field instanceof HTMLSelectElement ? HTMLSelectElement.prototype : HTMLInputElement.prototype;
  Object.getOwnPropertyDescriptor(prototype, 'value')?.set?.call(field, value);
  field.dispatchEvent(new Event(field instanceof HTMLSelectElement ? 'change' : 'input', { bubbles: true }));
}
const cellValue = (key: string, field: string) => sim.game.forge.cell('stat', key, field, 0)?.value;
const view = (mode: 'edit' | 'read-only' | 'configuration') =>
  draw(createElement(ForgeView, { mode, client, zones, meta: null }));

describe('the Forge views against the game', () => {
  it('saves a live table cell, keeps a refused draft with its reason, and saves a zone rule', async () => {
    view('edit');
    await shows('A blue cell is an unsaved change');
    button('Stats').click();
    await polled(() => document.querySelector('input[aria-label="str cost"]') !== null);
    const wanted = (cellValue('str', 'cost') ?? 0) + 1;
    typeInto(control('input[aria-label="str cost"]'), String(wanted));
    typeInto(control('input[aria-label="dex cost"]'), '99999');
    await clickWhenEnabled('Save 2 values');
    await shows('Not saved (out of range?): dex cost.');
    expect(cellValue('str', 'cost')).toBe(wanted);
    expect(control<HTMLInputElement>('input[aria-label="dex cost"]').value).toBe('99999');

    button('Zone drops').click();
    typeInto(control('select[aria-label="Add a zone"]'), '31');
    await clickWhenEnabled('Add with a 2% chance');
    await shows('Zone 31 saved.');
    expect(sim.game.zoneSettings(31).forge).toMatchObject({ chance: 20, cap: 'ultra' });
    const rule = [...document.querySelectorAll<HTMLElement>('.forge-rule')].find((each) =>
      each.textContent?.includes('zone 31'),
    ) as HTMLElement;
    typeInto(control<HTMLInputElement>('.forge-rule input'), '12.5');
    await clickWhenEnabled('Save', rule);
    await polled(() => sim.game.zoneSettings(31).forge?.chance === 125);
  });

  it('shows the game tables read-only, without an edit control', async () => {
    view('read-only');
    await shows('Read-only Forge view.');
    await polled(() => document.querySelector('[role="tab"]') !== null);
    button('Stats').click();
    await polled(() => document.querySelector('.forge-table') !== null);
    expect(text()).toContain('This direct-engine view cannot change them.');
    expect(document.querySelectorAll('.forge-view input, .forge-view select')).toHaveLength(0);
  });

  it('loads, edits, undoes and saves a configuration row against the revision', async () => {
    view('configuration');
    await shows('Forge tuning and zone drop rules save to the game and take effect at once.');
    button('Stats').click();
    await polled(() => document.querySelector('input[aria-label="hp cost"]') !== null);
    const before = cellValue('hp', 'cost') ?? 0;
    typeInto(control('input[aria-label="hp cost"]'), String(before + 2));
    await clickWhenEnabled('Undo drafts');
    await polled(() => control<HTMLInputElement>('input[aria-label="hp cost"]').value === String(before));
    typeInto(control('input[aria-label="hp cost"]'), String(before + 1));
    const revision = sim.game.forge.revision;
    await clickWhenEnabled('Save draft values');
    await shows('Saved 1 prototype value.');
    expect([cellValue('hp', 'cost'), sim.game.forge.revision]).toEqual([before + 1, revision + 1]);
  });
});
